// Shared set-up of the renderer tests: an empty store, the view and render switches at their
// defaults, the line-style tables at their builtin values.
#pragma once

#include "platform/canvas_aufzeichnung.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Readable points in test failures.
inline void PrintTo(const TPoint &p, std::ostream *os) { *os << "(" << p.x << ", " << p.y << ")"; }

void renderzustand_zuruecksetzen();

// What the renderer hands to the fill and flowing-text routines: while a test sets one of
// these, the renderer's table calls it instead of the routine (renderzustand_zuruecksetzen
// clears them).
extern std::function<void(TCanvas &canvas, int32_t anzahl, int16_t stift, int16_t stil,
                          TColor farbe, const QString &schraffur, uint8_t mitrand,
                          TColor randfarbe, uint8_t transparenz)>
    fuellung_gesehen;
extern std::function<void(TCanvas &canvas, uint8_t zeilen, double x, double y,
                          const double rahmen[8], double breite, uint8_t absatzformat,
                          const QString &schrift, float hoehe, float winkel, TColor farbe,
                          TColor farbe2, uint8_t verlauf)>
    fliesstext_gesehen;

// Live elements in drawing units (pixel size 1 and view origin (0, 0) after the reset).
int32_t testlinie(double x1, double y1, double x2, double y2, int16_t stil = 1, uint8_t stift = 0,
                  int32_t farbe = 0);
int32_t testbogen(double mx, double my, double rx, double ry, float start, float ende,
                  int16_t stil = 1, int32_t farbe = 0);
// A polygon through the points (closed by the creator when the style is below 1).
int32_t testpolygon(const std::vector<TPoint> &punkte, int16_t stil, int32_t farbe = 0);
int32_t lebendig(int32_t i);

// Records of one kind as point lists.
std::vector<std::vector<TPoint>> punkte_von(const TRecordingCanvas &c, const std::string &art);

// A white RGB32 image and the number of pixels that differ from white.
QImage weisses_bild(int breite, int hoehe);
int gefaerbte_pixel(const QImage &bild);
