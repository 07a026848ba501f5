// What the readers of drawing and symbol files share: the dimension style the stream carries,
// the program-wide values a stream changes and gives back, and the raw pixel form of the
// old bitmap records.
#pragma once

#include "kernel/ansicht.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/treffer.h"
#include "kernel/wandoptionen.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

// The dimension style the stream carries (what bemassung_anlegen copies).
struct TBemassungsstand {
    QString masstext, obertoleranz, untertoleranz, schrift;
    uint8_t begrenzungsart = 0, zahlposition = 0, zahlformat = 0;
    float texthoehe = 0, toleranzhoehe = 0, begrenzungsgroesse = 0, linienueberstand = 0,
          hilfslinienueberstand = 0, hilfslinienlaenge = 0;
    uint8_t begrenzungsstift = 3, linienstift = 3, hilfslinienstift = 3;
    uint8_t nachrechts = 0, ohnenullen = 0, ohnelinie = 0, kotendarstellung = 0,
            oeffnungshoehe = 0, gefuellt = 0, mitr = 0, mitd = 0, mitm = 0, mitdurchmesser = 0,
            miteinheit = 0, mitgrad = 0, mitplusminus = 0, toleranzflach = 0, mittilde = 0,
            dezimalenglisch = 0, textstil = 0;
    double bezugswert = 0, symbolgroesse = 4;

    static TBemassungsstand aktuell()
    {
        TBemassungsstand b;
        b.masstext = eingabetext;
        b.obertoleranz = toleranztextoben;
        b.untertoleranz = toleranztextunten;
        b.schrift = bemassungsfont;
        b.begrenzungsart = massbegrenzungsart;
        b.zahlposition = masszahlposition;
        b.zahlformat = nachkommastellen;
        b.texthoehe = masstexthoehe;
        b.toleranzhoehe = ::toleranzhoehe;
        b.begrenzungsgroesse = massbegrenzungsgroesse;
        b.linienueberstand = masslinienueberstand;
        b.hilfslinienueberstand = masshilfslinienueberstand;
        b.hilfslinienlaenge = masshilfslinienlaenge;
        b.begrenzungsstift = massbegrenzungsstift;
        b.linienstift = masslinienstift;
        b.hilfslinienstift = masshilfslinienstift;
        b.nachrechts = platzmangelrechts;
        b.ohnenullen = keinenullen;
        b.ohnelinie = ohnemasslinie;
        b.kotendarstellung = ::kotendarstellung;
        b.oeffnungshoehe = oeffnungshoehenmass;
        b.gefuellt = begrenzunggefuellt;
        b.mitr = radiuszeichen;
        b.mitd = durchmesserzeichend;
        b.mitm = zeichenm;
        b.mitdurchmesser = durchmesserzeichen;
        b.miteinheit = masseinheitanzeigen;
        b.mitgrad = gradzeichen;
        b.mitplusminus = toleranzplusminus;
        b.toleranzflach = toleranznichthochgestellt;
        b.mittilde = zeichentilde;
        b.dezimalenglisch = englischdezimal;
        b.textstil = masstextstil;
        b.bezugswert = kotenbezugswert;
        b.symbolgroesse = kotensymbolgroesse;
        return b;
    }
    void setzen() const
    {
        eingabetext = masstext;
        toleranztextoben = obertoleranz;
        toleranztextunten = untertoleranz;
        bemassungsfont = schrift;
        massbegrenzungsart = begrenzungsart;
        masszahlposition = zahlposition;
        nachkommastellen = zahlformat;
        masstexthoehe = texthoehe;
        ::toleranzhoehe = toleranzhoehe;
        massbegrenzungsgroesse = begrenzungsgroesse;
        masslinienueberstand = linienueberstand;
        masshilfslinienueberstand = hilfslinienueberstand;
        masshilfslinienlaenge = hilfslinienlaenge;
        massbegrenzungsstift = begrenzungsstift;
        masslinienstift = linienstift;
        masshilfslinienstift = hilfslinienstift;
        platzmangelrechts = nachrechts;
        keinenullen = ohnenullen;
        ohnemasslinie = ohnelinie;
        ::kotendarstellung = kotendarstellung;
        oeffnungshoehenmass = oeffnungshoehe;
        begrenzunggefuellt = gefuellt;
        radiuszeichen = mitr;
        durchmesserzeichend = mitd;
        zeichenm = mitm;
        durchmesserzeichen = mitdurchmesser;
        masseinheitanzeigen = miteinheit;
        gradzeichen = mitgrad;
        toleranzplusminus = mitplusminus;
        toleranznichthochgestellt = toleranzflach;
        zeichentilde = mittilde;
        englischdezimal = dezimalenglisch;
        masstextstil = textstil;
        kotenbezugswert = bezugswert;
        kotensymbolgroesse = symbolgroesse;
    }
};

// Program-wide values the stream works with, saved before it and restored after it.
struct TLesegesichert {
    int32_t farbe = zeichenfarbe;
    int16_t stil = linienstil;
    uint8_t stift = zeichenstift;
    uint8_t ebene = aktiveebene, unterebene = aktiveunterebene;
    uint8_t anfang = linienanfang, ende = linienende;
    int32_t mauerfarbe = mauerhintergrundfarbe;
    uint8_t mauer = mauerhintergrund;
    double pixel = pixelgroesse;
    double links = ansichtlinks, oben = ansichtoben;
    TWerkzeugcode werkzeug = werkzeugcode;
    uint8_t flaechenfuellung = flaechenfuellungaktiv;
    TBemassungsstand bemassung = TBemassungsstand::aktuell();
    int16_t mehrfach = mehrfachmasszaehler;

    void zurueck() const
    {
        zeichenfarbe = farbe;
        linienstil = stil;
        zeichenstift = stift;
        aktiveebene = ebene;
        aktiveunterebene = unterebene;
        linienanfang = anfang;
        linienende = ende;
        mauerhintergrundfarbe = mauerfarbe;
        mauerhintergrund = mauer;
        pixelgroesse = pixel;
        ansichtlinks = links;
        ansichtoben = oben;
        werkzeugcode = werkzeug;
        flaechenfuellungaktiv = flaechenfuellung;
        bemassung.setzen();
        mehrfachmasszaehler = mehrfach;
    }
};

// The raw pixels of the old bitmap records: the pixel memory of a 24-bit bottom-up picture
// (blue, green, red; rows padded to four bytes), taken as one run of w × 3 × h bytes from its
// start. roh holds exactly that many bytes.
QImage rohpixel_zu_bild(int w, int h, const QByteArray &roh);
QByteArray bild_zu_rohpixel(const QImage &bild);
