#include "kernel/elementdialoge.h"

uint8_t infodialogaktiv = 0;
