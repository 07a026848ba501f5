#include "layers/bemassungseinstellungen.h"

#include "kernel/bemassungsstil.h"
#include "layers/einstellungsdatei.h"
#include "layers/einstellungswerte.h"
#include "platform/inidatei.h"
#include "platform/zahlenformat.h"

#include <array>

namespace {

// The sign flags, bit 0 first.
uint8_t *const zeichenbits[8] = {&masseinheitanzeigen, &englischdezimal, &radiuszeichen,
                                 &durchmesserzeichend, &durchmesserzeichen, &gradzeichen,
                                 &zeichenm, &begrenzunggefuellt};
uint8_t *const toleranzbits[3] = {&toleranzplusminus, &toleranznichthochgestellt, &zeichentilde};

// "Vermassung" as the dimension dialog keeps it, in the writer's order. The measuring text
// height is read into messhoehe and written from it; the writer gives it unsigned.
std::array<TEinstellung, 32> vermassungstabelle(TVermassOpt &s, TWertort messhoehe)
{
    constexpr const char *a = "Vermassung";
    using enum TWertart;
    return {{
        {a, "&architektengerechte Darstellung", strenge_ganzzahl, "4", &s.nachkommastellen},
        {a, "&Maßtext automatisch positionieren", strenge_ganzzahl, "0", &s.masszahlmanuell},
        {a, "MaßlinienÜberstand:", zahl, "1,5", &s.masslinienueberstand},
        {a, "MaßlinienStift:", strenge_ganzzahl, "3", &s.masslinienstift},
        {a, "MaßlinienHilfslinienstift", strenge_ganzzahl, "3", &s.masshilfslinienstift},
        {a, "MaßhilfslinienLänge:", zahl, "2,5", &s.masshilfslinienlaenge},
        {a, "MaßhilfslinienÜberstand:", zahl, "2,5", &s.masshilfslinienueberstand},
        {a, "MaßlinienbegrenzungenGröße:", zahl, "1,414", &s.massbegrenzungsgroesse},
        {a, "MaßlinienbegrenzungenStift:", strenge_ganzzahl, "3", &s.massbegrenzungsstift},
        {a, "Symbollänge:", zahl, "20", &s.winkelsymbolgroesse},
        {a, "Font:", text, "Arial", &s.bemassungsfont},
        {a, "Texthöhe:", zahl, "3.5", &s.masstexthoehe},
        {a, "tth", zahl, "2.5", &s.toleranzhoehe},
        {a, "EditFarbe", strenge_ganzzahl, "16711871", &s.editiertemasszahlfarbe},
        {a, "EditDrucken", schalter, "0", &s.editiertemasszahldrucken},
        {a, "AuchbeimMessen", schalter, "0", &auchbeimmessen},
        {a, "mastexthoeheabhaengig", schalter, "0", &s.texthoehenmassstabsabhaengig},
        {a, "Masslinienabstand", zahl, "10", &s.masslinienabstand1},
        {a, "mtp", strenge_ganzzahl, "0", &s.masszahlposition},
        {a, "flags", strenge_ganzzahl, "0", &s.zeichenflags},
        {a, "tol", strenge_ganzzahl, "0", &s.toleranzflags},
        {a, "ende", strenge_ganzzahl, "0", &s.massbegrenzungsart},
        {a, "tol1", text, "", &s.toleranztextoben},
        {a, "tol2", text, "", &s.toleranztextunten},
        {a, "mlabstand", zahl, "10", &s.masslinienabstand2},
        {a, "kotengroesse", zahl, "4", &s.kotengroesse},
        // Written with the text settings at exit.
        {a, "Fensterhoehe", zahl, "1000", &fensterhoehe, TRichtung::nur_lesen},
        {a, "messtexthoehe", strenge_ganzzahl, "16", messhoehe},
        {a, "Vortextflag", schalter, "0", &masstextvoraktiv},
        {a, "Nachtextflag", schalter, "0", &masstextnachaktiv},
        {a, "Vortext", text, "", &masstextvor},
        {a, "Nachtext", text, "", &masstextnach},
    }};
}

} // namespace

bool vermassung_lesen(TVermassOpt &s)
{
    return einstellungsdatei_lesen(vermassungstabelle(s, &messtexthoehe));
}

bool vermassung_schreiben(const TVermassOpt &stil)
{
    TVermassOpt s = stil;
    uint16_t messhoehe = uint16_t(messtexthoehe);
    return einstellungsdatei_schreiben(vermassungstabelle(s, &messhoehe));
}

void vermassung_anwenden(const TVermassOpt &s)
{
    nachkommastellen = uint8_t(s.nachkommastellen);
    masszahlmanuell = uint8_t(s.masszahlmanuell);
    masslinienueberstand = s.masslinienueberstand;
    masslinienstift = uint8_t(s.masslinienstift);
    masshilfslinienstift = uint8_t(s.masshilfslinienstift);
    masshilfslinienlaenge = s.masshilfslinienlaenge;
    masshilfslinienueberstand = s.masshilfslinienueberstand;
    massbegrenzungsgroesse = s.massbegrenzungsgroesse;
    massbegrenzungsstift = uint8_t(s.massbegrenzungsstift);
    winkelsymbolgroesse = s.winkelsymbolgroesse;
    masstexthoehe = s.masstexthoehe;
    toleranzhoehe = s.toleranzhoehe;
    bemassungsfont = s.bemassungsfont;
    editiertemasszahlfarbe = s.editiertemasszahlfarbe;
    editiertemasszahldrucken = s.editiertemasszahldrucken;
    texthoehenmassstabsabhaengig = s.texthoehenmassstabsabhaengig;
    masslinienabstand = s.masslinienabstand1;
    masszahlposition = s.masszahlposition;
    for (int bit = 0; bit < 8; ++bit)
        *zeichenbits[bit] = (s.zeichenflags >> bit) & 1;
    for (int bit = 0; bit < 3; ++bit)
        *toleranzbits[bit] = (s.toleranzflags >> bit) & 1;
    toleranztextoben = s.toleranztextoben;
    toleranztextunten = s.toleranztextunten;
    masslinienabstand = s.masslinienabstand2;
    massbegrenzungsart = s.massbegrenzungsart;
    kotengroesse = s.kotengroesse;
}

TVermassOpt vermassung_sammeln()
{
    TVermassOpt s;
    s.nachkommastellen = int8_t(nachkommastellen);
    s.masszahlmanuell = int8_t(masszahlmanuell);
    s.masslinienueberstand = masslinienueberstand;
    s.masslinienstift = int8_t(masslinienstift);
    s.masshilfslinienstift = int8_t(masshilfslinienstift);
    s.masshilfslinienlaenge = masshilfslinienlaenge;
    s.masshilfslinienueberstand = masshilfslinienueberstand;
    s.massbegrenzungsgroesse = massbegrenzungsgroesse;
    s.massbegrenzungsstift = int8_t(massbegrenzungsstift);
    s.winkelsymbolgroesse = winkelsymbolgroesse;
    s.masstexthoehe = masstexthoehe;
    s.toleranzhoehe = toleranzhoehe;
    s.bemassungsfont = bemassungsfont;
    s.editiertemasszahlfarbe = editiertemasszahlfarbe;
    s.editiertemasszahldrucken = editiertemasszahldrucken;
    s.texthoehenmassstabsabhaengig = texthoehenmassstabsabhaengig;
    s.masslinienabstand1 = masslinienabstand;
    s.masszahlposition = masszahlposition;
    s.zeichenflags = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (*zeichenbits[bit] != 0)
            s.zeichenflags |= uint8_t(1u << bit);
    s.toleranzflags = 0;
    for (int bit = 0; bit < 3; ++bit)
        if (*toleranzbits[bit] != 0)
            s.toleranzflags |= uint8_t(1u << bit);
    s.toleranztextoben = toleranztextoben;
    s.toleranztextunten = toleranztextunten;
    s.masslinienabstand2 = masslinienabstand;
    s.massbegrenzungsart = massbegrenzungsart;
    s.kotengroesse = kotengroesse;
    return s;
}
