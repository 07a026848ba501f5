/*
 * Reads and writes several sections of the settings file named by inidateiname: default folders,
 * save options with the print switches, image export and import scaling. Every function that opens
 * the file itself returns false when inidateiname gives an empty name, and then touches neither
 * its arguments nor the file; otherwise it returns true. The save options go through one table
 * that binds keys to fields of a TSpeicherOptionen, so reading and writing share the same keys and
 * defaults. speicheroptionen_anwenden and speicheroptionen_sammeln then move that record to and
 * from the program-wide variables. Some of these functions also enable, show or configure elements
 * of the main form on the way.
 */
#include "layers/ordnereinstellungen.h"

#include "files/speicheroptionen.h"
#include "kernel/systemart.h"
#include "layers/einstellungsdatei.h"
#include "layers/einstellungswerte.h"
#include "platform/bedienelemente.h"
#include "platform/inidatei.h"
#include "platform/zahlenformat.h"
#include "render/druckeinstellungen.h"

#include <QDir>

#include <algorithm>
#include <array>

QString zeichnungsverzeichnis;
QString importverzeichnis;
QString bildverzeichnis;
QString symbolverzeichnis;
QString texturverzeichnis;
// makropfad and autostartmakro are read and written by standardpfade_lesen and
// standardpfade_schreiben directly, while the other folders travel through those functions'
// parameters.
QString makropfad;
QString autostartmakro;

namespace {

// Decodes a literal as UTF-8, so that the "ß" in importabschnitt survives.
QString u(const char *text) { return QString::fromUtf8(text); }

const QString standardpfade = QStringLiteral("Standardpfade");
// The import scaling and the "Importfilter" value share this section: standardpfade_schreiben
// stores the filter here, and importeinheit_lesen reads it back.
const QString importabschnitt = u("Skalierungs-Maßstab oder Blattformat einstellen");

// Gives the switch as 0 or 1, the uint8_t form that the settings records and the print variables
// use.
uint8_t schalter(TIniFile &ini, const QString &a, const QString &s, bool vorgabe)
{
    return ini.ReadBool(a, s, vorgabe) ? 1 : 0;
}

// The process's working folder without a trailing separator.
QString arbeitsordner()
{
    // QDir::currentPath separates with '/'. Trailing slashes are cut, but a lone "/" stays, so
    // "/daten/" becomes "/daten" and callers can append "/Zeichnungen/".
    QString ordner = QDir::currentPath();
    while (ordner.size() > 1 && ordner.endsWith(QLatin1Char('/')))
        ordner.chop(1);
    return ordner;
}

// An automatic save more often than every minute or less often than every hour is not
// something the save options offer; a hand-edited value outside is brought into that range.
int32_t intervall_begrenzt(int32_t ms) { return std::clamp<int32_t>(ms, 60000, 3600000); }

// Each row binds a section, a key, a value kind, a default text and a pointer into o. This lets
// the same table serve einstellungen_lesen, which fills o, and einstellungsdatei_schreiben, which
// stores it. The pointers are only valid while o lives, and the default texts repeat those of
// TSpeicherOptionen.
std::array<TEinstellung, 12> speichertabelle(TSpeicherOptionen &o)
{
    constexpr const char *s = "Speichern";
    using enum TWertart;
    // The using enum brings the TWertart enumerators into this block, and block-scope lookup finds
    // the enumerator schalter before the function above, so the third column always names a value
    // kind.
    return {{
        {s, "Automatisch speichern", schalter, "1", &o.autosave},
        {s, "Alle", strenge_ganzzahl, "600000", &o.intervall},
        {s, "Sicherheitskopie anlegen", schalter, "1", &o.sicherheitskopie},
        {s, "Autosave loeschen", schalter, "0", &o.autosaveloeschen},
        {s, "bei Programmende", strenge_ganzzahl, "1", &o.beiprogrammende},
        {s, "DXFSplinemodus", strenge_ganzzahl, "1", &o.dxfsplinemodus},
        {s, "DXFSchraffur", schalter, "1", &o.dxfschraffur},
        {s, "DXFHilfslinien", schalter, "1", &o.dxfhilfslinien},
        {s, "DXFunsichtbar", schalter, "1", &o.dxfunsichtbar},
        {s, "Autosaveverzeichnis", schalter, "0", &o.autosaveverzeichnis},
        {s, "Autosavepfad", text, "", &o.autosavepfad},
        {s, "Bogen360", schalter, "0", &o.bogen360},
    }};
}

} // namespace

bool standardpfade_lesen(QString &zeichnungen, QString &importe, QString &bilder,
                         QString &symbole, QString &bibliothek1, QString &bibliothek2,
                         QString &bibliothek3, QString &texturen, QString &texturbibliothek1,
                         QString &texturbibliothek2, QString &texturbibliothek3)
{
    // With no file name the function returns false, and all outputs and both globals keep their
    // previous values.
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString &a = standardpfade;
    // For missing keys, drawings fall back to "Zeichnungen/" under the working folder, and imports
    // and pictures to the working folder itself.
    zeichnungen = ini.ReadString(a, QStringLiteral("Standard_Zeichnung"),
                                 arbeitsordner() + QStringLiteral("/Zeichnungen/"));
    importe = ini.ReadString(a, QStringLiteral("Standard_Import"), arbeitsordner());
    bilder = ini.ReadString(a, QStringLiteral("Standard_Bitmaps"), arbeitsordner());
    // Symbols and textures fall back to the value passed in, so a missing key keeps the caller's
    // current folder. The libraries fall back to empty.
    symbole = ini.ReadString(a, QStringLiteral("Standard_Symbole"), symbole);
    bibliothek1 = ini.ReadString(a, QStringLiteral("Bibliothek_1"), QString());
    bibliothek2 = ini.ReadString(a, QStringLiteral("Bibliothek_2"), QString());
    bibliothek3 = ini.ReadString(a, QStringLiteral("Bibliothek_3"), QString());
    texturen = ini.ReadString(a, QStringLiteral("Texturen"), texturen);
    texturbibliothek1 = ini.ReadString(a, QStringLiteral("Texturen_1"), QString());
    texturbibliothek2 = ini.ReadString(a, QStringLiteral("Texturen_2"), QString());
    texturbibliothek3 = ini.ReadString(a, QStringLiteral("Texturen_3"), QString());
    makropfad = ini.ReadString(a, QStringLiteral("ZQQ"), QString());
    autostartmakro = ini.ReadString(a, QStringLiteral("Autostart"), QString());
    // Autostartmakroentfernen1 is enabled exactly when a non-empty macro name was read.
    element_aktiv_setzen(QStringLiteral("Autostartmakroentfernen1"), !autostartmakro.isEmpty());
    return true;
}

bool standardpfade_schreiben(const QString &zeichnungen, const QString &importe,
                             const QString &bilder, const QString &symbole,
                             const QString &bibliothek1, const QString &bibliothek2,
                             const QString &bibliothek3, const QString &texturen,
                             const QString &texturbibliothek1, const QString &texturbibliothek2,
                             const QString &texturbibliothek3)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    const QString &a = standardpfade;
    ini.WriteString(a, QStringLiteral("Standard_Zeichnung"), zeichnungen);
    ini.WriteString(a, QStringLiteral("Standard_Import"), importe);
    ini.WriteString(a, QStringLiteral("Standard_Bitmaps"), bilder);
    ini.WriteString(a, QStringLiteral("Standard_Symbole"), symbole);
    ini.WriteString(a, QStringLiteral("Bibliothek_1"), bibliothek1);
    ini.WriteString(a, QStringLiteral("Bibliothek_2"), bibliothek2);
    ini.WriteString(a, QStringLiteral("Bibliothek_3"), bibliothek3);
    ini.WriteString(a, QStringLiteral("Texturen"), texturen);
    ini.WriteString(a, QStringLiteral("Texturen_1"), texturbibliothek1);
    ini.WriteString(a, QStringLiteral("Texturen_2"), texturbibliothek2);
    ini.WriteString(a, QStringLiteral("Texturen_3"), texturbibliothek3);
    ini.WriteString(a, QStringLiteral("ZQQ"), makropfad);
    ini.WriteString(a, QStringLiteral("Autostart"), autostartmakro);
    int filter = 0;
    // The filter is written only when OpenDialog3's FilterIndex could be read; otherwise the
    // stored "Importfilter" stays as it was.
    if (element_eigenschaft(QStringLiteral("OpenDialog3"), "FilterIndex", filter))
        ini.WriteInteger(importabschnitt, QStringLiteral("Importfilter"), filter);
    ini.EndUpdate();
    return true;
}

bool speicheroptionen_lesen(TSpeicherOptionen &o)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    einstellungen_lesen(ini, speichertabelle(o));
    // A hand-edited interval is clamped after reading: 30000 becomes 60000, and 7200000 becomes
    // 3600000.
    o.intervall = intervall_begrenzt(o.intervall);

    // This can only show Pla1; a false or missing value leaves its visibility as it was.
    if (ini.ReadBool(QStringLiteral("PLA-Export"), QStringLiteral("aktiv"), false))
        element_sichtbar_setzen(QStringLiteral("Pla1"), true);

    const QString d = QStringLiteral("Drucken");
    druckmethode = uint8_t(ganzzahlwert(ini, d, QStringLiteral("Funktion"), QStringLiteral("0")));
    // The segment default depends on windowsnt: "1" there, "2" otherwise.
    const uint8_t segmente = uint8_t(ganzzahlwert(ini, d, QStringLiteral("Segmente"),
                                                  windowsnt ? QStringLiteral("1") : QStringLiteral("2")));
    // Only 0, 1 and 2 are kept. Any larger value after the uint8_t cast, such as a stored 3,
    // becomes 1.
    segmentgroesse = segmente > 2 ? 1 : segmente;
    // The two stretch values are not stored at all; each read resets both to 0.
    druckstretch0 = druckstretch1 = 0;
    texturgrenze = schalter(ini, d, QStringLiteral("Texturgrenze"), true);
    druckohnehilfslinien = schalter(ini, d, QStringLiteral("Hilfslinien"), false);
    pdfoptimieren = schalter(ini, d, QStringLiteral("PDFoptimieren"), false);
    return true;
}

bool speicheroptionen_schreiben(const TSpeicherOptionen &optionen)
{
    // The table needs non-const pointers, so it is bound to a copy rather than to the caller's
    // record.
    TSpeicherOptionen o = optionen;
    return einstellungsdatei_schreiben(speichertabelle(o));
}

void speicheroptionen_anwenden(const TSpeicherOptionen &o)
{
    autosaveaktiv = o.autosave;
    autosaveintervall = o.intervall;
    sicherheitskopie = o.sicherheitskopie;
    autosaveloeschen = o.autosaveloeschen;
    // beiprogrammende and dxfsplinemodus are int32_t in the record and are narrowed to uint8_t
    // here; every other field crosses with its own type.
    speichernbeiende = uint8_t(o.beiprogrammende);
    splineexport = uint8_t(o.dxfsplinemodus);
    exportmitschraffuren = o.dxfschraffur;
    exportmithilfslinien = o.dxfhilfslinien;
    exportmitausgeblendeten = o.dxfunsichtbar;
    autosaveeigenesverzeichnis = o.autosaveverzeichnis;
    autosaveverzeichnis = o.autosavepfad;
    boegenhochaufgeloest = o.bogen360;
}

TSpeicherOptionen speicheroptionen_sammeln()
{
    // The inverse of speicheroptionen_anwenden, field for field, so collecting right after
    // applying gives back the same record for values within uint8_t.
    TSpeicherOptionen o;
    o.autosave = autosaveaktiv;
    o.intervall = autosaveintervall;
    o.sicherheitskopie = sicherheitskopie;
    o.autosaveloeschen = autosaveloeschen;
    o.beiprogrammende = speichernbeiende;
    o.dxfsplinemodus = splineexport;
    o.dxfschraffur = exportmitschraffuren;
    o.dxfhilfslinien = exportmithilfslinien;
    o.dxfunsichtbar = exportmitausgeblendeten;
    o.autosaveverzeichnis = autosaveeigenesverzeichnis;
    o.autosavepfad = autosaveverzeichnis;
    o.bogen360 = boegenhochaufgeloest;
    return o;
}

bool bitmapspeichern_lesen(TBildexportOptionen &o)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString a = QStringLiteral("BitmapSpeichern");
    // Any stored value outside min..max reads as standard, not only a missing one: a width of 5000
    // gives 640.
    auto zahl = [&](const char *schluessel, int32_t standard, int32_t min, int32_t max) {
        const int32_t w = ini.ReadInteger(a, QString::fromLatin1(schluessel), standard);
        return w >= min && w <= max ? w : standard;
    };
    // Entries of the colour and quality lists of each format (BMP, GIF, JPG, PNG, TIF).
    static constexpr int32_t farbeintraege[] = {4, 1, 2, 1, 1};
    static constexpr int32_t qualitaetseintraege[] = {5, 5, 5, 3, 5};
    o.breite = zahl("Breite", 640, 100, 4800);
    o.hoehe = zahl("Hoehe", 480, 100, 4800);
    // Size buttons 11 to 13 pass the range 1..14 but are not valid choices, so they also read as
    // 4.
    const int32_t knopf = zahl("Aufloesung", 4, 1, 14);
    o.aufloesung = uint8_t(knopf <= 10 || knopf == 14 ? knopf : 4);
    // Format is read first and bounded to 0..4 because it indexes both tables, and the colour and
    // quality bounds depend on it. For format 3 (PNG), only colour 0 and quality 0..2 are allowed,
    // so a stored colour 2 reads as 0.
    o.format = uint8_t(zahl("Format", 0, 0, 4));
    o.farben = uint8_t(zahl("Farben", 0, 0, farbeintraege[o.format] - 1));
    o.qualitaet = uint8_t(zahl("Qualitaet", 0, 0, qualitaetseintraege[o.format] - 1));
    o.alsblatt = schalter(ini, a, QStringLiteral("AlsBlatt"), false);
    o.dpi = uint8_t(zahl("DPI", 0, 0, 7));
    return true;
}

bool bitmapspeichern_schreiben(const TBildexportOptionen &o)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    const QString a = QStringLiteral("BitmapSpeichern");
    // Values are written unchecked; only the reader enforces the ranges.
    ini.WriteInteger(a, QStringLiteral("Breite"), o.breite);
    ini.WriteInteger(a, QStringLiteral("Hoehe"), o.hoehe);
    ini.WriteInteger(a, QStringLiteral("Aufloesung"), o.aufloesung);
    ini.WriteInteger(a, QStringLiteral("Format"), o.format);
    ini.WriteInteger(a, QStringLiteral("Farben"), o.farben);
    ini.WriteInteger(a, QStringLiteral("Qualitaet"), o.qualitaet);
    // Any nonzero alsblatt is stored as true.
    ini.WriteBool(a, QStringLiteral("AlsBlatt"), o.alsblatt != 0);
    ini.WriteInteger(a, QStringLiteral("DPI"), o.dpi);
    ini.EndUpdate();
    return true;
}

bool importeinheit_lesen(TImporteinheit &e)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString &a = importabschnitt;
    e.index = ini.ReadInteger(a, QStringLiteral("Import-EinheitIndex"), 0);
    // If the factor cannot be read as a number, both values return to index 0 and factor 1000, so
    // a stored index never pairs with the default factor.
    if (!zahlwert_versuchen(ini, a, QStringLiteral("Import-EinheitFaktor"), QStringLiteral("1000"), e.faktor)) {
        e.index = 0;
        e.faktor = 1000;
    }
    // A missing "Importfilter" gives 1.
    element_eigenschaft_setzen(QStringLiteral("OpenDialog3"), "FilterIndex",
                               ini.ReadInteger(a, QStringLiteral("Importfilter"), 1));
    return true;
}

bool importeinheit_schreiben(const TImporteinheit &e)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    ini.WriteInteger(importabschnitt, QStringLiteral("Import-EinheitIndex"), e.index);
    zahlwert_schreiben(ini, importabschnitt, QStringLiteral("Import-EinheitFaktor"), e.faktor);
    ini.EndUpdate();
    return true;
}
