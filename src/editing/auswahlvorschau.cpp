/*
 * Draws rubber-band previews of the selection on the drawing surface with a white XOR pen, so that
 * drawing the same figure a second time restores the pixels. TVorschautransform takes a snapshot
 * of the running tool code and its panel inputs. element_zeigen transforms each element's points
 * in drawing units and hands them, with a pixel shift, to the vorschau*_zeichnen routines, which
 * convert the points to pixels through pixelx/pixely. Curves reuse the shared point list, which
 * TPunktlistenleihe saves and restores around each element. The second half draws the cursor mark
 * and the drag figure; gummibandx/gummibandy remember where the last figure was drawn, so each new
 * figure must be preceded by erasing the old one at those coordinates.
 */
#include "editing/auswahlvorschau.h"

#include "editing/auswahl.h"
#include "editing/auswahlwerkzeug.h"
#include "editing/linienhelfer.h"
#include "editing/transformationen.h"
#include "kernel/fensterdienste.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/bemassungslesen.h"
#include "kernel/bspline.h"
#include "kernel/darstellung.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/darstellungsfarben.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/mauszeiger.h"
#include "platform/rundung.h"
#include "render/kubischerspline.h"
#include "render/objektfang.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// Transform inputs read by TVorschautransform on each construction; the rotation uses 360 -
// drehwinkel as its angle.
double drehpunktx = 0, drehpunkty = 0;
float drehwinkel = 0;
double verschiebungx = 0, verschiebungy = 0;
double skalierfixpunktx = 0, skalierfixpunkty = 0, skalierfaktorx = 1, skalierfaktory = 1;
double spiegelachsex1 = 0, spiegelachsey1 = 0, spiegelachsex2 = 0, spiegelachsey2 = 0;

namespace {

// A pixel coordinate from a computed value; far-off values are held where the canvas's
// integer arithmetic stays safe.
int32_t pixel(double wert)
{
    // 2^29 = 536870912. A non-finite value becomes 0, and 1e12 becomes 536870912 before rounding.
    constexpr double grenze = 1 << 29;
    if (!std::isfinite(wert))
        return 0;
    return int32_t(Round(std::clamp(wert, -grenze, grenze)));
}

// Falls back to 1 when the pixel size is zero, negative or not finite, so the conversions below
// never divide by zero.
double teiler() { return pixelgroesse > 0 && std::isfinite(pixelgroesse) ? pixelgroesse : 1.0; }
// Drawing units to pixels relative to the view's top-left corner: with ansichtlinks 100 and
// pixelgroesse 0.5, x = 110 gives 20.
double pixelx(double x) { return (x - ansichtlinks) / teiler(); }
double pixely(double y) { return (y - ansichtoben) / teiler(); }

// Only differences of two readings are used, as the elapsed milliseconds of the timing pass.
int64_t ticks() { return std::llabs(int64_t(int32_t(GetTickCount()))); }

// The canvas to draw on, with the preview pen; nullptr while measuring or without a surface.
TCanvas *zeichenziel()
{
    // In the timing pass every drawing routine still does its geometry but receives no canvas and
    // draws nothing.
    if (vorschaumessung == 1)
        return nullptr;
    TCanvas *c = flaechencanvas();
    if (!c)
        return nullptr;
    // The XOR mode makes each figure erasable by repeating it; the clear brush keeps Ellipse and
    // Polygon from filling.
    c->Pen.Color = clWhite;
    c->Pen.Mode = pmXor;
    c->Pen.Width = 1;
    c->Pen.Style = psSolid;
    c->Brush.Style = bsClear;
    return c;
}

void strecke(TCanvas *c, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!c)
        return;
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
}

// A polyline through the points; a point on the previous pixel is left out.
class TLinienzug {
public:
    // Points are only collected here; the destructor draws them, so an early return from the owner
    // still draws what was gathered.
    explicit TLinienzug(TCanvas *c) : c_(c) {}
    void punkt(double x, double y)
    {
        const TPoint p{pixel(x), pixel(y)};
        // Consecutive points that round to the same pixel are kept once.
        if (!punkte_.empty() && punkte_.back().x == p.x && punkte_.back().y == p.y)
            return;
        punkte_.push_back(p);
    }
    ~TLinienzug()
    {
        // A single point or none draws nothing.
        if (c_ && punkte_.size() >= 2)
            c_->Polyline(punkte_);
    }

private:
    TCanvas *c_;
    std::vector<TPoint> punkte_;
};

// The point at angle a (degrees) and radius r about (cx, cy), in pixels.
void bogenpunkt(double cx, double cy, double r, double a, double &x, double &y)
{
    // y is subtracted because pixel y grows downward, so angles run counterclockwise on screen.
    x = cx + r * cosinusgrad(float(a));
    y = cy - r * sinusgrad(float(a));
}

// The 10-degree polyline of the dimension arcs from a1 to a2 about (cx, cy).
void zehngradbogen(TCanvas *c, double cx, double cy, double r, double a1, double a2)
{
    // For a1 = 0 and a2 = 45 the points are at 0, 10, 20, 30, 40 and 45 degrees. The do loop
    // always adds at least one 10-degree step, and the 100-step cap bounds the loop at 1000
    // degrees.
    TLinienzug zug(c);
    double x = 0, y = 0;
    bogenpunkt(cx, cy, r, a1, x, y);
    zug.punkt(x, y);
    double a = a1;
    int schritte = 0;
    do {
        a += 10;
        bogenpunkt(cx, cy, r, a, x, y);
        zug.punkt(x, y);
    } while (a < a2 - 10 && ++schritte < 100);
    bogenpunkt(cx, cy, r, a2, x, y);
    zug.punkt(x, y);
}

// The point-list entries 0..n are borrowed for a curve and given back afterwards, so that a
// tool collecting points there keeps them.
class TPunktlistenleihe {
public:
    // Asks for n + 1 entries because vorschaukurve_zeichnen writes entry n; the saved copy is
    // limited to the sizes the lists actually have.
    explicit TPunktlistenleihe(size_t n)
    {
        punktliste_platz(n + 1);
        n_ = std::min({n + 1, punktlistex.size(), punktlistey.size()});
        x_.assign(punktlistex.begin(), punktlistex.begin() + std::ptrdiff_t(n_));
        y_.assign(punktlistey.begin(), punktlistey.begin() + std::ptrdiff_t(n_));
    }
    ~TPunktlistenleihe()
    {
        // Only the first n_ entries are restored; anything written beyond them stays changed.
        std::copy(x_.begin(), x_.end(), punktlistex.begin());
        std::copy(y_.begin(), y_.end(), punktlistey.begin());
    }
    // Copying is forbidden so that each borrow is restored exactly once.
    TPunktlistenleihe(const TPunktlistenleihe &) = delete;
    TPunktlistenleihe &operator=(const TPunktlistenleihe &) = delete;

private:
    size_t n_ = 0;
    std::vector<double> x_, y_;
};

// The transform of the running tool code.
struct TVorschautransform {
    // Only one of the three flags can be set, and operator() checks them in the order rotate,
    // mirror, scale.
    uint16_t code = wz_kein;
    bool drehen = false, spiegeln = false, skalieren = false;
    double s = 0, c = 1, alpha = 0;

    TVorschautransform()
    {
        code = werkzeugcode;
        drehen = code == wz_drehen;
        spiegeln = code == wz_spiegeln_ohne_kopie || code == wz_spiegeln_mit_kopie || code == wz_spiegeln;
        skalieren = code == wz_skalieren;
        // With drehwinkel = -90 (a field angle of 90), w = 450, so s = 1 and c = 0; the offset (1,
        // 0) then maps to (0, -1), a quarter turn counterclockwise on screen.
        const float w = 360.0f - drehwinkel;
        s = sinusgrad(w);
        c = cosinusgrad(w);
        if (spiegeln)
            alpha = richtung(spiegelachsex1, spiegelachsey1, spiegelachsex2, spiegelachsey2);
    }
    void operator()(double &x, double &y, bool mitspiegeln = true) const
    {
        if (drehen) {
            const double ux = x - drehpunktx, uy = y - drehpunkty;
            x = drehpunktx + ux * c + uy * s;
            y = drehpunkty + uy * c - ux * s;
        } else if (spiegeln) {
            // With mitspiegeln false a mirror leaves the point where it is; rotation and scaling
            // ignore the flag.
            if (mitspiegeln)
                punkt_spiegeln(x, y, spiegelachsex1, spiegelachsey1, spiegelachsex2,
                               spiegelachsey2);
        } else if (skalieren) {
            // Scales about the fixed point: with fixed point 10 and factor 2, x = 15 becomes 20.
            x = skalierfixpunktx + (x - skalierfixpunktx) * skalierfaktorx;
            y = skalierfixpunkty + (y - skalierfixpunkty) * skalierfaktory;
        }
    }
};

// The closed outline through the four points in the given order.
void vierseit(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
              double y4, double dx, double dy)
{
    vorschaustrecke_zeichnen(x1, y1, x2, y2, dx, dy);
    vorschaustrecke_zeichnen(x2, y2, x3, y3, dx, dy);
    vorschaustrecke_zeichnen(x3, y3, x4, y4, dx, dy);
    vorschaustrecke_zeichnen(x4, y4, x1, y1, dx, dy);
}

// The frame of a part move, whichever way it was dragged (as the stretch reads it).
bool im_rahmen(double x, double y)
{
    // The comparisons are strict, so a point lying exactly on the frame's edge is not moved.
    const auto &r = auswahlrechteck;
    return std::min(r[0], r[2]) < x && x < std::max(r[0], r[2]) && std::min(r[1], r[3]) < y &&
           y < std::max(r[1], r[3]);
}

// If the dimension cannot be read, nothing is drawn. In a scale preview its points are left
// untransformed.
void bemassung_zeigen(int32_t i, const TVorschautransform &t, double dx, double dy)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    uint8_t u = 0;
    if (!bemassung_lesen(i, x1, y1, x2, y2, x3, y3, x4, y4, u))
        return;
    double nx = 0, ny = 0;
    // A missing record leaves the vertex at (0, 0). For sub-kind 10 the vertex takes the place of
    // point 4 in the transform.
    if (const tmessdaten *m = bemassungsliste[datensatznummern[size_t(i)]]) {
        nx = m->zahlx;
        ny = m->zahly;
    }
    if (!t.skalieren) {
        t(x1, y1);
        t(x2, y2);
        t(x3, y3);
        if (u == 10)
            t(nx, ny);
        else
            t(x4, y4);
    }
    // A mirror reverses the sense of rotation. The arc routines sweep counterclockwise from the
    // first direction to the second, so without these swaps they would draw the complementary arc.
    if (t.spiegeln) {
        if (u == 11) {
            std::swap(x1, x3);
            std::swap(y1, y3);
            std::swap(x2, x4);
            std::swap(y2, y4);
        } else if (u == 14) {
            std::swap(x2, x3);
            std::swap(y2, y3);
        }
    }
    // Sub-kinds 12, 13 and above 14 draw nothing.
    if (u <= 6)
        vorschaumassstrecke_zeichnen(x1, y1, x2, y2, dx, dy);
    else if (u <= 9)
        vorschaumasszug_zeichnen(u, x1, y1, x2, y2, x3, y3, x4, y4, dx, dy);
    else if (u == 10)
        vorschaumassschenkel_zeichnen(nx, ny, x1, y1, x2, y2, x3, y3, x4, dx, dy);
    else if (u == 11)
        vorschauwinkelbogen_zeichnen(x1, y1, x2, y2, x3, y3, x4, y4, dx, dy);
    else if (u == 14)
        vorschaumassbogen_zeichnen(x1, y1, x2, y2, x3, y3, x4, y4, dx, dy);
}

// Rotation adds the preview angle to the arc's own rotation. Scaling moves the centre and scales
// the radii but leaves the angles alone.
void bogen_zeigen(int32_t i, const TVorschautransform &t, double dx, double dy)
{
    double mx = 0, my = 0, rx = 0, ry = 0;
    float s = 0, e = 0, r = 0;
    bogendaten(i, mx, my, rx, ry, s, e, r);
    double start = s, ende = e, drehung = r;
    if (t.drehen) {
        t(mx, my);
        drehung += 360.0 - double(drehwinkel);
    } else if (t.spiegeln) {
        t(mx, my);
        // Reflecting across an axis at angle alpha turns rotation r into 2·alpha - r, brought into
        // 0..360.
        drehung = std::fmod(2 * t.alpha - drehung, 360.0);
        if (drehung < 0)
            drehung += 360;
        // The swept range is reflected: start 30 and end 90 become 270 and 330. The two checks
        // keep both values between 0 and 720.
        double sn = 360.0 - ende, en = 360.0 - start;
        if (sn < 0 || en < 0)
            sn += 360, en += 360;
        if (sn > 720 || en > 720)
            sn -= 360, en -= 360;
        start = sn;
        ende = en;
    } else if (t.skalieren) {
        t(mx, my);
        rx *= skalierfaktorx;
        ry *= skalierfaktory;
    }
    vorschaubogen_zeichnen(mx, my, rx, ry, start, ende, drehung, dx, dy);
}

// Points of a polygon-like element into the point list, transformed; the part move moves
// those inside the frame.
uint16_t polygon_laden(int32_t i, const TVorschautransform &t, bool teil, double tdx, double tdy)
{
    // polygonpunkte fills the point list directly; the count is cut to what the list holds. The
    // part move shifts a point before the transform is applied.
    uint16_t n = 0;
    polygonpunkte(i, n);
    const size_t m = std::min({size_t(n), punktlistex.size(), punktlistey.size()});
    for (size_t k = 0; k < m; ++k) {
        double &x = punktlistex[k], &y = punktlistey[k];
        if (teil && im_rahmen(x, y)) {
            x += tdx;
            y += tdy;
        }
        t(x, y);
    }
    return uint16_t(m);
}

void element_zeigen(int32_t i, const TVorschautransform &t, double dx, double dy, bool teil)
{
    const TObjektart art = objektart(i);
    // A part-marked element moves only its points inside the frame (in drawing units).
    const double tdx = dx * teiler(), tdy = dy * teiler();
    // Only lines, polygons, splines and gradients move point by point; a part-marked element of
    // any other kind is shifted whole by (dx, dy).
    const bool punktweise = teil && (ist_linienart(art) || art == art_polygon ||
                                     art == art_spline || art == art_verlauf);
    // The whole-element pixel shift is dropped so that points outside the frame stay put.
    if (punktweise)
        dx = dy = 0;
    switch (art) {
    case art_linie:
    case art_linie14: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(i, x1, y1, x2, y2);
        // The limiting is applied to the stored points and again to the moved and transformed
        // ones.
        hilfslinie_begrenzen(i, x1, y1, x2, y2);
        if (punktweise) {
            if (im_rahmen(x1, y1))
                x1 += tdx, y1 += tdy;
            if (im_rahmen(x2, y2))
                x2 += tdx, y2 += tdy;
        }
        t(x1, y1);
        t(x2, y2);
        hilfslinie_begrenzen(i, x1, y1, x2, y2);
        vorschaustrecke_zeichnen(x1, y1, x2, y2, dx, dy);
        break;
    }
    case art_text: {
        double x[4] = {}, y[4] = {};
        textrahmen(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
        for (int k = 0; k < 4; ++k)
            t(x[k], y[k]);
        vierseit(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], dx, dy);
        break;
    }
    case art_bitmap:
    case art_flaechenfuellung:
    case art_metafile: {
        double x[4] = {}, y[4] = {};
        if (art == art_metafile)
            metafileecken(i, x[0], y[0], x[1], y[1], x[2], y[2]);
        else
            bitmapecken(i, x[0], y[0], x[1], y[1], x[2], y[2]);
        // The fourth corner of the parallelogram: corners (0,0), (4,0) and (0,3) give (4,3). The
        // edges are then drawn 0-1, 0-2, 2-3 and 1-3.
        x[3] = x[1] + x[2] - x[0];
        y[3] = y[1] + y[2] - y[0];
        // Pictures keep their orientation in a mirror preview.
        for (int k = 0; k < 4; ++k)
            t(x[k], y[k], false);
        vorschaustrecke_zeichnen(x[0], y[0], x[1], y[1], dx, dy);
        vorschaustrecke_zeichnen(x[0], y[0], x[2], y[2], dx, dy);
        vorschaustrecke_zeichnen(x[2], y[2], x[3], y[3], dx, dy);
        vorschaustrecke_zeichnen(x[1], y[1], x[3], y[3], dx, dy);
        break;
    }
    case art_fliesstext: {
        double x[4] = {}, y[4] = {};
        fliesstextrahmen(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
        // Flowing text is mirrored only for codes 601 and 602, not for 610.
        const bool spiegeln = t.code == wz_spiegeln_ohne_kopie || t.code == wz_spiegeln_mit_kopie;
        for (int k = 0; k < 4; ++k)
            t(x[k], y[k], spiegeln);
        vierseit(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], dx, dy);
        break;
    }
    case art_bemassung:
        bemassung_zeigen(i, t, dx, dy);
        break;
    case art_bogen:
        bogen_zeigen(i, t, dx, dy);
        break;
    case art_polygon:
    case art_verlauf: {
        // The borrow is sized from the record's point count, or 0 when there is no record, and it
        // restores the list when the case ends.
        TPunktlistenleihe leihe(polygonliste[datensatznummern[size_t(i)]]
                                    ? polygonliste[datensatznummern[size_t(i)]]->punktzahl
                                    : 0);
        const uint16_t n = polygon_laden(i, t, punktweise, tdx, tdy);
        vorschaupolygon_zeichnen(n, dx, dy);
        break;
    }
    case art_spline: {
        TPunktlistenleihe leihe(polygonliste[datensatznummern[size_t(i)]]
                                    ? polygonliste[datensatznummern[size_t(i)]]->punktzahl
                                    : 0);
        const uint16_t n = polygon_laden(i, t, punktweise, tdx, tdy);
        // The spline kind stored with the element selects the cubic-spline branch (nonzero) or the
        // B-spline branch (zero) of vorschaukurve_zeichnen.
        uint8_t art_spline_wert = 0;
        splineart(i, art_spline_wert);
        vorschauspline_zeichnen(n, art_spline_wert, dx, dy);
        break;
    }
    case art_bezier: {
        double x[4] = {}, y[4] = {};
        bezierpunkte(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
        for (int k = 0; k < 4; ++k)
            t(x[k], y[k]);
        vorschaubezier_zeichnen(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], dx, dy);
        break;
    }
    default: // group markers, walls and kind 15 have no preview
        break;
    }
}

// Sets zeichnetgerade to 1 for the preview; on exit a previous value of 1 is restored and any
// other value becomes 0.
struct TZeichnetGerade {
    uint8_t vorher;
    TZeichnetGerade() : vorher(zeichnetgerade) { zeichnetgerade = 1; }
    ~TZeichnetGerade() { zeichnetgerade = vorher == 1 ? 1 : 0; }
};

} // namespace

// The pixel shift is added after the conversion, then the result is rounded.
void vorschaustrecke_zeichnen(double x1, double y1, double x2, double y2, double dx, double dy)
{
    TCanvas *c = zeichenziel();
    strecke(c, pixel(pixelx(x1) + dx), pixel(pixely(y1) + dy), pixel(pixelx(x2) + dx),
            pixel(pixely(y2) + dy));
}

void vorschaubogen_zeichnen(double mx, double my, double rx, double ry, double start,
                            double ende, double drehung, double dx, double dy)
{
    TCanvas *c = zeichenziel();
    if (!c)
        return;
    const double cx = pixelx(mx) + dx, cy = pixely(my) + dy;
    // The radii are taken as absolute values and rounded to whole pixels before any drawing.
    const double rxp = double(pixel(std::fabs(rx) / teiler()));
    const double ryp = double(pixel(std::fabs(ry) / teiler()));
    // An unrotated full ellipse uses the canvas's Ellipse, but only on surfaces narrower than
    // 16384 pixels; every other case is drawn as a polyline.
    if (drehung == 0 && start == 0 && ende == 360 && c->Breite() < 16384) {
        const int32_t px = pixel(cx), py = pixel(cy);
        c->Ellipse(px - int32_t(rxp), py - int32_t(ryp), px + int32_t(rxp), py + int32_t(ryp));
        return;
    }
    if (!std::isfinite(start) || !std::isfinite(ende))
        return;
    // Each point is (rx·cos θ, ry·sin θ) rotated by drehung about the centre, with y inverted for
    // the screen.
    const double cr = cosinusgrad(float(drehung)), sr = sinusgrad(float(drehung));
    TLinienzug zug(c);
    auto punkt = [&](double theta) {
        const double ct = cosinusgrad(float(theta)), st = sinusgrad(float(theta));
        zug.punkt(cx + rxp * ct * cr - ryp * st * sr, cy - rxp * ct * sr - ryp * st * cr);
    };
    // With start 0 and end 12 the points are at 0, 5 and 12. The inner steps are 5 degrees, capped
    // at 2000 of them.
    punkt(start);
    if (std::fabs(ende - start) > 5) {
        double theta = start + 5;
        for (int k = 0; k < 2000 && theta < ende - 5; ++k, theta += 5)
            punkt(theta);
    }
    punkt(ende);
}

void vorschaupolygon_zeichnen(int32_t n, double dx, double dy)
{
    TCanvas *c = zeichenziel();
    if (!c || n < 1)
        return;
    // Entries 0..n-1 of the point list, cut to the list's size, are converted to pixels.
    const auto m = size_t(std::min<int64_t>(n, int64_t(std::min(punktlistex.size(), punktlistey.size()))));
    std::vector<TPoint> punkte(m);
    for (size_t k = 0; k < m; ++k)
        punkte[k] = TPoint{pixel(pixelx(punktlistex[k]) + dx), pixel(pixely(punktlistey[k]) + dy)};
    // The canvas closes the outline, and the clear brush leaves it unfilled.
    c->Polygon(punkte);
}

void vorschaubezier_zeichnen(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double dx, double dy)
{
    // The four control points are written into the borrowed list in pixels and drawn as the
    // B-spline of order 3; the borrow restores the list afterwards.
    TPunktlistenleihe leihe(4);
    const double x[4] = {x1, x2, x3, x4}, y[4] = {y1, y2, y3, y4};
    for (size_t k = 0; k < 4; ++k) {
        punktlistex[k] = pixelx(x[k]) + dx;
        punktlistey[k] = pixely(y[k]) + dy;
    }
    vorschaukurve_zeichnen(4, 3, 0);
}

void vorschauspline_zeichnen(int32_t n, uint8_t splineart, double dx, double dy)
{
    // Converts the list to pixels in place; the caller's borrow undoes this after drawing. A
    // negative n is treated as 0.
    const auto m = size_t(std::clamp<int64_t>(n, 0, int64_t(std::min(punktlistex.size(), punktlistey.size()))));
    for (size_t k = 0; k < m; ++k) {
        punktlistex[k] = pixelx(punktlistex[k]) + dx;
        punktlistey[k] = pixely(punktlistey[k]) + dy;
    }
    vorschaukurve_zeichnen(int32_t(m), 3, splineart);
}

void vorschaukurve_zeichnen(int32_t n, int32_t k, uint8_t splineart)
{
    TCanvas *c = zeichenziel();
    if (!c || n < 2)
        return;
    // Entry n is written in the B-spline branch, so n + 1 entries are needed.
    punktliste_platz(size_t(n) + 1);
    TLinienzug zug(c);
    zug.punkt(punktlistex[0], punktlistey[0]);
    if (splineart != 0) {
        // The natural cubic spline through points 1..n - 1.
        if (n - 2 <= 0) {
            zug.punkt(punktlistex[1], punktlistey[1]);
            return;
        }
        TExtendedArray xw(punktlistex.begin(), punktlistex.begin() + (n - 1));
        TExtendedArray yw(punktlistey.begin(), punktlistey.begin() + (n - 1));
        TExtendedArray xk, yk;
        kubischerspline_init(xw, xk);
        kubischerspline_init(yw, yk);
        // 100 samples with t running from h to n - 2: for n = 5, h = 0.03 and t ends at 3.0. A
        // non-finite sample ends the curve.
        const double h = double(n - 2) / 100.0;
        for (int j = 1; j <= 100; ++j) {
            const long double t = (long double)(j) * h;
            const double x = double(kubischerspline_wert(xk, t));
            const double y = double(kubischerspline_wert(yk, t));
            if (!std::isfinite(x) || !std::isfinite(y))
                break;
            zug.punkt(x, y);
        }
        return;
    }
    // The open uniform B-spline of order k; entry n repeats the last point.
    punktlistex[size_t(n)] = punktlistex[size_t(n - 1)];
    punktlistey[size_t(n)] = punktlistey[size_t(n - 1)];
    // For n = 4 and k = 3, delta = 2/30 and t stays below 2, so samples 0 to 29 are taken and
    // sample 30 (t = 2.0) stops the loop.
    const int64_t proben = 10 * int64_t(n - 1) + 1;
    const double delta = double(n - k + 1) / double(10 * (n - 1));
    for (int64_t j = 0; j < proben; ++j) {
        const double t = double(j) * delta;
        if (!(t < n - 2))
            break;
        // Each sample runs these three calls in this order before reading its point.
        knotenvektor_init(n, k, t);
        splinebasis(n, k, t);
        double x = 0, y = 0;
        splinepunkt(n, k, t, x, y);
        // A sample at exactly (0, 0) is skipped.
        if (x != 0 || y != 0)
            zug.punkt(x, y);
    }
}

void vorschaumassstrecke_zeichnen(double x1, double y1, double x2, double y2, double dx,
                                  double dy)
{
    vorschaustrecke_zeichnen(x1, y1, x2, y2, dx, dy);
}

void vorschaumasszug_zeichnen(uint8_t unterart, double x1, double y1, double x2, double y2,
                              double x3, double y3, double x4, double y4, double dx, double dy)
{
    TCanvas *c = zeichenziel();
    if (!c)
        return;
    TLinienzug zug(c);
    // Sub-kind 7 starts at the pixel midpoint of points 1 and 2 (ax = 10 and bx = 14 give 12); the
    // other sub-kinds start at point 2.
    if (unterart == 7) {
        const int32_t ax = pixel(pixelx(x1) + dx), ay = pixel(pixely(y1) + dy);
        const int32_t bx = pixel(pixelx(x2) + dx), by = pixel(pixely(y2) + dy);
        zug.punkt(double(Round((ax + bx) / 2.0)), double(Round((ay + by) / 2.0)));
    } else {
        zug.punkt(pixelx(x2) + dx, pixely(y2) + dy);
    }
    zug.punkt(pixelx(x3) + dx, pixely(y3) + dy);
    zug.punkt(pixelx(x4) + dx, pixely(y4) + dy);
}

void vorschaumassschenkel_zeichnen(double nx, double ny, double x1, double y1, double x2,
                                   double y2, double x3, double y3, double laenge, double dx,
                                   double dy)
{
    TCanvas *c = zeichenziel();
    if (!c)
        return;
    // Two legs of length laenge, converted to pixels, run from the vertex in the directions from
    // point 1 to point 2 and from point 1 to point 3.
    const double l = double(pixel(laenge / teiler()));
    const double cx = double(pixel(pixelx(nx) + dx)), cy = double(pixel(pixely(ny) + dy));
    for (const double a : {richtung(x1, y1, x2, y2), richtung(x1, y1, x3, y3)}) {
        double ex = 0, ey = 0;
        bogenpunkt(cx, cy, l, a, ex, ey);
        strecke(c, pixel(cx), pixel(cy), pixel(ex), pixel(ey));
    }
}

void vorschauwinkelbogen_zeichnen(double x1, double y1, double x2, double y2, double x3,
                                  double y3, double x4, double y4, double dx, double dy)
{
    TCanvas *c = zeichenziel();
    if (!c)
        return;
    double sx = 0, sy = 0;
    schnittpunkt(sx, sy, x1, y1, x2, y2, x3, y3, x4, y4);
    const double a1 = richtung(sx, sy, x1, y1);
    double a2 = richtung(sx, sy, x3, y3);
    // Keeps the sweep counterclockwise: a1 = 300 and a2 = 30 become a sweep from 300 to 390, which
    // is 90 degrees.
    if (a2 < a1)
        a2 += 360;
    const double r = double(pixel(std::hypot(x4 - sx, y4 - sy) / teiler()));
    zehngradbogen(c, double(pixel(pixelx(sx) + dx)), double(pixel(pixely(sy) + dy)), r, a1, a2);
    auto schenkel = [&](double ax, double ay, double bx, double by) {
        const int32_t px1 = pixel(pixelx(ax) + dx), py1 = pixel(pixely(ay) + dy);
        const int32_t px2 = pixel(pixelx(bx) + dx), py2 = pixel(pixely(by) + dy);
        // Legs that collapse to one pixel are not drawn.
        if (px1 != px2 || py1 != py2)
            strecke(c, px1, py1, px2, py2);
    };
    schenkel(x1, y1, x2, y2);
    schenkel(x3, y3, x4, y4);
}

void vorschaumassbogen_zeichnen(double x1, double y1, double x2, double y2, double x3,
                                double y3, double x4, double y4, double dx, double dy)
{
    TCanvas *c = zeichenziel();
    if (!c)
        return;
    // The arc is centred on point 1, runs from the direction of point 2 to the direction of point
    // 3, and its radius reaches point 4.
    const double a1 = richtung(x1, y1, x2, y2);
    double a2 = richtung(x1, y1, x3, y3);
    if (a2 < a1)
        a2 += 360;
    const double r = double(pixel(std::hypot(x4 - x1, y4 - y1) / teiler()));
    zehngradbogen(c, double(pixel(pixelx(x1) + dx)), double(pixel(pixely(y1) + dy)), r, a1, a2);
}

void auswahlvorschau_zeichnen(double dx, double dy)
{
    // The transform is read once for the whole pass. Selected elements are drawn even when they
    // also carry a part mark, and a part mark counts only in a drag while teilverschieben is 1.
    TZeichnetGerade gerade;
    const int64_t beginn = ticks();
    const TVorschautransform t;
    const bool teilbewegung = t.code == wz_auswahl_ziehen && teilverschieben == 1;
    const int32_t bis = std::min(objektanzahl, objektkapazitaet);
    for (int32_t i = 1; i <= bis; ++i) {
        // Any nonzero selection byte counts as selected here.
        const bool ausgewaehlt = auswahlmarken[size_t(i)] != 0;
        const bool teil = !ausgewaehlt && teilbewegung && teilmarken[size_t(i)] != 0;
        if (!ausgewaehlt && !teil)
            continue;
        // An exception from one element does not stop the remaining ones.
        try {
            element_zeigen(i, t, dx, dy, teil);
        } catch (...) {
            // An element that cannot be previewed is left out.
        }
        // The 150 ms limit applies only in the timing pass; a normal pass always draws every
        // element.
        if (vorschaumessung == 1 && ticks() - beginn > 150)
            break;
    }
    if (vorschaumessung != 1)
        flaeche_aktualisieren();
}

void auswahlumriss_zeichnen()
{
    if (objektanzahl <= 0)
        return;
    const TVorschautransform t;
    // The extents' corners in order. The transform does nothing for code 608, so that shift (in
    // drawing units) is added after it.
    double x[4] = {auswahlminx, auswahlmaxx, auswahlmaxx, auswahlminx};
    double y[4] = {auswahlminy, auswahlminy, auswahlmaxy, auswahlmaxy};
    for (int k = 0; k < 4; ++k) {
        t(x[k], y[k]);
        if (t.code == wz_verschieben) {
            x[k] += verschiebungx;
            y[k] += verschiebungy;
        }
    }
    for (int k = 0; k < 4; ++k)
        vorschaustrecke_zeichnen(x[k], y[k], x[(k + 1) % 4], y[(k + 1) % 4], 0, 0);
    flaeche_aktualisieren();
}

// ---- Cursor mark and drag feedback of the select family.

namespace {

bool markierungscode(TWerkzeugcode code)
{
    // For code 130 the mark sets the overlay colour but draws no figure.
    return code == wz_farbe_auswaehlen || code == wz_ursprung || code == wz_referenzpunkt;
}

// The mark of phase 1 at (x, y) pixels.
void zeigermarke(double x, double y)
{
    const uint16_t code = werkzeugcode;
    if (!markierungscode(code)) {
        fadenkreuzzeichnen(x, y);
        return;
    }
    TCanvas *c = zeichenziel();
    if (!c)
        return;
    // The colour replaces the white but keeps XOR mode, so repeating the mark still erases it.
    c->Pen.Color = TColor(overlayfarbe(objektfarbmodus));
    const int32_t px = pixel(x), py = pixel(y);
    // The origin cross has a half-width of 10 pixels with a circle of radius about 6; the
    // reference point uses 7 and 3.
    if (code == wz_ursprung) {
        strecke(c, px - 10, py, px + 11, py);
        strecke(c, px, py - 10, px, py + 11);
        c->Ellipse(px - 6, py - 6, px + 7, py + 7);
    } else if (code == wz_referenzpunkt) {
        strecke(c, px - 7, py, px + 8, py);
        strecke(c, px, py - 7, px, py + 8);
        c->Ellipse(px - 3, py - 3, px + 4, py + 4);
    }
    flaeche_aktualisieren();
}

void koordinaten_zeigen()
{
    fensterdienste().koordinaten_zeigen();
}

// The outline of the axis-parallel rectangle between two pixel points, corners rounded.
void rahmen(TCanvas *c, double x1, double y1, double x2, double y2)
{
    if (!c)
        return;
    const int32_t l = pixel(x1), o = pixel(y1), r = pixel(x2), u = pixel(y2);
    // The first corner is repeated so that the polyline closes.
    const TPoint ecken[5] = {{l, o}, {r, o}, {r, u}, {l, u}, {l, o}};
    c->Polyline(ecken, 5);
}

struct TZiehbox {
    double l, o, r, u;
};

// During a sheet drag the sheet's edges, otherwise the selection extents; pixels, not rounded.
TZiehbox ziehbox()
{
    // Both boxes are in unrounded pixels.
    if (blattverschieben == 1)
        return {pixelx(blattlinks), pixely(blattoben), pixelx(blattlinks + blattbreite),
                pixely(blattoben + blatthoehe)};
    return {pixelx(auswahlminx), pixely(auswahlminy), pixelx(auswahlmaxx), pixely(auswahlmaxy)};
}

// The feedback of the running code with point 2 at (x2, y2).
void ziehfigur(const TZiehbox &b, double x2, double y2)
{
    const uint16_t code = werkzeugcode;
    TCanvas *c = zeichenziel();
    // Point 1 is the drag's start in pixels; the corner handles overwrite it with the kept corner.
    const double x1 = punktx1, y1 = punkty1;
    switch (code) {
    case wz_auswahl:
        rahmen(c, x1, y1, x2, y2);
        break;
    case wz_spiegeln_ohne_kopie:
    case wz_spiegeln_mit_kopie:
        // The outline mode mirrors the box's corners in pixel space. The other mode converts the
        // axis to drawing units for TVorschautransform and previews every selected element.
        if (umrissvorschauspiegeln == 1) {
            double x[4] = {b.l, b.r, b.r, b.l}, y[4] = {b.o, b.o, b.u, b.u};
            TLinienzug zug(c);
            for (int k = 0; k < 4; ++k) {
                punkt_spiegeln(x[k], y[k], x1, y1, x2, y2);
                zug.punkt(x[k], y[k]);
            }
            zug.punkt(x[0], y[0]);
        } else {
            spiegelachsex1 = x1 * teiler() + ansichtlinks;
            spiegelachsey1 = y1 * teiler() + ansichtoben;
            spiegelachsex2 = x2 * teiler() + ansichtlinks;
            spiegelachsey2 = y2 * teiler() + ansichtoben;
            auswahlvorschau_zeichnen(0, 0);
            c = zeichenziel();
        }
        // The axis itself is drawn in both modes.
        strecke(c, pixel(x1), pixel(y1), pixel(x2), pixel(y2));
        break;
    case griff_untenlinks:
    case griff_obenlinks:
    case griff_untenrechts:
    case griff_obenrechts: {
        // The dragged corner stays on the box's diagonal through the kept corner.
        const bool links = code == griff_untenlinks || code == griff_obenlinks;
        const bool fallend = code == griff_untenlinks || code == griff_obenrechts;
        // In a box with l = 0, r = 100, o = 0 and u = 50 dragged by the bottom-right handle, the
        // kept corner is (0, 0). Then x2 = 60 gives y3 = 30, so the box keeps its 2:1 ratio.
        punktx1 = links ? b.r : b.l;
        punkty1 = (code == griff_untenlinks || code == griff_untenrechts) ? b.o : b.u;
        double y3 = fallend ? b.u : b.o;
        // A box of zero width keeps y3 at the far end of the diagonal instead of dividing by zero.
        if (x2 != b.l && b.r != b.l) {
            const double anteil = (x2 - b.l) / (b.r - b.l);
            y3 = fallend ? b.u - (b.u - b.o) * anteil : b.o + (b.u - b.o) * anteil;
        }
        rahmen(c, punktx1, punkty1, x2, y3);
        break;
    }
    // Edge handles keep the opposite edge, and only the dragged coordinate follows the pointer.
    case griff_oben:
        rahmen(c, b.r, b.u, b.l, y2);
        break;
    case griff_unten:
        rahmen(c, b.l, b.o, b.r, y2);
        break;
    case griff_links:
        rahmen(c, b.r, b.o, x2, b.u);
        break;
    case griff_rechts:
        rahmen(c, b.l, b.o, x2, b.u);
        break;
    case griff_verschieben:
        // The rectangle keeps the grab point's offset from the box: for a box from 0 to 100
        // grabbed at 40 and dragged to 70, it spans 30 to 130.
        if (umrissvorschau == 0)
            auswahlvorschau_zeichnen(x2 - x1, y2 - y1);
        else
            rahmen(c, x2 - (x1 - b.l), y2 - (y1 - b.o), x2 + (b.r - x1), y2 + (b.u - y1));
        break;
    default:
        // Codes outside the select family leave their feedback to the running tool.
        werkzeug_ziehfigur(x2, y2);
        break;
    }
    flaeche_aktualisieren();
}

} // namespace

void zeigermarke_loeschen()
{
    // Both coordinates are negative only after the mark was cleared, so in that case nothing is
    // left to erase.
    if (gummibandx < 0 && gummibandy < 0)
        return;
    zeigermarke(gummibandx, gummibandy);
}

void auswahl_mausbewegung(QObject *, int32_t X, int32_t Y)
{
    // While a click is being processed, the snapped point keeps its last value.
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx1, punkty1);
    // The old mark must be erased at the remembered point before that point is overwritten below,
    // or XOR would leave a trace.
    zeigermarke_loeschen();
    if (cursorbegrenzt == 0)
        cursorclip(1);
    cursorposition = GetCursorPos();
    const TRect &b = cursorbereich;
    // The mark is drawn only while the cursor is strictly inside the clip area, excluding its last
    // pixel column and row. Outside it the mark is forgotten and the clip released.
    if (b.Left < cursorposition.x && cursorposition.x < b.Right - 1 && b.Top < cursorposition.y &&
        cursorposition.y < b.Bottom - 1) {
        zeigermarke(punktx1, punkty1);
        gummibandx = punktx1;
        gummibandy = punkty1;
    } else {
        gummibandx = gummibandy = -1;
        cursorclip(0);
    }
    koordinaten_zeigen();
}

void ziehvorschau_loeschen()
{
    if (gummibandx < 0 && gummibandy < 0)
        return;
    // Repeats the crosshair and the figure at the remembered point, which removes both.
    fadenkreuzzeichnen(gummibandx, gummibandy);
    ziehfigur(ziehbox(), gummibandx, gummibandy);
}

void auswahl_mausziehen(QObject *, int32_t X, int32_t Y)
{
    // punktx3 keeps the previous point 2; a move drag sets it to the new point instead.
    mausgezogen = 1;
    const TZiehbox b = ziehbox();
    punktx3 = punktx2;
    punkty3 = punkty2;
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx2, punkty2);
    if (werkzeugcode == griff_verschieben) {
        punktx3 = punktx2;
        punkty3 = punkty2;
    }
    // The old figure is erased before the handle point changes and the new figure is drawn. The
    // box b is captured before snapping and is used for both the handle point and the new figure.
    ziehvorschau_loeschen();
    if (werkzeugcode == griff_verschieben && griffpunktwechseln == 1)
        griffpunkt_weiter(b.l, b.o, b.r, b.u);
    fadenkreuzzeichnen(punktx2, punkty2);
    ziehfigur(b, punktx2, punkty2);
    koordinaten_zeigen();
    gummibandx = punktx2;
    gummibandy = punkty2;
}
