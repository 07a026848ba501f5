// Line-end symbols of line elements and the terminators of dimension lines. Device pixels.
#pragma once

#include "platform/canvas.h"

#include <QImage>

#include <cstdint>

// The start symbol at (x1, y1) and the end symbol at (x2, y2): shape number (1..19) plus a
// size class (0, 32, 64, 96, 128) taken from the start byte.
void linienenden_zeichnen(TCanvas &canvas, uint8_t stift, double x1, double y1, double x2,
                          double y2, uint8_t anfang, uint8_t ende, TColor farbe);

// The size class carried in a start byte (0, 32, 64, 96 or 128 added to the shape) and the
// factor it puts on the symbols' size.
double linienendenfaktor(uint8_t anfang, int &klasse);
// The size class a size slider's position (-2..2) adds to a marker.
uint8_t linienendenklasse(int position);

// The picture of a marker (index plus size class 0) at the right end of a short line, as the
// line-end lists show it.
QImage linienendenbild(uint8_t marker, bool anfang);

// One dimension terminator at (x, y) with the canvas's current pen and brush colours:
// art 0 arrow (its tip at the point, its body in direction winkel), 1 slash, 2 circle,
// anything else nothing.
void masspfeil_zeichnen(TCanvas &canvas, uint8_t art, int32_t x, int32_t y, float winkel,
                        float groesse, uint8_t gefuellt);
