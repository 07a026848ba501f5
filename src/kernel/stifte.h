// The pen table: pens 0..24, widths in millimetres × 10000 (pen 0 is the hairline).
#pragma once

#include <array>
#include <cstdint>

extern std::array<int64_t, 25> stiftbreiten;
extern std::array<int32_t, 25> stiftfarben; // colours as Windows RGB values

// Pen numbers from records or files outside the table count as pen 0.
inline int stift_gueltig(int nr) { return (nr >= 0 && nr <= 24) ? nr : 0; }
// 1 = pens 1 to 8 use the standard widths.
extern uint8_t normbreite;
