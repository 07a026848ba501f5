#include "windowfunctions/startinit.h"

#include "editing/auswahl.h"
#include "exchange/konverteroptionen.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/architektureinstellungen.h"
#include "kernel/auswahloptionen.h"
#include "kernel/bemassungselement.h"
#include "kernel/bildaufbau.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/editorvorgaben.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/raster.h"
#include "kernel/speicheroptionen.h"
#include "kernel/stifte.h"
#include "kernel/textvorgaben.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zahlentext.h"
#include "kernel/zeichenattribute.h"
#include "kernel/zwischenablageformat.h"
#include "layers/ansichten.h"
#include "layers/bemassungseinstellungen.h"
#include "layers/einstellungsdatei.h"
#include "layers/ordnereinstellungen.h"
#include "layers/stifteinstellungen.h"
#include "platform/bedienelemente.h"
#include "kernel/farbpalette.h"
#include "kernel/katalogzustand.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "render/druckeinstellungen.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "render/objektfang.h"
#include "view/druckerseite.h"
#include "view/bedienzustand.h"
#include "view/ebenenlisten.h"
#include "view/einstellungspfad.h"
#include "view/linienstile.h"
#include "view/zoom.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

std::array<QString, 7> startdateien;

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

const QString inifehler = u("Ein interner Fehler ist aufgetreten: INI-Datei-Name nicht gesetzt!");

// Runs one step; a failure ends only that step.
template <class F>
void still(F schritt)
{
    try {
        schritt();
    } catch (const std::exception &) {
    }
}

// Runs one guarded block of the interface set-up; a failure is reported with its number and
// the start goes on.
template <class F>
void block(int nummer, F schritt)
{
    try {
        schritt();
    } catch (const std::exception &) {
        MessageDlg(QStringLiteral("Initialisierungsfehler ") + QString::number(nummer), mtError, mbOK, 0);
    }
}

// Without a settings-file name the program cannot keep anything: it says so and ends. A
// folder after "-i" that was refused has had its message: the run goes on without settings,
// as that message says.
void ohne_inidatei_beenden()
{
    if (inidateiname_abgelehnt())
        return;
    MessageDlg(inifehler, mtError, mbOK, 0);
    fensterdienste().schliessen();
}

void blatt_zentrieren()
{
    blattlinks = int32_t(Round(weltbreite / 2.0 - blattbreite / 2));
    blattoben = int32_t(Round(welthoehe / 2.0 - blatthoehe / 2));
}

// The coordinate and the grid origin lie 20 units inside the sheet's bottom-left corner.
void ursprung_setzen()
{
    koordinatenursprungx = blattlinks + 20;
    koordinatenursprungy = blattoben + blatthoehe - 20;
    rasterursprungx = koordinatenursprungx;
    rasterursprungy = koordinatenursprungy;
}

struct Architekturwert {
    const char *schluessel;
    const char *vorgabe;
    const char *element;
    double *variable;
};

const Architekturwert architekturwerte[] = {
    {"Wand", "36.5", "ComboBox14", &wanddicke},
    {"Tür", "101", "ComboBox16", &tuerbreite},
    {"Fenster", "126", "ComboBox17", &fensterbreite},
};

void architektur_lesen()
{
    const QString pfad = inidateiname();
    if (pfad.isEmpty())
        return;
    TIniFile ini(pfad);
    const QString a = QStringLiteral("Architektur");
    for (const auto &w : architekturwerte) {
        QString text = ini.ReadString(a, u(w.schluessel), QString::fromLatin1(w.vorgabe));
        double wert = 0;
        try {
            wert = textzuzahl(text);
            if (!std::isfinite(wert))
                throw EConvertError(text);
        } catch (const EConvertError &) {
            text = QString::fromLatin1(w.vorgabe);
            wert = textzuzahl(text);
        }
        element_text_setzen(QString::fromLatin1(w.element), text);
        *w.variable = wert * 10;
    }
    element_druecken(QStringLiteral("RadioButton6"), ini.ReadBool(a, QStringLiteral("Schraffur"), true));
}

// The snap buttons on their bar in the order the settings keep.
QToolBar *fangleiste() { return qobject_cast<QToolBar *>(bedienelement(QStringLiteral("ToolBar5_fangen"))); }

QStringList fangenreihenfolge_ordnen(const QStringList &gespeichert)
{
    const QStringList &vorgabe = fangenknoepfe;
    // Known names, each once, in the stored order.
    QStringList genannt;
    for (const QString &n : gespeichert) {
        const QString name = n.trimmed();
        if (vorgabe.contains(name) && !genannt.contains(name))
            genannt << name;
    }
    // Those not named go back to their own place.
    QStringList ergebnis = genannt;
    for (qsizetype k = 0; k < vorgabe.size(); ++k)
        if (!genannt.contains(vorgabe[k]))
            ergebnis.insert(std::min(k, ergebnis.size()), vorgabe[k]);
    return ergebnis;
}

QStringList fangenreihenfolge()
{
    QStringList namen;
    if (QToolBar *leiste = fangleiste())
        for (QAction *a : leiste->actions())
            if (QWidget *w = leiste->widgetForAction(a); w && fangenknoepfe.contains(w->objectName()))
                namen << w->objectName();
    return namen;
}

void fangenreihenfolge_setzen(const QStringList &namen)
{
    QToolBar *leiste = fangleiste();
    if (!leiste)
        return;
    // Each button's action, then all of them again in the new order, keeping the widgets.
    QHash<QString, QAction *> aktionen;
    for (QAction *a : leiste->actions())
        if (QWidget *w = leiste->widgetForAction(a))
            aktionen.insert(w->objectName(), a);
    const QStringList ordnung = fangenreihenfolge_ordnen(namen);
    for (const QString &name : ordnung)
        if (QAction *a = aktionen.value(name)) {
            leiste->removeAction(a);
            leiste->addAction(a);
        }
}

} // namespace

void InitFangenButtons()
{
    texteinstellungen_lesen(QStringLiteral("FangenButtons"), fangenknoepfe);
    const QString pfad = inidateiname();
    if (!pfad.isEmpty()) {
        TIniFile ini(pfad);
        fangenreihenfolge_setzen(ini.ReadString(QStringLiteral("FangenButtons"), QStringLiteral("Reihenfolge"),
                                                QString())
                                     .split(QLatin1Char(',')));
    }
    fangenknoepfe_anwenden();
}

void fangenreihenfolge_schreiben()
{
    const QString pfad = inidateiname();
    const QStringList namen = fangenreihenfolge();
    if (pfad.isEmpty() || namen.isEmpty())
        return;
    TIniFile ini(pfad);
    ini.WriteString(QStringLiteral("FangenButtons"), QStringLiteral("Reihenfolge"), namen.join(QLatin1Char(',')));
}

namespace {

// linienanzeigen := 1 and the display switches follow the down states of the visibility
// buttons.
void sichtbarknoepfe_anwenden()
{
    linienanzeigen = 1;
    const struct {
        const char *knopf;
        uint8_t *schalter;
    } knoepfe[] = {
        {"ToolButton14", &flaechenanzeigen},       {"ToolButton15", &schraffurenanzeigen},
        {"ToolButton16", &beschriftungenanzeigen}, {"ToolButton17", &bemassungenanzeigen},
        {"ToolButton18", &bitmapsanzeigen},        {"ToolButton19", &stiftbreitenanzeigen},
        {"ToolButton12", &hilfslinienanzeigen},    {"ToolButton152", &verlaeufeanzeigen},
        {"ToolButton178", &texturenanzeigen},      {"ToolButton11", &rasteranzeigen},
        {"ToolButton10", &linealanzeigen},
    };
    for (const auto &k : knoepfe) {
        bool unten = false;
        if (element_gedrueckt(QString::fromLatin1(k.knopf), unten))
            *k.schalter = unten ? 1 : 0;
    }
}

QComboBox *kombi(const char *name)
{
    return qobject_cast<QComboBox *>(bedienelement(QString::fromLatin1(name)));
}

QWidget *feld(const QString &name) { return qobject_cast<QWidget *>(bedienelement(name)); }

// Fills a list and selects the entry; a text not in the list is shown as typed.
void liste_fuellen(QComboBox *liste, const QStringList &eintraege, const QString &zeigen)
{
    liste->clear();
    liste->addItems(eintraege);
    const int i = liste->findText(zeigen, Qt::MatchFixedString);
    if (i >= 0)
        liste->setCurrentIndex(i);
    else if (liste->isEditable())
        liste->setEditText(zeigen);
}

// The font list with the screen's fonts, showing the text editor's default font; the
// text-height list with the eight heights in millimetres, showing the default height.
void schriftlisten_fuellen()
{
    if (QComboBox *schriften = kombi("FontlistCL")) {
        QStringList namen = QFontDatabase::families();
        // A default font the system lacks stays choosable: the text engine stands in for it.
        if (!namen.contains(editorschriftname, Qt::CaseInsensitive))
            namen << editorschriftname;
        namen.sort(Qt::CaseInsensitive);
        liste_fuellen(schriften, namen, editorschriftname);
    }
    if (QComboBox *hoehen = kombi("TexthoeheCL")) {
        QStringList eintraege;
        for (size_t k = 1; k < texthoehen.size(); ++k)
            eintraege << FloatToStr(texthoehen[k] / 10000.0);
        liste_fuellen(hoehen, eintraege, FloatToStr(standardtexthoehe / 10000.0));
    }
}


// The current colours and the 45 panels of both palette rows.
void farbfelder_zeigen()
{
    panelfarbe_setzen(feld(QStringLiteral("Primaerfarbe")), zeichenfarbe);
    panelfarbe_setzen(feld(QStringLiteral("Sekundaerfarbe")), flaechenfarbe);
    for (size_t n = 1; n <= 45; ++n)
        for (const char *reihe : {"a", "b"})
            panelfarbe_setzen(feld(QStringLiteral("color") + QString::number(n) + QLatin1String(reihe)),
                              farbpalette[n]);
}

// The construction-line panel: its style, colour, kind and whether the lines move along.
void hilfslinienpanel_setzen()
{
    element_index_setzen(QStringLiteral("ComboBox2"), hilfslinienstift - 1);
    panelfarbe_setzen(feld(QStringLiteral("hlfarbenpanel")), hilfslinienfarbe);
    element_druecken(QStringLiteral("RadioButton2"), hilfsgeraden == 1);
    element_druecken(QStringLiteral("RadioButton1"), hilfsgeraden != 1);
    element_druecken(QStringLiteral("Hilfsliniencheckbox"), hilfslinienverschiebbar == 1);
}

} // namespace

QString sicherungstempdatei() { return privater_tempordner() + QStringLiteral("/korvida.bkp"); }

QString bildtempdatei(int n)
{
    return privater_tempordner() + QStringLiteral("/korvida_") + QString::number(n) + QStringLiteral(".png");
}

void einstellungen_lesen()
{
    zwischenablageformat = 0;

    still([] {
        standardpfade_lesen(zeichnungsverzeichnis, importverzeichnis, bildverzeichnis,
                            symbolverzeichnis, symbolbibliotheken[1], symbolbibliotheken[2],
                            symbolbibliotheken[3], texturverzeichnis, texturbibliotheken[1],
                            texturbibliotheken[2], texturbibliotheken[3]);
        for (int i = 1; i <= 3; ++i) {
            if (!symbolbibliotheken[size_t(i)].isEmpty())
                element_hinweis_setzen(QStringLiteral("SpeedButton") + QString::number(32 + i),
                                       symbolbibliotheken[size_t(i)]);
            if (!texturbibliotheken[size_t(i)].isEmpty())
                element_hinweis_setzen(QStringLiteral("SpeedButton") + QString::number(35 + i),
                                       texturbibliotheken[size_t(i)]);
        }
        if (!texturverzeichnis.isEmpty())
            fensterdienste().refreshtexturen();
    });

    still([] {
        TVermassOpt stil;
        if (vermassung_lesen(stil))
            vermassung_anwenden(stil);
    });

    einheit = 3;
    einheitenname = QStringLiteral("m");
    einheitenfaktor = 0.001;
    linienbreite = 0.35;
    objektmasstexthoehe = 3.5f;
    objektbegrenzungsgroesse = 2.5f;
    objektbegrenzunggefuellt = 0;
    kurvenglaettung = 1;

    still([] { dateiliste_lesen(letztedateien, 6); });
    still([] { clipboardexport_lesen(); });
    still([] { darstellung_lesen(); });

    // Names whose files are gone leave the list; the others keep their order.
    startdateien.fill(QString());
    size_t frei = 1;
    for (size_t i = 1; i <= 6; ++i) {
        if (letztedateien[i].isEmpty() || !QFileInfo(letztedateien[i]).isFile()) {
            letztedateien[i].clear();
            continue;
        }
        startdateien[frei++] = letztedateien[i];
    }

    normbreite = 1;
    still([] { stiftbreiten_lesen(stiftbreiten, stiftfarben, normbreite); });

    still([] {
        TZeichenhilfen hilfen;
        if (zeichenhilfen_lesen(hilfen))
            zeichenhilfen_anwenden(hilfen);
        element_druecken(QStringLiteral("ToolButton185"), winkelraster != 0);
    });

    koordinatensystemwinkel = 0;
    beidetrimmen = kreisebeidetrimmen = abrundungsmodus = fasenmodus = 0;

    still([] {
        TWerkzeugeinstellungen werkzeug;
        if (werkzeugeinstellungen_lesen(werkzeug)) {
            abrundungsradius = werkzeug.abrundungsradius;
            fasenlaenge = werkzeug.fasenlaenge;
            auswahlblinkend = werkzeug.blinkend;
            markierungsfarbe = werkzeug.markierungsfarbe;
        }
    });
    texthoehen = {0, 18000, 25000, 35000, 50000, 70000, 100000, 140000, 200000};
    standardtexthoehe = 35000;
    umrissvorschau = umrissvorschaudrehen = 0;
    dxfexportmodus = 0;
    wmfmodus = 1;

    blatt_zentrieren();
    ursprung_setzen();
    druckfaktor = 1.0;

    still([] {
        THilfslinienOptionen hilfslinien;
        if (hilfslinien_lesen(hilfslinien)) {
            hilfslinienfarbe = hilfslinien.farbe;
            hilfslinienstift = int16_t(hilfslinien.art);
            teilerprozent = hilfslinien.teilung;
            linienwinkel = hilfslinien.winkel;
            hilfslinienverschiebbar = hilfslinien.verschiebbar;
        }
    });
    hilfslinienteiler = 50;
    hilfslinienwinkel = 45;
    element_wert_setzen(QStringLiteral("FSpinEdit1"), linienwinkel);
    element_wert_setzen(QStringLiteral("FSpinEdit2"), teilerprozent);
    element_wert_setzen(QStringLiteral("FSpinEdit6"), hilfslinienwinkel);
    element_wert_setzen(QStringLiteral("FSpinEdit7"), hilfslinienteiler);

    drehpunktlage = 0;
    still([] { mehrfachlinien_lesen(); });
    blinkphase = 0;

    still(architektur_lesen);
}

void oberflaeche_init()
{
    katalogziehen = 0;

    block(1, [] {
        InitFangenButtons();
        knopfzustaende_lesen(QStringLiteral("SichtbarButtons"), sichtbarknoepfe);
        sichtbarknoepfe_anwenden();
    });
    // The rulers sit in the form's layout: there is nothing to place, so there is no block 2.

    systemkern_init();
    ansichtenloeschen();

    block(3, [] { linienstile_init(); });

    texturfaktor = 100;

    // Project options. Values that would make no sheet or no unit fall back.
    still([] {
        TProjektopt optionen;
        if (!projektoptionen_lesen(optionen)) {
            ohne_inidatei_beenden();
            return;
        }
        blattbreite = optionen.blattbreite;
        blatthoehe = optionen.blatthoehe;
        druckerseite_lesen();
        einheitenname = optionen.einheitenname;
        einheit = uint8_t(optionen.einheit);
        zeichnungsmassstab = optionen.massstab;
        einheitenfaktor = optionen.einheitenfaktor;
    });
    if (!(zeichnungsmassstab > 0) || !std::isfinite(zeichnungsmassstab))
        zeichnungsmassstab = 100;
    if (!(blattbreite > 0))
        blattbreite = 297;
    if (!(blatthoehe > 0))
        blatthoehe = 210;
    if (!(einheitenfaktor > 0) || !std::isfinite(einheitenfaktor)) {
        einheitenname = QStringLiteral("m");
        einheit = 3;
        einheitenfaktor = 0.001;
    }

    still([] {
        TSpeicherOptionen optionen;
        if (!speicheroptionen_lesen(optionen)) {
            ohne_inidatei_beenden();
            return;
        }
        speicheroptionen_anwenden(optionen);
    });

    block(4, [] {
        weltbreite = welthoehe = 10000;
        graueinstellungen_lesen(unterebenengrau, ebenengrau);
        blatt_zentrieren();
        fensterdienste().blattmenue_anlegen();
        blattanzahl = 1;
        aktivesblatt = 1;
        blattnamen[1] = QStringLiteral("Blatt 1");
        blatttabelle[1] = {blattlinks, blattoben, int32_t(Round(blattbreite)), int32_t(Round(blatthoehe))};
        fensterdienste().blattmenue_beschriften(1);
        ursprung_setzen();
        fensterdienste().ansichtsmenue_setzen();
        pixelgroesse = 1.0;
        gesamtesblattzeigen();
        aktiveunterebene = 1;
        fensterdienste().bereichsfunktionen_inaktiv();
        fensterdienste().bitmapfunktionen_inaktiv();
    });

    block(5, [] {
        schriftlisten_fuellen();
        stiftlisten_fuellen();
        fensterdienste().linienstillisten_fuellen();
        farbpalette = standardfarbpalette;
        farbfelder_zeigen();
        // From the sixth to the first, so that the first ends on top.
        for (size_t i = 6; i >= 1; --i)
            if (!startdateien[i].isEmpty())
                fensterdienste().ringspeicher(startdateien[i]);
        fensterdienste().lineale_zeigen();
        gesamtesblattzeigen();
        fensterdienste().anzeigemenue_setzen();
        fensterdienste().ebenenmenues_anlegen();
        hilfslinienpanel_setzen();
        werkzeugcode = wz_auswahl;
        fensterdienste().pfeilaktiv();
    });

    erweitertemuster_fuellen();
}

void arbeitsflaecheeinblenden()
{
    static int aufrufe = -1;
    if (aufrufe < 1)
        ++aufrufe;
    fensterdienste().arbeitsflaeche_zeigen(aufrufe == 0);
    linienstile_init();
    const struct {
        const char *knopf;
        const uint8_t *schalter;
    } knoepfe[] = {
        {"ToolButton14", &flaechenanzeigen},       {"ToolButton15", &schraffurenanzeigen},
        {"ToolButton16", &beschriftungenanzeigen}, {"ToolButton17", &bemassungenanzeigen},
        {"ToolButton18", &bitmapsanzeigen},        {"ToolButton19", &stiftbreitenanzeigen},
        {"ToolButton12", &hilfslinienanzeigen},    {"ToolButton84", &symboleanzeigen},
        {"ToolButton11", &rasteranzeigen},
    };
    for (const auto &k : knoepfe)
        element_druecken(QString::fromLatin1(k.knopf), *k.schalter != 0);
}

void architektur_schreiben()
{
    const QString pfad = inidateiname();
    if (!pfad.isEmpty()) {
        TIniFile ini(pfad);
        ini.BeginUpdate();
        const QString a = QStringLiteral("Architektur");
        // Written with a point, as the defaults are; the reader takes either separator.
        for (const auto &w : architekturwerte)
            ini.WriteString(a, u(w.schluessel), QString::number(*w.variable / 10, 'g', 15));
        bool schraffur = false;
        if (element_gedrueckt(QStringLiteral("RadioButton6"), schraffur))
            ini.WriteBool(a, QStringLiteral("Schraffur"), schraffur);
        ini.EndUpdate();
    }
    druckfaktor = 1.0;
}

void autosave_init()
{
    TSpeicherOptionen optionen;
    if (!speicheroptionen_lesen(optionen)) {
        ohne_inidatei_beenden();
        return;
    }
    autosaveaktiv = optionen.autosave;
    autosaveintervall = optionen.intervall;
    autosavezeitpunkt = uint32_t(std::llabs(int64_t(int32_t(GetTickCount()))));
}

int64_t dateigroesse(const QString &pfad)
{
    if (pfad.isEmpty())
        return -1;
    const QFileInfo info(pfad);
    const QString name = info.fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        const QFileInfoList treffer =
            QDir(info.path()).entryInfoList({name}, QDir::AllEntries | QDir::Hidden | QDir::System |
                                                        QDir::NoDotAndDotDot, QDir::Name);
        if (treffer.isEmpty())
            return -1;
        return treffer.first().isFile() ? treffer.first().size() : 0;
    }
    if (!info.exists())
        return -1;
    return info.isFile() ? info.size() : 0;
}

void tempdateien_loeschen()
{
    QFile::remove(sicherungstempdatei());
    // Every numbered preview of this run, not only the first.
    for (int n = 1; n <= 10000; ++n) {
        const QString datei = bildtempdatei(n);
        if (!QFileInfo::exists(datei))
            break;
        QFile::remove(datei);
    }
}

void einstellungen_schreiben()
{
    still([] { texteinstellungen_schreiben(QStringLiteral("FangenButtons"), fangenknoepfe); });
    still([] {
        THilfslinienOptionen hilfslinien;
        hilfslinien.art = hilfslinienstift;
        hilfslinien.verschiebbar = hilfslinienverschiebbar;
        hilfslinien.farbe = hilfslinienfarbe;
        hilfslinien.teilung = teilerprozent;
        hilfslinien.winkel = linienwinkel;
        hilfslinien_schreiben(hilfslinien);
    });
    still([] {
        TWerkzeugeinstellungen werkzeug;
        werkzeug.abrundungsradius = abrundungsradius;
        werkzeug.fasenlaenge = fasenlaenge;
        werkzeug.blinkend = auswahlblinkend;
        werkzeug.markierungsfarbe = markierungsfarbe;
        werkzeugeinstellungen_schreiben(werkzeug);
    });
    still([] { knopfzustaende_schreiben(QStringLiteral("SichtbarButtons"), sichtbarknoepfe); });
    still([] { dateiliste_schreiben(letztedateien, 6); });
    still([] { zeichenhilfen_schreiben(zeichenhilfen_sammeln()); });
    still([] {
        standardpfade_schreiben(zeichnungsverzeichnis, importverzeichnis, bildverzeichnis,
                                symbolverzeichnis, symbolbibliotheken[1], symbolbibliotheken[2],
                                symbolbibliotheken[3], texturverzeichnis, texturbibliotheken[1],
                                texturbibliotheken[2], texturbibliotheken[3]);
    });
    still([] { graueinstellungen_schreiben(unterebenengrau, ebenengrau); });
    still([] { undoschritte_schreiben(undostufen); });
    still(architektur_schreiben);
}
