#include "windowfunctions/startinit.h"

#include "dimensions/architektureinstellungen.h"
#include "editing/auswahl.h"
#include "editing/auswahloptionen.h"
#include "exchange/konverteroptionen.h"
#include "exchange/zahlentext.h"
#include "files/speicheroptionen.h"
#include "kernel/bemassungselement.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "layers/anzeigeoptionen.h"
#include "layers/bemassungseinstellungen.h"
#include "layers/ebenenmodell.h"
#include "layers/einstellungsdatei.h"
#include "layers/ordnereinstellungen.h"
#include "layers/stifte.h"
#include "layers/stifteinstellungen.h"
#include "mainwindow/bedienelemente.h"
#include "mainwindow/bildaufbau.h"
#include "mainwindow/blaetter.h"
#include "mainwindow/fensterzustand.h"
#include "mainwindow/oberflaechenhaken.h"
#include "mainwindow/werkzeug.h"
#include "mainwindow/zwischenablageformat.h"
#include "palettes/farbpalette.h"
#include "palettes/katalog.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "properties/textvorgaben.h"
#include "render/darstellung.h"
#include "render/druckeinstellungen.h"
#include "render/sichtbarkeitsschalter.h"
#include "tools/fangoptionen.h"
#include "tools/hilfslinienoptionen.h"
#include "tools/werkzeugoptionen.h"
#include "windowfunctions/ansicht.h"
#include "windowfunctions/druckerseite.h"
#include "windowfunctions/koordinatensystem.h"
#include "windowfunctions/raster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdlib>
#include <exception>

std::array<QString, 7> startdateien;
TStartdienste startdienste;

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

template <class F, class... A>
void rufen(const F &haken, A &&...argumente)
{
    if (haken)
        haken(std::forward<A>(argumente)...);
}

// Without a settings-file name the program cannot keep anything: it says so and ends.
void ohne_inidatei_beenden()
{
    MessageDlg(inifehler, mtError, mbOK, 0);
    rufen(fensterhaken.schliessen);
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

void linienstile_laden()
{
    if (startdienste.linienmuster_laden)
        startdienste.linienmuster_laden();
    else
        linienini_lesen();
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
            rufen(oberflaechenhaken.refreshtexturen);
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
        texteinstellungen_lesen(QStringLiteral("FangenButtons"), fangenknoepfe);
        rufen(oberflaechenhaken.fangenknoepfe_anwenden);
        knopfzustaende_lesen(QStringLiteral("SichtbarButtons"), sichtbarknoepfe);
        rufen(oberflaechenhaken.sichtbarknoepfe_anwenden);
    });
    block(2, [] { rufen(oberflaechenhaken.lineale_einrichten); });

    systemkern_init();

    block(3, [] { linienstile_laden(); });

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
        rufen(oberflaechenhaken.blattmenue_anlegen);
        blattanzahl = 1;
        aktivesblatt = 1;
        blattnamen[1] = QStringLiteral("Blatt 1");
        blatttabelle[1] = {blattlinks, blattoben, int32_t(Round(blattbreite)), int32_t(Round(blatthoehe))};
        rufen(oberflaechenhaken.blattmenue_beschriften, 1);
        ursprung_setzen();
        rufen(oberflaechenhaken.ansichtsmenue_setzen);
        pixelgroesse = 1.0;
        rufen(startdienste.gesamtesblattzeigen);
        aktiveunterebene = 1;
        rufen(fensterhaken.bereichsfunktionen_inaktiv);
        rufen(fensterhaken.bitmapfunktionen_inaktiv);
    });

    block(5, [] {
        rufen(oberflaechenhaken.schriftlisten_fuellen);
        rufen(oberflaechenhaken.stiftlisten_fuellen);
        rufen(oberflaechenhaken.linienstillisten_fuellen);
        farbpalette = standardfarbpalette;
        rufen(oberflaechenhaken.farbfelder_zeigen);
        // From the sixth to the first, so that the first ends on top.
        for (size_t i = 6; i >= 1; --i)
            if (!startdateien[i].isEmpty())
                rufen(oberflaechenhaken.ringspeicher, startdateien[i]);
        rufen(oberflaechenhaken.lineale_zeigen);
        rufen(startdienste.gesamtesblattzeigen);
        rufen(oberflaechenhaken.anzeigemenue_setzen);
        rufen(oberflaechenhaken.ebenenmenues_anlegen);
        rufen(oberflaechenhaken.hilfslinienpanel_setzen);
        werkzeugcode = 100;
        rufen(oberflaechenhaken.pfeilaktiv);
    });

    rufen(startdienste.sonderlinienmuster_fuellen);
}

void arbeitsflaecheeinblenden()
{
    static int aufrufe = -1;
    if (aufrufe < 1)
        ++aufrufe;
    rufen(oberflaechenhaken.arbeitsflaeche_zeigen, aufrufe == 0);
    linienstile_laden();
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
