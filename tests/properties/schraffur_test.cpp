// Hatch definitions in their files: the 26-line format, the one rule from name to file, what
// damaged or hostile files do to the object (nothing), the old single store, the starter
// hatches of a new installation.
#include "testhilfen.h"

#include "platform/dienste.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points the hatch folders and the installation code, which are globals, at a fresh temporary
// directory for each test and puts the old values back afterwards, so no test reads or writes the
// user's own hatch files.
class Schraffurdateien : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before they are overwritten; TearDown restores them in the same order, path,
        // drawing folder, code, so later tests do not keep using a folder that is deleted with the
        // fixture.
        alt = {schraffurpfad, zeichnungsschraffurverzeichnis, schraffurkennzahl};
        schraffurpfad = ordner.path() + QStringLiteral("/Standard/");
        zeichnungsschraffurverzeichnis = ordner.path() + QStringLiteral("/Zeichnung/");
        // Both folders must exist, because speichern writes into the standard folder and, for
        // names carrying another code, into the drawing folder.
        QDir().mkpath(schraffurpfad);
        QDir().mkpath(zeichnungsschraffurverzeichnis);
        // Every expected file name below ends in "()" plus this code and ".KSC".
        schraffurkennzahl = QStringLiteral("12345678");
    }
    void TearDown() override
    {
        schraffurpfad = alt[0];
        zeichnungsschraffurverzeichnis = alt[1];
        schraffurkennzahl = alt[2];
    }

    // ASSERT_TRUE only returns from this helper on failure, so the calling test goes on with
    // whatever the file then holds.
    static void schreiben(const QString &datei, const QByteArray &inhalt)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // A missing or unreadable file gives an empty array, which the callers test with isEmpty.
    static QByteArray lesen(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A definition with something in every field.
    static TRWSchraffur beispiel(const QString &name)
    {
        TRWSchraffur s;
        s.zuruecksetzen(name);
        s.massstabsabhaengig = 1;
        s.muster[0].richtung = -30;
        // The braces fill aktiv, linienabstand, linienart and linienstift in that order, as the
        // rows written for pattern 0 show.
        s.muster[0].linien[0] = {1, 2.5, 3, 4};
        s.muster[0].linien[1] = {1, 12.25, 70, 2};
        // This line lands in the last rows of the file: pattern 5 starts at row 2 + 4·5 = 22, so
        // its aktiv row is 22 and its pen row is 25.
        s.muster[5].linien[4] = {2, 0.5, 0, 24};
        return s;
    }
    // The name and inipfad are left out of the comparison, so the tests check the name on its own.
    static bool gleich(const TRWSchraffur &a, const TRWSchraffur &b)
    {
        if (a.massstabsabhaengig != b.massstabsabhaengig)
            return false;
        for (size_t m = 0; m < 6; ++m) {
            if (a.muster[m].richtung != b.muster[m].richtung)
                return false;
            for (size_t l = 0; l < 5; ++l) {
                const Schraffurlinie &x = a.muster[m].linien[l], &y = b.muster[m].linien[l];
                if (x.aktiv != y.aktiv || x.linienabstand != y.linienabstand || x.linienart != y.linienart ||
                    x.linienstift != y.linienstift)
                    return false;
            }
        }
        return true;
    }

    // QTemporaryDir removes the folder and everything written into it when the fixture is
    // destroyed.
    QTemporaryDir ordner;
    std::array<QString, 3> alt;
};

TEST_F(Schraffurdateien, SechsundzwanzigZeilenImDateiformat)
{
    TRWSchraffur s = beispiel(QStringLiteral("Beton"));
    ASSERT_TRUE(s.speichern());
    const QString datei = schraffurpfad + QStringLiteral("Beton()12345678.KSC");
    const QByteArray inhalt = lesen(datei);
    ASSERT_FALSE(inhalt.isEmpty());
    const QList<QByteArray> zeilen = inhalt.split('\n');
    // Splitting text that ends in a newline leaves one empty part at the end, so 26 lines give 27
    // parts.
    ASSERT_EQ(zeilen.size(), 27); // 26 lines ended by CR LF
    EXPECT_TRUE(zeilen.back().isEmpty());
    for (int k = 0; k < 26; ++k)
        EXPECT_TRUE(zeilen[k].endsWith('\r')) << k;
    EXPECT_EQ(zeilen[0], "1\r");
    // Only pattern 0's direction was changed; the other five keep the defaults 45, 90, 135, 30 and
    // 60.
    EXPECT_EQ(zeilen[1], "-30;45;90;135;30;60;\r");
    EXPECT_EQ(zeilen[2], "1;1;0;0;0;\r");
    // Distances are written with two decimals; lines that were not set keep the 5 mm default.
    EXPECT_EQ(zeilen[3], "2,50;12,25;5,00;5,00;5,00;\r"); // German decimal comma
    EXPECT_EQ(zeilen[4], "3;70;0;0;0;\r");
    EXPECT_EQ(zeilen[5], "4;2;0;0;0;\r");
    EXPECT_EQ(zeilen[22], "0;0;0;0;2;\r");
    // The pens of pattern 5 keep the default 3 except for the fifth line, which beispiel set to
    // 24.
    EXPECT_EQ(zeilen[25], "3;3;3;3;24;\r");

    TRWSchraffur t;
    ASSERT_TRUE(t.laden(QStringLiteral("Beton")));
    // laden takes the name from its argument, not from the file, which holds no name.
    EXPECT_TRUE(gleich(s, t));
    EXPECT_EQ(t.name, "Beton");
}

TEST_F(Schraffurdateien, VorgabenDesObjekts)
{
    const TRWSchraffur neu;
    EXPECT_EQ(neu.name, "<Keine Angaben>");
    EXPECT_EQ(neu.muster[1].richtung, 45);
    EXPECT_EQ(neu.muster[5].richtung, 60);
    EXPECT_EQ(neu.muster[3].linien[2].linienstift, 0);
    EXPECT_DOUBLE_EQ(neu.muster[3].linien[2].linienabstand, 5.0);
    TRWSchraffur s;
    s.inipfad_setzen(QStringLiteral("/x/Schraffur.ini"));
    // zuruecksetzen sets the pattern values but keeps the inipfad set before it.
    s.zuruecksetzen(QStringLiteral("Neu"));
    EXPECT_EQ(s.muster[1].linien[0].linienstift, 1);
    EXPECT_EQ(s.muster[4].linien[4].linienstift, 3);
    EXPECT_EQ(s.inipfad, "/x/Schraffur.ini");
    EXPECT_EQ(s.muster[0].linien[0].aktiv, 0);
}

TEST_F(Schraffurdateien, NameWirdZurDatei)
{
    struct Fall {
        const char *name;
        // An empty result means no file may be read, written or deleted for that name.
        const char *datei; // "" = no file
        bool zeichnungsordner;
    };
    // The cases show the rule: "/" becomes "-" and "." becomes "_", so neither folders nor a
    // second extension can be formed. A suffix of this installation's code is not doubled. Another
    // code sends the file to the drawing folder. Empty names and names with control characters get
    // no file.
    const Fall faelle[] = {
        {"Beton", "Beton()12345678.KSC", false},
        {"Beton()12345678", "Beton()12345678.KSC", false},
        {"Ziegel 1/2", "Ziegel 1-2()12345678.KSC", false},
        {"A/B.C", "A-B_C()12345678.KSC", false},
        {"Ziegel 12345678", "Ziegel 12345678()12345678.KSC", false}, // the code inside is no suffix
        {"Fremd()87654321", "Fremd()87654321.KSC", true},
        {"../../etc/passwd", "__-__-etc-passwd()12345678.KSC", false},
        {"", "", false},
        {"Tab\tName", "", false},
        {"Zeile\nName", "", false},
    };
    for (const Fall &f : faelle) {
        const QString datei = schraffurdateiname(QString::fromUtf8(f.name));
        if (!*f.datei) {
            EXPECT_TRUE(datei.isEmpty()) << f.name;
            continue;
        }
        // The expected value is the whole joined path, so schraffurdateiname also chooses the
        // folder.
        const QString ordner_ = f.zeichnungsordner ? zeichnungsschraffurverzeichnis : schraffurpfad;
        EXPECT_EQ(datei, QDir(ordner_).filePath(QString::fromUtf8(f.datei))) << f.name;
    }
    // 200 characters is the longest name that still gets a file; 201 gets none.
    EXPECT_FALSE(schraffurdateiname(QString(200, QLatin1Char('a'))).isEmpty());
    EXPECT_TRUE(schraffurdateiname(QString(201, QLatin1Char('a'))).isEmpty());
}

TEST_F(Schraffurdateien, SpeichernUndLadenFindenDieselbeDatei)
{
    // A name that carries the installation code is saved and found again under that name.
    TRWSchraffur s = beispiel(QStringLiteral("Ziegel 12345678"));
    ASSERT_TRUE(s.speichern());
    EXPECT_TRUE(QFileInfo::exists(schraffurpfad + QStringLiteral("Ziegel 12345678()12345678.KSC")));
    TRWSchraffur t;
    EXPECT_TRUE(t.laden(QStringLiteral("Ziegel 12345678")));
    EXPECT_TRUE(gleich(s, t));
    // The suffixed form of the name reaches the same file as the plain one.
    EXPECT_TRUE(t.laden(QStringLiteral("Ziegel 12345678()12345678")));

    // Cleaned in place before saving.
    TRWSchraffur z = beispiel(QStringLiteral("Ziegel 1/2"));
    ASSERT_TRUE(z.speichern());
    // speichern writes the cleaned name back into the object, so the object and its file agree.
    EXPECT_EQ(z.name, "Ziegel 1-2");
    EXPECT_TRUE(QFileInfo::exists(schraffurpfad + QStringLiteral("Ziegel 1-2()12345678.KSC")));

    // A hatch from another installation is written where it is read: the drawings' folder.
    TRWSchraffur f = beispiel(QStringLiteral("Fremd()87654321"));
    ASSERT_TRUE(f.speichern());
    EXPECT_TRUE(QFileInfo::exists(zeichnungsschraffurverzeichnis + QStringLiteral("Fremd()87654321.KSC")));
    EXPECT_TRUE(t.laden(QStringLiteral("Fremd()87654321")));

    // Deleting by the same rule; a missing file is no error.
    t.dateiloeschen(QStringLiteral("Ziegel 12345678"));
    EXPECT_FALSE(QFileInfo::exists(schraffurpfad + QStringLiteral("Ziegel 12345678()12345678.KSC")));
    // Neither call has an expectation: deleting a file that is gone, or an empty name, only has to
    // return.
    t.dateiloeschen(QStringLiteral("Ziegel 12345678"));
    t.dateiloeschen(QString());
}

TEST_F(Schraffurdateien, SpeichernMeldetWasNichtGeschriebenWurde)
{
    TRWSchraffur s = beispiel(QStringLiteral("Tab\tName"));
    // The tab leaves no file name, so speichern reports failure before touching the disk.
    EXPECT_FALSE(s.speichern());
    s.name_setzen(QStringLiteral("Platz"));
    // The target is a folder: nothing can be written there.
    QDir().mkpath(schraffurpfad + QStringLiteral("Platz()12345678.KSC"));
    EXPECT_FALSE(s.speichern());
    // With no standard folder the save must fail as well.
    schraffurpfad.clear();
    s.name_setzen(QStringLiteral("Ohne Ordner"));
    EXPECT_FALSE(s.speichern());
}

TEST_F(Schraffurdateien, DateiendungOhneGrossKlein)
{
    // dateiinhalt gives the bytes speichern writes, here stored under a lower-case extension.
    schreiben(schraffurpfad + QStringLiteral("Klein()12345678.ksc"), beispiel(QStringLiteral("x")).dateiinhalt());
    TRWSchraffur t;
    ASSERT_TRUE(t.laden(QStringLiteral("Klein")));
    EXPECT_EQ(t.muster[0].richtung, -30);
    // Saving writes the file that is there, not a second one beside it.
    t.muster[0].richtung = 15;
    ASSERT_TRUE(t.speichern());
    // One file means the existing ".ksc" file was rewritten rather than a ".KSC" one added beside
    // it.
    EXPECT_EQ(QDir(schraffurpfad).entryList(QDir::Files).size(), 1);
    TRWSchraffur u;
    ASSERT_TRUE(u.laden(QStringLiteral("Klein()12345678")));
    EXPECT_EQ(u.muster[0].richtung, 15);
}

// Damaged and hostile files: the object is left as it was, or the readable values are taken.
TEST_F(Schraffurdateien, BeschaedigteDateien)
{
    const QByteArray gut = beispiel(QStringLiteral("x")).dateiinhalt();
    struct Fall {
        const char *was;
        QByteArray inhalt;
        bool geladen;
        // Runs only after a successful load; failures are checked against the untouched object
        // instead.
        std::function<void(const TRWSchraffur &)> pruefen;
    };
    QByteArray nichtzahl = gut;
    // "2,50;" is the first distance of pattern 0, so this makes one number of the file unreadable.
    nichtzahl.replace("2,50;", "abc;");
    QByteArray erste = gut;
    // Replaces the leading "1" of the row with the scale flag.
    erste.replace(0, 1, "x");
    QByteArray feindlich = gut;
    feindlich.replace("2,50;12,25;", "-7;nan;");
    QByteArray riesig = gut;
    // 1e400 lies beyond the range of a double.
    riesig.replace("2,50;12,25;", "1e400;0;");
    const std::vector<Fall> faelle = {
        {"leer", QByteArray(), false, {}},
        {"zu gross", QByteArray(32000, '1'), false, {}},
        {"Abstand keine Zahl", nichtzahl, false, {}},
        {"erste Zeile keine Zahl", erste, true,
         [](const TRWSchraffur &t) { EXPECT_EQ(t.massstabsabhaengig, 7); }},
        {"kurze Listen", "0\r\n10;20;\r\n1;\r\n3,5;\r\n", true,
         [](const TRWSchraffur &t) {
             // Rows and list entries missing from a short file read as 0, not as the values the
             // object held before or as defaults.
             EXPECT_EQ(t.muster[0].richtung, 10);
             EXPECT_EQ(t.muster[1].richtung, 20);
             EXPECT_EQ(t.muster[2].richtung, 0);
             EXPECT_EQ(t.muster[0].linien[0].aktiv, 1);
             EXPECT_EQ(t.muster[0].linien[1].aktiv, 0);
             EXPECT_DOUBLE_EQ(t.muster[0].linien[0].linienabstand, 3.5);
             EXPECT_DOUBLE_EQ(t.muster[0].linien[1].linienabstand, 0);
             EXPECT_EQ(t.muster[5].linien[4].linienstift, 0);
         }},
        {"lange Listen", "0\r\n1;2;3;4;5;6;7;8;\r\n1;1;1;1;1;1;1;\r\n", true,
         [](const TRWSchraffur &t) {
             // Only six directions are taken; the 7 and 8 are ignored, and likewise extra aktiv
             // values.
             EXPECT_EQ(t.muster[5].richtung, 6);
             EXPECT_EQ(t.muster[0].linien[4].aktiv, 1);
         }},
        {"negative und unendliche Abstände", feindlich, true,
         [](const TRWSchraffur &t) {
             // Negative and NaN distances are stored as 0.
             EXPECT_DOUBLE_EQ(t.muster[0].linien[0].linienabstand, 0);
             EXPECT_DOUBLE_EQ(t.muster[0].linien[1].linienabstand, 0);
         }},
        {"Überlauf", riesig, true,
         [](const TRWSchraffur &t) { EXPECT_DOUBLE_EQ(t.muster[0].linien[0].linienabstand, 0); }},
        {"Bytefelder nehmen das untere Byte", "0\r\n0;\r\n257;\r\n1;\r\n300;\r\n-1;\r\n", true,
         [](const TRWSchraffur &t) {
             // 257 keeps its low byte 1, 300 becomes 300 − 256 = 44, and −1 becomes 255.
             EXPECT_EQ(t.muster[0].linien[0].aktiv, 1);
             EXPECT_EQ(t.muster[0].linien[0].linienart, 44);
             EXPECT_EQ(t.muster[0].linien[0].linienstift, 255);
         }},
        {"nur LF", QByteArray(gut).replace("\r\n", "\n"), true,
         [](const TRWSchraffur &t) { EXPECT_EQ(t.muster[0].richtung, -30); }},
    };
    for (const Fall &f : faelle) {
        // One file name serves all cases and is overwritten each time.
        schreiben(schraffurpfad + QStringLiteral("Kaputt()12345678.KSC"), f.inhalt);
        TRWSchraffur t;
        t.zuruecksetzen(QStringLiteral("Vorher"));
        // A value no load writes, so an untouched object can be recognised afterwards.
        t.massstabsabhaengig = 7;
        const TRWSchraffur vorher = t;
        // A load that fails returns false and leaves both the name and the values as they were.
        EXPECT_EQ(t.laden(QStringLiteral("Kaputt")), f.geladen) << f.was;
        if (!f.geladen) {
            EXPECT_EQ(t.name, "Vorher") << f.was;
            EXPECT_TRUE(gleich(t, vorher)) << f.was;
            continue;
        }
        // Even a partly readable file counts as loaded and gives the object its name.
        EXPECT_EQ(t.name, "Kaputt") << f.was;
        if (f.pruefen)
            f.pruefen(t);
    }
    // A file just below the limit is read.
    QByteArray fast = gut;
    // Padding up to 31999 bytes, one below the 32000-byte case that is refused.
    fast.append(QByteArray(31999 - gut.size(), ' '));
    schreiben(schraffurpfad + QStringLiteral("Gross()12345678.KSC"), fast);
    TRWSchraffur t;
    EXPECT_TRUE(t.laden(QStringLiteral("Gross")));
    EXPECT_FALSE(t.laden(QStringLiteral("Gibt es nicht")));
    // The failed load before this left the name from the successful one.
    EXPECT_EQ(t.name, "Gross");
}

TEST_F(Schraffurdateien, AlterSpeicher)
{
    // Written in lower case while the object is given "Schraffur.ini", so iniladen has to find the
    // file without regard to case.
    const QString ini = ordner.path() + QStringLiteral("/schraffur.ini"); // case differs on purpose
    schreiben(ini, "[Schraffur-Namen]\r\nWindows-Standard 1=\r\nKreuz=\r\n"
                   "[Windows-Standard 1]\r\nRichtung=45;0;0;0;0;0;\r\nAktiv1=1;0;0;0;0;\r\n"
                   "[Kreuz]\r\nMasstab=1\r\nRichtung=10;20;30;40;50;60;\r\nAktiv2=1;1;0;0;0;\r\n"
                   "Abstand2=2,5;3.5;1;1;1;\r\nArt2=4;5;0;0;0;\r\nStiftdicke2=6;7;0;0;0;\r\n");
    TRWSchraffur s;
    s.inipfad_setzen(ordner.path() + QStringLiteral("/Schraffur.ini"));
    ASSERT_TRUE(s.iniladen(QStringLiteral("Kreuz")));
    EXPECT_EQ(s.name, "Kreuz");
    EXPECT_EQ(s.massstabsabhaengig, 1);
    EXPECT_EQ(s.muster[2].richtung, 30);
    EXPECT_EQ(s.muster[1].linien[1].aktiv, 1);
    // The old store accepts a decimal comma and a decimal point alike.
    EXPECT_DOUBLE_EQ(s.muster[1].linien[0].linienabstand, 2.5);
    EXPECT_DOUBLE_EQ(s.muster[1].linien[1].linienabstand, 3.5);
    EXPECT_EQ(s.muster[1].linien[1].linienart, 5);
    EXPECT_EQ(s.muster[1].linien[1].linienstift, 7);
    // Missing keys: their defaults.
    EXPECT_DOUBLE_EQ(s.muster[0].linien[0].linienabstand, 1.5);
    EXPECT_DOUBLE_EQ(s.muster[0].linien[1].linienabstand, 5);
    EXPECT_EQ(s.muster[0].linien[0].linienstift, 1);
    EXPECT_EQ(s.muster[0].linien[0].aktiv, 0);

    // A name the store does not list reads the first standard hatch under that name.
    ASSERT_TRUE(s.iniladen(QStringLiteral("Unbekannt")));
    EXPECT_EQ(s.name, "Unbekannt");
    // These values come from the "Windows-Standard 1" section, not from the defaults.
    EXPECT_EQ(s.muster[0].richtung, 45);
    EXPECT_EQ(s.muster[0].linien[0].aktiv, 1);
    // The second direction of that section is 0, which replaces the default 45.
    EXPECT_EQ(s.muster[1].richtung, 0);

    // Failures leave the object alone.
    const TRWSchraffur vorher = s;
    EXPECT_FALSE(s.iniladen(QString()));
    s.inipfad_setzen(QString());
    EXPECT_FALSE(s.iniladen(QStringLiteral("Kreuz")));
    s.inipfad_setzen(ordner.path() + QStringLiteral("/fehlt.ini"));
    EXPECT_FALSE(s.iniladen(QStringLiteral("Kreuz")));
    // One unreadable distance makes the whole load fail, even for a name the store lists.
    schreiben(ini, "[Kreuz]\r\nAbstand1=x;\r\n[Schraffur-Namen]\r\nKreuz=\r\n");
    s.inipfad_setzen(ini);
    EXPECT_FALSE(s.iniladen(QStringLiteral("Kreuz")));
    EXPECT_EQ(s.name, "Unbekannt");
    EXPECT_TRUE(gleich(s, vorher));
}

TEST_F(Schraffurdateien, StartschraffurenDerInstallation)
{
    // A data folder of its own: the other test programs seed theirs at the same time.
    const QByteArray xdg_vorher = qgetenv("XDG_DATA_HOME");
    // Points the user data folder into the temporary directory, as the ASSERT below confirms.
    qputenv("XDG_DATA_HOME", QFile::encodeName(ordner.path() + QStringLiteral("/xdg")));
    // The destructor puts the variable back at scope end, even when an ASSERT leaves the test
    // early.
    struct Zurueck {
        QByteArray wert;
        ~Zurueck() { qputenv("XDG_DATA_HOME", wert); }
    } zurueck{xdg_vorher};
    const QString daten = benutzerdatenordner();
    ASSERT_TRUE(daten.startsWith(ordner.path()));
    // Sets both global folders below the data folder and puts the starter hatches into an empty
    // standard folder.
    schraffurordner_einrichten();
    EXPECT_TRUE(schraffurpfad.startsWith(daten));
    EXPECT_TRUE(zeichnungsschraffurverzeichnis.startsWith(daten));
    EXPECT_TRUE(QFileInfo(zeichnungsschraffurverzeichnis).isDir());
    const QStringList dateien = QDir(schraffurpfad).entryList(QDir::Files);
    EXPECT_GE(dateien.size(), 3);
    for (const QString &d : dateien)
        EXPECT_TRUE(d.endsWith(QStringLiteral("()12345678.KSC"))) << d.toStdString();
    TRWSchraffur s;
    ASSERT_TRUE(s.laden(QStringLiteral("Windows-Standard 1")));
    EXPECT_EQ(s.muster[1].linien[0].aktiv, 1);

    // A folder with definitions is left as the user made it.
    s.muster[1].richtung = 77;
    ASSERT_TRUE(s.speichern());
    // The folder now holds definitions, so this second call must not overwrite the changed hatch,
    // and the 77 survives.
    schraffurordner_einrichten();
    TRWSchraffur t;
    ASSERT_TRUE(t.laden(QStringLiteral("Windows-Standard 1")));
    EXPECT_EQ(t.muster[1].richtung, 77);
    QDir(daten + QStringLiteral("/Schraffuren")).removeRecursively();
}

TEST_F(Schraffurdateien, AktuelleSchraffur)
{
    // dialogschraffur is a global; it is cleared for the test and put back at the end.
    const TRWSchraffur vorher = dialogschraffur;
    dialogschraffur = TRWSchraffur();
    schraffurausgegeben = 0;
    // aktuelleschraffur hands out the dialog's object and marks it as given out.
    EXPECT_EQ(aktuelleschraffur(), &dialogschraffur);
    EXPECT_EQ(schraffurausgegeben, 1);
    // Nothing chosen yet: no name for new areas.
    EXPECT_TRUE(aktuelleschraffurname().isEmpty());
    // The result of speichern is not checked; the ASSERT on laden below fails if nothing was
    // written.
    beispiel(QStringLiteral("Beton")).speichern();
    ASSERT_TRUE(aktuelleschraffur()->laden(QStringLiteral("Beton")));
    // Once a hatch has been loaded, its name becomes the name given to new areas.
    EXPECT_EQ(aktuelleschraffurname(), "Beton");
    dialogschraffur = vorher;
}

} // namespace
