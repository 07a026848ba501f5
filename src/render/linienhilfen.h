// Helpers shared by the line-style routines: rounding to pixels, the pen of a style, the
// visible part of a long segment.
#pragma once

#include "platform/canvas.h"
#include "platform/rundung.h"

#include <cmath>
#include <cstdint>

// Round to the pixel, halves to even. Below 2^31 without the call: adding and taking off
// 1.5 · 2^52 leaves the nearest integer, ties to even, in the default rounding mode, which is
// the one Round follows.
inline int32_t pixel(double w)
{
    if (std::fabs(w) < 2147483647.0)
        return int32_t((w + 0x1.8p52) - 0x1.8p52);
    return int32_t(Round(w));
}

// Pen numbers outside the table draw as pen 0 (the preview pens 98 and 99 are handled by
// the callers that know them).
int stiftnummer(int stift);
// The pen width in device pixels of a table pen while pen widths are shown, else 1; at
// least 1.
int32_t stiftbreite_pixel(int stift);

// The area in which drawing on the canvas can be seen, widened by rand pixels; false when
// the canvas has no extent (a canvas without a device draws everything).
bool sichtbereich(const TCanvas &canvas, double rand, double &links, double &oben,
                  double &rechts, double &unten);

// Parameter range [t0, t1] of the points (x, y) + t·(dx, dy), 0 ≤ t ≤ laenge, that lie in the
// rectangle; false when none does.
bool strecke_im_rechteck(double x, double y, double dx, double dy, double laenge, double links,
                         double oben, double rechts, double unten, double &t0, double &t1);

// The pixel size of the render in progress; set from the view's when no render set it.
double renderpixelgroesse();

// Sets pen colour and width (each only when it differs).
void stift_setzen(TCanvas &canvas, TColor farbe, int32_t breite);
