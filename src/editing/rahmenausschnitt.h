// The frame cut-out (copy or cut the parts of elements inside a rectangle).
#pragma once

#include <cstdint>

// 1 while the cut-out flattens curves: they are sampled at full resolution.
extern uint8_t vollaufloesung;
