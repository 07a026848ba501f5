// Style values of the dimension element being handled (loaded from a dimension or preset for
// the next one).
#pragma once

#include <cstdint>

extern float objektmasstexthoehe;      // mm
extern float objektbegrenzungsgroesse; // mm
extern uint8_t objektbegrenzunggefuellt;
