#include "editing/rahmenausschnitt.h"

#include "editing/mehrfachkopie.h"
#include "render/waehlbarkeit.h"
#include "kernel/clipping.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "render/kurven.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct TRechteck {
    double xmin, ymin, xmax, ymax;
};

// Beyond every coordinate a drawing holds: the outer regions of the cut reach this far.
constexpr double weit = 1e30;

using TPunkte = std::vector<std::pair<double, double>>;

// The outline of a line-like element as points, and whether it is a filled, closed shape.
struct TUmriss {
    TPunkte punkte;
    bool gefuellt = false;
};

// The arc in steps of 5 degrees from its start, its end point last.
TPunkte bogenpunkte(const tbogendaten &b)
{
    TPunkte p;
    const float r = b.drehung;
    const double cr = cosinusgrad(r), sr = sinusgrad(r);
    auto punkt = [&](float t) {
        const double ct = cosinusgrad(t), st = sinusgrad(t);
        p.emplace_back(b.mx + cr * b.rx * ct - sr * b.ry * st,
                       b.my - cr * b.ry * st - sr * b.rx * ct);
    };
    punkt(b.startwinkel);
    if (std::isfinite(b.startwinkel) && std::isfinite(b.endwinkel)) {
        float t = b.startwinkel;
        // At most one turn and a bit: 80 steps.
        for (int k = 0; k < 80; ++k) {
            t += 5;
            punkt(t);
            if (!(t < b.endwinkel - 5))
                break;
        }
    }
    punkt(b.endwinkel);
    return p;
}

bool umriss_lesen(int32_t i, TUmriss &u)
{
    const TObjektart art = objektart(i);
    const int32_t platz = datensatznummern[size_t(i)];
    if (art == art_polygon || art == art_spline) {
        const Tpolygondaten *p = polygonliste[platz];
        if (!p)
            return false;
        const size_t n = std::min({size_t(p->punktzahl), p->xwerte.size(), p->ywerte.size()});
        u.gefuellt = p->linienstil < 0;
        if (art == art_polygon) {
            for (size_t k = 0; k < n; ++k)
                u.punkte.emplace_back(p->xwerte[k], p->ywerte[k]);
        } else {
            std::vector<double> x(p->xwerte.begin(), p->xwerte.begin() + long(n));
            std::vector<double> y(p->ywerte.begin(), p->ywerte.begin() + long(n));
            std::vector<double> kx, ky;
            vollaufloesung = 1;
            kurve_flachlegen(art_spline, p->splineart, x, y, kx, ky);
            vollaufloesung = 0;
            for (size_t k = 0; k < std::min(kx.size(), ky.size()); ++k)
                u.punkte.emplace_back(kx[k], ky[k]);
        }
        return true;
    }
    if (art == art_bezier) {
        const Tbezierdaten *b = bezierliste[platz];
        if (!b)
            return false;
        std::vector<double> x{b->x1, b->x2, b->x3, b->x4}, y{b->y1, b->y2, b->y3, b->y4};
        std::vector<double> kx, ky;
        vollaufloesung = 1;
        kurve_flachlegen(art_bezier, 0, x, y, kx, ky);
        vollaufloesung = 0;
        for (size_t k = 0; k < std::min(kx.size(), ky.size()); ++k)
            u.punkte.emplace_back(kx[k], ky[k]);
        u.gefuellt = b->linienstil < 0;
        return true;
    }
    if (art == art_bogen) {
        const tbogendaten *b = bogenliste[platz];
        if (!b)
            return false;
        u.punkte = bogenpunkte(*b);
        u.gefuellt = b->linienstil < 0;
        return true;
    }
    return false;
}

// A filled shape is clipped as a closed area; an open outline as a polyline, one piece per
// run inside, so that no edge runs along the frame.
std::vector<TPunkte> umriss_clippen(const TUmriss &u, const TRechteck &r)
{
    std::vector<TPunkte> stuecke;
    const TPunkte &p = u.punkte;
    if (p.size() < 2)
        return stuecke;
    for (const auto &[x, y] : p)
        if (!std::isfinite(x) || !std::isfinite(y))
            return stuecke;
    if (u.gefuellt) {
        TPunkte ring = p;
        if (ring.front() != ring.back())
            ring.push_back(ring.front());
        punktliste_platz(ring.size() * 2 + 8);
        for (size_t k = 0; k < ring.size(); ++k) {
            punktlistex[k] = ring[k].first;
            punktlistey[k] = ring[k].second;
        }
        int32_t anzahl = 0;
        polygonrechteckclip(int32_t(ring.size()), anzahl, r.xmin, r.ymin, r.xmax, r.ymax);
        if (anzahl > 0 && punktanzahl > 0) {
            TPunkte s;
            for (size_t k = 0; k < punktanzahl; ++k)
                s.emplace_back(punktlistex[k], punktlistey[k]);
            stuecke.push_back(std::move(s));
        }
        punktanzahl = 0;
        return stuecke;
    }
    TPunkte lauf;
    auto abschliessen = [&] {
        if (lauf.size() >= 2)
            stuecke.push_back(std::move(lauf));
        lauf.clear();
    };
    for (size_t k = 0; k + 1 < p.size(); ++k) {
        double ax = p[k].first, ay = p[k].second, bx = p[k + 1].first, by = p[k + 1].second;
        if (!streckeclip(ax, ay, bx, by, r.xmin, r.ymin, r.xmax, r.ymax)) {
            abschliessen();
            continue;
        }
        if (lauf.empty() || lauf.back() != std::make_pair(ax, ay)) {
            abschliessen();
            lauf.emplace_back(ax, ay);
        }
        lauf.emplace_back(bx, by);
        if (std::make_pair(bx, by) != p[k + 1])
            abschliessen();
    }
    abschliessen();
    return stuecke;
}

// A polygon element from the piece, with the colour, style, pen, layers and fill of the source.
int32_t polygonstueck(int32_t quelle, const TPunkte &stueck)
{
    if (stueck.size() < 2 || stueck.size() >= size_t(maxpolygonpunkte))
        return 0;
    auto neu = std::make_unique<Tpolygondaten>();
    Tpolygondaten &p = *neu;
    for (const auto &[x, y] : stueck) {
        p.xwerte.push_back(x);
        p.ywerte.push_back(y);
    }
    p.xwerte.push_back(0);
    p.ywerte.push_back(0);
    p.punktzahl = uint16_t(stueck.size());
    const int32_t platz = datensatznummern[size_t(quelle)];
    auto fuellung = [&](const auto &q) {
        p.farbe = q.farbe;
        p.linienstil = q.linienstil;
        p.stift = q.stift;
        p.ebene = q.ebene;
        p.unterebene = q.unterebene;
        if (q.linienstil < 0) {
            p.schraffurname = q.schraffurname;
            p.schraffurdrehung = q.schraffurdrehung;
            p.rand = q.rand;
            p.randfarbe = q.randfarbe;
            p.transparenz = q.transparenz;
        }
    };
    switch (objektart(quelle)) {
    case art_polygon:
    case art_spline:
        fuellung(*polygonliste[platz]);
        break;
    case art_bezier:
        fuellung(*bezierliste[platz]);
        break;
    case art_bogen:
        fuellung(*bogenliste[platz]);
        break;
    default:
        return 0;
    }
    const int32_t ziel = polygonliste.freien_platz_suchen();
    if (ziel <= 0)
        return 0;
    polygonliste.einsetzen(ziel, std::move(neu));
    const int32_t i = objekt_platzieren(art_polygon, ziel);
    if (i == 0)
        polygonliste.freigeben(ziel);
    return i;
}

bool ganz_kopierbar(TObjektart art)
{
    return art == art_bitmap || art == art_flaechenfuellung || art == art_metafile ||
           art == art_bemassung || art == art_text || art == art_fliesstext;
}

bool zerlegbar(TObjektart art)
{
    return art == art_linie || art == art_polygon || art == art_spline || art == art_bezier ||
           art == art_bogen;
}

// Whether a piece has extent: an outline of some length, an area of some size.
bool ausgedehnt(const TPunkte &s, bool gefuellt)
{
    if (!gefuellt) {
        for (size_t k = 1; k < s.size(); ++k)
            if (s[k] != s[0])
                return true;
        return false;
    }
    double flaeche = 0;
    for (size_t k = 0; k + 1 < s.size(); ++k)
        flaeche += s[k].first * s[k + 1].second - s[k + 1].first * s[k].second;
    return flaeche != 0;
}

// The pieces of element i inside r, appended; their numbers. Outside the frame a piece that
// only touches the region's border (a point, a line along it) is no piece.
std::vector<int32_t> stuecke_anlegen(int32_t i, const TRechteck &r, bool aussen = false)
{
    std::vector<int32_t> neu;
    const TObjektart art = objektart(i);
    if (art == art_linie) {
        const Tliniendaten *l = linienliste[datensatznummern[size_t(i)]];
        if (!l)
            return neu;
        double x1 = l->x1, y1 = l->y1, x2 = l->x2, y2 = l->y2;
        if (!streckeclip(x1, y1, x2, y2, r.xmin, r.ymin, r.xmax, r.ymax))
            return neu;
        if (aussen && x1 == x2 && y1 == y2)
            return neu;
        if (const int32_t k = objekt_duplizieren(i)) {
            Tliniendaten *kopie = linienliste[datensatznummern[size_t(k)]];
            kopie->x1 = x1;
            kopie->y1 = y1;
            kopie->x2 = x2;
            kopie->y2 = y2;
            neu.push_back(k);
        }
        return neu;
    }
    TUmriss u;
    if (!umriss_lesen(i, u))
        return neu;
    for (const TPunkte &s : umriss_clippen(u, r))
        if (!aussen || ausgedehnt(s, u.gefuellt))
            if (const int32_t k = polygonstueck(i, s))
                neu.push_back(k);
    return neu;
}

void stempeln(int32_t k, uint8_t auswaehlen)
{
    undozustand_setzen(k, undostufe);
    undotauschzustand_setzen(k, 0);
    auswahlmarke_setzen(k, auswaehlen);
    teilmarke_setzen(k, 0);
}

// The pickable elements 1..n with the group depth of each, as the stretch counts it.
std::vector<uint8_t> waehlbare(int32_t n)
{
    std::vector<uint8_t> w(size_t(n) + 1, 0);
    TWahldurchlauf lauf;
    int32_t tiefe = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const bool lebt = objekt_lebt(i);
        const TObjektart art = objektart(i);
        if (lebt && art == art_gruppenende && tiefe > 0)
            --tiefe;
        w[size_t(i)] = objekt_waehlbar(i, tiefe) == 1 ? 1 : 0;
        if (lebt && art == art_gruppenanfang)
            ++tiefe;
    }
    return w;
}

TRechteck rahmen(double x1, double y1, double x2, double y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

} // namespace

void rahmen_kopieren(double x1, double y1, double x2, double y2)
{
    const TRechteck r = rahmen(x1, y1, x2, y2);
    const int32_t n = std::min(objektanzahl, objektkapazitaet);
    Zeichenattribute attribute;
    const std::vector<uint8_t> w = waehlbare(n);
    for (int32_t i = 1; i <= n; ++i) {
        teilmarke_setzen(i, 0);
        std::vector<int32_t> neu;
        if (w[size_t(i)] == 1) {
            const TObjektart art = objektart(i);
            if (zerlegbar(art))
                neu = stuecke_anlegen(i, r);
            else if (ganz_kopierbar(art) && auswahlmarke(i) != 0)
                if (const int32_t k = objekt_duplizieren(i))
                    neu.push_back(k);
        }
        auswahlmarke_setzen(i, 0);
        for (int32_t k : neu)
            stempeln(k, 1);
    }
}

void rahmen_ausschneiden(double x1, double y1, double x2, double y2)
{
    const TRechteck innen = rahmen(x1, y1, x2, y2);
    const int32_t n = std::min(objektanzahl, objektkapazitaet);
    Zeichenattribute attribute;
    const std::vector<uint8_t> w = waehlbare(n);

    // Who takes part: something of it lies inside the frame.
    std::vector<uint8_t> teil(size_t(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) {
        if (w[size_t(i)] != 1)
            continue;
        const TObjektart art = objektart(i);
        if (ganz_kopierbar(art)) {
            teil[size_t(i)] = auswahlmarke(i) != 0 ? 1 : 0;
        } else if (art == art_linie) {
            const Tliniendaten *l = linienliste[datensatznummern[size_t(i)]];
            double ax = l ? l->x1 : 0, ay = l ? l->y1 : 0, bx = l ? l->x2 : 0, by = l ? l->y2 : 0;
            teil[size_t(i)] =
                l && streckeclip(ax, ay, bx, by, innen.xmin, innen.ymin, innen.xmax, innen.ymax);
        } else if (zerlegbar(art)) {
            TUmriss u;
            teil[size_t(i)] = umriss_lesen(i, u) && !umriss_clippen(u, innen).empty();
        }
    }

    // Below, above, right and left of the frame, each to the end of all coordinates; then the
    // frame itself.
    const TRechteck aussen[4] = {
        {innen.xmin, innen.ymax, innen.xmax, weit},
        {innen.xmin, -weit, innen.xmax, innen.ymin},
        {innen.xmax, -weit, weit, weit},
        {-weit, -weit, innen.xmin, weit},
    };
    for (const TRechteck &r : aussen)
        for (int32_t i = 1; i <= n; ++i)
            if (teil[size_t(i)] == 1 && zerlegbar(objektart(i)))
                for (int32_t k : stuecke_anlegen(i, r, true))
                    stempeln(k, 0);
    for (int32_t i = 1; i <= n; ++i) {
        if (teil[size_t(i)] != 1)
            continue;
        std::vector<int32_t> neu;
        if (zerlegbar(objektart(i)))
            neu = stuecke_anlegen(i, innen);
        else if (const int32_t k = objekt_duplizieren(i))
            neu.push_back(k);
        for (int32_t k : neu)
            stempeln(k, 1);
        undotauschzustand_setzen(i, undozustand(i));
        undozustand_setzen(i, TUndomarke(-undostufe));
        auswahlmarke_setzen(i, 0);
        teilmarke_setzen(i, 0);
    }
    zeichnunggeaendert = 1;
}
