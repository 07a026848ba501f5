#include "windowfunctions/koordinatensystem.h"

double koordinatenursprungx = 0.0, koordinatenursprungy = 0.0;
float koordinatensystemwinkel = 0.0f;
