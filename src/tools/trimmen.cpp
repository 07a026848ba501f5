#include "tools/trimmen.h"

#include "kernel/auswahlzustand.h"
#include "kernel/ansicht.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "platform/dienste.h"
#include "tools/schnittpunkte.h"

#include <cmath>
#include <numbers>

namespace {

struct TStrecke {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

TStrecke strecke(int32_t i)
{
    TStrecke s;
    linienpunkte(i, s.x1, s.y1, s.x2, s.y2);
    return s;
}

// The keep rule: the piece from end 1 to the cut point is kept when the pick point lies
// between them in x or in y (strictly); otherwise the piece from the cut point to end 2.
bool anfang_behalten(const TStrecke &l, double sx, double sy, double px, double py)
{
    return (l.x1 < px && px < sx) || (l.y1 < py && py < sy) || (sx < px && px < l.x1) ||
           (sy < py && py < l.y1);
}

void abschneiden(int32_t i, const TStrecke &l, double sx, double sy, double px, double py)
{
    if (anfang_behalten(l, sx, sy, px, py))
        linienpunkte_setzen(i, l.x1, l.y1, sx, sy);
    else
        linienpunkte_setzen(i, sx, sy, l.x2, l.y2);
}

// Begins the undo step with copies of both elements.
void aenderung_vorbereiten_beide()
{
    auswahlmarke_setzen(gefundenesobjekt, 1);
    auswahlmarke_setzen(zweitesobjekt, 1);
    aenderung_vorbereiten();
    auswahlmarke_setzen(gefundenesobjekt, 0);
    auswahlmarke_setzen(zweitesobjekt, 0);
}

void parallelmeldung() { MessageDlg(systemtext60100, mtError, mbOK, 0); }

void zeichnen(int32_t i)
{
    fensterdienste().objektzeichnen(i, 1);
}

// The unit vector of direction a on the screen.
void richtungspunkt(double &x, double &y, double sx, double sy, double laenge, float a)
{
    x = sx + laenge * cosinusgrad(a);
    y = sy - laenge * sinusgrad(a);
}

// "Eigenschaften übernehmen": the new element takes colour, pen and style of the first line.
class TEigenschaften {
public:
    TEigenschaften()
        : aktiv_(fensterdienste().eigenschaften_uebernehmen()),
          farbe_(zeichenfarbe), stift_(zeichenstift), stil_(linienstil)
    {
        if (!aktiv_)
            return;
        objektfarbe(gefundenesobjekt, zeichenfarbe);
        stift(gefundenesobjekt, zeichenstift);
        objektlinienstil(gefundenesobjekt, linienstil);
    }
    ~TEigenschaften()
    {
        if (!aktiv_)
            return;
        zeichenfarbe = farbe_;
        zeichenstift = stift_;
        linienstil = stil_;
    }

private:
    bool aktiv_;
    int32_t farbe_;
    uint8_t stift_;
    int16_t stil_;
};

// Creates the new element right behind the first line with erzeugen, stamps and draws it.
template <class F>
void hinter_erster_linie_anlegen(F erzeugen)
{
    const int32_t vorher = objektanzahl;
    objektanzahl = gefundenesobjekt;
    erzeugen();
    if (objektanzahl == gefundenesobjekt + 1) {
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        zeichnen(objektanzahl);
        objektanzahl = vorher + 1;
        // The second line moved up with everything behind the first one.
        if (zweitesobjekt > gefundenesobjekt)
            ++zweitesobjekt;
    } else {
        objektanzahl = vorher; // nothing was created
    }
}

// The corner of the two lines and their kept ends A and B, for fillet and chamfer; false
// (after the message) when the lines do not meet.
bool ecke(TStrecke &l1, TStrecke &l2, double &ax, double &ay, double &bx, double &by)
{
    l1 = strecke(gefundenesobjekt);
    l2 = strecke(zweitesobjekt);
    schnittpunkt(schnittpunktx, schnittpunkty, l1.x1, l1.y1, l1.x2, l1.y2, l2.x1, l2.y1, l2.x2, l2.y2);
    if (schnittpunktx == 0.0 && schnittpunkty == 0.0) {
        parallelmeldung();
        return false;
    }
    const bool a1 = anfang_behalten(l1, schnittpunktx, schnittpunkty, masspunktx1, masspunkty1);
    ax = a1 ? l1.x1 : l1.x2;
    ay = a1 ? l1.y1 : l1.y2;
    const bool b1 = anfang_behalten(l2, schnittpunktx, schnittpunkty, masspunktx2, masspunkty2);
    bx = b1 ? l2.x1 : l2.x2;
    by = b1 ? l2.y1 : l2.y2;
    return true;
}

void undo_nach_modus(uint8_t modus)
{
    if (modus == 0)
        undoschritt_beginnen();
    else
        aenderung_vorbereiten_beide();
}

// The angle of point Q on element i in the element's own frame: measured from its centre
// with the coordinate system turned by the element's rotation.
float elementwinkel(double cx, double cy, float drehung, double qx, double qy)
{
    const double alt = koordinatensystemwinkel;
    koordinatensystemwinkel = drehung;
    float w = 0;
    koordinatenwinkel(w, cx, cy, qx, qy);
    koordinatensystemwinkel = alt;
    return w;
}

float modulo360(float w)
{
    float r = std::fmod(w, 360.0f);
    if (r < 0)
        r += 360.0f;
    return r;
}

// Keeps the arc from s counter-clockwise to e when p lies on that way, else the arc from e
// to s.
void bogen_behalten(int32_t i, float s, float e, float p, float drehung)
{
    const float bis_p = modulo360(p - s);
    const float bis_e = modulo360(e - s);
    if (0 < bis_p && bis_p < bis_e)
        bogenwinkel_setzen(i, s, e < s ? e + 360.0f : e, drehung);
    else
        bogenwinkel_setzen(i, e, s < e ? s + 360.0f : s, drehung);
}

// The line cut at the nearer intersection, or the chord between two when the pick point lies
// between them.
void linie_an_schnitten_trimmen()
{
    const TStrecke l = strecke(gefundenesobjekt);
    if (schnittpunktanzahl <= 0)
        return;
    const double px = masspunktx1, py = masspunkty1;
    const double s1x = schnittpunkt1x, s1y = schnittpunkt1y;
    const double s2x = schnittpunkt2x, s2y = schnittpunkt2y;
    aenderung_vorbereiten_beide();
    if (schnittpunktanzahl == 1) {
        abschneiden(gefundenesobjekt, l, s1x, s1y, px, py);
        return;
    }
    // Between the two points along the line's main direction, bounds included, whatever
    // their order; the other coordinate of a pick near the line may stray.
    const bool waagerechter = std::fabs(s2x - s1x) >= std::fabs(s2y - s1y);
    const bool dazwischen = waagerechter ? (std::min(s1x, s2x) <= px && px <= std::max(s1x, s2x))
                                         : (std::min(s1y, s2y) <= py && py <= std::max(s1y, s2y));
    if (dazwischen) {
        linienpunkte_setzen(gefundenesobjekt, s1x, s1y, s2x, s2y);
        return;
    }
    const double d1 = std::hypot(px - s1x, py - s1y);
    const double d2 = std::hypot(px - s2x, py - s2y);
    if (d1 < d2)
        abschneiden(gefundenesobjekt, l, s1x, s1y, px, py);
    else
        abschneiden(gefundenesobjekt, l, s2x, s2y, px, py);
}

} // namespace

void linien_trimmen()
{
    const TStrecke l1 = strecke(gefundenesobjekt);
    const TStrecke l2 = strecke(zweitesobjekt);
    double sx = 0, sy = 0;
    schnittpunkt(sx, sy, l1.x1, l1.y1, l1.x2, l1.y2, l2.x1, l2.y1, l2.x2, l2.y2);
    if (sx == 0.0 && sy == 0.0) {
        parallelmeldung();
        return;
    }
    if (mehrfachtrimmen != 1)
        aenderung_vorbereiten_beide();
    abschneiden(gefundenesobjekt, l1, sx, sy, masspunktx1, masspunkty1);
    if (beidetrimmen == 1)
        abschneiden(zweitesobjekt, l2, sx, sy, masspunktx2, masspunkty2);
}

void abrunden()
{
    TStrecke l1, l2;
    double ax, ay, bx, by;
    if (!ecke(l1, l2, ax, ay, bx, by))
        return;
    const double sx = schnittpunktx, sy = schnittpunkty;
    const double r = abrundungsradius;
    const float a1 = richtung(sx, sy, ax, ay);
    const float a2 = richtung(sx, sy, bx, by);
    float a3 = (a1 + a2) / 2.0f;
    if (std::fabs(a1 - a2) > 180.0f)
        a3 = a3 + 180.0f;
    if (a3 > 360.0f)
        a3 = a3 - 360.0f;
    bogenstartwinkel = a1;
    bogenendwinkel = a2;
    bogendrehwinkel = a3;
    const double w = std::fabs(double(a1) - double(a3)) * std::numbers::pi / 180.0;
    const double sinw = std::sin(w);
    // Both kept ends in one direction from the corner (or straight through): no fillet.
    if (std::fabs(sinw) < 1e-12 || !std::isfinite(r))
        return;
    const double dc = std::fabs(r / sinw);
    const double dt = std::fabs(r * std::cos(w) / sinw);
    double t1x, t1y, t2x, t2y, mx, my;
    richtungspunkt(t1x, t1y, sx, sy, dt, a1);
    richtungspunkt(t2x, t2y, sx, sy, dt, a2);
    richtungspunkt(mx, my, sx, sy, std::fabs(dc - r), a3);
    undo_nach_modus(abrundungsmodus);
    if (abrundungsmodus == 1 || abrundungsmodus == 2) {
        linienpunkte_setzen(gefundenesobjekt, ax, ay, t1x, t1y);
        zeichnen(gefundenesobjekt);
    }
    if (abrundungsmodus == 2) {
        linienpunkte_setzen(zweitesobjekt, bx, by, t2x, t2y);
        zeichnen(zweitesobjekt);
    }
    TEigenschaften eigenschaften;
    hinter_erster_linie_anlegen([&] { rundungsbogen_anlegen(t1x, t1y, mx, my, t2x, t2y); });
}

void befasen()
{
    TStrecke l1, l2;
    double ax, ay, bx, by;
    if (!ecke(l1, l2, ax, ay, bx, by))
        return;
    const double sx = schnittpunktx, sy = schnittpunkty;
    const float a1 = richtung(sx, sy, ax, ay);
    const float a2 = richtung(sx, sy, bx, by);
    const float delta = std::fabs(a1 - a2);
    bogenstartwinkel = a1;
    bogenendwinkel = a2;
    bogendrehwinkel = delta;
    const double halb = std::sin(double(delta) / 2.0 * std::numbers::pi / 180.0);
    if (std::fabs(halb) < 1e-12 || !std::isfinite(fasenlaenge))
        return;
    const double d = (fasenlaenge / 2.0) / halb;
    double p1x, p1y, p2x, p2y;
    richtungspunkt(p1x, p1y, sx, sy, d, a1);
    richtungspunkt(p2x, p2y, sx, sy, d, a2);
    undo_nach_modus(fasenmodus);
    if (fasenmodus == 1 || fasenmodus == 2)
        linienpunkte_setzen(gefundenesobjekt, ax, ay, p1x, p1y);
    if (fasenmodus == 2)
        linienpunkte_setzen(zweitesobjekt, bx, by, p2x, p2y);
    if (fasenmodus == 1 || fasenmodus == 2) {
        zeichnen(gefundenesobjekt);
        zeichnen(zweitesobjekt);
    }
    TEigenschaften eigenschaften;
    if (pixelgroesse == 0.0)
        return;
    hinter_erster_linie_anlegen([&] {
        linie_anlegen(zeichenfarbe, (p1x - ansichtlinks) / pixelgroesse, (p1y - ansichtoben) / pixelgroesse,
                      (p2x - ansichtlinks) / pixelgroesse, (p2y - ansichtoben) / pixelgroesse);
    });
}

void linieankreis_trimmen()
{
    linienbogenschnitt(gefundenesobjekt, zweitesobjekt);
    linie_an_schnitten_trimmen();
}

void linieankurve_trimmen()
{
    linienpolygonschnitt(gefundenesobjekt, zweitesobjekt);
    linie_an_schnitten_trimmen();
}

void kreise_trimmen()
{
    bogenbogenschnitt(gefundenesobjekt, zweitesobjekt);
    double c1x = 0, c1y = 0, r1x = 0, r1y = 0, c2x = 0, c2y = 0, r2x = 0, r2y = 0;
    float s1 = 0, e1 = 0, h1 = 0, s2 = 0, e2 = 0, h2 = 0;
    bogendaten(gefundenesobjekt, c1x, c1y, r1x, r1y, s1, e1, h1);
    bogendaten(zweitesobjekt, c2x, c2y, r2x, r2y, s2, e2, h2);
    if (schnittpunktanzahl != 2 || objektart(gefundenesobjekt) != art_bogen ||
        objektart(zweitesobjekt) != art_bogen || r1x != r1y || r2x != r2y)
        return;
    const double p1x = schnittpunkt1x, p1y = schnittpunkt1y, p2x = schnittpunkt2x, p2y = schnittpunkt2y;
    aenderung_vorbereiten_beide();
    bogen_behalten(gefundenesobjekt, elementwinkel(c1x, c1y, h1, p1x, p1y),
                   elementwinkel(c1x, c1y, h1, p2x, p2y),
                   elementwinkel(c1x, c1y, h1, masspunktx1, masspunkty1), h1);
    if (kreisebeidetrimmen == 1)
        bogen_behalten(zweitesobjekt, elementwinkel(c2x, c2y, h2, p1x, p1y),
                       elementwinkel(c2x, c2y, h2, p2x, p2y),
                       elementwinkel(c2x, c2y, h2, masspunktx2, masspunkty2), h2);
}

void kreisanlinie_trimmen()
{
    double cx = 0, cy = 0, rx = 0, ry = 0;
    float s0 = 0, e0 = 0, h = 0;
    bogendaten(gefundenesobjekt, cx, cy, rx, ry, s0, e0, h);
    linienbogenschnitt(zweitesobjekt, gefundenesobjekt);
    if (schnittpunktanzahl != 2 || objektart(gefundenesobjekt) != art_bogen)
        return;
    aenderung_vorbereiten_beide();
    const float p = elementwinkel(cx, cy, h, masspunktx1, masspunkty1);
    const float w1 = elementwinkel(cx, cy, h, schnittpunkt1x, schnittpunkt1y);
    const float w2 = elementwinkel(cx, cy, h, schnittpunkt2x, schnittpunkt2y);
    if (std::fabs(s0 - e0) == 360.0f) {
        bogen_behalten(gefundenesobjekt, w1, w2, p, h);
        return;
    }
    const bool erster = std::hypot(schnittpunkt1x - masspunktx1, schnittpunkt1y - masspunkty1) <
                        std::hypot(schnittpunkt2x - masspunktx1, schnittpunkt2y - masspunkty1);
    // Angles from the start on, so that an arc passing angle 0 compares in one piece.
    auto ab_start = [&](float a) { return s0 + modulo360(a - s0); };
    const float pp = ab_start(p);
    float w = ab_start(erster ? w1 : w2);
    if (!(s0 < pp && pp < e0))
        return;
    float start = s0, ende = e0;
    if (w > e0) {
        // Outside the arc: extend it at the end that lies nearer to the line.
        if (w - e0 <= s0 + 360.0f - w) {
            ende = w;
        } else {
            start = w - 360.0f;
        }
    } else if (pp < w) {
        ende = w;
    } else if (pp > w) {
        start = w;
    } else {
        return;
    }
    if (start < 0.0f) {
        start += 360.0f;
        ende += 360.0f;
    } else if (start >= 360.0f) {
        start -= 360.0f;
        ende -= 360.0f;
    }
    bogenwinkel_setzen(gefundenesobjekt, start, ende, h);
}
