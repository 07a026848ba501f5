// Lengths as whole numbers with fractions of the imperial units, or as feet and inches.
#pragma once

#include <QString>

#include <cstdint>

// The number format of the dimension last read or drawn, which every number formatter reads:
// 0..3 decimals; for fractions the finest one (0 quarters, 1 sixteenths, 2 sixty-fourths,
// 3 two-hundred-fifty-sixths).
extern uint8_t massnachkommastellen;
// 1 = the imperial units (codes 5 and above) are written as decimal numbers.
extern uint8_t objektenglischdezimal;

// wert is the length × 10000. Whole units (left out below 1), then " k/d"; for feet (einheit
// 6) feet, "'-", inches with their fraction and the inch sign. "0" when nothing is left.
void bruchtext(QString &text, int64_t wert);
