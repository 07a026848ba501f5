/*
 * Draws the passing figures over the drawing surface: the crosshair, the macro pointer figures,
 * the reference point cross, the selection frame with its handles and the vertex squares. They are
 * drawn with XOR or NOT pens, so drawing a figure a second time with the same state restores the
 * pixels under it; erasing is that second drawing. Each figure records the pixels it touched in a
 * TBereich, and only that rectangle, widened and clipped, goes to flaeche_aktualisieren.
 * auswahlrahmengezeichnet and zaungezeichnet record whether a figure is on the surface so that
 * draw and erase calls pair up; with pufferzeichnen on, erasing copies the picture buffer back
 * instead.
 */
#include "view/overlays.h"

#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/auswahlzustand.h"
#include "kernel/darstellung.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/koordinatensystem.h"
#include "kernel/textfunktionen.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/darstellungsfarben.h"
#include "platform/canvas.h"
#include "platform/rundung.h"
#include "view/ansichtshilfen.h"
#include "view/ansichtsziele.h"
#include "view/punktmarker.h"

#include <algorithm>
#include <cmath>

namespace {

// A pixel coordinate from a computed value; far-off values (huge extents, a tiny scale) are
// held where int32 arithmetic in the canvas stays safe.
int32_t pixel(double wert)
{
    // 2^29 leaves room for the small offsets and widening added later without int32 overflow; 1e12
    // becomes 536870912, and NaN or infinity becomes 0.
    constexpr double grenze = 1 << 29;
    if (!std::isfinite(wert))
        return 0;
    return int32_t(Round(std::clamp(wert, -grenze, grenze)));
}

// What a figure touched on the surface, to bring to the screen afterwards.
struct TBereich {
    // Starts empty (l > r), so a figure that drew nothing gives an empty rectangle.
    int32_t l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
    void punkt(int32_t x, int32_t y)
    {
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
    }
    // Widened by the pen's width and clipped to the surface.
    TRect rechteck(int rand) const
    {
        // Right and bottom are exclusive, hence the +1: a line from (10,20) to (30,20) with rand 1
        // gives Rect(9,19,32,22).
        if (l > r)
            return TRect{};
        const int32_t w = flaechenbreite(), h = flaechenhoehe();
        return Rect(std::clamp(l - rand, 0, w), std::clamp(t - rand, 0, h),
                    std::clamp(r + rand + 1, 0, w), std::clamp(b + rand + 1, 0, h));
    }
};

void linie(TCanvas &c, TBereich &bereich, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
    bereich.punkt(x1, y1);
    bereich.punkt(x2, y2);
}

void rechteck(TCanvas &c, TBereich &bereich, int32_t l, int32_t t, int32_t r, int32_t b)
{
    c.Rectangle(l, t, r, b);
    bereich.punkt(l, t);
    bereich.punkt(r, b);
}

// Leaves the pen as XOR, width 1, with a clear brush, the state later overlay drawing expects.
void xor_stift(TCanvas &c)
{
    c.Pen.Mode = pmXor;
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
}

// Pixel of a point held in scaled units (drawing units / pixelgroesse).
int32_t skaliertx(double x) { return pixel(x - ansichtlinks / pixelgroesse); }
int32_t skalierty(double y) { return pixel(y - ansichtoben / pixelgroesse); }

// A minimum at or above 10,000,000 or a maximum at or below -10,000,000 counts as no extent, and
// nothing is drawn.
bool ausdehnung_gueltig(double minx, double miny, double maxx, double maxy)
{
    return minx < 10000000 && miny < 10000000 && maxx > -10000000 && maxy > -10000000;
}

// Draws the selection frame (or the dragged one); drawn again it removes itself.
void auswahlrahmen_figur(TCanvas &c, TBereich &bereich)
{
    const double p = pixelgroesse;
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Mode = pmNot;
    c.Pen.Width = 1;
    auto px = [&](double v) { return pixel((v - ansichtlinks) / p); };
    auto py = [&](double v) { return pixel((v - ansichtoben) / p); };
    // A frame being dragged is drawn dotted, one pixel outside the extent on each side.
    if (rahmenanzeigen == 1 && ausdehnung_gueltig(auswahlrahmenminx, auswahlrahmenminy,
                                                   auswahlrahmenmaxx, auswahlrahmenmaxy)) {
        c.Pen.Style = psDot;
        rechteck(c, bereich, px(auswahlrahmenminx) - 1, py(auswahlrahmenminy) - 1,
                 px(auswahlrahmenmaxx) + 2, py(auswahlrahmenmaxy) + 2);
        c.Pen.Style = psSolid;
        return;
    }
    if (!ausdehnung_gueltig(auswahlminx, auswahlminy, auswahlmaxx, auswahlmaxy))
        return;
    const int32_t x1 = px(auswahlminx), y1 = py(auswahlminy);
    const int32_t x2 = px(auswahlmaxx), y2 = py(auswahlmaxy);
    const int32_t mx = pixel((x1 + x2) / 2.0), my = pixel((y1 + y2) / 2.0);
    c.Pen.Style = psSolid;
    // In layer-move mode only a frame 3 pixels wide is drawn, which is why callers widen the
    // update rectangle by 3.
    if (ebenenverschiebemodus == 1) {
        c.Pen.Width = 3;
        rechteck(c, bereich, x1 - 1, y1 - 1, x2 + 2, y2 + 2);
        c.Pen.Width = 1;
        return;
    }
    // A handle is a 7 × 7 square centred on the point (x-3 to x+4, exclusive).
    auto griff = [&](int32_t x, int32_t y) { rechteck(c, bereich, x - 3, y - 3, x + 4, y + 4); };
    const bool breite = auswahlminx != auswahlmaxx, hoehe = auswahlminy != auswahlmaxy;
    if (breite && hoehe) {
        griff(x1, y1);
        griff(x2, y1);
        griff(x1, y2);
        griff(x2, y2);
        // The dotted edges stop 3 to 4 pixels short of each handle, so they don't cross a handle
        // and invert its pixels back.
        c.Pen.Style = psDot;
        for (const int32_t y : {y1, y2}) {
            linie(c, bereich, x1 + 4, y, mx - 3, y);
            linie(c, bereich, mx + 4, y, x2 - 3, y);
        }
        for (const int32_t x : {x1, x2}) {
            linie(c, bereich, x, y1 + 4, x, my - 3);
            linie(c, bereich, x, my + 4, x, y2 - 3);
        }
        c.Pen.Style = psSolid;
        linie(c, bereich, mx - 5, my, mx + 5, my);
        linie(c, bereich, mx, my - 5, mx, my + 5);
        c.Ellipse(mx - 2, my - 2, mx + 3, my + 3);
    }
    // Middle handles are drawn only along a side with extent.
    if (auswahlmitfliesstext != 1) {
        if (breite) {
            griff(x1, my);
            griff(x2, my);
        }
        if (hoehe) {
            griff(mx, y1);
            griff(mx, y2);
        }
    }
}

// The vertex squares; drawn again they remove themselves.
void punktmarker_figur(TCanvas &c, TBereich &bereich)
{
    c.Pen.Color = clBlack;
    c.Pen.Mode = pmNot;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
    // The arrays are used from index 1, so vorhanden is the highest index both hold: sizes 11 and
    // 9 give 8; zaunpunktanzahl is held to 0..vorhanden.
    const int64_t vorhanden = int64_t(std::min(zaunpunktex.size(), zaunpunktey.size())) - 1;
    const int32_t n = int32_t(std::clamp<int64_t>(zaunpunktanzahl, 0, vorhanden));
    for (int32_t i = 1; i <= n; ++i) {
        // A closed outline repeats its first point last; its square is skipped because a second
        // NOT square at the same place would cancel the first.
        if (i == n && n > 1 && zaunpunktex[size_t(n)] == zaunpunktex[1] &&
            zaunpunktey[size_t(n)] == zaunpunktey[1])
            break;
        const int32_t x = skaliertx(zaunpunktex[size_t(i)]);
        const int32_t y = skalierty(zaunpunktey[size_t(i)]);
        rechteck(c, bereich, x - 3, y - 3, x + 4, y + 4);
    }
}

// Copies the whole buffer onto the surface, removing every XOR figure on it, then updates the
// whole surface.
void flaeche_aus_puffer()
{
    TCanvas *flaeche = flaechencanvas();
    if (!flaeche || !ansichtsziele.bildpuffer)
        return;
    flaeche->BitBlt(0, 0, flaechenbreite(), flaechenhoehe(), ansichtsziele.bildpuffer->Bild(), 0,
                    0, SRCCOPY);
    flaeche_aktualisieren();
}

} // namespace

// Choices 0, 1 and 2 give three fixed colours; every other value gives a fourth.
TColor overlayfarbe(uint8_t wahl)
{
    switch (wahl) {
    case 0: return TColor(0xFFFF00);
    case 1: return TColor(0xFF00FF);
    case 2: return TColor(0x00FFFF);
    default: return TColor(0xFFFFFF);
    }
}

// x and y are surface pixels. With the cross hidden, the rubber-band point is set to -1 and only
// the macro pointer figures are drawn.
void fadenkreuzzeichnen(double x, double y)
{
    TCanvas *c = flaechencanvas();
    if (!c)
        return;
    const int32_t ix = pixel(x), iy = pixel(y);
    const int32_t W = flaechenbreite(), H = flaechenhoehe();
    const float w = float(koordinatensystemwinkel);
    TBereich bereich;
    if (fadenkreuzverdeckt == 1) {
        gummibandx = -1.0;
        gummibandy = -1.0;
        // The macro pointer figures still show, in the colour they have with a cross.
        c->Pen.Color = overlayfarbe(objektfarbmodus);
    } else {
        c->Pen.Color = overlayfarbe(fadenkreuzfarbe);
        c->Pen.Style = psSolid;
        c->Pen.Width = 1;
        c->Pen.Mode = pmXor;
        c->Brush.Style = bsClear;
        if (fadenkreuz == 1) {
            if (w == 0) {
                linie(*c, bereich, 0, iy, W, iy);
                linie(*c, bereich, ix, 0, ix, H);
            } else {
                // Each line runs 2·W pixels either way through the point at angles w + 90 and w;
                // dy is subtracted for the far end because surface y grows downward.
                for (const float a : {w + 90.0f, w}) {
                    const double dx = 2.0 * W * cosinusgrad(a), dy = 2.0 * W * sinusgrad(a);
                    linie(*c, bereich, pixel(ix - dx), pixel(iy + dy), pixel(ix + dx),
                          pixel(iy - dy));
                }
            }
        } else if (w == 0) {
            // The small cross has arms from -5 to +6 pixels around the point.
            linie(*c, bereich, ix - 5, iy, ix + 6, iy);
            linie(*c, bereich, ix, iy - 5, ix, iy + 6);
        } else {
            for (const float a : {w + 90.0f, w}) {
                const double dx = 6.0 * cosinusgrad(a), dy = 6.0 * sinusgrad(a);
                linie(*c, bereich, pixel(ix - dx), pixel(iy + dy), pixel(ix + dx),
                      pixel(iy - dy));
            }
        }
        c->Pen.Color = overlayfarbe(objektfarbmodus);
    }
    xor_stift(*c);
    if (werkzeugcode == wz_makropunkt) {
        const int32_t rx = skaliertx(referenzpunktx), ry = skalierty(referenzpunkty);
        auto viereck = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
            c->MoveTo(l, t);
            c->LineTo(r, t);
            c->LineTo(r, b);
            c->LineTo(l, b);
            c->LineTo(l, t);
            bereich.punkt(l, t);
            bereich.punkt(r, b);
        };
        if (makrozeigerlinie == 1)
            linie(*c, bereich, ix, iy, rx, ry);
        if (makrozeigerrahmen == 1)
            viereck(ix, iy, rx, ry);
        if (makrozeigerverschieben == 1) {
            const double p = pixelgroesse;
            // The offsets are in drawing units and are divided by pixelgroesse into pixels
            // relative to the cursor.
            viereck(pixel(ix + makrozeigerx1 / p), pixel(iy + makrozeigery1 / p),
                    pixel(ix + makrozeigerx2 / p), pixel(iy + makrozeigery2 / p));
        }
    }
    flaeche_aktualisieren(bereich.rechteck(1));
}

// With buffered drawing the cross goes into the picture buffer and reaches the screen only through
// flaeche_kopieren; otherwise it goes straight onto the surface.
void referenzpunktzeichnen(bool flaeche_kopieren)
{
    if (referenzpunktanzeigen != 1)
        return;
    TCanvas *flaeche = flaechencanvas();
    const bool puffer = pufferzeichnen == 1 && ansichtsziele.bildpuffer;
    TCanvas *ziel = puffer ? &ansichtsziele.bildpuffer->Canvas() : flaeche;
    if (!ziel)
        return;
    const TColor farbe = overlayfarbe(referenzpunktfarbe);
    for (TCanvas *c : {flaeche, ziel}) {
        if (!c)
            continue;
        c->Pen.Mode = pmXor;
        c->Pen.Width = 1;
        c->Pen.Style = psSolid;
        c->Pen.Color = farbe;
    }
    TBereich bereich;
    // A drawing without a reference point shows no cross; the buffer still goes to the surface.
    if (referenzpunkt_gesetzt()) {
        const int32_t px = skaliertx(referenzpunktx), py = skalierty(referenzpunkty);
        // The cross is a diagonal X nine pixels wide centred on the point.
        linie(*ziel, bereich, px - 4, py - 4, px + 5, py + 5);
        linie(*ziel, bereich, px + 5, py - 4, px - 4, py + 5);
    }
    ziel->Pen.Color = overlayfarbe(objektfarbmodus);
    if (puffer) {
        if (flaeche_kopieren)
            flaeche_aus_puffer();
        gummibandx = -1.0;
        gummibandy = -1.0;
    } else {
        flaeche_aktualisieren(bereich.rechteck(1));
    }
}

// Does nothing while the frame is marked as drawn, so a second call cannot XOR it away; the flag
// is set even without a surface.
void auswahlrahmenzeichnen()
{
    if (auswahlrahmengezeichnet != 0)
        return;
    if (TCanvas *c = flaechencanvas()) {
        TBereich bereich;
        auswahlrahmen_figur(*c, bereich);
        xor_stift(*c);
        flaeche_aktualisieren(bereich.rechteck(3));
    }
    auswahlrahmengezeichnet = 1;
}

// In buffered mode the frame is removed by restoring the surface, a full redraw of the figures
// when transparency shows or else a buffer copy, and the flag is cleared whatever it was.
void auswahlrahmenloeschen(QObject *)
{
    TCanvas *c = flaechencanvas();
    if (pufferzeichnen == 1) {
        fensterdienste().transparenz_pruefen(c);
        if (transparenzsichtbar == 1) {
            teilneuzeichnen = 0;
            fensterdienste().Figurzeichnen();
        } else {
            flaeche_aus_puffer();
        }
        auswahlrahmengezeichnet = 0;
    } else if (auswahlrahmengezeichnet == 1) {
        if (c) {
            TBereich bereich;
            auswahlrahmen_figur(*c, bereich);
            xor_stift(*c);
            flaeche_aktualisieren(bereich.rechteck(3));
        }
        auswahlrahmengezeichnet = 0;
    }
    if (c)
        c->Pen.Width = 1;
}

void punktmarkerzeichnen()
{
    // In buffered mode the squares are drawn even when already marked as drawn.
    if (zaungezeichnet != 0 && pufferzeichnen != 1)
        return;
    if (TCanvas *c = flaechencanvas()) {
        TBereich bereich;
        punktmarker_figur(*c, bereich);
        c->Pen.Style = psSolid;
        xor_stift(*c);
        flaeche_aktualisieren(bereich.rechteck(1));
    }
    zaungezeichnet = 1;
}

void punktmarkerloeschen()
{
    // Only unbuffered drawing erases by redrawing the squares.
    if (pufferzeichnen != 0 || zaungezeichnet != 1)
        return;
    if (TCanvas *c = flaechencanvas()) {
        TBereich bereich;
        punktmarker_figur(*c, bereich);
        xor_stift(*c);
        flaeche_aktualisieren(bereich.rechteck(1));
    }
    zaungezeichnet = 0;
}

// Do-nothing handlers; the parameters are ignored.
void mausbewegung_leer(int &, int &) {}
void werkzeugpunkt_leer() {}
void werkzeugfolgepunkt_leer() {}
