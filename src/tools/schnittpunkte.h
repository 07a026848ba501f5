// Where two picked elements cross, for the trim routines. Arcs and curves are approximated by
// chords; at most two points are kept, in drawing units.
#pragma once

#include <cstdint>

extern int32_t schnittpunktanzahl; // 0, 1 or 2 (the arc/arc routine counts every hit)
extern double schnittpunkt1x, schnittpunkt1y, schnittpunkt2x, schnittpunkt2y;
// The same cells under the names the trim routines use.
extern int32_t &schnittanzahl;
extern double &schnittx1, &schnitty1, &schnittx2, &schnitty2;

// The unbounded line through a line element with a circle, ellipse or arc (with tool 106 or
// 203 its whole ellipse), by chords 1 degree apart (0.1 under a span of 10 degrees). Leaves the
// arc's radii in radiusx, radiusy and its angles in bogenstartwinkel, bogenendwinkel.
void linienbogenschnitt(int32_t linie, int32_t bogen);
// The same line with the edges of a polygon or the flattened curve of a spline or Bézier
// curve, each edge within its own extent. Fills the point list.
void linienpolygonschnitt(int32_t linie, int32_t kurve);
// Two circles, ellipses or arcs, chord against chord; every crossing counts (one met at a
// chord end once). radiusx, radiusy and the angles hold the second arc's values afterwards.
void bogenbogenschnitt(int32_t bogen1, int32_t bogen2);
