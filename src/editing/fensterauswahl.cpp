#include "editing/fensterauswahl.h"

#include "editing/masszahlrahmen.h"
#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/umriss.h"
#include "render/waehlbarkeit.h"
#include "kernel/ansicht.h"
#include "kernel/clipping.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/integritaet.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/raumindex.h"
#include "kernel/undo.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "render/objektfang.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace {

inline bool ist_marke(TObjektart art) { return art == art_gruppenanfang || art == art_gruppenende; }

inline int16_t stilwort(int32_t i)
{
    int16_t stil = 1;
    objektlinienstil(i, stil);
    return stil;
}

// The frame in drawing units, sorted so that x1 < x2 and y1 < y2.
struct TRahmen {
    double x1, y1, x2, y2;
};

TRahmen rahmen_aus_pixeln(double x1, double y1, double x2, double y2)
{
    if (x1 >= x2)
        std::swap(x1, x2);
    if (y1 >= y2)
        std::swap(y1, y2);
    return {x1 * pixelgroesse + ansichtlinks, y1 * pixelgroesse + ansichtoben,
            x2 * pixelgroesse + ansichtlinks, y2 * pixelgroesse + ansichtoben};
}

inline bool innen(const TRahmen &r, double x, double y)
{
    return r.x1 < x && x < r.x2 && r.y1 < y && y < r.y2;
}

inline bool innen(const TRahmen &r, const TUmrisspunkt &p) { return innen(r, p.x, p.y); }

// The scratch box: the selection extents, reset before each element.
void box_leeren()
{
    auswahlminx = auswahlminy = 10000000;
    auswahlmaxx = auswahlmaxy = -10000000;
}

void box_erweitern(const TUmriss &punkte)
{
    for (const TUmrisspunkt &p : punkte)
        auswahlgrenzen_erweitern(p.x, p.y);
}

// An element that widened the box by nothing is not inside any frame.
bool box_innen(const TRahmen &r)
{
    return auswahlminx <= auswahlmaxx && auswahlminy <= auswahlmaxy && r.x1 < auswahlminx &&
           auswahlmaxx < r.x2 && r.y1 < auswahlminy && auswahlmaxy < r.y2;
}

bool strecke_trifft(const TRahmen &r, double x1, double y1, double x2, double y2)
{
    if (innen(r, x1, y1) || innen(r, x2, y2))
        return true;
    return streckeclip(x1, y1, x2, y2, r.x1, r.y1, r.x2, r.y2);
}

void linienumriss(int32_t i, TUmriss &punkte)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienpunkte(i, x1, y1, x2, y2);
    hilfslinie_begrenzen(i, x1, y1, x2, y2);
    punkte.push_back({x1, y1});
    punkte.push_back({x2, y2});
}

// The four corners of pictures, metafiles, texts and flowing texts.
void eckenumriss(int32_t i, TObjektart art, TUmriss &punkte)
{
    TUmriss e(4, {0, 0});
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    switch (art) {
    case art_bitmap:
    case art_flaechenfuellung:
    case art_metafile:
        if (art == art_metafile)
            metafileecken(i, x1, y1, x2, y2, x3, y3);
        else
            bitmapecken(i, x1, y1, x2, y2, x3, y3);
        // Around the parallelogram: the fourth corner lies opposite the first.
        e = {{x1, y1}, {x2, y2}, {x2 - x1 + x3, y2 - y1 + y3}, {x3, y3}};
        break;
    case art_text:
        textrahmen(i, e[0].x, e[0].y, e[1].x, e[1].y, e[2].x, e[2].y, e[3].x, e[3].y);
        break;
    case art_fliesstext:
        fliesstextrahmen(i, e[0].x, e[0].y, e[1].x, e[1].y, e[2].x, e[2].y, e[3].x, e[3].y);
        break;
    default:
        return;
    }
    punkte.insert(punkte.end(), e.begin(), e.end());
}

// Samples of the arc of an arc-length dimension (11) or of sub-kind 14.
void massbogenumriss(double cx, double cy, double ax, double ay, double bx, double by,
                     double radius, TUmriss &punkte)
{
    const double anfang = richtung(cx, cy, ax, ay);
    double ende = richtung(cx, cy, bx, by);
    if (ende < anfang)
        ende += 360;
    winkelbogenabtastung(cx, cy, anfang, ende, radius, punkte);
}

enum class Massregel { fenster, bemassung, zaun };

// Widens the scratch box by the points of a dimension (window and dimension variant) or
// collects its fence points.
void massumriss(const TMasspunkte &m, Massregel regel, TUmriss &punkte)
{
    switch (m.unterart) {
    case 7:
        punkte.push_back({(m.x1 + m.x2) / 2, (m.y1 + m.y2) / 2});
        punkte.push_back({m.x3, m.y3});
        punkte.push_back({m.x4, m.y4});
        return;
    case 8:
    case 9:
        punkte.push_back({m.x2, m.y2});
        punkte.push_back({m.x3, m.y3});
        punkte.push_back({m.x4, m.y4});
        return;
    case 10:
        if (regel == Massregel::zaun) {
            punkte.push_back({m.x2, m.y2});
            punkte.push_back({m.x3, m.y3});
        } else {
            // The label box widens the selection extents, which are the scratch box.
            bemassungsgrenzen_winkel(m.unterart, m.x1, m.y1, m.x2,
                        m.y2, m.x3, m.y3, m.x4, m.y4);
        }
        return;
    case 11: {
        double sx = 0, sy = 0;
        schnittpunkt(sx, sy, m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4);
        if (!(sx == 0 && sy == 0))
            massbogenumriss(sx, sy, m.x1, m.y1, m.x3, m.y3, std::hypot(m.x4 - sx, m.y4 - sy),
                            punkte);
        punkte.push_back({m.x1, m.y1});
        punkte.push_back({m.x2, m.y2});
        punkte.push_back({m.x3, m.y3});
        punkte.push_back({m.x4, m.y4});
        return;
    }
    case 12:
    case 13:
        punkte.push_back({m.x3, m.y3});
        punkte.push_back({m.x4, m.y3});
        return;
    case 14:
        if (regel == Massregel::fenster) {
            massbogenumriss(m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, std::hypot(m.x4 - m.x1, m.y4 - m.y1),
                            punkte);
            punkte.push_back({m.x1, m.y1});
            return;
        }
        break;
    default:
        break;
    }
    punkte.push_back({m.x1, m.y1});
    punkte.push_back({m.x2, m.y2});
}

// The matching group end of the group begin i, counted over live markers; objektanzahl for
// a group left open.
int32_t gruppenende(int32_t i)
{
    int32_t tiefe = 0;
    for (int32_t k = i; k <= objektanzahl; ++k) {
        if (!objekt_lebt(k))
            continue;
        const TObjektart art = objektart(k);
        if (art == art_gruppenanfang)
            ++tiefe;
        else if (art == art_gruppenende)
            --tiefe;
        if (tiefe <= 0)
            return k;
    }
    return objektanzahl;
}

// A member of the group i..ende that is no marker and may be picked.
bool waehlbares_mitglied(int32_t i, int32_t ende)
{
    for (int32_t k = i + 1; k < ende; ++k)
        if (!ist_marke(objektart(k)) && objekt_waehlbar(k, 0) == 1)
            return true;
    return false;
}

bool symbolgruppe_verborgen(const QString &name)
{
    if (symboleanzeigen != 0)
        return false;
    const QString gross = name.toUpper();
    return gross.contains(QLatin1String("SYM")) || gross.contains(QLatin1String("KDS")) ||
           gross.contains(QLatin1String("SY2")) || gross.contains(QLatin1String("DET"));
}

void waehlen(int32_t i) { auswahlmarke_setzen(i, 1); }

// Runs a selection with measuring switched on; a fault ends it and checks the store.
template <class F>
void geschuetzt(F arbeit)
{
    nurvermessen = 1;
    try {
        TWahldurchlauf durchlauf;
        arbeit();
    } catch (const std::exception &) {
        nurvermessen = 0;
        datenstruktur_pruefen();
    }
    nurvermessen = 0;
}

// Window: returns the next element to judge (after a group the one behind its end).
int32_t fenster_element(int32_t i, const TRahmen &r)
{
    const TObjektart art = objektart(i);
    const bool waehlbar = objekt_waehlbar(i, 0) == 1;
    if (!waehlbar && !(art == art_gruppenanfang && objekt_lebt(i) && fixiermarke(i) == 0))
        return i + 1;
    box_leeren();
    static TUmriss punkte; // keeps its capacity from element to element
    punkte.clear();
    if (ist_linienart(art)) {
        linienumriss(i, punkte);
        box_erweitern(punkte);
        if (box_innen(r))
            waehlen(i);
        else if (strecke_trifft(r, punkte[0].x, punkte[0].y, punkte[1].x, punkte[1].y))
            teilmarke_setzen(i, 1);
        return i + 1;
    }
    switch (art) {
    case art_bitmap:
    case art_flaechenfuellung:
    case art_metafile:
    case art_text:
    case art_fliesstext:
        eckenumriss(i, art, punkte);
        box_erweitern(punkte);
        break;
    case art_bemassung: {
        TMasspunkte m;
        if (masspunkte_lesen(i, m))
            massumriss(m, Massregel::fenster, punkte);
        box_erweitern(punkte);
        break;
    }
    case art_polygon:
    case art_verlauf:
        umriss_eckpunkte(i, punkte);
        if (std::any_of(punkte.begin(), punkte.end(), [&](const TUmrisspunkt &p) { return innen(r, p); }))
            teilmarke_setzen(i, 1);
        box_erweitern(punkte);
        break;
    case art_bezier:
    case art_spline: {
        TUmriss stuetz;
        if (art == art_bezier) {
            stuetz.resize(4);
            bezierpunkte(i, stuetz[0].x, stuetz[0].y, stuetz[1].x, stuetz[1].y, stuetz[2].x,
                         stuetz[2].y, stuetz[3].x, stuetz[3].y);
        } else {
            umriss_eckpunkte(i, stuetz);
        }
        if (std::any_of(stuetz.begin(), stuetz.end(), [&](const TUmrisspunkt &p) { return innen(r, p); }))
            teilmarke_setzen(i, 1);
        kurvenumriss(i, punkte);
        box_erweitern(punkte);
        break;
    }
    case art_bogen: {
        // The samples lie in the box of the circle of the larger radius: when that box lies
        // inside the frame or wholly beside it, the samples need not be taken.
        const tbogendaten *b = bogenliste[datensatznummern[size_t(i)]];
        if (b && std::isfinite(b->mx) && std::isfinite(b->my)) {
            const double rr = std::max(std::fabs(b->rx), std::fabs(b->ry));
            if (r.x1 < b->mx - rr && b->mx + rr < r.x2 && r.y1 < b->my - rr && b->my + rr < r.y2 &&
                std::fabs(b->mx) + rr < 1e10 && std::fabs(b->my) + rr < 1e10) {
                waehlen(i);
                return i + 1;
            }
            if (b->mx + rr <= r.x1 || b->mx - rr >= r.x2 || b->my + rr <= r.y1 || b->my - rr >= r.y2)
                return i + 1;
        }
        bogenumriss(i, punkte);
        box_erweitern(punkte);
        break;
    }
    case art_gruppenanfang: {
        if (rahmenanzeigen != 0)
            return i + 1; // the members are judged one by one
        double gx1 = 0, gy1 = 0, gx2 = 0, gy2 = 0;
        gruppenrahmen(i, gx1, gy1, gx2, gy2);
        auswahlgrenzen_erweitern(gx1, gy1);
        auswahlgrenzen_erweitern(gx2, gy2);
        gruppenname_lesen(i, letztergruppenname);
        const int32_t ende = gruppenende(i);
        if (box_innen(r) && !symbolgruppe_verborgen(letztergruppenname) &&
            waehlbares_mitglied(i, ende))
            for (int32_t k = i; k <= ende; ++k)
                if (objekt_lebt(k))
                    waehlen(k);
        return ende + 1;
    }
    default: // group ends
        return i + 1;
    }
    if (box_innen(r))
        waehlen(i);
    return i + 1;
}

// The points lie wholly on one side of the frame: their area cannot reach into it, also
// when both are rounded.
bool neben_dem_rahmen(const TUmriss &punkte, const TRahmen &r)
{
    if (punkte.empty())
        return true;
    double minx = punkte[0].x, maxx = minx, miny = punkte[0].y, maxy = miny;
    for (const TUmrisspunkt &p : punkte) {
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    return maxx <= r.x1 || minx >= r.x2 || maxy <= r.y1 || miny >= r.y2;
}

// Crossing: whether element i touches or crosses the frame.
bool kreuzt(int32_t i, TObjektart art, const TRahmen &r, int64_t gx1, int64_t gy1, int64_t gx2,
            int64_t gy2)
{
    auto region = [&](const TUmriss &punkte) {
        TGanzpolygon polygon;
        polygon.reserve(punkte.size());
        for (const TUmrisspunkt &p : punkte)
            polygon.push_back({umriss_ganz(p.x), umriss_ganz(p.y)});
        return ganz_trifft_rechteck(polygon, gx1, gy1, gx2, gy2);
    };
    auto ein_punkt_innen = [&](const TUmriss &punkte) {
        return std::any_of(punkte.begin(), punkte.end(), [&](const TUmrisspunkt &p) { return innen(r, p); });
    };
    static TUmriss punkte; // keeps its capacity from element to element
    punkte.clear();
    if (ist_linienart(art)) {
        linienumriss(i, punkte);
        return strecke_trifft(r, punkte[0].x, punkte[0].y, punkte[1].x, punkte[1].y);
    }
    switch (art) {
    case art_bitmap:
    case art_flaechenfuellung:
    case art_metafile:
    case art_text:
    case art_fliesstext:
        eckenumriss(i, art, punkte);
        return region(punkte);
    case art_bemassung: {
        TMasspunkte m;
        if (!masspunkte_lesen(i, m))
            return false;
        if (m.unterart >= 7 && m.unterart <= 13) {
            box_leeren();
            massumriss(m, Massregel::fenster, punkte);
            box_erweitern(punkte);
            if (auswahlminx > auswahlmaxx || auswahlminy > auswahlmaxy)
                return false;
            return region({{auswahlminx, auswahlminy}, {auswahlmaxx, auswahlminy},
                           {auswahlmaxx, auswahlmaxy}, {auswahlminx, auswahlmaxy}});
        }
        return strecke_trifft(r, m.x1, m.y1, m.x2, m.y2);
    }
    case art_polygon:
    case art_verlauf:
        umriss_eckpunkte(i, punkte);
        if (art == art_verlauf || stilwort(i) < 0)
            return ein_punkt_innen(punkte) || (neben_dem_rahmen(punkte, r) ? false : region(punkte));
        for (size_t k = 1; k < punkte.size(); ++k)
            if (strecke_trifft(r, punkte[k - 1].x, punkte[k - 1].y, punkte[k].x, punkte[k].y))
                return true;
        return false;
    case art_bezier:
    case art_spline:
        kurvenumriss(i, punkte);
        return ein_punkt_innen(punkte) ||
               (stilwort(i) < 0 && !neben_dem_rahmen(punkte, r) && region(punkte));
    case art_bogen: {
        double mx = 0, my = 0, rx = 0, ry = 0;
        float s = 0, e = 0, d = 0;
        bogendaten(i, mx, my, rx, ry, s, e, d);
        // Nothing of a circle beside the frame can reach into it, rounded or not; a circle
        // inside it has its first sample inside.
        const double rr = std::max(std::fabs(rx), std::fabs(ry));
        if (mx + rr <= r.x1 || mx - rr >= r.x2 || my + rr <= r.y1 || my - rr >= r.y2)
            return false;
        if (r.x1 < mx - rr && mx + rr < r.x2 && r.y1 < my - rr && my + rr < r.y2)
            return true;
        bogenabtastung(mx, my, rx, ry, s, e, d, umfangschritt(rx, ry),
                       std::fabs(double(e) - double(s)) > 1, punkte);
        if (ein_punkt_innen(punkte))
            return true;
        if (stilwort(i) >= 0)
            return false;
        punkte.push_back({mx, my});
        return region(punkte);
    }
    default:
        return false;
    }
}

// Fence: the points of element i that must all lie inside the fence (drawing units).
void zaunumriss(int32_t i, TObjektart art, TUmriss &punkte)
{
    if (ist_linienart(art)) {
        linienumriss(i, punkte);
        return;
    }
    switch (art) {
    case art_bitmap:
    case art_flaechenfuellung:
    case art_metafile:
    case art_text:
    case art_fliesstext:
        eckenumriss(i, art, punkte);
        break;
    case art_bemassung: {
        TMasspunkte m;
        if (masspunkte_lesen(i, m))
            massumriss(m, Massregel::zaun, punkte);
        break;
    }
    case art_polygon:
    case art_verlauf:
        umriss_eckpunkte(i, punkte);
        break;
    case art_bezier:
    case art_spline:
        kurvenumriss(i, punkte);
        break;
    case art_bogen:
        bogenumriss(i, punkte);
        break;
    default:
        break;
    }
}

// The elements 1..n the spatial index finds for the box (drawing units), ascending. An
// element it leaves out has kept extents that miss the box: no rule of the window, crossing
// or fence can select or mark it. Two pixels wider, as curves are flattened in pixels, and a
// share of the coordinates against rounding.
const std::vector<int32_t> &kandidaten(double x1, double y1, double x2, double y2, int32_t n)
{
    static std::vector<int32_t> nummern;
    const double rand = 2 * std::fabs(pixelgroesse) +
                        1e-9 * (1 + std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)}));
    raumindex_kandidaten(x1 - rand, y1 - rand, x2 + rand, y2 + rand, n, nummern);
    return nummern;
}

} // namespace

void fensterauswahl(double x1, double y1, double x2, double y2)
{
    gefundenesobjekt = 0;
    if (objektanzahl == 0)
        return;
    geschuetzt([&] {
        const TRahmen r = rahmen_aus_pixeln(x1, y1, x2, y2);
        const int32_t n = std::min(objektanzahl, objektkapazitaet);
        int32_t weiter = 1; // a group judged whole is passed over
        for (const int32_t i : kandidaten(r.x1, r.y1, r.x2, r.y2, n))
            if (i >= weiter)
                weiter = fenster_element(i, r);
    });
}

void kreuzauswahl(double x1, double y1, double x2, double y2)
{
    gefundenesobjekt = 0;
    if (objektanzahl == 0)
        return;
    geschuetzt([&] {
        const TRahmen r = rahmen_aus_pixeln(x1, y1, x2, y2);
        const int64_t gx1 = umriss_ganz(r.x1), gy1 = umriss_ganz(r.y1);
        const int64_t gx2 = umriss_ganz(r.x2), gy2 = umriss_ganz(r.y2);
        // Besides the candidates the elements selected already: one in a group sends the
        // scan on before the group.
        const int32_t n = std::min(objektanzahl, objektkapazitaet);
        const std::vector<int32_t> &nahe = kandidaten(r.x1, r.y1, r.x2, r.y2, n);
        static std::vector<int32_t> folge;
        folge.clear();
        size_t k = 0;
        for (int32_t i = 1; i <= n; ++i) {
            const bool kandidat = k < nahe.size() && nahe[k] == i;
            k += kandidat;
            if (kandidat || auswahlmarke(i) != 0)
                folge.push_back(i);
        }
        int32_t tiefe = 0;
        int32_t vor = n + 1; // the scan goes on below this element
        for (auto it = folge.rbegin(); it != folge.rend(); ++it) {
            const int32_t i = *it;
            if (i >= vor)
                continue;
            const TObjektart art = objektart(i);
            if (objekt_lebt(i)) {
                if (art == art_gruppenanfang)
                    --tiefe;
                else if (art == art_gruppenende)
                    ++tiefe;
            }
            if (objekt_waehlbar(i, 0) == 1 && fixiermarke(i) == 0 && objekt_lebt(i) &&
                auswahlmarke(i) == 0 && kreuzt(i, art, r, gx1, gy1, gx2, gy2))
                waehlen(i);
            if (!ist_marke(art) && auswahlmarke(i) != 0 && tiefe > 0) {
                int32_t anfang = 0;
                gruppe_ermitteln(i, tiefe, anfang, 1);
                if (anfang >= 1) {
                    vor = anfang; // the scan goes on before the group
                    tiefe = 0;
                }
            }
        }
    });
}

// The first two fence points given as arguments play no part: groups are judged by their
// members alone.
void zaunauswahl(double, double, double, double)
{
    if (objektanzahl == 0)
        return;
    geschuetzt([&] {
        if (!umriss_ansicht_gueltig())
            return;
        TGanzpolygon zaun;
        const size_t anzahl = std::min({size_t(punktanzahl), punktlistex.size(), punktlistey.size()});
        for (size_t k = 0; k < anzahl; ++k)
            zaun.push_back({umriss_ganz(punktlistex[k]), umriss_ganz(punktlistey[k])});
        // The inside test takes the closing edge whether the last point repeats the first or not.
        const int32_t n = std::min(objektanzahl, objektkapazitaet);
        std::vector<uint8_t> neu(size_t(n) + 1, 0);
        TUmriss punkte;
        // Every point inside the fence lies in its box. The line under point edit with the edge
        // snap stands for its whole straight line.
        int64_t fx1 = 0, fy1 = 0, fx2 = -1, fy2 = -1;
        for (size_t k = 0; k < zaun.size(); ++k) {
            fx1 = k ? std::min(fx1, zaun[k].x) : zaun[k].x;
            fx2 = k ? std::max(fx2, zaun[k].x) : zaun[k].x;
            fy1 = k ? std::min(fy1, zaun[k].y) : zaun[k].y;
            fy2 = k ? std::max(fy2, zaun[k].y) : zaun[k].y;
        }
        // A coordinate held at the limit of whole numbers stands for any beyond it.
        auto einheiten = [](int64_t v, double links) {
            constexpr int64_t grenze = int64_t(1) << 40;
            return v <= -grenze ? -INFINITY : v >= grenze ? INFINITY : links + double(v) * pixelgroesse;
        };
        std::vector<int32_t> folge = kandidaten(einheiten(fx1, ansichtlinks), einheiten(fy1, ansichtoben),
                                                einheiten(fx2, ansichtlinks), einheiten(fy2, ansichtoben), n);
        if (gefundenesobjekt >= 1 && gefundenesobjekt <= n)
            folge.insert(std::lower_bound(folge.begin(), folge.end(), gefundenesobjekt), gefundenesobjekt);
        int32_t vorige = 0;
        for (const int32_t i : folge) {
            if (i == vorige)
                continue;
            vorige = i;
            const TObjektart art = objektart(i);
            if (ist_marke(art) || objekt_waehlbar(i, 0) != 1)
                continue;
            punkte.clear();
            zaunumriss(i, art, punkte);
            const bool alle = !punkte.empty() &&
                              std::all_of(punkte.begin(), punkte.end(), [&](const TUmrisspunkt &p) {
                                  return ganz_innen(zaun, umriss_pixelx(p.x), umriss_pixely(p.y));
                              });
            if (alle) {
                if (auswahlmarke(i) == 0)
                    neu[size_t(i)] = 1;
                waehlen(i);
            }
        }
        // Groups: a group that the fence reached is selected whole or not at all.
        for (int32_t i = 1; i <= n; ++i) {
            if (objektart(i) != art_gruppenanfang || objekt_waehlbar(i, 0) != 1)
                continue;
            const int32_t ende = std::min(gruppenende(i), n);
            if (!waehlbares_mitglied(i, ende))
                continue;
            bool erreicht = false, alle = true;
            for (int32_t k = i + 1; k < ende; ++k) {
                if (!objekt_lebt(k) || ist_marke(objektart(k)))
                    continue;
                erreicht = erreicht || neu[size_t(k)] != 0;
                alle = alle && auswahlmarke(k) != 0;
            }
            if (!erreicht)
                continue;
            for (int32_t k = i; k <= ende; ++k) {
                if (alle && objekt_lebt(k))
                    waehlen(k);
                else if (!alle)
                    auswahlmarke_setzen(k, 0);
            }
            i = ende;
        }
    });
}

void bereichsauswahl_bemassung(double x1, double y1, double x2, double y2)
{
    gefundenesobjekt = 0;
    if (objektanzahl == 0)
        return;
    geschuetzt([&] {
        const TRahmen r = rahmen_aus_pixeln(x1, y1, x2, y2);
        const int32_t n = std::min(objektanzahl, objektkapazitaet);
        TUmriss punkte;
        for (int32_t i = 1; i <= n; ++i) {
            if (objektart(i) != art_bemassung || !objekt_lebt(i) || objekt_waehlbar(i, 0) != 1)
                continue;
            TMasspunkte m;
            if (!masspunkte_lesen(i, m))
                continue;
            const tmessdaten *d = messdatensatz(i);
            if (m.unterart == 2 && d && d->zahlposition == 2)
                continue;
            box_leeren();
            punkte.clear();
            massumriss(m, Massregel::bemassung, punkte);
            box_erweitern(punkte);
            if (box_innen(r))
                waehlen(i);
        }
    });
}
