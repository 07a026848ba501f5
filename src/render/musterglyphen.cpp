#include "render/musterglyphen.h"

#include "kernel/ansicht.h"
#include "kernel/darstellung.h"
#include "kernel/global.h"
#include "platform/rundung.h"
#include "render/renderer.h"
#include "view/linienstile.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double grad = std::numbers::pi / 180.0;

TPoint gerundet(double x, double y) { return TPoint{int32_t(Round(x)), int32_t(Round(y))}; }

// Length r in the direction w (radians) on the canvas.
TPoint richtungspunkt(double r, double w) { return gerundet(r * std::sin(w), r * std::cos(w)); }

TPoint plus(TPoint a, TPoint b) { return TPoint{a.x + b.x, a.y + b.y}; }

// A stroke from p + Ok to p + Ol.
void strich(TCanvas &c, TPoint p, const TGlyphenversatz &v, int k, int l)
{
    const TPoint a = plus(p, v.o[size_t(k)]), b = plus(p, v.o[size_t(l)]);
    c.MoveTo(a.x, a.y);
    c.LineTo(b.x, b.y);
}

// A chain p + Ok – p + Ol – ...
void kette(TCanvas &c, TPoint p, const TGlyphenversatz &v, std::initializer_list<int> ks)
{
    bool erster = true;
    for (const int k : ks) {
        const TPoint a = plus(p, v.o[size_t(k)]);
        if (erster)
            c.MoveTo(a.x, a.y);
        else
            c.LineTo(a.x, a.y);
        erster = false;
    }
}

void bis_mitte(TCanvas &c, TPoint p) { c.LineTo(p.x, p.y); }

void pinsel_fuer_figur(TCanvas &c, uint16_t code, TColor farbe)
{
    if (code & 0x0001) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = farbe;
    } else {
        c.Brush.Style = bsClear;
    }
}

} // namespace

void glyphenversatz_berechnen(TGlyphenversatz &v, double a, float U, int stil)
{
    const double u = U, h = U / 2.0, w2 = std::numbers::sqrt2 * U;
    auto &o = v.o;
    o[1] = richtungspunkt(u, a);
    o[2] = richtungspunkt(w2, a + 45 * grad);
    o[3] = richtungspunkt(u, a + 90 * grad);
    o[4] = richtungspunkt(w2, a + 135 * grad);
    o[5] = richtungspunkt(u, a + 180 * grad);
    o[6] = richtungspunkt(w2, a + 225 * grad);
    o[7] = richtungspunkt(u, a + 270 * grad);
    o[8] = richtungspunkt(w2, a + 315 * grad);
    const double sa = std::sin(a), ca = std::cos(a);
    const double sp = std::sin(a + 90 * grad), cp = std::cos(a + 90 * grad);
    o[9] = gerundet(h * sa, h * ca);
    o[10] = gerundet(-h * sa, -h * ca);
    // Formed from the already rounded O3, O7, O15 and O16.
    o[11] = gerundet(o[3].x + h * sa, o[3].y + h * ca);
    o[12] = gerundet(o[3].x - h * sa, o[3].y - h * ca);
    o[13] = gerundet(o[7].x - h * sa, o[7].y - h * ca);
    o[14] = gerundet(o[7].x + h * sa, o[7].y + h * ca);
    o[15] = gerundet(h * sp, h * cp);
    o[16] = gerundet(-h * sp, -h * cp);
    if (stil != 120 && stil != 121)
        return;
    o[17] = gerundet(o[16].x + h * sa, o[16].y + h * ca);
    o[18] = gerundet(o[16].x - u * sa, o[16].y - u * ca);
    o[19] = gerundet(o[15].x - u / 5.0 * sa + u * sp, o[15].y - u / 5.0 * ca + u * cp);
    for (int k = 0; k <= 17; ++k) {
        const double w = a + 20.0 * k * grad;
        o[size_t(20 + k)] = gerundet(o[19].x + 0.5 * u * std::sin(w), o[19].y + 0.6 * u * std::cos(w));
    }
}

float abschnittseinheit(int stil, int stift, int32_t W, bool gerade)
{
    float U;
    const TKomplexesmuster *m =
        (stil >= 12 && stil <= 31) ? &komplexemuster[size_t(stil - 11)] : nullptr;
    if (m && m->fest == 1) {
        // During a render the fixed lengths follow the render's pixel size (so printouts keep
        // them); outside a render, as in the style previews, the view's.
        const double p = (zeichnetgerade == 1 && zeichenpixelgroesse > 0) ? zeichenpixelgroesse
                                                                         : pixelgroesse;
        U = float(double(m->festlaenge) * 0.5 / p);
    } else if (gerade && stift == 99 && !(stil >= 91 && stil <= 94)) {
        U = 5.0f * float(W);
    } else {
        U = 2.0f * float(W);
    }
    // A zero, tiny or broken unit would place endless sections on a short line.
    if (!(U >= 1.0f))
        U = 1.0f;
    if (U > 1.0e7f)
        U = 1.0e7f;
    return U;
}

uint16_t glyphencode(int stil, int e)
{
    if (e < 1 || e > 12)
        return 0;
    if (stil >= 12 && stil <= 31)
        return komplexemuster[size_t(stil - 11)].codes[size_t(e)];
    if (stil >= 91 && stil <= 124)
        return erweitertemuster[size_t(stil)][size_t(e)];
    return 0;
}

uint16_t naechster_glyphencode(int stil, int e)
{
    if (stil >= 91 && stil <= 124)
        return glyphencode(stil, e >= 12 ? 1 : e + 1);
    return 0;
}

void glyphenperiode(int stil, int &schritte, int &abschnitte)
{
    schritte = 12;
    abschnitte = 12;
    for (int e = 1; e <= 12; ++e) {
        if (glyphencode(stil, e) & glyphe_ende) {
            schritte = e;
            abschnitte = e - 1;
            return;
        }
    }
}

TPoint glyphenmitte(TPoint p, int stil, int stift, const TGlyphenversatz &v)
{
    if (stift == 99)
        return p;
    if (stil == 100 || stil == 102 || stil == 122 || stil == 124)
        return plus(p, v.o[7]);
    if (stil == 120 || stil == 121 || stil == 123)
        return plus(p, v.o[3]);
    return p;
}

void glyphe_zeichnen(TCanvas &c, uint16_t code, uint16_t vorher, uint16_t naechster, TPoint p,
                     const TGlyphenversatz &v, float U, TColor farbe)
{
    if (code & glyphe_ende)
        return;
    if (code == 1) {
        c.MoveTo(p.x, p.y);
        c.LineTo(p.x + 1, p.y);
    }
    if (code & 0x0002) {
        if (code & 0x0001)
            strich(c, p, v, 9, 10);
        else if (vorher & 0x4000)
            strich(c, p, v, 10, 1);
        else if (naechster & 0x4000)
            strich(c, p, v, 5, 9);
        else
            strich(c, p, v, 5, 1);
    }
    if (code & 0x0004)
        strich(c, p, v, 3, 7);
    if (code & 0x0008)
        strich(c, p, v, 2, 6);
    if (code & 0x0010)
        strich(c, p, v, 4, 8);
    if (code & 0x0020) {
        pinsel_fuer_figur(c, code, farbe);
        const TPoint q[] = {plus(p, v.o[4]), plus(p, v.o[2]), plus(p, v.o[8]), plus(p, v.o[6]), plus(p, v.o[4])};
        c.Polygon(q, 5);
    }
    if (code & 0x0040) {
        pinsel_fuer_figur(c, code, farbe);
        const TPoint q[] = {plus(p, v.o[3]), plus(p, v.o[1]), plus(p, v.o[7]), plus(p, v.o[5]), plus(p, v.o[3])};
        c.Polygon(q, 5);
    }
    if (code & 0x0080) {
        pinsel_fuer_figur(c, code, farbe);
        c.Ellipse(int32_t(Round(p.x - double(U))), int32_t(Round(p.y - double(U))),
                  int32_t(Round(p.x + double(U))), int32_t(Round(p.y + double(U))));
    }

    const bool zusammengesetzt = code & 0x4000;
    const bool dritte = code & 0x1000, vierte = code & 0x2000;
    if (!zusammengesetzt) {
        if (code & 0x0100)
            strich(c, p, v, 4, 2);
        if (code & 0x0200)
            strich(c, p, v, 6, 8);
        if (code & 0x0400) {
            kette(c, p, v, {3});
            bis_mitte(c, p);
        }
        if (code & 0x0800) {
            if (code & 0x0001)
                strich(c, p, v, 12, 13);
            else
                strich(c, p, v, 11, 14);
        }
        if (dritte)
            kette(c, p, v, {15, 9, 16});
        if (vierte)
            strich(c, p, v, 13, 11);
        return;
    }
    if (!dritte && !vierte) {
        if (code & 0x0100) {
            kette(c, p, v, {11, 12, 13, 14});
            strich(c, p, v, 10, 9);
        }
        if (code & 0x0200) {
            strich(c, p, v, 3, 7);
            strich(c, p, v, 12, 11);
        }
        if (code & 0x0400) {
            kette(c, p, v, {11, 12, 13, 14, 9});
            bis_mitte(c, p);
        }
        if (code & 0x0800) {
            strich(c, p, v, 6, 8);
            strich(c, p, v, 7, 5);
            strich(c, p, v, 7, 12);
            strich(c, p, v, 7, 9);
        }
    } else if (dritte && !vierte) {
        if (code & 0x0100) {
            strich(c, p, v, 6, 8);
            strich(c, p, v, 13, 5);
            strich(c, p, v, 7, 11);
        }
        if (code & 0x0200) {
            strich(c, p, v, 6, 8);
            strich(c, p, v, 13, 5);
            strich(c, p, v, 14, 2);
            kette(c, p, v, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31});
        }
        if (code & 0x0400) {
            strich(c, p, v, 6, 8);
            strich(c, p, v, 13, 4);
            kette(c, p, v, {14});
            bis_mitte(c, p);
            kette(c, p, v, {22, 23, 24, 25, 26, 27, 28, 29});
        }
        if (code & 0x0800) {
            strich(c, p, v, 6, 8);
            strich(c, p, v, 7, 18);
            kette(c, p, v, {7, 10, 7, 17});
        }
    } else if (vierte && !dritte) {
        if (code & 0x0100) {
            strich(c, p, v, 6, 8);
            strich(c, p, v, 13, 18);
            strich(c, p, v, 7, 9);
        }
        if (code & 0x0200) {
            strich(c, p, v, 6, 8);
            strich(c, p, v, 13, 1);
        }
        if (code & 0x0400) {
            strich(c, p, v, 6, 8);
            strich(c, p, v, 7, 10);
            strich(c, p, v, 14, 16);
        }
    }
}
