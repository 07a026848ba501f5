#include "kernel/treffer.h"

uint8_t markierungaus = 0;
uint8_t flaechenfuellungaktiv = 0;
