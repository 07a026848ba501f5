// The grid and the rulers of the drawing surface.
#pragma once

#include <cstdint>
#include <functional>

extern double rasterabstand, yrasterabstand; // spacing x and y in drawing units
extern double rasterwinkel;                  // degrees
// 1 = the spacing is a fixed paper distance; 0 = it keeps its real size when the active
// layer's scale changes.
extern uint8_t rastermassstabsunabhaengig;
extern double rasterursprungx, rasterursprungy;
extern uint8_t rasteranzeigen;

// Draw the grid points into the back buffer and the ruler scales into the ruler boxes
// (rasterpunktezeichnen and linealskalazeichnen).
extern std::function<void()> rasterpunktezeichnen_haken;
extern std::function<void()> linealskalazeichnen_haken;
