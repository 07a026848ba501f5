// Display settings of the drawing and the drawing information that the store reads.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

extern uint8_t ebenengrau, unterebenengrau; // draw inactive layers / sub-layers grey
extern uint8_t markierungsfarbmodus;  // selected elements: 0 red, 1 green, 2 blue, 3 unchanged
extern int32_t markierungsfarbe;      // colour of blinking selected elements
extern uint8_t platzhalteranzeigen;   // 1: placeholder values shown in texts
extern uint8_t transparenzanzeige;    // 1: transparency is shown

// Cell (zeile 0..53, spalte 0..2) of the drawing-information table; empty until the
// drawing information provides it (every cell then reads empty).
extern std::function<QString(int zeile, int spalte)> projektdatenzelle_haken;
// Clears the stored views (ansichtenloeschen); empty until the views provide it.
extern std::function<void()> ansichtenloeschen_haken;
