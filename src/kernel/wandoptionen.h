// Wall settings that the polygon creator takes over (set by the architecture panel).
#pragma once

#include <cstdint>

extern uint8_t mauerhintergrund;       // wall background switch ("Hintergrund")
extern int32_t mauerhintergrundfarbe;  // wall background colour
