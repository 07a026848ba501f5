// The whole dimension style that new dimensions copy (what bemassung_anlegen reads), taken
// and put back as one value: readers that set the style per dimension save it before and
// restore it after.
#pragma once

#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"

#include <QString>

#include <cstdint>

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

