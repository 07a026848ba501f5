// Clipping to rectangles and the measures of the polygon in the point list.
// Rectangles are given by their limits xmin, ymin, xmax, ymax. Polygon point k (from 1) is
// entry k − 1 of punktlistex/punktlistey.
#pragma once

#include <cstdint>

// 1 while flaechenfaktor runs: polygonflaeche then gives the signed, unrounded area.
extern uint8_t rohflaeche;

// Clip code of a point for the rectangle of the running streckeclip: 8 y above ymax,
// 4 below ymin, 2 x above xmax, 1 below xmin.
uint8_t clipcode(double x, double y);
// Cohen–Sutherland: clips the segment in place; true when a part of it lies in the rectangle.
bool streckeclip(double &x1, double &y1, double &x2, double &y2, double xmin, double ymin,
                 double xmax, double ymax);
// Moves the two points to where the unbounded line through them crosses the rectangle's sides
// (strictly inside a side); unchanged when it crosses none.
void rechteckschnittpunkte(double &x1, double &y1, double &x2, double &y2, double xmin,
                           double ymin, double xmax, double ymax);
// Clips the polygon of the first n list points to the rectangle (Liang–Barsky with turning
// vertices); the result replaces the list, closed, with punktanzahl = its count + 1, and
// anzahl = the count before closing. A result that the 16-bit count cannot hold is refused:
// anzahl and punktanzahl are 0 then.
void polygonrechteckclip(int32_t n, int32_t &anzahl, double xmin, double ymin, double xmax,
                         double ymax);
// True when all four values lie in −32767..32766.
bool gdikoordinaten_gueltig(int32_t a, int32_t b, int32_t c, int32_t d);
// Area of the polygon of the first n list points in user units (unit factor and the layer
// scale of element i, or of the active layer for i = 0), rounded to three decimals; the list
// is closed first when its last point differs from its first.
double polygonflaeche(int32_t i, int32_t n);
// Perimeter of the same polygon, closing edge included.
double polygonlaenge(int32_t i, int32_t n);
// The factor by which the polygon in the point list must be scaled to have the wanted area;
// 1 when that is impossible. Measures with the scale of gefundenesobjekt.
void flaechenfaktor(double &faktor, double sollflaeche);
