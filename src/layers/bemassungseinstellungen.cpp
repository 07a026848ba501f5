#include "layers/bemassungseinstellungen.h"

#include "dimensions/bemassungsstil.h"
#include "layers/einstellungsdatei.h"
#include "layers/einstellungswerte.h"
#include "platform/inidatei.h"
#include "platform/zahlenformat.h"

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

const QString vermassung = QStringLiteral("Vermassung");

// The sign flags, bit 0 first.
uint8_t *const zeichenbits[8] = {&masseinheitanzeigen, &englischdezimal, &radiuszeichen,
                                 &durchmesserzeichend, &durchmesserzeichen, &gradzeichen,
                                 &zeichenm, &begrenzunggefuellt};
uint8_t *const toleranzbits[3] = {&toleranzplusminus, &toleranznichthochgestellt, &zeichentilde};

} // namespace

bool vermassung_lesen(TVermassOpt &s)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString &a = vermassung;
    s.nachkommastellen = int8_t(ganzzahlwert(ini, a, QStringLiteral("&architektengerechte Darstellung"), QStringLiteral("4")));
    s.masszahlmanuell = int8_t(ganzzahlwert(ini, a, u("&Maßtext automatisch positionieren"), QStringLiteral("0")));
    s.masslinienueberstand = float(zahlwert(ini, a, u("MaßlinienÜberstand:"), QStringLiteral("1,5")));
    s.masslinienstift = int8_t(ganzzahlwert(ini, a, u("MaßlinienStift:"), QStringLiteral("3")));
    s.masshilfslinienstift = int8_t(ganzzahlwert(ini, a, u("MaßlinienHilfslinienstift"), QStringLiteral("3")));
    s.masshilfslinienlaenge = float(zahlwert(ini, a, u("MaßhilfslinienLänge:"), QStringLiteral("2,5")));
    s.masshilfslinienueberstand = float(zahlwert(ini, a, u("MaßhilfslinienÜberstand:"), QStringLiteral("2,5")));
    s.massbegrenzungsgroesse = float(zahlwert(ini, a, u("MaßlinienbegrenzungenGröße:"), QStringLiteral("1,414")));
    s.massbegrenzungsstift = int8_t(ganzzahlwert(ini, a, u("MaßlinienbegrenzungenStift:"), QStringLiteral("3")));
    s.winkelsymbolgroesse = zahlwert(ini, a, u("Symbollänge:"), QStringLiteral("20"));
    s.bemassungsfont = ini.ReadString(a, QStringLiteral("Font:"), QStringLiteral("Arial"));
    s.masstexthoehe = float(zahlwert(ini, a, u("Texthöhe:"), QStringLiteral("3.5")));
    s.toleranzhoehe = float(zahlwert(ini, a, QStringLiteral("tth"), QStringLiteral("2.5")));
    s.editiertemasszahlfarbe = ganzzahlwert(ini, a, QStringLiteral("EditFarbe"), QStringLiteral("16711871"));
    s.editiertemasszahldrucken = ini.ReadBool(a, QStringLiteral("EditDrucken"), false) ? 1 : 0;
    s.texthoehenmassstabsabhaengig = ini.ReadBool(a, QStringLiteral("mastexthoeheabhaengig"), false) ? 1 : 0;
    auchbeimmessen = ini.ReadBool(a, QStringLiteral("AuchbeimMessen"), false) ? 1 : 0;
    s.masslinienabstand1 = zahlwert(ini, a, QStringLiteral("Masslinienabstand"), QStringLiteral("10"));
    s.masszahlposition = uint8_t(ganzzahlwert(ini, a, QStringLiteral("mtp"), QStringLiteral("0")));
    s.zeichenflags = uint8_t(ganzzahlwert(ini, a, QStringLiteral("flags"), QStringLiteral("0")));
    s.toleranzflags = uint8_t(ganzzahlwert(ini, a, QStringLiteral("tol"), QStringLiteral("0")));
    s.massbegrenzungsart = uint8_t(ganzzahlwert(ini, a, QStringLiteral("ende"), QStringLiteral("0")));
    s.toleranztextoben = ini.ReadString(a, QStringLiteral("tol1"), QString());
    s.toleranztextunten = ini.ReadString(a, QStringLiteral("tol2"), QString());
    s.masslinienabstand2 = zahlwert(ini, a, QStringLiteral("mlabstand"), QStringLiteral("10"));
    s.kotengroesse = zahlwert(ini, a, QStringLiteral("kotengroesse"), QStringLiteral("4"));
    fensterhoehe = zahlwert(ini, a, QStringLiteral("Fensterhoehe"), QStringLiteral("1000"));
    messtexthoehe = int16_t(ganzzahlwert(ini, a, QStringLiteral("messtexthoehe"), QStringLiteral("16")));
    masstextvoraktiv = ini.ReadBool(a, QStringLiteral("Vortextflag"), false) ? 1 : 0;
    masstextnachaktiv = ini.ReadBool(a, QStringLiteral("Nachtextflag"), false) ? 1 : 0;
    masstextvor = ini.ReadString(a, QStringLiteral("Vortext"), QString());
    masstextnach = ini.ReadString(a, QStringLiteral("Nachtext"), QString());
    return true;
}

bool vermassung_schreiben(const TVermassOpt &s)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    const QString &a = vermassung;
    ini.WriteString(a, QStringLiteral("&architektengerechte Darstellung"), IntToStr(s.nachkommastellen));
    ini.WriteString(a, u("&Maßtext automatisch positionieren"), IntToStr(s.masszahlmanuell));
    zahlwert_schreiben(ini, a, u("MaßlinienÜberstand:"), s.masslinienueberstand);
    ini.WriteString(a, u("MaßlinienStift:"), IntToStr(s.masslinienstift));
    ini.WriteString(a, u("MaßlinienHilfslinienstift"), IntToStr(s.masshilfslinienstift));
    zahlwert_schreiben(ini, a, u("MaßhilfslinienLänge:"), s.masshilfslinienlaenge);
    zahlwert_schreiben(ini, a, u("MaßhilfslinienÜberstand:"), s.masshilfslinienueberstand);
    zahlwert_schreiben(ini, a, u("MaßlinienbegrenzungenGröße:"), s.massbegrenzungsgroesse);
    ini.WriteString(a, u("MaßlinienbegrenzungenStift:"), IntToStr(s.massbegrenzungsstift));
    zahlwert_schreiben(ini, a, u("Symbollänge:"), s.winkelsymbolgroesse);
    ini.WriteString(a, QStringLiteral("Font:"), s.bemassungsfont);
    zahlwert_schreiben(ini, a, u("Texthöhe:"), s.masstexthoehe);
    zahlwert_schreiben(ini, a, QStringLiteral("tth"), s.toleranzhoehe);
    ini.WriteInteger(a, QStringLiteral("EditFarbe"), s.editiertemasszahlfarbe);
    ini.WriteBool(a, QStringLiteral("EditDrucken"), s.editiertemasszahldrucken != 0);
    ini.WriteBool(a, QStringLiteral("AuchbeimMessen"), auchbeimmessen != 0);
    ini.WriteBool(a, QStringLiteral("mastexthoeheabhaengig"), s.texthoehenmassstabsabhaengig != 0);
    zahlwert_schreiben(ini, a, QStringLiteral("Masslinienabstand"), s.masslinienabstand1);
    ini.WriteString(a, QStringLiteral("mtp"), IntToStr(s.masszahlposition));
    ini.WriteString(a, QStringLiteral("flags"), IntToStr(s.zeichenflags));
    ini.WriteString(a, QStringLiteral("tol"), IntToStr(s.toleranzflags));
    ini.WriteString(a, QStringLiteral("ende"), IntToStr(s.massbegrenzungsart));
    ini.WriteString(a, QStringLiteral("tol1"), s.toleranztextoben);
    ini.WriteString(a, QStringLiteral("tol2"), s.toleranztextunten);
    zahlwert_schreiben(ini, a, QStringLiteral("mlabstand"), s.masslinienabstand2);
    zahlwert_schreiben(ini, a, QStringLiteral("kotengroesse"), s.kotengroesse);
    ini.WriteString(a, QStringLiteral("messtexthoehe"), IntToStr(uint16_t(messtexthoehe)));
    ini.WriteBool(a, QStringLiteral("Vortextflag"), masstextvoraktiv != 0);
    ini.WriteBool(a, QStringLiteral("Nachtextflag"), masstextnachaktiv != 0);
    ini.WriteString(a, QStringLiteral("Vortext"), masstextvor);
    ini.WriteString(a, QStringLiteral("Nachtext"), masstextnach);
    ini.EndUpdate();
    return true;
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
