#include "tools/polylinien.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "kernel/ansicht.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas.h"
#include "platform/rundung.h"
#include "render/kurven.h"
#include "render/renderer.h"
#include "tools/figurwerkzeuge.h"
#include "tools/mehrfachlinien.h"
#include "tools/werkzeughilfen.h"

#include <algorithm>
#include <cmath>

uint8_t mehrfachgeschlossen = 0;
uint8_t &polygonzuggeschlossen = mehrfachgeschlossen;
uint8_t liniensplineart = 0;
uint8_t &splinedurchpunkte = liniensplineart;
std::array<double, 6> mehrfachstartx{}, mehrfachstarty{};

namespace {

struct Punkt {
    double x = 0, y = 0;
};

Punkt ecke_von(int i) { return {punktlistex[size_t(i)], punktlistey[size_t(i)]}; }

// Index k of the multiple-line settings: 0 the base line, 1..5 the parallels (entries 1..6 of
// the settings arrays).
bool aktiv(int k) { return mehrfachliniendarstellen[size_t(k + 1)] == 1; }

// The offset of parallel k beside the segment a → b: its real-world distance at the layer's
// scale, in pixels, to the left of the drawing direction.
Punkt versatz(Punkt a, Punkt b, int k, double massstab)
{
    float m = 0;
    koordinatenwinkel(m, a.x, a.y, b.x, b.y);
    double o = 0;
    if (massstab > 0 && pixelgroesse > 0)
        o = mehrfachlinienabstaende[size_t(k + 1)] / massstab / pixelgroesse;
    if (!std::isfinite(o))
        o = 0;
    return {o * cosinusgrad(m + 90.0f), -o * sinusgrad(m + 90.0f)};
}

struct Strecke {
    Punkt a, b;
};

Strecke verschoben(Punkt a, Punkt b, int k, double massstab)
{
    const Punkt v = versatz(a, b, k, massstab);
    return {{a.x + v.x, a.y + v.y}, {b.x + v.x, b.y + v.y}};
}

// The mitred corner where the offset line s1 meets the following offset line s2. Where the two
// run parallel (vertices in one line, or a turn straight back) they have no crossing: the
// corner is then the end of s1, instead of the "no crossing" point (0, 0) of schnittpunkt.
Punkt ecke(const Strecke &s1, const Strecke &s2)
{
    const double d1x = s1.b.x - s1.a.x, d1y = s1.b.y - s1.a.y;
    const double d2x = s2.b.x - s2.a.x, d2y = s2.b.y - s2.a.y;
    const double kreuz = d1x * d2y - d1y * d2x;
    const double laengen = std::hypot(d1x, d1y) * std::hypot(d2x, d2y);
    if (!(std::fabs(kreuz) > 1e-9 * laengen))
        return s1.b;
    Punkt p;
    schnittpunkt(p.x, p.y, s1.a.x, s1.a.y, s1.b.x, s1.b.y, s2.a.x, s2.a.y, s2.b.x, s2.b.y);
    if (p.x == 0 && p.y == 0)
        return s1.b;
    return p;
}

// The lines of a multiple chain over the point-list entries 0..m-1: for each segment the base
// line and each parallel with mitred corners; closed, the closing segment back to entry 0 as
// well. linie(k, x1, y1, x2, y2) receives every line, k = 0 for the base, 1..5 parallels.
template <class F>
void mehrfachkette(int m, bool geschlossen, double massstab, F linie)
{
    const int s = m - 1;
    if (s < 1)
        return;
    const bool schliessen = geschlossen && s > 1;
    const auto segment = [](int i, int k, double massstab) {
        return verschoben(ecke_von(i), ecke_von(i + 1), k, massstab);
    };
    const auto schluss = [m](int k, double massstab) {
        return verschoben(ecke_von(m - 1), ecke_von(0), k, massstab);
    };
    for (int i = 0; i < s; ++i) {
        const bool letzte = i == s - 1;
        if (aktiv(0)) {
            const Punkt a = ecke_von(i), b = ecke_von(i + 1);
            linie(0, a.x, a.y, b.x, b.y);
            if (letzte && schliessen) {
                const Punkt e = ecke_von(0);
                linie(0, b.x, b.y, e.x, e.y);
            }
        }
        for (int k = 1; k <= 5; ++k) {
            if (!aktiv(k))
                continue;
            const Strecke diese = segment(i, k, massstab);
            Punkt anfang = diese.a, ende = diese.b;
            if (i >= 1) {
                anfang = ecke(segment(i - 1, k, massstab), diese);
            } else if (schliessen) {
                anfang = ecke(schluss(k, massstab), diese);
                mehrfachstartx[size_t(k)] = anfang.x;
                mehrfachstarty[size_t(k)] = anfang.y;
            }
            if (!letzte)
                ende = ecke(diese, segment(i + 1, k, massstab));
            else if (schliessen)
                ende = ecke(diese, schluss(k, massstab));
            linie(k, anfang.x, anfang.y, ende.x, ende.y);
            if (letzte && schliessen)
                linie(k, ende.x, ende.y, mehrfachstartx[size_t(k)], mehrfachstarty[size_t(k)]);
        }
    }
}

// Creates line k of a multiple figure with that index's attributes, stamps it, draws it into
// the back buffer and selects it.
void mehrfachlinie_erzeugen(int k, double x1, double y1, double x2, double y2)
{
    linienstil = int16_t(mehrfachlinienstile[size_t(k + 1)]);
    zeichenstift = mehrfachlinienstifte[size_t(k + 1)];
    const int32_t vorher = objektanzahl;
    linie_anlegen(mehrfachlinienfarben[size_t(k + 1)], x1, y1, x2, y2);
    if (objektanzahl == vorher)
        return;
    const int32_t i = objektanzahl;
    undozustand_setzen(i, undostufe);
    undotauschzustand_setzen(i, 0);
    fensterdienste().objektzeichnen(i, uint8_t(0));
    auswahlmarke_setzen(i, 1);
}

void gruppieren(bool namenlos)
{
    if (namenlos)
        neuergruppenname.clear();
    auswahl_aktualisieren();
    werkzeuggruppe = 1;
    auswahl_gruppieren();
    alles_abwaehlen();
}

// Keeps the current style and pen across the creation of elements with other attributes.
class Attributwaechter {
public:
    Attributwaechter() : stil_(linienstil), stift_(zeichenstift) {}
    ~Attributwaechter()
    {
        linienstil = stil_;
        zeichenstift = stift_;
    }

private:
    int16_t stil_;
    uint8_t stift_;
};

bool punkt_frei(int n) { return n >= 0 && size_t(n) + 2 <= punktlistex.size() && size_t(n) + 2 <= punktlistey.size(); }

} // namespace

void kette_beginnen()
{
    punktliste_platz(3);
    punktanzahl = 1;
    punktlistex[0] = punktx1;
    punktlistey[0] = punkty1;
}

void kette_fortsetzen()
{
    punktx1 = punktx2;
    punkty1 = punkty2;
    if (punktanzahl >= kettenhoechstzahl)
        return;
    punktliste_platz(size_t(punktanzahl) + 3);
    punktlistex[punktanzahl] = punktx1;
    punktlistey[punktanzahl] = punkty1;
    ++punktanzahl;
}

void offene_kette_zeichnen(TCanvas &c, double x, double y, bool spline, uint8_t splineart)
{
    const int n = punktanzahl;
    if (n < 1)
        return;
    punktliste_platz(size_t(n) + 2);
    if (spline && n < 2) {
        xor_linie(c, punktx1, punkty1, x, y);
        return;
    }
    punktlistex[size_t(n)] = x;
    punktlistey[size_t(n)] = y;
    if (spline) {
        vorschaumodus = 1;
        polygon_zeichnen(c, n + 1, 3, 0, 1, c.Pen.Color, QString(), 0, 0, 0, splineart);
        vorschaumodus = 0;
        return;
    }
    for (int i = 0; i < n; ++i)
        xor_linie(c, punktlistex[size_t(i)], punktlistey[size_t(i)], punktlistex[size_t(i + 1)],
                  punktlistey[size_t(i + 1)]);
}

void kette_zeichnen(TCanvas &c, double x, double y, double massstab)
{
    const int n = punktanzahl;
    if (n < 1)
        return;
    if (werkzeugcode == wz_spline || mehrfachmodus == 0) {
        offene_kette_zeichnen(c, x, y, werkzeugcode == wz_spline, liniensplineart);
        return;
    }
    punktliste_platz(size_t(n) + 2);
    punktlistex[size_t(n)] = x;
    punktlistey[size_t(n)] = y;
    mehrfachkette(n + 1, mehrfachgeschlossen == 1, massstab,
                  [&c](int, double x1, double y1, double x2, double y2) { xor_linie(c, x1, y1, x2, y2); });
}

void kette_abschliessen(double massstab)
{
    const int n = punktanzahl;
    if (werkzeugcode == wz_spline) {
        if (n > 1 && punkt_frei(n)) {
            punktlistex[size_t(n)] = punktx2;
            punktlistey[size_t(n)] = punkty2;
            punktanzahl = uint16_t(n + 1);
            undoschritt_beginnen();
            const int32_t vorher = objektanzahl;
            spline_anlegen(zeichenfarbe);
            if (objektanzahl > vorher) {
                const int32_t i = objektanzahl;
                splineart_setzen(i, liniensplineart);
                undozustand_setzen(i, undostufe);
                undotauschzustand_setzen(i, 0);
                fensterdienste().objektzeichnen(i, uint8_t(1));
            }
        }
        punktanzahl = 0;
        return;
    }
    if (mehrfachmodus == 0) {
        if (n > 1) {
            const uint8_t art = erzeugungsart();
            undoschritt_beginnen();
            if (art == 1) {
                const int32_t vorher = objektanzahl;
                polygon_anlegen(zeichenfarbe);
                if (objektanzahl > vorher) {
                    undozustand_setzen(objektanzahl, undostufe);
                    undotauschzustand_setzen(objektanzahl, 0);
                    fensterdienste().objektzeichnen(objektanzahl, uint8_t(1));
                }
            } else {
                bool neu = false;
                for (int i = 0; i + 1 < n; ++i) {
                    const int32_t vorher = objektanzahl;
                    linie_anlegen(zeichenfarbe, punktlistex[size_t(i)], punktlistey[size_t(i)],
                                  punktlistex[size_t(i + 1)], punktlistey[size_t(i + 1)]);
                    if (objektanzahl == vorher)
                        continue;
                    undozustand_setzen(objektanzahl, undostufe);
                    undotauschzustand_setzen(objektanzahl, 0);
                    fensterdienste().objektzeichnen(objektanzahl, uint8_t(1));
                    if (art == 0) {
                        auswahlmarke_setzen(objektanzahl, 1);
                        neu = true;
                    }
                }
                if (neu)
                    gruppieren(false);
            }
        }
        punktanzahl = 0;
        return;
    }
    // The multiple polyline.
    if (n >= 1 && punkt_frei(n)) {
        alles_abwaehlen();
        undoschritt_beginnen();
        punktlistex[size_t(n)] = punktx2;
        punktlistey[size_t(n)] = punkty2;
        {
            const Attributwaechter waechter;
            bool neu = false;
            mehrfachkette(n, mehrfachgeschlossen == 1, massstab,
                          [&neu](int k, double x1, double y1, double x2, double y2) {
                              mehrfachlinie_erzeugen(k, x1, y1, x2, y2);
                              neu = true;
                          });
            if (neu)
                gruppieren(true);
        }
        // The lines went into the back buffer only; one copy shows them and wipes any XOR
        // leftovers.
        fensterdienste().bildpuffer_zeigen();
    }
    punktanzahl = 0;
}

void mehrfachlinie_anlegen(double x1, double y1, double x2, double y2, double massstab)
{
    punktliste_platz(3);
    punktlistex[0] = x1;
    punktlistey[0] = y1;
    punktlistex[1] = x2;
    punktlistey[1] = y2;
    const Attributwaechter waechter;
    int32_t letzte = 0;
    mehrfachkette(2, false, massstab, [&letzte](int k, double a, double b, double c, double d) {
        mehrfachlinie_erzeugen(k, a, b, c, d);
        letzte = objektanzahl;
    });
    if (letzte == 0)
        return;
    fensterdienste().objektzeichnen(letzte, uint8_t(1));
    gruppieren(true);
}

void mehrfachlinie_zeichnen(TCanvas &c, double x1, double y1, double x2, double y2,
                            double massstab)
{
    punktliste_platz(3);
    punktlistex[0] = x1;
    punktlistey[0] = y1;
    punktlistex[1] = x2;
    punktlistey[1] = y2;
    mehrfachkette(2, false, massstab,
                  [&c](int, double a, double b, double d, double e) { xor_linie(c, a, b, d, e); });
}
