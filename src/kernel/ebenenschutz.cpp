#include "kernel/ebenenschutz.h"

uint8_t ebenenschutz_aktiv = 0;
