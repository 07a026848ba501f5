// Random drawings with every kind, moved, stretched, scaled, rotated and mirrored as a whole
// selection, against the rules of each kind written out here field by field. Every record
// gets random contents (a dimension any sub-kind, a polygon arrays longer or shorter than its
// count), so that a transform that reaches a field it should not, or misses one, shows.
#include "trefferzeichnung.h"

#include "editing/auswahl.h"
#include "editing/linienhelfer.h"
#include "editing/transformationen.h"
#include "render/waehlbarkeit.h"
#include "kernel/artentabelle.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/geometrie.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/objektzugriff.h"
#include "kernel/textfunktionen.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <variant>
#include <vector>

namespace {

// A line record with the z values the line table keeps beside it.
struct TLinie : Tliniendaten {
    double z1 = 0, z2 = 0;
};

using TSatz = std::variant<TLinie, tbogendaten, Tpolygondaten, Tbezierdaten, tmessdaten,
                           tgruppendaten, Ttextdaten, Tfliestextdaten, Tbitmapdaten,
                           Tmetafiledaten>;

// A copy of the record of element i.
TSatz satzkopie(int32_t i)
{
    // datensatz_anwenden reports whether element i has a record; line records carry no z, so the
    // lambda for lines copies the z pair from the line table into a TLinie, and every other kind
    // is copied as it is.
    TSatz kopie;
    const bool da = datensatz_anwenden(i, ueberladen{
                                                  [&](const Tliniendaten &l) {
                                                      TLinie t;
                                                      // Assigns only the Tliniendaten base of t, which
                                                      // leaves z1 and z2 free for linien_z to fill.
                                                      static_cast<Tliniendaten &>(t) = l;
                                                      linien_z(i, t.z1, t.z2);
                                                      kopie = t;
                                                  },
                                                  [&](const auto &satz) { kopie = satz; },
                                              });
    // When no record is found, the test fails here and the returned copy stays a default TLinie of
    // zeros.
    EXPECT_TRUE(da) << "element " << i;
    return kopie;
}

// Every field a transform may change, as numbers.
std::vector<double> felder(const TLinie &l) { return {l.x1, l.y1, l.z1, l.x2, l.y2, l.z2}; }
// Each felder overload lists the numbers in a fixed order, so a value that lands in the wrong
// field changes the text that is compared.
std::vector<double> felder(const tbogendaten &b)
{
    return {b.mx, b.my, b.rx, b.ry, b.startwinkel, b.endwinkel, b.drehung};
}
std::vector<double> felder(const Tpolygondaten &p)
{
    // The count comes first, and both arrays follow in full, including entries past the count: a
    // transform that touches points it should skip, or that changes the count, shows in the
    // comparison.
    std::vector<double> w{double(p.punktzahl)};
    w.insert(w.end(), p.xwerte.begin(), p.xwerte.end());
    w.insert(w.end(), p.ywerte.begin(), p.ywerte.end());
    return w;
}
std::vector<double> felder(const Tbezierdaten &b)
{
    return {b.x1, b.y1, b.x2, b.y2, b.x3, b.y3, b.x4, b.y4};
}
std::vector<double> felder(const tmessdaten &m)
{
    return {m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4, m.zahlx, m.zahly};
}
std::vector<double> felder(const tgruppendaten &g) { return {g.x1, g.y1, g.x2, g.y2}; }
std::vector<double> felder(const Ttextdaten &t) { return {t.x, t.y, t.hoehe, t.winkel}; }
std::vector<double> felder(const Tfliestextdaten &f) { return {f.x, f.y, f.winkel}; }
std::vector<double> felder(const Tbitmapdaten &b) { return {b.x1, b.y1, b.x2, b.y2, b.x3, b.y3}; }
std::vector<double> felder(const Tmetafiledaten &m)
{
    return {m.x1, m.y1, m.x2, m.y2, m.x3, m.y3};
}

std::vector<double> felder(const TSatz &s)
{
    // Picks the overload for whichever kind the variant holds.
    return std::visit([](const auto &satz) { return felder(satz); }, s);
}

std::string text(const std::vector<double> &w)
{
    std::ostringstream o;
    // Seventeen significant digits give every distinct double a distinct text, so comparing these
    // strings is an exact comparison with no tolerance.
    o.precision(17);
    for (double x : w)
        o << x << ' ';
    return o.str();
}

// Wraps one seeded mt19937, so the same seed always gives the same sequence of numbers, and with
// it the same drawing and the same edit parameters.
class Zufall {
public:
    explicit Zufall(unsigned saat) : gen_(saat) {}
    double zahl(double von, double bis) { return std::uniform_real_distribution<double>(von, bis)(gen_); }
    int ganz(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(gen_); }
    bool wurf() { return ganz(0, 1) == 1; }
    // All positions fall in -800 to 800.
    double koordinate() { return zahl(-800, 800); }
    template <class T>
    void mischen(std::vector<T> &v) { std::shuffle(v.begin(), v.end(), gen_); }

private:
    std::mt19937 gen_;
};

// Random contents for the fields a transform reads.
void fuellen(Zufall &z, Tliniendaten &l)
{
    l.x1 = z.koordinate(), l.y1 = z.koordinate(), l.x2 = z.koordinate(), l.y2 = z.koordinate();
    // Half the time the style is 1; otherwise it is one of 50 to 59.
    l.linienstil = int16_t(z.wurf() ? 1 : z.ganz(50, 59));
}
void fuellen(Zufall &z, tbogendaten &b)
{
    b.mx = z.koordinate(), b.my = z.koordinate();
    // Radii are drawn positive, from 1 to 50.
    b.rx = z.zahl(1, 50), b.ry = z.zahl(1, 50);
    b.startwinkel = float(z.zahl(0, 360));
    // The end angle always lies 1 to 359 degrees past the start, so it can pass 360: a start of
    // 300 with a span of 100 gives an end of 400.
    b.endwinkel = float(b.startwinkel + z.zahl(1, 359));
    // One time in four the rotation is exactly 0.
    b.drehung = float(z.ganz(0, 3) == 0 ? 0 : z.zahl(0, 360));
}
void fuellen(Zufall &z, Tpolygondaten &p)
{
    p.punktzahl = uint16_t(z.ganz(1, 8));
    // One time in six the arrays get 0 up to punktzahl entries; otherwise they get punktzahl plus
    // 0 to 3. For example, with punktzahl 4 and length 2, the rules move only two points.
    const int laenge = z.ganz(0, 5) == 0 ? z.ganz(0, p.punktzahl) : p.punktzahl + z.ganz(0, 3);
    p.xwerte.resize(size_t(laenge));
    p.ywerte.resize(size_t(laenge));
    for (int k = 0; k < laenge; ++k)
        p.xwerte[size_t(k)] = z.koordinate(), p.ywerte[size_t(k)] = z.koordinate();
}
void fuellen(Zufall &z, Tbezierdaten &b)
{
    for (double *w : {&b.x1, &b.y1, &b.x2, &b.y2, &b.x3, &b.y3, &b.x4, &b.y4})
        *w = z.koordinate();
}
void fuellen(Zufall &z, tmessdaten &m)
{
    for (double *w : {&m.x1, &m.y1, &m.x2, &m.y2, &m.x3, &m.y3, &m.x4, &m.y4})
        *w = z.koordinate();
    // art takes any value from 1 to 16.
    m.art = uint8_t(z.ganz(1, 16));
    // The number position is either left at (0, 0), which the rules treat as unset, or set to a
    // random point.
    m.zahlx = m.zahly = 0;
    if (z.wurf())
        m.zahlx = z.koordinate(), m.zahly = z.koordinate();
}
void fuellen(Zufall &z, tgruppendaten &g)
{
    g.x1 = z.koordinate(), g.y1 = z.koordinate();
    // The second corner is never left of or above the first.
    g.x2 = g.x1 + z.zahl(0, 100), g.y2 = g.y1 + z.zahl(0, 100);
}
void fuellen(Zufall &z, Ttextdaten &t)
{
    t.x = z.koordinate(), t.y = z.koordinate();
    t.hoehe = float(z.zahl(1, 10));
    // Half the time the angle is 0, 90, 180 or 270; otherwise it is any value in 0 to 360.
    t.winkel = float(z.ganz(0, 1) ? z.ganz(0, 3) * 90 : z.zahl(0, 360));
}
void fuellen(Zufall &z, Tfliestextdaten &f)
{
    f.x = z.koordinate(), f.y = z.koordinate();
    f.winkel = float(z.ganz(0, 1) ? z.ganz(0, 3) * 90 : z.zahl(0, 360));
}
template <class T>
void ecken_fuellen(Zufall &z, T &b)
{
    for (double *w : {&b.x1, &b.y1, &b.x2, &b.y2, &b.x3, &b.y3})
        *w = z.koordinate();
}
void fuellen(Zufall &z, Tbitmapdaten &b) { ecken_fuellen(z, b); }
void fuellen(Zufall &z, Tmetafiledaten &m) { ecken_fuellen(z, m); }

int32_t leben()
{
    // Hands the current element count and undostufe to undozustand_setzen and returns the count.
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

// Three elements of every kind but the group markers in random order, then a group begin
// (without its end, so that no group extents are recomputed), each with random contents.
std::vector<int32_t> zufallszeichnung(Zufall &z)
{
    // There are 16 kinds, three rounds of each, so 48 elements, plus the group begin: 49 in all.
    std::vector<int> arten;
    for (int runde = 0; runde < 3; ++runde)
        for (int a : {1, 11, 12, 14, 15, 2, 3, 4, 5, 6, 7, 10, 16, 17, 38, 39})
            arten.push_back(a);
    // The list is shuffled before the group begin is appended, so the group begin is always the
    // last element.
    z.mischen(arten);
    arten.push_back(art_gruppenanfang);
    std::vector<int32_t> elemente;
    for (int a : arten) {
        int32_t i = 0;
        switch (a) {
        // The constructors get fixed placeholder geometry; fuellen overwrites it a few lines
        // below.
        case art_bogen: i = neuer_bogen(0, 0, 5, 0, 90, 1); break;
        case art_polygon: i = neues_polygon({{0, 0}, {1, 0}, {1, 1}}); break;
        case art_bezier: i = neue_bezier(0, 0, 1, 1, 2, 1, 3, 0); break;
        case art_spline: i = neuer_spline({{0, 0}, {1, 1}, {2, 0}}); break;
        case art_verlauf: i = neuer_verlauf({{0, 0}, {1, 0}, {1, 1}}, 1); break;
        case art_bemassung: i = neue_bemassung(1, 0, 0, 10, 0, 0, 5, 10, 5); break;
        case art_text: i = neuer_text_bei(0, 0, 3); break;
        case art_fliesstext: i = neuer_fliesstext_bei(0, 0, 40, 3); break;
        case art_bitmap: i = neue_bitmap(0, 0, 4, 0, 0, 4); break;
        case art_flaechenfuellung: i = neue_flaechenfuellung(0, 0, 4, 0, 0, 4); break;
        case art_metafile: i = neues_metafile(0, 0, 4, 0, 0, 4); break;
        case art_gruppenanfang: i = neuer_gruppenanfang(); break;
        // Every listed value without its own case is made as a line kind with that value.
        default: i = neue_linienart(uint8_t(a), 0, 0, 1, 1); break;
        }
        // Makes sure the constructor produced the requested kind before any rule relies on it.
        EXPECT_EQ(objektart(i), a);
        // fuellen is chosen by the record type and writes the random contents straight into the
        // stored record.
        datensatz_anwenden(i, [&](auto &satz) { fuellen(z, satz); });
        // Line kinds keep z in the line table, so it is set there apart from the record.
        if (ist_linienart(a))
            linien_z_setzen(i, z.zahl(-5, 5), z.zahl(-5, 5));
        elemente.push_back(i);
    }
    for (int32_t i : elemente)
        auswahlmarken[size_t(i)] = 1;
    auswahlvorhanden = 1;
    return elemente;
}

// ---- The rules, written out per kind.

using TPunktregel = std::function<void(double &, double &)>;

template <class T>
void ecken(T &b, const TPunktregel &f)
{
    // Bitmaps and metafiles are placed by three points, and each of them gets the same rule.
    f(b.x1, b.y1);
    f(b.x2, b.y2);
    f(b.x3, b.y3);
}

void polygonpunkte(Tpolygondaten &p, const TPunktregel &f)
{
    // Stops at the smallest of the count and the two array lengths: with punktzahl 5 and three x
    // values, only three points are touched, and entries past the count are never touched.
    for (size_t k = 0; k < p.punktzahl && k < p.xwerte.size() && k < p.ywerte.size(); ++k)
        f(p.xwerte[k], p.ywerte[k]);
}

// What a move by (dx, dy) does to a record.
void verschoben(TSatz &s, double dx, double dy)
{
    const TPunktregel f = [&](double &x, double &y) { x += dx, y += dy; };
    std::visit(ueberladen{
                   [&](Tliniendaten &l) { f(l.x1, l.y1), f(l.x2, l.y2); },
                   [&](tbogendaten &b) { f(b.mx, b.my); },
                   [&](Tpolygondaten &p) { polygonpunkte(p, f); },
                   [&](Tbezierdaten &b) { f(b.x1, b.y1), f(b.x2, b.y2), f(b.x3, b.y3), f(b.x4, b.y4); },
                   [&](tmessdaten &m) {
                       f(m.x1, m.y1), f(m.x2, m.y2), f(m.x3, m.y3);
                       // For art 10 the fourth point stays where it is.
                       if (m.art != 10)
                           f(m.x4, m.y4);
                       // A number position of (0, 0) counts as unset and is not moved.
                       if (m.zahlx != 0 || m.zahly != 0)
                           f(m.zahlx, m.zahly);
                   },
                   [&](tgruppendaten &g) { f(g.x1, g.y1), f(g.x2, g.y2); },
                   [&](Ttextdaten &t) { f(t.x, t.y); },
                   [&](Tfliestextdaten &t) { f(t.x, t.y); },
                   [&](Tbitmapdaten &b) { ecken(b, f); },
                   [&](Tmetafiledaten &m) { ecken(m, f); },
               },
               s);
}

// The stretch: lines and the point-list kinds move their points inside the frame only.
void gedehnt(TSatz &s, double dx, double dy, double lx, double oy, double rx, double uy)
{
    const TPunktregel f = [&](double &x, double &y) {
        // The inequalities are strict, so a point lying exactly on the frame edge stays put; the
        // caller passes the frame already ordered with min and max.
        if (lx < x && x < rx && oy < y && y < uy)
            x += dx, y += dy;
    };
    // Only lines and polygons move point by point; every other kind moves whole, as it does under
    // verschoben. Line z values are never touched here.
    if (auto *l = std::get_if<TLinie>(&s))
        f(l->x1, l->y1), f(l->x2, l->y2);
    else if (auto *p = std::get_if<Tpolygondaten>(&s))
        polygonpunkte(*p, f);
    else
        verschoben(s, dx, dy);
}

// Scaling about the zero point; for arcs (equal factors only) and texts only the position,
// the height of a text and the radii, whose own rules the other tests cover.
void skaliert(TSatz &s, double fx, double fy)
{
    // Exact equality of the two factors; even the smallest difference counts as uneven scaling.
    const bool gleich = fx == fy;
    const TPunktregel f = [&](double &x, double &y) { x *= fx, y *= fy; };
    std::visit(ueberladen{
                   [&](TLinie &l) {
                       f(l.x1, l.y1), f(l.x2, l.y2);
                       // z is scaled only by equal factors, and then by fx.
                       if (gleich)
                           l.z1 *= fx, l.z2 *= fx;
                   },
                   [&](tbogendaten &b) {
                       f(b.mx, b.my);
                       // Radii are taken as absolute values, because a negative factor would
                       // otherwise make them negative.
                       b.rx = std::fabs(b.rx * fx), b.ry = std::fabs(b.ry * fy);
                   },
                   [&](Tpolygondaten &p) { polygonpunkte(p, f); },
                   [&](Tbezierdaten &b) { f(b.x1, b.y1), f(b.x2, b.y2), f(b.x3, b.y3), f(b.x4, b.y4); },
                   [&](tmessdaten &m) {
                       // Records with art 15 or above are left entirely unchanged.
                       if (m.art >= 15)
                           return;
                       // For art 10 the four points keep their places, and only a set number
                       // position is scaled.
                       if (m.art != 10)
                           f(m.x1, m.y1), f(m.x2, m.y2), f(m.x3, m.y3), f(m.x4, m.y4);
                       if (m.zahlx != 0 || m.zahly != 0)
                           f(m.zahlx, m.zahly);
                   },
                   [&](tgruppendaten &g) {
                       f(g.x1, g.y1), f(g.x2, g.y2);
                       // The swaps keep the extents ordered after a negative factor: with fx = -2,
                       // x1 = 10 and x2 = 30 become -20 and -60, which are swapped to -60 and -20.
                       if (g.x1 > g.x2)
                           std::swap(g.x1, g.x2);
                       if (g.y1 > g.y2)
                           std::swap(g.y1, g.y2);
                   },
                   [&](Ttextdaten &t) {
                       f(t.x, t.y);
                       if (gleich)
                           t.hoehe = float(double(t.hoehe) * fx);
                   },
                   [&](Tfliestextdaten &t) { f(t.x, t.y); },
                   [&](Tbitmapdaten &b) { ecken(b, f); },
                   [&](Tmetafiledaten &m) { ecken(m, f); },
               },
               s);
}

// The fields of a scaled record that the rules above decide.
std::vector<double> skalierfelder(const TSatz &s, bool gleich)
{
    // For arcs only the centre and the absolute radii are compared, not the angles or the
    // rotation. A text's height is compared only under equal factors, and a flowing text's angle
    // is never compared.
    if (const auto *b = std::get_if<tbogendaten>(&s))
        return {b->mx, b->my, std::fabs(b->rx), std::fabs(b->ry)};
    if (const auto *t = std::get_if<Ttextdaten>(&s))
        return gleich ? std::vector<double>{t->x, t->y, t->hoehe} : std::vector<double>{t->x, t->y};
    if (const auto *f = std::get_if<Tfliestextdaten>(&s))
        return {f->x, f->y};
    return felder(s);
}

double um_360_senken(double a)
{
    // Takes whole turns off values above 360, bringing them into (0, 360]. For example, 725 loses
    // 2·360 and becomes 5, and 720 becomes 360. Values of 360 or below, negative ones included,
    // pass unchanged.
    return a > 360 ? a - std::ceil((a - 360) / 360.0) * 360.0 : a;
}

// Wraps by a single turn only: -30 becomes 330 and 400 becomes 40, but -400 only reaches -40.
double einpassen(double w) { return w < 0 ? w + 360 : w > 360 ? w - 360 : w; }

// Rotation by winkel about (cx, cy).
void gedreht(TSatz &s, double winkel, double cx, double cy)
{
    // The angle is narrowed to float before sinusgrad and cosinusgrad see it.
    const double sn = sinusgrad(float(winkel)), cs = cosinusgrad(float(winkel));
    const TPunktregel f = [&](double &x, double &y) {
        const double ux = x - cx, uy = y - cy;
        // With an angle of 90 about (0, 0), the point (1, 0) goes to x = 0·1 + 1·0 = 0 and y = 0·0
        // − 1·1 = -1, that is, to (0, -1).
        x = cx + cs * ux + sn * uy;
        y = cy + cs * uy - sn * ux;
    };
    // The rotation is added to the stored angle and only reduced from above, so a negative sum
    // stays negative.
    auto drehwinkel = [&](float &w) { w = float(um_360_senken(double(w) + winkel)); };
    std::visit(ueberladen{
                   [&](Tliniendaten &l) { f(l.x1, l.y1), f(l.x2, l.y2); },
                   [&](tbogendaten &b) { f(b.mx, b.my), drehwinkel(b.drehung); },
                   [&](Tpolygondaten &p) { polygonpunkte(p, f); },
                   [&](Tbezierdaten &b) { f(b.x1, b.y1), f(b.x2, b.y2), f(b.x3, b.y3), f(b.x4, b.y4); },
                   [&](tmessdaten &m) {
                       // The old x3 is kept so that the fourth point can keep its horizontal
                       // offset from the third point.
                       const double altx3 = m.x3;
                       f(m.x1, m.y1), f(m.x2, m.y2), f(m.x3, m.y3);
                       // For art 7 to 9 the fourth point is not rotated: it keeps its x offset
                       // from point 3 and takes point 3's new y. For example, an old x3 of 10 and
                       // x4 of 15 with a new x3 of 20 give an x4 of 25.
                       if (m.art >= 7 && m.art <= 9)
                           m.x4 = m.x3 + m.x4 - altx3, m.y4 = m.y3;
                       else if (m.art != 10)
                           f(m.x4, m.y4);
                       // A set number position is cleared for art below 7 and rotated for every
                       // other art.
                       if ((m.zahlx != 0 || m.zahly != 0) && m.art < 7)
                           m.zahlx = m.zahly = 0;
                       else if (m.zahlx != 0 || m.zahly != 0)
                           f(m.zahlx, m.zahly);
                   },
                   [&](tgruppendaten &) {},
                   [&](Ttextdaten &t) { f(t.x, t.y), drehwinkel(t.winkel); },
                   [&](Tfliestextdaten &t) { f(t.x, t.y), drehwinkel(t.winkel); },
                   [&](Tbitmapdaten &b) { ecken(b, f); },
                   [&](Tmetafiledaten &m) { ecken(m, f); },
               },
               s);
}

// True when w lies strictly within one degree of a.
bool nahe(double w, double a) { return w > a - 1 && w < a + 1; }
bool waagerecht(double w) { return nahe(w, 0) || nahe(w, 180) || nahe(w, 360); }
bool senkrecht(double w) { return nahe(w, 90) || nahe(w, 270); }

// Reflection across the line through (x1, y1) and (x2, y2); i for the text frames.
void gespiegelt(TSatz &s, int32_t i, double x1, double y1, double x2, double y2)
{
    const double alpha = richtung(x1, y1, x2, y2);
    const TPunktregel f = [&](double &x, double &y) { punkt_spiegeln(x, y, x1, y1, x2, y2); };
    // An angle w mirrored across an axis at direction alpha becomes 2·alpha − w, wrapped once:
    // with alpha 90, 30 becomes 150.
    auto gegenwinkel = [&](float &w) { w = float(einpassen(2 * alpha - double(w))); };
    std::visit(
        ueberladen{
            [&](Tliniendaten &l) { f(l.x1, l.y1), f(l.x2, l.y2); },
            [&](tbogendaten &b) {
                f(b.mx, b.my);
                gegenwinkel(b.drehung);
                // Start and end swap roles and are negated against 360: 30 to 100 becomes 260 to
                // 330, and the span stays the same.
                double st = 360.0 - b.endwinkel, en = 360.0 - b.startwinkel;
                // A negative result is lifted by one turn: 300 to 400 gives -40 to 60, which
                // becomes 320 to 420.
                if (st < 0 || en < 0)
                    st += 360, en += 360;
                if (st > 720 || en > 720)
                    st -= 360, en -= 360;
                b.startwinkel = float(st), b.endwinkel = float(en);
            },
            [&](Tpolygondaten &p) { polygonpunkte(p, f); },
            [&](Tbezierdaten &b) { f(b.x1, b.y1), f(b.x2, b.y2), f(b.x3, b.y3), f(b.x4, b.y4); },
            [&](tmessdaten &m) {
                // All four points are mirrored into locals first, and the order tables then decide
                // which mirrored point goes to which field.
                double x[4] = {m.x1, m.x2, m.x3, m.x4}, y[4] = {m.y1, m.y2, m.y3, m.y4};
                for (int k = 0; k < 4; ++k)
                    f(x[k], y[k]);
                // For art 11 the pairs swap places (point 1 takes mirrored point 3, point 2 takes
                // point 4, and so on); for art 14 points 2 and 3 swap; every other art keeps the
                // order.
                const int elf[4] = {2, 3, 0, 1}, vierzehn[4] = {0, 2, 1, 3}, sonst[4] = {0, 1, 2, 3};
                const int *o = m.art == 11 ? elf : m.art == 14 ? vierzehn : sonst;
                m.x1 = x[o[0]], m.y1 = y[o[0]], m.x2 = x[o[1]], m.y2 = y[o[1]];
                m.x3 = x[o[2]], m.y3 = y[o[2]];
                // For art 10 the fourth point is mirrored into the local copy only and never
                // written back.
                if (m.art != 10)
                    m.x4 = x[o[3]], m.y4 = y[o[3]];
                if (m.zahlx != 0 || m.zahly != 0)
                    f(m.zahlx, m.zahly);
            },
            [&](tgruppendaten &) {},
            [&](Ttextdaten &t) {
                double x[4], y[4];
                // The frame is read from element i before the edit, and the mirrored corner 3
                // becomes the new position.
                textrahmen(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
                f(x[3], y[3]);
                t.x = x[3], t.y = y[3];
                gegenwinkel(t.winkel);
            },
            [&](Tfliestextdaten &t) {
                double x[4], y[4];
                fliesstextrahmen(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
                // Brings the stored angle into [0, 360) so the near-0, near-90, near-180, near-270
                // and near-360 checks can apply.
                double theta = std::fmod(double(t.winkel), 360.0);
                if (theta < 0)
                    theta += 360;
                const bool quer = (waagerecht(theta) && senkrecht(alpha)) ||
                                  (senkrecht(theta) && waagerecht(alpha));
                const bool laengs = (waagerecht(theta) && waagerecht(alpha)) ||
                                    (senkrecht(theta) && senkrecht(alpha));
                // A text at right angles to the axis takes corner 1 and keeps its angle. One
                // parallel to the axis takes corner 3 and keeps its angle. Any other text takes
                // corner 3 and gets the mirrored angle. For example, theta 0 with alpha 90 is at
                // right angles.
                const int ecke = quer ? 1 : 3;
                f(x[ecke], y[ecke]);
                t.x = x[ecke], t.y = y[ecke];
                if (!quer && !laengs)
                    gegenwinkel(t.winkel);
            },
            [&](Tbitmapdaten &b) { ecken(b, f); },
            [&](Tmetafiledaten &m) { ecken(m, f); },
        },
        s);
}

class TransformierenZufall : public TrefferTest {
protected:
    void SetUp() override
    {
        // The base fixture's setup runs first; then these three global options are set to the same
        // values for every test.
        TrefferTest::SetUp();
        hilfslinienverschiebbar = 1;
        ebenenumskalierung = 0;
        texthoehenmassstabsabhaengig = 0;
    }

    // Runs the edit on a fresh random drawing and compares every element with what the rule
    // makes of its record before the edit.
    void pruefen(unsigned saat, const std::function<void()> &edit,
                 const std::function<bool(TSatz &, int32_t)> &regel,
                 const std::function<std::vector<double>(const TSatz &)> &vergleich =
                     [](const TSatz &s) { return felder(s); })
    {
        // The selection and hit state are reset so that each seed starts from the same state.
        auswahl_zuruecksetzen_fuer_test();
        treffer_zuruecksetzen_fuer_test();
        // The drawing takes its seed directly, while each test draws its edit parameters from a
        // second generator with an offset seed, so the drawing does not depend on the parameters.
        Zufall z(saat);
        const std::vector<int32_t> elemente = zufallszeichnung(z);
        std::vector<TSatz> erwartet;
        std::vector<bool> vergleichen;
        for (int32_t i : elemente) {
            // The expected record is copied before the edit. The rule changes that copy in place
            // and returns whether the element is compared at all.
            erwartet.push_back(satzkopie(i));
            vergleichen.push_back(regel(erwartet.back(), i));
        }
        edit();
        for (size_t k = 0; k < elemente.size(); ++k) {
            const int32_t i = elemente[k];
            // Compares only the fields the comparison function picks, as exact text, and names the
            // seed, element and kind when they differ.
            if (vergleichen[k])
                EXPECT_EQ(text(vergleich(satzkopie(i))), text(vergleich(erwartet[k])))
                << "seed " << saat << ", element " << i << ", kind " << int(objektart(i));
        }
    }
};

// Each test runs 25 seeds.
constexpr unsigned runden = 25;

TEST_F(TransformierenZufall, Verschieben)
{
    for (unsigned saat = 1; saat <= runden; ++saat) {
        Zufall p(saat + 1000);
        const double dx = p.zahl(-300, 300), dy = p.zahl(-300, 300);
        pruefen(
            saat, [&] { auswahl_verschieben(dx, dy); },
            [&](TSatz &s, int32_t) { return verschoben(s, dx, dy), true; });
    }
}

TEST_F(TransformierenZufall, Dehnen)
{
    for (unsigned saat = 1; saat <= runden; ++saat) {
        Zufall p(saat + 2000);
        const double dx = p.zahl(-300, 300), dy = p.zahl(-300, 300);
        const double x1 = p.koordinate(), y1 = p.koordinate(), x2 = p.koordinate(), y2 = p.koordinate();
        pruefen(
            saat,
            [&] {
                // The frame corners may come in any order; the rule orders them with min and max.
                auswahlrechteck = {x1, y1, x2, y2};
                teilauswahl_verschieben(dx, dy);
            },
            [&](TSatz &s, int32_t) {
                gedehnt(s, dx, dy, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                        std::max(y1, y2));
                return true;
            });
    }
}

TEST_F(TransformierenZufall, Skalieren)
{
    for (unsigned saat = 1; saat <= runden; ++saat) {
        Zufall p(saat + 3000);
        // Each factor has a magnitude from 0.1 to 3 and a random sign, so it is never zero.
        auto faktor = [&] { return (p.wurf() ? 1 : -1) * p.zahl(0.1, 3); };
        const double fx = faktor();
        // Every other round equal factors: only then do arcs stay arcs.
        const double fy = saat % 2 == 0 ? fx : faktor();
        pruefen(
            saat, [&] { auswahl_skalieren(fx, fy); },
            [&](TSatz &s, int32_t) {
                // An unevenly scaled arc may become a curve; the arc tests cover that.
                if (fx != fy && std::holds_alternative<tbogendaten>(s))
                    return false;
                // A rule that returns false skips only the comparison; the edit still applies to
                // that element.
                skaliert(s, fx, fy);
                return true;
            },
            [&](const TSatz &s) { return skalierfelder(s, fx == fy); });
    }
}

TEST_F(TransformierenZufall, Drehen)
{
    for (unsigned saat = 1; saat <= runden; ++saat) {
        Zufall p(saat + 4000);
        // The angle lies between -359 and 359, and the centre is any drawing position.
        const double winkel = p.zahl(-359, 359), cx = p.koordinate(), cy = p.koordinate();
        pruefen(
            saat, [&] { auswahl_drehen(0, winkel, cx, cy); },
            [&](TSatz &s, int32_t) { return gedreht(s, winkel, cx, cy), true; });
    }
}

TEST_F(TransformierenZufall, Spiegeln)
{
    for (unsigned saat = 1; saat <= runden; ++saat) {
        Zufall p(saat + 5000);
        // On even seeds one of the two points is moved onto the other's line: y2 takes y1 when the
        // seed is a multiple of 4, and x2 takes x1 otherwise.
        double x1 = p.koordinate(), y1 = p.koordinate(), x2 = p.koordinate(), y2 = p.koordinate();
        // Axis-parallel axes every other round: flowing texts then keep their angle.
        if (saat % 2 == 0)
            (saat % 4 == 0 ? y2 : x2) = (saat % 4 == 0 ? y1 : x1);
        // The rule gets the element number so that text frames are read before the mirror moves
        // them.
        pruefen(
            saat, [&] { auswahl_spiegeln(x1, y1, x2, y2); },
            [&](TSatz &s, int32_t i) { return gespiegelt(s, i, x1, y1, x2, y2), true; });
    }
}

} // namespace
