// Colour gradients: the band routines of the seven gradient kinds and the hue-lightness-
// saturation model they interpolate in. The routines read their points from the point list
// (point k at entry k − 1, device pixels), draw bands as filled polygons whose pen and brush
// take the band colour (the pen style is left as the caller set it), and leave the last band
// colour in aktuellefarbe. The gradient flags elementverlaufhls and
// elementverlaufgegenuhrzeiger (render/renderer.h) choose the colour model.
#pragma once

#include "platform/canvas.h"

#include <QImage>

#include <cstdint>

// HLS: the hue in whole degrees with blue at 0, red at 120 and green at 240; lightness and
// saturation 0..255.
void rgbzuhls(uint8_t rot, uint8_t gruen, uint8_t blau, uint16_t &farbton, uint8_t &helligkeit,
              uint8_t &saettigung);
void hlszurgb(uint16_t farbton, uint8_t helligkeit, uint8_t saettigung, uint8_t &rot,
              uint8_t &gruen, uint8_t &blau);

// The preview strip of breite × hoehe pixels from farbe to farbe2: left to right, or top to
// bottom when senkrecht, one line per pixel, in RGB or HLS as the gradient tools interpolate
// (verlaufhls, verlaufgegenuhrzeiger of kernel/zeichenattribute.h).
QImage verlaufsbild(int breite, int hoehe, TColor farbe, TColor farbe2, bool senkrecht);

// Points 1 and 2 the start edge, point 3 on the far side: bands across the parallelogram.
void verlauf_linear(TCanvas &canvas, int32_t anzahl, TColor farbe, TColor farbe2);
// Points 1..4 the outer quadrilateral, 5..8 the inner one: nested frames.
void verlauf_rechteckig(TCanvas &canvas, int32_t anzahl, TColor farbe, TColor farbe2);
// Points 1..anzahl − 1 the outline, the last one the centre it shrinks to.
void verlauf_polygon(TCanvas &canvas, int32_t anzahl, TColor farbe, TColor farbe2);
// As verlauf_polygon with the outline smoothed as a curve; overwrites the point list.
void verlauf_spline(TCanvas &canvas, int32_t anzahl, TColor farbe, TColor farbe2);
// Two rings of equal size (two of 121 points for 242, else two of 36): the first moves onto
// the second.
void verlauf_ring(TCanvas &canvas, int32_t anzahl, TColor farbe, TColor farbe2);
// Points 1..anzahl1 the first polygon, anzahl1 + 1..anzahl − 1 the second; both are resampled
// to one count (written into the point list) and the first moves onto the second. Up to
// zweipolygongrenze points (m × m2 + 1 for polygons of m and m2 corners) each edge of one is
// divided into as many parts as the other has corners; larger ones are resampled evenly
// along their length. Both lists begin at the first corners.
constexpr int32_t zweipolygongrenze = 4096;
void verlauf_zweipolygone(TCanvas &canvas, int32_t anzahl, TColor farbe, TColor farbe2,
                          int32_t anzahl1);
