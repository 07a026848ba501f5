// Options of the trim, fillet and chamfer tools, set by their tool buttons.
#pragma once

#include <cstdint>

extern uint8_t beidetrimmen;       // 101: trim both lines
extern uint8_t mehrfachtrimmen;    // 101: trim several collected lines
extern uint8_t kreisebeidetrimmen; // 105: trim both circles
extern uint8_t abrundungsmodus;    // 102: 0 no line trimmed, 1 the first, 2 both
extern uint8_t fasenmodus;         // 103: the same
