// Display settings of the drawing that the store reads.
#pragma once

#include <cstdint>

extern uint8_t ebenengrau, unterebenengrau; // draw inactive layers / sub-layers grey
extern uint8_t markierungsfarbmodus;  // selected elements: 0 red, 1 green, 2 blue, 3 unchanged
extern int32_t markierungsfarbe;      // colour of blinking selected elements
extern uint8_t platzhalteranzeigen;   // 1: placeholder values shown in texts
extern uint8_t transparenzanzeige;    // 1: transparency is shown

