// Curves over control points: the B-spline over the points or the natural cubic spline
// through them is flattened into a polyline, which stays in kurvenpunktx/kurvenpunkty for hit
// tests, selection, the frame cut-out and the exchange writer, and is drawn in a line style
// or handed to the area fill.
#pragma once

#include "platform/canvas.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

constexpr int kurvenpunktgroesse = 2048;
// The flattened curve of the last call of polygon_zeichnen: point k (from 1) at entry k − 1,
// kurvenpunktindex points (device pixels).
extern std::array<double, kurvenpunktgroesse> kurvenpunktx, kurvenpunkty;
extern int32_t kurvenpunktindex;
// 1 while the frame cut-out flattens curves: they are sampled at full resolution.
extern uint8_t vollaufloesung;

// The curve over the first anzahl points of the point list (at most 1000 are used), of
// B-spline order ordnung (splineart 0) or the natural cubic spline through them (any other
// splineart). Entry anzahl of the point list becomes a copy of the last point; a negative
// style replaces the point list by the flattened curve (the fill outline).
void polygon_zeichnen(TCanvas &canvas, int32_t anzahl, int32_t ordnung, int16_t stift,
                      int16_t stil, TColor farbe, const QString &schraffur, uint8_t mitrand,
                      TColor randfarbe, uint8_t transparenz, uint8_t splineart);
// The renderer's entry for splines; the same as polygon_zeichnen.
void punktliste_zeichnen(TCanvas &canvas, int32_t anzahl, int32_t ordnung, int16_t stift,
                         int16_t stil, TColor farbe, const QString &schraffur, uint8_t mitrand,
                         TColor randfarbe, uint8_t transparenz, uint8_t splineart);
// A Bézier element: its four control points as a quadratic B-spline (order 3).
void bezier_zeichnen(TCanvas &canvas, int16_t stift, double x1, double y1, double x2, double y2,
                     double x3, double y3, double x4, double y4, int16_t stil, TColor farbe,
                     const QString &schraffur = QString(), uint8_t mitrand = 0,
                     TColor randfarbe = 0, uint8_t transparenz = 0);

// The flattened curve of a Bézier curve (art 4, four control points) or a spline (art 5,
// its control points and splineart) given in drawing units, as the renderer would draw it
// in the current view; the point list is left as it was.
void kurve_flachlegen(uint8_t art, uint8_t splineart, const std::vector<double> &x,
                      const std::vector<double> &y, std::vector<double> &kx,
                      std::vector<double> &ky);
