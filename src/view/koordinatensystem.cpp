#include "kernel/koordinatensystem.h"

double koordinatenursprungx = 0, koordinatenursprungy = 0;
double koordinatensystemwinkel = 0;
uint8_t koordinatenanzeige = 1;
uint8_t groessenangaben = 1;
