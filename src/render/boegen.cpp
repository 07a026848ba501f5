#include "render/boegen.h"

#include "kernel/ansicht.h"
#include "kernel/darstellung.h"
#include "kernel/eingabepunkte.h"
#include "kernel/geometrie.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "render/linienhilfen.h"
#include "render/musterglyphen.h"
#include "render/musterlinien.h"
#include "render/renderer.h"
#include "view/linienstile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double grad = std::numbers::pi / 180.0;
// Radii beyond this do not fit the canvas's integers.
constexpr double radiusgrenze = double(1 << 30);

struct Bogen {
    double cx, cy, rx, ry, drehung;
    double cosd, sind;
    void punkt(double t, double &x, double &y) const
    {
        const double U = rx * std::cos(t * grad), V = -ry * std::sin(t * grad);
        x = cx + U * cosd + V * sind;
        y = cy - U * sind + V * cosd;
    }
    TPoint pixelpunkt(double t) const
    {
        double x, y;
        punkt(t, x, y);
        return TPoint{pixel(x), pixel(y)};
    }
};

Bogen bogen_aus(double cx, double cy, double rx, double ry, double drehung)
{
    return Bogen{cx, cy, rx, ry, drehung, std::cos(drehung * grad), std::sin(drehung * grad)};
}

void linie_zu(TCanvas &c, TPoint p) { c.LineTo(p.x, p.y); }

void voll_zeichnen(TCanvas &c, const Bogen &b, double start, double ende, int stil, double D)
{
    const bool hilfslinie = stil >= 50 && stil <= 69;
    if (hilfslinie) {
        switch (stil % 10) {
        case 1: c.Pen.Style = psSolid; break;
        case 2: c.Pen.Style = psDash; break;
        case 3: c.Pen.Style = psDot; break;
        case 4: c.Pen.Style = psDashDot; break;
        case 5: c.Pen.Style = psDashDotDot; break;
        default: break;
        }
        c.Brush.Style = bsClear;
        c.Pen.Mode = pmCopy;
    }
    TPoint letzter = b.pixelpunkt(start);
    c.MoveTo(letzter.x, letzter.y);
    double schritt = D < 1 ? 360.0 : 360.0 / (D / 3.0);
    schritt = std::clamp(schritt, 0.1, 20.0);
    if (std::fabs(start - ende) > 1.0) {
        double t = start;
        do {
            t += schritt;
            // An arc shorter than one step goes straight to its end: a step beyond it would
            // draw a spike off the arc.
            if (!(t < ende))
                break;
            const TPoint q = b.pixelpunkt(t);
            if (q != letzter) {
                linie_zu(c, q);
                letzter = q;
            }
        } while (!(ende - schritt <= t));
    }
    linie_zu(c, b.pixelpunkt(ende));
    if (hilfslinie) {
        c.Brush.Style = bsSolid;
        c.Pen.Style = psSolid;
    }
}

void glyphen_zeichnen(TCanvas &c, const Bogen &b, double start, double ende, int stift,
                      int stil, int32_t W, TColor farbe, double D)
{
    int schritte = 0, abschnitte = 0;
    glyphenperiode(stil, schritte, abschnitte);
    const float U = abschnittseinheit(stil, stift, W, false);
    const TPoint anfang = b.pixelpunkt(start);
    c.MoveTo(anfang.x, anfang.y);
    if (abschnitte == 0)
        return;
    const double schritt = D < 1 ? 360.0 : 720.0 * double(U) / D;
    if (!(schritt > 0))
        return;
    static TGlyphenversatz v;
    // Sections far outside the target are stepped over a whole period at a time: a step
    // moves a point of the arc by at most rmax · step (radians).
    double l = 0, o = 0, r = 0, u = 0;
    const bool begrenzt = sichtbereich(c, 4.0 * double(U) + W + 2.0, l, o, r, u);
    const double rmax = std::max(std::fabs(b.rx), std::fabs(b.ry));
    const double periodenweg = rmax * schritt * grad * abschnitte;

    double t = start;
    int e = 1;
    uint16_t aktuell = 0;
    // A last guard: the skipping above keeps real arcs far below this.
    int64_t runden = 0;
    do {
        if (++runden > 4000000)
            break;
        double ax, ay;
        b.punkt(t, ax, ay);
        if (begrenzt && e == 1 && periodenweg > 0) {
            const double abstand = std::max({l - ax, ax - r, o - ay, ay - u, 0.0});
            const double k = std::floor(abstand / periodenweg);
            if (k >= 1) {
                t += k * abschnitte * schritt;
                continue;
            }
        }
        double bx, by;
        b.punkt(t + schritt, bx, by);
        const double a = (double(richtung(ax, ay, bx, by)) + 90.0) * grad;
        glyphenversatz_berechnen(v, a, U, stil);
        const TPoint mitte = glyphenmitte(
            TPoint{pixel(ax + double(U) * std::sin(a)), pixel(ay + double(U) * std::cos(a))},
            stil, stift, v);
        const uint16_t vorher = aktuell;
        aktuell = glyphencode(stil, e);
        const uint16_t naechster = naechster_glyphencode(stil, e);
        if (aktuell & glyphe_ende) {
            e = 12;
        } else {
            glyphe_zeichnen(c, aktuell, vorher, naechster, mitte, v, U, farbe);
            t += schritt;
        }
        e = e >= 12 ? 1 : e + 1;
    } while (t < ende);
}

void striche_zeichnen(TCanvas &c, const Bogen &b, double start, double ende, int stil,
                      int32_t W, double D)
{
    const size_t zeile = size_t(stil >= 70 ? stil - 59 : stil);
    const TPoint anfang = b.pixelpunkt(start);
    c.MoveTo(anfang.x, anfang.y);
    const double zp = renderpixelgroesse();
    double schritt = D < 1 ? 360.0 : 360.0 / D * zp;
    if (!(schritt >= 0.01))
        schritt = 0.01;
    const double anzahlwert = strichpaar[zeile][2];
    const int n = std::isfinite(anzahlwert) ? int(std::clamp<int64_t>(Round(anzahlwert), 0, 12)) : 0;
    double laengen[13] = {};
    for (int j = 1; j <= n; ++j) {
        const double l = strichfolge[zeile][size_t(j)];
        laengen[j] = zeile < 10 ? W * l : l / zp;
    }
    bool zeichnen = true;
    int j = 1;
    double summe = 0;
    double vx, vy;
    b.punkt(start, vx, vy);
    double t = start;
    while (ende - schritt > t) {
        t += schritt;
        double qx, qy;
        b.punkt(t, qx, qy);
        summe += std::hypot(qx - vx, qy - vy);
        if (zeichnen)
            c.LineTo(pixel(qx), pixel(qy));
        else
            c.MoveTo(pixel(qx), pixel(qy));
        if (n > 0 && summe > laengen[j]) {
            ++j;
            summe = 0;
            zeichnen = !zeichnen;
            if (j > n) {
                j = 1;
                zeichnen = true;
            }
        }
        vx = qx;
        vy = qy;
    }
    linie_zu(c, b.pixelpunkt(ende));
}

// The points of a filled sector or ellipse into the point list (from entry 0); returns
// their number (at most 363).
int32_t fuellpunkte(const Bogen &b, double start, double ende, double D, bool runden)
{
    punktliste_platz(400);
    double schritt = D < 1 ? 360.0 : 360.0 / D;
    schritt = std::clamp(schritt, 1.0, 20.0);
    const bool sektor = ende - start != 360.0;
    int32_t n = 0;
    auto setzen = [&](double x, double y) {
        punktlistex[size_t(n)] = runden ? double(pixel(x)) : x;
        punktlistey[size_t(n)] = runden ? double(pixel(y)) : y;
        ++n;
    };
    if (sektor)
        setzen(b.cx, b.cy);
    double x, y;
    b.punkt(start, x, y);
    setzen(x, y);
    const double erstx = x, ersty = y;
    if (std::fabs(ende - start) > 1.0) {
        double t = start;
        for (int k = 1; ende - schritt > t && k <= 360; ++k) {
            t = start + k * schritt;
            b.punkt(t, x, y);
            setzen(x, y);
        }
    }
    b.punkt(ende, x, y);
    setzen(x, y);
    if (sektor)
        setzen(b.cx, b.cy);
    else
        setzen(erstx, ersty);
    return n;
}

} // namespace

void bogenpunkt(double cx, double cy, double rx, double ry, double t, double drehung, double &x,
                double &y)
{
    bogen_aus(cx, cy, rx, ry, drehung).punkt(t, x, y);
}

bool bogenwinkel_pruefen(float &start, float &ende)
{
    if (!std::isfinite(start) || !std::isfinite(ende))
        return false;
    if (ende < start) {
        const float rest = std::fmod(start - ende, 360.0f);
        ende = start + (rest == 0 ? 0.0f : 360.0f - rest);
    }
    if (ende - start > 360.0f)
        ende = start + 360.0f;
    return true;
}

void bogen_zeichnen(TCanvas &c, int16_t stift, double cx, double cy, double rx, double ry,
                    float start, float ende, float drehung, int16_t stil, TColor farbe,
                    const QString &schraffur, uint8_t mitrand, TColor randfarbe,
                    uint8_t transparenz)
{
    for (const double w : {cx, cy, rx, ry, double(drehung)})
        if (!std::isfinite(w))
            return;
    if (std::fabs(rx) > radiusgrenze || std::fabs(ry) > radiusgrenze ||
        std::fabs(cx) > 2 * radiusgrenze || std::fabs(cy) > 2 * radiusgrenze ||
        !bogenwinkel_pruefen(start, ende))
        return;
    const int nr = stift_gueltig(stift);

    int32_t W;
    if (vorschaumodus == 1) {
        W = 1;
        stil = 1;
    } else {
        W = (stiftbreitenanzeigen == 1 && !(stil >= 50 && stil <= 69)) ? stiftpixelbreiten[size_t(nr)] : 1;
        W = std::max<int32_t>(W, 1);
        c.Pen.Color = farbe;
        c.Brush.Style = bsClear;
        c.Pen.Width = W;
    }
    const Bogen b = bogen_aus(cx, cy, rx, ry, drehung);
    const double D = (std::fabs(rx) + std::fabs(ry)) * std::numbers::pi;

    if (stil == 11) {
        bitmapbogen_zeichnen(c, W, cx, cy, rx, ry, start, ende, drehung);
    } else if (stil == 10 || stil == 41 || stil == 42) {
        freihandbogen_zeichnen(c, uint8_t(nr), cx, cy, rx, ry, start, ende, drehung, uint8_t(stil), farbe);
    } else if (stil == 1 || (stil >= 50 && stil <= 69)) {
        voll_zeichnen(c, b, start, ende, stil, D);
    } else if (ist_glyphenstil(stil)) {
        glyphen_zeichnen(c, b, start, ende, nr, stil, W, farbe, D);
    } else if ((stil >= 2 && stil <= 9) || (stil >= 70 && stil <= 90)) {
        striche_zeichnen(c, b, start, ende, stil, W, D);
    } else if (stil < 0) {
        if (!schraffur.isEmpty() || mitrand == 1 || transparenz != 0 || aktuelletexturnummer != 0) {
            const int32_t n = fuellpunkte(b, start, ende, D, false);
            zeichenroutinen.fuellung_zeichnen(c, n, int16_t(nr), stil, farbe, schraffur, mitrand,
                                              randfarbe, transparenz);
            return;
        }
        c.Pen.Color = farbe;
        c.Brush.Color = farbe;
        c.Brush.Style = bsSolid;
        c.Pen.Width = 1;
        if (drehung == 0 && start == 0 && ende == 360) {
            c.Ellipse(pixel(cx - rx), pixel(cy - ry), pixel(cx + rx), pixel(cy + ry));
        } else {
            static std::vector<TPoint> punkte;
            const int32_t n = fuellpunkte(b, start, ende, D, true);
            punkte.resize(size_t(n));
            for (int32_t k = 0; k < n; ++k)
                punkte[size_t(k)] = TPoint{int32_t(punktlistex[size_t(k)]), int32_t(punktlistey[size_t(k)])};
            c.Polygon(punkte);
        }
    }
}
