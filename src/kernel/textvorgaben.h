// Defaults of new texts.
#pragma once

#include <array>
#include <cstdint>

extern int32_t textfarbe, textzweitfarbe;
// The eight offered text heights 1..8 and the default height, millimetres × 10000.
extern std::array<int32_t, 9> texthoehen;
extern int32_t standardtexthoehe;
