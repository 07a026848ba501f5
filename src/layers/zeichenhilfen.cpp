#include "layers/zeichenhilfen.h"

int8_t fangradius = 5;
double abrundungsradius = 5.0;
double fasenlaenge = 5.0;
