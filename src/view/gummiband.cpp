/*
 * Helpers that the rubber-band tools share. They give a pixel rounding that keeps canvas
 * coordinates bounded, an XOR pen with line and ellipse strokes drawn with it, and the start of
 * the blink timer. They also map between drawing units and the pixels of the current view through
 * ansichtlinks, ansichtoben and pixelgroesse.
 */
#include "view/gummiband.h"

#include "kernel/ansicht.h"
#include "kernel/werkzeugoptionen.h"
#include "platform/bedienelemente.h"
#include "platform/canvas.h"
#include "platform/rundung.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

int32_t werkzeugpixel(double v)
{
    if (!std::isfinite(v))
        return 0;
    // The bound is 2^24 = 16777216. For example 3e9 becomes 16777216, and -7.5 becomes -8 (halves
    // go to even).
    return int32_t(std::clamp<int64_t>(Round(v), -(int64_t(1) << 24), int64_t(1) << 24));
}

void xor_stift(TCanvas &c)
{
    // With XOR, drawing the same stroke a second time restores the pixels beneath it, so a band
    // can be taken away without redrawing the drawing.
    c.Pen.Mode = pmXor;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Color = clWhite;
    c.Brush.Style = bsClear;
}

void xor_linie(TCanvas &c, double x1, double y1, double x2, double y2)
{
    c.MoveTo(werkzeugpixel(x1), werkzeugpixel(y1));
    c.LineTo(werkzeugpixel(x2), werkzeugpixel(y2));
}

void xor_kreis(TCanvas &c, double cx, double cy, double rx, double ry)
{
    // The bounding box is the centre plus and minus each radius, with each corner rounded on its
    // own.
    c.Ellipse(werkzeugpixel(cx - rx), werkzeugpixel(cy - ry), werkzeugpixel(cx + rx), werkzeugpixel(cy + ry));
}

void blinken_starten()
{
    // blinkenbeenden is reset before the timer starts. If no QTimer is named Timer5, nothing
    // starts.
    blinkenbeenden = 0;
    // The form's blink timer.
    if (auto *t = qobject_cast<QTimer *>(bedienelement(QStringLiteral("Timer5"))))
        t->start();
}

// Example: with ansichtlinks 100 and pixelgroesse 0.5, x 110 gives pixel 20, and zeichnung_x(20)
// gives 110 again. A pixel size of 0 maps every point to 0 instead of dividing by it.
double pixel_x(double x) { return pixelgroesse != 0 ? (x - ansichtlinks) / pixelgroesse : 0; }
double pixel_y(double y) { return pixelgroesse != 0 ? (y - ansichtoben) / pixelgroesse : 0; }
double zeichnung_x(double px) { return px * pixelgroesse + ansichtlinks; }
double zeichnung_y(double py) { return py * pixelgroesse + ansichtoben; }
