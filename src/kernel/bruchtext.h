// Lengths as whole numbers with fractions of the imperial units, or as feet and inches.
#pragma once

#include "kernel/bemassungsdaten.h"

#include <QString>

#include <cstdint>

// wert is the length × 10000. Whole units (left out below 1), then " k/d"; for feet (einheit
// 6) feet, "'-", inches with their fraction and the inch sign. "0" when nothing is left;
// a negative length is its magnitude with "-" in front.
void bruchtext(QString &text, int64_t wert);
