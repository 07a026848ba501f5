#include "kernel/stifte.h"

std::array<int64_t, 25> stiftbreiten{};
std::array<int32_t, 25> stiftfarben{};
uint8_t normbreite = 1;
