/*
 * Builds the drawings the pick tests use and reads back selection and candidate state. Each
 * creator sets the global switches its kernel creation function reads, calls it, restores the
 * switches, and then calls leben(), which makes the newest element, number objektanzahl, live for
 * undo. treffer_zuruecksetzen_fuer_test puts the pick, display, layer, key and tool options back
 * to fixed defaults; TrefferTest calls it on both SetUp and TearDown, so no test leaks settings
 * into the next. zeichnung_anlegen lays out one element of each kind at known coordinates in four
 * rows, and the random generators add scattered elements and views on top of it.
 */
#include "trefferzeichnung.h"

#include "editing/auswahl.h"
#include "kernel/auswahloptionen.h"
#include "editing/gruppenmarken.h"
#include "editing/trefferpruefung.h"
#include "render/waehlbarkeit.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "editing/objektsuche.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "view/overlays.h"

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>

// Defaults: catch radius 5, layer 1 and sub-layer 1 active, every layer shown and unprotected,
// every kind displayed, no tool, no key held and an empty candidate list.
void treffer_zuruecksetzen_fuer_test()
{
    fangradius = 5;
    aktiveebene = aktiveunterebene = 1;
    aktiveunterebenen.fill(1);
    ebenenanzeigemodus = 1;
    unterebenenanzeigemodi.fill(1);
    for (auto &zeile : ebenensichtbarkeit)
        zeile.fill(1);
    for (auto &zeile : ebenenschutz)
        zeile.fill(0);
    alleebenensichtbar = 0;
    auswahlaktiveunterebene = 1;
    auswahlsichtbareunterebenen = 1;
    auswahlalleebenen = 0;
    auswahlebeneaktivieren = 1;
    auswahlausnahmealles = 0;
    linienanzeigen = flaechenanzeigen = schraffurenanzeigen = beschriftungenanzeigen = 1;
    bemassungenanzeigen = bitmapsanzeigen = verlaeufeanzeigen = hilfslinienanzeigen = 1;
    symboleanzeigen = 1;
    letztergruppenname.clear();
    pfeilsuche = 0;
    auswahlfilteraus = 0;
    trefferliste.fill(0);
    // Slot 0 of trefferliste is never a candidate, so a count of 1 means an empty list.
    trefferanzahl = 1;
    suchpunktx = suchpunkty = 0;
    gruppeninnenwahl = 0;
    ebenenwechselohneneuzeichnen = 0;
    shifttaste = strgtaste = alttaste = 0;
    wartetaufpunkt1 = wartetaufpunkt2 = wartetaufpunkt3 = wartetaufpunkt4 = wartetaufpunkt5 = 0;
    gruppenwerkzeug_werkzeuge = 101;
    gruppenwerkzeug_konstruieren = 200;
    werkzeugcode = 0;
    markierungaus = 0;
    ebenengrau = 0;
    gummibandx = gummibandy = -1;
    flaechenfuellungaktiv = 0;
    nurvermessen = 0;
    neuergruppenname.clear();
    punktanzahl = 0;
}

void TrefferTest::SetUp()
{
    // The base fixture is set up first, then the options are reset; TearDown resets before the
    // base fixture is torn down.
    AuswahlTest::SetUp();
    treffer_zuruecksetzen_fuer_test();
}

void TrefferTest::TearDown()
{
    treffer_zuruecksetzen_fuer_test();
    AuswahlTest::TearDown();
}

namespace {

// Gives the element just created the current undo level, so it counts as live, and clears its swap
// state; the Geloescht filter case uses -2 instead to make an element not live.
int32_t leben()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
    return objektanzahl;
}

// Fills the shared point arrays from index 0 and sets punktanzahl, which the spline and gradient
// creators read.
void liste_fuellen(const std::vector<std::pair<double, double>> &punkte)
{
    for (size_t k = 0; k < punkte.size(); ++k) {
        punktlistex[k] = punkte[k].first;
        punktlistey[k] = punkte[k].second;
    }
    punktanzahl = uint16_t(punkte.size());
}

} // namespace

int32_t neue_linienart(uint8_t art, double x1, double y1, double x2, double y2)
{
    // Every line-shaped kind is created with style 1; kinds not in the switch become plain lines.
    linienstil = 1;
    switch (art) {
    case art_mauerlinie: mauerlinie_anlegen(0, x1, y1, x2, y2); break;
    case art_mauerkante: mauerkante_anlegen(0, x1, y1, x2, y2); break;
    case art_linie14: linie14_anlegen(0, x1, y1, x2, y2); break;
    case art_linie15: linie15_anlegen(0, x1, y1, x2, y2); break;
    default: linie_anlegen(0, x1, y1, x2, y2); break;
    }
    return leben();
}

int32_t neue_bezier(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, int16_t stil)
{
    // The style holds only while the curve is created, then goes back to 1.
    linienstil = stil;
    bezier_anlegen(0, x1, y1, x2, y2, x3, y3, x4, y4);
    linienstil = 1;
    return leben();
}

int32_t neuer_spline(const std::vector<std::pair<double, double>> &punkte, int16_t stil)
{
    linienstil = stil;
    liste_fuellen(punkte);
    spline_anlegen(0);
    // The point count is cleared so the spline's points are not reused by the next creator.
    punktanzahl = 0;
    linienstil = 1;
    return leben();
}

int32_t neuer_verlauf(const std::vector<std::pair<double, double>> &punkte, uint8_t art)
{
    liste_fuellen(punkte);
    // A gradient of the given kind from colour 0 to 0xffffff over the listed points.
    verlauf_anlegen(art, 0, 0xffffff, 0, 0);
    return leben();
}

int32_t neue_flaechenfuellung(double x1, double y1, double x2, double y2, double x3, double y3)
{
    // With the switch on, bitmap_anlegen creates a surface fill rather than a bitmap; it is
    // switched off again straight after.
    flaechenfuellungaktiv = 1;
    QImage bild(2, 2, QImage::Format_RGB32);
    bild.fill(0);
    bitmap_anlegen(0, bild, x1, y1, x2, y2, x3, y3, 0);
    flaechenfuellungaktiv = 0;
    return leben();
}

int32_t neues_metafile(double x1, double y1, double x2, double y2, double x3, double y3)
{
    metafile_anlegen(0, QByteArray("\xd7\xcd\xc6\x9a", 4), x1, y1, x2, y2, x3, y3);
    return leben();
}

int32_t neuer_text_bei(double x, double y, float hoehe)
{
    text_anlegen(QStringLiteral("Text"), QStringLiteral("Arial"), x, y, hoehe, 100, 0, 0, 0, 0,
                 0, 0, 0, 0);
    return leben();
}

int32_t neuer_fliesstext_bei(double x, double y, float breite, float hoehe)
{
    textzeilen[1] = QStringLiteral("Fliesstext");
    textformatzeilen[1] = QString(10, QLatin1Char('0'));
    fliesstext_anlegen(QStringLiteral("Arial"), 1, x, y, breite, hoehe, 0, 0, 0, 0, 0, 0, 0, 100);
    return leben();
}

int32_t neue_bemassung(uint8_t unterart, double x1, double y1, double x2, double y2, double x3,
                       double y3, double x4, double y4, double symbolgroesse)
{
    // The measurement record goes into a free slot of bemassungsliste, then objekt_placieren adds
    // the drawing element that refers to that slot; the record takes the active layer and
    // sub-layer.
    auto d = std::make_unique<tmessdaten>();
    d->x1 = x1, d->y1 = y1, d->x2 = x2, d->y2 = y2, d->x3 = x3, d->y3 = y3, d->x4 = x4,
    d->y4 = y4;
    d->art = unterart;
    d->symbolgroesse = symbolgroesse;
    d->ebene = aktiveebene;
    d->unterebene = aktiveunterebene;
    const int32_t platz = bemassungsliste.freien_platz_suchen();
    bemassungsliste.einsetzen(platz, std::move(d));
    objekt_platzieren(art_bemassung, platz);
    return leben();
}

// Creates the group start, one horizontal 80-unit line for each given start point, and the group
// end, in that order, then computes the group bounds; returns the start, so the members follow it
// as consecutive numbers.
int32_t neue_gruppe(const QString &name, const std::vector<std::pair<double, double>> &linien_y)
{
    neuergruppenname = name;
    const int32_t anfang = neuer_gruppenanfang();
    for (const auto &[x, y] : linien_y)
        neue_linie(x, y, x + 80, y);
    neues_gruppenende();
    neuergruppenname.clear();
    gruppengrenzen_berechnen(anfang);
    return anfang;
}

void auf_ebene(int32_t i, uint8_t l, uint8_t s)
{
    ebene_setzen(i, l);
    unterebene_setzen(i, s);
}

// Corners 1 and 3 of the frame are taken as opposite corners; the centre is their mean, rounded to
// whole pixels.
std::pair<int32_t, int32_t> textmitte(int32_t i)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    if (objektart(i) == art_text)
        textrahmen(i, x1, y1, x2, y2, x3, y3, x4, y4);
    else
        fliesstextrahmen(i, x1, y1, x2, y2, x3, y3, x4, y4);
    return {int32_t(std::lround((x1 + x3) / 2)), int32_t(std::lround((y1 + y3) / 2))};
}

// Every element sits in its own patch of the drawing, so each click case can hit one kind without
// touching its neighbours.
TZeichnung zeichnung_anlegen()
{
    TZeichnung z{};
    // Row A: lines of every line-shaped kind, arcs, polygons, curves, a gradient.
    z.linie = neue_linienart(art_linie, 10, 10, 90, 10);
    z.mauerlinie = neue_linienart(art_mauerlinie, 10, 30, 90, 30);
    z.mauerkante = neue_linienart(art_mauerkante, 10, 50, 90, 50);
    z.linie14 = neue_linienart(art_linie14, 10, 70, 90, 70);
    z.linie15 = neue_linienart(art_linie15, 10, 90, 90, 90);
    z.kreis = neuer_bogen(150, 50, 30, 0, 360, 1);
    z.vollkreis = neuer_bogen(250, 50, 30, 0, 360, -1);
    z.polylinie = neues_polygon({{310, 20}, {390, 20}, {390, 80}}, 1);
    z.flaeche = neues_polygon({{410, 20}, {490, 20}, {490, 80}, {410, 80}}, -1);
    z.bezier = neue_bezier(510, 80, 530, 10, 570, 10, 590, 80);
    z.spline = neuer_spline({{610, 80}, {650, 20}, {690, 80}});
    z.verlauf = neuer_verlauf({{710, 20}, {790, 20}, {790, 80}, {710, 80}}, 1);
    // Row B: pictures, texts and dimensions.
    z.bitmap = neue_bitmap(10, 110, 90, 110, 10, 190);
    z.flaechenfuellung = neue_flaechenfuellung(110, 110, 190, 110, 110, 190);
    z.metafile = neues_metafile(210, 110, 290, 110, 210, 190);
    z.text = neuer_text_bei(310, 120, 10);
    z.fliesstext = neuer_fliesstext_bei(410, 120, 60, 5);
    z.mass = neue_bemassung(0, 510, 150, 590, 150, 510, 170, 590, 170);
    // Subtype 12 is given symbol size 10, which makes its triangle pickable at (690, 157).
    z.kote = neue_bemassung(12, 610, 150, 610, 150, 610, 150, 690, 180, 10);
    // Row C: a group of two lines.
    z.gruppe = neue_gruppe(QStringLiteral("Gruppe"), {{10, 230}, {10, 270}});
    // neue_gruppe creates exactly the start, two lines and the end in a row, so the members are
    // the next three numbers.
    z.gruppenlinie1 = z.gruppe + 1;
    z.gruppenlinie2 = z.gruppe + 2;
    z.gruppenende = z.gruppe + 3;
    // Row D: another layer, another sub-layer, a construction line on another layer.
    z.andereebene = neue_linie(210, 230, 290, 230);
    // Moved to layer 2 after creation, which puts it outside the default selection scope.
    auf_ebene(z.andereebene, 2, 1);
    z.andereunterebene = neue_linie(310, 230, 390, 230);
    auf_ebene(z.andereunterebene, 1, 2);
    z.hilfslinie = neue_linie(410, 230, 490, 230, 55);
    auf_ebene(z.hilfslinie, 2, 1);
    return z;
}

// Lists selected elements in ascending number order, scanning 1..objektanzahl.
std::vector<int32_t> ausgewaehlte()
{
    std::vector<int32_t> liste;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (auswahlmarken[size_t(i)] != 0)
            liste.push_back(i);
    return liste;
}

std::vector<int32_t> teilmarkierte()
{
    std::vector<int32_t> liste;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (teilmarken[size_t(i)] != 0)
            liste.push_back(i);
    return liste;
}

// Copies slots 1..trefferanzahl - 1 in stored order; a count of 1 gives an empty vector.
std::vector<int32_t> kandidaten()
{
    return std::vector<int32_t>(trefferliste.begin() + 1, trefferliste.begin() + trefferanzahl);
}

// Starts from the standard drawing and adds anzahl random elements, with z() % 9 choosing among
// arcs, polygons, curves, styled lines, bitmaps, groups, lines on random layers and plain lines;
// the same seed always gives the same drawing.
void zufaellige_elemente(std::mt19937 &z, int anzahl)
{
    zeichnung_anlegen();
    std::uniform_real_distribution<double> ort(-50, 850), d(-40, 40);
    for (int k = 0; k < anzahl; ++k) {
        const double x = ort(z), y = ort(z);
        switch (z() % 9) {
        // The radius is at least 1; about one arc in three is filled.
        case 0: neuer_bogen(x, y, std::fabs(d(z)) + 1, float(z() % 360), 360, z() % 3 ? 1 : -1); break;
        case 1: neues_polygon({{x, y}, {x + d(z), y + d(z)}, {x + d(z), y}}, z() % 2 ? 1 : -1); break;
        case 2: neue_bezier(x, y, x + d(z), y + d(z), x + d(z), y, x + d(z), y + d(z)); break;
        case 3: neue_linie(x, y, x + d(z), y + d(z), int16_t(50 + z() % 20)); break;
        case 4: neue_bitmap(x, y, x + 20, y, x, y + 15); break;
        case 5:
            neuer_gruppenanfang();
            neue_linie(x, y, x + d(z), y + d(z));
            neuer_bogen(x, y, 5, 0, 360, 1);
            neues_gruppenende();
            break;
        // Layer and sub-layer are each drawn from 1..2.
        case 6: auf_ebene(neue_linie(x, y, x + d(z), y + d(z)), uint8_t(1 + z() % 2), uint8_t(1 + z() % 2)); break;
        default: neue_linie(x, y, x + d(z), y + d(z)); break;
        }
    }
}

void zufaellige_ansicht(std::mt19937 &z)
{
    // One of four scales, with the view origin drawn from -100..99 in each direction.
    const double massstaebe[] = {0.25, 0.5, 1, 2.5};
    pixelgroesse = massstaebe[z() % 4];
    ansichtlinks = double(int(z() % 200)) - 100;
    ansichtoben = double(int(z() % 200)) - 100;
}
