#include "kernel/linienstiltabellen.h"

std::array<QString, 21> linienstilnamen;
std::array<std::array<double, 13>, 32> strichfolge{};
std::array<std::array<double, 3>, 32> strichpaar{};
std::array<QString, 41> musternamen;
