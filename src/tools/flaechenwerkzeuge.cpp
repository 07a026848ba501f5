#include "tools/flaechenwerkzeuge.h"

#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/geometrie.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "kernel/katalogzustand.h"
#include "platform/rundung.h"
#include "kernel/schraffur.h"
#include "render/kurven.h"
#include "tools/figurwerkzeuge.h"
#include "render/objektfang.h"
#include "tools/polylinien.h"
#include "tools/werkzeughilfen.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/koordinateneingabe.h"
#include "view/overlays.h"
#include "view/statuszeile.h"

#include <QFileInfo>
#include <QListWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

uint8_t aktuellesplineart = 0;
uint8_t &flaechensplinedurchpunkte = aktuellesplineart;

namespace {

float theta() { return koordinatensystemwinkel; }

bool ist(std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), int(werkzeugcode)) != codes.end(); }

void punkt_setzen(size_t k, double x, double y)
{
    punktliste_platz(k + 1);
    punktlistex[k] = x;
    punktlistey[k] = y;
}

void eckenzahl_lesen()
{
    double n = 6;
    if (element_wert(QStringLiteral("FSpinEdit17"), n) && std::isfinite(n))
        eckenzahl = uint8_t(std::clamp<int64_t>(Round(n), 3, 99));
}

bool innenkreis()
{
    bool innen = false;
    element_gedrueckt(QStringLiteral("CheckBox29"), innen);
    return innen;
}

// ---- The constructions (list points from entry 0, pixels).

void rechteck_bauen()
{
    rechteckecken(punktx2, punkty2);
    const double x[5] = {punktx1, punktx3, punktx2, punktx4, punktx1};
    const double y[5] = {punkty1, punkty3, punkty2, punkty4, punkty1};
    for (size_t k = 0; k < 5; ++k)
        punkt_setzen(k, x[k], y[k]);
    punktanzahl = 5;
}

void vieleck_bauen()
{
    std::vector<double> xs, ys;
    vieleckecken(eckenzahl, innenkreis(), punktx2, punkty2, xs, ys);
    for (size_t k = 0; k < xs.size(); ++k)
        punkt_setzen(k, xs[k], ys[k]);
    punktanzahl = uint16_t(xs.size());
}

// Outer circle at i = 0..360, inner one back, the first point again: 723 points, the seam on
// the radius below the centre.
void ring_bauen()
{
    const double r1 = abstand, r2 = abstand2;
    size_t k = 0;
    for (int i = 0; i <= 360; ++i)
        punkt_setzen(k++, punktx1 + r1 * sinusgrad(float(i)), punkty1 + r1 * cosinusgrad(float(i)));
    for (int i = 360; i >= 0; --i)
        punkt_setzen(k++, punktx1 + r2 * sinusgrad(float(i)), punkty1 + r2 * cosinusgrad(float(i)));
    punkt_setzen(k, punktlistex[0], punktlistey[0]);
    punktanzahl = uint16_t(k + 1);
}

void ringsegment_bauen()
{
    const double s = bogenstartwinkel, e = bogenendwinkel;
    const double r1 = abstand, r2 = abstand2;
    const auto punkt = [](double r, double w, size_t k) {
        punkt_setzen(k, punktx1 + r * cosinusgrad(float(w)), punkty1 - r * sinusgrad(float(w)));
    };
    size_t k = 0;
    for (double w = s; w <= e && k < 800; w += 1)
        punkt(r1, w, k++);
    punkt(r1, e, k++);
    for (double w = e; w >= s + 1 && k < 1600; w -= 1)
        punkt(r2, w, k++);
    punkt(r2, s, k++);
    punkt_setzen(k, punktlistex[0], punktlistey[0]);
    punktanzahl = uint16_t(k + 1);
}

// The arc through point 1, point 3 and point 2 as dreipunktkreis left it, closed by the chord.
void segment_bauen()
{
    const double s = bogenstartwinkel, e = bogendrehwinkel;
    const double cx = kreismittelpunktx, cy = kreismittelpunkty, r = abstand;
    size_t k = 0;
    for (double w = s; w <= e && k < 800; w += 1)
        punkt_setzen(k++, cx + r * cosinusgrad(float(w)), cy - r * sinusgrad(float(w)));
    punkt_setzen(k++, cx + r * cosinusgrad(float(e)), cy - r * sinusgrad(float(e)));
    punkt_setzen(k, punktlistex[0], punktlistey[0]);
    punktanzahl = uint16_t(k + 1);
}

// ---- Area finish.

enum class Art { polygon, bogen, bezier, spline };

struct Bogenwerte {
    double cx, cy, rx, ry;
    float start, ende, drehung;
};

double reglerstellung(const char *name)
{
    double p = 0;
    return element_wert(QString::fromLatin1(name), p) && std::isfinite(p) ? p : 0.0;
}

// Creates the area and gives it the attributes of the area panel: one undo step, behind all
// other elements when "Automatisch in den Hintergrund" is checked.
void flaeche_anlegen(Art art, const Bogenwerte &b = {})
{
    linienstil = int16_t(-linienstil);
    undoschritt_beginnen();
    bool hintergrund = false;
    element_gedrueckt(QStringLiteral("CheckBox27"), hintergrund);
    const int32_t vorher = objektanzahl;
    if (hintergrund)
        objektanzahl = 0;
    const int32_t start = objektanzahl;
    switch (art) {
    case Art::polygon: polygon_anlegen(flaechenfarbe); break;
    case Art::bogen: bogen_anlegen(flaechenfarbe, b.cx, b.cy, b.rx, b.ry, b.start, b.ende, b.drehung); break;
    case Art::bezier:
        bezier_anlegen(flaechenfarbe, punktx1, punkty1, punktx3, punkty3, punktx4, punkty4, punktx2, punkty2);
        break;
    case Art::spline: spline_anlegen(flaechenfarbe); break;
    }
    linienstil = int16_t(-linienstil);
    if (objektanzahl <= start) {
        // Nothing was made (a zero radius): no other element changes.
        objektanzahl = vorher;
        cursorclip(0);
        return;
    }
    const int32_t i = objektanzahl;
    if (art == Art::spline)
        splineart_setzen(i, aktuellesplineart);
    if (flaechenfuellart == 2 || flaechenfuellart == 3) {
        // With no hatch chosen the area stays a plain fill.
        const QString name = aktuelleschraffurname();
        if (!name.isEmpty()) {
            schraffurname_setzen(i, name);
            double drehung = 0;
            if (!element_wert(QStringLiteral("SpinEdit4"), drehung) || !std::isfinite(drehung))
                drehung = 0;
            schraffurdrehung_setzen(i, float(drehung));
        }
    }
    rand_setzen(i, (flaechenfuellart == 2 || flaechenfuellart == 4 || flaechenfuellart == 6) ? 1 : 0);
    int modus = -1;
    element_index(QStringLiteral("ComboBox1"), modus);
    transparenz_setzen(i, modus == 3 ? transparenz_der_stellung(reglerstellung("TrackBar1")) : 0);
    texturzuweisen(i);
    fuellfarbe_setzen(i, zeichenfarbe);
    if (hintergrund) {
        undozustand_setzen(i, undostufe);
        undotauschzustand_setzen(i, 0);
        objektanzahl = vorher + 1;
        teilneuzeichnen = 0;
        fensterdienste().Figurzeichnen();
    } else {
        stempeln_und_zeichnen(i);
    }
    cursorclip(0);
}

Bogenwerte bogen(double cx, double cy, double rx, double ry, float start, float ende, float drehung)
{
    return Bogenwerte{cx, cy, rx, ry, start, ende, drehung};
}

// ---- The figures of the phases, drawn with XOR at the pixel (x, y).

void figur1_zeichnen(TCanvas &, double, double) {}

void marke(double x, double y) { marker(x * pixelgroesse, y * pixelgroesse); }

void figur2_zeichnen(TCanvas &c, double x2, double y2)
{
    const double x1 = punktx1, y1 = punkty1;
    const float t = theta();
    if (ist({wz_polygon, wz_flaeche_spline})) {
        offene_kette_zeichnen(c, x2, y2, werkzeugcode == wz_flaeche_spline, aktuellesplineart);
    } else if (werkzeugcode == wz_flaeche_bezierkurve) {
        xor_linie(c, x1, y1, x2, y2);
    } else if (werkzeugcode == wz_flaeche_rechteck) {
        rechteckecken(x2, y2);
        xor_linie(c, x1, y1, punktx3, punkty3);
        xor_linie(c, punktx3, punkty3, x2, y2);
        xor_linie(c, x2, y2, punktx4, punkty4);
        xor_linie(c, punktx4, punkty4, x1, y1);
    } else if (werkzeugcode == wz_flaeche_vieleck) {
        std::vector<double> xs, ys;
        vieleckecken(eckenzahl, innenkreis(), x2, y2, xs, ys);
        for (size_t k = 0; k + 1 < xs.size(); ++k)
            xor_linie(c, xs[k], ys[k], xs[k + 1], ys[k + 1]);
    } else if (ist({wz_vollkreis, wz_flaeche_bogen, wz_ring, wz_ringsegment})) {
        abstand = std::hypot(x2 - x1, y2 - y1);
        radiusx = radiusy = abstand;
        xor_kreis(c, x1, y1, abstand, abstand);
    } else if (ist({wz_flaeche_ellipse, wz_flaeche_ellipsenbogen})) {
        ellipsenradien(x2, y2);
        if (t == 0)
            xor_kreis(c, x1, y1, radiusx, radiusy);
        else
            bogen_vorschau(c, x1, y1, radiusx, radiusy, 0, 360, t);
    } else if (ist({wz_flaeche_kreis_dreipunkte, wz_flaeche_bogen_dreipunkte})) {
        marke(x1, y1);
    } else if (werkzeugcode == wz_kreissegment) {
        marke(x1, y1);
        xor_linie(c, x1, y1, x2, y2);
    }
}

void bezier_zeigen(TCanvas &c)
{
    vorschaumodus = 1;
    bezier_zeichnen(c, 0, punktx1, punkty1, punktx3, punkty3, punktx4, punkty4, punktx2, punkty2, 1,
                    c.Pen.Color);
    vorschaumodus = 0;
    xor_linie(c, punktx1, punkty1, punktx3, punkty3);
    xor_linie(c, punktx3, punkty3, punktx4, punkty4);
    xor_linie(c, punktx4, punkty4, punktx2, punkty2);
}

void figur3_zeichnen(TCanvas &c, double x3, double y3)
{
    const double x1 = punktx1, y1 = punkty1;
    if (werkzeugcode == wz_flaeche_bezierkurve) {
        punktx3 = x3;
        punkty3 = y3;
        punktx4 = (x1 + punktx2) - x3;
        punkty4 = (y1 + punkty2) - y3;
        bezier_zeigen(c);
    } else if (ist({wz_flaeche_bogen, wz_flaeche_ellipsenbogen})) {
        koordinatenwinkel(bogenstartwinkel, x1, y1, x3, y3);
        punktx4 = x1 + radiusx;
        punkty4 = y1;
        xor_linie(c, x1, y1, x3, y3);
        bogen_vorschau(c, x1, y1, radiusx, radiusy, 0, 360, theta());
    } else if (werkzeugcode == wz_ring) {
        abstand2 = std::fabs(double(Round(std::hypot(x3 - x1, y3 - y1))));
        xor_kreis(c, x1, y1, abstand, abstand);
        xor_kreis(c, x1, y1, abstand2, abstand2);
    } else if (werkzeugcode == wz_ringsegment) {
        koordinatenwinkel(bogenstartwinkel, x1, y1, x3, y3);
        abstand2 = std::fabs(double(Round(std::hypot(x3 - x1, y3 - y1))));
        punktx4 = x1 + abstand;
        punkty4 = y1;
        bogen_vorschau(c, x1, y1, abstand, abstand, bogenstartwinkel, 360, 0);
        bogen_vorschau(c, x1, y1, abstand2, abstand2, bogenstartwinkel, 360, 0);
        xor_linie(c, x1, y1, x3, y3);
        xor_linie(c, x1 + abstand, y1, x1 + abstand2, y1);
    } else if (ist({wz_flaeche_kreis_dreipunkte, wz_flaeche_bogen_dreipunkte})) {
        marke(x1, y1);
        marke(punktx2, punkty2);
        dreipunktkreis(x1, y1, punktx2, punkty2, x3, y3);
        vorschaumodus = 0;
    } else if (werkzeugcode == wz_kreissegment) {
        marke(x1, y1);
        marke(punktx2, punkty2);
        dreipunktkreis(x1, y1, x3, y3, punktx2, punkty2);
        vorschaumodus = 0;
    }
}

void figur4_zeichnen(TCanvas &c, double x4, double y4)
{
    const double x1 = punktx1, y1 = punkty1;
    if (werkzeugcode == wz_flaeche_bezierkurve) {
        punktx4 = x4;
        punkty4 = y4;
        bezier_zeigen(c);
    } else if (ist({wz_flaeche_bogen, wz_flaeche_ellipsenbogen, wz_ringsegment})) {
        koordinatenwinkel(bogenendwinkel, x1, y1, x4, y4);
        if (bogenendwinkel < bogenstartwinkel)
            bogenendwinkel += 360;
        if (werkzeugcode == wz_ringsegment) {
            bogen_vorschau(c, x1, y1, abstand, abstand, bogenstartwinkel, bogenendwinkel, 0);
            bogen_vorschau(c, x1, y1, abstand2, abstand2, bogenstartwinkel, bogenendwinkel, 0);
            const float s = bogenstartwinkel;
            xor_linie(c, x1 + abstand * cosinusgrad(s), y1 - abstand * sinusgrad(s),
                      x1 + abstand2 * cosinusgrad(s), y1 - abstand2 * sinusgrad(s));
        } else {
            bogen_vorschau(c, x1, y1, radiusx, radiusy, bogenstartwinkel, bogenendwinkel, theta());
            xor_linie(c, x1, y1, punktx3, punkty3);
        }
        xor_linie(c, x1, y1, x4, y4);
    }
}

void maler_der_phase()
{
    ::maler_der_phase(flaechengummiband1, flaechengummiband2, flaechengummiband3, flaechengummiband4);
}

} // namespace

uint8_t transparenz_der_stellung(double stellung)
{
    const int64_t t = Round(256.0 - 12.75 * stellung);
    return uint8_t(((t % 256) + 256) % 256);
}

void flaechengummiband1() { gummiband_malen(figur1_zeichnen); }
void flaechengummiband2() { gummiband_malen(figur2_zeichnen); }
void flaechengummiband3() { gummiband_malen(figur3_zeichnen); }
void flaechengummiband4() { gummiband_malen(figur4_zeichnen); }

// ---- Phase 1.

void flaechenklick1(QObject *, int32_t, int32_t)
{
    eckenzahl_lesen();
    cursorclip(0);
    if (!panelpfad(1)) {
        if (gummiband_gezeichnet())
            flaechengummiband1();
        klickaktiv1 = 0;
        phase_setzen(2);
        gummibandx = -1;
        gummibandy = -1;
        if (TCanvas *c = flaechencanvas())
            xor_stift(*c);
        if (ist({wz_polygon, wz_flaeche_spline})) {
            punktanzahl = 1;
            punkt_setzen(0, punktx1, punkty1);
        }
        cursorclip(1);
    }
    mittelpunktx = punktx1;
    mittelpunkty = punkty1;
}

void flaechenvorschau1(QObject *, int32_t X, int32_t Y) { fadenkreuz_vorschau(flaechengummiband1, X, Y, true); }

// ---- Phase 2.

void flaechenklick2(QObject *, int32_t, int32_t)
{
    if (punktx2 == punktx1 && punkty2 == punkty1)
        return;
    cursorclip(0);
    if (panelpfad(2))
        return;
    klick_beginnen(2, flaechengummiband2);
    const float t = theta();
    if (ist({wz_vollkreis, wz_flaeche_bogen, wz_ring, wz_ringsegment}))
        kreisradius_vom_punkt2();
    if (ist({wz_polygon, wz_flaeche_spline})) {
        weiter_zu_phase(2);
        punktx1 = punktx2;
        punkty1 = punkty2;
        // A chain ends where the point list does.
        if (punktanzahl < kettenhoechstzahl) {
            punkt_setzen(punktanzahl, punktx2, punkty2);
            ++punktanzahl;
        }
    } else if (werkzeugcode == wz_flaeche_rechteck) {
        rechteck_bauen();
        flaeche_anlegen(Art::polygon);
    } else if (werkzeugcode == wz_flaeche_vieleck) {
        vieleck_bauen();
        flaeche_anlegen(Art::polygon);
    } else if (ist({wz_vollkreis, wz_flaeche_ellipse})) {
        flaeche_anlegen(Art::bogen, bogen(punktx1, punkty1, radiusx, radiusy, 0, 360, t));
    } else if (werkzeugcode == wz_flaeche_bezierkurve) {
        weiter_zu_phase(3);
    } else if (ist({wz_flaeche_bogen, wz_flaeche_ellipsenbogen, wz_ring, wz_ringsegment,
                    wz_flaeche_kreis_dreipunkte, wz_flaeche_bogen_dreipunkte, wz_kreissegment})) {
        abstand = std::fabs(abstand);
        radiusx = std::fabs(radiusx);
        radiusy = std::fabs(radiusy);
        weiter_zu_phase(3);
    }
    mittelpunktx = punktx1;
    mittelpunkty = punkty1;
}

void flaechenvorschau2(QObject *, int32_t X, int32_t Y)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx2, punkty2);
    gummiband_verschieben(figur2_zeichnen, punktx2, punkty2);
}

// ---- Phase 3.

void flaechenklick3(QObject *, int32_t, int32_t)
{
    cursorclip(0);
    if (panelpfad(3))
        return;
    klick_beginnen(3, flaechengummiband3);
    if (werkzeugcode == wz_ring) {
        ring_bauen();
        flaeche_anlegen(Art::polygon);
    } else if (ist({wz_flaeche_bogen, wz_flaeche_ellipsenbogen, wz_ringsegment, wz_flaeche_bezierkurve})) {
        weiter_zu_phase(4);
    } else if (werkzeugcode == wz_flaeche_kreis_dreipunkte) {
        flaeche_anlegen(Art::bogen, bogen(kreismittelpunktx, kreismittelpunkty, abstand, abstand, 0, 360, 0));
    } else if (werkzeugcode == wz_flaeche_bogen_dreipunkte) {
        flaeche_anlegen(Art::bogen, bogen(kreismittelpunktx, kreismittelpunkty, abstand, abstand,
                                          bogenstartwinkel, bogendrehwinkel, 0));
    } else if (werkzeugcode == wz_kreissegment) {
        segment_bauen();
        flaeche_anlegen(Art::polygon);
    }
    vorschaumodus = 0;
}

void flaechenvorschau3(QObject *, int32_t X, int32_t Y)
{
    if (klickinbearbeitung != 1) {
        punkt_fangen(X, Y, punktx3, punkty3);
    } else if (ist({wz_flaeche_bogen, wz_flaeche_ellipsenbogen})) {
        punktx3 = X;
        punkty3 = Y;
    }
    gummiband_verschieben(figur3_zeichnen, punktx3, punkty3);
}

// ---- Phase 4.

void flaechenklick4(QObject *, int32_t, int32_t)
{
    vorschaumodus = 0;
    cursorclip(0);
    if (panelpfad(4))
        return;
    klick_beginnen(4, flaechengummiband4);
    if (werkzeugcode == wz_flaeche_bezierkurve) {
        flaeche_anlegen(Art::bezier);
    } else if (ist({wz_flaeche_bogen, wz_flaeche_ellipsenbogen})) {
        flaeche_anlegen(Art::bogen, bogen(punktx1, punkty1, radiusx, radiusy, bogenstartwinkel,
                                          bogenendwinkel, theta()));
    } else if (werkzeugcode == wz_ringsegment) {
        ringsegment_bauen();
        flaeche_anlegen(Art::polygon);
    }
}

void flaechenvorschau4(QObject *, int32_t X, int32_t Y)
{
    if (klickinbearbeitung != 1) {
        punkt_fangen(X, Y, punktx4, punkty4);
    } else if (ist({wz_flaeche_bogen, wz_flaeche_ellipsenbogen})) {
        punktx4 = X;
        punkty4 = Y;
    }
    gummiband_verschieben(figur4_zeichnen, punktx4, punkty4);
}

// ---- Abort and erase.

void flaechenabbruch()
{
    maler_der_phase();
    if (funktionsabbruchaktiv == 0) {
        if (werkzeugcode == wz_polygon && punktanzahl > 2) {
            flaeche_anlegen(Art::polygon);
        } else if (werkzeugcode == wz_flaeche_spline && punktanzahl > 1 && punktanzahl < kettenhoechstzahl) {
            // The cursor point of the right click ends the spline; the store drops it when it
            // repeats the last click.
            punkt_setzen(punktanzahl, punktx2, punkty2);
            ++punktanzahl;
            flaeche_anlegen(Art::spline);
        }
    }
    abbruch_beenden();
}

void flaechenvorschau_loeschen()
{
    maler_der_phase();
    gummibandx = -1;
    gummibandy = -1;
}

void texturzuweisen(int32_t i)
{
    if (flaechenfuellart != 5 && flaechenfuellart != 6) {
        textur_setzen(i, 0, 0, 0);
        return;
    }
    gewaehlte_textur_zuweisen(i);
}

void gewaehlte_textur_zuweisen(int32_t i)
{
    auto *liste = qobject_cast<QListWidget *>(bedienelement(QStringLiteral("texturListBox")));
    const int k = liste ? liste->currentRow() : -1;
    if (k < 0 || k >= texturbilder.size() || !liste->item(k)) {
        // No texture chosen: a plain fill.
        textur_setzen(i, 0, 0, 0);
        return;
    }
    const QString name = QFileInfo(liste->item(k)->text()).fileName().toUpper();
    int32_t j = -1;
    for (int32_t n = 0; n < int32_t(bildtexturnamen.size()) && n < zeichnungstexturanzahl; ++n)
        if (bildtexturnamen[n].chopped(std::min<qsizetype>(4, bildtexturnamen[n].size())) ==
            name.chopped(std::min<qsizetype>(4, name.size()))) {
            j = n;
            break;
        }
    if (j < 0) {
        j = int32_t(zeichnungstexturen.size());
        bildtexturnamen.append(name);
        zeichnungstexturen.append(texturbilder[k].convertToFormat(QImage::Format_RGB32));
        zeichnungstexturanzahl = int32_t(zeichnungstexturen.size());
    }
    textur_setzen(i, int16_t(j + 1), uint8_t(std::clamp<int32_t>(texturfaktor, 1, 250)), texturdrehung);
}

void flaechenwerkzeuge_einrichten()
{
    TFamilienroutinen &f = werkzeugfamilien[wf_flaechen];
    f.klick = {flaechenklick1, flaechenklick2, flaechenklick3, flaechenklick4, nullptr};
    f.vorschau = {flaechenvorschau1, flaechenvorschau2, flaechenvorschau3, flaechenvorschau4, nullptr};
    f.abbruch = flaechenabbruch;
    f.vorschau_loeschen = flaechenvorschau_loeschen;
}
