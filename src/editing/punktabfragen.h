// Searches for the topmost element of one class under a point of the drawing surface, for
// tools that need an arc, a curve or a polygon. x and y are surface pixels; nr is 0 when
// nothing is found. filteraus 1 lets fixed elements, protected layers and sub-layers and
// elements outside the selection scope be found; hidden layers stay out.
#pragma once

#include <cstdint>

// Arcs, circles and ellipses whose outline passes within fangradius of the point; a filled
// one also when the point lies inside its area grown by fangradius.
void bogen_an_punkt(int32_t x, int32_t y, int32_t &nr, uint8_t filteraus);
// Bézier curves and splines whose flattened outline passes within fangradius of the point.
void kurve_an_punkt(int32_t x, int32_t y, int32_t &nr, uint8_t filteraus);
// Polygons, filled or not, whose closed outline holds the point.
void polygon_an_punkt(int32_t x, int32_t y, int32_t &nr, uint8_t filteraus);
