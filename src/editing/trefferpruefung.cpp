#include "editing/trefferpruefung.h"

#include "editing/masszahlrahmen.h"
#include "editing/auswahl.h"
#include "kernel/auswahloptionen.h"
#include "editing/ebenenauswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/umriss.h"
#include "render/waehlbarkeit.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "editing/objektsuche.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/raumindex.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/bedienelemente.h"
#include "platform/rundung.h"
#include "render/objektfang.h"
#include "view/koordinateneingabe.h"
#include "view/overlays.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

std::array<int32_t, 101> trefferliste{};
uint16_t trefferanzahl = 1;
int32_t suchpunktx = 0, suchpunkty = 0;
std::array<double, 5> masszahlrahmenx{}, masszahlrahmeny{};
uint8_t gruppeninnenwahl = 0;
uint8_t ebenenwechselohneneuzeichnen = 0;
namespace {

constexpr double grad = std::numbers::pi / 180.0;

inline int16_t stilwort(int32_t i)
{
    int16_t stil = 1;
    objektlinienstil(i, stil);
    return stil;
}

// Scratch polygon of the inside tests; it keeps its capacity between calls.
TGanzpolygon ganzpolygon;

// Inside test of the pixel (x, y) against the polygon of n points (drawing units).
bool innen(const TUmrisspunkt *punkte, size_t n, int32_t x, int32_t y)
{
    if (n == 0 || !umriss_ansicht_gueltig())
        return false;
    n = std::min<size_t>(n, punktlistegroesse);
    double minx = 1e7, miny = 1e7, maxx = -1e7, maxy = -1e7;
    for (size_t k = 0; k < n; ++k) {
        minx = std::min(minx, punkte[k].x);
        maxx = std::max(maxx, punkte[k].x);
        miny = std::min(miny, punkte[k].y);
        maxy = std::max(maxy, punkte[k].y);
    }
    const double r = fangradius;
    if (!(umriss_pixelx_roh(minx) - r < x && x < umriss_pixelx_roh(maxx) + r &&
          umriss_pixely_roh(miny) - r < y && y < umriss_pixely_roh(maxy) + r))
        return false;
    ganzpolygon.clear();
    for (size_t k = 0; k < n; ++k)
        ganzpolygon.push_back({umriss_pixelx(punkte[k].x), umriss_pixely(punkte[k].y)});
    return ganz_innen(ganzpolygon, x, y);
}

inline bool innen(const TUmriss &punkte, int32_t x, int32_t y)
{
    return innen(punkte.data(), punkte.size(), x, y);
}

// The segment test on whole numbers; the box test first spares the perpendicular for every
// segment farther than fangradius + 1 from the click, which cannot pass.
bool auf_strecke(int64_t x, int64_t y, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    const int64_t r = int64_t(std::max<int>(fangradius, 0)) + 1;
    if (x < std::min(x1, x2) - r || x > std::max(x1, x2) + r || y < std::min(y1, y2) - r ||
        y > std::max(y1, y2) + r)
        return false;
    return punktauflinie(int32_t(x), int32_t(y), double(x1), double(y1), double(x2), double(y2));
}

// The four corners of a parallelogram of three stored corners.
TUmriss parallelogramm(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return {{x1, y1}, {x2, y2}, {x2 - x1 + x3, y2 - y1 + y3}, {x3, y3}};
}

// Points on the arc of a dimension about (cx, cy) with the given radius, every degree from
// the direction towards (ax, ay) to the direction towards (bx, by) (raised by 360 when
// below); the last point lies at the end direction. Directions are taken as the points are
// placed, in the plane of the drawing.
TUmriss massbogen(double cx, double cy, double ax, double ay, double bx, double by, double radius)
{
    const double anfang = richtung(cx, cy, ax, ay);
    double ende = richtung(cx, cy, bx, by);
    if (ende < anfang)
        ende += 360;
    TUmriss punkte;
    for (double a = anfang; a < ende - 1 && punkte.size() < 400; a += 1)
        punkte.push_back({cx + radius * std::cos(a * grad), cy - radius * std::sin(a * grad)});
    punkte.push_back({cx + radius * std::cos(ende * grad), cy - radius * std::sin(ende * grad)});
    return punkte;
}

// The centre of an arc-length dimension: where the lines p1–p2 and p3–p4 cross; false for
// parallel lines.
bool massbogenmitte(const TMasspunkte &m, double &sx, double &sy)
{
    schnittpunkt(sx, sy, m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4);
    return !(sx == 0 && sy == 0);
}

// The running pick.
struct TSuche {
    int32_t x = 0, y = 0;
    double bester = 0;
    int32_t nr = 0, picktiefe = 0;
    int32_t i = 0, tiefe = 0;
    bool beendet = false; // the number pick took over
};

void kandidat(int32_t i)
{
    if (trefferanzahl >= 1 && trefferanzahl <= 100)
        trefferliste[trefferanzahl++] = i;
}

void treffer(TSuche &s, double abstand, bool in_liste)
{
    if (abstand < s.bester && abstand <= fangradius) {
        s.bester = abstand;
        s.nr = s.i;
        s.picktiefe = s.tiefe;
    }
    if (in_liste && s.tiefe <= 0)
        kandidat(s.i);
}

// Segment test of the element under test against a segment in whole pixels; linienart:
// line-shaped elements enter the candidate list with any hit, others only below fangradius.
bool strecke(TSuche &s, int64_t x1, int64_t y1, int64_t x2, int64_t y2, bool linienart = false)
{
    if (!auf_strecke(s.x, s.y, x1, y1, x2, y2))
        return false;
    treffer(s, trefferabstand, linienart || trefferabstand < fangradius);
    return true;
}

bool strecke_d(TSuche &s, double x1, double y1, double x2, double y2)
{
    return strecke(s, umriss_pixelx(x1), umriss_pixely(y1), umriss_pixelx(x2), umriss_pixely(y2));
}

bool flaeche(TSuche &s, const TUmriss &punkte, bool in_liste = true)
{
    if (!innen(punkte, s.x, s.y))
        return false;
    treffer(s, fangradius / 2.0, in_liste);
    return true;
}

// Chords between successive points (drawing units); stops once the element is the pick.
void sehnen(TSuche &s, const TUmriss &punkte, bool bis_pick)
{
    for (size_t k = 1; k < punkte.size(); ++k) {
        strecke_d(s, punkte[k - 1].x, punkte[k - 1].y, punkte[k].x, punkte[k].y);
        if (bis_pick && s.nr == s.i)
            return;
    }
}

// In scope of the selection for the layer tests of the pick: the active sub-layer, a
// visible sub-layer of the active layer, all layers, or a construction line.
bool im_bereich(int32_t i)
{
    uint8_t l = 1, u = 1;
    ebene(i, l);
    unterebene(i, u);
    return (l == aktiveebene && u == aktiveunterebene) ||
           (l == aktiveebene && auswahlsichtbareunterebenen == 1) || auswahlalleebenen == 1 ||
           isthilfslinie(i);
}

void schmutzrechteck_aus_auswahl()
{
    const double pg = umriss_ansicht_gueltig() ? pixelgroesse : 1.0;
    auto skaliert = [pg](double v) {
        return int32_t(std::clamp<int64_t>(Round(v / pg), INT32_MIN / 2, INT32_MAX / 2));
    };
    neuzeichnenlinks = skaliert(auswahlminx) - 10;
    neuzeichnenoben = skaliert(auswahlminy) - 10;
    neuzeichnenrechts = skaliert(auswahlmaxx) + 10;
    neuzeichnenunten = skaliert(auswahlmaxy) + 10;
}

// The number of a dimension: a click inside its number box in the selection scope frames
// the number alone and ends the pick; out of scope the dimension becomes a candidate.
void masszahl_pruefen(TSuche &s)
{
    std::array<double, 5> rx{}, ry{};
    if (!masszahlrahmen(s.i, rx, ry))
        return;
    TUmriss rahmen;
    for (size_t k = 0; k < 5; ++k)
        rahmen.push_back({rx[k], ry[k]});
    if (!innen(rahmen, s.x, s.y))
        return;
    if (!im_bereich(s.i)) {
        kandidat(s.i);
        return;
    }
    masszahlrahmenx = rx;
    masszahlrahmeny = ry;
    gefundenesobjekt = s.i;
    fensterdienste().clr();
    gummibandx = gummibandy = -1;
    alles_abwaehlen();
    auswahlminx = auswahlminy = 1e6;
    auswahlmaxx = auswahlmaxy = -1e6;
    gefundenesobjekt = s.i;
    for (size_t k = 0; k < 4; ++k)
        auswahlgrenzen_erweitern(rx[k], ry[k]);
    auswahlvorhanden = 1;
    nurvermessen = 0;
    pfeilsuche = 0;
    schmutzrechteck_aus_auswahl();
    teilneuzeichnen = 1;
    ebenenverschiebemodus = 1;
    markierungaus = 1;
    fensterdienste().Figurzeichnen();
    fensterdienste().rahmenzeichnen();
    s.beendet = true;
}

void bemassung_pruefen(TSuche &s)
{
    TMasspunkte m;
    if (!masspunkte_lesen(s.i, m))
        return;
    const tmessdaten *d = messdatensatz(s.i);
    if (werkzeugcode == wz_masse_addieren && m.unterart == 2 && d && d->symbolart == 1)
        return;
    const bool zahl_erlaubt = shifttaste == 0;
    switch (m.unterart) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6:
        strecke_d(s, m.x1, m.y1, m.x2, m.y2);
        if (zahl_erlaubt && werkzeugcode != wz_masse_addieren)
            masszahl_pruefen(s);
        break;
    case 12:
    case 13: {
        if (!strecke_d(s, m.x3, m.y3, m.x4, m.y3)) {
            // The level-mark triangle: apex on the reference line, base towards p4.
            const double k = d ? d->symbolgroesse : 0.0;
            const double h = std::sqrt(std::max(0.0, k * k - (k / 2) * (k / 2)));
            const double basis = m.y4 > m.y3 ? m.y3 + h : m.y3 - h;
            flaeche(s, {{m.x4, m.y3}, {m.x4 + k / 2, basis}, {m.x4 - k / 2, basis}});
        }
        if (zahl_erlaubt)
            masszahl_pruefen(s);
        break;
    }
    case 10: {
        const double laenge = m.x4;
        for (const double a : {double(richtung(m.x1, m.y1, m.x2, m.y2)),
                               double(richtung(m.x1, m.y1, m.x3, m.y3))})
            strecke_d(s, m.x1, m.y1, m.x1 + laenge * std::cos(a * grad),
                      m.y1 - laenge * std::sin(a * grad));
        break;
    }
    case 11: {
        double sx = 0, sy = 0;
        if (massbogenmitte(m, sx, sy) && (auswahlmarke(s.i) == 0 || werkzeugcode == wz_masse_addieren))
            sehnen(s, massbogen(sx, sy, m.x1, m.y1, m.x3, m.y3, std::hypot(m.x4 - sx, m.y4 - sy)),
                   false);
        strecke_d(s, m.x1, m.y1, m.x2, m.y2);
        strecke_d(s, m.x3, m.y3, m.x4, m.y4);
        break;
    }
    case 14:
        if (auswahlmarke(s.i) == 0 || werkzeugcode == wz_masse_addieren)
            sehnen(s, massbogen(m.x1, m.y1, m.x2, m.y2, m.x3, m.y3,
                                std::hypot(m.x4 - m.x1, m.y4 - m.y1)),
                   false);
        strecke_d(s, m.x3, m.y3, m.x4, m.y4);
        break;
    case 7:
        strecke_d(s, m.x3, m.y3, (m.x1 + m.x2) / 2, (m.y1 + m.y2) / 2);
        strecke_d(s, m.x3, m.y3, m.x4, m.y4);
        break;
    case 8:
    case 9:
        strecke_d(s, m.x3, m.y3, m.x4, m.y4);
        strecke_d(s, m.x3, m.y3, m.x2, m.y2);
        break;
    default:
        break;
    }
}

void bogen_pruefen(TSuche &s)
{
    double mx = 0, my = 0, rx = 0, ry = 0;
    float sw = 0, ew = 0, dw = 0;
    bogendaten(s.i, mx, my, rx, ry, sw, ew, dw);
    const double start = sw, ende = ew, d = (ende - start) / 36.0;
    TUmriss punkte;
    punkte.push_back(ellipsenpunkt(mx, my, rx, ry, dw, start));
    if (d > 0)
        for (int k = 1; k <= 36 && start + k * d < ende - d; ++k)
            punkte.push_back(ellipsenpunkt(mx, my, rx, ry, dw, start + k * d));
    // The piece up to the end point is tested too: the whole arc can be picked.
    punkte.push_back(ellipsenpunkt(mx, my, rx, ry, dw, ende));
    if (stilwort(s.i) < 0) {
        if (ende - start != 360) {
            punkte.insert(punkte.begin(), {mx, my});
            punkte.push_back({mx, my});
        }
        flaeche(s, punkte);
    } else {
        sehnen(s, punkte, true);
    }
}

void kurve_pruefen(TSuche &s, TObjektart art)
{
    TUmriss stuetz, kurve;
    uint8_t typ = 0;
    if (art == art_bezier) {
        double x[4], y[4];
        bezierpunkte(s.i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
        // Flattened in pixels, as on the surface.
        for (int k = 0; k < 4; ++k)
            stuetz.push_back({umriss_pixelx_roh(x[k]), umriss_pixely_roh(y[k])});
        umriss_kurve(art_bezier, 0, stuetz, kurve);
        for (TUmrisspunkt &p : kurve)
            p = {p.x * pixelgroesse + ansichtlinks, p.y * pixelgroesse + ansichtoben};
    } else {
        umriss_eckpunkte(s.i, stuetz);
        splineart(s.i, typ);
        umriss_kurve(art_spline, typ, stuetz, kurve);
    }
    if (kurve.size() < 3)
        return;
    if (stilwort(s.i) < 0) {
        kurve.push_back(kurve.front());
        flaeche(s, kurve);
    } else {
        sehnen(s, kurve, false);
    }
}

void verlauf_pruefen(TSuche &s)
{
    TUmriss punkte;
    umriss_eckpunkte(s.i, punkte);
    const size_t n = punkte.size();
    flaeche(s, punkte);
    uint8_t art = 0, hls = 0, gegen = 0;
    verlaufsoptionen(s.i, art, hls, gegen);
    switch (art) {
    case 6: {
        const size_t r = size_t(Round(double(n) / 2.0));
        if (r > 0 && 2 * r <= n)
            flaeche(s, TUmriss(punkte.begin() + std::ptrdiff_t(r), punkte.begin() + std::ptrdiff_t(2 * r)));
        break;
    }
    case 3:
    case 4:
    case 5:
        if (n >= 1)
            flaeche(s, TUmriss(punkte.begin(), punkte.end() - 1));
        break;
    case 2:
        if (n >= 4)
            flaeche(s, TUmriss(punkte.begin(), punkte.begin() + 4));
        if (n >= 8)
            flaeche(s, TUmriss(punkte.begin() + 4, punkte.begin() + 8), false);
        break;
    default:
        break;
    }
}

void element_pruefen(TSuche &s, TObjektart art)
{
    switch (art) {
    case art_linie:
    case art_mauerkante:
    case art_linie14: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(s.i, x1, y1, x2, y2);
        hilfslinie_begrenzen(s.i, x1, y1, x2, y2);
        strecke(s, umriss_pixelx(x1), umriss_pixely(y1), umriss_pixelx(x2), umriss_pixely(y2),
                true);
        break;
    }
    case art_polygon: {
        TUmriss punkte;
        umriss_eckpunkte(s.i, punkte);
        if (stilwort(s.i) < 0)
            flaeche(s, punkte);
        else
            for (size_t k = 1; k < punkte.size(); ++k)
                strecke_d(s, punkte[k - 1].x, punkte[k - 1].y, punkte[k].x, punkte[k].y);
        break;
    }
    case art_verlauf:
        verlauf_pruefen(s);
        break;
    case art_bogen:
        bogen_pruefen(s);
        break;
    case art_bitmap:
    case art_flaechenfuellung: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        bitmapecken(s.i, x1, y1, x2, y2, x3, y3);
        flaeche(s, parallelogramm(x1, y1, x2, y2, x3, y3));
        break;
    }
    case art_metafile: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        metafileecken(s.i, x1, y1, x2, y2, x3, y3);
        flaeche(s, parallelogramm(x1, y1, x2, y2, x3, y3));
        break;
    }
    case art_bezier:
    case art_spline:
        kurve_pruefen(s, art);
        break;
    case art_text:
    case art_fliesstext: {
        TUmriss ecken(4, {0, 0});
        if (art == art_text)
            textrahmen(s.i, ecken[0].x, ecken[0].y, ecken[1].x, ecken[1].y, ecken[2].x,
                       ecken[2].y, ecken[3].x, ecken[3].y);
        else
            fliesstextrahmen(s.i, ecken[0].x, ecken[0].y, ecken[1].x, ecken[1].y, ecken[2].x,
                             ecken[2].y, ecken[3].x, ecken[3].y);
        flaeche(s, ecken);
        break;
    }
    case art_bemassung:
        bemassung_pruefen(s);
        break;
    default: // wall lines, kind 15 and group markers are never hit
        break;
    }
}

// False only when the segment test of a line (kinds 1, 12, 14) surely misses the click: by
// the box rule of auf_strecke or by the distance to its straight line, on the end points
// rounded to pixels as the test takes them. Lines that the test first clips to the surface
// take it whole.
bool linie_vielleicht_getroffen(const TSuche &s, int32_t i, const Tliniendaten &l)
{
    if ((l.linienstil >= 60 && l.linienstil <= 69) || i == gefundenesobjekt)
        return true;
    const int64_t x1 = umriss_pixelx(l.x1), y1 = umriss_pixely(l.y1);
    const int64_t x2 = umriss_pixelx(l.x2), y2 = umriss_pixely(l.y2);
    const int64_t r = int64_t(std::max<int>(fangradius, 0));
    if (s.x < std::min(x1, x2) - r - 1 || s.x > std::max(x1, x2) + r + 1 ||
        s.y < std::min(y1, y2) - r - 1 || s.y > std::max(y1, y2) + r + 1)
        return false;
    return !lot_sicher_weiter(s.x, s.y, double(x1), double(y1), double(x2), double(y2), double(r));
}

// False only when no test of element i can hit the click: the click lies farther from the
// box of the element's stored points than the pick radius and the rounding to pixels allow.
// Spares the pickability test and the outline of every element far from the click.
bool vielleicht_nah(const TSuche &s, int32_t i, TObjektart art)
{
    const double pg = pixelgroesse;
    const double cx = s.x * pg + ansichtlinks, cy = s.y * pg + ansichtoben;
    const double tol = (std::max<int>(fangradius, 0) + 2) * pg;
    auto im_kasten = [&](double x1, double y1, double x2, double y2) {
        return std::min(x1, x2) - tol <= cx && cx <= std::max(x1, x2) + tol &&
               std::min(y1, y2) - tol <= cy && cy <= std::max(y1, y2) + tol;
    };
    const int32_t platz = datensatznummern[size_t(i)];
    if (ist_linienart(art)) {
        const Tliniendaten *l = linienliste[platz];
        // Endless construction lines are clipped to the surface first.
        if (!l || (l->linienstil >= 60 && l->linienstil <= 69))
            return true;
        if (!im_kasten(l->x1, l->y1, l->x2, l->y2))
            return false;
        // The plain walk applies the full rule to the rest, as the tests compare.
        if (raumindexaus == 1)
            return true;
        // Wall lines and kind 15 are never hit.
        if (art != art_linie && art != art_mauerkante && art != art_linie14)
            return false;
        return linie_vielleicht_getroffen(s, i, *l);
    }
    switch (art) {
    case art_bogen: {
        const tbogendaten *b = bogenliste[platz];
        if (!b)
            return true;
        const double r = std::max(std::fabs(b->rx), std::fabs(b->ry));
        return im_kasten(b->mx - r, b->my - r, b->mx + r, b->my + r);
    }
    case art_bezier: {
        const Tbezierdaten *b = bezierliste[platz];
        if (!b)
            return true;
        return im_kasten(std::min({b->x1, b->x2, b->x3, b->x4}), std::min({b->y1, b->y2, b->y3, b->y4}),
                         std::max({b->x1, b->x2, b->x3, b->x4}), std::max({b->y1, b->y2, b->y3, b->y4}));
    }
    case art_polygon:
    case art_verlauf: {
        const Tpolygondaten *p = polygonliste[platz];
        if (!p)
            return true;
        const size_t n = std::min({size_t(p->punktzahl), p->xwerte.size(), p->ywerte.size()});
        if (n == 0)
            return true;
        double minx = p->xwerte[0], maxx = minx, miny = p->ywerte[0], maxy = miny;
        for (size_t k = 1; k < n; ++k) {
            minx = std::min(minx, p->xwerte[k]);
            maxx = std::max(maxx, p->xwerte[k]);
            miny = std::min(miny, p->ywerte[k]);
            maxy = std::max(maxy, p->ywerte[k]);
        }
        return im_kasten(minx, miny, maxx, maxy);
    }
    default: // splines through their points may leave the box of them; texts, pictures,
             // dimensions are tested as they are
        return true;
    }
}

// Whether a line (kinds 1, 11, 12, 14, 15) of the index's answer surely lies too far from the
// click for its segment test, judged by its kept box alone, since its segment is a diagonal
// of that box. The test takes the end points rounded to pixels and a foot within one pixel of
// them on its straight line, so a segment farther than fangradius + 2.5 pixels from the click
// cannot pass; the box, widened to float, adds its rounding.
bool linienkasten_fern(const TRaumkandidat &k, double px, double py)
{
    const double x1 = k.x1, y1 = k.y1, x2 = k.x2, y2 = k.y2;
    const double pg = pixelgroesse;
    const double groesse = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2),
                                     std::fabs(px), std::fabs(py)});
    // Beyond 2^39 pixels the rounding to whole pixels saturates.
    if (!(groesse < 1e300) ||
        !(std::max({std::fabs(x1 - ansichtlinks), std::fabs(x2 - ansichtlinks),
                    std::fabs(y1 - ansichtoben), std::fabs(y2 - ansichtoben)}) <
          549755813888.0 * pg))
        return false;
    const double grenze = (std::max<int>(fangradius, 0) + 2.5) * pg + 4e-7 * groesse + 1e-150;
    return diagonalen_weiter_als(x1, y1, x2, y2, px, py, grenze);
}

// The numbers of the index's answer near the click, ascending, without the lines that surely
// pass it by (their kinds come with the answer).
void naehe_sammeln(const TSuche &s, const std::vector<TRaumkandidat> &antwort,
                   std::vector<int32_t> &nummern)
{
    nummern.clear();
    const double px = s.x * pixelgroesse + ansichtlinks, py = s.y * pixelgroesse + ansichtoben;
    for (const TRaumkandidat &e : antwort) {
        if (ist_linienart(e.art) && e.nr != gefundenesobjekt &&
            linienkasten_fern(e, px, py))
            continue;
        nummern.push_back(e.nr);
    }
    // The answer for every element comes in order already.
    if (!std::is_sorted(nummern.begin(), nummern.end()))
        nummern_sortieren(nummern);
}

// Keeps of the candidates (ascending) the group markers, which count the depth, and what may
// be hit; vielleicht_nah reads nothing but records, so it may run ahead of the ordered scan.
void nahe_behalten(const TSuche &s, std::vector<int32_t> &nummern)
{
    const size_t n = nummern.size();
    size_t behalten = 0;
    for (size_t k = 0; k < n; ++k) {
        if (k % elementblock == 0)
            elemente_laden(std::span(nummern).subspan(k, std::min(elementblock, n - k)));
        const int32_t i = nummern[k];
        const TObjektart art = objektart(i);
        // Only group begins change anything in the pickability test; an element that cannot
        // be hit need not be asked.
        if (art == art_gruppenanfang || art == art_gruppenende || vielleicht_nah(s, i, art))
            nummern[behalten++] = i;
    }
    nummern.resize(behalten);
}

// Step 5 of the pick: toggle the picked element, take its group, or deal with a pick outside
// the selection scope.
void pick_anwenden(int32_t &nr, int32_t picktiefe, uint8_t verschiebemodus)
{
    uint8_t l = 1, u = 1;
    ebene(nr, l);
    unterebene(nr, u);
    if (im_bereich(nr)) {
        auswahlmarke_setzen(nr, auswahlmarke(nr) != 0 ? 0 : 1);
        nurvermessen = 0;
        if (fuellungsablage == 0 && werkzeugcode != wz_farbe_auswaehlen && markierungsfarbmodus < 3)
            fensterdienste().objektzeichnen(nr, uint8_t(1));
        if (picktiefe > 0) {
            int32_t anfang = 0;
            gruppe_ermitteln(nr, picktiefe, anfang, auswahlmarke(nr));
            if (anfang >= 1)
                nr = anfang;
        }
        return;
    }
    if (verschiebemodus == 0) {
        if (auswahlebeneaktivieren == 1 && shifttaste == 0) {
            ebenenwechselohneneuzeichnen = ebenengrau != 0 ? 0 : 1;
            aktiveunterebenen[l] = u;
            fensterdienste().ebenenmenue_klicken(l);
            fensterdienste().unterebenenmenue_klicken(u);
            ebenenwechselohneneuzeichnen = 0;
        }
        nr = 0;
        return;
    }
    gummibandx = gummibandy = -1;
    ebene_auswaehlen(l, 0);
    auswahl_aktualisieren();
    if (auswahlvorhanden == 1) {
        schmutzrechteck_aus_auswahl();
        teilneuzeichnen = 1;
        ebenenverschiebemodus = 1;
        fensterdienste().Figurzeichnen();
        fensterdienste().rahmenzeichnen();
    }
    if (fuellungsablage == 0 && werkzeugcode != wz_farbe_auswaehlen)
        fensterdienste().pfeilaktiv();
    bool sichtbar = false;
    if (element_sichtbar(QStringLiteral("Koordinateneingabe"), sichtbar) && sichtbar)
        koordinateneingabe_anpassen();
}

} // namespace

uint8_t punkt_in_polygon(int32_t n, int32_t x, int32_t y)
{
    if (n < 1)
        return 0;
    const size_t anzahl = std::min({size_t(n), punktlistex.size(), punktlistey.size()});
    TUmriss punkte(anzahl);
    for (size_t k = 0; k < anzahl; ++k)
        punkte[k] = {punktlistex[k], punktlistey[k]};
    return innen(punkte, x, y) ? 1 : 0;
}

namespace {

// The store as the last pick found it.
struct TTrefferstand {
    int8_t undostufe = 0;
    uint8_t hoechsteundostufe = 0;
    int32_t objektanzahl = -1;
};
TTrefferstand trefferstand;

} // namespace

bool trefferliste_gueltig()
{
    return trefferstand.undostufe == undostufe && trefferstand.hoechsteundostufe == hoechsteundostufe &&
           trefferstand.objektanzahl == objektanzahl;
}

void objekt_finden(int32_t x, int32_t y, int32_t &nr)
{
    nr = 0;
    trefferanzahl = 1;
    trefferstand = {undostufe, hoechsteundostufe, objektanzahl};
    suchpunktx = x;
    suchpunkty = y;
    const uint8_t verschiebemodus = ebenenverschiebemodus;
    ebenenverschiebemodus = 0;
    markierungaus = 0;
    if (objektanzahl > 0 && umriss_ansicht_gueltig()) {
        TWahldurchlauf durchlauf;
        TSuche s;
        s.x = x;
        s.y = y;
        s.bester = fangradius;
        nurvermessen = 1;
        if (werkzeugcode == wz_auswahl)
            pfeilsuche = 1;
        const bool gruppen =
            fuellungsablage == 0 && gruppeninnenwahl == 0 && werkzeugcode != wz_farbe_auswaehlen;
        // Only what the spatial index finds near the click can pass vielleicht_nah; group
        // markers come with every answer, so the depth counts as over the whole drawing.
        // Kept between picks: no allocation per click.
        static std::vector<TRaumkandidat> antwort;
        static std::vector<int32_t> naehe;
        {
            const double pg = pixelgroesse;
            const double cx = x * pg + ansichtlinks, cy = y * pg + ansichtoben;
            const double weite = (std::max<int>(fangradius, 0) + 3) * pg +
                                 1e-6 * (1 + std::fabs(cx) + std::fabs(cy));
            raumindex_kasten_kandidaten(cx - weite, cy - weite, cx + weite, cy + weite,
                                        std::min(objektanzahl, objektkapazitaet), antwort);
        }
        naehe_sammeln(s, antwort, naehe);
        nahe_behalten(s, naehe);
        for (auto stelle = naehe.rbegin(); stelle != naehe.rend(); ++stelle) {
            const int32_t i = *stelle;
            const TObjektart art = objektart(i);
            if (gruppen && objekt_lebt(i)) {
                if (art == art_gruppenende)
                    ++s.tiefe;
                else if (art == art_gruppenanfang)
                    --s.tiefe;
            }
            if (objekt_waehlbar(i, s.tiefe) != 1)
                continue;
            if (werkzeugcode == wz_masse_addieren && art != art_bemassung)
                continue;
            s.i = i;
            try {
                element_pruefen(s, art);
            } catch (const std::exception &) {
                fensterdienste().pause(uint32_t(1));
                if (ist_linienart(art))
                    continue;
                break;
            }
            if (s.beendet)
                return;
        }
        nr = s.nr;
        if (nr != 0 && (werkzeugcode != wz_eigenschaften_uebertragen || wartetaufpunkt2 == 1))
            pick_anwenden(nr, s.picktiefe, verschiebemodus);
        nurvermessen = 0;
    }
    pfeilsuche = 0;
}

uint8_t objekt_treffen(int32_t x, int32_t y, int32_t i)
{
    if (i < 1 || i > objektanzahl || !umriss_ansicht_gueltig())
        return 0;
    nurvermessen = 1;
    pfeilsuche = 0;
    // Segments in scaled units, inside tests at the click's pixel.
    auto skaliert = [](double v) { return umriss_ganz(v / pixelgroesse); };
    const int32_t px = int32_t(umriss_ganz(x - ansichtlinks / pixelgroesse));
    const int32_t py = int32_t(umriss_ganz(y - ansichtoben / pixelgroesse));
    auto strecke_nah = [&](double x1, double y1, double x2, double y2) {
        return auf_strecke(x, y, skaliert(x1), skaliert(y1), skaliert(x2), skaliert(y2)) &&
               trefferabstand < fangradius;
    };
    auto sehne_nah = [&](const TUmriss &punkte, bool bis_auswahl) {
        for (size_t k = 1; k < punkte.size(); ++k) {
            if (bis_auswahl && auswahlmarke(i) != 0)
                return false;
            if (strecke_nah(punkte[k - 1].x, punkte[k - 1].y, punkte[k].x, punkte[k].y))
                return true;
        }
        return false;
    };
    bool getroffen = false;
    const TObjektart art = objektart(i);
    switch (art) {
    case art_linie:
    case art_mauerkante:
    case art_linie14: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(i, x1, y1, x2, y2);
        getroffen = strecke_nah(x1, y1, x2, y2);
        break;
    }
    case art_polygon:
    case art_verlauf: {
        TUmriss punkte;
        umriss_eckpunkte(i, punkte);
        getroffen = innen(punkte, px, py);
        break;
    }
    case art_bogen: {
        double mx = 0, my = 0, rx = 0, ry = 0;
        float s = 0, e = 0, r = 0;
        bogendaten(i, mx, my, rx, ry, s, e, r);
        TUmriss punkte;
        bogenabtastung(mx, my, rx, ry, s, e, r, umfangschritt(rx, ry), true, punkte);
        if (stilwort(i) < 0) {
            if (double(e) - double(s) != 360) {
                punkte.insert(punkte.begin(), {mx, my});
                punkte.push_back({mx, my});
            }
            getroffen = innen(punkte, px, py);
        } else {
            getroffen = sehne_nah(punkte, true);
        }
        break;
    }
    case art_bezier:
    case art_spline: {
        TUmriss kurve;
        kurvenumriss(i, kurve);
        if (kurve.size() >= 3) {
            if (stilwort(i) < 0) {
                kurve.push_back(kurve.front());
                getroffen = innen(kurve, px, py);
            } else {
                getroffen = sehne_nah(kurve, false);
            }
        }
        break;
    }
    case art_text:
    case art_fliesstext: {
        TUmriss ecken(4, {0, 0});
        if (art == art_text)
            textrahmen(i, ecken[0].x, ecken[0].y, ecken[1].x, ecken[1].y, ecken[2].x, ecken[2].y,
                       ecken[3].x, ecken[3].y);
        else
            fliesstextrahmen(i, ecken[0].x, ecken[0].y, ecken[1].x, ecken[1].y, ecken[2].x,
                             ecken[2].y, ecken[3].x, ecken[3].y);
        getroffen = innen(ecken, px, py);
        break;
    }
    case art_bitmap:
    case art_flaechenfuellung:
    case art_metafile: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        if (art == art_metafile)
            metafileecken(i, x1, y1, x2, y2, x3, y3);
        else
            bitmapecken(i, x1, y1, x2, y2, x3, y3);
        getroffen = innen(parallelogramm(x1, y1, x2, y2, x3, y3), px, py);
        break;
    }
    case art_bemassung: {
        TMasspunkte m;
        if (!masspunkte_lesen(i, m))
            break;
        switch (m.unterart) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6:
            getroffen = strecke_nah(m.x1, m.y1, m.x2, m.y2);
            break;
        case 10:
            getroffen = sehne_nah(massbogen(m.x1, m.y1, m.x2, m.y2, m.x3, m.y3,
                                            std::hypot(m.x4 - m.x1, m.y4 - m.y1)),
                                  true);
            break;
        case 11: {
            double sx = 0, sy = 0;
            getroffen = (massbogenmitte(m, sx, sy) &&
                         sehne_nah(massbogen(sx, sy, m.x1, m.y1, m.x3, m.y3,
                                             std::hypot(m.x4 - sx, m.y4 - sy)),
                                   true)) ||
                        strecke_nah(m.x1, m.y1, m.x2, m.y2) || strecke_nah(m.x3, m.y3, m.x4, m.y4);
            break;
        }
        case 7:
            getroffen = strecke_nah(m.x3, m.y3, (m.x1 + m.x2) / 2, (m.y1 + m.y2) / 2) ||
                        strecke_nah(m.x3, m.y3, m.x4, m.y4);
            break;
        case 8:
        case 9:
            getroffen = strecke_nah(m.x3, m.y3, m.x4, m.y4) || strecke_nah(m.x3, m.y3, m.x2, m.y2);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    nurvermessen = 0;
    return getroffen ? 1 : 0;
}
