// Every section and key of the settings file: its default when the key is missing, the value
// written and read back, the same value in a file written by hand (Windows-1252, CR LF, names
// in mixed case, either decimal separator), and the fall-back of damaged values.
#include "einstellungshilfen.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/architektureinstellungen.h"
#include "kernel/auswahloptionen.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenschutz.h"
#include "kernel/editorvorgaben.h"
#include "kernel/global.h"
#include "kernel/linienstiltabellen.h"
#include "kernel/mehrfachlinien.h"
#include "kernel/speicheroptionen.h"
#include "kernel/stifte.h"
#include "kernel/textvorgaben.h"
#include "kernel/undo.h"
#include "kernel/wandoptionen.h"
#include "kernel/zeichenattribute.h"
#include "kernel/zwischenablageformat.h"
#include "layers/bemassungseinstellungen.h"
#include "kernel/darstellungsfarben.h"
#include "layers/einstellungsdatei.h"
#include "layers/ordnereinstellungen.h"
#include "layers/stifteinstellungen.h"
#include "mainwindow/aktualisierung.h"
#include "platform/inidatei.h"
#include "render/druckeinstellungen.h"
#include "view/linienstile.h"
#include "bytordner.h"
#include "testhilfen.h"

#include <QAbstractButton>
#include <QDir>
#include <QHash>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

// Pairs a getter and a setter that both work through text, so one table can set, write, read and
// compare values of any type.
struct Zugriff {
    std::function<QString()> holen;
    std::function<void(const QString &)> setzen;
};

// Both directions go through a 64-bit integer; the setter converts the parsed number to T.
template <class T>
Zugriff ganz(T &v)
{
    return {[&v] { return QString::number(qint64(v)); }, [&v](const QString &t) { v = T(t.toLongLong()); }};
}

template <class T>
Zugriff zahl(T &v)
{
    return {[&v] { return QString::number(double(v), 'g', 12); }, [&v](const QString &t) { v = T(t.toDouble()); }};
}

// The string is passed through unchanged both ways.
Zugriff text(QString &v)
{
    return {[&v] { return v; }, [&v](const QString &t) { v = t; }};
}

// beide is written and read back. nurlesen is read here but written by no routine in this test, so
// the tests put roh into the file themselves. nurschreiben is only written, checked against roh,
// and not compared after reading.
enum Richtung { beide, nurlesen, nurschreiben };

struct Schluessel {
    QString abschnitt;
    QString schluessel;
    QString standard; // after reading a file without the key
    QString testwert; // set before writing, expected after reading back
    Zugriff z;
    Richtung richtung = beide;
    QString roh;      // nurlesen: the text put into the file; nurschreiben: the text expected there
};

// The records the routines fill, kept between writing and reading.
struct Datensaetze {
    TProjektopt projekt;
    TWerkzeugeinstellungen werkzeug;
    TZeichenhilfen hilfen;
    THilfslinienOptionen hilfslinien;
    TFreihandOptionen freihand;
    TVermassOpt vermassung;
    TSpeicherOptionen speichern;
    TBildexportOptionen bild;
    TImporteinheit importeinheit;
};

class EinstellungsdateiTest : public ::testing::Test {
protected:
    // Builds the freehand and transfer dialogs as bare widgets that hold only the children the
    // routines find by object name. The four spin edits get precision 4. The freehand radio group
    // starts at ItemIndex -1, so reading can be seen to set it. The table is built last because a
    // row looks up RadioGroup1 under the transfer dialog.
    void SetUp() override
    {
        freihanddialog = std::make_unique<QWidget>();
        for (const char *name : {"ueb_val", "ueb_val2", "ausl_val", "faktor_val"}) {
            auto *s = new TFSpinEdit(freihanddialog.get());
            s->setObjectName(QString::fromLatin1(name));
            s->SetPrecision(4);
        }
        auto *gruppe = new QWidget(freihanddialog.get());
        gruppe->setObjectName(QStringLiteral("freihandart_radiogrp"));
        gruppe->setProperty("ItemIndex", -1);
        auto *kasten = new QCheckBox(freihanddialog.get());
        kasten->setObjectName(QStringLiteral("CheckBox1"));

        transferdialog = std::make_unique<QWidget>();
        auto *gruppe2 = new QWidget(transferdialog.get());
        gruppe2->setObjectName(QStringLiteral("RadioGroup1"));
        gruppe2->setProperty("ItemIndex", 0);
        for (const char *name : {"CheckBox1", "CheckBox2"}) {
            auto *k = new QCheckBox(transferdialog.get());
            k->setObjectName(QString::fromLatin1(name));
        }
        tabelle_anlegen();
    }

    // The button is found by name under the main window, or under wurzel if one is given, on every
    // get and set rather than once. The setter turns off auto-exclusive first, so a radio button
    // can be unchecked as well as checked.
    Zugriff kasten(const QString &name, QObject *wurzel = nullptr)
    {
        auto finden = [this, name, wurzel] {
            QObject *w = wurzel ? wurzel : static_cast<QObject *>(umgebung.fenster.get());
            return w->findChild<QAbstractButton *>(name);
        };
        return {[finden] { return finden()->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                [finden](const QString &t) {
                    auto *b = finden();
                    b->setAutoExclusive(false);
                    b->setChecked(t == QLatin1String("1"));
                }};
    }

    // Same lookup as kasten, for a spin edit; its value is compared as text with 12 significant
    // digits.
    Zugriff spin(const char *name, QObject *wurzel = nullptr)
    {
        auto finden = [this, name, wurzel] {
            QObject *w = wurzel ? wurzel : static_cast<QObject *>(umgebung.fenster.get());
            return w->findChild<TFSpinEdit *>(QString::fromLatin1(name));
        };
        return {[finden] { return QString::number(double(finden()->Value()), 'g', 12); },
                [finden](const QString &t) { finden()->SetValue(t.toDouble()); }};
    }

    // Exposes an integer property of the object, such as a radio group's ItemIndex or a dialog's
    // FilterIndex, as text.
    Zugriff eigenschaft(QObject *o, const char *name)
    {
        return {[o, name] { return QString::number(o->property(name).toInt()); },
                [o, name](const QString &t) { o->setProperty(name, t.toInt()); }};
    }

    // Appends one row; the order of rows sets only the order of setting and checking, not the
    // order of keys in the file.
    void s(const QString &abschnitt, const QString &schluessel, const QString &standard,
           const QString &testwert, Zugriff z, Richtung r = beide, const QString &roh = QString())
    {
        tabelle.push_back({abschnitt, schluessel, standard, testwert, std::move(z), r, roh});
    }

    void tabelle_anlegen();

    // Calls every reader in turn, and each must report success; an ASSERT leaves this function at
    // the first one that fails. There is no reader for the undo count, which matches its row being
    // write-only.
    void alle_lesen()
    {
        Datensaetze &d = daten;
        ASSERT_TRUE(projektoptionen_lesen(d.projekt));
        ASSERT_TRUE(texteinstellungen_lesen(QStringLiteral("FangenButtons"), fangenknoepfe));
        ASSERT_TRUE(knopfzustaende_lesen(QStringLiteral("SichtbarButtons"), sichtbarknoepfe));
        ASSERT_TRUE(dateiliste_lesen(letztedateien, 6));
        ASSERT_TRUE(graueinstellungen_lesen(unterebenengrau, ebenengrau));
        ASSERT_TRUE(clipboardexport_lesen());
        ASSERT_TRUE(objekttransfer_lesen(transferdialog.get()));
        ASSERT_TRUE(darstellung_lesen());
        ASSERT_TRUE(stiftbreiten_lesen(stiftbreiten, stiftfarben, normbreite));
        ASSERT_TRUE(werkzeugeinstellungen_lesen(d.werkzeug));
        ASSERT_TRUE(zeichenhilfen_lesen(d.hilfen));
        ASSERT_TRUE(hilfslinien_lesen(d.hilfslinien));
        ASSERT_TRUE(mehrfachlinien_lesen());
        ASSERT_TRUE(freihandlinien_lesen(d.freihand, freihanddialog.get()));
        ASSERT_TRUE(vermassung_lesen(d.vermassung));
        ASSERT_TRUE(standardpfade_lesen(zeichnungsverzeichnis, importverzeichnis, bildverzeichnis,
                                        symbolverzeichnis, symbolbibliotheken[1], symbolbibliotheken[2],
                                        symbolbibliotheken[3], texturverzeichnis, texturbibliotheken[1],
                                        texturbibliotheken[2], texturbibliotheken[3]));
        ASSERT_TRUE(speicheroptionen_lesen(d.speichern));
        ASSERT_TRUE(bitmapspeichern_lesen(d.bild));
        ASSERT_TRUE(importeinheit_lesen(d.importeinheit));
    }

    // Uses the same order as alle_lesen, plus the undo count writer. There is no Mehrfachlinien
    // writer, which matches its rows being read-only, and the freehand writer is given the record
    // alone, without the dialog.
    void alle_schreiben()
    {
        Datensaetze &d = daten;
        ASSERT_TRUE(projektoptionen_schreiben(d.projekt));
        ASSERT_TRUE(texteinstellungen_schreiben(QStringLiteral("FangenButtons"), fangenknoepfe));
        ASSERT_TRUE(knopfzustaende_schreiben(QStringLiteral("SichtbarButtons"), sichtbarknoepfe));
        ASSERT_TRUE(dateiliste_schreiben(letztedateien, 6));
        ASSERT_TRUE(undoschritte_schreiben(undostufen));
        ASSERT_TRUE(graueinstellungen_schreiben(unterebenengrau, ebenengrau));
        ASSERT_TRUE(clipboardexport_schreiben());
        ASSERT_TRUE(objekttransfer_schreiben(transferdialog.get()));
        ASSERT_TRUE(darstellung_schreiben());
        ASSERT_TRUE(stiftbreiten_schreiben(stiftbreiten, stiftfarben, normbreite));
        ASSERT_TRUE(werkzeugeinstellungen_schreiben(d.werkzeug));
        ASSERT_TRUE(zeichenhilfen_schreiben(d.hilfen));
        ASSERT_TRUE(hilfslinien_schreiben(d.hilfslinien));
        ASSERT_TRUE(freihandlinien_schreiben(d.freihand));
        ASSERT_TRUE(vermassung_schreiben(d.vermassung));
        ASSERT_TRUE(standardpfade_schreiben(zeichnungsverzeichnis, importverzeichnis, bildverzeichnis,
                                            symbolverzeichnis, symbolbibliotheken[1], symbolbibliotheken[2],
                                            symbolbibliotheken[3], texturverzeichnis, texturbibliotheken[1],
                                            texturbibliotheken[2], texturbibliotheken[3]));
        ASSERT_TRUE(speicheroptionen_schreiben(d.speichern));
        ASSERT_TRUE(bitmapspeichern_schreiben(d.bild));
        ASSERT_TRUE(importeinheit_schreiben(d.importeinheit));
    }

    // Sets every row to its test value or its default; write-only rows are set as well, so their
    // writer has a value to write.
    void alle_setzen(bool testwerte)
    {
        for (const auto &k : tabelle)
            k.z.setzen(testwerte ? k.testwert : k.standard);
    }

    // Compares every row that a reader fills; each failure names its section and key.
    void erwarten(bool testwerte)
    {
        for (const auto &k : tabelle) {
            if (k.richtung == nurschreiben)
                continue;
            EXPECT_EQ(k.z.holen(), testwerte ? k.testwert : k.standard)
                << k.abschnitt.toStdString() << " / " << k.schluessel.toStdString();
        }
    }

    TEinstellungsumgebung umgebung;
    std::unique_ptr<QWidget> freihanddialog, transferdialog;
    Datensaetze daten;
    std::vector<Schluessel> tabelle;
};

// Adds one row per key. Key names such as Farbe, Faktor and Fadenkreuz occur in several sections,
// so a row is known by section and key together. Rows for Vermassung and Hilfslinien are added in
// two places each.
void EinstellungsdateiTest::tabelle_anlegen()
{
    Datensaetze &d = daten;
    const QString aktiv = QStringLiteral("1"), aus = QStringLiteral("0");

    QString a = QStringLiteral("Projektoptionen");
    // Key names are written exactly as they appear in the file, trailing colons and umlauts
    // included.
    s(a, u("varBlattformatBreite:"), "390", "420", ganz(d.projekt.blattbreite));
    s(a, u("varBlattformatHöhe:"), "270", "297", ganz(d.projekt.blatthoehe));
    s(a, "Einheitenname", "m", "cm", text(d.projekt.einheitenname));
    s(a, "Einheit", "3", "2", ganz(d.projekt.einheit));
    s(a, "Faktor", "0.001", "0.1", zahl(d.projekt.einheitenfaktor));
    s(a, u("Maßstab"), "100", "50", zahl(d.projekt.massstab));
    s(a, "Blatt fix", aus, aktiv, kasten("CheckBox11"));
    s(a, u("Flächen in Hintergrund"), aus, aktiv, kasten("CheckBox27"));
    s(a, u("Vieleck über Innenkreis"), aus, aktiv, kasten("CheckBox28"));
    s(a, u("Gefülltes Vieleck über Innenkreis"), aus, aktiv, kasten("CheckBox29"));

    // Nine snap buttons and eleven visibility buttons, written as Button0 and up. Snap buttons
    // default to unchecked and visibility buttons to checked; the test values flip both.
    for (int i = 0; i < 9; ++i)
        s("FangenButtons", "Button" + QString::number(i), aus, aktiv, kasten(fangenknoepfe[i]));
    for (int i = 0; i < 11; ++i)
        s("SichtbarButtons", "Button" + QString::number(i), aktiv, aus, kasten(sichtbarknoepfe[i]));

    a = QStringLiteral("Texteinstellungen");
    s(a, "DefFontName", "Arial", u("Süd Sans"), text(editorschriftname));
    // The text height is kept as text, so its default keeps the decimal comma of "3,5".
    s(a, "DefTextHeigth", "3,5", "5", text(editorschrifthoehe));
    s(a, "Zeilenbreite", "150", "80", text(editorzeilenbreite));
    s(a, "Zeilenabstand", "100", "120", text(editorzeilenabstand));
    s(a, "Absatzformat", "4", "2", text(editorabsatzformat));
    s(a, "Editorzoom", "5", "7", ganz(editorzoom));
    s(a, "Farbe1", "0", "255", ganz(textfarbe));
    s(a, "Farbe2", "0", "65280", ganz(textzweitfarbe));
    a = QStringLiteral("Vermassung");
    s(a, "Umfang", aus, aktiv, kasten("CheckBox17"));
    s(a, "Putzan", aus, aktiv, kasten("CheckBox26"));
    s(a, "Putz", "2", "1.5", spin("FSpinEdit21"));
    // The catalogue key is tied to whether Detailpanel is hidden. isHidden is used instead of
    // isVisible because the window is never shown, and isVisible would then stay false.
    s("Symbolkatalog", "zeigen", aus, aktiv,
      {[this] { return umgebung.element<QWidget>("Detailpanel")->isHidden() ? QStringLiteral("0") : QStringLiteral("1"); },
       [this](const QString &t) { umgebung.element<QWidget>("Detailpanel")->setVisible(t == QLatin1String("1")); }});
    s("Gruppen", "mit Namen", aktiv, aus, kasten("CheckBox18"));
    s("Zoom", "Mausrad", aktiv, aus, kasten("Mauszoom"));
    s("Schutz", "nicht zeichnen", aus, aktiv, ganz(ebenenschutz_aktiv));
    // Only the file text "1" is checked. The same variable is read back under the key
    // "Hilfslinien" in the print rows below.
    s("Drucken", "Keine Hilfslinien", "", "1", ganz(druckohnehilfslinien), nurschreiben, "1");

    // Recent files fill slots 1 to 6 of letztedateien but are written as Datei0 to Datei5; each
    // one defaults to empty.
    for (int i = 0; i < 6; ++i)
        s("Dateien", "Datei" + QString::number(i), "", "/zeichnungen/plan" + QString::number(i) + ".kdz",
          text(letztedateien[size_t(i) + 1]));
    s("Undoschritte", "Anzahl", "", "100", ganz(undostufen), nurschreiben, "100");
    s("Graueinstellungen", "Planteile", aus, aktiv, ganz(ebenengrau));
    s("Graueinstellungen", "Folien", aus, aktiv, ganz(unterebenengrau));
    a = QStringLiteral("Hilfslinien");
    s(a, "Abstand", "1", "2.5", spin("FSpinEdit3"));
    s(a, "PAbstand", "1", "3.25", spin("FSpinEdit5"));
    s(a, "kwinkel", "45", "30", spin("FSpinEdit6"));
    s(a, "kteiler", "50", "25", spin("FSpinEdit7"));
    s("Clipboard", "Clipboardexport", "0", "2", ganz(zwischenablageformat));
    a = QStringLiteral("Ebene aktivieren");
    // The transfer mode is the ItemIndex of RadioGroup1 in the transfer dialog, default 0, test
    // value 2.
    s(a, "Objekttransfer", "0", "2",
      eigenschaft(transferdialog->findChild<QObject *>(QStringLiteral("RadioGroup1")), "ItemIndex"));
    s(a, "anpassen", aktiv, aus, kasten("CheckBox1", transferdialog.get()));
    s(a, "kopieren", aktiv, aus, kasten("CheckBox2", transferdialog.get()));
    a = QStringLiteral("Darstellung");
    s(a, "Fadenkreuz", "0", "1", ganz(fadenkreuzfarbe));
    s(a, "Referenzpunkt", "0", "2", ganz(referenzpunktfarbe));
    s(a, "Objekte", "2", "0", ganz(objektfarbmodus));
    s(a, "Markierung", "3", "1", ganz(markierungsfarbmodus));
    s(a, "optimiert", aus, aktiv, ganz(optimiertzeichnen));

    a = QStringLiteral("Stiftbreiten");
    s(a, "Normbreite", aktiv, aus, ganz(normbreite));
    // Pens 1 to 8 default to the widths and colours in these arrays; pens 9 to 24 default to width
    // 10000 and colour 8421504. Pen width 0 is only written, as "0".
    const char *normbreiten[9] = {"0", "1800", "2500", "3500", "5000", "7000", "10000", "14000", "20000"};
    const char *normfarben[9] = {"8421504", "33023", "0", "65535", "255", "16711680", "16711935", "16776960", "65280"};
    s(a, "StiftBreite0", "0", "0", ganz(stiftbreiten[0]), nurschreiben, "0");
    // Test width of pen n is 2500 + 250n, so pen 4 gets 3500, which the file holds as "0,35", one
    // ten-thousandth.
    for (int n = 1; n <= 24; ++n)
        s(a, "StiftBreite" + QString::number(n), n <= 8 ? normbreiten[n] : "10000",
          QString::number(2500 + 250 * n), ganz(stiftbreiten[size_t(n)]));
    // Colours run from 0 to 24, one more than the widths that can be read back; the test colour of
    // pen n is 1000 + n.
    for (int n = 0; n <= 24; ++n)
        s(a, "StiftFarbe" + QString::number(n), n <= 8 ? normfarben[n] : "8421504",
          QString::number(1000 + n), ganz(stiftfarben[size_t(n)]));
    a = QStringLiteral("Stifte");
    s(a, "Zeichenstift", "3", "7", ganz(zeichenstift));
    s(a, "Wandstift", "3", "8", ganz(wandstift));
    s(a, "Tuerstift", "3", "9", ganz(tuerstift));
    s(a, "Fensterstift", "3", "10", ganz(fensterstift));
    s(a, "Freihandstift", "5", "11", ganz(freihandstift));
    s(a, u("Freihandglätten"), aus, aktiv, kasten("CheckBox25"));
    s(a, "Nischenstift", "3", "12", ganz(nischenstift));
    s(a, "Nischenstil", "1", "4", ganz(nischenstil));
    s(a, "Wandstil", "1", "5", ganz(wandstil));
    s(a, u("Brüstungsstift"), "3", "13", ganz(bruestungsstift));
    s(a, u("Türbogenstift"), "0", "14", ganz(tuerbogenstift));
    s(a, "Hinweisstil", "0", "6", ganz(hinweisstil));
    s(a, "Hinweisstift", "3", "15", ganz(hinweisstift));
    s(a, "Hinweispfeil", "4", "200", ganz(hinweispfeil));
    s(a, "Tuerstil", "1", "7", ganz(tuerstil));
    s(a, "Fensterstil", "1", "8", ganz(fensterstil));
    s(a, "Hintergrundfarbe", "16776960", "12345", ganz(mauerhintergrundfarbe));
    s(a, "Hintergrund", aus, aktiv, ganz(mauerhintergrund));

    a = QStringLiteral("Werkzeugeinstellungen");
    // Tool radius and chamfer length get fractional test values, so the decimal separator is
    // exercised in both directions.
    s(a, "Abrundungsradius:", "5", "2.5", zahl(d.werkzeug.abrundungsradius));
    s(a, u("Fasenlänge:"), "5", "7.75", zahl(d.werkzeug.fasenlaenge));
    s(a, "Blinkmodus", aus, aktiv, ganz(d.werkzeug.blinkend));
    s(a, "Farbe", "65280", "255", ganz(d.werkzeug.markierungsfarbe));
    s(a, u("Übernehmen"), aus, aktiv, kasten("CheckBox15"));

    a = QStringLiteral("Zeichenhilfen");
    TZeichenhilfen &h = d.hilfen;
    // The drawing aids record holds display, grid, snap and selection options; every field gets a
    // test value that differs from its default.
    s(a, "Koordinaten in", "1", "2", ganz(h.koordinatenanzeige));
    s(a, u("Größenangaben"), aktiv, aus, ganz(h.groessenangaben));
    s(a, "Fadenkreuz", aktiv, aus, ganz(h.fadenkreuz));
    s(a, "Refpoint", aktiv, aus, ganz(h.referenzpunktanzeigen));
    s(a, "Nullpunkt sichtbar", aktiv, aus, ganz(h.nullpunktanzeigen));
    s(a, "Blattrand", aktiv, aus, ganz(h.blattrandanzeigen));
    s(a, "Heftrandlinks", aus, aktiv, ganz(h.heftrandlinks));
    s(a, "Layoutmodus", aktiv, aus, ganz(h.layoutmodus));
    s(a, "Rasterabstand", "10", "2.5", zahl(h.rasterabstand));
    s(a, "YRasterabstand", "10", "1.25", zahl(h.yrasterabstand));
    s(a, "Rasterwinkel", "0", "-12.5", zahl(h.rasterwinkel));
    s(a, "RasterMasstabsabhaengig", aus, aktiv, ganz(h.rastermassstabsunabhaengig));
    s(a, "WinkelRaster", aus, aktiv, ganz(h.winkelraster));
    s(a, "Schrittweite", "15", "7.5", zahl(h.winkelschritt));
    s(a, "ImmerBenutzen", aus, aktiv, ganz(h.winkelrasterimmer));
    s(a, "Orthogonal", aus, aktiv, ganz(h.orthogonal));
    s(a, "LaengenRaster", aus, aktiv, ganz(h.laengenraster));
    s(a, "Fangaktiv", aktiv, aus, ganz(h.fangaktiv));
    s(a, "Fangradius", "5", "12", ganz(h.fangradius));
    s(a, "Fangen_afap", aktiv, aus, ganz(h.fangaktiveunterebene));
    s(a, "Fangen_sfap", aktiv, aus, ganz(h.fangsichtbareunterebenen));
    s(a, "Fangen_sfsp", aktiv, aus, ganz(h.fangalleebenen));
    s(a, "a1", aktiv, aus, ganz(h.auswahlaktiveunterebene));
    s(a, "a2", aktiv, aus, ganz(h.auswahlsichtbareunterebenen));
    s(a, "a3", aus, aktiv, ganz(h.auswahlalleebenen));
    s(a, "a4", aktiv, aus, ganz(h.auswahlebeneaktivieren));
    s(a, "a5", aus, aktiv, ganz(h.auswahlausnahmealles));
    s(a, "EditierteVermassung", aktiv, aus, ganz(h.editiertebemassunganzeigen));
    s(a, "Gruppen", aktiv, aus, ganz(h.symboleanzeigen));
    s(a, "Projektdaten", aus, aktiv, ganz(h.platzhalteranzeigen));
    // The writer takes the colours from the current drawing colours.
    s(a, u("Primärfarbe"), "0", "4227327",
      {[&h] { return QString::number(h.zeichenfarbe); },
       [&h](const QString &t) { h.zeichenfarbe = zeichenfarbe = t.toInt(); }});
    s(a, u("Sekundärfarbe"), "16581375", "8388736",
      {[&h] { return QString::number(h.flaechenfarbe); },
       [&h](const QString &t) { h.flaechenfarbe = flaechenfarbe = t.toInt(); }});
    s("Updates", "automatisch", aktiv, aus, ganz(updatesautomatisch));

    a = QStringLiteral("Hilfslinien");
    s(a, "Art", "5", "2", ganz(d.hilfslinien.art));
    s(a, "verschiebbar", aktiv, aus, ganz(d.hilfslinien.verschiebbar));
    s(a, "Farbe", "0", "16711680", ganz(d.hilfslinien.farbe));
    s(a, "Teilung", "50", "33.5", zahl(d.hilfslinien.teilung));
    s(a, "Winkel", "45", "60.25", zahl(d.hilfslinien.winkel));

    // Never written by the program; the user edits it.
    a = QStringLiteral("Mehrfachlinien");
    // All six entries of each list share one key and one semicolon list, and each row checks its
    // own slot. darstellen "0;1;0;1;0;1;" gives 1 in even slots. The Abstand list mixes comma and
    // point and reads as 2.5 times i. Defaults: Abstand 5(i-1), Stil 1, 1, 2, 3, 4, 5.
    for (int i = 1; i <= 6; ++i) {
        const char *darstellen_roh = "0;1;0;1;0;1;";
        s(a, "darstellen", "1", QString::number(i % 2 == 0 ? 1 : 0), ganz(mehrfachliniendarstellen[size_t(i)]),
          nurlesen, darstellen_roh);
        s(a, "Abstand", QString::number(5 * (i - 1)), QString::number(2.5 * i),
          zahl(mehrfachlinienabstaende[size_t(i)]), nurlesen, "2,5;5.0;7,5;10;12.5;15;");
        s(a, "Stift", "1", QString::number(i + 2), ganz(mehrfachlinienstifte[size_t(i)]), nurlesen,
          "3;4;5;6;7;8;");
        s(a, "Stil", i <= 2 ? "1" : QString::number(i - 1), QString::number(7 - i),
          ganz(mehrfachlinienstile[size_t(i)]), nurlesen, "6;5;4;3;2;1;");
        s(a, "Farbe", "0", QString::number(100 * i), ganz(mehrfachlinienfarben[size_t(i)]), nurlesen,
          "100;200;300;400;500;600;");
    }

    a = QStringLiteral("FreihandLinien");
    s(a, u("Überstand relativ"), "10", "12.5", zahl(d.freihand.ueberstandrelativ));
    s(a, u("Überstand absolut"), "3", "4.5", zahl(d.freihand.ueberstandabsolut));
    s(a, "Auslenkung", "8", "6", zahl(d.freihand.auslenkungen));
    s(a, "Faktor", "3", "2.25", zahl(d.freihand.faktor));
    s(a, u("Relativer Überstand"), aus, aktiv, ganz(d.freihand.relativ));
    s(a, "Beschleunigte Bildschirmdarstellung", aktiv, aus, ganz(d.freihand.beschleunigt));

    a = QStringLiteral("Vermassung");
    TVermassOpt &v = d.vermassung;
    s(a, "&architektengerechte Darstellung", "4", "2", ganz(v.nachkommastellen));
    s(a, u("&Maßtext automatisch positionieren"), "0", "1", ganz(v.masszahlmanuell));
    s(a, u("MaßlinienÜberstand:"), "1.5", "2.25", zahl(v.masslinienueberstand));
    s(a, u("MaßlinienStift:"), "3", "6", ganz(v.masslinienstift));
    s(a, u("MaßlinienHilfslinienstift"), "3", "7", ganz(v.masshilfslinienstift));
    s(a, u("MaßhilfslinienLänge:"), "2.5", "4.75", zahl(v.masshilfslinienlaenge));
    s(a, u("MaßhilfslinienÜberstand:"), "2.5", "1.25", zahl(v.masshilfslinienueberstand));
    // The default is built from the float 1.414f in zahl's own format, so it matches the read-back
    // value to 12 digits, whatever that float widens to.
    s(a, u("MaßlinienbegrenzungenGröße:"), QString::number(double(1.414f), 'g', 12), "3.5",
      zahl(v.massbegrenzungsgroesse));
    s(a, u("MaßlinienbegrenzungenStift:"), "3", "9", ganz(v.massbegrenzungsstift));
    s(a, u("Symbollänge:"), "20", "12.5", zahl(v.winkelsymbolgroesse));
    s(a, "Font:", "Arial", "Courier New", text(v.bemassungsfont));
    s(a, u("Texthöhe:"), "3.5", "5.25", zahl(v.masstexthoehe));
    s(a, "tth", "2.5", "1.75", zahl(v.toleranzhoehe));
    s(a, "EditFarbe", "16711871", "255", ganz(v.editiertemasszahlfarbe));
    s(a, "EditDrucken", aus, aktiv, ganz(v.editiertemasszahldrucken));
    s(a, "mastexthoeheabhaengig", aus, aktiv, ganz(v.texthoehenmassstabsabhaengig));
    s(a, "AuchbeimMessen", aus, aktiv, ganz(auchbeimmessen));
    s(a, "Masslinienabstand", "10", "8.5", zahl(v.masslinienabstand1));
    s(a, "mtp", "0", "2", ganz(v.masszahlposition));
    s(a, "flags", "0", "129", ganz(v.zeichenflags));
    s(a, "tol", "0", "5", ganz(v.toleranzflags));
    s(a, "ende", "0", "3", ganz(v.massbegrenzungsart));
    // Tolerance texts are plain text with a sign and a decimal comma; they must stay text and
    // never be treated as numbers.
    s(a, "tol1", "", "+0,1", text(v.toleranztextoben));
    s(a, "tol2", "", "-0,2", text(v.toleranztextunten));
    s(a, "mlabstand", "10", "8.5", zahl(v.masslinienabstand2));
    s(a, "kotengroesse", "4", "6.5", zahl(v.kotengroesse));
    s(a, "Fensterhoehe", "1000", "1250.5", zahl(fensterhoehe));
    s(a, "messtexthoehe", "16", "20", ganz(messtexthoehe));
    s(a, "Vortextflag", aus, aktiv, ganz(masstextvoraktiv));
    s(a, "Nachtextflag", aus, aktiv, ganz(masstextnachaktiv));
    s(a, "Vortext", "", u("Ø"), text(masstextvor));
    s(a, "Nachtext", "", u("€ netto"), text(masstextnach));

    a = QStringLiteral("Standardpfade");
    // The import and bitmap folders default to the working directory, and drawings to its
    // Zeichnungen subfolder with a trailing slash.
    const QString arbeit = QDir::currentPath();
    s(a, "Standard_Zeichnung", arbeit + "/Zeichnungen/", "/plaene/", text(zeichnungsverzeichnis));
    s(a, "Standard_Import", arbeit, "/import", text(importverzeichnis));
    s(a, "Standard_Bitmaps", arbeit, "/bilder", text(bildverzeichnis));
    // Without the key the folder stays as it was.
    s(a, "Standard_Symbole", "/symbole/alt", "/symbole/alt", text(symbolverzeichnis));
    // Library slots 1 to 3 of symbols and textures default to empty; the symbol test paths contain
    // an umlaut and a space.
    for (int i = 1; i <= 3; ++i) {
        s(a, "Bibliothek_" + QString::number(i), "", u("/bibliothek ä") + QString::number(i),
          text(symbolbibliotheken[size_t(i)]));
        s(a, "Texturen_" + QString::number(i), "", "/texturen" + QString::number(i),
          text(texturbibliotheken[size_t(i)]));
    }
    s(a, "Texturen", "/texturen/alt", "/texturen/alt", text(texturverzeichnis));
    s(a, "ZQQ", "", "/makros", text(makropfad));
    s(a, "Autostart", "", "/makros/start.zqq", text(autostartmakro));

    a = QStringLiteral("Speichern");
    TSpeicherOptionen &o = d.speichern;
    s(a, "Automatisch speichern", aktiv, aus, ganz(o.autosave));
    s(a, "Alle", "600000", "300000", ganz(o.intervall));
    s(a, "Sicherheitskopie anlegen", aktiv, aus, ganz(o.sicherheitskopie));
    s(a, "Autosave loeschen", aus, aktiv, ganz(o.autosaveloeschen));
    s(a, "bei Programmende", "1", "2", ganz(o.beiprogrammende));
    s(a, "DXFSplinemodus", "1", "0", ganz(o.dxfsplinemodus));
    s(a, "DXFSchraffur", aktiv, aus, ganz(o.dxfschraffur));
    s(a, "DXFHilfslinien", aktiv, aus, ganz(o.dxfhilfslinien));
    s(a, "DXFunsichtbar", aktiv, aus, ganz(o.dxfunsichtbar));
    s(a, "Autosaveverzeichnis", aus, aktiv, ganz(o.autosaveverzeichnis));
    s(a, "Autosavepfad", "", "/sicherung", text(o.autosavepfad));
    s(a, "Bogen360", aus, aktiv, ganz(o.bogen360));

    // Written by the print settings dialog, read here.
    a = QStringLiteral("Drucken");
    // For these read-only rows the test value matches roh, so reading roh back from the file must
    // give the test value.
    s(a, "Funktion", "0", "2", ganz(druckmethode), nurlesen, "2");
    s(a, "Segmente", "1", "0", ganz(segmentgroesse), nurlesen, "0");
    s(a, "Texturgrenze", aktiv, aus, ganz(texturgrenze), nurlesen, "0");
    s(a, "Hilfslinien", aus, aktiv, ganz(druckohnehilfslinien), nurlesen, "1");
    s(a, "PDFoptimieren", aus, aktiv, ganz(pdfoptimieren), nurlesen, "1");
    // Without the key the item stays as the form defines it.
    s("PLA-Export", "aktiv", aktiv, aktiv,
      {[this] { return umgebung.element<QAction>("Pla1")->isVisible() ? QStringLiteral("1") : QStringLiteral("0"); },
       [this](const QString &t) { umgebung.element<QAction>("Pla1")->setVisible(t == QLatin1String("1")); }},
      nurlesen, "1");

    a = QStringLiteral("BitmapSpeichern");
    s(a, "Breite", "640", "1024", ganz(d.bild.breite));
    s(a, "Hoehe", "480", "768", ganz(d.bild.hoehe));
    s(a, "Aufloesung", "4", "14", ganz(d.bild.aufloesung));
    s(a, "Format", "0", "2", ganz(d.bild.format));
    s(a, "Farben", "0", "1", ganz(d.bild.farben));
    s(a, "Qualitaet", "0", "4", ganz(d.bild.qualitaet));
    s(a, "AlsBlatt", aus, aktiv, ganz(d.bild.alsblatt));
    s(a, "DPI", "0", "3", ganz(d.bild.dpi));

    // The section name contains an umlaut and a hyphen, so it is built with u.
    a = u("Skalierungs-Maßstab oder Blattformat einstellen");
    s(a, "Import-EinheitIndex", "0", "3", ganz(d.importeinheit.index));
    s(a, "Import-EinheitFaktor", "1000", "0.5", zahl(d.importeinheit.faktor));
    // The import filter is the FilterIndex property of OpenDialog3, found under the main window.
    s(a, "Importfilter", "1", "4",
      eigenschaft(umgebung.fenster->findChild<QObject *>(QStringLiteral("OpenDialog3")), "FilterIndex"));
}

// The freehand dialog's controls follow the record.
Zugriff freihandsteuerung(QWidget *dialog, const char *name)
{
    // Only the getter is used; it reads the dialog's spin edit, and the setter ignores its text.
    return {[dialog, name] {
                return QString::number(double(dialog->findChild<TFSpinEdit *>(QString::fromLatin1(name))->Value()), 'g', 12);
            },
            [](const QString &) {}};
}

// Letters of names in alternating case, umlauts in capitals.
QString gemischt(const QString &name)
{
    QString ergebnis;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // Only ASCII letters alternate, by their position in the whole string, so "Stifte" becomes
        // "sTiFtE". ä, ö and ü become capitals, and ß and all other characters stay as they are.
        if (c.unicode() < 128 && c.isLetter())
            ergebnis += i % 2 ? c.toUpper() : c.toLower();
        else if (QStringLiteral("äöü").contains(c))
            ergebnis += c.toUpper();
        else
            ergebnis += c;
    }
    return ergebnis;
}

TEST_F(EinstellungsdateiTest, OhneDateiGibtJederSchluesselSeinenStandard)
{
    // Test values are set first, so the check shows that each reader sets its default rather than
    // keeping the old value, and that reading makes no file.
    alle_setzen(true);
    alle_lesen();
    erwarten(false);
    EXPECT_FALSE(QFile::exists(umgebung.datei())) << "reading creates no file";
}

TEST_F(EinstellungsdateiTest, JederSchluesselWirdGeschriebenUndZurueckgelesen)
{
    // After writing, each written key must exist, and write-only keys must hold roh exactly.
    // Read-only keys are then added by hand. Reading after a reset to defaults must give back
    // every test value.
    alle_setzen(true);
    alle_schreiben();
    {
        TIniFile ini(umgebung.datei());
        for (const auto &k : tabelle) {
            if (k.richtung == nurlesen)
                continue;
            EXPECT_TRUE(ini.ValueExists(k.abschnitt, k.schluessel))
                << k.abschnitt.toStdString() << " / " << k.schluessel.toStdString();
            if (k.richtung == nurschreiben)
                EXPECT_EQ(ini.ReadString(k.abschnitt, k.schluessel, QString()), k.roh) << k.schluessel.toStdString();
        }
        // The TIniFile goes out of scope with this block, before the readers open the file.
        for (const auto &k : tabelle)
            if (k.richtung == nurlesen)
                ini.WriteString(k.abschnitt, k.schluessel, k.roh);
    }
    alle_setzen(false);
    alle_lesen();
    erwarten(true);
    // The freehand dialog shows what was read.
    EXPECT_EQ(freihandsteuerung(freihanddialog.get(), "ueb_val").holen(), "12.5");
    EXPECT_EQ(freihanddialog->findChild<QObject *>(QStringLiteral("freihandart_radiogrp"))->property("ItemIndex").toInt(), 0);
}

TEST_F(EinstellungsdateiTest, ZahlenStehenMitDemDeutschenDezimalkomma)
{
    // Numbers are written with a decimal comma: 2.5, 2.25, and pen width 3500 as "0,35". The file
    // uses CR LF, and the key Maßstab appears with its umlaut as a single byte.
    alle_setzen(true);
    alle_schreiben();
    TIniFile ini(umgebung.datei());
    EXPECT_EQ(ini.ReadString("Zeichenhilfen", "Rasterabstand", QString()), "2,5");
    EXPECT_EQ(ini.ReadString("Vermassung", u("MaßlinienÜberstand:"), QString()), "2,25");
    EXPECT_EQ(ini.ReadString("Stiftbreiten", "StiftBreite4", QString()), "0,35");
    QFile f(umgebung.datei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("[Projektoptionen]\r\nvarBlattformatBreite:=420\r\n"));
    EXPECT_TRUE(bytes.contains("Ma\xdf" "stab=50")) << "umlauts as single Windows-1252 bytes";
}

// The values the program wrote, put into a file by hand: Windows-1252, CR LF, section and key
// names in another case, numbers with a decimal point.
TEST_F(EinstellungsdateiTest, VonHandGeschriebeneDateiWirdGelesen)
{
    // Builds a file by hand from what was written. Every row except the write-only ones adds a
    // line "mixed-case key=value" under its section, with sections in the order first met.
    // Read-only rows use roh.
    alle_setzen(true);
    alle_schreiben();
    QHash<QString, QStringList> abschnitte;
    QStringList reihenfolge;
    {
        TIniFile ini(umgebung.datei());
        for (const auto &k : tabelle) {
            if (k.richtung == nurschreiben)
                continue;
            QString wert = k.richtung == nurlesen ? k.roh : ini.ReadString(k.abschnitt, k.schluessel, QString());
            // Numbers with a comma get a point; lists and texts stay.
            bool zahl = false;
            // A value is treated as a number if it parses once commas become points. It then gets
            // points, unless it is a list with ';' or starts with a sign. So "2,5" becomes "2.5",
            // while "+0,1", "-12,5" and "2,5;5.0;…" are left as written.
            QString(wert).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&zahl);
            if (zahl && !wert.contains(QLatin1Char(';')) && !wert.startsWith(QLatin1Char('+')) &&
                !wert.startsWith(QLatin1Char('-')))
                wert.replace(QLatin1Char(','), QLatin1Char('.'));
            if (!abschnitte.contains(k.abschnitt))
                reihenfolge << k.abschnitt;
            const QString zeile = gemischt(k.schluessel) + QLatin1Char('=') + wert;
            // Rows with the same key and value, such as the six rows of one Mehrfachlinien list,
            // give a single line.
            if (!abschnitte[k.abschnitt].contains(zeile))
                abschnitte[k.abschnitt] << zeile;
        }
    }
    QString text = QStringLiteral("; von Hand geschrieben\n");
    for (const QString &a : reihenfolge)
        text += QLatin1Char('[') + gemischt(a) + QStringLiteral("]\n") + abschnitte[a].join(QLatin1Char('\n')) +
                QStringLiteral("\n\n");
    // The checked bytes show that von_hand writes CR LF, and that the blank line after each
    // section comes before the mixed-case section name.
    umgebung.von_hand(text);
    QFile f(umgebung.datei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.readAll().contains("\r\n[sTiFtE]\r\n"));
    f.close();

    alle_setzen(false);
    alle_lesen();
    erwarten(true);
}

// Damaged strict integers and numbers give the key's default; the keys after them are read.
TEST_F(EinstellungsdateiTest, BeschaedigteWerteGebenIhrenStandard)
{
    // A file of test values is damaged one key at a time. Damaged keys must read as their defaults
    // and all others as their test values, so one bad value never stops the rest of its section.
    // Trailing letters, two separators, an overflowing exponent, "nan", a fraction for an integer
    // and empty text all count as damaged.
    alle_setzen(true);
    alle_schreiben();
    struct Schaden {
        const char *abschnitt;
        const char *schluessel;
        const char *text;
    };
    const Schaden schaeden[] = {
        {"Projektoptionen", "varBlattformatBreite:", "breit"},
        {"Projektoptionen", "varBlattformatHöhe:", ""},
        {"Projektoptionen", "Einheit", "3x"},
        {"Projektoptionen", "Faktor", "0,0,1"},
        {"Texteinstellungen", "Editorzoom", "groß"},
        {"Vermassung", "Putz", "dick"},
        {"Hilfslinien", "kteiler", "1e999"},
        {"Stiftbreiten", "StiftBreite3", "fett"},
        {"Stiftbreiten", "StiftFarbe12", "rot"},
        {"Werkzeugeinstellungen", "Abrundungsradius:", "rund"},
        {"Zeichenhilfen", "Koordinaten in", "polar"},
        {"Zeichenhilfen", "Rasterabstand", "nan"},
        {"Zeichenhilfen", "Fangradius", ""},
        {"Hilfslinien", "Farbe", "blau"},
        {"Hilfslinien", "Teilung", "halb"},
        {"FreihandLinien", "Faktor", "?"},
        {"Vermassung", "&architektengerechte Darstellung", "vier"},
        {"Vermassung", "Texthöhe:", "3,5mm"},
        {"Vermassung", "EditFarbe", "$xyz"},
        {"Vermassung", "flags", "-"},
        {"Vermassung", "mlabstand", "zehn"},
        {"Vermassung", "messtexthoehe", "16.5"},
        {"Speichern", "Alle", "bald"},
        {"Speichern", "bei Programmende", "fragen"},
        {"Speichern", "DXFSplinemodus", "genau"},
        {"Drucken", "Funktion", "auto"},
        {"Drucken", "Segmente", "viele"},
    };
    {
        TIniFile ini(umgebung.datei());
        // Read-only keys are added as well, so their test values are expected along with the rest.
        for (const auto &k : tabelle)
            if (k.richtung == nurlesen)
                ini.WriteString(k.abschnitt, k.schluessel, k.roh);
        for (const auto &sch : schaeden)
            ini.WriteString(u(sch.abschnitt), u(sch.schluessel), u(sch.text));
    }
    alle_setzen(false);
    alle_lesen();
    for (const auto &k : tabelle) {
        if (k.richtung == nurschreiben)
            continue;
        bool beschaedigt = false;
        // A row counts as damaged only if both its section and key match a damage entry.
        for (const auto &sch : schaeden)
            beschaedigt |= k.abschnitt == u(sch.abschnitt) && k.schluessel == u(sch.schluessel);
        EXPECT_EQ(k.z.holen(), beschaedigt ? k.standard : k.testwert)
            << k.abschnitt.toStdString() << " / " << k.schluessel.toStdString();
    }
}

TEST_F(EinstellungsdateiTest, Randfaelle)
{
    struct Fall {
        const char *name;
        const char *datei;
        std::function<void()> pruefen;
    };
    Datensaetze &d = daten;
    // Each case is a complete file, and its checks cover only what the case name states.
    const Fall faelle[] = {
        {"unit code 9 is metres whatever the name", "[Projektoptionen]\nEinheit=9\nEinheitenname=ft\n",
         [&] { EXPECT_EQ(d.projekt.einheit, 3); EXPECT_EQ(d.projekt.einheitenname, "m"); }},
        {"unit code 8 stays", "[Projektoptionen]\nEinheit=8\nEinheitenname=mls\n",
         [&] { EXPECT_EQ(d.projekt.einheit, 8); EXPECT_EQ(d.projekt.einheitenname, "mls"); }},
        {"a unit code that would wrap into the byte is metres", "[Projektoptionen]\nEinheit=259\n",
         [&] { EXPECT_EQ(d.projekt.einheit, 3); }},
        {"factor 0.0001 with a point reads as 0.001", "[Projektoptionen]\nFaktor=0.0001\n",
         [&] { EXPECT_EQ(d.projekt.einheitenfaktor, 0.001); }},
        {"factor 0,0001 with a comma reads as 0.001", "[Projektoptionen]\nFaktor=0,0001\n",
         [&] { EXPECT_EQ(d.projekt.einheitenfaktor, 0.001); }},
        {"an empty font name reads as Arial", "[Texteinstellungen]\nDefFontName=\nDefTextHeigth=\n",
         [&] { EXPECT_EQ(editorschriftname, "Arial"); EXPECT_EQ(editorschrifthoehe, "3,5"); }},
        {"a letter under Farbe1 clears both text colours", "[Texteinstellungen]\nFarbe1=x\nFarbe2=255\n",
         [&] { EXPECT_EQ(textfarbe, 0); EXPECT_EQ(textzweitfarbe, 0); }},
        {"a text in SichtbarButtons is down, in FangenButtons up",
         "[SichtbarButtons]\nButton3=ja\n[FangenButtons]\nButton3=ja\n",
         [&] {
             EXPECT_TRUE(umgebung.element<QToolButton>("ToolButton14")->isChecked());
             EXPECT_FALSE(umgebung.element<QToolButton>("ToolButton44")->isChecked());
         }},
        {"Segmente 5 reads as 1", "[Drucken]\nSegmente=5\n", [&] { EXPECT_EQ(segmentgroesse, 1); }},
        {"Segmente 255 reads as 1", "[Drucken]\nSegmente=255\n", [&] { EXPECT_EQ(segmentgroesse, 1); }},
        {"a stretch flag is never read", "[Drucken]\nStretch0=1\nstretch1=1\n",
         [&] { EXPECT_EQ(stretch0, 0); EXPECT_EQ(stretch1, 0); }},
        {"a width of 0.25 with a point is 2500", "[Stiftbreiten]\nStiftBreite2=0.25\nStiftBreite10=0,25\n",
         [&] { EXPECT_EQ(stiftbreiten[2], 2500); EXPECT_EQ(stiftbreiten[10], 2500); }},
        {"two entries of Stil keep the rest", "[Mehrfachlinien]\nStil=7;8;\n",
         [&] {
             EXPECT_EQ(mehrfachlinienstile[1], 7);
             EXPECT_EQ(mehrfachlinienstile[2], 8);
             // Only the first two entries are given, so slots 3 to 6 keep their defaults: slot 3
             // is 2 and slot 6 is 5.
             EXPECT_EQ(mehrfachlinienstile[3], 2);
             EXPECT_EQ(mehrfachlinienstile[6], 5);
         }},
        {"a damaged list entry keeps those before it", "[Mehrfachlinien]\nStift=9;x;9;\nFarbe=5;6;\n",
         [&] {
             EXPECT_EQ(mehrfachlinienstifte[1], 9);
             // The damaged entry "x" leaves slot 2 at its default of 1. The Farbe list is read on
             // its own and fills slot 2 with 6.
             EXPECT_EQ(mehrfachlinienstifte[2], 1);
             EXPECT_EQ(mehrfachlinienfarben[2], 6);
         }},
        {"a list longer than its array", "[Mehrfachlinien]\nFarbe=1;2;3;4;5;6;7;8;9;\n",
         [&] { EXPECT_EQ(mehrfachlinienfarben[6], 6); }},
        {"malformed Masslinienabstand reads as 10 and mlabstand still decides",
         "[Vermassung]\nMasslinienabstand=weit\nmlabstand=7,5\nkotengroesse=3\n",
         [&] {
             // The malformed value gives the default 10 for the first spacing; mlabstand still
             // sets the second spacing to 7.5.
             EXPECT_EQ(d.vermassung.masslinienabstand1, 10);
             EXPECT_EQ(d.vermassung.masslinienabstand2, 7.5);
             EXPECT_EQ(d.vermassung.kotengroesse, 3);
         }},
        {"an import factor that is no number gives 0 and 1000, the filter is still read",
         "[Skalierungs-Maßstab oder Blattformat einstellen]\nImport-EinheitIndex=4\nImport-EinheitFaktor=x\nImportfilter=3\n",
         [&] {
             EXPECT_EQ(d.importeinheit.index, 0);
             EXPECT_EQ(d.importeinheit.faktor, 1000);
             EXPECT_EQ(umgebung.fenster->findChild<QObject *>("OpenDialog3")->property("FilterIndex").toInt(), 3);
         }},
        {"an empty Autostart disables its menu item", "[Standardpfade]\nAutostart=\n",
         [&] { EXPECT_FALSE(umgebung.element<QAction>("Autostartmakroentfernen1")->isEnabled()); }},
        {"an Autostart macro enables its menu item", "[Standardpfade]\nAutostart=/m/a.zqq\n",
         [&] { EXPECT_TRUE(umgebung.element<QAction>("Autostartmakroentfernen1")->isEnabled()); }},
        {"PLA-Export off leaves the item hidden", "[PLA-Export]\naktiv=0\n",
         [&] { EXPECT_FALSE(umgebung.element<QAction>("Pla1")->isVisible()); }},
        {"PLA-Export on shows the item", "[PLA-Export]\naktiv=1\n",
         [&] { EXPECT_TRUE(umgebung.element<QAction>("Pla1")->isVisible()); }},
        {"a key with a value in quotes", "[Texteinstellungen]\nDefFontName=\"Times New Roman\"\n",
         [&] { EXPECT_EQ(editorschriftname, "Times New Roman"); }},
        {"an interval of 0 is raised to one minute", "[Speichern]\nAlle=0\n",
         [&] { EXPECT_EQ(d.speichern.intervall, 60000); }},
    };
    // Each case starts from defaults with Pla1 hidden, replaces the whole file, runs every reader
    // and then checks. SCOPED_TRACE names the case in any failure.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        alle_setzen(false);
        umgebung.element<QAction>("Pla1")->setVisible(false);
        umgebung.von_hand(u(f.datei));
        alle_lesen();
        f.pruefen();
    }
}

TEST_F(EinstellungsdateiTest, HinweisstilAbNeunzigBleibtWieErInDerDateiSteht)
{
    // This section writer also writes Stifte/Hinweisstil. A value of 95 (90 or more) leaves the 12
    // in the file untouched, while 89 is written.
    umgebung.von_hand(QStringLiteral("[Stifte]\nHinweisstil=12\n"));
    hinweisstil = 95;
    ASSERT_TRUE(knopfzustaende_schreiben(QStringLiteral("SichtbarButtons"), sichtbarknoepfe));
    TIniFile ini(umgebung.datei());
    EXPECT_EQ(ini.ReadString("Stifte", "Hinweisstil", QString()), "12");
    hinweisstil = 89;
    ASSERT_TRUE(knopfzustaende_schreiben(QStringLiteral("SichtbarButtons"), sichtbarknoepfe));
    TIniFile ini2(umgebung.datei());
    EXPECT_EQ(ini2.ReadString("Stifte", "Hinweisstil", QString()), "89");
}

// Every writer once into an empty file: sections, keys, their order and the value texts as
// the checked-in file has them, byte for byte.
TEST_F(EinstellungsdateiTest, GeschriebeneDateiStehtFest)
{
    // The output is compared byte for byte with testdatenordner()/einstellungen.ini, so any change
    // to a writer's order, formatting or encoding must appear in that file too.
    alle_setzen(true);
    alle_schreiben();
    QFile f(umgebung.datei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QFile erwartet(testdatenordner() + QStringLiteral("/einstellungen.ini"));
    ASSERT_TRUE(erwartet.open(QIODevice::ReadOnly));
    const QByteArray geschrieben = f.readAll();
    EXPECT_EQ(geschrieben, erwartet.readAll());
}

TEST_F(EinstellungsdateiTest, UnbekannteSchluesselUndKommentareBleiben)
{
    // Comments, unknown keys and foreign sections survive a read and a write, with line ends
    // turned into CR LF. The unknown value with a comma is kept as text.
    umgebung.von_hand(QStringLiteral("; Kommentar\n[Zeichenhilfen]\nFremd=wert, mit Komma\nRasterabstand=3\n[Eigenes]\nx=1\n"));
    TZeichenhilfen h;
    ASSERT_TRUE(zeichenhilfen_lesen(h));
    EXPECT_EQ(h.rasterabstand, 3);
    ASSERT_TRUE(zeichenhilfen_schreiben(h));
    QFile f(umgebung.datei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("; Kommentar\r\n[Zeichenhilfen]\r\nFremd=wert, mit Komma\r\nRasterabstand=3\r\n"));
    EXPECT_TRUE(bytes.contains("[Eigenes]\r\nx=1\r\n"));
}

TEST_F(EinstellungsdateiTest, DerGemerkteDruckerWirdGewaehlt)
{
    // The saved printer name is matched exactly, case included. "plotter a0", an unknown name and
    // an empty name all give index 0, which every case starts from.
    umgebung.drucker->namen = {QStringLiteral("Laser"), QStringLiteral("Plotter A0"), QStringLiteral("PDF")};
    umgebung.drucker->index = 0;
    struct Fall {
        const char *gemerkt;
        int erwartet;
    } faelle[] = {{"Plotter A0", 1}, {"PDF", 2}, {"plotter a0", 0}, {"Fax", 0}, {"", 0}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.gemerkt);
        umgebung.drucker->index = 0;
        ASSERT_TRUE(aktiverdrucker_schreiben(QString::fromUtf8(f.gemerkt)));
        ASSERT_TRUE(projektoptionen_lesen(daten.projekt));
        EXPECT_EQ(umgebung.drucker->index, f.erwartet);
    }
}

TEST_F(EinstellungsdateiTest, OhneDruckerBleibtDieWahlWieSieWar)
{
    // With no printer names in the list, reading leaves the index at -1 and still succeeds.
    ASSERT_TRUE(aktiverdrucker_schreiben(QStringLiteral("Laser")));
    EXPECT_TRUE(projektoptionen_lesen(daten.projekt));
    EXPECT_EQ(umgebung.drucker->index, -1);
}

TEST_F(EinstellungsdateiTest, DasKatalogfeldFolgtDerEinstellung)
{
    // Goes 1, 0, 1, so the panel must be shown, hidden and shown again by the same reader.
    for (bool zeigen : {true, false, true}) {
        umgebung.von_hand(QStringLiteral("[Symbolkatalog]\nzeigen=%1\n").arg(zeigen ? 1 : 0));
        ASSERT_TRUE(texteinstellungen_lesen(QStringLiteral("FangenButtons"), fangenknoepfe));
        EXPECT_EQ(!umgebung.element<QWidget>("Detailpanel")->isHidden(), zeigen);
    }
}

TEST_F(EinstellungsdateiTest, VermassungFlagsWerdenBitFuerBitVerteilt)
{
    TVermassOpt stil;
    // 129 sets two bits, and exactly two of the plain flags come on. 6 sets two bits, and exactly
    // two of the three tolerance flags come on. Collecting from the globals gives both numbers
    // back, and the two line spacings are equal.
    stil.zeichenflags = 129;
    stil.toleranzflags = 6;
    vermassung_anwenden(stil);
    EXPECT_EQ(masseinheitanzeigen, 1);
    EXPECT_EQ(begrenzunggefuellt, 1);
    for (uint8_t wert : {englischdezimal, radiuszeichen, durchmesserzeichend, durchmesserzeichen, gradzeichen, zeichenm})
        EXPECT_EQ(wert, 0);
    EXPECT_EQ(toleranzplusminus, 0);
    EXPECT_EQ(toleranznichthochgestellt, 1);
    EXPECT_EQ(zeichentilde, 1);
    const TVermassOpt zurueck = vermassung_sammeln();
    EXPECT_EQ(zurueck.zeichenflags, 129);
    EXPECT_EQ(zurueck.toleranzflags, 6);
    EXPECT_EQ(zurueck.masslinienabstand1, zurueck.masslinienabstand2);
}

TEST_F(EinstellungsdateiTest, OrthogonalIstNachJedemNeustartAus)
{
    // Orthogonal is written while on, yet it reads back as 0; the record starts at 1, so the
    // reader itself sets it to 0.
    TZeichenhilfen h = zeichenhilfen_sammeln();
    h.orthogonal = 1;
    zeichenhilfen_anwenden(h);
    ASSERT_TRUE(zeichenhilfen_schreiben(zeichenhilfen_sammeln()));
    TZeichenhilfen gelesen;
    gelesen.orthogonal = 1;
    ASSERT_TRUE(zeichenhilfen_lesen(gelesen));
    EXPECT_EQ(gelesen.orthogonal, 0);
}

TEST(Inidateiname, NameOrdnerUndBefehlszeile)
{
    // The file name is the program name, then "_" and the user from USER and LOGNAME, or the name
    // alone if there is no user. -i or -I after the program name sets the folder: the last one
    // wins and a missing slash is added. -i as the last word, or as the program name, is ignored.
    // linien.ini and schraffur.ini go into the same folder.
    struct Fall {
        const char *name;
        QStringList argumente;
        const char *benutzer;
        QString erwartet; // relative to the config folder, or absolute
    } faelle[] = {
        {"user name", {"korvida"}, "u1", "korvida_u1.ini"},
        {"no user name", {"korvida"}, "", "korvida.ini"},
        {"-i with a folder", {"korvida", "-i", "/tmp/kv-cfg/"}, "u1", "/tmp/kv-cfg/korvida_u1.ini"},
        {"-I in capitals", {"korvida", "-I", "/tmp/kv-cfg/"}, "u1", "/tmp/kv-cfg/korvida_u1.ini"},
        {"the last -i wins", {"korvida", "-i", "/tmp/kv-a/", "plan.kdz", "-i", "/tmp/kv-b/"}, "u1", "/tmp/kv-b/korvida_u1.ini"},
        {"a folder without its separator", {"korvida", "-i", "/tmp/kv-c"}, "u1", "/tmp/kv-c/korvida_u1.ini"},
        {"-i as the last word", {"korvida", "plan.kdz", "-i"}, "u1", "korvida_u1.ini"},
        {"-i as the program's own name is no option", {"-i", "/tmp/kv-d/"}, "u1", "korvida_u1.ini"},
    };
    // The user variables are saved so they can be restored after the cases.
    const QByteArray user = qgetenv("USER"), logname = qgetenv("LOGNAME");
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        qputenv("USER", f.benutzer);
        qputenv("LOGNAME", f.benutzer);
        inidateiname_zuruecksetzen(f.argumente);
        // Relative expectations are resolved against the user's config folder.
        const QString erwartet = f.erwartet.startsWith(QLatin1Char('/')) ? f.erwartet
                                                                          : benutzerkonfigordner() + QLatin1Char('/') + f.erwartet;
        EXPECT_EQ(inidateiname(), erwartet);
        const QString ordner = erwartet.left(erwartet.lastIndexOf(QLatin1Char('/')) + 1);
        EXPECT_EQ(linieninidatei, ordner + "linien.ini");
        EXPECT_EQ(schraffurinidatei, ordner + "schraffur.ini");
    }
    // The folder stays for the run even when the command line is read no more.
    inidateiname_zuruecksetzen({"korvida", "-i", "/tmp/kv-e/"});
    // The folder is empty right after the reset and is set only once inidateiname() runs.
    EXPECT_EQ(iniverzeichnis, QString());
    inidateiname();
    EXPECT_EQ(iniverzeichnis, "/tmp/kv-e/");
    qputenv("USER", user);
    qputenv("LOGNAME", logname);
    // Resets to the plain program name and removes the folders the cases named.
    inidateiname_zuruecksetzen({"korvida"});
    for (const char *ordner : {"/tmp/kv-cfg", "/tmp/kv-a", "/tmp/kv-b", "/tmp/kv-c", "/tmp/kv-e"})
        QDir(QString::fromLatin1(ordner)).removeRecursively();
}

namespace {

// The names in a folder as bytes (Qt leaves out those it cannot decode).
QList<QByteArray> eintraege(const QByteArray &ordner)
{
    QList<QByteArray> namen;
    // Skips "." and "..". If the folder cannot be opened, the list is empty.
    if (DIR *d = ::opendir(ordner.constData())) {
        while (const dirent *e = ::readdir(d))
            if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
                namen << QByteArray(e->d_name);
        ::closedir(d);
    }
    return namen;
}

} // namespace

// A folder after "-i" named in Latin-1 ("Pl\xe4ne") reaches the program with U+FFFD in place of
// the byte, a name of another folder: the run says so once and keeps no settings file, rather
// than writing the settings into a folder of that other name. Whether the folder is there or
// not.
TEST(Inidateiname, EinOrdnerAusserhalbVonUtf8WirdAbgelehnt)
{
    QTemporaryDir basis;
    ASSERT_TRUE(basis.isValid());
    // TBytordner creates the folder under its raw byte name. The second name in the loop is never
    // created, so that case covers a folder that is not there.
    const TBytordner plaene(QFile::encodeName(basis.path()) + "/Pl\xe4ne");
    ASSERT_TRUE(plaene.angelegt());
    const QByteArray &da = plaene.pfad();
    for (const QByteArray &ordner : {da, QFile::encodeName(basis.path()) + "/Neu\xe4"}) {
        SCOPED_TRACE(ordner.toStdString());
        const QString name = QFile::decodeName(ordner);
        ASSERT_TRUE(name.contains(QChar::ReplacementCharacter));
        MeldungsRecorder meldungen;
        inidateiname_zuruecksetzen({QStringLiteral("korvida"), QStringLiteral("-i"), name});
        // Asked twice, with one message in all: the refusal is reported once per run, and no line
        // or hatch file path is set.
        EXPECT_EQ(inidateiname(), QString());
        EXPECT_EQ(inidateiname(), QString());
        EXPECT_TRUE(linieninidatei.isEmpty());
        EXPECT_TRUE(schraffurinidatei.isEmpty());
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        const QString text = meldungen.meldungen()[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Der Name „") + name + QStringLiteral("“ kann nicht gelesen werden")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("„-i“"))) << text.toStdString();
        // Nothing was made under the other name, nothing written into the folder.
        EXPECT_EQ(eintraege(QFile::encodeName(basis.path())), QList<QByteArray>{"Pl\xe4ne"});
        EXPECT_TRUE(eintraege(da).isEmpty());
    }
    // Resets to the default name, so later tests get a normal settings path.
    inidateiname_zuruecksetzen({QStringLiteral("korvida")});
}

TEST(Inidateiname, ZeigtDenPfadImFenster)
{
    TEinstellungsumgebung umgebung;
    const QString pfad = inidateiname();
    // Label6 shows the full settings path that inidateiname returns.
    EXPECT_EQ(umgebung.element<QLabel>("Label6")->text(), pfad);
}

class LinieniniTest : public ::testing::Test {
protected:
    void datei(const QString &text) { schreiben(linieninidatei, text); }
    // Turns line ends into CR LF and encodes the text with text_zu_ansi before writing, like a
    // file made in the program's own format.
    static void schreiben(const QString &pfad, const QString &text)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString crlf = text;
        crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        f.write(text_zu_ansi(crlf));
    }
    void SetUp() override
    {
        // Called first so that linieninidatei is set. All tables are then filled with -1, so slots
        // the reader does not touch can be told apart.
        inidateiname();
        linienstilnamen.fill(QString());
        for (auto &z : strichfolge)
            z.fill(-1);
        for (auto &z : strichpaar)
            z.fill(-1);
    }
    TEinstellungsumgebung umgebung{false};
};

TEST_F(LinieniniTest, Stile)
{
    // Styles listed under [Namen] take name slots from 1 and dash tables from 12. Segments become
    // whole numbers: 2.5 gives 2, 3,5 gives 4 and 0,4 gives 0. Column 1 of strichpaar is the sum
    // of the six segments, 2+4+1+0+10+6 = 23; the defaults 2 to 7 give 27.
    datei(u("[Linien]\nVersion=1.03\n[Namen]\nStrich=1\nPunkt Ä=1\nOhne=1\n"
            "[Strich]\nAbstand=2.5;3,5;1;0,4;10;6;\n[Punkt Ä]\nAbstand=1;1;1;1;1;1;\n"));
    linienini_lesen();
    EXPECT_EQ(linienstilnamen[1], "Strich");
    EXPECT_EQ(linienstilnamen[2], u("Punkt Ä"));
    EXPECT_EQ(linienstilnamen[3], "Ohne");
    const std::array<double, 6> strich{2, 4, 1, 0, 10, 6};
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(strichfolge[12][k + 1], strich[k]);
    EXPECT_EQ(strichpaar[12][1], 23);
    EXPECT_EQ(strichpaar[12][2], 6);
    EXPECT_EQ(strichpaar[13][1], 6);
    // A style without "Abstand" takes 2, 3, 4, 5, 6, 7.
    EXPECT_EQ(strichfolge[14][1], 2);
    EXPECT_EQ(strichfolge[14][6], 7);
    EXPECT_EQ(strichpaar[14][1], 27);
    EXPECT_EQ(strichfolge[15][1], -1) << "only the named styles change";
}

TEST_F(LinieniniTest, KeineStileBeiFalscherVersionOderZuVielenNamen)
{
    QString viele = QStringLiteral("[Linien]\nVersion=1.03\n[Namen]\n");
    for (int i = 1; i <= 21; ++i)
        viele += QStringLiteral("Stil%1=1\n").arg(i);
    // Refused: version 1.02, version "1.03a", no [Linien] section, and 21 names. In every case no
    // name and no dash table is set.
    for (const QString &text : {QStringLiteral("[Linien]\nVersion=1.02\n[Namen]\nA=1\n"),
                                QStringLiteral("[Linien]\nversion=1.03a\n[Namen]\nA=1\n"),
                                QStringLiteral("[Namen]\nA=1\n"), viele}) {
        datei(text);
        linienini_lesen();
        EXPECT_EQ(linienstilnamen[1], QString());
        EXPECT_EQ(strichpaar[12][1], -1);
    }
}

TEST_F(LinieniniTest, SchaedlicheAbstaende)
{
    // In style A, -5 becomes 0, 1e300 is capped at 1e6 and 2 is kept. "x" ends that list, so slots
    // 4 and 5 are 0 and the 3 after it is not read. Style B's single entry 4 leaves the rest at 0,
    // for a sum of 4.
    datei(QStringLiteral("[Linien]\nVersion=1.03\n[Namen]\nA=1\nB=1\n[A]\nAbstand=-5;1e300;2;x;3;\n[B]\nAbstand=4;\n"));
    linienini_lesen();
    // Negative and endless segments are none; a damaged entry ends that list only.
    EXPECT_EQ(strichfolge[12][1], 0);
    EXPECT_EQ(strichfolge[12][2], 1e6);
    EXPECT_EQ(strichfolge[12][3], 2);
    EXPECT_EQ(strichfolge[12][4], 0);
    EXPECT_EQ(strichfolge[12][5], 0);
    EXPECT_EQ(strichfolge[13][1], 4);
    EXPECT_EQ(strichfolge[13][2], 0);
    EXPECT_EQ(strichpaar[13][1], 4);
}

} // namespace
