// The XOR pen and strokes the rubber bands draw with, the conversion between drawing units and
// surface pixels of the current view, and the blink of a picked element: what the tool families
// and the select family's small tools share.
#pragma once

#include <cstdint>

class TCanvas;

// A pixel coordinate for the canvas: rounded (halves to even), 0 for what is no number, held
// within ±2^24.
int32_t werkzeugpixel(double v);

// The XOR pen of the rubber bands: white, one pixel, solid, no fill.
void xor_stift(TCanvas &c);
void xor_linie(TCanvas &c, double x1, double y1, double x2, double y2);
void xor_kreis(TCanvas &c, double cx, double cy, double rx, double ry);

// The picked reference element starts blinking (Timer5 of the main form).
void blinken_starten();

// Drawing units to surface pixels and back, with the current view.
double pixel_x(double x);
double pixel_y(double y);
double zeichnung_x(double px);
double zeichnung_y(double py);
