// Outline points of elements and the whole-number inside tests that the pick, the point
// queries and the area selections share. Coordinates are drawing units unless marked.
#pragma once

#include <cstdint>
#include <vector>

struct tmessdaten;

struct TUmrisspunkt {
    double x, y;
};
using TUmriss = std::vector<TUmrisspunkt>;

// A vertex in whole pixels or whole drawing units.
struct TGanzpunkt {
    int64_t x, y;
};
using TGanzpolygon = std::vector<TGanzpunkt>;

// Whole numbers are held within ±2^40, so that every product of the tests stays exact.
int64_t umriss_ganz(double wert);
// The view transform can convert: pixelgroesse positive and finite.
bool umriss_ansicht_gueltig();
// A drawing coordinate in whole pixels of the drawing surface.
int64_t umriss_pixelx(double x);
int64_t umriss_pixely(double y);
// The same unrounded (for curves flattened in pixels).
double umriss_pixelx_roh(double x);
double umriss_pixely_roh(double y);

// Point of the ellipse outline at angle a (degrees), turned by drehung.
TUmrisspunkt ellipsenpunkt(double mx, double my, double rx, double ry, double drehung, double a);
// Angle step of the circumference rule: 360 / (perimeter / 5), 18 for a perimeter below 1,
// held within 1..18 degrees.
double umfangschritt(double rx, double ry);
// Samples of an arc from s to e: P(s); with schritte the angles s + d, s + 2d, … up to and
// including the first that reaches e − d; P(e).
void bogenabtastung(double mx, double my, double rx, double ry, double s, double e,
                    double drehung, double d, bool schritte, TUmriss &punkte);
// Samples of arc element i by the circumference rule (steps only when |e − s| > 1), and its
// centre when it is filled. False when i has no arc record.
bool bogenumriss(int32_t i, TUmriss &punkte);
// Points every degree on the arc about (cx, cy) with the given radius: the angles
// anfang + 1, anfang + 2, … up to and including the first that reaches ende − 1.
void winkelbogenabtastung(double cx, double cy, double anfang, double ende, double radius,
                          TUmriss &punkte);

// The four points (stored order) and the sub-kind of a dimension as the store's reader
// gives them.
struct TMasspunkte {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    uint8_t unterart = 0;
};
bool masspunkte_lesen(int32_t i, TMasspunkte &m);
// The record of dimension i, or null.
const tmessdaten *messdatensatz(int32_t i);

// The stored points of a polygon, spline or gradient area (the point list stays untouched).
void umriss_eckpunkte(int32_t i, TUmriss &punkte);
// The curve of a Bézier curve (kind 4) or spline (kind 5) flattened as the renderer measures
// it, from the given points.
void umriss_kurve(uint8_t art, uint8_t splineart, const TUmriss &stuetzpunkte, TUmriss &punkte);
// The flattened curve of element i (kind 4 or 5) in drawing units.
void kurvenumriss(int32_t i, TUmriss &punkte);

// Even-odd test of the cell (x, y), judged at its centre, against the polygon; the closing
// edge is always taken.
bool ganz_innen(const TGanzpolygon &polygon, int64_t x, int64_t y);
// Whether the area of the polygon (even-odd, closing edge taken) and the open rectangle
// x1 < x < x2, y1 < y < y2 overlap: an edge runs through the rectangle, or the rectangle
// lies inside the polygon.
bool ganz_trifft_rechteck(const TGanzpolygon &polygon, int64_t x1, int64_t y1, int64_t x2,
                          int64_t y2);
