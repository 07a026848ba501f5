#include "tools/schnittpunkte.h"

#include "kernel/bspline.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/rundung.h"
#include "render/kubischerspline.h"
#include "render/objektfang.h"

#include <algorithm>
#include <cmath>
#include <vector>

int32_t schnittpunktanzahl = 0;
double schnittpunkt1x = 0, schnittpunkt1y = 0, schnittpunkt2x = 0, schnittpunkt2y = 0;
int32_t &schnittanzahl = schnittpunktanzahl;
double &schnittx1 = schnittpunkt1x;
double &schnitty1 = schnittpunkt1y;
double &schnittx2 = schnittpunkt2x;
double &schnitty2 = schnittpunkt2y;

namespace {

struct TBogen {
    double cx = 0, cy = 0, rx = 0, ry = 0;
    float start = 0, ende = 0, drehung = 0;
};

TBogen bogen_lesen(int32_t i)
{
    TBogen b;
    bogendaten(i, b.cx, b.cy, b.rx, b.ry, b.start, b.ende, b.drehung);
    radiusx = b.rx;
    radiusy = b.ry;
    bogenstartwinkel = b.start;
    bogenendwinkel = b.ende;
    return b;
}

// The point of the arc at angle a (degrees), turned by the arc's rotation.
void bogenpunkt(const TBogen &b, float a, double &x, double &y)
{
    const double p = b.rx * cosinusgrad(a);
    const double q = -b.ry * sinusgrad(a);
    const double ch = cosinusgrad(b.drehung), sh = sinusgrad(b.drehung);
    x = b.cx + p * ch + q * sh;
    y = b.cy - p * sh + q * ch;
}

// The samples of an arc from its start angle in steps, up to and including the first angle at
// or beyond its end. Far more samples than a turn needs are not taken (a damaged span).
template <class T>
void abtasten(const TBogen &b, float schritt, std::vector<T> &xs, std::vector<T> &ys)
{
    xs.clear();
    ys.clear();
    double x, y;
    float a = b.start;
    bogenpunkt(b, a, x, y);
    xs.push_back(T(x));
    ys.push_back(T(y));
    const size_t hoechstens = size_t(720.0f / schritt) + 2;
    while (a < b.ende && xs.size() < hoechstens) {
        a = a + schritt;
        bogenpunkt(b, a, x, y);
        xs.push_back(T(x));
        ys.push_back(T(y));
    }
}

void linie_lesen(int32_t linie, double &x1, double &y1, double &x2, double &y2)
{
    linienpunkte(linie, x1, y1, x2, y2);
    hilfslinie_begrenzen(linie, x1, y1, x2, y2);
}

// Keeps a found point: the first, then a second that differs from it in whole drawing units.
// False once two are kept.
bool aufnehmen(double x, double y)
{
    if (schnittpunktanzahl == 0) {
        schnittpunkt1x = x;
        schnittpunkt1y = y;
        schnittpunktanzahl = 1;
        return true;
    }
    if (Round(x) != Round(schnittpunkt1x) || Round(y) != Round(schnittpunkt1y)) {
        schnittpunkt2x = x;
        schnittpunkt2y = y;
        schnittpunktanzahl = 2;
        return false;
    }
    return true;
}

bool im_kasten(double x, double y, double ax, double ay, double bx, double by, double rand)
{
    return std::min(ax, bx) - rand <= x && x <= std::max(ax, bx) + rand &&
           std::min(ay, by) - rand <= y && y <= std::max(ay, by) + rand;
}

bool nahe(double ax, double ay, double bx, double by)
{
    return std::fabs(ax - bx) < 1e-4 && std::fabs(ay - by) < 1e-4;
}

// The flattened curve of the control points 1..n in the point list, as the renderer lays it
// out when it only measures: the quadratic B-spline (kind 0) or the natural cubic spline
// through the points (any other kind).
void kurve_abflachen(int32_t anzahl, uint8_t art, std::vector<double> &xs, std::vector<double> &ys)
{
    xs.clear();
    ys.clear();
    const int32_t n = std::min<int32_t>(anzahl, 1000);
    if (n < 1)
        return;
    const int32_t k = 3;
    punktliste_platz(size_t(n) + 1);
    punktlistex[size_t(n)] = punktlistex[size_t(n - 1)];
    punktlistey[size_t(n)] = punktlistey[size_t(n - 1)];
    if (art == 0) {
        int64_t laenge = 0;
        for (int32_t i = 1; i < n; ++i)
            laenge += Round(std::hypot(punktlistex[size_t(i)] - punktlistex[size_t(i - 1)],
                                       punktlistey[size_t(i)] - punktlistey[size_t(i - 1)]));
        int64_t m = (laenge / 4) / 2;
        m = std::min<int64_t>(m, 1000);
        m = std::max<int64_t>(m, 2 * int64_t(n));
        const double schritt = double(n - k + 2) / double(m);
        double t = 0, lx = 0, ly = 0;
        for (int64_t i = 0; i <= m; ++i) {
            if (t < n - 1) {
                knotenvektor_init(n, k, t);
                splinebasis(n, k, t);
                double x, y;
                splinepunkt(n, k, t, x, y);
                if (!(x == 0 && y == 0) && !(x == lx && y == ly)) {
                    xs.push_back(x);
                    ys.push_back(y);
                    lx = x;
                    ly = y;
                }
            }
            t += schritt;
        }
        if (xs.empty()) {
            xs.push_back(punktlistex[0]);
            ys.push_back(punktlistey[0]);
        }
    } else {
        xs.push_back(punktlistex[0]);
        ys.push_back(punktlistey[0]);
        if (n > 2) {
            TExtendedArray wx(static_cast<size_t>(n)), wy(static_cast<size_t>(n)), kx, ky;
            for (int32_t i = 0; i < n; ++i) {
                wx[size_t(i)] = punktlistex[size_t(i)];
                wy[size_t(i)] = punktlistey[size_t(i)];
            }
            kubischerspline_init(wx, kx);
            kubischerspline_init(wy, ky);
            const long double h = (long double)(n - 1) / 100.0L;
            for (long double u = h; u < n - 1; u += h) {
                xs.push_back(double(kubischerspline_wert(kx, u)));
                ys.push_back(double(kubischerspline_wert(ky, u)));
            }
        }
    }
    xs.push_back(punktlistex[size_t(n - 1)]);
    ys.push_back(punktlistey[size_t(n - 1)]);
}

// Chord buffers of the arc/arc routine, single precision; they grow for arcs sampled finer
// than a whole turn in 3600 points would allow.
std::vector<float> sehnenax, sehnenay, sehnenbx, sehnenby;

} // namespace

void linienbogenschnitt(int32_t linie, int32_t bogen)
{
    schnittpunktanzahl = 0;
    double lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0;
    linie_lesen(linie, lx1, ly1, lx2, ly2);
    TBogen b = bogen_lesen(bogen);
    if (werkzeugcode == wz_kreis_an_linie_trimmen || werkzeugcode == wz_tangente_zwei_kreise) {
        b.start = 0;
        b.ende = 360;
        bogenstartwinkel = 0;
        bogenendwinkel = 360;
    }
    const float schritt = std::fabs(b.ende - b.start) >= 10.0f ? 1.0f : 0.1f;
    std::vector<double> xs, ys;
    abtasten(b, schritt, xs, ys);
    for (size_t k = 1; k < xs.size(); ++k) {
        const double ax = xs[k - 1], ay = ys[k - 1], bx = xs[k], by = ys[k];
        double sx, sy;
        schnittpunkt(sx, sy, ax, ay, bx, by, lx1, ly1, lx2, ly2);
        if (sx == 0 || sy == 0)
            continue;
        // The chord's box widened by its length on every side.
        if (!im_kasten(sx, sy, ax, ay, bx, by, std::hypot(bx - ax, by - ay)))
            continue;
        if (!aufnehmen(sx, sy))
            break;
    }
}

void linienpolygonschnitt(int32_t linie, int32_t kurve)
{
    schnittpunktanzahl = 0;
    double lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0;
    linie_lesen(linie, lx1, ly1, lx2, ly2);
    std::vector<double> xs, ys;
    uint16_t n = 0;
    switch (objektart(kurve)) {
    case art_polygon:
        polygonpunkte(kurve, n);
        xs.assign(punktlistex.begin(), punktlistex.begin() + n);
        ys.assign(punktlistey.begin(), punktlistey.begin() + n);
        break;
    case art_spline: {
        polygonpunkte_laden(kurve, n);
        uint8_t art = 0;
        splineart(kurve, art);
        kurve_abflachen(n, art, xs, ys);
        break;
    }
    case art_bezier: {
        double p[8] = {};
        bezierpunkte(kurve, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        for (size_t i = 0; i < 4; ++i) {
            punktlistex[i] = p[2 * i];
            punktlistey[i] = p[2 * i + 1];
        }
        kurve_abflachen(4, 0, xs, ys);
        break;
    }
    default:
        return;
    }
    for (size_t i = 1; i < xs.size(); ++i) {
        const double ax = xs[i - 1], ay = ys[i - 1], bx = xs[i], by = ys[i];
        double sx, sy;
        schnittpunkt(sx, sy, ax, ay, bx, by, lx1, ly1, lx2, ly2);
        if (sx == 0 || sy == 0)
            continue;
        if (!im_kasten(sx, sy, ax, ay, bx, by, 0))
            continue;
        if (!aufnehmen(sx, sy))
            break;
    }
}

void bogenbogenschnitt(int32_t bogen1, int32_t bogen2)
{
    schnittpunktanzahl = 0;
    const TBogen a = bogen_lesen(bogen1);
    const double ra = std::max(a.rx, a.ry);
    abtasten(a, 1.0f, sehnenax, sehnenay);
    const TBogen b = bogen_lesen(bogen2);
    const double rb = std::max(b.rx, b.ry);
    if (a.cx + ra < b.cx - rb || b.cx + rb < a.cx - ra || a.cy + ra < b.cy - rb ||
        b.cy + rb < a.cy - ra) {
        fensterdienste().pause(10);
        return;
    }
    abtasten(b, 1.0f, sehnenbx, sehnenby);
    for (size_t i = 1; i < sehnenax.size(); ++i) {
        const double ax1 = sehnenax[i - 1], ay1 = sehnenay[i - 1];
        const double ax2 = sehnenax[i], ay2 = sehnenay[i];
        for (size_t j = 1; j < sehnenbx.size(); ++j) {
            const double bx1 = sehnenbx[j - 1], by1 = sehnenby[j - 1];
            const double bx2 = sehnenbx[j], by2 = sehnenby[j];
            double sx, sy;
            schnittpunkt(sx, sy, ax1, ay1, ax2, ay2, bx1, by1, bx2, by2);
            if (sx == 0 && sy == 0)
                continue;
            if (!im_kasten(sx, sy, ax1, ay1, ax2, ay2, 0) || !im_kasten(sx, sy, bx1, by1, bx2, by2, 0))
                continue;
            // A crossing at a chord end is met by both chords there; it counts once.
            if (schnittpunktanzahl >= 1 && nahe(sx, sy, schnittpunkt1x, schnittpunkt1y))
                continue;
            if (schnittpunktanzahl >= 2 && nahe(sx, sy, schnittpunkt2x, schnittpunkt2y))
                continue;
            ++schnittpunktanzahl;
            if (schnittpunktanzahl == 1) {
                schnittpunkt1x = sx;
                schnittpunkt1y = sy;
            } else if (schnittpunktanzahl == 2) {
                schnittpunkt2x = sx;
                schnittpunkt2y = sy;
            }
        }
    }
}
