// The user coordinate system: coordinates shown to the user are measured from its origin,
// turned by its rotation, with y growing upwards.
#pragma once

extern double koordinatenursprungx, koordinatenursprungy; // drawing units
extern float koordinatensystemwinkel;                     // degrees, counter-clockwise
