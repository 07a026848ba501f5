/*
 * Support code for the render tests. renderzustand_zuruecksetzen empties the drawing and puts
 * every view, display and render global the tests touch back to a fixed value. It also swaps the
 * fill and flowing-text routines for forwarders to the fuellung_gesehen and fliesstext_gesehen
 * hooks. The creators build elements from globals such as linienstil, zeichenstift and the point
 * list, so each helper sets those globals, creates the element, resets linienstil to 1 and makes
 * the new element live with lebendig. Tests call the reset first (the fixtures do it in SetUp),
 * then create elements, then render.
 */
#include "render/waehlbarkeit.h"
#include "testhilfen.h"
#include "rendertest.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/elementdialoge.h"
#include "kernel/exportzustand.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/wandoptionen.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "render/textbearbeitung.h"
#include "render/druckeinstellungen.h"
#include "render/druckzustand.h"
#include "render/renderer.h"
#include "render/sichtbarkeit.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/freihand.h"
#include "view/linienstile.h"
#include "view/overlays.h"

// Empty by default; while it is set, the forwarder in zeichenroutinen calls it instead of the
// standard fill routine.
std::function<void(TCanvas &, int32_t, int16_t, int16_t, TColor, const QString &, uint8_t, TColor,
                   uint8_t)>
    fuellung_gesehen;
std::function<void(TCanvas &, uint8_t, double, double, const double[8], double, uint8_t,
                   const QString &, float, float, TColor, TColor, uint8_t)>
    fliesstext_gesehen;

void renderzustand_zuruecksetzen()
{
    leere_zeichnung_fuer_test();
    ansichtlinks = 0;
    ansichtoben = 0;
    ebenenanzeigemodus = 1;
    unterebenenanzeigemodi.fill(1);
    linienstil = 1;
    zeichenstift = 0;
    linienanfang = 0;
    linienende = 0;
    werkzeugcode = 0;
    punktanzahl = 0;
    punktanzahl2 = 0;
    infodialogaktiv = 0;
    zeichnetgerade = 0;
    zeichenpixelgroesse = 0;
    markierungaus = 0;
    markierungsfarbmodus = 0;
    exportieren_aktiv = 0;
    symbolvorschauzeichnen = 0;
    stiftbreitenanzeigen = 1;
    bildaufbaulaeuft = 0;
    ebenengrau = 0;
    unterebenengrau = 0;
    drucken_aktiv = 0;
    hilfslinienausblenden = 0;
    blinkphase = 0;
    rahmenvorhanden = 0;
    flaechenfuellungaktiv = 0;
    transparenzanzeige = 1;
    texturenanzeigen = 1;
    mauerhintergrund = 0;
    neuergruppenname.clear();
    linienanzeigen = flaechenanzeigen = schraffurenanzeigen = beschriftungenanzeigen = 1;
    bemassungenanzeigen = bitmapsanzeigen = verlaeufeanzeigen = hilfslinienanzeigen = 1;
    symboleanzeigen = 1;
    schraffurrandanzeigen = 1;
    nurvermessen = 0;
    vorschaumodus = 0;
    pdfdruck = 0;
    nurauswahldrucken = 0;
    zwischenablagezeichnen = 0;
    exportlaeuft = exportaktiveebene = exportaktiveunterebene = 0;
    schraffurlistenvorschau = 0;
    textobjekt = 0;
    texteingabeaktiv = 0;
    kurvenglaettung = 1;
    freihandschnell = 0;
    freihandueberstand = 3;
    freihandauslenkungen = 8;
    freihandauslenkungsfaktor = 3;
    freihandueberstandrelativ = 0;
    hilfslinienmerker = -1;
    zeichenziele = TZeichenziele{};
    fuellung_gesehen = nullptr;
    fliesstext_gesehen = nullptr;
    // The table is first copied whole from the standard routines, so only the two forwarders below
    // differ from it.
    zeichenroutinen = standardzeichenroutinen;
    // The lambda has no capture and reads fuellung_gesehen at each call, so a hook set or cleared
    // after the reset takes effect at once; both hooks were cleared just above.
    zeichenroutinen.fuellung_zeichnen = [](TCanvas &c, int32_t n, int16_t stift, int16_t stil,
                                           TColor farbe, const QString &schraffur,
                                           uint8_t mitrand, TColor randfarbe, uint8_t t) {
        (fuellung_gesehen ? fuellung_gesehen : standardzeichenroutinen.fuellung_zeichnen)(
            c, n, stift, stil, farbe, schraffur, mitrand, randfarbe, t);
    };
    zeichenroutinen.fliesstext_zeichnen = [](TCanvas &c, uint8_t zeilen, double x, double y,
                                             const double rahmen[8], double breite,
                                             uint8_t absatz, const QString &schrift, float hoehe,
                                             float winkel, TColor farbe, TColor farbe2,
                                             uint8_t verlauf) {
        (fliesstext_gesehen ? fliesstext_gesehen : standardzeichenroutinen.fliesstext_zeichnen)(
            c, zeilen, x, y, rahmen, breite, absatz, schrift, hoehe, winkel, farbe, farbe2, verlauf);
    };
    // Every pen gets 10000, which is 1 mm in units where 3500 is 0.35 mm; pen 0 then gets width 0,
    // and every pixel width starts at 1.
    stiftbreiten.fill(10000);
    stiftbreiten[0] = 0;
    stiftpixelbreiten.fill(1);
    linienstile_init();
}

// An element counts as live when its undo state is the current undostufe and its swap state is 0;
// the visibility tests show that -1, or a step above undostufe, hides it.
int32_t lebendig(int32_t i)
{
    undozustand_setzen(i, undostufe);
    undotauschzustand_setzen(i, 0);
    return i;
}

int32_t testlinie(double x1, double y1, double x2, double y2, int16_t stil, uint8_t stift,
                  int32_t farbe)
{
    // The creator is given a style of at least 1, and afterwards the record gets the real style:
    // stil -3 creates with 1 and stores -3.
    linienstil = stil < 1 ? 1 : stil;
    zeichenstift = stift;
    linie_anlegen(farbe, x1, y1, x2, y2);
    linienliste[datensatznummern[size_t(objektanzahl)]]->linienstil = stil; // also 0 and below
    linienstil = 1;
    return lebendig(objektanzahl);
}

int32_t testbogen(double mx, double my, double rx, double ry, float start, float ende,
                  int16_t stil, int32_t farbe)
{
    // Unlike testlinie, the style goes to the creator unchanged, negative values included.
    linienstil = stil;
    bogen_anlegen(farbe, mx, my, rx, ry, start, ende, 0);
    linienstil = 1;
    return lebendig(objektanzahl);
}

int32_t testpolygon(const std::vector<TPoint> &punkte, int16_t stil, int32_t farbe)
{
    // Room for two more points than given is reserved before the coordinates are copied into the
    // global point list that polygon_anlegen works from, together with punktanzahl.
    punktliste_platz(punkte.size() + 2);
    for (size_t k = 0; k < punkte.size(); ++k) {
        punktlistex[k] = punkte[k].x;
        punktlistey[k] = punkte[k].y;
    }
    punktanzahl = uint16_t(punkte.size());
    linienstil = stil;
    polygon_anlegen(farbe);
    linienstil = 1;
    return lebendig(objektanzahl);
}

std::vector<std::vector<TPoint>> punkte_von(const TRecordingCanvas &c, const std::string &art)
{
    std::vector<std::vector<TPoint>> r;
    for (const TZeichenbefehl &b : c.befehle(art))
        r.push_back(b.punkte);
    return r;
}

QImage weisses_bild(int breite, int hoehe)
{
    QImage b(breite, hoehe, QImage::Format_RGB32);
    b.fill(Qt::white);
    return b;
}

// Counts every pixel whose RGB part differs from white, ignoring the alpha byte.
int gefaerbte_pixel(const QImage &bild)
{
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if ((bild.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++n;
    return n;
}
