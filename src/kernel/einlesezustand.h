// Flags of reading and importing that the selection commands look at.
#pragma once

#include <cstdint>

extern uint8_t einlesenaktiv;          // 1 while a drawing, symbol or exchange file is read
extern uint8_t symboleingefuegt;       // a just-inserted symbol is being placed
extern uint8_t importlaeuft;           // foreign elements are merged into the drawing
extern uint8_t &importaktiv;           // the same flag under its other name
extern int32_t objektanzahlvorimport;  // objektanzahl when the import began
// The extents of the drawing being imported (view coordinates, bounds included) while
// importfenster is 1; outside of it, nothing is taken.
struct TImportrahmen {
    double links = 0, oben = 0, rechts = 0, unten = 0;
};
extern TImportrahmen importrahmen;
extern uint8_t importfenster;
