// The number boxes of dimensions: where a dimension's number stands, for picking it and for
// the extents of a selection. The boxes come from the renderer's own layout in the current
// view, so they frame the number as it is drawn.
#pragma once

#include <array>
#include <cstdint>

// The number's anchor (top-left corner, drawing units) of the dimension boxed last.
extern double masszahlankerx, masszahlankery;

// The number box of dimension i as five corners (drawing units, the fifth repeating the
// first); false when it has none (the dimension is then hit on its lines only). Linear
// dimensions and level marks have one; the others place their number themselves.
bool masszahlrahmen(int32_t i, std::array<double, 5> &x, std::array<double, 5> &y);

// Widen the selection extents (auswahlgrenzen_erweitern) by the number box and the lines of
// the dimension read last with bemassung_lesen, given with its sub-kind and four point pairs:
// linear, level mark and angle dimensions.
void bemassungsgrenzen_linear(uint8_t unterart, double x1, double y1, double x2, double y2,
                              double x3, double y3, double x4, double y4);
void bemassungsgrenzen_kote(double x1, double y1, double x2, double y2, double x3, double y3,
                            double x4, double y4);
void bemassungsgrenzen_winkel(uint8_t unterart, double x1, double y1, double x2, double y2,
                              double x3, double y3, double x4, double y4);
