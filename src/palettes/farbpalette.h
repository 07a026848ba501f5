// The colour palette of the two palette rows: entries 1..45 as Windows RGB values.
#pragma once

#include <array>
#include <cstdint>

extern std::array<int32_t, 46> farbpalette;
// The 45 colours a new palette starts with.
extern const std::array<int32_t, 46> standardfarbpalette;
