// The sheets of the drawing.
#pragma once

#include <array>
#include <cstdint>

struct TBlatteintrag {
    int32_t x = 0, y = 0;          // world position of the top-left corner
    int32_t breite = 0, hoehe = 0; // drawing units
};

extern int32_t blattanzahl;   // at least 1
extern int32_t aktivesblatt;  // 1-based
// Entries 1..64 are used, as in blattnamen.
extern std::array<TBlatteintrag, 129> blatttabelle;
// 1 while the drawing options dialog serves a sheet command ("Blattoptionen"); the dialog
// knows it as blattdialogmodus.
extern uint8_t blattbearbeitung;
extern uint8_t &blattdialogmodus;
