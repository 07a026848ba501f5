#include "layers/einstellungsdatei.h"

#include "dimensions/architektureinstellungen.h"
#include "dimensions/bemassungsstil.h"
#include "dimensions/waende.h"
#include "kernel/ebenenschutz.h"
#include "layers/anzeigeoptionen.h"
#include "layers/darstellungsfarben.h"
#include "layers/einstellungswerte.h"
#include "mainwindow/bedienelemente.h"
#include "mainwindow/fenster.h"
#include "mainwindow/zwischenablageformat.h"
#include "palettes/zeichenattribute.h"
#include "platform/dienste.h"
#include "platform/drucker.h"
#include "platform/inidatei.h"
#include "platform/zahlenformat.h"
#include "properties/textvorgaben.h"
#include "render/druckeinstellungen.h"
#include "windowfunctions/benutzername.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <exception>

QString iniverzeichnis;
QString linieninidatei;
QString schraffurinidatei;
uint8_t editorzoom = 5;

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

bool befehlszeile_gelesen = false;
QStringList befehlszeile;

const QString projektoptionen = QStringLiteral("Projektoptionen");

// Keys of the four check boxes kept under "Projektoptionen".
struct Kontrollkaestchen {
    const char *schluessel;
    const char *element;
};
const Kontrollkaestchen projektkaestchen[] = {
    {"Blatt fix", "CheckBox11"},
    {"Flächen in Hintergrund", "CheckBox27"},
    {"Vieleck über Innenkreis", "CheckBox28"},
    {"Gefülltes Vieleck über Innenkreis", "CheckBox29"},
};

QString u(const char *text) { return QString::fromUtf8(text); }

void kaestchen_lesen(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                     const QString &element, bool vorgabe)
{
    element_druecken(element, ini.ReadBool(abschnitt, schluessel, vorgabe));
}

// Writes the check box's state; a box the form does not have leaves the key as it is.
void kaestchen_schreiben(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                         const QString &element)
{
    bool wert = false;
    if (element_gedrueckt(element, wert))
        ini.WriteBool(abschnitt, schluessel, wert);
}

void knoepfe_lesen(TIniFile &ini, const QString &abschnitt, const QStringList &knoepfe,
                   bool vorgabe)
{
    for (qsizetype i = 0; i < knoepfe.size(); ++i)
        element_druecken(knoepfe[i],
                         ini.ReadBool(abschnitt, QStringLiteral("Button") + QString::number(i), vorgabe));
}

void knoepfe_schreiben(TIniFile &ini, const QString &abschnitt, const QStringList &knoepfe)
{
    for (qsizetype i = 0; i < knoepfe.size(); ++i)
        kaestchen_schreiben(ini, abschnitt, QStringLiteral("Button") + QString::number(i), knoepfe[i]);
}

// A text whose empty value counts as its default.
QString text_mit_vorgabe(TIniFile &ini, const QString &abschnitt, const QString &schluessel,
                         const QString &vorgabe)
{
    const QString wert = ini.ReadString(abschnitt, schluessel, vorgabe);
    return wert.isEmpty() ? vorgabe : wert;
}

} // namespace

void inidateiname_zuruecksetzen(const QStringList &argumente)
{
    befehlszeile = argumente;
    befehlszeile_gelesen = false;
    iniverzeichnis.clear();
    linieninidatei.clear();
    schraffurinidatei.clear();
}

QString inidateiname()
{
    if (!befehlszeile_gelesen) {
        befehlszeile_gelesen = true;
        const QStringList argumente =
            befehlszeile.isEmpty() ? QCoreApplication::arguments() : befehlszeile;
        // Every "-i" sets the folder; the last one wins. The program itself is argument 0.
        for (qsizetype i = 1; i + 1 < argumente.size(); ++i)
            if (argumente[i].compare(QLatin1String("-i"), Qt::CaseInsensitive) == 0)
                iniverzeichnis = argumente[i + 1];
        if (!iniverzeichnis.isEmpty())
            QDir().mkpath(iniverzeichnis);
    }
    QString ordner = iniverzeichnis.isEmpty() ? benutzerkonfigordner() : iniverzeichnis;
    if (ordner.isEmpty())
        return QString();
    // The folder is meant with its trailing separator; without one the file name would be
    // glued onto the folder's name.
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    linieninidatei = ordner + QStringLiteral("linien.ini");
    schraffurinidatei = ordner + QStringLiteral("schraffur.ini");
    const QString benutzer = windowsbenutzername();
    const QString pfad = ordner + QStringLiteral("korvida") +
                         (benutzer.isEmpty() ? QString() : QStringLiteral("_") + benutzer) +
                         QStringLiteral(".ini");
    element_text_setzen(QStringLiteral("Label6"), pfad);
    return pfad;
}

bool projektoptionen_lesen(TProjektopt &o)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString a = projektoptionen;
    o.blattbreite = int16_t(ganzzahlwert(ini, a, u("varBlattformatBreite:"), QStringLiteral("390")));
    o.blatthoehe = int16_t(ganzzahlwert(ini, a, u("varBlattformatHöhe:"), QStringLiteral("270")));
    o.einheitenname = ini.ReadString(a, QStringLiteral("Einheitenname"), QStringLiteral("m"));
    const int32_t einheit = ganzzahlwert(ini, a, QStringLiteral("Einheit"), QStringLiteral("3"));
    // Only the eight known unit codes; anything else (also what would wrap into the byte)
    // is metres.
    if (einheit < 1 || einheit > 8) {
        o.einheit = 3;
        o.einheitenname = QStringLiteral("m");
    } else {
        o.einheit = int8_t(einheit);
    }
    o.einheitenfaktor = zahlwert(ini, a, QStringLiteral("Faktor"), QStringLiteral("0.001"));
    if (o.einheitenfaktor == 0.0001)
        o.einheitenfaktor = 0.001;
    o.massstab = zahlwert(ini, a, u("Maßstab"), QStringLiteral("100"));

    // The printer chosen last, when it is still installed.
    TDrucker &drucker = Printer();
    int vorher = -1;
    try {
        vorher = drucker.PrinterIndex();
        const QString name = ini.ReadString(QStringLiteral("Druckereinstellungen"),
                                            QStringLiteral("Aktiver Drucker)"), QString());
        if (!name.isEmpty()) {
            const QStringList drucker_liste = drucker.Printers();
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

    for (const auto &k : projektkaestchen)
        kaestchen_lesen(ini, a, u(k.schluessel), QString::fromLatin1(k.element), false);
    return true;
}

bool projektoptionen_schreiben(const TProjektopt &o)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    const QString a = projektoptionen;
    ini.WriteString(a, u("varBlattformatBreite:"), IntToStr(o.blattbreite));
    ini.WriteString(a, u("varBlattformatHöhe:"), IntToStr(o.blatthoehe));
    ini.WriteString(a, QStringLiteral("Einheitenname"), o.einheitenname);
    ini.WriteString(a, QStringLiteral("Einheit"), IntToStr(o.einheit));
    zahlwert_schreiben(ini, a, QStringLiteral("Faktor"), o.einheitenfaktor);
    zahlwert_schreiben(ini, a, u("Maßstab"), o.massstab);
    ini.EndUpdate();
    return true;
}

bool aktiverdrucker_schreiben(const QString &druckername)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.WriteString(QStringLiteral("Druckereinstellungen"), QStringLiteral("Aktiver Drucker)"),
                    druckername);
    return true;
}

bool texteinstellungen_lesen(const QString &abschnitt, const QStringList &knoepfe)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    knoepfe_lesen(ini, abschnitt, knoepfe, false);

    const QString t = QStringLiteral("Texteinstellungen");
    TFenster::editorschriftname = text_mit_vorgabe(ini, t, QStringLiteral("DefFontName"), QStringLiteral("Arial"));
    TFenster::editorschrifthoehe = text_mit_vorgabe(ini, t, QStringLiteral("DefTextHeigth"), QStringLiteral("3,5"));
    TFenster::editorzeilenbreite = text_mit_vorgabe(ini, t, QStringLiteral("Zeilenbreite"), QStringLiteral("150"));
    TFenster::editorzeilenabstand = text_mit_vorgabe(ini, t, QStringLiteral("Zeilenabstand"), QStringLiteral("100"));
    TFenster::editorabsatzformat = text_mit_vorgabe(ini, t, QStringLiteral("Absatzformat"), QStringLiteral("4"));
    editorzoom = uint8_t(ganzzahlwert(ini, t, QStringLiteral("Editorzoom"), QStringLiteral("5")));
    int32_t farbe1 = 0, farbe2 = 0;
    const bool gut1 = ganzzahlwert_versuchen(ini, t, QStringLiteral("Farbe1"), QStringLiteral("0"), farbe1);
    const bool gut2 = ganzzahlwert_versuchen(ini, t, QStringLiteral("Farbe2"), QStringLiteral("0"), farbe2);
    if (gut1 && gut2) {
        textfarbe = farbe1;
        textzweitfarbe = farbe2;
    } else {
        textfarbe = textzweitfarbe = 0;
    }

    const QString v = QStringLiteral("Vermassung");
    kaestchen_lesen(ini, v, QStringLiteral("Umfang"), QStringLiteral("CheckBox17"), false);
    kaestchen_lesen(ini, v, QStringLiteral("Putzan"), QStringLiteral("CheckBox26"), false);
    element_wert_setzen(QStringLiteral("FSpinEdit21"), zahlwert(ini, v, QStringLiteral("Putz"), QStringLiteral("2")));

    const bool katalog = ini.ReadBool(QStringLiteral("Symbolkatalog"), QStringLiteral("zeigen"), false);
    element_sichtbar_setzen(QStringLiteral("Detailpanel"), katalog);

    kaestchen_lesen(ini, QStringLiteral("Gruppen"), QStringLiteral("mit Namen"), QStringLiteral("CheckBox18"), true);
    kaestchen_lesen(ini, QStringLiteral("Zoom"), QStringLiteral("Mausrad"), QStringLiteral("Mauszoom"), true);
    ebenenschutz_aktiv = ini.ReadBool(QStringLiteral("Schutz"), QStringLiteral("nicht zeichnen"), false) ? 1 : 0;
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
    const QString t = QStringLiteral("Texteinstellungen");
    ini.WriteString(t, QStringLiteral("DefFontName"), TFenster::editorschriftname);
    ini.WriteString(t, QStringLiteral("DefTextHeigth"), TFenster::editorschrifthoehe);
    ini.WriteString(t, QStringLiteral("Zeilenbreite"), TFenster::editorzeilenbreite);
    ini.WriteString(t, QStringLiteral("Zeilenabstand"), TFenster::editorzeilenabstand);
    ini.WriteString(t, QStringLiteral("Absatzformat"), TFenster::editorabsatzformat);
    ini.WriteInteger(t, QStringLiteral("Editorzoom"), editorzoom);
    ini.WriteInteger(t, QStringLiteral("Farbe1"), textfarbe);
    ini.WriteInteger(t, QStringLiteral("Farbe2"), textzweitfarbe);
    bool katalog = false;
    if (element_sichtbar(QStringLiteral("Detailpanel"), katalog))
        ini.WriteBool(QStringLiteral("Symbolkatalog"), QStringLiteral("zeigen"), katalog);
    kaestchen_schreiben(ini, QStringLiteral("Gruppen"), QStringLiteral("mit Namen"), QStringLiteral("CheckBox18"));
    const QString v = QStringLiteral("Vermassung");
    zahlwert_schreiben(ini, v, QStringLiteral("Fensterhoehe"), fensterhoehe);
    kaestchen_schreiben(ini, v, QStringLiteral("Umfang"), QStringLiteral("CheckBox17"));
    kaestchen_schreiben(ini, v, QStringLiteral("Putzan"), QStringLiteral("CheckBox26"));
    double putz = 0;
    if (element_wert(QStringLiteral("FSpinEdit21"), putz))
        zahlwert_schreiben(ini, v, QStringLiteral("Putz"), putz);
    ini.WriteBool(QStringLiteral("Drucken"), QStringLiteral("Keine Hilfslinien"), druckohnehilfslinien != 0);
    kaestchen_schreiben(ini, QStringLiteral("Zoom"), QStringLiteral("Mausrad"), QStringLiteral("Mauszoom"));
    ini.WriteBool(QStringLiteral("Schutz"), QStringLiteral("nicht zeichnen"), ebenenschutz_aktiv != 0);
    for (const auto &k : projektkaestchen)
        kaestchen_schreiben(ini, projektoptionen, u(k.schluessel), QString::fromLatin1(k.element));
    ini.EndUpdate();
    return true;
}

bool knopfzustaende_lesen(const QString &abschnitt, const QStringList &knoepfe)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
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
    const QString s = QStringLiteral("Stifte");
    ini.WriteInteger(s, QStringLiteral("Zeichenstift"), zeichenstift);
    ini.WriteInteger(s, QStringLiteral("Freihandstift"), freihandstift);
    kaestchen_schreiben(ini, s, u("Freihandglätten"), QStringLiteral("CheckBox25"));
    ini.WriteInteger(s, QStringLiteral("Wandstift"), wandstift);
    ini.WriteInteger(s, QStringLiteral("Wandstil"), wandstil);
    ini.WriteInteger(s, QStringLiteral("Tuerstift"), tuerstift);
    ini.WriteInteger(s, QStringLiteral("Fensterstift"), fensterstift);
    ini.WriteInteger(s, QStringLiteral("Nischenstift"), nischenstift);
    ini.WriteInteger(s, QStringLiteral("Nischenstil"), nischenstil);
    ini.WriteInteger(s, u("Brüstungsstift"), bruestungsstift);
    ini.WriteInteger(s, u("Türbogenstift"), tuerbogenstift);
    ini.WriteInteger(s, QStringLiteral("Hinweisstift"), hinweisstift);
    // Styles from 90 on belong to the second style list and are not kept.
    if (hinweisstil < 90)
        ini.WriteInteger(s, QStringLiteral("Hinweisstil"), hinweisstil);
    ini.WriteInteger(s, QStringLiteral("Hinweispfeil"), hinweispfeil);
    ini.WriteInteger(s, QStringLiteral("Tuerstil"), tuerstil);
    ini.WriteInteger(s, QStringLiteral("Fensterstil"), fensterstil);
    ini.WriteInteger(s, QStringLiteral("Hintergrundfarbe"), mauerhintergrundfarbe);
    ini.WriteBool(s, QStringLiteral("Hintergrund"), mauerhintergrund != 0);
    ini.EndUpdate();
    return true;
}

bool dateiliste_lesen(std::array<QString, 7> &namen, int anzahl)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    anzahl = std::clamp(anzahl, 0, 6);
    for (int i = 0; i < anzahl; ++i)
        namen[size_t(i) + 1] = ini.ReadString(QStringLiteral("Dateien"),
                                              QStringLiteral("Datei") + QString::number(i), QString());
    return true;
}

bool dateiliste_schreiben(const std::array<QString, 7> &namen, int anzahl)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    anzahl = std::clamp(anzahl, 0, 6);
    for (int i = 0; i < anzahl; ++i)
        ini.WriteString(QStringLiteral("Dateien"), QStringLiteral("Datei") + QString::number(i),
                        namen[size_t(i) + 1]);
    ini.EndUpdate();
    return true;
}

bool undoschritte_schreiben(const uint8_t &stufe)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.WriteInteger(QStringLiteral("Undoschritte"), QStringLiteral("Anzahl"), stufe);
    return true;
}

bool graueinstellungen_lesen(uint8_t &unterebenengrau_wert, uint8_t &ebenengrau_wert)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ebenengrau_wert = ini.ReadBool(QStringLiteral("Graueinstellungen"), QStringLiteral("Planteile"), false) ? 1 : 0;
    unterebenengrau_wert = ini.ReadBool(QStringLiteral("Graueinstellungen"), QStringLiteral("Folien"), false) ? 1 : 0;
    const QString h = QStringLiteral("Hilfslinien");
    element_wert_setzen(QStringLiteral("FSpinEdit3"), zahlwert(ini, h, QStringLiteral("Abstand"), QStringLiteral("1.0")));
    element_wert_setzen(QStringLiteral("FSpinEdit5"), zahlwert(ini, h, QStringLiteral("PAbstand"), QStringLiteral("1.0")));
    element_wert_setzen(QStringLiteral("FSpinEdit6"), zahlwert(ini, h, QStringLiteral("kwinkel"), QStringLiteral("45")));
    element_wert_setzen(QStringLiteral("FSpinEdit7"), zahlwert(ini, h, QStringLiteral("kteiler"), QStringLiteral("50")));
    return true;
}

bool graueinstellungen_schreiben(const uint8_t &unterebenengrau_wert, const uint8_t &ebenengrau_wert)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    ini.WriteBool(QStringLiteral("Graueinstellungen"), QStringLiteral("Planteile"), ebenengrau_wert != 0);
    ini.WriteBool(QStringLiteral("Graueinstellungen"), QStringLiteral("Folien"), unterebenengrau_wert != 0);
    ini.EndUpdate();
    return true;
}

bool clipboardexport_lesen()
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    zwischenablageformat = uint8_t(ini.ReadInteger(QStringLiteral("Clipboard"), QStringLiteral("Clipboardexport"), 0));
    return true;
}

bool clipboardexport_schreiben()
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.WriteInteger(QStringLiteral("Clipboard"), QStringLiteral("Clipboardexport"), zwischenablageformat);
    return true;
}

bool objekttransfer_lesen(QObject *dialog)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString a = QStringLiteral("Ebene aktivieren");
    const int index = ini.ReadInteger(a, QStringLiteral("Objekttransfer"), 0);
    const bool anpassen = ini.ReadBool(a, QStringLiteral("anpassen"), true);
    const bool kopieren = ini.ReadBool(a, QStringLiteral("kopieren"), true);
    if (dialog) {
        element_index_setzen(QStringLiteral("RadioGroup1"), index, dialog);
        element_druecken(QStringLiteral("CheckBox1"), anpassen, dialog);
        element_druecken(QStringLiteral("CheckBox2"), kopieren, dialog);
    }
    return true;
}

bool objekttransfer_schreiben(QObject *dialog)
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    if (!dialog)
        return true;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    const QString a = QStringLiteral("Ebene aktivieren");
    int index = 0;
    if (element_index(QStringLiteral("RadioGroup1"), index, dialog))
        ini.WriteInteger(a, QStringLiteral("Objekttransfer"), index);
    bool wert = false;
    if (element_gedrueckt(QStringLiteral("CheckBox1"), wert, dialog))
        ini.WriteBool(a, QStringLiteral("anpassen"), wert);
    if (element_gedrueckt(QStringLiteral("CheckBox2"), wert, dialog))
        ini.WriteBool(a, QStringLiteral("kopieren"), wert);
    ini.EndUpdate();
    return true;
}

bool darstellung_lesen()
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    const QString a = QStringLiteral("Darstellung");
    fadenkreuzfarbe = uint8_t(ini.ReadInteger(a, QStringLiteral("Fadenkreuz"), 0));
    referenzpunktfarbe = uint8_t(ini.ReadInteger(a, QStringLiteral("Referenzpunkt"), 0));
    objektfarbmodus = uint8_t(ini.ReadInteger(a, QStringLiteral("Objekte"), 2));
    markierungsfarbmodus = uint8_t(ini.ReadInteger(a, QStringLiteral("Markierung"), 3));
    optimiertzeichnen = ini.ReadBool(a, QStringLiteral("optimiert"), false) ? 1 : 0;
    return true;
}

bool darstellung_schreiben()
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return false;
    TIniFile ini(pfad);
    ini.BeginUpdate();
    const QString a = QStringLiteral("Darstellung");
    ini.WriteInteger(a, QStringLiteral("Fadenkreuz"), fadenkreuzfarbe);
    ini.WriteInteger(a, QStringLiteral("Referenzpunkt"), referenzpunktfarbe);
    ini.WriteInteger(a, QStringLiteral("Objekte"), objektfarbmodus);
    ini.WriteInteger(a, QStringLiteral("Markierung"), markierungsfarbmodus);
    ini.WriteBool(a, QStringLiteral("optimiert"), optimiertzeichnen != 0);
    ini.EndUpdate();
    return true;
}
