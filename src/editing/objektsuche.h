// Searches for the element under the cursor and the hit tests they use. Points and distances
// are pixels of the drawing surface; element coordinates are turned into pixels by
// (coordinate − ansichtlinks or ansichtoben) / pixelgroesse.
#pragma once

#include "kernel/auswahloptionen.h"

#include <cstdint>

// While trimmpixelgroesseaktiv is 1, linie_suchen divides its distances by
// trimmpixelgroesse / pixelgroesse: a line is picked again with the distances of the zoom at
// which it was picked first.
extern double trimmpixelgroesse;
extern uint8_t trimmpixelgroesseaktiv;
extern double &suchpixelgroesse;  // the same cells under their other names
extern uint8_t &suchzoomaktiv;
// The pick box around the last click of mauerseiten_suchen.
extern double fangboxlinks, fangboxrechts, fangboxoben, fangboxunten;
// Distance of the last successful punktauflinie test.
extern double trefferabstand;

// The topmost pickable bitmap (kind 16) whose parallelogram holds the point; 0 when none.
void bitmap_suchen(int32_t x, int32_t y, int32_t &nr);
// The same for metafiles (kind 38).
void metafile_suchen(int32_t x, int32_t y, int32_t &nr);
// The pickable line or wall face nearest to the point within fangradius; with mitpolygonen 1
// also endless construction lines and polygon edges (polygonkante names the edge).
void linie_suchen(int32_t x, int32_t y, uint8_t mitpolygonen, int32_t &nr);
// The nearest pickable kind-1 line of any style within fangradius, element ausser excluded.
void linie_suchen2(int32_t x, int32_t y, int32_t ausser, int32_t &nr);
// The wall face under the point and the parallel face of the same wall; 0 where not found.
void mauerseiten_suchen(int32_t x, int32_t y, int32_t &erste, int32_t &zweite);
// True when the point lies within fangradius of the segment (all pixels).
bool punktauflinie(int32_t x, int32_t y, double x1, double y1, double x2, double y2);
// True when the point (drawing units) lies strictly inside the frame last dragged with the
// select tool (auswahlrechteck as dragged).
bool punktinrechteck(double x, double y);

