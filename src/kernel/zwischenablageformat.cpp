#include "kernel/zwischenablageformat.h"

uint8_t zwischenablageformat = 0;
