#include "tools/trimmwerkzeuge.h"

#include "editing/auswahl.h"
#include "editing/objektsuche.h"
#include "editing/punktabfragen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ansicht.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/geometrie.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/overlayzustand.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "platform/rundung.h"
#include "render/objektfang.h"
#include "tools/trimmen.h"
#include "tools/werkzeughilfen.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/statuszeile.h"

#include <algorithm>
#include <cmath>

namespace {

void nichts(TCanvas &, double, double) {}

void zeichnen(int32_t i)
{
    if (i >= 1 && i <= objektanzahl)
        fensterdienste().objektzeichnen(i, 1);
}

// Draws the element white: it disappears from the surface.
void wegzeichnen(int32_t i)
{
    if (i < 1 || i > objektanzahl)
        return;
    weisszeichnen = 1;
    fensterdienste().objektzeichnen(i, 1);
    weisszeichnen = 0;
}

// The active layer and sub-layer, put back when the click is done: some tools take the picked
// element's layer for what they create.
class TEbenensicherung {
public:
    TEbenensicherung() : ebene_(aktiveebene), unterebene_(aktiveunterebene) {}
    ~TEbenensicherung()
    {
        aktiveebene = ebene_;
        aktiveunterebene = unterebene_;
    }

private:
    uint8_t ebene_, unterebene_;
};

void pickpunkt1_merken()
{
    masspunktx1 = zeichnung_x(punktx1);
    masspunkty1 = zeichnung_y(punkty1);
}

// The element alone selected and deleted in a new undo step; its number afterwards, since the
// step may close gaps before it.
int32_t allein_loeschen(int32_t i)
{
    auswahl_aufheben();
    auswahlmarke_setzen(i, 1);
    auswahl_loeschen();
    const TUndomarke geloescht = TUndomarke(-undostufe);
    for (int32_t k = objektanzahl; k >= 1; --k)
        if (undozustand(k) == geloescht && objektart(k) != art_gruppenanfang &&
            objektart(k) != art_gruppenende)
            return k;
    return objektanzahl;
}

// New elements go right behind element position: objektanzahl is held there while they are
// created (insert mode) and set behind the store's end afterwards.
class TEinfuegestelle {
public:
    explicit TEinfuegestelle(int32_t position) : vorher_(objektanzahl) { objektanzahl = position; }
    ~TEinfuegestelle() { objektanzahl = vorher_ + neu_; }
    void linie(double x1, double y1, double x2, double y2)
    {
        const int32_t n = objektanzahl;
        linie_anlegen(zeichenfarbe, x1, y1, x2, y2);
        fertig(n);
    }
    void bogen(double mx, double my, double r, float s, float e)
    {
        const int32_t n = objektanzahl;
        bogen_anlegen(zeichenfarbe, mx, my, r, r, s, e, 0);
        fertig(n);
    }

private:
    void fertig(int32_t n)
    {
        if (objektanzahl != n + 1)
            return;
        ++neu_;
        stempeln_und_zeichnen(objektanzahl);
    }
    int32_t vorher_;
    int32_t neu_ = 0;
};

bool ungleich(double ax, double ay, double bx, double by)
{
    return std::fabs(ax - bx) > 0.001 || std::fabs(ay - by) > 0.001;
}

bool aendern_gewaehlt()
{
    bool an = false;
    return element_gedrueckt(QStringLiteral("RadioButton8"), an) && an;
}

// ---- Phase 1 by code.

// Multiple trim: a listed line leaves the list (the last entry of it counts), another joins it
// while there is room.
void mehrfachliste_umschalten(int32_t nr)
{
    if (nr == 0)
        return;
    uint16_t treffer = 0;
    for (uint16_t k = 1; k <= trimmlinienanzahl; ++k)
        if (int32_t(trimmlinien[k].objekt) == nr)
            treffer = k;
    if (treffer != 0) {
        for (uint16_t k = treffer; k < trimmlinienanzahl; ++k)
            trimmlinien[k] = trimmlinien[size_t(k) + 1];
        --trimmlinienanzahl;
        zeichnen(nr);
    } else if (trimmlinienanzahl < trimmlinien.size() - 1) {
        ++trimmlinienanzahl;
        trimmlinien[trimmlinienanzahl] = {double(nr), masspunktx1, masspunkty1, pixelgroesse};
    }
    if (trimmlinienanzahl > 0) {
        gefundenesobjekt = int32_t(trimmlinien[1].objekt);
        blinken_starten();
    } else {
        gefundenesobjekt = 0;
        blinkenbeenden = 1;
    }
}

// 123: the line replaced by n equal pieces in its own attributes.
void teilen(int32_t X, int32_t Y)
{
    int32_t nr = 0;
    linie_suchen(X, Y, 0, nr);
    double wert = 2;
    if (!element_wert(QStringLiteral("FSpinEdit10"), wert) || !std::isfinite(wert))
        wert = 2;
    const int n = int(std::clamp<int64_t>(Round(wert), 1, 100));
    if (nr == 0 || n < 2)
        return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienpunkte(nr, x1, y1, x2, y2);
    const TZeichenattributsicherung sicherung;
    TZeichenattributsicherung::uebernehmen(nr);
    allein_loeschen(nr);
    const double dx = (x2 - x1) / n, dy = (y2 - y1) / n;
    for (int k = 0; k < n; ++k) {
        const int32_t vorher = objektanzahl;
        linie_anlegen(zeichenfarbe, pixel_x(x1 + dx * k), pixel_y(y1 + dy * k),
                      pixel_x(k + 1 == n ? x2 : x1 + dx * (k + 1)),
                      pixel_y(k + 1 == n ? y2 : y1 + dy * (k + 1)));
        if (objektanzahl > vorher)
            stempeln_und_zeichnen(objektanzahl);
    }
}

// 125: the arc becomes the full circle or ellipse, its rotation kept.
void vollkreis(int32_t X, int32_t Y)
{
    int32_t nr = 0;
    bogen_an_punkt(X, Y, nr, 0);
    if (nr == 0)
        return;
    wegzeichnen(nr);
    auswahl_aufheben();
    auswahlmarke_setzen(nr, 1);
    gefundenesobjekt = nr;
    aenderung_vorbereiten();
    const int32_t i = gefundenesobjekt;
    auswahl_aufheben();
    double mx = 0, my = 0, rx = 0, ry = 0;
    float s = 0, e = 0, d = 0;
    bogendaten(i, mx, my, rx, ry, s, e, d);
    bogenwinkel_setzen(i, 0, 360, d);
    zeichnen(i);
    gefundenesobjekt = 0;
}

// ---- Phase 2 by code.

void linien_trimmen_einzeln(int32_t X, int32_t Y)
{
    int32_t nr = 0;
    linie_suchen(X, Y, beidetrimmen == 1 ? 0 : 1, nr);
    zeichnen(gefundenesobjekt);
    if (nr == 0 || nr == gefundenesobjekt)
        return;
    zweitesobjekt = nr;
    wegzeichnen(gefundenesobjekt);
    if (beidetrimmen == 1)
        wegzeichnen(zweitesobjekt);
    linien_trimmen();
    zeichnen(gefundenesobjekt);
    if (beidetrimmen == 1)
        zeichnen(zweitesobjekt);
}

void linien_trimmen_mehrfach(int32_t X, int32_t Y)
{
    const uint16_t anzahl = std::min<uint16_t>(trimmlinienanzahl, uint16_t(trimmlinien.size() - 1));
    auswahl_aufheben();
    for (uint16_t k = 1; k <= anzahl; ++k) {
        const int32_t i = int32_t(trimmlinien[k].objekt);
        if (i >= 1 && i <= objektanzahl)
            auswahlmarke_setzen(i, 1);
    }
    const int32_t gemerkt = gefundenesobjekt;
    gefundenesobjekt = zweitesobjekt = 0;
    aenderung_vorbereiten();
    auswahl_aufheben();
    gefundenesobjekt = gemerkt;
    int32_t schnitt = 0;
    linie_suchen(X, Y, 1, schnitt);
    const uint16_t kante = polygonkante;
    for (uint16_t k = 1; k <= anzahl; ++k) {
        const TTrimmlinie &e = trimmlinien[k];
        int32_t nr = 0;
        trimmpixelgroesse = e.pixelgroesse;
        trimmpixelgroesseaktiv = 1;
        linie_suchen(werkzeugpixel(pixel_x(e.x)), werkzeugpixel(pixel_y(e.y)), 0, nr);
        trimmpixelgroesseaktiv = 0;
        zeichnen(nr);
        if (nr == 0 || schnitt == 0 || nr == schnitt)
            continue;
        wegzeichnen(nr);
        if (beidetrimmen == 1)
            wegzeichnen(schnitt);
        gefundenesobjekt = nr;
        zweitesobjekt = schnitt;
        masspunktx1 = e.x;
        masspunkty1 = e.y;
        polygonkante = kante;
        linien_trimmen();
        zeichnen(nr);
        if (beidetrimmen == 1)
            zeichnen(schnitt);
    }
    trimmlinienanzahl = 0;
}

// 102, 103: the second line, then the fillet or chamfer; modus says which lines are trimmed.
void ecke_bearbeiten(int32_t X, int32_t Y, uint8_t modus, void (*routine)())
{
    int32_t nr = 0;
    linie_suchen(X, Y, modus < 2 ? 1 : 0, nr);
    if (nr == 0 || nr == gefundenesobjekt)
        return;
    zweitesobjekt = nr;
    if (modus > 0)
        wegzeichnen(gefundenesobjekt);
    if (modus == 2)
        wegzeichnen(zweitesobjekt);
    routine();
    zeichnen(gefundenesobjekt);
    zeichnen(zweitesobjekt);
}

// The parameter of the foot of (px, py) on the segment, held to the segment.
double fussparameter(double x1, double y1, double x2, double y2, double px, double py)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double ll = dx * dx + dy * dy;
    if (!(ll > 0))
        return 0;
    const double t = ((px - x1) * dx + (py - y1) * dy) / ll;
    return std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0;
}

// 126: the piece between the feet of the two clicks leaves the line (or, "Ändern", is made
// again in the current attributes).
void teilstueck_linie(int32_t X, int32_t Y)
{
    masspunktx2 = punktx2;
    masspunkty2 = punkty2;
    const int32_t erste = gefundenesobjekt;
    if (erste == 0)
        return;
    int32_t nr = 0;
    linie_suchen(X, Y, 0, nr);
    int32_t ziel = 0;
    if (nr == erste) {
        ziel = erste;
    } else {
        int32_t a = 0, b = 0;
        linie_suchen2(werkzeugpixel(masspunktx1), werkzeugpixel(masspunkty1), erste, a);
        if (a != 0 && a == nr) {
            ziel = nr;
        } else {
            linie_suchen2(X, Y, nr, b);
            if (b != 0 && b == erste)
                ziel = erste;
            else if (a != 0 && a == b)
                ziel = a;
        }
    }
    if (ziel == 0)
        return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienpunkte(ziel, x1, y1, x2, y2);
    x1 = pixel_x(x1), y1 = pixel_y(y1), x2 = pixel_x(x2), y2 = pixel_y(y2);
    double ta = fussparameter(x1, y1, x2, y2, masspunktx1, masspunkty1);
    double tb = fussparameter(x1, y1, x2, y2, masspunktx2, masspunkty2);
    if (tb < ta)
        std::swap(ta, tb);
    const double ax = x1 + (x2 - x1) * ta, ay = y1 + (y2 - y1) * ta;
    const double bx = x1 + (x2 - x1) * tb, by = y1 + (y2 - y1) * tb;
    const bool aendern = aendern_gewaehlt();
    const TZeichenattributsicherung sicherung;
    const int32_t farbe = zeichenfarbe;
    const uint8_t stift = zeichenstift;
    const int16_t stil = linienstil;
    TZeichenattributsicherung::uebernehmen(ziel);
    wegzeichnen(ziel);
    TEinfuegestelle stelle(allein_loeschen(ziel));
    if (ungleich(x1, y1, ax, ay))
        stelle.linie(x1, y1, ax, ay);
    if (ungleich(bx, by, x2, y2))
        stelle.linie(bx, by, x2, y2);
    zeichenfarbe = farbe;
    zeichenstift = stift;
    linienstil = stil;
    if (aendern)
        stelle.linie(ax, ay, bx, by);
}

// An angle outside the arc s..e (e may exceed 360) moved to the nearer end.
float auf_bogen(float a, float s, float e)
{
    if (a < s && a + 360 <= e)
        a += 360;
    if (a >= s && a <= e)
        return a;
    const float vor = std::fmod(s - a + 720.0f, 360.0f);
    const float nach = std::fmod(a - e + 720.0f, 360.0f);
    return vor <= nach ? s : e;
}

// 127: the piece of a circle or circular arc between the two clicks.
void teilstueck_bogen(int32_t X, int32_t Y)
{
    masspunktx2 = punktx2;
    masspunkty2 = punkty2;
    int32_t nr = 0;
    bogen_an_punkt(X, Y, nr, 0);
    if (nr == 0 || nr != gefundenesobjekt)
        return;
    double mx = 0, my = 0, rx = 0, ry = 0;
    float s = 0, e = 0, d = 0;
    bogendaten(nr, mx, my, rx, ry, s, e, d);
    if (rx != ry || !(rx > 0) || pixelgroesse <= 0)
        return;
    const bool voll = e - s >= 360.0f;
    if (d != 0) {
        s += d;
        e += d;
        if (voll) {
            s = 0;
            e = 360;
        }
    }
    const double cx = pixel_x(mx), cy = pixel_y(my), r = rx / pixelgroesse;
    float a1 = richtung(cx, cy, masspunktx1, masspunkty1);
    float a2 = richtung(cx, cy, masspunktx2, masspunkty2);
    const bool aendern = aendern_gewaehlt();
    const TZeichenattributsicherung sicherung;
    const int32_t farbe = zeichenfarbe;
    const uint8_t stift = zeichenstift;
    const int16_t stil = linienstil;
    TZeichenattributsicherung::uebernehmen(nr);
    wegzeichnen(nr);
    TEinfuegestelle stelle(allein_loeschen(nr));
    float von = a1, bis = a2;
    if (voll) {
        if (a1 < a2)
            a1 += 360;
        stelle.bogen(cx, cy, r, a2, a1);
    } else {
        a1 = auf_bogen(a1, s, e);
        a2 = auf_bogen(a2, s, e);
        if (a2 < a1)
            std::swap(a1, a2);
        if (s != a1)
            stelle.bogen(cx, cy, r, s, a1);
        if (a2 != e)
            stelle.bogen(cx, cy, r, a2, e);
        von = a1;
        bis = a2;
    }
    zeichenfarbe = farbe;
    zeichenstift = stift;
    linienstil = stil;
    if (aendern && von != bis)
        stelle.bogen(cx, cy, r, von, bis);
}

} // namespace

void trimmgummiband() { gummiband_malen(nichts); }

void trimmvorschau1(QObject *, int32_t X, int32_t Y) { fadenkreuz_vorschau(trimmgummiband, X, Y, false); }

void trimmvorschau2(QObject *, int32_t X, int32_t Y)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx2, punkty2);
    masspunktx2 = zeichnung_x(punktx2);
    masspunkty2 = zeichnung_y(punkty2);
    trimmgummiband();
    gummibandx = punktx2;
    gummibandy = punkty2;
    trimmgummiband();
    statuszeile_schreiben();
}

void trimmklick1(QObject *, int32_t X, int32_t Y)
{
    if (gummiband_gezeichnet())
        trimmgummiband();
    gefundenesobjekt = 0;
    zweitesobjekt = 0;
    weiter_zu_phase(2);
    if (TCanvas *c = flaechencanvas())
        xor_stift(*c);
    const TEbenensicherung ebenen;
    int32_t nr = 0;
    if (code_ist({wz_linien_trimmen, wz_abrunden, wz_befasen, wz_linie_an_kreis_trimmen,
                  wz_linie_an_kurve_trimmen})) {
        pickpunkt1_merken();
        const bool kanten = (werkzeugcode == wz_abrunden && abrundungsmodus == 0) ||
                            (werkzeugcode == wz_befasen && fasenmodus == 0);
        linie_suchen(X, Y, kanten ? 1 : 0, nr);
        if (werkzeugcode == wz_linien_trimmen && mehrfachtrimmen == 1) {
            mehrfachliste_umschalten(nr);
            phase_setzen(1);
        } else if (nr != 0) {
            gefundenesobjekt = nr;
            blinken_starten();
        } else {
            phase_setzen(1);
        }
    } else if (code_ist({wz_kreise_trimmen, wz_kreis_an_linie_trimmen, wz_kreisausschnitt})) {
        if (werkzeugcode == wz_kreisausschnitt) {
            masspunktx1 = punktx1;
            masspunkty1 = punkty1;
        } else {
            pickpunkt1_merken();
        }
        bogen_an_punkt(X, Y, nr, 0);
        if (nr != 0) {
            gefundenesobjekt = nr;
            blinken_starten();
        } else {
            phase_setzen(1);
        }
    } else if (werkzeugcode == wz_linie_teilen) {
        teilen(X, Y);
        phase_setzen(1);
    } else if (werkzeugcode == wz_vollkreis_erweitern) {
        vollkreis(X, Y);
        phase_setzen(1);
    } else if (werkzeugcode == wz_teilstueck_linie) {
        masspunktx1 = punktx1;
        masspunkty1 = punkty1;
        linie_suchen(X, Y, 0, nr);
        gefundenesobjekt = nr;
        if (nr == 0)
            phase_setzen(1);
    } else {
        phase_setzen(1);
    }
    if (aktuelle_phase() == 2)
        cursorclip(1);
}

void trimmklick2(QObject *, int32_t X, int32_t Y)
{
    if (gummiband_gezeichnet())
        trimmgummiband();
    phase_setzen(1);
    gummibandx = gummibandy = -1;
    if (TCanvas *c = flaechencanvas())
        c->Pen.Mode = pmCopy;
    const TEbenensicherung ebenen;
    blinkenbeenden = 1;
    if (code_ist({wz_linien_trimmen, wz_abrunden, wz_befasen, wz_linie_an_kreis_trimmen, wz_kreise_trimmen,
                  wz_kreis_an_linie_trimmen, wz_linie_an_kurve_trimmen})) {
        masspunktx2 = zeichnung_x(punktx2);
        masspunkty2 = zeichnung_y(punkty2);
    }
    int32_t nr = 0;
    switch (werkzeugcode) {
    case wz_linien_trimmen:
        if (mehrfachtrimmen == 1) {
            if (trimmlinienanzahl > 0)
                linien_trimmen_mehrfach(X, Y);
        } else if (gefundenesobjekt != 0) {
            linien_trimmen_einzeln(X, Y);
        }
        break;
    case wz_abrunden:
        if (gefundenesobjekt != 0)
            ecke_bearbeiten(X, Y, abrundungsmodus, abrunden);
        break;
    case wz_befasen:
        if (gefundenesobjekt != 0)
            ecke_bearbeiten(X, Y, fasenmodus, befasen);
        break;
    case wz_linie_an_kreis_trimmen:
        bogen_an_punkt(X, Y, nr, 0);
        if (gefundenesobjekt != 0 && nr != 0) {
            zweitesobjekt = nr;
            wegzeichnen(gefundenesobjekt);
            linieankreis_trimmen();
            zeichnen(gefundenesobjekt);
        }
        break;
    case wz_kreise_trimmen:
        bogen_an_punkt(X, Y, nr, 0);
        if (gefundenesobjekt != 0 && nr != 0 && nr != gefundenesobjekt) {
            zweitesobjekt = nr;
            wegzeichnen(gefundenesobjekt);
            wegzeichnen(zweitesobjekt);
            kreise_trimmen();
            zeichnen(gefundenesobjekt);
            zeichnen(zweitesobjekt);
        }
        break;
    case wz_kreis_an_linie_trimmen:
        linie_suchen(X, Y, 1, nr);
        if (gefundenesobjekt != 0 && nr != 0 && nr != gefundenesobjekt) {
            zweitesobjekt = nr;
            wegzeichnen(gefundenesobjekt);
            kreisanlinie_trimmen();
            zeichnen(gefundenesobjekt);
        }
        break;
    case wz_linie_an_kurve_trimmen:
        kurve_an_punkt(X, Y, nr, 0);
        if (gefundenesobjekt != 0 && nr != 0) {
            zweitesobjekt = nr;
            wegzeichnen(gefundenesobjekt);
            linieankurve_trimmen();
            zeichnen(gefundenesobjekt);
        }
        break;
    case wz_teilstueck_linie:
        teilstueck_linie(X, Y);
        break;
    case wz_kreisausschnitt:
        teilstueck_bogen(X, Y);
        break;
    default:
        break;
    }
    cursorclip(0);
    if (TCanvas *c = flaechencanvas())
        xor_stift(*c);
}

void trimmabbruch()
{
    if (TCanvas *c = flaechencanvas())
        c->Pen.Mode = pmXor;
    if (gummiband_gezeichnet())
        trimmgummiband();
    if (werkzeugcode == wz_linien_trimmen && mehrfachtrimmen == 1 && trimmlinienanzahl > 0) {
        phase_setzen(2);
    } else {
        phase_setzen(1);
        cursorclip(0);
        blinkenbeenden = 1;
    }
    gummibandx = gummibandy = -1;
    trimmlinienanzahl = 0;
}

void trimmvorschau_loeschen()
{
    if (gummiband_gezeichnet())
        trimmgummiband();
    gummibandx = gummibandy = -1;
}

void trimmwerkzeuge_einrichten()
{
    TFamilienroutinen &f = werkzeugfamilien[wf_trimm];
    f.klick = {trimmklick1, trimmklick2, nullptr, nullptr, nullptr};
    f.vorschau = {trimmvorschau1, trimmvorschau2, nullptr, nullptr, nullptr};
    f.abbruch = trimmabbruch;
    f.vorschau_loeschen = trimmvorschau_loeschen;
}
