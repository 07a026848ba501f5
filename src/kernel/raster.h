// The grid and the rulers of the drawing surface.
#pragma once

#include <cstdint>

extern double rasterabstand, yrasterabstand; // spacing x and y in drawing units
extern double rasterwinkel;                  // degrees
// 1 = the spacing is a fixed paper distance; 0 = it keeps its real size when the active
// layer's scale changes.
extern uint8_t rastermassstabsunabhaengig;
extern double rasterursprungx, rasterursprungy;
extern uint8_t rasteranzeigen;
