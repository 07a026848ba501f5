#include "tools/werkzeugoptionen.h"

double abrundungsradius = 5;
double fasenlaenge = 5;
uint8_t beidetrimmen = 0, kreisebeidetrimmen = 0, abrundungsmodus = 0, fasenmodus = 0;
uint8_t mehrfachtrimmen = 0;
