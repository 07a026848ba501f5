#include "windowfunctions/koordinatensystem.h"

double koordinatenursprungx = 0.0, koordinatenursprungy = 0.0;
float koordinatensystemwinkel = 0.0f;
uint8_t koordinatenanzeige = 1;
uint8_t groessenangaben = 1;
