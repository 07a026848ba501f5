/*
 * Defines the intersection state: no run active, thickness zero.
 */
#include "kernel/wandzustand.h"

uint8_t waendeverschneidenaktiv = 0;
double wandstaerke = 0;
