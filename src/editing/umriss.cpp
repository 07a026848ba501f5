#include "editing/umriss.h"

#include "kernel/ansicht.h"
#include "kernel/bemassungslesen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "platform/rundung.h"
#include "render/kurven.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double grenze = 1099511627776.0; // 2^40
// Steps of any angle walk; a corrupt angle pair cannot keep it turning.
constexpr int maxschritte = 100000;

using int128 = __int128;

} // namespace

int64_t umriss_ganz(double wert)
{
    if (!(wert > -grenze)) // NaN too
        wert = -grenze;
    if (wert > grenze)
        wert = grenze;
    return Round(wert);
}

bool umriss_ansicht_gueltig() { return pixelgroesse > 0 && std::isfinite(pixelgroesse); }

double umriss_pixelx_roh(double x) { return (x - ansichtlinks) / pixelgroesse; }
double umriss_pixely_roh(double y) { return (y - ansichtoben) / pixelgroesse; }
int64_t umriss_pixelx(double x) { return umriss_ganz(umriss_pixelx_roh(x)); }
int64_t umriss_pixely(double y) { return umriss_ganz(umriss_pixely_roh(y)); }

TUmrisspunkt ellipsenpunkt(double mx, double my, double rx, double ry, double drehung, double a)
{
    constexpr double grad = std::numbers::pi / 180.0;
    const double u = rx * std::cos(a * grad), v = -ry * std::sin(a * grad);
    const double cr = std::cos(drehung * grad), sr = std::sin(drehung * grad);
    return {mx + u * cr + v * sr, my + v * cr - u * sr};
}

double umfangschritt(double rx, double ry)
{
    const double umfang = (std::fabs(rx) + std::fabs(ry)) * std::numbers::pi;
    double d = umfang < 1 ? 18.0 : 360.0 / (umfang / 5.0);
    if (!(d >= 1)) // NaN too
        d = 1;
    return std::min(d, 18.0);
}

void bogenabtastung(double mx, double my, double rx, double ry, double s, double e,
                    double drehung, double d, bool schritte, TUmriss &punkte)
{
    punkte.push_back(ellipsenpunkt(mx, my, rx, ry, drehung, s));
    if (schritte && std::isfinite(s) && std::isfinite(e) && d > 0) {
        double a = s;
        int n = 0;
        do {
            a += d;
            punkte.push_back(ellipsenpunkt(mx, my, rx, ry, drehung, a));
        } while (a < e - d && ++n < maxschritte);
    }
    punkte.push_back(ellipsenpunkt(mx, my, rx, ry, drehung, e));
}

bool bogenumriss(int32_t i, TUmriss &punkte)
{
    if (objektart(i) != art_bogen)
        return false;
    double mx = 0, my = 0, rx = 0, ry = 0;
    float s = 0, e = 0, r = 0;
    bogendaten(i, mx, my, rx, ry, s, e, r);
    bogenabtastung(mx, my, rx, ry, s, e, r, umfangschritt(rx, ry),
                   std::fabs(double(e) - double(s)) > 1, punkte);
    int16_t stil = 1;
    objektlinienstil(i, stil);
    if (stil < 0)
        punkte.push_back({mx, my});
    return true;
}

void winkelbogenabtastung(double cx, double cy, double anfang, double ende, double radius,
                          TUmriss &punkte)
{
    if (!std::isfinite(anfang) || !std::isfinite(ende))
        return;
    constexpr double grad = std::numbers::pi / 180.0;
    double a = anfang;
    int n = 0;
    do {
        a += 1;
        punkte.push_back({cx + radius * std::cos(a * grad), cy - radius * std::sin(a * grad)});
    } while (a < ende - 1 && ++n < 1000);
}

bool masspunkte_lesen(int32_t i, TMasspunkte &m)
{
    return bemassung_lesen(i, m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4, m.unterart);
}

const tmessdaten *messdatensatz(int32_t i)
{
    if (i < 1 || i > objektanzahlgesamt || objektart(i) != art_bemassung)
        return nullptr;
    return bemassungsliste[datensatznummern[size_t(i)]];
}

void umriss_eckpunkte(int32_t i, TUmriss &punkte)
{
    const TObjektart art = objektart(i);
    if (art != art_polygon && art != art_spline && art != art_verlauf)
        return;
    const Tpolygondaten *p = polygonliste[datensatznummern[size_t(i)]];
    if (!p)
        return;
    const size_t n = std::min({size_t(p->punktzahl), p->xwerte.size(), p->ywerte.size()});
    punkte.reserve(punkte.size() + n);
    for (size_t k = 0; k < n; ++k)
        punkte.push_back({p->xwerte[k], p->ywerte[k]});
}

void umriss_kurve(uint8_t art, uint8_t splineart, const TUmriss &stuetzpunkte, TUmriss &punkte)
{
    std::vector<double> x, y, kx, ky;
    x.reserve(stuetzpunkte.size());
    y.reserve(stuetzpunkte.size());
    for (const TUmrisspunkt &p : stuetzpunkte) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    kurve_flachlegen(art, splineart, x, y, kx, ky);
    const size_t n = std::min(kx.size(), ky.size());
    punkte.reserve(punkte.size() + n);
    for (size_t k = 0; k < n; ++k)
        punkte.push_back({kx[k], ky[k]});
}

void kurvenumriss(int32_t i, TUmriss &punkte)
{
    TUmriss stuetz;
    const TObjektart art = objektart(i);
    if (art == art_bezier) {
        stuetz.resize(4);
        bezierpunkte(i, stuetz[0].x, stuetz[0].y, stuetz[1].x, stuetz[1].y, stuetz[2].x,
                     stuetz[2].y, stuetz[3].x, stuetz[3].y);
        umriss_kurve(art_bezier, 0, stuetz, punkte);
    } else if (art == art_spline) {
        umriss_eckpunkte(i, stuetz);
        uint8_t typ = 0;
        splineart(i, typ);
        umriss_kurve(art_spline, typ, stuetz, punkte);
    }
}

namespace {

// Whether the segment a–b meets the open rectangle: no separating axis among x, y and the
// segment's normal.
bool strecke_trifft_offen(const TGanzpunkt &a, const TGanzpunkt &b, int64_t x1, int64_t y1,
                          int64_t x2, int64_t y2)
{
    if (std::max(a.x, b.x) <= x1 || std::min(a.x, b.x) >= x2)
        return false;
    if (std::max(a.y, b.y) <= y1 || std::min(a.y, b.y) >= y2)
        return false;
    const int128 nx = -(int128(b.y) - a.y), ny = int128(b.x) - a.x;
    if (nx == 0 && ny == 0)
        return true;
    const int128 s = nx * a.x + ny * a.y;
    const int128 ecken[4] = {nx * x1 + ny * y1, nx * x2 + ny * y1, nx * x1 + ny * y2,
                             nx * x2 + ny * y2};
    const int128 lo = std::min({ecken[0], ecken[1], ecken[2], ecken[3]});
    const int128 hi = std::max({ecken[0], ecken[1], ecken[2], ecken[3]});
    return s > lo && s < hi;
}

// Even-odd test of a point given in doubled coordinates (half-open rule for vertex rows).
bool doppelt_innen(const TGanzpolygon &polygon, int128 px, int128 py)
{
    const size_t n = polygon.size();
    bool innen = false;
    for (size_t k = 0; k < n; ++k) {
        const TGanzpunkt &a = polygon[k];
        const TGanzpunkt &b = polygon[(k + 1) % n];
        const int128 ay = int128(a.y) * 2, by = int128(b.y) * 2;
        if ((ay > py) == (by > py))
            continue;
        const int128 ax = int128(a.x) * 2, bx = int128(b.x) * 2;
        const int128 links = (px - ax) * (by - ay), rechts = (bx - ax) * (py - ay);
        if (by > ay ? links < rechts : links > rechts)
            innen = !innen;
    }
    return innen;
}

} // namespace

bool ganz_trifft_rechteck(const TGanzpolygon &polygon, int64_t x1, int64_t y1, int64_t x2,
                          int64_t y2)
{
    const size_t n = polygon.size();
    if (n == 0 || x1 >= x2 || y1 >= y2)
        return false;
    for (size_t k = 0; k < n; ++k)
        if (strecke_trifft_offen(polygon[k], polygon[(k + 1) % n], x1, y1, x2, y2))
            return true;
    // No edge runs through the rectangle: it lies wholly inside or wholly outside.
    return n >= 3 && doppelt_innen(polygon, int128(x1) + x2, int128(y1) + y2);
}

bool ganz_innen(const TGanzpolygon &polygon, int64_t x, int64_t y)
{
    // The cell centre in doubled coordinates never lies on a vertex row.
    return polygon.size() >= 3 && doppelt_innen(polygon, int128(x) * 2 + 1, int128(y) * 2 + 1);
}
