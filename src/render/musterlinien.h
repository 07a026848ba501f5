// Line styles on straight segments (musterlinie_zeichnen), and the two texture styles that
// also apply to arcs: the freehand wobble (10, 41, 42) and the dotted bitmap line (11).
// Coordinates are device pixels of the target canvas.
#pragma once

#include "platform/canvas.h"

#include <QImage>

#include <cstdint>

// The preview pens of the line-style dialog; they have no entry in the pen table.
constexpr uint8_t vorschaustift_gross = 98;
constexpr uint8_t vorschaustift = 99;

// Draws the segment (x1, y1)–(x2, y2) in the style with the pen and colour.
void musterlinie_zeichnen(TCanvas &canvas, uint8_t stift, double x1, double y1, double x2,
                          double y2, int16_t stil, TColor farbe);
void freihandlinie_zeichnen(TCanvas &canvas, uint8_t stift, double x1, double y1, double x2,
                            double y2, uint8_t stil, TColor farbe);
void bitmaplinie_zeichnen(TCanvas &canvas, int32_t durchmesser, double x1, double y1,
                          double x2, double y2);
void freihandbogen_zeichnen(TCanvas &canvas, uint8_t stift, double cx, double cy, double rx,
                            double ry, float start, float ende, float drehung, uint8_t stil,
                            TColor farbe);
void bitmapbogen_zeichnen(TCanvas &canvas, int32_t durchmesser, double cx, double cy,
                          double rx, double ry, float start, float ende, float drehung);

// The 8 × 8 brush pattern "BITMAP_2" of the dotted texture line.
const QImage &bitmap_2();
