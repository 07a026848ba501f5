// Lines written into the exchange file while a drawing is exported through it.
#pragma once

#include "platform/grundtypen.h"

#include <cstdint>

// Writes the segment (x1, y1)–(x2, y2) (sheet millimetres) as a line record into the exchange
// file being written, with the pen, line-style code and colour (each record only when it
// changes). Outside a write nothing happens.
void asciilinie_schreiben(uint8_t stift, int16_t stil, TColor farbe, double x1, double y1,
                          double x2, double y2);
