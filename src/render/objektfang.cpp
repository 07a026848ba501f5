#include "render/objektfang.h"

#include "kernel/auswahlzustand.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bemassungselement.h"
#include "kernel/clipping.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/fuellattribute.h"
#include "kernel/geometrie.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/raster.h"
#include "kernel/raumindex.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/mauszeiger.h"
#include "platform/rundung.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtshilfen.h"
#include "view/ansichtsziele.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

uint8_t kurvenanzeigen = 1;
uint8_t punktgefangen = 0;
double fangabstand = 1e7;
double fangweite = 0;
TPoint fangmausposition{};
double letztekantex1 = 0, letztekantey1 = 0, letztekantex2 = 0, letztekantey2 = 0;
double kantenfusspunktx = 0, kantenfusspunkty = 0;
uint8_t kantenbindung = 0;
double mittelpunktx = 0, mittelpunkty = 0;
uint8_t hilfslinie_erkannt = 0, endloshilfslinie_erkannt = 0;
uint8_t hilfslinienbegrenzung_aus = 0;

namespace {

constexpr double nichtsgefunden = 1e7;

bool art_an(TFangart a) { return fangarten[a] != 0; }

bool ist_gerade(TObjektart a) { return a == art_linie || a == art_mauerkante; }

// Halves away from the origin, as the grid and the rulers round.
double runden_weg_von_null(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

bool endlich(double v) { return std::isfinite(v); }

} // namespace

void hilfslinie_begrenzen(int32_t i, double &x1, double &y1, double &x2, double &y2)
{
    hilfslinie_erkannt = 0;
    endloshilfslinie_erkannt = 0;
    int16_t stil = 0;
    objektlinienstil(i, stil);
    // The line under point edit with the edge snap stands for the whole straight line.
    const bool gebunden = i == gefundenesobjekt && art_an(fa_kanten) && werkzeugcode == wz_punktbearbeitung &&
                          objektart(i) == art_linie && zaungezeichnet == 1;
    const bool endlos = stil >= 60 && stil <= 69;
    if (stil >= 50 || gebunden)
        hilfslinie_erkannt = 1;
    if (((endlos && hilfslinienbegrenzung_aus == 0) || gebunden) && pixelgroesse > 0) {
        hilfslinie_begrenzt = 1;
        const double p = pixelgroesse;
        double a = (x1 - ansichtlinks) / p, b = (y1 - ansichtoben) / p;
        double c = (x2 - ansichtlinks) / p, d = (y2 - ansichtoben) / p;
        rechteckschnittpunkte(a, b, c, d, 0, 0, flaechenbreite(), flaechenhoehe());
        x1 = a * p + ansichtlinks;
        y1 = b * p + ansichtoben;
        x2 = c * p + ansichtlinks;
        y2 = d * p + ansichtoben;
    }
    if (endlos)
        endloshilfslinie_erkannt = 1;
}

bool objektfangbar(int32_t i)
{
    if (i < 1 || i > objektanzahl)
        return false;
    const TObjektart art = objektart(i);
    if (art == art_gruppenanfang || art == art_gruppenende || art == art_linie14)
        return false;
    // Live elements only: an element undone (state above undostufe) is not on the screen and
    // offers nothing to snap to.
    if (!objekt_lebt(i))
        return false;

    uint8_t l = 1, s = 1;
    ebene(i, l);
    unterebene(i, s);
    l = ebene_gueltig(l);
    s = ebene_gueltig(s);
    const bool hilfslinie = isthilfslinie(i);
    const bool aktiv = l == aktiveebene;
    const bool ebene_ok =
        ((aktiv || hilfslinie) &&
         (fangaktiveunterebene || fangsichtbareunterebenen || fangalleebenen)) ||
        (alleebenensichtbar && fangalleebenen) ||
        (!aktiv && ebenenanzeigemodus == 1 && fangalleebenen) ||
        (ebenenanzeigemodus == 2 && ebenensichtbarkeit[0][l] && fangalleebenen);
    if (!ebene_ok)
        return false;
    const bool v = ebenensichtbarkeit[l][s] != 0;
    const uint8_t m = unterebenenanzeigemodi[l];
    const bool unterebene_ok =
        (((s == aktiveunterebene && aktiv) || hilfslinie) && fangaktiveunterebene) ||
        (alleebenensichtbar && !aktiv && fangalleebenen) ||
        (alleebenensichtbar && aktiv && fangsichtbareunterebenen) ||
        (((v && m == 2) || m == 1) && aktiv && fangsichtbareunterebenen) ||
        ((s == aktiveunterebenen[l] || v || m == 1) && !aktiv && fangalleebenen);
    if (!unterebene_ok)
        return false;

    switch (art) {
    case art_bemassung:
        return bemassungenanzeigen != 0;
    case art_bitmap:
        return bitmapsanzeigen != 0;
    case art_verlauf:
        return verlaeufeanzeigen != 0;
    case art_text:
        return beschriftungenanzeigen != 0;
    case art_linie:
    case art_mauerkante: {
        int16_t stil = 0;
        objektlinienstil(i, stil);
        return (stil >= 50 && stil <= 69) ? hilfslinienanzeigen != 0 : linienanzeigen != 0;
    }
    case art_bezier:
    case art_spline:
        if (!kurvenanzeigen)
            return false;
        [[fallthrough]];
    case art_bogen:
    case art_polygon: {
        // Filled shapes count as areas or hatches, open ones as lines.
        int16_t stil = 0;
        objektlinienstil(i, stil);
        if (stil >= 0)
            return linienanzeigen != 0;
        QString name;
        schraffurname(i, name);
        return name.isEmpty() ? flaechenanzeigen != 0 : schraffurenanzeigen != 0;
    }
    default:
        return true;
    }
}

namespace {

bool fangbar(int32_t i) { return objektfangbar(i); }

// Everything one search works with, in pixels unless named otherwise.
struct Suche {
    double cx = 0, cy = 0;     // cursor, pixels
    double r = 0;              // fangradius
    double p = 1;              // pixelgroesse
    double zx = 0, zy = 0;     // cursor, drawing units
    double bl = 0, bo = 0, br = 0, bu = 0; // search box, drawing units
    double ergx = 0, ergy = 0; // best point so far
    bool kante_genommen = false;
    uint32_t pruefzeit = 0;    // tick of the last look at the cursor
    bool abgebrochen = false;

    double px(double x) const { return (x - ansichtlinks) / p; }
    double py(double y) const { return (y - ansichtoben) / p; }

    // Boxes overlap unless both x or both y lie beyond the same side of the search box.
    bool box_trifft(double x1, double y1, double x2, double y2) const
    {
        return !((x1 < bl && x2 < bl) || (x1 > br && x2 > br) || (y1 < bo && y2 < bo) ||
                 (y1 > bu && y2 > bu));
    }

    // Point rule: the nearest point within the radius; equal distances keep the earlier one.
    void punkt(double x, double y)
    {
        // hypot is never below either leg.
        if (!(std::fabs(x - cx) <= r && std::fabs(y - cy) <= r))
            return;
        const double d = std::hypot(x - cx, y - cy);
        if (d < fangabstand && d <= r) {
            fangabstand = d;
            ergx = x;
            ergy = y;
        }
    }

    // Fixed rank: within the radius it counts as r − 1, whatever its true distance.
    void rang(double x, double y)
    {
        const double d = std::hypot(x - cx, y - cy);
        if (d < fangabstand && d <= r) {
            fangabstand = r - 1;
            ergx = x;
            ergy = y;
        }
    }

    // Edge rule for the segment (pixels): the foot of the perpendicular, counted as at least
    // r − 1 away, so a true point closer than that always wins.
    void kante(double x1, double y1, double x2, double y2)
    {
        if (!endlich(x1) || !endlich(y1) || !endlich(x2) || !endlich(y2))
            return;
        // The plain walk measures every edge, as the tests compare.
        if (raumindexaus != 1 && lot_sicher_weiter(cx, cy, x1, y1, x2, y2, r))
            return;
        double fx = 0, fy = 0;
        lotfusspunkt(fx, fy, x1, y1, x2, y2, cx, cy);
        if (fx < std::min(x1, x2) - 1 || fx > std::max(x1, x2) + 1 ||
            fy < std::min(y1, y2) - 1 || fy > std::max(y1, y2) + 1)
            return;
        const double d = std::max(std::hypot(fx - cx, fy - cy), r - 1);
        if (d < fangabstand && d <= r) {
            fangabstand = r - 1;
            ergx = fx;
            ergy = fy;
            letztekantex1 = x1;
            letztekantey1 = y1;
            letztekantex2 = x2;
            letztekantey2 = y2;
            kantenfusspunktx = fx;
            kantenfusspunkty = fy;
            kante_genommen = true;
        }
    }

    // Arc samples: their true distance, then the radius less one as for an edge.
    void bogenpunkt(double x, double y)
    {
        const double d = std::hypot(x - cx, y - cy);
        if (d < fangabstand && d <= r) {
            fangabstand = r - 1;
            ergx = x;
            ergy = y;
        }
    }

    // Intersection rule, drawing units: strictly nearer than the best and than the radius.
    void schnitt(double x, double y)
    {
        const double grenze = std::min(fangabstand, fangweite);
        if (!(std::fabs(x - zx) < grenze && std::fabs(y - zy) < grenze))
            return;
        const double d = std::hypot(x - zx, y - zy);
        if (d < fangabstand && d < fangweite) {
            fangabstand = d;
            ergx = px(x);
            ergy = py(y);
        }
    }

    // The intersection passes give up once the mouse has moved on.
    bool maus_weiter(uint32_t intervall)
    {
        const uint32_t jetzt = GetTickCount();
        if (uint32_t(jetzt - pruefzeit) <= intervall)
            return false;
        const TPoint c = GetCursorPos();
        if (std::abs(int64_t(c.x) - fangmausposition.x) > int64_t(r) ||
            std::abs(int64_t(c.y) - fangmausposition.y) > int64_t(r)) {
            abgebrochen = true;
            return true;
        }
        pruefzeit = jetzt;
        return false;
    }
};

// Point at parameter angle a (degrees) of an ellipse turned by h, drawing units.
void bogenpunkt_berechnen(double mx, double my, double rx, double ry, float h, double a,
                          double &x, double &y)
{
    const double p = rx * cosinusgrad(float(a)), q = -ry * sinusgrad(float(a));
    const double ch = cosinusgrad(h), sh = sinusgrad(h);
    x = mx + p * ch + q * sh;
    y = my - p * sh + q * ch;
}

struct Bogen {
    double mx = 0, my = 0, rx = 0, ry = 0;
    float start = 0, ende = 0, drehung = 0;
};

Bogen bogen_lesen(int32_t i)
{
    Bogen b;
    bogendaten(i, b.mx, b.my, b.rx, b.ry, b.start, b.ende, b.drehung);
    return b;
}

// The cursor (drawing units) lies within the ring of the arc widened by the snap radius.
bool bogen_im_fangbereich(const Bogen &b, const Suche &s)
{
    const double d = std::hypot(s.zx - b.mx, s.zy - b.my);
    return d >= std::min(b.rx, b.ry) - fangweite && d <= std::max(b.rx, b.ry) + fangweite;
}

// Samples an arc every 0.1 degree from its start until the angle reaches or passes its end.
void bogen_abtasten(const Bogen &b, std::vector<float> &xs, std::vector<float> &ys)
{
    xs.clear();
    ys.clear();
    const double start = b.start, ende = b.ende;
    if (!endlich(start) || !endlich(ende) || ende - start > 100000)
        return;
    double x = 0, y = 0;
    bogenpunkt_berechnen(b.mx, b.my, b.rx, b.ry, b.drehung, start, x, y);
    xs.push_back(float(x));
    ys.push_back(float(y));
    for (int64_t k = 1;; ++k) {
        const double a = start + 0.1 * double(k);
        bogenpunkt_berechnen(b.mx, b.my, b.rx, b.ry, b.drehung, a, x, y);
        xs.push_back(float(x));
        ys.push_back(float(y));
        if (a >= ende)
            break;
    }
}

bool in_box(double x, double y, double x1, double y1, double x2, double y2, double rand = 0)
{
    return x >= std::min(x1, x2) - rand && x <= std::max(x1, x2) + rand &&
           y >= std::min(y1, y2) - rand && y <= std::max(y1, y2) + rand;
}

// Whether the segment (drawing units) comes near the search box: its box overlaps, and the
// box does not lie wholly on one side of its line.
bool strecke_im_fangbereich(const Suche &s, double x1, double y1, double x2, double y2)
{
    if (!s.box_trifft(x1, y1, x2, y2))
        return false;
    const double dx = x2 - x1, dy = y2 - y1;
    auto seite = [&](double x, double y) { return dx * (y - y1) - dy * (x - x1); };
    const double a = seite(s.bl, s.bo), b = seite(s.br, s.bo), c = seite(s.bl, s.bu),
                 d = seite(s.br, s.bu);
    return !((a > 0 && b > 0 && c > 0 && d > 0) || (a < 0 && b < 0 && c < 0 && d < 0));
}

// The segment of a line element after clipping an endless construction line.
struct Strecke {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

Strecke linie_lesen(int32_t i)
{
    Strecke l;
    linienpunkte(i, l.x1, l.y1, l.x2, l.y2);
    // Only endless construction lines and the line under point edit are clipped; the style
    // is read once here, since the search reads every line of the drawing.
    int16_t stil = 0;
    objektlinienstil(i, stil);
    if ((stil >= 60 && stil <= 69) || i == gefundenesobjekt)
        hilfslinie_begrenzen(i, l.x1, l.y1, l.x2, l.y2);
    return l;
}

// Binding side of the drawing frame: left or top.
bool bindung_links()
{
    return (blattbreite > blatthoehe) != (blattbreite < 300 && blatthoehe < 300);
}

// Sheet and frame as (left, top, right, bottom) in drawing units.
void blattrahmen(double r[2][4])
{
    const double l = blattlinks, o = blattoben;
    r[0][0] = l;
    r[0][1] = o;
    r[0][2] = l + blattbreite;
    r[0][3] = o + blatthoehe;
    const bool links = bindung_links();
    r[1][0] = l + (links ? 20 : 5);
    r[1][1] = o + (links ? 5 : 20);
    r[1][2] = l + blattbreite - 5;
    r[1][3] = o + blatthoehe - 5;
}

// The candidates of the running search in index order: those with fangmarke 1, and those the
// polygon pass marks (lines and polygons near the cursor, in or out of groups).
std::vector<int32_t> kandidaten;
std::vector<int32_t> polygonkandidaten;
// The segments of the line candidates, read once per search (beside each list, unused for
// other kinds).
std::vector<Strecke> kandidatenstrecken, polygonstrecken;
std::vector<float> sehnenax, sehnenay, sehnenbx, sehnenby;

void elementpunkte(Suche &s, int32_t i, const Strecke &l)
{
    const TObjektart art = objektart(i);
    const bool ende = art_an(fa_endpunkte), mitte = art_an(fa_mittelpunkte),
               quadrant = art_an(fa_quadrantenpunkte), kanten = art_an(fa_kanten);
    switch (art) {
    case art_linie:
    case art_mauerkante: {
        const double x1 = s.px(l.x1), y1 = s.py(l.y1), x2 = s.px(l.x2), y2 = s.py(l.y2);
        if (kanten)
            s.kante(x1, y1, x2, y2);
        if (ende) {
            s.punkt(x1, y1);
            s.punkt(x2, y2);
        }
        if (mitte)
            s.punkt((x1 + x2) / 2, (y1 + y2) / 2);
        break;
    }
    case art_bogen: {
        const Bogen b = bogen_lesen(i);
        if (kanten && bogen_im_fangbereich(b, s)) {
            // The nearest whole-degree sample stands for the arc's edge.
            const int64_t von = Round(b.start), bis = Round(b.ende) - 1;
            double bestx = 0, besty = 0, bestd = INFINITY;
            for (int64_t a = von; a <= bis && a - von < 100000; ++a) {
                double x = 0, y = 0;
                bogenpunkt_berechnen(b.mx, b.my, b.rx, b.ry, b.drehung, double(a), x, y);
                const double d = std::hypot(s.px(x) - s.cx, s.py(y) - s.cy);
                if (d < bestd) {
                    bestd = d;
                    bestx = s.px(x);
                    besty = s.py(y);
                }
            }
            if (std::isfinite(bestd))
                s.bogenpunkt(bestx, besty);
        }
        double x = 0, y = 0;
        if (ende && b.start + 360 != b.ende) {
            bogenpunkt_berechnen(b.mx, b.my, b.rx, b.ry, b.drehung, b.start, x, y);
            s.punkt(s.px(x), s.py(y));
            bogenpunkt_berechnen(b.mx, b.my, b.rx, b.ry, b.drehung, b.ende, x, y);
            s.punkt(s.px(x), s.py(y));
        }
        if (mitte)
            s.punkt(s.px(b.mx), s.py(b.my));
        if (quadrant) {
            const int64_t von = Round(b.start), bis = Round(b.ende);
            for (int64_t a = von; a < bis && a - von < 100000; a += 90) {
                bogenpunkt_berechnen(b.mx, b.my, b.rx, b.ry, b.drehung, double(a), x, y);
                s.punkt(s.px(x), s.py(y));
            }
        }
        break;
    }
    case art_bemassung: {
        const tmessdaten *m = bemassungsdatensatz(i);
        if (!m || !ende)
            break;
        s.punkt(s.px(m->x1), s.py(m->y1));
        s.punkt(s.px(m->x2), s.py(m->y2));
        if (m->art > 11) {
            s.punkt(s.px(m->x3), s.py(m->y2));
            s.punkt(s.px(m->x4), s.py(m->y2));
        }
        break;
    }
    case art_bitmap: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        bitmapecken(i, x1, y1, x2, y2, x3, y3);
        const double x4 = x2 - x1 + x3, y4 = y2 - y1 + y3;
        // Corners 1, 2, 3 and 4 = 2 - 1 + 3; the sides run 1-2, 2-4, 4-3, 3-1.
        const double ex[4] = {s.px(x1), s.px(x2), s.px(x3), s.px(x4)};
        const double ey[4] = {s.py(y1), s.py(y2), s.py(y3), s.py(y4)};
        constexpr int umlauf[5] = {0, 1, 3, 2, 0};
        if (kanten)
            for (int k = 0; k < 4; ++k)
                s.kante(ex[umlauf[k]], ey[umlauf[k]], ex[umlauf[k + 1]], ey[umlauf[k + 1]]);
        if (ende)
            for (int k = 0; k < 4; ++k)
                s.punkt(ex[k], ey[k]);
        break;
    }
    case art_polygon:
    case art_spline:
    case art_verlauf: {
        const bool kantenhier =
            kanten && (art == art_polygon ||
                       (art == art_verlauf && [&] {
                            uint8_t wert = 0, g = 0, h = 0;
                            verlaufsoptionen(i, wert, g, h);
                            return wert != 4;
                        }()));
        const bool mitten = mitte && art == art_polygon;
        if (!kantenhier && !ende && !mitten)
            break;
        uint16_t n = 0;
        polygonpunkte_holen(i, n);
        n = uint16_t(std::min<size_t>(n, std::min(punktliste2x.size(), punktliste2y.size())));
        if (kantenhier)
            for (uint16_t k = 0; k + 1 < n; ++k)
                s.kante(s.px(punktliste2x[k]), s.py(punktliste2y[k]), s.px(punktliste2x[k + 1]),
                        s.py(punktliste2y[k + 1]));
        if (ende)
            for (uint16_t k = 0; k < n; ++k)
                s.punkt(s.px(punktliste2x[k]), s.py(punktliste2y[k]));
        if (mitten)
            for (uint16_t k = 0; k + 1 < n; ++k)
                s.punkt(s.px((punktliste2x[k] + punktliste2x[k + 1]) / 2),
                        s.py((punktliste2y[k] + punktliste2y[k + 1]) / 2));
        break;
    }
    case art_bezier: {
        if (!ende)
            break;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
        bezierpunkte(i, x1, y1, x2, y2, x3, y3, x4, y4);
        s.punkt(s.px(x1), s.py(y1));
        s.punkt(s.px(x4), s.py(y4));
        break;
    }
    default:
        break;
    }
}

// The elements a search can take anything from, in index order: what the spatial index finds
// near the search box, widened by the tolerance of the intersection boxes (one drawing unit)
// and two pixels against rounding; every element it keeps no extents for (group markers
// among them, so that group depths count as over the whole drawing); and the line under point
// edit, which the edge snap clips like an endless line. Whatever lies farther away offers no
// point within the radius.
std::vector<int32_t> naehe;
// The lines of the index's answer that surely lie too far from the cursor for every rule, in
// no order, the lowest first: only those before the first line marked are ever taken, mostly
// none or a few.
std::vector<int32_t> naehefern;

// Puts the lowest number of naehefern first.
void niedrigste_nach_vorn()
{
    const auto it = std::min_element(naehefern.begin(), naehefern.end());
    if (it != naehefern.end())
        std::iter_swap(naehefern.begin(), it);
}

std::vector<TRaumkandidat> naeheantwort;

// Whether a line of the index's answer surely lies too far from the cursor for every rule,
// judged by its kept box alone (its segment is a diagonal of that box). Each rule reaches
// less far: points and edge feet (an edge's foot up to one pixel beyond the line's box), the
// intersections on the line (one unit beyond its box), and the lines the intersection pass
// takes at all (those crossing the search box).
bool linie_fern(const Suche &s, const TRaumkandidat &k)
{
    const double x1 = k.x1, y1 = k.y1, x2 = k.x2, y2 = k.y2, px = s.zx, py = s.zy;
    const double groesse = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2),
                                     std::fabs(px), std::fabs(py)});
    if (!(groesse < 1e12))
        return false;
    const double r = std::max(s.r, 0.0) * s.p;
    const double grenze =
        std::max({r + 1.5 * s.p, 1.5 * r, r + 1.5}) + 1e-3 + 1e-6 * groesse;
    return diagonalen_weiter_als(x1, y1, x2, y2, px, py, grenze);
}

void naehe_sammeln(const Suche &s)
{
    const double rand =
        std::max(2 * s.p, 1.0) + 1e-6 * (1 + std::fabs(s.zx) + std::fabs(s.zy));
    raumindex_kasten_kandidaten(s.bl - rand, s.bo - rand, s.br + rand, s.bu + rand, objektanzahl,
                                naeheantwort);
    // The plain walk applies every rule to every element, as the tests compare.
    const bool abkuerzen = raumindexaus != 1;
    const int32_t g = gefundenesobjekt;
    naehe.clear();
    naehefern.clear();
    for (const TRaumkandidat &k : naeheantwort) {
        if (abkuerzen && k.nr != g && ist_gerade(k.art) && linie_fern(s, k))
            naehefern.push_back(k.nr);
        else
            naehe.push_back(k.nr);
    }
    if (g >= 1 && g <= std::min(objektanzahl, objektkapazitaet))
        naehe.push_back(g);
    if (!std::is_sorted(naehe.begin(), naehe.end()))
        nummern_sortieren(naehe);
    naehe.erase(std::unique(naehe.begin(), naehe.end()), naehe.end());
    niedrigste_nach_vorn();
}

// Candidate marking, for the element pass and both intersection passes at once.
void kandidaten_markieren(Suche &s, bool polygonpass)
{
    // Only the last search's candidates can carry a mark.
    for (int32_t i : kandidaten)
        if (i >= 1 && i <= objektkapazitaet)
            fangmarke_setzen(i, 0);
    kandidaten.clear();
    polygonkandidaten.clear();
    kandidatenstrecken.clear();
    polygonstrecken.clear();
    naehe_sammeln(s);
    int32_t tiefe = 0;
    bool gruppe_trifft = true;
    const bool symbolziehen = werkzeugcode == wz_auswahl_ziehen;
    bool linie_markiert = false;
    // The near elements in order, and before each the far lines lower than it, as long as no
    // line is marked.
    size_t k = 0;
    for (;;) {
        int32_t i = 0;
        if (!linie_markiert && !naehefern.empty() &&
            (k == naehe.size() || naehefern.front() < naehe[k])) {
            i = naehefern.front();
            naehefern.front() = naehefern.back();
            naehefern.pop_back();
            niedrigste_nach_vorn();
        } else if (k < naehe.size()) {
            if (k % elementblock == 0)
                elemente_laden(std::span(naehe).subspan(k, std::min(elementblock, naehe.size() - k)));
            i = naehe[k++];
        } else
            break;
        const TObjektart art = objektart(i);
        fangmarke_setzen(i, 0);
        if (art == art_gruppenanfang) {
            if (tiefe == 0) {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                gruppenrahmen(i, x1, y1, x2, y2);
                gruppe_trifft = s.box_trifft(x1, y1, x2, y2);
            }
            ++tiefe;
            continue;
        }
        if (art == art_gruppenende) {
            if (tiefe > 0)
                --tiefe;
            continue;
        }
        if (art == art_linie14 || art == art_text || art == art_fliesstext)
            continue;
        // A far line adds nothing to any pass. Only its mark would: the first line marked
        // takes away in the intersection pass the mark of every later line that does not
        // cross the search box, so far lines before it are taken above, and none after.
        // Lines and polygons need their box for the polygon pass as well.
        int8_t linienbox = -1; // -1 not computed
        Strecke l;
        if (ist_gerade(art)) {
            l = linie_lesen(i);
            linienbox = s.box_trifft(l.x1, l.y1, l.x2, l.y2);
        }
        int8_t ok = -1; // fangbar, computed once
        auto fangbar_hier = [&] {
            if (ok < 0)
                ok = fangbar(i);
            return ok == 1;
        };
        if (polygonpass) {
            bool trifft = false;
            if (linienbox >= 0)
                trifft = linienbox == 1;
            else if (art == art_polygon) {
                uint16_t n = 0;
                polygonpunkte_holen(i, n);
                n = uint16_t(
                    std::min<size_t>(n, std::min(punktliste2x.size(), punktliste2y.size())));
                double l = 1e9, o = 1e9, r = -1e9, u = -1e9;
                for (uint16_t k = 0; k < n; ++k) {
                    l = std::min(l, punktliste2x[k]);
                    r = std::max(r, punktliste2x[k]);
                    o = std::min(o, punktliste2y[k]);
                    u = std::max(u, punktliste2y[k]);
                }
                trifft = n > 0 && s.box_trifft(l, o, r, u);
            }
            if (trifft && fangbar_hier()) {
                polygonkandidaten.push_back(i);
                polygonstrecken.push_back(l);
            }
        }
        if (tiefe > 0 && !gruppe_trifft)
            continue;
        if (tiefe == 0 && linienbox == 0)
            continue;
        if (!fangbar_hier())
            continue;
        if (symbolziehen && auswahlmarke(i) == 1)
            continue;
        fangmarke_setzen(i, 1);
        linie_markiert = linie_markiert || ist_gerade(art);
        kandidaten.push_back(i);
        kandidatenstrecken.push_back(l);
    }
}

void elementpass(Suche &s)
{
    if (layoutmodus == 1 && blattrandanzeigen == 1 && art_an(fa_kanten)) {
        double r[2][4];
        blattrahmen(r);
        for (auto &b : r) {
            const double l = s.px(b[0]), o = s.py(b[1]), re = s.px(b[2]), u = s.py(b[3]);
            s.kante(l, o, re, o);
            s.kante(re, o, re, u);
            s.kante(re, u, l, u);
            s.kante(l, u, l, o);
        }
    }
    if (werkzeugcode == wz_polygonzug && art_an(fa_endpunkte)) {
        const size_t n = std::min<size_t>(punktanzahl, std::min(punktlistex.size(), punktlistey.size()));
        for (size_t k = 0; k < n; ++k)
            s.punkt(punktlistex[k], punktlistey[k]);
    }
    for (size_t a = 0; a < kandidaten.size(); ++a)
        if (fangmarke(kandidaten[a]) == 1)
            elementpunkte(s, kandidaten[a], kandidatenstrecken[a]);
}

// The first element of a pair of the line and arc pass, as far as its pairs need it.
struct Erstes {
    bool gerade = false;
    Strecke l;
    Bogen b;
    double bl = 0, bo = 0, br = 0, bu = 0; // its box
    // A line: the distance of the cursor from its straight line, less how far a point that
    // schnittpunkt finds on it may lie off it (drawing units). No intersection on it lies
    // nearer than that.
    double lotabstand = 0;
};

// For a line first in its pairs: schnittpunkt puts every point it finds onto the first line
// (an end point of it, a point of its slope form, or a point off a line that runs within
// epsilon of an axis, within its box widened by one unit), so the distance of the cursor
// from the straight line, less that rounding, bounds every intersection's distance.
double lotabstand_von(const Suche &s, const Strecke &l)
{
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double laenge = std::hypot(dx, dy);
    if (!(laenge > 0) || !std::isfinite(laenge))
        return 0;
    const double groesse = std::max({std::fabs(l.x1), std::fabs(l.y1), std::fabs(l.x2),
                                     std::fabs(l.y2), std::fabs(s.zx), std::fabs(s.zy)}) +
                           fangweite;
    const double unschaerfe = 1e-6 + 1e-12 * groesse + 2e-7 * (1 + 1 / laenge);
    const double lot = std::fabs(dx * (s.zy - l.y1) - dy * (s.zx - l.x1)) / laenge;
    return std::isfinite(lot) ? lot - unschaerfe : 0;
}

// Whether candidate c (a line) comes near the search box; asked once per search.
std::vector<int8_t> im_fangbereich;

bool kandidat_im_fangbereich(const Suche &s, size_t c)
{
    if (im_fangbereich[c] < 0) {
        const Strecke &m = kandidatenstrecken[c];
        im_fangbereich[c] = strecke_im_fangbereich(s, m.x1, m.y1, m.x2, m.y2);
    }
    return im_fangbereich[c] == 1;
}

// A line with the chords of an arc: the points within the line's box and the chord's box.
void linie_mit_sehnen(Suche &s, const Strecke &l, const std::vector<float> &xs,
                      const std::vector<float> &ys)
{
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        double x = 0, y = 0;
        schnittpunkt(x, y, l.x1, l.y1, l.x2, l.y2, xs[k], ys[k], xs[k + 1], ys[k + 1]);
        if ((x != 0 || y != 0) && in_box(x, y, l.x1, l.y1, l.x2, l.y2) &&
            in_box(x, y, xs[k], ys[k], xs[k + 1], ys[k + 1]))
            s.schnitt(x, y);
    }
}

// One pair of the line and arc pass: the first element e (its chords in sehnenax/ay when an
// arc) with the later candidate w. A line w that does not come near the search box loses
// its mark for the rest of the pass.
void paar_schneiden(Suche &s, const Erstes &e, size_t c, bool ll, bool lb, bool bb)
{
    const int32_t w = kandidaten[c];
    const Strecke &m = kandidatenstrecken[c];
    const TObjektart artw = objektart(w);
    const Strecke &l = e.l;
    if (e.gerade && ist_gerade(artw) && ll) {
        if (!kandidat_im_fangbereich(s, c)) {
            fangmarke_setzen(w, 0);
            return;
        }
        // The plain walk intersects every pair, as the tests compare.
        if (raumindexaus != 1 && e.lotabstand >= std::min(fangabstand, fangweite))
            return;
        double x = 0, y = 0;
        schnittpunkt(x, y, l.x1, l.y1, l.x2, l.y2, m.x1, m.y1, m.x2, m.y2);
        if ((x != 0 || y != 0) && in_box(x, y, l.x1, l.y1, l.x2, l.y2, 1) &&
            in_box(x, y, m.x1, m.y1, m.x2, m.y2, 1))
            s.schnitt(x, y);
    } else if (e.gerade && artw == art_bogen && lb) {
        const Bogen bw = bogen_lesen(w);
        const double rm = std::max(bw.rx, bw.ry);
        if (!s.box_trifft(bw.mx - rm, bw.my - rm, bw.mx + rm, bw.my + rm) ||
            !(bw.mx + rm >= e.bl && bw.mx - rm <= e.br && bw.my + rm >= e.bo && bw.my - rm <= e.bu))
            return;
        bogen_abtasten(bw, sehnenbx, sehnenby);
        linie_mit_sehnen(s, l, sehnenbx, sehnenby);
    } else if (!e.gerade && ist_gerade(artw) && lb) {
        if (sehnenax.size() >= 2)
            linie_mit_sehnen(s, m, sehnenax, sehnenay);
    } else if (!e.gerade && artw == art_bogen && bb) {
        const Bogen bw = bogen_lesen(w);
        const double rm = std::max(bw.rx, bw.ry);
        if (!bogen_im_fangbereich(bw, s) ||
            !s.box_trifft(bw.mx - rm, bw.my - rm, bw.mx + rm, bw.my + rm) ||
            !(bw.mx + rm >= e.bl && bw.mx - rm <= e.br && bw.my + rm >= e.bo && bw.my - rm <= e.bu))
            return;
        bogen_abtasten(bw, sehnenbx, sehnenby);
        for (size_t k = 0; k + 1 < sehnenax.size(); ++k) {
            if (!strecke_im_fangbereich(s, sehnenax[k], sehnenay[k], sehnenax[k + 1],
                                        sehnenay[k + 1]))
                continue;
            for (size_t j = 0; j + 1 < sehnenbx.size(); ++j) {
                if (!strecke_im_fangbereich(s, sehnenbx[j], sehnenby[j], sehnenbx[j + 1],
                                            sehnenby[j + 1]))
                    continue;
                double x = 0, y = 0;
                schnittpunkt(x, y, sehnenax[k], sehnenay[k], sehnenax[k + 1], sehnenay[k + 1],
                             sehnenbx[j], sehnenby[j], sehnenbx[j + 1], sehnenby[j + 1]);
                if ((x != 0 || y != 0) &&
                    in_box(x, y, sehnenax[k], sehnenay[k], sehnenax[k + 1], sehnenay[k + 1]) &&
                    in_box(x, y, sehnenbx[j], sehnenby[j], sehnenbx[j + 1], sehnenby[j + 1]))
                    s.schnitt(x, y);
            }
        }
    }
}

// Lines with lines, lines with arcs, arcs with arcs: every marked candidate with every later
// one still marked. Marks are only ever taken away in the pass, so the candidates still
// marked are kept in a list that each round shortens: the first line near the cursor takes
// away every line that does not come near, and the rounds after it meet only the few left.
std::vector<uint32_t> offen;

void linienbogenschnitte_fangen(Suche &s)
{
    const bool ll = art_an(fa_linienschnitte), lb = art_an(fa_linienkreisschnitte),
               bb = art_an(fa_kreisschnitte);
    s.pruefzeit = GetTickCount();
    offen.clear();
    im_fangbereich.assign(kandidaten.size(), -1);
    for (size_t a = 0; a < kandidaten.size(); ++a)
        if (fangmarke(kandidaten[a]) == 1)
            offen.push_back(uint32_t(a));
    // Every later line still marked comes near the search box.
    bool bereinigt = false;
    for (size_t p = 0; p < offen.size(); ++p) {
        const size_t a = offen[p];
        const int32_t i = kandidaten[a];
        if (s.maus_weiter(5))
            return;
        if (fangmarke(i) != 1)
            continue;
        const TObjektart art = objektart(i);
        Erstes e;
        e.gerade = ist_gerade(art);
        if (e.gerade ? !(ll || lb) : !(art == art_bogen && (lb || bb)))
            continue;
        if (e.gerade) {
            e.l = kandidatenstrecken[a];
            e.bl = std::min(e.l.x1, e.l.x2);
            e.br = std::max(e.l.x1, e.l.x2);
            e.bo = std::min(e.l.y1, e.l.y2);
            e.bu = std::max(e.l.y1, e.l.y2);
            e.lotabstand = lotabstand_von(s, e.l);
        } else {
            e.b = bogen_lesen(i);
            if (!bogen_im_fangbereich(e.b, s)) {
                fangmarke_setzen(i, 0);
                continue;
            }
            bogen_abtasten(e.b, sehnenax, sehnenay);
            const double rm = std::max(e.b.rx, e.b.ry);
            e.bl = e.b.mx - rm;
            e.br = e.b.mx + rm;
            e.bo = e.b.my - rm;
            e.bu = e.b.my + rm;
        }
        if (!s.box_trifft(e.bl, e.bo, e.br, e.bu))
            continue;
        // A line that lies farther off than the best point so far can give no point, and once
        // a line has taken away the marks of the later lines not near the search box it has
        // nothing left to take away either: its round would change nothing.
        if (e.gerade && raumindexaus != 1 && e.lotabstand >= std::min(fangabstand, fangweite) &&
            (bereinigt || !ll))
            continue;
        size_t behalten = p + 1;
        for (size_t q = p + 1; q < offen.size(); ++q) {
            const size_t c = offen[q];
            const int32_t w = kandidaten[c];
            if (fangmarke(w) != 1)
                continue;
            paar_schneiden(s, e, c, ll, lb, bb);
            if (fangmarke(w) == 1)
                offen[behalten++] = uint32_t(c);
        }
        offen.resize(behalten);
        bereinigt = bereinigt || (e.gerade && ll);
    }
}

// A point on a line (drawing units) against one polygon segment; a point within 1e-4 of a
// vertical or horizontal segment is put onto it first.
void linie_segment(Suche &s, const Strecke &l, double x1, double y1, double x2, double y2)
{
    double x = 0, y = 0;
    schnittpunkt(x, y, l.x1, l.y1, l.x2, l.y2, x1, y1, x2, y2);
    if ((x == 0 && y == 0) || !in_box(x, y, l.x1, l.y1, l.x2, l.y2))
        return;
    if (std::abs(x1 - x2) < 1e-12 && std::abs(x - x1) < 1e-4)
        x = x1;
    if (std::abs(y1 - y2) < 1e-12 && std::abs(y - y1) < 1e-4)
        y = y1;
    if (in_box(x, y, x1, y1, x2, y2))
        s.schnitt(x, y);
}

bool gefuellt(int32_t i)
{
    int16_t stil = 0;
    objektlinienstil(i, stil);
    return stil < 0;
}

void polygon_laden(int32_t i, std::vector<float> &xs, std::vector<float> &ys)
{
    uint16_t n = 0;
    polygonpunkte_holen(i, n);
    n = uint16_t(std::min<size_t>(n, std::min(punktliste2x.size(), punktliste2y.size())));
    xs.assign(punktliste2x.begin(), punktliste2x.begin() + n);
    ys.assign(punktliste2y.begin(), punktliste2y.begin() + n);
}

// Lines and polygons against polygon edges.
void polygonschnitte_fangen(Suche &s)
{
    bool polygon = false;
    for (int32_t i : polygonkandidaten)
        if (objektart(i) == art_polygon) {
            polygon = true;
            break;
        }
    if (!polygon)
        return;
    const bool k3 = art_an(fa_linienschnitte), k6 = art_an(fa_linienpolygonschnitte),
               k7 = art_an(fa_polygonschnitte);
    s.pruefzeit = GetTickCount();
    for (size_t a = 0; a < polygonkandidaten.size(); ++a) {
        if (s.maus_weiter(10))
            return;
        const int32_t i = polygonkandidaten[a];
        const bool gerade = ist_gerade(objektart(i));
        const Strecke &l = polygonstrecken[a];
        bool sgefuellt = false;
        if (gerade) {
            if (!(k3 || k6))
                continue;
        } else {
            sgefuellt = gefuellt(i);
            if (!((sgefuellt && (k6 || k7)) || (!sgefuellt && (k3 || k6))))
                continue;
            polygon_laden(i, sehnenax, sehnenay);
        }
        for (size_t c = a + 1; c < polygonkandidaten.size(); ++c) {
            const int32_t w = polygonkandidaten[c];
            const bool wgerade = ist_gerade(objektart(w));
            if (gerade && wgerade)
                continue; // left to the line pass
            if (gerade) {
                const bool wgefuellt = gefuellt(w);
                if (!((wgefuellt && k6) || (!wgefuellt && k3)))
                    continue;
                polygon_laden(w, sehnenbx, sehnenby);
                for (size_t k = 0; k + 1 < sehnenbx.size(); ++k)
                    linie_segment(s, l, sehnenbx[k], sehnenby[k], sehnenbx[k + 1],
                                  sehnenby[k + 1]);
            } else if (wgerade) {
                if (!((sgefuellt && k6) || (!sgefuellt && k3)) || sehnenax.size() < 2)
                    continue;
                const Strecke &m = polygonstrecken[c];
                for (size_t k = 0; k + 1 < sehnenax.size(); ++k)
                    linie_segment(s, m, sehnenax[k], sehnenay[k], sehnenax[k + 1],
                                  sehnenay[k + 1]);
            } else {
                const bool wgefuellt = gefuellt(w);
                if (!((k7 && sgefuellt && wgefuellt) || (k3 && !sgefuellt && !wgefuellt) ||
                      (k6 && sgefuellt != wgefuellt)))
                    continue;
                polygon_laden(w, sehnenbx, sehnenby);
                for (size_t k = 0; k + 1 < sehnenax.size(); ++k)
                    for (size_t j = 0; j + 1 < sehnenbx.size(); ++j) {
                        double x = 0, y = 0;
                        schnittpunkt(x, y, sehnenax[k], sehnenay[k], sehnenax[k + 1],
                                     sehnenay[k + 1], sehnenbx[j], sehnenby[j], sehnenbx[j + 1],
                                     sehnenby[j + 1]);
                        if ((x != 0 || y != 0) &&
                            in_box(x, y, sehnenax[k], sehnenay[k], sehnenax[k + 1],
                                   sehnenay[k + 1]) &&
                            in_box(x, y, sehnenbx[j], sehnenby[j], sehnenbx[j + 1],
                                   sehnenby[j + 1]))
                            s.schnitt(x, y);
                    }
            }
        }
    }
}

// The grid point nearest to the cursor (pixels); false without a usable spacing.
bool rasterpunkt(const Suche &s, double &gx, double &gy)
{
    const double sx = rasterabstand / s.p, sy = yrasterabstand / s.p;
    if (!(sx > 1e-9) || !(sy > 1e-9) || !endlich(sx) || !endlich(sy))
        return false;
    const double ox = s.px(rasterursprungx), oy = s.py(rasterursprungy);
    double x = s.cx, y = s.cy;
    const float w = float(rasterwinkel);
    const bool gedreht = w != 0 && endlich(rasterwinkel);
    auto drehen = [&](double &px, double &py, float winkel) {
        const double c = cosinusgrad(winkel), sn = sinusgrad(winkel);
        const double dx = px - ox, dy = py - oy;
        px = ox + c * dx + sn * dy;
        py = oy + c * dy - sn * dx;
    };
    if (gedreht)
        drehen(x, y, -w);
    x = ox + runden_weg_von_null((x - ox) / sx) * sx;
    y = oy + runden_weg_von_null((y - oy) / sy) * sy;
    if (gedreht)
        drehen(x, y, w);
    gx = x;
    gy = y;
    return endlich(x) && endlich(y);
}

// Rounds the direction a (degrees, in the user coordinate system) to the angle step.
double winkel_runden(double a)
{
    const double k = koordinatensystemwinkel;
    return Round((a - k) / winkelschritt) * winkelschritt + k;
}

bool winkelschritt_gueltig() { return winkelschritt > 1e-6 && endlich(winkelschritt); }

} // namespace

void punkt_fangen(int32_t x, int32_t y, double &px, double &py)
{
    punktgefangen = 0;
    Suche s;
    s.cx = x;
    s.cy = y;
    s.ergx = x;
    s.ergy = y;
    fangmausposition = GetCursorPos();
    const TWerkzeugcode code = werkzeugcode;
    const bool ansicht_gueltig = pixelgroesse > 0 && endlich(pixelgroesse) && endlich(ansichtlinks) &&
                                 endlich(ansichtoben);
    if (!ansicht_gueltig) {
        // Without a usable view there is nothing to snap to.
        px = x;
        py = y;
        return;
    }
    s.p = pixelgroesse;
    s.r = fangradius;
    fangweite = fangradius * pixelgroesse;
    s.zx = x * s.p + ansichtlinks;
    s.zy = y * s.p + ansichtoben;
    s.bl = s.zx - fangweite;
    s.br = s.zx + fangweite;
    s.bo = s.zy - fangweite;
    s.bu = s.zy + fangweite;

    bool irgendeine_art = false;
    for (uint8_t a : fangarten)
        irgendeine_art |= a != 0;
    const bool objektsuche = fangaktiv == 1 && code != wz_linien_trimmen && code != wz_abrunden &&
                             code != wz_befasen && code != wz_linie_an_kreis_trimmen &&
                             code != wz_kreise_trimmen && code != wz_lupe &&
                             code != wz_eigenschaften_uebertragen &&
                             (code != wz_auswahl || auswahlvorhanden == 1 || zaunaktiv == 1) &&
                             (rasteranzeigen == 1 || irgendeine_art);
    if (objektsuche) {
        fangabstand = nichtsgefunden;
        if (irgendeine_art) {
            const bool polygonpass = art_an(fa_linienschnitte) ||
                                     art_an(fa_linienpolygonschnitte) ||
                                     art_an(fa_polygonschnitte);
            kandidaten_markieren(s, polygonpass);
            if (art_an(fa_endpunkte) || art_an(fa_mittelpunkte) || art_an(fa_quadrantenpunkte) ||
                art_an(fa_kanten))
                elementpass(s);
            if (art_an(fa_linienschnitte) || art_an(fa_linienkreisschnitte) ||
                art_an(fa_kreisschnitte) || polygonpass) {
                const bool leer = fangabstand == nichtsgefunden;
                if (!leer)
                    fangabstand *= s.p;
                if (art_an(fa_linienschnitte) || art_an(fa_linienkreisschnitte) ||
                    art_an(fa_kreisschnitte))
                    linienbogenschnitte_fangen(s);
                if (polygonpass && !s.abgebrochen)
                    polygonschnitte_fangen(s);
                if (fangabstand != nichtsgefunden)
                    fangabstand /= s.p;
            }
        }
        // Origin and reference point.
        s.rang(s.px(koordinatenursprungx), s.py(koordinatenursprungy));
        const double refx = referenzpunktx - ansichtlinks / s.p,
                     refy = referenzpunkty - ansichtoben / s.p;
        s.rang(refx, refy);
        if (layoutmodus == 1 && blattrandanzeigen == 1) {
            double r[2][4];
            blattrahmen(r);
            for (auto &b : r) {
                s.rang(s.px(b[0]), s.py(b[1]));
                s.rang(s.px(b[2]), s.py(b[1]));
                s.rang(s.px(b[2]), s.py(b[3]));
                s.rang(s.px(b[0]), s.py(b[3]));
            }
        }
        double gx = 0, gy = 0;
        if (rasteranzeigen == 1 && rasterpunkt(s, gx, gy)) {
            const double d = std::hypot(gx - s.cx, gy - s.cy);
            if (d < fangabstand) {
                fangabstand = d;
                s.ergx = gx;
                s.ergy = gy;
            }
        }
        s.punkt(refx, refy);
        if (code == wz_auswahl && auswahlvorhanden == 1) {
            const double l = s.px(auswahlminx), o = s.py(auswahlminy), r = s.px(auswahlmaxx),
                         u = s.py(auswahlmaxy), mx = (l + r) / 2, my = (o + u) / 2;
            const double punkte[9][2] = {{l, o}, {l, u},  {r, o},  {r, u}, {l, my},
                                         {mx, u}, {mx, o}, {r, my}, {mx, my}};
            for (const auto &q : punkte)
                s.rang(q[0], q[1]);
        }
        if (fangabstand != nichtsgefunden)
            punktgefangen = 1;
        else {
            s.ergx = x;
            s.ergy = y;
        }
    } else {
        s.ergx = x;
        s.ergy = y;
        if (linealanzeigen == 1 && fangaktiv == 1 && !(code >= wz_auswahl && code <= wz_kreise_trimmen) &&
            code != wz_lupe) {
            double t = linealteilung;
            for (int k = 0; k < 400 && t > 10; ++k)
                t /= 10;
            if (t > 1e-9 && endlich(t)) {
                const double ox = s.px(koordinatenursprungx), oy = s.py(koordinatenursprungy);
                s.ergx = ox + runden_weg_von_null((x - ox) / t) * t;
                s.ergy = oy + runden_weg_von_null((y - oy) / t) * t;
            }
        }
        fangabstand = 0;
    }

    // Angle grid.
    const bool bemassung = bemassungscode(code) && !(code == wz_bemassung_317 && aktuelle_phase() == 2);
    if (!bemassung && code != wz_auswahl_ziehen && code != wz_lupe && code != wz_winkel && code != wz_lot &&
        code != wz_auswahl) {
        kantenbindung = art_an(fa_kanten) && s.kante_genommen && s.ergx == kantenfusspunktx &&
                        s.ergy == kantenfusspunkty;
        const int phase = aktuelle_phase();
        bool gestuft = false;
        if ((code == wz_kreisbogen_gegenuhrzeiger || code == wz_ellipsenbogen_gegenuhrzeiger ||
             code == wz_flaeche_bogen || code == wz_flaeche_ellipsenbogen) &&
            (phase == 3 || phase == 4)) {
            if (winkelraster == 1 && winkelschritt_gueltig()) {
                float w = 0;
                richtungswinkel(w, mittelpunktx, mittelpunkty, s.ergx, s.ergy);
                const double a = winkel_runden(w);
                const double d = std::hypot(s.ergx - mittelpunktx, s.ergy - mittelpunkty);
                s.ergx = mittelpunktx + d * cosinusgrad(float(a));
                s.ergy = mittelpunkty - d * sinusgrad(float(a));
                gestuft = true;
            }
        } else if (winkelraster == 1 && phase != 1 && winkelschritt_gueltig() &&
                   (fangabstand == nichtsgefunden || fangabstand == 0 || winkelrasterimmer == 1) &&
                   !(rasteranzeigen == 1 && winkelrasterimmer == 0 && orthogonal == 0)) {
            const double refx = referenzpunktx - ansichtlinks / s.p,
                         refy = referenzpunkty - ansichtoben / s.p;
            float w = 0;
            richtungswinkel(w, refx, refy, s.ergx, s.ergy);
            const double a = winkel_runden(w);
            double d = std::hypot(s.ergx - refx, s.ergy - refy);
            const double schritt = rasterabstand / s.p;
            if (laengenraster == 1 && orthogonal == 0 && schritt > 1e-9 && endlich(schritt))
                d = Round(d / schritt) * schritt;
            s.ergx = refx + d * cosinusgrad(float(a));
            s.ergy = refy - d * sinusgrad(float(a));
            gestuft = true;
        }
        if (gestuft && kantenbindung == 1) {
            const double refx = referenzpunktx - ansichtlinks / s.p,
                         refy = referenzpunkty - ansichtoben / s.p;
            double sx = 0, sy = 0;
            schnittpunkt(sx, sy, refx, refy, s.ergx, s.ergy, letztekantex1, letztekantey1,
                         letztekantex2, letztekantey2);
            if (sx != 0 && sy != 0) {
                s.ergx = sx;
                s.ergy = sy;
            }
        }
    }

    // Wall module.
    int richtmass = -1;
    if (code == wz_wand && aktuelle_phase() == 2 &&
        element_index(QStringLiteral("Richtmas"), richtmass) && richtmass >= 0 &&
        richtmass <= 2) {
        const uint8_t e = ebene_gueltig(aktiveebene);
        const double k = ebenenmassstaebe[e] != 0 ? ebenenmassstaebe[e] : zeichnungsmassstab;
        if (k > 0 && endlich(k)) {
            const double refx = referenzpunktx - ansichtlinks / s.p,
                         refy = referenzpunkty - ansichtoben / s.p;
            float w = 0;
            richtungswinkel(w, refx, refy, s.ergx, s.ergy);
            const double a = Round(w / 5.0) * 5.0;
            const double modul = 125 / s.p / k;
            double d = std::floor(std::hypot(s.ergx - refx, s.ergy - refy) / modul) * modul;
            if (richtmass == 0)
                d -= 10 / s.p / k;
            else if (richtmass == 1)
                d += 10 / s.p / k;
            s.ergx = refx + d * cosinusgrad(float(a));
            s.ergy = refy - d * sinusgrad(float(a));
        }
    }

    px = s.ergx;
    py = s.ergy;
}

void belastungstest()
{
    undoschritt_beginnen();
    for (int i = 0; i <= 1999; ++i) {
        for (int j = 0; j <= 2499; ++j) {
            linie_anlegen(zeichenfarbe, j, i, j + 7, i + 5);
            undozustand_setzen(objektanzahl, undostufe);
            undotauschzustand_setzen(objektanzahl, 0);
            linie_anlegen(zeichenfarbe, j, i + 5, j + 7, i);
            undozustand_setzen(objektanzahl, undostufe);
            undotauschzustand_setzen(objektanzahl, 0);
        }
        QCoreApplication::processEvents();
    }
}
