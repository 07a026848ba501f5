#include "kernel/systemart.h"

uint8_t windowsnt = 1;
