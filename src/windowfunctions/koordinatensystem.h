// The user coordinate system: coordinates shown to the user are measured from its origin,
// turned by its rotation, with y growing upwards; and how the status line shows them.
#pragma once

#include <cstdint>

extern double koordinatenursprungx, koordinatenursprungy; // drawing units
extern double koordinatensystemwinkel;                    // degrees
extern uint8_t koordinatenanzeige; // 0 none, 1 cartesian, 2 polar
extern uint8_t groessenangaben;    // sizes shown in the status line
