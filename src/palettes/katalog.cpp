#include "palettes/katalog.h"

uint8_t katalogziehen = 0;
int32_t texturfaktor = 100;
