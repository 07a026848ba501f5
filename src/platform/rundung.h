// Rounding and truncation with the semantics the stored files and numeric examples rely on.
#pragma once

#include <cstdint>

// Halves to even: Round(2.5) = 2, Round(3.5) = 4, Round(-2.5) = -2.
// NaN gives 0; values beyond the 64-bit range saturate.
int64_t Round(double wert);
// Toward zero, with the same guards.
int64_t Trunc(double wert);
// Integer part and fractional part as doubles (Int(-2.7) = -2, Frac(-2.7) = -0.7).
double Int(double wert);
double Frac(double wert);
