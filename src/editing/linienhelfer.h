// Two small routines on single elements: the reflection of a point across a line, and the
// breaking of a polygon into lines. Neither begins an undo step, draws or refreshes the
// selection; the callers do.
#pragma once

#include <cstdint>

// (x, y) becomes its mirror image across the unbounded line through (x1, y1) and (x2, y2);
// any consistent unit. A point on the line stays; two equal line points count as a vertical
// line through them.
void punkt_spiegeln(double &x, double &y, double x1, double y1, double x2, double y2);

// One line element per edge of polygon i (point k to k + 1, no closing edge added) in the
// current colour and attributes, stamped with undostufe and partner 0. Nothing for fewer than
// two points or an element that is no polygon.
void polygon_zerlegen(int32_t i);
