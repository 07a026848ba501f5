// The values the freehand window holds (its getters), which drawing files carry.
#pragma once

#include <cstdint>

extern double freihandueberstand;        // overhang (ueberstand)
extern double freihandauslenkungen;      // "Auslenkungen pro Linie" (auslenkungen)
extern double freihandauslenkungsfaktor; // "Auslenkungsfaktor" (auslenkungsfaktor)
extern uint8_t freihandueberstandrelativ; // overhang relative to the line length
extern uint8_t freihandschnell;          // "Beschleunigte Bildschirmdarstellung"
