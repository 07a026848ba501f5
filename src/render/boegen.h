// Arcs, circles and ellipses: followed in straight steps whose size depends on the
// circumference, in every line style; filled sectors and ellipses. Device pixels.
#pragma once

#include "platform/canvas.h"

#include <QString>

#include <cstdint>

// The point at parameter angle t (degrees) of the ellipse round (cx, cy) with radii rx, ry,
// turned by drehung degrees counter-clockwise.
void bogenpunkt(double cx, double cy, double rx, double ry, double t, double drehung,
                double &x, double &y);

// Draws an arc (start..ende degrees; ende − start = 360 for a full ellipse) in the style;
// a negative style fills the sector or ellipse and outlines it with style −stil. Pens outside
// 0..24 draw as pen 0. The fill attributes are used only for negative styles.
void bogen_zeichnen(TCanvas &canvas, int16_t stift, double cx, double cy, double rx, double ry,
                    float start, float ende, float drehung, int16_t stil, TColor farbe,
                    const QString &schraffur = QString(), uint8_t mitrand = 0,
                    TColor randfarbe = 0, uint8_t transparenz = 0);

// The arc's angles made usable: false for values that are not finite; a span above 360
// degrees becomes 360, an end before the start is moved one turn on.
bool bogenwinkel_pruefen(float &start, float &ende);
