// Lines written into the exchange file while a drawing is exported through it.
#pragma once

#include "platform/grundtypen.h"

#include <cstdint>

// Writes the segment (x1, y1)–(x2, y2) (canvas pixels, unrounded) as a line record with the
// pen, line-style code and colour. The exchange writer builds it; until then nothing is written.
void asciilinie_schreiben(uint8_t stift, int16_t stil, TColor farbe, double x1, double y1,
                          double x2, double y2);
