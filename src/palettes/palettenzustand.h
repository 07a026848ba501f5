// Click flags of the colour palette.
#pragma once

#include <cstdint>

// Set when the line-colour or the fill-colour half of a palette field was clicked; cleared
// when the selection is dropped.
extern uint8_t palettenklickmerker, palettenklickmerker2;
