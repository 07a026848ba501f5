// Options of the trim, fillet and chamfer tools.
#pragma once

#include <cstdint>

extern double abrundungsradius; // drawing units
extern double fasenlaenge;      // drawing units
extern uint8_t beidetrimmen, kreisebeidetrimmen, abrundungsmodus, fasenmodus;
extern uint8_t mehrfachtrimmen; // 101: several collected lines are trimmed at one cutting line
