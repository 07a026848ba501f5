#include "platform/inidatei.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class IniDatei : public ::testing::Test {
protected:
    QTemporaryDir ordner;
    QString pfad = ordner.filePath(QStringLiteral("korvida_test.ini"));

    void roh_schreiben(const QByteArray &bytes, const QString &datei = QString())
    {
        QFile f(datei.isEmpty() ? pfad : datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QByteArray roh_lesen(const QString &datei = QString())
    {
        QFile f(datei.isEmpty() ? pfad : datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
};

// A settings file as a person on Windows left it: comments, an unknown tool's lines,
// odd spacing, mixed case, Windows-1252 umlauts and CR LF.
const QByteArray handgemacht =
    "; Einstellungen von Hand\r\n"
    "vor_jedem_abschnitt=bleibt\r\n"
    "\r\n"
    "[ZEICHENHILFEN]\r\n"
    "Fangradius = 12\r\n"
    "RASTERWEITE=2,5\r\n"
    "; Kommentar im Abschnitt\r\n"
    "unbekannte Zeile ohne Gleichheitszeichen\r\n"
    "Gr\xF6\xDF" "e=gro\xDF\r\n"
    "liste=1;2;3;\r\n"
    "\r\n"
    "[Ma\xDF" "st\xE4" "be]\r\n"
    "  aktuell  =  1:100  \r\n"
    "Fremd=Wert, mit Komma\r\n";

TEST_F(IniDatei, HandMadeWindowsFileReadsWithoutRegardToCase)
{
    roh_schreiben(handgemacht);
    TIniFile ini(pfad);
    struct Fall {
        const char *abschnitt;
        const char *schluessel;
        const char *erwartet;
    };
    const Fall faelle[] = {
        {"Zeichenhilfen", "fangradius", "12"},
        {"zeichenhilfen", "Rasterweite", "2,5"},
        {"ZeichenHilfen", "GRÖSSE", "groß"},
        {"ZEICHENHILFEN", "größe", "groß"},
        {"zeichenhilfen", "Liste", "1;2;3;"},
        {"MASSSTÄBE", "AKTUELL", "1:100"},
        {"Maßstäbe", "fremd", "Wert, mit Komma"},
        {"zeichenhilfen", "unbekannte Zeile ohne Gleichheitszeichen", "<vorgabe>"},
        {"zeichenhilfen", "; Kommentar im Abschnitt", "<vorgabe>"},
        {"zeichenhilfen", "aktuell", "<vorgabe>"},
        {"fehlt", "fangradius", "<vorgabe>"},
        {"", "vor_jedem_abschnitt", "<vorgabe>"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(f.abschnitt), QString::fromUtf8(f.schluessel),
                                 QStringLiteral("<vorgabe>")),
                  QString::fromUtf8(f.erwartet))
            << f.abschnitt << " / " << f.schluessel;

    QStringList liste;
    ini.ReadSections(liste);
    EXPECT_EQ(liste, QStringList({QStringLiteral("ZEICHENHILFEN"), QStringLiteral("Maßstäbe")}));
    ini.ReadSection(QStringLiteral("zeichenhilfen"), liste);
    EXPECT_EQ(liste, QStringList({QStringLiteral("Fangradius"), QStringLiteral("RASTERWEITE"),
                                  QStringLiteral("Größe"), QStringLiteral("liste")}));
    ini.ReadSectionValues(QStringLiteral("MASSSTÄBE"), liste);
    EXPECT_EQ(liste, QStringList({QStringLiteral("aktuell=1:100"), QStringLiteral("Fremd=Wert, mit Komma")}));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("zeichenHILFEN")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Zeichenhilfe")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Zeichenhilfen"), QStringLiteral("GRÖSSE")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Maßstäbe"), QStringLiteral("Fangradius")));
}

TEST_F(IniDatei, RewriteKeepsForeignLinesAndCommentsInPlace)
{
    roh_schreiben(handgemacht);
    {
        TIniFile ini(pfad);
        EXPECT_TRUE(ini.WriteString(QStringLiteral("zeichenhilfen"), QStringLiteral("FANGRADIUS"), QStringLiteral("7")));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("Zeichenhilfen"), QStringLiteral("Neu"), QStringLiteral("a,b;c")));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("maßstäbe"), QStringLiteral("aktuell"), QStringLiteral("1:50")));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("Ansicht"), QStringLiteral("Zoom"), QStringLiteral("3")));
    }
    const QByteArray erwartet =
        "; Einstellungen von Hand\r\n"
        "vor_jedem_abschnitt=bleibt\r\n"
        "\r\n"
        "[ZEICHENHILFEN]\r\n"
        "Fangradius=7\r\n"
        "RASTERWEITE=2,5\r\n"
        "; Kommentar im Abschnitt\r\n"
        "unbekannte Zeile ohne Gleichheitszeichen\r\n"
        "Gr\xF6\xDF" "e=gro\xDF\r\n"
        "liste=1;2;3;\r\n"
        "Neu=a,b;c\r\n"
        "\r\n"
        "[Ma\xDF" "st\xE4" "be]\r\n"
        "aktuell=1:50\r\n"
        "Fremd=Wert, mit Komma\r\n"
        "\r\n"
        "[Ansicht]\r\n"
        "Zoom=3\r\n";
    EXPECT_EQ(roh_lesen(), erwartet);
}

TEST_F(IniDatei, NewKeysOfAnEmptySectionFollowItsLastLineBeforeBlankLines)
{
    roh_schreiben("[Leer]\n; nur ein Kommentar\n\n\n[Danach]\nx=1\n");
    TIniFile ini(pfad);
    EXPECT_TRUE(ini.WriteString(QStringLiteral("leer"), QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_TRUE(ini.WriteString(QStringLiteral("leer"), QStringLiteral("b"), QStringLiteral("2")));
    EXPECT_EQ(roh_lesen(), QByteArray("[Leer]\r\n; nur ein Kommentar\r\na=1\r\nb=2\r\n\r\n\r\n[Danach]\r\nx=1\r\n"));
}

TEST_F(IniDatei, UmlautNamesAreStoredAsWindows1252Bytes)
{
    TIniFile ini(pfad);
    EXPECT_TRUE(ini.WriteString(QStringLiteral("Maßstab"), QStringLiteral("Größe"), QStringLiteral("Bühne €")));
    EXPECT_TRUE(ini.WriteFloat(QStringLiteral("Maßstab"), QStringLiteral("Faktor"), 1.5));
    EXPECT_TRUE(ini.WriteBool(QStringLiteral("Maßstab"), QStringLiteral("an"), true));
    EXPECT_TRUE(ini.WriteBool(QStringLiteral("Maßstab"), QStringLiteral("aus"), false));
    EXPECT_TRUE(ini.WriteInteger(QStringLiteral("Maßstab"), QStringLiteral("Zahl"), -42));
    const QByteArray roh = roh_lesen();
    EXPECT_EQ(roh, QByteArray("[Ma\xDF" "stab]\r\nGr\xF6\xDF" "e=B\xFChne \x80\r\nFaktor=1,5\r\nan=1\r\naus=0\r\nZahl=-42\r\n"));
    EXPECT_TRUE(roh.contains('\xDF'));
    EXPECT_TRUE(roh.contains('\xF6'));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MASSSTAB"), QStringLiteral("grösse"), QString()), QStringLiteral("Bühne €"));
}

TEST_F(IniDatei, QuotedValuesComeWithoutTheirQuotes)
{
    struct Fall {
        const char *roh;
        const char *erwartet;
    };
    const Fall faelle[] = {
        {"\"C:\\Programme\\Korvida\"", "C:\\Programme\\Korvida"},
        {"  \"  innen Leerzeichen  \"  ", "  innen Leerzeichen  "},
        {"\"\"", ""},
        {"\"", "\""},
        {"\"nur vorn", "\"nur vorn"},
        {"nur hinten\"", "nur hinten\""},
        {"'einfach'", "'einfach'"},
        {"\"a\" und \"b\"", "a\" und \"b"},
        {"", ""},
        {"a=b=c", "a=b=c"},
    };
    QByteArray datei = "[q]\r\n";
    for (size_t i = 0; i < std::size(faelle); ++i)
        datei += "k" + QByteArray::number(qulonglong(i)) + "=" + faelle[i].roh + "\r\n";
    roh_schreiben(datei);
    TIniFile ini(pfad);
    for (size_t i = 0; i < std::size(faelle); ++i)
        EXPECT_EQ(ini.ReadString(QStringLiteral("q"), QStringLiteral("k") + QString::number(i), QStringLiteral("<vorgabe>")),
                  QString::fromUtf8(faelle[i].erwartet))
            << faelle[i].roh;
}

TEST_F(IniDatei, NumbersFlagsAndTheirDefaults)
{
    struct Fall {
        const char *roh;
        int32_t ganz;   // ReadInteger with default 99
        double zahl;    // ReadFloat with default -1
    };
    const Fall faelle[] = {
        {"42", 42, 42},
        {"-7", -7, -7},
        {"+3", 3, 3},
        {"$1F", 31, -1},
        {"0x1f", 31, -1},
        {"0X10", 16, -1},
        {"-$10", -16, -1},
        {"$FFFFFFFF", -1, -1},
        {"$100000000", 99, -1},
        {"2147483647", 2147483647, 2147483647.0},
        {"-2147483648", -2147483647 - 1, -2147483648.0},
        {"2147483648", 99, 2147483648.0},
        {"12a", 99, -1},
        {"$", 99, -1},
        {"0x", 99, -1},
        {"-", 99, -1},
        {"", 99, -1},
        {"1,5", 99, 1.5},
        {"1.5", 99, 1.5},
        {"-2,25E2", 99, -225},
        {"1.234,5", 99, -1},
        {"1 000", 99, -1},
        {"nan", 99, -1},
        {"inf", 99, -1},
        {"1e999", 99, -1},
        {"ja", 99, -1},
    };
    QByteArray datei = "[z]\r\n";
    for (size_t i = 0; i < std::size(faelle); ++i)
        datei += "k" + QByteArray::number(qulonglong(i)) + "=" + faelle[i].roh + "\r\n";
    roh_schreiben(datei);
    TIniFile ini(pfad);
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const QString k = QStringLiteral("k") + QString::number(i);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("z"), k, 99), faelle[i].ganz) << faelle[i].roh;
        EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("z"), k, -1), faelle[i].zahl) << faelle[i].roh;
        // A flag is an integer that is not 0; anything else keeps the default.
        const bool ist_zahl = faelle[i].ganz != 99;
        EXPECT_EQ(ini.ReadBool(QStringLiteral("z"), k, true), ist_zahl ? faelle[i].ganz != 0 : true) << faelle[i].roh;
        EXPECT_EQ(ini.ReadBool(QStringLiteral("z"), k, false), ist_zahl ? faelle[i].ganz != 0 : false) << faelle[i].roh;
    }
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("z"), QStringLiteral("fehlt"), 5), 5);
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("z"), QStringLiteral("k0x"), false));
}

TEST_F(IniDatei, FirstOfDuplicateKeysAndSectionsWins)
{
    roh_schreiben("[A]\r\nx=1\r\nX=2\r\n[a]\r\nx=3\r\ny=4\r\n");
    TIniFile ini(pfad);
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("x"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("-")), QStringLiteral("-"));
    QStringList liste;
    ini.ReadSection(QStringLiteral("A"), liste);
    EXPECT_EQ(liste, QStringList{QStringLiteral("x")});
    ini.ReadSections(liste);
    EXPECT_EQ(liste, QStringList{QStringLiteral("A")});
    EXPECT_TRUE(ini.WriteString(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("9")));
    EXPECT_EQ(roh_lesen(), QByteArray("[A]\r\nx=9\r\nX=2\r\n[a]\r\nx=3\r\ny=4\r\n"));
}

TEST_F(IniDatei, EmptyValueIsNotTheDefaultAndLongValuesAreCut)
{
    const QByteArray lang(3000, 'w');
    roh_schreiben("[s]\nleer=\nlang=" + lang + "\n");
    TIniFile ini(pfad);
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("leer"), QStringLiteral("vorgabe")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("lang"), QString()), QString(2047, QLatin1Char('w')));
}

TEST_F(IniDatei, EraseSectionAndDeleteKeyLeaveTheRest)
{
    roh_schreiben("; Kopf\r\n[Eins]\r\na=1\r\nb=2\r\nA=3\r\n\r\n[Zwei]\r\nc=3\r\n[eins]\r\nd=4\r\n");
    TIniFile ini(pfad);
    EXPECT_TRUE(ini.DeleteKey(QStringLiteral("EINS"), QStringLiteral("a")));
    EXPECT_EQ(roh_lesen(), QByteArray("; Kopf\r\n[Eins]\r\nb=2\r\n\r\n[Zwei]\r\nc=3\r\n[eins]\r\nd=4\r\n"));
    EXPECT_TRUE(ini.DeleteKey(QStringLiteral("Eins"), QStringLiteral("fehlt")));
    EXPECT_TRUE(ini.EraseSection(QStringLiteral("eins")));
    EXPECT_EQ(roh_lesen(), QByteArray("; Kopf\r\n[Zwei]\r\nc=3\r\n"));
    EXPECT_TRUE(ini.EraseSection(QStringLiteral("fehlt")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Eins")));
}

TEST_F(IniDatei, MissingFileReadsEmptyAndTheFirstWriteCreatesIt)
{
    TIniFile ini(pfad);
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("v")), QStringLiteral("v"));
    QStringList liste{QStringLiteral("alt")};
    ini.ReadSections(liste);
    EXPECT_TRUE(liste.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pfad));
    EXPECT_TRUE(ini.WriteInteger(QStringLiteral("a"), QStringLiteral("b"), 5));
    EXPECT_EQ(roh_lesen(), QByteArray("[a]\r\nb=5\r\n"));
}

TEST_F(IniDatei, NamesThatWouldReadBackAsSomethingElseAreRefused)
{
    TIniFile ini(pfad);
    struct Fall {
        const char *abschnitt;
        const char *schluessel;
    };
    const Fall faelle[] = {
        {"", "k"}, {"  ", "k"}, {"a]b", "k"}, {"a\nb", "k"}, {"s", ""},
        {"s", "a=b"}, {"s", "; k"}, {"s", "[k]"}, {"s", "k\r\n[x]"},
    };
    for (const Fall &f : faelle)
        EXPECT_FALSE(ini.WriteString(QString::fromUtf8(f.abschnitt), QString::fromUtf8(f.schluessel), QStringLiteral("1")))
            << f.abschnitt << " / " << f.schluessel;
    EXPECT_FALSE(QFileInfo::exists(pfad));

    // A value cannot add lines to the file.
    EXPECT_TRUE(ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("eins\r\n[zwei]\ndrei")));
    EXPECT_EQ(roh_lesen(), QByteArray("[s]\r\nk=eins  [zwei] drei\r\n"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("zwei")));
}

TEST_F(IniDatei, AnotherObjectSeesEveryWrite)
{
    TIniFile a(pfad);
    TIniFile b(pfad);
    // Same length each time and quicker than the file system's clock.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(b.WriteInteger(QStringLiteral("s"), QStringLiteral("n"), i % 10));
        ASSERT_EQ(a.ReadInteger(QStringLiteral("s"), QStringLiteral("n"), -1), i % 10) << i;
        ASSERT_TRUE(a.WriteInteger(QStringLiteral("s"), QStringLiteral("m"), i % 10));
        ASSERT_EQ(b.ReadInteger(QStringLiteral("s"), QStringLiteral("m"), -1), i % 10) << i;
    }
    // A write by someone else entirely.
    roh_schreiben("[s]\r\nn=12345\r\n");
    EXPECT_EQ(a.ReadInteger(QStringLiteral("s"), QStringLiteral("n"), -1), 12345);
    EXPECT_FALSE(a.ValueExists(QStringLiteral("s"), QStringLiteral("m")));
    QFile::remove(pfad);
    EXPECT_EQ(a.ReadInteger(QStringLiteral("s"), QStringLiteral("n"), -1), -1);
}

TEST_F(IniDatei, BatchWritesOnceAtTheEnd)
{
    roh_schreiben("[s]\r\nalt=1\r\n");
    TIniFile ini(pfad);
    ini.BeginUpdate();
    ini.BeginUpdate();
    EXPECT_TRUE(ini.WriteString(QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_TRUE(ini.WriteString(QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("2")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("t"), QStringLiteral("b"), QString()), QStringLiteral("2"));
    EXPECT_TRUE(ini.EndUpdate());
    EXPECT_EQ(roh_lesen(), QByteArray("[s]\r\nalt=1\r\n"));
    EXPECT_TRUE(ini.EndUpdate());
    EXPECT_EQ(roh_lesen(), QByteArray("[s]\r\nalt=1\r\na=1\r\n\r\n[t]\r\nb=2\r\n"));

    ini.BeginUpdate();
    EXPECT_TRUE(ini.WriteString(QStringLiteral("s"), QStringLiteral("alt"), QStringLiteral("2")));
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(roh_lesen(), QByteArray("[s]\r\nalt=2\r\na=1\r\n\r\n[t]\r\nb=2\r\n"));
    EXPECT_TRUE(ini.EndUpdate());
}

TEST_F(IniDatei, UnicodeFilesAreWrittenBackInTheirEncoding)
{
    struct Fall {
        const char *name;
        QByteArray bom;
        QByteArray (*kodieren)(const QString &);
    };
    const Fall faelle[] = {
        {"UTF-8", QByteArray("\xEF\xBB\xBF"), [](const QString &s) { return s.toUtf8(); }},
        {"UTF-16LE", QByteArray("\xFF\xFE"), [](const QString &s) {
             QByteArray b;
             for (QChar c : s) {
                 b.append(char(c.unicode() & 0xFF));
                 b.append(char(c.unicode() >> 8));
             }
             return b;
         }},
    };
    for (const Fall &f : faelle) {
        roh_schreiben(f.bom + f.kodieren(QStringLiteral("[Größe]\nBreite=12 € ł\n")));
        {
            TIniFile ini(pfad);
            EXPECT_EQ(ini.ReadString(QStringLiteral("GRÖSSE"), QStringLiteral("breite"), QString()), QStringLiteral("12 € ł"))
                << f.name;
            EXPECT_TRUE(ini.WriteString(QStringLiteral("größe"), QStringLiteral("Höhe"), QStringLiteral("α")));
        }
        EXPECT_EQ(roh_lesen(), f.bom + f.kodieren(QStringLiteral("[Größe]\r\nBreite=12 € ł\r\nHöhe=α\r\n"))) << f.name;
    }
}

TEST_F(IniDatei, FailedWriteLeavesTheOldFileAndReportsIt)
{
    MeldungsRecorder meldungen;
    // The target is a folder.
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("ordner.ini")));
    {
        TIniFile ini(ordner.filePath(QStringLiteral("ordner.ini")));
        EXPECT_FALSE(ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("1")));
        EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("-")), QStringLiteral("-"));
        EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral("ordner.ini"))).isDir());
        // Said once, not at every write while the file cannot be written.
        EXPECT_FALSE(ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2")));
    }
    // The folder is missing: it is not created.
    {
        const QString fehlt = ordner.filePath(QStringLiteral("fehlt/einstellungen.ini"));
        TIniFile ini(fehlt);
        EXPECT_FALSE(ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("1")));
        EXPECT_FALSE(QFileInfo::exists(ordner.filePath(QStringLiteral("fehlt"))));
    }
    // The file is beyond the size limit: what was read stays readable, nothing is written back.
    {
        QByteArray gross = "[s]\r\nk=alt\r\n";
        gross += QByteArray(17 * 1024 * 1024, 'x');
        gross += "\r\n[spaet]\r\nk=weg\r\n";
        roh_schreiben(gross);
        TIniFile ini(pfad);
        EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()), QStringLiteral("alt"));
        EXPECT_FALSE(ini.SectionExists(QStringLiteral("spaet")));
        EXPECT_FALSE(ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("neu")));
        EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()), QStringLiteral("alt"));
        EXPECT_TRUE(roh_lesen() == gross);
    }
    ASSERT_EQ(meldungen.meldungen().size(), 2u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(QStringLiteral("Die Datei „")));
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("ordner.ini“ konnte nicht geschrieben werden")));
    EXPECT_TRUE(meldungen.meldungen()[1].text.contains(QStringLiteral("einstellungen.ini“ konnte nicht geschrieben werden")));
    EXPECT_EQ(meldungen.meldungen()[1].typ, mtError);
    // Nothing of the temporary files stays behind.
    const QStringList reste = QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(reste, QStringList{QStringLiteral("korvida_test.ini")});
}

// What a hostile file reads as: its sections, the keys of [s] and the value of k there.
void fall_pruefen(const std::string &name, const QStringList &abschnitte, const QStringList &schluessel,
                  const QString &wert)
{
    if (name == "Zufall") {
        EXPECT_LE(abschnitte.size(), 1024 * 1024 / 3);
        for (const QString &a : abschnitte)
            EXPECT_FALSE(a.contains(QLatin1Char('\n')));
        return;
    }
    if (name == "Eine lange Zeile") {
        EXPECT_EQ(abschnitte, QStringList{QStringLiteral("s")});
        EXPECT_EQ(schluessel, QStringList{QStringLiteral("k")});
        EXPECT_EQ(wert, QString(2047, QLatin1Char('v')));
        return;
    }
    if (name == "Halbes UTF-16") {
        EXPECT_EQ(abschnitte, QStringList{QStringLiteral("s")});
        EXPECT_TRUE(schluessel.isEmpty());
        EXPECT_EQ(wert, QStringLiteral("vorgabe"));
        return;
    }
    // Nothing a key could be read from.
    EXPECT_LE(abschnitte.size(), 1);
    EXPECT_TRUE(schluessel.isEmpty());
    EXPECT_EQ(wert, QStringLiteral("vorgabe"));
}

TEST_F(IniDatei, HostileFilesDoNotHangOrCrash)
{
    struct Fall {
        const char *name;
        QByteArray inhalt;
    };
    QByteArray zufall(1024 * 1024, '\0');
    QRandomGenerator rng(4711);
    for (char &c : zufall)
        c = char(rng.bounded(256));
    const Fall faelle[] = {
        {"Zufall", zufall},
        {"Nur Zeilenenden", QByteArray(3 * 1024 * 1024, '\n')},
        {"Nur Abschnitte", QByteArray("[").repeated(2 * 1024 * 1024)},
        {"Eine lange Zeile", "[s]\nk=" + QByteArray(8 * 1024 * 1024, 'v')},
        {"Halbes UTF-16", QByteArray("\xFF\xFE[\0s\0]", 7)},
        {"Nur BOM", QByteArray("\xEF\xBB\xBF")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        roh_schreiben(f.inhalt);
        TIniFile ini(pfad);
        QStringList abschnitte, schluessel;
        ini.ReadSections(abschnitte);
        ini.ReadSection(QStringLiteral("s"), schluessel);
        const QString wert = ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("vorgabe"));
        fall_pruefen(f.name, abschnitte, schluessel, wert);
        // Reading writes nothing.
        EXPECT_TRUE(roh_lesen() == f.inhalt);
    }
    roh_schreiben("[offen\nk=1\n");
    TIniFile offen(pfad);
    EXPECT_EQ(offen.ReadInteger(QStringLiteral("OFFEN"), QStringLiteral("k"), 0), 1);
    // Devices are not read at all.
    TIniFile geraet(QStringLiteral("/dev/zero"));
    EXPECT_EQ(geraet.ReadString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v")), QStringLiteral("v"));
}

TEST_F(IniDatei, WriteKeepsTheFilesPermissions)
{
    roh_schreiben("[s]\r\nk=1\r\n");
    const QByteArray name = QFile::encodeName(pfad);
    ASSERT_EQ(chmod(name.constData(), 0640), 0);
    TIniFile ini(pfad);
    EXPECT_TRUE(ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2")));
    struct stat st{};
    ASSERT_EQ(stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(IniDatei, UnchangedValueDoesNotTouchTheFile)
{
    roh_schreiben("[s]\nk=1\n");
    TIniFile ini(pfad);
    EXPECT_TRUE(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    EXPECT_EQ(roh_lesen(), QByteArray("[s]\nk=1\n"));
}

} // namespace
