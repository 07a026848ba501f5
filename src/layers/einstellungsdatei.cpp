/*
 * Reads and writes the program settings in the INI file that inidateiname names, mostly through
 * tables of TEinstellung. Each entry binds a section, key, value kind and default to a variable or
 * a named form control. Tables that need storage from the caller are built on each call by
 * functions taking references, so one table serves both einstellungen_lesen and
 * einstellungen_schreiben. The functions that open the file themselves return false for an empty
 * path and true otherwise. The writers that write several parts bracket them with BeginUpdate and
 * EndUpdate.
 */
#include "layers/einstellungsdatei.h"

#include "kernel/anzeigeoptionen.h"
#include "kernel/architektureinstellungen.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenschutz.h"
#include "kernel/editorvorgaben.h"
#include "kernel/textvorgaben.h"
#include "kernel/wandoptionen.h"
#include "kernel/zeichenattribute.h"
#include "kernel/zwischenablageformat.h"
#include "kernel/darstellungsfarben.h"
#include "layers/einstellungswerte.h"
#include "layers/stifteinstellungen.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/drucker.h"
#include "platform/inidatei.h"
#include "platform/zahlenformat.h"
#include "render/druckeinstellungen.h"

#include <algorithm>
#include <exception>

// The start value matches the "Editorzoom" default in texttabelle.
uint8_t editorzoom = 5;

// Lists of control names; when passed to the button readers and writers, the name at position i is
// kept under the key Button followed by i.
const QStringList fangenknoepfe{
    QStringLiteral("ToolButton24"), QStringLiteral("ToolButton25"), QStringLiteral("ToolButton26"),
    QStringLiteral("ToolButton44"), QStringLiteral("ToolButton45"), QStringLiteral("ToolButton46"),
    QStringLiteral("ToolButton47"), QStringLiteral("ToolButton194"), QStringLiteral("ToolButton195")};
const QStringList sichtbarknoepfe{
    QStringLiteral("ToolButton10"), QStringLiteral("ToolButton11"), QStringLiteral("ToolButton12"),
    QStringLiteral("ToolButton14"), QStringLiteral("ToolButton15"), QStringLiteral("ToolButton16"),
    QStringLiteral("ToolButton17"), QStringLiteral("ToolButton18"), QStringLiteral("ToolButton19"),
    QStringLiteral("ToolButton152"), QStringLiteral("ToolButton178")};

namespace {

// The record's keys of "Projektoptionen". The unit code goes through einheit, so that the
// reader can check it before it narrows to the record's byte.
std::array<TEinstellung, 6> projekttabelle(TProjektopt &o, int32_t &einheit)
{
    constexpr const char *a = "Projektoptionen";
    // The entries bind directly into the caller's record, except "Einheit", which goes into the
    // caller's int32_t.
    return {{
        {a, "varBlattformatBreite:", TWertart::strenge_ganzzahl, "390", &o.blattbreite},
        {a, "varBlattformatHöhe:", TWertart::strenge_ganzzahl, "270", &o.blatthoehe},
        {a, "Einheitenname", TWertart::text, "m", &o.einheitenname},
        {a, "Einheit", TWertart::strenge_ganzzahl, "3", &einheit},
        {a, "Faktor", TWertart::zahl, "0.001", &o.einheitenfaktor},
        {a, "Maßstab", TWertart::zahl, "100", &o.massstab},
    }};
}

// The four check boxes kept under "Projektoptionen", written at exit with the text settings.
const TEinstellung projektkaestchen[] = {
    {"Projektoptionen", "Blatt fix", TWertart::schalter, "0", kaestchen("CheckBox11")},
    {"Projektoptionen", "Flächen in Hintergrund", TWertart::schalter, "0", kaestchen("CheckBox27")},
    {"Projektoptionen", "Vieleck über Innenkreis", TWertart::schalter, "0", kaestchen("CheckBox28")},
    {"Projektoptionen", "Gefülltes Vieleck über Innenkreis", TWertart::schalter, "0",
     kaestchen("CheckBox29")},
};

// "Texteinstellungen" with the keys of other sections that its reader and writer handle, in
// the writer's order.
std::array<TEinstellung, 17> texttabelle()
{
    // Short names for the two sections used most often in the table.
    constexpr const char *t = "Texteinstellungen", *v = "Vermassung";
    using enum TWertart;
    // The entry order is the order in which einstellungen_schreiben writes the keys.
    return {{
        {t, "DefFontName", text_oder_vorgabe, "Arial", &editorschriftname},
        {t, "DefTextHeigth", text_oder_vorgabe, "3,5", &editorschrifthoehe},
        {t, "Zeilenbreite", text_oder_vorgabe, "150", &editorzeilenbreite},
        {t, "Zeilenabstand", text_oder_vorgabe, "100", &editorzeilenabstand},
        {t, "Absatzformat", text_oder_vorgabe, "4", &editorabsatzformat},
        {t, "Editorzoom", strenge_ganzzahl, "5", &editorzoom},
        // A damaged colour makes both colours 0.
        {t, "Farbe1", strenge_ganzzahl, "0", &textfarbe, TRichtung::beide, nullptr, 1},
        {t, "Farbe2", strenge_ganzzahl, "0", &textzweitfarbe, TRichtung::beide, nullptr, 1},
        {"Symbolkatalog", "zeigen", schalter, "0",
         TSteuerelement{TElementart::sichtbar, "Detailpanel"}},
        {"Gruppen", "mit Namen", schalter, "1", kaestchen("CheckBox18")},
        {v, "Fensterhoehe", zahl, "1000", &fensterhoehe, TRichtung::nur_schreiben},
        {v, "Umfang", schalter, "0", kaestchen("CheckBox17")},
        {v, "Putzan", schalter, "0", kaestchen("CheckBox26")},
        {v, "Putz", zahl, "2", drehfeld("FSpinEdit21")},
        {"Drucken", "Keine Hilfslinien", schalter, "0", &druckohnehilfslinien,
         TRichtung::nur_schreiben},
        {"Zoom", "Mausrad", schalter, "1", kaestchen("Mauszoom")},
        {"Schutz", "nicht zeichnen", schalter, "0", &ebenenschutz_aktiv},
    }};
}

std::array<TEinstellung, 2> grautabelle(uint8_t &unterebenengrau_wert, uint8_t &ebenengrau_wert)
{
    // "Planteile" takes the layer value and "Folien" the sub-layer value, while the parameters
    // list the sub-layer value first.
    return {{
        {"Graueinstellungen", "Planteile", TWertart::schalter, "0", &ebenengrau_wert},
        {"Graueinstellungen", "Folien", TWertart::schalter, "0", &unterebenengrau_wert},
    }};
}

std::array<TEinstellung, 1> hauptfenstertabelle(uint8_t &maximiert)
{
    // A single switch kept under "Hauptfenster".
    return {{{"Hauptfenster", "Maximiert", TWertart::schalter, "0", &maximiert}}};
}

// The clipboard export format, read and written as an integer with 0 as its default.
const TEinstellung clipboardtabelle[] = {
    {"Clipboard", "Clipboardexport", TWertart::ganzzahl, "0", &zwischenablageformat},
};

// Controls of the layer activation dialog.
const TEinstellung objekttransfertabelle[] = {
    {"Ebene aktivieren", "Objekttransfer", TWertart::ganzzahl, "0",
     TSteuerelement{TElementart::auswahlgruppe, "RadioGroup1"}},
    {"Ebene aktivieren", "anpassen", TWertart::schalter, "1", kaestchen("CheckBox1")},
    {"Ebene aktivieren", "kopieren", TWertart::schalter, "1", kaestchen("CheckBox2")},
};

// Display colours and modes, bound to globals, with their defaults when a key is missing.
const TEinstellung darstellungstabelle[] = {
    {"Darstellung", "Fadenkreuz", TWertart::ganzzahl, "0", &fadenkreuzfarbe},
    {"Darstellung", "Referenzpunkt", TWertart::ganzzahl, "0", &referenzpunktfarbe},
    {"Darstellung", "Objekte", TWertart::ganzzahl, "2", &objektfarbmodus},
    {"Darstellung", "Markierung", TWertart::ganzzahl, "3", &markierungsfarbmodus},
    {"Darstellung", "optimiert", TWertart::schalter, "0", &optimiertzeichnen},
};

// The printer chosen last; the key name ends in ")".
std::array<TEinstellung, 1> druckertabelle(QString &name)
{
    // The default is empty; the reader treats an empty name as no printer chosen.
    return {{{"Druckereinstellungen", "Aktiver Drucker)", TWertart::text, "", &name}}};
}

// Keys of the button sections and of the recent files: the name and the position from 0.
QString knopfschluessel(qsizetype i) { return QStringLiteral("Button") + QString::number(i); }
// Recent files use the keys Datei0 to Datei5.
QString dateischluessel(int i) { return QStringLiteral("Datei") + QString::number(i); }

void knoepfe_lesen(TIniFile &ini, const QString &abschnitt, const QStringList &knoepfe,
                   bool vorgabe)
{
    // A missing key gives vorgabe; element_druecken then sets the button from that value.
    for (qsizetype i = 0; i < knoepfe.size(); ++i)
        element_druecken(knoepfe[i], ini.ReadBool(abschnitt, knopfschluessel(i), vorgabe));
}

// A button the form does not have leaves its key as it is.
void knoepfe_schreiben(TIniFile &ini, const QString &abschnitt, const QStringList &knoepfe)
{
    for (qsizetype i = 0; i < knoepfe.size(); ++i) {
        bool wert = false;
        // wert is only written when element_gedrueckt reports the button as found.
        if (element_gedrueckt(knoepfe[i], wert))
            ini.WriteBool(abschnitt, knopfschluessel(i), wert);
    }
}

} // namespace

bool projektoptionen_lesen(TProjektopt &o)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    int32_t einheit = 0;
    einstellungen_lesen(ini, projekttabelle(o, einheit));
    // Only the eight known unit codes; anything else (also what would wrap into the byte)
    // is metres.
    if (einheit < 1 || einheit > 8) {
        o.einheit = 3;
        o.einheitenname = QStringLiteral("m");
    } else {
        o.einheit = int8_t(einheit);
    }
    // The comparison is exact: only a stored 0.0001 becomes 0.001; every other factor is kept.
    if (o.einheitenfaktor == 0.0001)
        o.einheitenfaktor = 0.001;

    // The printer chosen last, when it is still installed.
    TDrucker &drucker = Printer();
    // -1 marks that the current index was never obtained, so there is nothing to restore.
    int vorher = -1;
    try {
        vorher = drucker.PrinterIndex();
        QString name;
        einstellungen_lesen(ini, druckertabelle(name));
        if (!name.isEmpty()) {
            const QStringList drucker_liste = drucker.Printers();
            // Names must match exactly; each match sets the index, so the last match wins, and
            // with no match the current printer stays.
            for (qsizetype i = 0; i < drucker_liste.size(); ++i)
                if (drucker_liste[i] == name)
                    drucker.SetPrinterIndex(int(i));
        }
    } catch (const std::exception &) {
        try {
            if (vorher >= 0)
                drucker.SetPrinterIndex(vorher);
        } catch (const std::exception &) {
        }
    }

    // The check boxes are read last, whatever the outcome with the printer.
    einstellungen_lesen(ini, projektkaestchen);
    return true;
}

bool projektoptionen_schreiben(const TProjektopt &optionen)
{
    // The table binds non-const pointers, so it works on a copy; einheit widens the byte to the
    // table's int32_t.
    TProjektopt o = optionen;
    int32_t einheit = o.einheit;
    return einstellungsdatei_schreiben(projekttabelle(o, einheit));
}

bool aktiverdrucker_schreiben(const QString &druckername)
{
    // A copy for the table's non-const pointer.
    QString name = druckername;
    return einstellungsdatei_schreiben(druckertabelle(name));
}

bool texteinstellungen_lesen(const QString &abschnitt, const QStringList &knoepfe)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    // Text buttons default to not pressed when their key is missing; knopfzustaende_lesen defaults
    // to pressed.
    knoepfe_lesen(ini, abschnitt, knoepfe, false);
    einstellungen_lesen(ini, texttabelle());
    return true;
}

bool texteinstellungen_schreiben(const QString &abschnitt, const QStringList &knoepfe)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    knoepfe_schreiben(ini, abschnitt, knoepfe);
    einstellungen_schreiben(ini, texttabelle());
    // The project check boxes are written in the same batch as the text settings.
    einstellungen_schreiben(ini, projektkaestchen);
    ini.EndUpdate();
    return true;
}

bool knopfzustaende_lesen(const QString &abschnitt, const QStringList &knoepfe)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    // A missing key leaves the button pressed.
    knoepfe_lesen(ini, abschnitt, knoepfe, true);
    return true;
}

bool knopfzustaende_schreiben(const QString &abschnitt, const QStringList &knoepfe)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    knoepfe_schreiben(ini, abschnitt, knoepfe);
    // The pen settings are written in the same batch as the button states.
    stifte_schreiben(ini);
    ini.EndUpdate();
    return true;
}

bool dateiliste_lesen(std::array<QString, 7> &namen, int anzahl)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    // Slot 0 is unused: key Datei i goes to namen[i + 1]. Example: anzahl 9 becomes 6 and reads
    // Datei0 to Datei5 into namen[1] to namen[6]; a missing key gives an empty string.
    anzahl = std::clamp(anzahl, 0, 6);
    for (int i = 0; i < anzahl; ++i)
        namen[size_t(i) + 1] = ini.ReadString(QStringLiteral("Dateien"), dateischluessel(i), QString());
    return true;
}

bool dateiliste_schreiben(const std::array<QString, 7> &namen, int anzahl)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    // The same clamp and mapping as the reader, so the two stay symmetric.
    anzahl = std::clamp(anzahl, 0, 6);
    for (int i = 0; i < anzahl; ++i)
        ini.WriteString(QStringLiteral("Dateien"), dateischluessel(i), namen[size_t(i) + 1]);
    ini.EndUpdate();
    return true;
}

bool undoschritte_schreiben(const uint8_t &stufe)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    // The step count is written as an integer under "Undoschritte".
    ini.WriteInteger(QStringLiteral("Undoschritte"), QStringLiteral("Anzahl"), stufe);
    return true;
}

bool graueinstellungen_lesen(uint8_t &unterebenengrau_wert, uint8_t &ebenengrau_wert)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    einstellungen_lesen(ini, grautabelle(unterebenengrau_wert, ebenengrau_wert));
    // hilfslinienfelder_lesen is called with the same open file.
    hilfslinienfelder_lesen(ini);
    return true;
}

bool graueinstellungen_schreiben(const uint8_t &unterebenengrau_wert, const uint8_t &ebenengrau_wert)
{
    // Copies, because the table binds non-const references.
    uint8_t unterebenen = unterebenengrau_wert, ebenen = ebenengrau_wert;
    return einstellungsdatei_schreiben(grautabelle(unterebenen, ebenen));
}

bool hauptfenster_lesen(uint8_t &maximiert) { return einstellungsdatei_lesen(hauptfenstertabelle(maximiert)); }

bool hauptfenster_schreiben(const uint8_t &maximiert)
{
    uint8_t wert = maximiert;
    return einstellungsdatei_schreiben(hauptfenstertabelle(wert));
}

bool clipboardexport_lesen()
{
    return einstellungsdatei_lesen(clipboardtabelle);
}

bool clipboardexport_schreiben()
{
    return einstellungsdatei_schreiben(clipboardtabelle);
}

bool objekttransfer_lesen(QObject *dialog)
{
    // Without the dialog there is nothing to fill.
    return dialog ? einstellungsdatei_lesen(objekttransfertabelle, dialog) : !inidateiname().isEmpty();
}

bool objekttransfer_schreiben(QObject *dialog)
{
    // The writer treats a missing dialog the same way as the reader.
    return dialog ? einstellungsdatei_schreiben(objekttransfertabelle, dialog) : !inidateiname().isEmpty();
}

bool darstellung_lesen()
{
    // The display values go straight into the globals that darstellungstabelle binds.
    return einstellungsdatei_lesen(darstellungstabelle);
}

bool darstellung_schreiben()
{
    // The same table as the reader, so keys and defaults match.
    return einstellungsdatei_schreiben(darstellungstabelle);
}
