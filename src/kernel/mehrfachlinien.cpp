#include "kernel/mehrfachlinien.h"

std::array<uint8_t, 7> mehrfachliniendarstellen{0, 1, 1, 1, 1, 1, 1};
std::array<double, 7> mehrfachlinienabstaende{0, 0, 5, 10, 15, 20, 25};
std::array<uint8_t, 7> mehrfachlinienstifte{0, 1, 1, 1, 1, 1, 1};
std::array<uint8_t, 7> mehrfachlinienstile{0, 1, 1, 2, 3, 4, 5};
std::array<int32_t, 7> mehrfachlinienfarben{};
uint8_t mehrfachmodus = 0;
