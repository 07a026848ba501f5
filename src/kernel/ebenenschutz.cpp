#include "kernel/ebenenschutz.h"

uint8_t ebenenschutz_aktiv = 0;
uint8_t zeitmessungaktiv = 0;
