/*
 * Small helpers for the line-style code: a pen's pixel width from the pen table, the canvas's
 * visible rectangle widened by a margin, the part of a parametric segment inside a rectangle,
 * setting the canvas pen only where it changes, and the pixel size of the render in progress. The
 * functions share no state with one another. They read kernel globals, and renderpixelgroesse also
 * writes one.
 */
#include "render/linienhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/darstellung.h"
#include "kernel/stifte.h"
#include "render/renderer.h"

#include <algorithm>
#include <cmath>

int stiftnummer(int stift) { return stift_gueltig(stift); }

int32_t stiftbreite_pixel(int stift)
{
    // Table widths apply only while stiftbreitenanzeigen is 1. The table index is whatever
    // stiftnummer returns.
    const int32_t w = stiftbreitenanzeigen == 1 ? stiftpixelbreiten[size_t(stiftnummer(stift))] : 1;
    // A zero or negative table entry still gives a 1-pixel pen.
    return std::max<int32_t>(w, 1);
}

bool sichtbereich(const TCanvas &canvas, double rand, double &links, double &oben,
                  double &rechts, double &unten)
{
    const TRect r = canvas.ClipRect();
    if (r.leer())
        return false;
    links = r.Left - rand;
    oben = r.Top - rand;
    rechts = r.Right + rand;
    unten = r.Bottom + rand;
    return true;
}

bool strecke_im_rechteck(double x, double y, double dx, double dy, double laenge, double links,
                         double oben, double rechts, double unten, double &t0, double &t1)
{
    t0 = 0;
    t1 = laenge;
    // Liang–Barsky clipping: each pair (p[k], q[k]) is one edge, and the point at parameter t is
    // inside that edge while p·t ≤ q.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x - links, rechts - x, y - oben, unten - y};
    for (int k = 0; k < 4; ++k) {
        // A segment parallel to this edge lies wholly outside when q < 0; otherwise this edge sets
        // no bound.
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double r = q[k] / p[k];
        // Negative p means the segment enters through this edge at t = r, which raises t0;
        // positive p means it leaves there, which lowers t1. For example, x = 0, dx = 1, laenge =
        // 10, links = 2 and rechts = 5 give t0 = 2 and t1 = 5.
        if (p[k] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
    }
    // A range with t0 > t1 means the segment misses the rectangle.
    return t0 <= t1;
}

void stift_setzen(TCanvas &canvas, TColor farbe, int32_t breite)
{
    if (canvas.Pen.Color != farbe)
        canvas.Pen.Color = farbe;
    if (canvas.Pen.Width != breite)
        canvas.Pen.Width = breite;
}

double renderpixelgroesse()
{
    // Zero marks that no render has set a size. The view's value is then stored, so later calls
    // return it without reading pixelgroesse again.
    if (zeichenpixelgroesse == 0)
        zeichenpixelgroesse = pixelgroesse;
    return zeichenpixelgroesse;
}
