// Modes handed to the closed converter's wrappers.
#pragma once

#include <cstdint>

extern uint8_t dxfexportmodus; // 0: the DXF converter always gets 0
extern uint8_t wmfmodus;       // 1: the WMF converters always get 0
