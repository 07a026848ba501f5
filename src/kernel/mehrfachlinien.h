// The multiple-line options: entry 1 is the line the tool draws, entries 2 to 6 its
// parallels. Index 0 is unused.
#pragma once

#include <array>
#include <cstdint>

extern std::array<uint8_t, 7> mehrfachliniendarstellen; // entry is drawn
extern std::array<double, 7> mehrfachlinienabstaende;   // offset from the drawn line
extern std::array<uint8_t, 7> mehrfachlinienstifte;
extern std::array<uint8_t, 7> mehrfachlinienstile;
extern std::array<int32_t, 7> mehrfachlinienfarben;
// 1 when the line, polyline or spline tool draws its parallels as well ("Mehrfachlinie").
extern uint8_t mehrfachmodus;
