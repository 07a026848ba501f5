#include "windowfunctions/raster.h"

#include "view/ansichtshilfen.h"


double rasterabstand = 10, yrasterabstand = 10;
double rasterwinkel = 0;
uint8_t rastermassstabsunabhaengig = 0;
double rasterursprungx = 0, rasterursprungy = 0;
uint8_t rasteranzeigen = 1;
