// Drawing aids and tool settings that the geometry kernel reads.
#pragma once

#include <cstdint>

extern int8_t fangradius;        // snap and pick radius, screen pixels
extern double abrundungsradius;  // fillet radius, drawing units
extern double fasenlaenge;       // chamfer length, drawing units
