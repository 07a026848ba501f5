/*
 * Puts the shared view and dimension-style globals at fixed values, then builds dimensions through
 * the regular creator, reads their records and renders every element to an image. testbemassung
 * and bemassungsbild both depend on the style set by bemassungsstil_zuruecksetzen, so that reset
 * runs first.
 */
#include "bemassungshilfen.h"
#include "rendertest.h"

#include "kernel/ansicht.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/objektverwaltung.h"
#include "render/renderer.h"
#include "kernel/sichtbarkeitsschalter.h"

void bemassungsstil_zuruecksetzen()
{
    renderzustand_zuruecksetzen();
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    zeichnungsmassstab = 100;
    einheit = 1;
    einheitenfaktor = 1;
    einheitenname = QStringLiteral("mm");
    nachkommastellen = 2;
    masszahlposition = 0;
    masslinienueberstand = 2;
    masslinienstift = masshilfslinienstift = massbegrenzungsstift = 1;
    masshilfslinienlaenge = 5;
    masshilfslinienueberstand = 2;
    massbegrenzungsgroesse = 8;
    masstexthoehe = 10;
    toleranzhoehe = 7;
    bemassungsfont = QStringLiteral("Arial");
    editiertemasszahlfarbe = 0x0000FF; // red
    editiertemasszahldrucken = 0;
    masseinheitanzeigen = englischdezimal = radiuszeichen = durchmesserzeichend = 0;
    durchmesserzeichen = gradzeichen = zeichenm = begrenzunggefuellt = 0;
    toleranzplusminus = toleranznichthochgestellt = zeichentilde = 0;
    toleranztextoben.clear();
    toleranztextunten.clear();
    massbegrenzungsart = 0;
    platzmangelrechts = keinenullen = ohnemasslinie = kotendarstellung = 0;
    kotenbezugswert = 0;
    kotensymbolgroesse = 10;
    masstextstil = 0;
    masszahlwaagerecht = 0;
    eingabetext.clear();
    winkelmassabstand = 0;
    oeffnungshoehenmass = 0;
    editiertebemassunganzeigen = 1;
    bemassung_rohlesen = 0;
}

int32_t testbemassung(uint8_t art, double x1, double y1, double x2, double y2, double x3,
                      double y3, double x4, double y4, double zahlx, double zahly)
{
    const int32_t vorher = objektanzahl;
    bemassung_anlegen(art, 0, x1, y1, x2, y2, x3, y3, x4, y4, zahlx, zahly);
    // If the creator added no object, the count is unchanged and 0 is returned in place of an
    // index.
    if (objektanzahl == vorher)
        return 0;
    // The new element is the last one, at position objektanzahl.
    return lebendig(objektanzahl);
}

// The element index goes through datensatznummern to its record in bemassungsliste; i must name a
// dimension element, and nothing checks this.
tmessdaten &datensatz(int32_t i) { return *bemassungsliste[datensatznummern[size_t(i)]]; }

QImage bemassungsbild(int breite, int hoehe, double ps)
{
    QImage b = weisses_bild(breite, hoehe);
    TCanvas c(&b);
    // Every element from 0 to objektanzahl is drawn, with origin (0, 0), clip and target covering
    // the whole image, pixel size ps and scale 100.
    objekte_zeichnen(c, 0, objektanzahl, 0, 0, breite, hoehe, 0, 0, breite, hoehe, ps, 100);
    // The canvas is ended before b is returned, so the drawing is complete in the copy handed
    // back.
    c.End();
    return b;
}
