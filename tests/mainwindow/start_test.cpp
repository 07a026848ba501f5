// Creation of the main form: the hatch installation code, the folders and temporary files,
// the back buffer, the timers.
#include "einstellungshilfen.h"
#include "files/zeichnungsdatei.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "lesestoerung.h"
#include "speichertest.h"
#include "kernel/bildaufbau.h"
#include "kernel/startwerte.h"
#include "mainwindow/fenster.h"
#include "mainwindow/programm.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/zeichenflaeche.h"
#include "kernel/schraffurordner.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

QByteArray inhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The user's data folder elsewhere while it lives.
struct TDatenordner {
    explicit TDatenordner(const QString &ordner)
        : gesetzt(qEnvironmentVariableIsSet("XDG_DATA_HOME")), vorher(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(ordner));
    }
    ~TDatenordner()
    {
        if (!gesetzt)
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", vorher);
    }
    const bool gesetzt;
    const QByteArray vorher;
};

struct Kennzahlfall {
    const char *name;
    const char *gespeichert; // nullptr: no file
    bool ersetzt;
};

const Kennzahlfall kennzahlfaelle[] = {
    {"OhneDatei", nullptr, true},
    {"Vorgabe", "999999", true},
    {"ZuGross", "100000000", true},
    {"GroessteErlaubte", "99999999", false},
    {"Gewoehnlich", "12345678", false},
    {"KeineZahl", "abc", true},
    {"Leer", "", true},
};

class Kennzahl : public ::testing::TestWithParam<Kennzahlfall> {
protected:
    void SetUp() override { QFile::remove(kennzahldatei()); }
    void TearDown() override { QFile::remove(kennzahldatei()); }
    TEinstellungsumgebung umgebung{false};
};

} // namespace

TEST_P(Kennzahl, WirdErsetztOderBleibt)
{
    const Kennzahlfall f = GetParam();
    if (f.gespeichert) {
        TIniFile ini(kennzahldatei());
        ASSERT_TRUE(ini.WriteString(QStringLiteral("Schraffur"), QStringLiteral("Kennzahl"),
                                    QString::fromLatin1(f.gespeichert)));
    }
    MeldungsRecorder meldungen; // a damaged code is mended without a message
    {
        TFenster fenster;
        fenster.FormCreate();
    }
    EXPECT_TRUE(meldungen.meldungen().empty());
    if (f.ersetzt) {
        bool zahl = false;
        const int wert = schraffurkennzahl.toInt(&zahl);
        EXPECT_TRUE(zahl);
        EXPECT_GE(wert, 10000000);
        EXPECT_LE(wert, 98888887);
    } else {
        EXPECT_EQ(schraffurkennzahl, QString::fromLatin1(f.gespeichert));
    }
    // The next start finds the same code.
    TIniFile ini(kennzahldatei());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Schraffur"), QStringLiteral("Kennzahl"), QString()), schraffurkennzahl);
}

INSTANTIATE_TEST_SUITE_P(Werte, Kennzahl, ::testing::ValuesIn(kennzahlfaelle),
                         [](const auto &i) { return std::string(i.param.name); });

// A code that cannot be written fails its block; the start goes on.
TEST(Start, FehlerEinesBlocksWirdGemeldetUndDerStartGehtWeiter)
{
    TEinstellungsumgebung umgebung{false};
    QFile::remove(kennzahldatei());
    ASSERT_TRUE(QDir().mkpath(kennzahldatei())); // a folder where the file should be
    MeldungsRecorder meldungen;
    {
        TFenster fenster;
        zwischenablagedatei.clear();
        fenster.FormCreate();
        EXPECT_FALSE(zwischenablagedatei.isEmpty()); // later blocks ran
    }
    QDir(kennzahldatei()).removeRecursively();
    // The file that cannot be written, then the block.
    ASSERT_EQ(meldungen.meldungen().size(), 2u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("konnte nicht geschrieben werden")));
    EXPECT_EQ(meldungen.meldungen()[1].text, "Startfehler 3");
    EXPECT_EQ(meldungen.meldungen()[1].typ, mtError);
    EXPECT_EQ(meldungen.meldungen()[1].knoepfe, TMsgDlgButtons(mbOK));
}

// A registration file that cannot be read (left 0600 by a run as another user) does not stop
// the start: one warning, no "Startfehler", the file kept as it is, the hatch folders set up
// with the code the installation's own hatches carry (no second set of them), and a drawing
// opened and saved keeps its hatch definitions.
TEST(Start, UnlesbareRegistrierungVerliertKeineSchraffuren)
{
    TEinstellungsumgebung umgebung{false};
    QTemporaryDir daten;
    ASSERT_TRUE(daten.isValid());
    const TDatenordner datenordner(daten.path());
    const QString kennzahl = QStringLiteral("12345678");
    {
        TIniFile ini(kennzahldatei());
        ASSERT_TRUE(ini.WriteString(QStringLiteral("Schraffur"), QStringLiteral("Kennzahl"), kennzahl));
    }
    // A drawing of this installation with a hatch whose definition it carries.
    const QString zeichnung = daten.filePath(QStringLiteral("plan.kdz"));
    const QByteArray definition = "KSC\r\n1;2;3\r\n";
    {
        TFenster fenster;
        fenster.FormCreate();
        ASSERT_EQ(schraffurkennzahl, kennzahl);
        QFile f(schraffurdateiname(QStringLiteral("Ziegel")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(definition);
    }
    leere_zeichnung_fuer_test();
    schraffurname_setzen(testflaeche(), QStringLiteral("Ziegel()") + kennzahl);
    ASSERT_TRUE(zeichnungsdatei_schreiben(zeichnung));
    ASSERT_TRUE(inhalt(zeichnung).contains(definition));
    leere_zeichnung_fuer_test();
    const QStringList standard = QDir(schraffurpfad).entryList(QDir::Files);
    const QByteArray registrierung = inhalt(kennzahldatei());

    // A new program run whose registration file cannot be read.
    schraffurpfad.clear();
    zeichnungsschraffurverzeichnis.clear();
    schraffurkennzahl = QStringLiteral("999999");
    MeldungsRecorder meldungen;
    {
        TLesestoerungAn an(Aufruf::oeffnen, EACCES, "registrierung.ini");
        TFenster fenster;
        fenster.FormCreate();
        EXPECT_GT(an.treffer(), 0);
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].typ, mtWarning);
        EXPECT_EQ(meldungen.meldungen()[0].text,
                  QStringLiteral("Die Einstellungen in der Datei „") + QDir::toNativeSeparators(kennzahldatei()) +
                      QStringLiteral("“ konnten nicht gelesen werden. Es gelten die Vorgaben.\r\n\r\nÄnderungen "
                                     "der Einstellungen werden nicht in dieser Datei gespeichert; sie bleibt, wie sie ist."));
        EXPECT_EQ(schraffurkennzahl, kennzahl);
        EXPECT_TRUE(QFileInfo(schraffurpfad).isDir());
        EXPECT_TRUE(QFileInfo(zeichnungsschraffurverzeichnis).isDir());
        EXPECT_EQ(QDir(schraffurpfad).entryList(QDir::Files), standard);

        zeichnungsdatei_lesen(zeichnung);
        ASSERT_EQ(objektanzahl, 1);
        const QString neu = daten.filePath(QStringLiteral("neu.kdz"));
        ASSERT_TRUE(zeichnungsdatei_schreiben(neu));
        EXPECT_TRUE(inhalt(neu).contains(definition));
        EXPECT_TRUE(fehlendeschraffuren.isEmpty());
    }
    EXPECT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(inhalt(kennzahldatei()), registrierung);
    leere_zeichnung_fuer_test();
}

TEST(Start, OrdnerTemporaereDateienPufferUndZeitgeber)
{
    TEinstellungsumgebung umgebung{false};
    TFenster fenster;
    // The timers wait for the form's creation.
    EXPECT_FALSE(fenster.Timer6->isActive());
    fenster.FormCreate();
    // Temporary files live in the private folder, not under fixed names in a shared one.
    const QString privat = QDir(privater_tempordner()).canonicalPath();
    for (const QString &datei : {zwischenablagedatei, altzwischenablagedatei, temppng, tempbmp, temptif})
        EXPECT_EQ(QDir(QFileInfo(datei).path()).canonicalPath(), privat) << datei.toStdString();
    EXPECT_TRUE(zwischenablagedatei.endsWith(QLatin1String("kdclip.tmp")));
    EXPECT_TRUE(altzwischenablagedatei.endsWith(QLatin1String("PAclip.TMP")));
    EXPECT_TRUE(programmpfad.endsWith(QLatin1Char('/')));
    // What the program writes goes to the user's data folder, the hatch definitions too.
    EXPECT_TRUE(schraffurpfad.startsWith(benutzerdatenordner()));
    EXPECT_TRUE(zeichnungsschraffurverzeichnis.startsWith(benutzerdatenordner()));
    EXPECT_TRUE(benutzermenuedatei.startsWith(benutzerdatenordner()));
    EXPECT_TRUE(benutzermenuedatei.endsWith(QLatin1String("standard.kdm")));
    EXPECT_EQ(kdcformat, "KDC-Format");
    EXPECT_EQ(kvgformat, "KVG-Format");
    EXPECT_EQ(pufferzeichnen, 1);
    EXPECT_EQ(fensteraktiv, 1);
    EXPECT_EQ(oberflaechebereit, 1);

    // The back buffer covers the desktop.
    const QSize schirm = QGuiApplication::primaryScreen()->virtualSize();
    EXPECT_GE(fenster.bildpuffer.Width(), schirm.width());
    EXPECT_GE(fenster.bildpuffer.Height(), schirm.height());
    // The pixels of the screen image, so that showing the buffer converts nothing.
    EXPECT_EQ(fenster.bildpuffer.Bild().format(), fenster.Zeichenflaeche->Bildschirm().format());
    EXPECT_EQ(fenster.uebersichtpuffer.Width(), 1);

    const struct {
        QTimer *zeitgeber;
        int intervall;
        bool an;
    } zeitgeber[] = {
        {fenster.Timer1, 500, true},  {fenster.Timer2, 1000, true}, {fenster.Timer3, 1000, false},
        {fenster.Timer4, 10, false},  {fenster.Timer5, 25, false},  {fenster.Timer6, 100, true},
        {fenster.Timer8, 100, true},  {fenster.repainttimer, 1, false},
        {fenster.pantimer, 10, false}, {fenster.cursortimer, 10, true}, {fenster.Debugtimer, 50, false},
    };
    for (const auto &z : zeitgeber) {
        EXPECT_EQ(z.zeitgeber->interval(), z.intervall) << z.zeitgeber->objectName().toStdString();
        EXPECT_EQ(z.zeitgeber->isActive(), z.an) << z.zeitgeber->objectName().toStdString();
    }
    EXPECT_EQ(fenster.minimumSize(), QSize(640, 453));
}

// A grown surface is painted from a full repaint; otherwise the buffer is copied back.
TEST(Start, OberflaecheWaechstUeberDenLetztenPuffer)
{
    TEinstellungsumgebung umgebung{false};
    TFenster fenster;
    fenster.FormCreate();
    fenster.resize(900, 700);
    fenster.show();
    QCoreApplication::processEvents();
    for (QTimer *t : fenster.findChildren<QTimer *>())
        t->stop();
    fenster.Figurzeichnen();
    EXPECT_EQ(pufferbreite, fenster.Zeichenflaeche->width());
    const int alt = pufferbreite;
    // Painting the window (rulers included) may take longer than the timer's millisecond.
    fenster.repainttimer->setInterval(3600000);
    fenster.resize(1100, 700);
    QCoreApplication::processEvents();
    ASSERT_GT(fenster.Zeichenflaeche->width(), alt);
    EXPECT_TRUE(fenster.repainttimer->isActive());
    fenster.repainttimerTimer();
    EXPECT_FALSE(fenster.repainttimer->isActive());
    EXPECT_EQ(pufferbreite, fenster.Zeichenflaeche->width());
}

// The option panels start hidden with each tool bar's neighbours to its right in their order,
// and the gauge keeps to the right end of the status line.
TEST(Start, OptionspanelsUndFortschrittsanzeige)
{
    TEinstellungsumgebung umgebung{false};
    TFenster fenster;
    fenster.FormCreate();
    fenster.resize(1200, 700);
    fenster.show();
    QCoreApplication::processEvents();
    for (QTimer *t : fenster.findChildren<QTimer *>())
        t->stop();
    const auto w = [&fenster](const char *name) {
        QWidget *x = fenster.findChild<QWidget *>(QString::fromLatin1(name));
        EXPECT_NE(x, nullptr) << name;
        return x;
    };
    for (const char *name : {"Freihandpanel", "Hilfslinienpanel", "Konstruieren1panel", "werkzeug1panel",
                             "Verlaufpanel", "Nullpunktpanel", "Makro1panel", "Architekturpanel"})
        EXPECT_TRUE(w(name)->isHidden()) << name;

    // Shown, each row reads from its tool bar to the right.
    const struct {
        const char *panel;
        std::vector<const char *> reihe;
    } reihen[] = {
        {"Hilfslinienpanel", {"ToolBar6_Hilfslinien", "RadioButton1", "ComboBox2", "hlfarbenpanel",
                              "Hilfsliniencheckbox"}},
        {"Konstruieren1panel", {"ToolBar8_konstruieren", "ComboBox4", "ComboBox7"}},
        {"werkzeug1panel", {"ToolBar9_werkzeug", "ComboBox10", "ComboBox11", "CheckBox15"}},
    };
    for (const auto &r : reihen) {
        w(r.panel)->show();
        QCoreApplication::processEvents();
        int links = -1;
        for (const char *name : r.reihe) {
            QWidget *x = w(name);
            if (x->isHidden())
                continue;
            const int hier = x->mapTo(w(r.panel), QPoint(0, 0)).x();
            EXPECT_GT(hier, links) << r.panel << " " << name;
            links = hier;
        }
        EXPECT_EQ(w(r.reihe.front())->height(), 31) << r.panel;
        w(r.panel)->hide();
    }

    QWidget *status = w("statusanzeige");
    QWidget *balken = w("Fortschrittsanzeige");
    balken->show();
    for (int breite : {1200, 900}) {
        fenster.resize(breite, 700);
        QCoreApplication::processEvents();
        EXPECT_EQ(balken->mapTo(status, QPoint(0, 0)).x(), status->width() - 110) << breite;
    }
}

// The user's data and config folders in a temporary folder while it lives, with the hatch
// code 12345678.
struct TSchraffurstart {
    TSchraffurstart()
        : daten_vorher(qgetenv("XDG_DATA_HOME")), konfig_vorher(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(ordner.path() + QStringLiteral("/daten")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ordner.path() + QStringLiteral("/konfig")));
        TIniFile ini(kennzahldatei());
        kennzahl = ini.WriteString(QStringLiteral("Schraffur"), QStringLiteral("Kennzahl"), QStringLiteral("12345678"));
        schraffuren = benutzerdatenordner() + QStringLiteral("/Schraffuren");
    }
    ~TSchraffurstart()
    {
        for (const auto &[variable, wert] : {std::pair{"XDG_DATA_HOME", daten_vorher}, std::pair{"XDG_CONFIG_HOME", konfig_vorher}}) {
            if (wert.isNull())
                qunsetenv(variable);
            else
                qputenv(variable, wert);
        }
    }
    QTemporaryDir ordner;
    const QByteArray daten_vorher, konfig_vorher;
    bool kennzahl = false;
    QString schraffuren;
};

// Hatch files the start cannot put in order: a name already taken, a rename the folder refuses
// and a folder that cannot be read (refused by injection, so the super-user meets them too).
// One error box per start names every such file or folder; the files stay, the start goes on.
TEST(Start, SchraffurfehlerWerdenEinmalGemeldet)
{
    TSchraffurstart start;
    ASSERT_TRUE(start.ordner.isValid() && start.kennzahl);
    const QString &schraffuren = start.schraffuren;
    const QString s = schraffuren + QStringLiteral("/Standard/"), z = schraffuren + QStringLiteral("/Zeichnung/");
    struct Fall {
        const char *name;
        QStringList vorher;  // the files before the start
        QStringList genannt; // named in the box
        QStringList danach;  // the files after it
        Aufruf aufruf;       // the injected failure
        const char *betroffen;
    };
    const Fall faelle[] = {
        {"Namen vergeben",
         {z + "Holz.x()00000002.KSC", z + "Holz_x()00000002.KSC", s + "Sand.KSC", s + "Sand()12345678.KSC"},
         {z + "Holz.x()00000002.KSC", s + "Sand.KSC"},
         {z + "Holz.x()00000002.KSC", z + "Holz_x()00000002.KSC", s + "Sand.KSC", s + "Sand()12345678.KSC"},
         Aufruf::keiner, ""},
        {"Umbenennen verweigert", {s + "Stein.alt()12345678.KSC"}, {s + "Stein.alt()12345678.KSC"},
         {s + "Stein.alt()12345678.KSC"}, Aufruf::umbenennen, "Stein"},
        {"Ordner unlesbar", {z + "Holz.x()00000002.KSC"}, {QDir::cleanPath(z)}, {z + "Holz.x()00000002.KSC"},
         Aufruf::oeffnen, "Schraffuren/Zeichnung"},
        {"alles in Ordnung", {s + "Beton.KSC", z + "Holz.x()00000002.KSC"}, {},
         {s + "Beton()12345678.KSC", z + "Holz_x()00000002.KSC"}, Aufruf::keiner, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QDir(schraffuren).removeRecursively();
        for (const QString &d : f.vorher) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(d).path()));
            QFile datei(d);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write(QByteArray(40, 'x'));
        }
        TEinstellungsumgebung umgebung{false};
        MeldungsRecorder meldungen;
        std::unique_ptr<TFenster> fenster;
        {
            std::optional<TLesestoerungAn> stoerung;
            if (f.aufruf != Aufruf::keiner)
                stoerung.emplace(f.aufruf, EACCES, QByteArray(f.betroffen));
            fenster = programm_starten({QStringLiteral("korvida")});
            if (stoerung)
                EXPECT_GT(stoerung->treffer(), 0);
        }
        ASSERT_TRUE(fenster);
        // Shown again, it does not tell again.
        fenster->hide();
        fenster->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(fenster->isVisible());
        std::vector<TMeldung> fehler;
        for (const TMeldung &m : meldungen.meldungen())
            if (m.text.startsWith(QStringLiteral("Fehler beim Initialiseren der Schraffuren")))
                fehler.push_back(m);
        if (f.genannt.isEmpty()) {
            EXPECT_TRUE(fehler.empty());
        } else {
            ASSERT_EQ(fehler.size(), 1u);
            EXPECT_EQ(fehler[0].typ, mtError);
            EXPECT_EQ(fehler[0].knoepfe, TMsgDlgButtons(mbOK));
            const QStringList zeilen = fehler[0].text.split(QLatin1Char('\n'));
            EXPECT_EQ(zeilen.first(), QStringLiteral("Fehler beim Initialiseren der Schraffuren"));
            for (const QString &g : f.genannt)
                EXPECT_TRUE(zeilen.contains(g)) << g.toStdString() << " in " << fehler[0].text.toStdString();
        }
        QStringList da;
        for (const QString &unter : {s, z})
            for (const QString &n : QDir(unter).entryList({QStringLiteral("*.KSC")}, QDir::Files))
                da << unter + n;
        for (const QString &d : f.danach)
            EXPECT_TRUE(da.contains(d)) << d.toStdString();
        fenster.reset();
    }
    QDir(schraffuren).removeRecursively();
    QFile::remove(kennzahldatei());
}

// A hatch file whose new name is taken (Raster.KSC beside Raster()12345678.KSC) is named at one
// start only, and the box says so. A refused rename, which a later start may get through, is
// named at every start; a taken name that is new is named at the next start, alone; one that
// was resolved and comes back is named again.
TEST(Start, VergebenerSchraffurnameWirdEinmalGemeldet)
{
    TSchraffurstart start;
    ASSERT_TRUE(start.ordner.isValid() && start.kennzahl);
    const QString s = start.schraffuren + QStringLiteral("/Standard/");
    const auto anlegen = [](const QString &d) {
        QDir().mkpath(QFileInfo(d).path());
        QFile f(d);
        return f.open(QIODevice::WriteOnly) && f.write(QByteArray(40, 'x')) == 40;
    };
    TEinstellungsumgebung umgebung{false};
    // One start; the lines of its hatch error box, empty without one.
    const auto gemeldet = [](const char *verweigert = nullptr) {
        MeldungsRecorder meldungen;
        {
            std::optional<TLesestoerungAn> stoerung;
            if (verweigert)
                stoerung.emplace(Aufruf::umbenennen, EACCES, QByteArray(verweigert));
            std::unique_ptr<TFenster> fenster = programm_starten({QStringLiteral("korvida")});
            EXPECT_TRUE(fenster && fenster->isVisible());
            if (stoerung)
                EXPECT_GT(stoerung->treffer(), 0);
        }
        QStringList zeilen;
        int kaesten = 0;
        for (const TMeldung &m : meldungen.meldungen())
            if (m.text.startsWith(QStringLiteral("Fehler beim Initialiseren der Schraffuren"))) {
                ++kaesten;
                zeilen = m.text.split(QLatin1Char('\n'));
            }
        EXPECT_LE(kaesten, 1);
        return zeilen;
    };
    const QString hinweis = QStringLiteral("Eine Schraffurdatei, deren neuer Name schon vergeben ist, behält ihren "
                                           "Namen und wird bei den nächsten Starts nicht wieder gemeldet.");
    const QString raster = s + QStringLiteral("Raster.KSC"), kies = s + QStringLiteral("Kies.KSC"),
                  stein = s + QStringLiteral("Stein.alt()12345678.KSC");
    ASSERT_TRUE(anlegen(raster) && anlegen(s + QStringLiteral("Raster()12345678.KSC")));

    QStringList zeilen = gemeldet();
    EXPECT_TRUE(zeilen.contains(raster) && zeilen.contains(hinweis)) << zeilen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(gemeldet().isEmpty());

    ASSERT_TRUE(anlegen(stein));
    for (int mal = 0; mal < 2; ++mal) {
        zeilen = gemeldet("Stein");
        EXPECT_TRUE(zeilen.contains(stein)) << mal;
        EXPECT_FALSE(zeilen.contains(raster) || zeilen.contains(hinweis)) << mal;
    }
    EXPECT_TRUE(gemeldet().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(s + QStringLiteral("Stein_alt()12345678.KSC")));

    ASSERT_TRUE(anlegen(kies) && anlegen(s + QStringLiteral("Kies()12345678.KSC")));
    zeilen = gemeldet();
    EXPECT_TRUE(zeilen.contains(kies) && zeilen.contains(hinweis));
    EXPECT_FALSE(zeilen.contains(raster));
    EXPECT_TRUE(gemeldet().isEmpty());

    // Resolved: the file takes the free name; the same clash again is news.
    ASSERT_TRUE(QFile::remove(s + QStringLiteral("Raster()12345678.KSC")));
    EXPECT_TRUE(gemeldet().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(raster));
    ASSERT_TRUE(anlegen(raster));
    zeilen = gemeldet();
    EXPECT_TRUE(zeilen.contains(raster));
    EXPECT_FALSE(zeilen.contains(kies));
    EXPECT_TRUE(QFileInfo::exists(raster));
}
