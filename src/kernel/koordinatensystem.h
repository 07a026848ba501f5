// The user's coordinate system and how the status line shows coordinates.
#pragma once

#include <cstdint>

extern double koordinatenursprungx, koordinatenursprungy; // drawing units
extern double koordinatensystemwinkel;                    // degrees
extern uint8_t koordinatenanzeige; // 0 none, 1 cartesian, 2 polar
extern uint8_t groessenangaben;    // sizes shown in the status line
