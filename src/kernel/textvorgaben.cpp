#include "kernel/textvorgaben.h"

int32_t textfarbe = 0, textzweitfarbe = 0;
std::array<int32_t, 9> texthoehen{0, 18000, 25000, 35000, 50000, 70000, 100000, 140000, 200000};
int32_t standardtexthoehe = 35000;
