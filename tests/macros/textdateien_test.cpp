// Text files of macros both ways: Windows-1252 with CR LF written, any line end read, blank
// lines and leading blanks skipped; one file of each kind at a time; file dialogs with a
// title; names that name no file here; runs that write one file at once.
#include "dateidialoghilfen.h"
#include "makrotest.h"
#include "schreibstoerung.h"
#include "testteile.h"

#include "platform/dateiersatz.h"

#include <QDir>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include <sys/stat.h>

namespace {

TEST_F(MakroTest, SchreibenUndLesen)
{
    lauf(QString::fromUtf8("daten.txt () 1 FILEOPEN (Grüße aus Köln) FILEWRITE (€ und ☃) FILEWRITE 1 FILECLOSE "
                           "daten.txt () 0 FILEOPEN FILEREAD FILEREAD FILEREAD 0 FILECLOSE"));
    EXPECT_EQ(meldung(), QString());
    const QString pfad = makropfad + QStringLiteral("daten.txt");
    EXPECT_EQ(lesen(pfad), QByteArray("Gr\xFC\xDF" "e aus K\xF6ln\r\n\x80 und ?\r\n"));
    EXPECT_EQ(stapel(), (std::vector<QString>{pfad, pfad, QString::fromUtf8("Grüße aus Köln"),
                                              QString::fromUtf8("€ und ?"), "EOF"}));
}

TEST_F(MakroTest, LesenUeberspringtLeereZeilen)
{
    datei(QStringLiteral("zeilen.txt"), QByteArray("a\r\n\r\n  b\n\tc  \rd"));
    lauf(QStringLiteral("zeilen.txt () 0 FILEOPEN POP FILEREAD FILEREAD FILEREAD FILEREAD FILEREAD"));
    EXPECT_EQ(stapel(), (std::vector<QString>{"a", "b", "c  ", "d", "EOF"}));
    // A line longer than the bound gives its first 1 Mi characters.
    datei(QStringLiteral("lang.txt"), QByteArray(3 << 20, 'x') + "\r\nende");
    lauf(QStringLiteral("lang.txt () 0 FILEOPEN POP FILEREAD LENGTH FILEREAD"));
    EXPECT_EQ(stapel(), (std::vector<QString>{QString::number(1 << 20), "ende"}));
}

struct TDateifall {
    const char *quelltext;
    const char *meldung;
    std::vector<const char *> stapel;
};

void PrintTo(const TDateifall &f, std::ostream *aus) { *aus << f.quelltext; }

class Dateifehler : public MakroTest, public ::testing::WithParamInterface<TDateifall> {};

TEST_P(Dateifehler, Meldung)
{
    const TDateifall &f = GetParam();
    datei(QStringLiteral("da.txt"), QByteArray("x\r\n"));
    QDir(ordner.path()).mkdir(QStringLiteral("ordner"));
    lauf(QString::fromUtf8(f.quelltext));
    EXPECT_EQ(meldung(), QString::fromUtf8(f.meldung));
    std::vector<QString> erwartet;
    for (const char *s : f.stapel)
        erwartet.push_back(QString::fromUtf8(s).replace(QStringLiteral("<>"), makropfad));
    EXPECT_EQ(stapel(), erwartet);
}

const TDateifall dateifaelle[] = {
    {"a.txt () 1 FILEOPEN b.txt () 1 FILEOPEN", "Es ist bereits eine Datei zum Speichern geöffnet.", {"<>a.txt"}},
    {"da.txt () 0 FILEOPEN da.txt () 0 FILEOPEN", "Es ist bereits eine Datei zum Laden geöffnet.", {"<>da.txt"}},
    {"0 FILECLOSE", "Es ist keine Datei zum Laden geöffnet.", {}},
    {"1 FILECLOSE", "Es ist keine Datei zum Speichern geöffnet.", {}},
    {"FILECLOSE", "Schwerer Fehler bei FILECLOSE", {}},
    {"FILEREAD", "Es ist keine Datei zum Laden geöffnet.", {}},
    {"x FILEWRITE", "Es ist keine Datei zum Speichern geöffnet.", {"x"}},
    {"FILEWRITE", "Zuwenig Parameter für FILEWRITE", {}},
    {"a () FILEOPEN", "Zuwenig Parameter für FILEOPEN", {"a", ""}},
    {"a () x FILEOPEN", "Schwerer Fehler bei FILEOPEN", {"a", "", "x"}},
    // Names that name no file: missing, a folder, a drive letter; "\" separates folders.
    {"fehlt.txt () 0 FILEOPEN", "", {"Error"}},
    {"ordner () 0 FILEOPEN", "", {"Error"}},
    {"ordner () 1 FILEOPEN", "", {"Error"}},
    {"(C:\\daten.txt) () 0 FILEOPEN", "", {"Error"}},
    {"(C:\\daten.txt) () 1 FILEOPEN", "", {"Error"}},
    {"(ordner\\neu.txt) () 1 FILEOPEN", "", {"<>ordner\\neu.txt"}},
};

INSTANTIATE_TEST_SUITE_P(Makro, Dateifehler, ::testing::ValuesIn(dateifaelle));

TEST_F(MakroTest, DateidialogMitTitel)
{
    DateidialogRecorder dialoge;
    dialoge.abbrechen();
    lauf(QStringLiteral("x.csv Export 1 FILEOPEN"));
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("Export"));
    EXPECT_EQ(dialoge.anfragen[0].filter, QStringLiteral(".csv-Dateien|*.csv"));
    EXPECT_TRUE(stapel().empty());
    const QString ziel = makropfad + QStringLiteral("aus");
    dialoge.waehlen(ziel);
    lauf(QStringLiteral("x.csv Export 1 FILEOPEN (1;2) FILEWRITE 1 FILECLOSE"));
    EXPECT_EQ(stapel(), (std::vector<QString>{ziel + QStringLiteral(".csv")}));
    EXPECT_EQ(lesen(ziel + QStringLiteral(".csv")), QByteArray("1;2\r\n"));
    dialoge.waehlen(makropfad + QStringLiteral("fehlt.txt"));
    lauf(QStringLiteral("x.* Laden 0 FILEOPEN"));
    EXPECT_EQ(dialoge.anfragen.back().filter, QStringLiteral("Alle Dateien|*.*"));
    EXPECT_TRUE(stapel().empty());
}

TEST_F(MakroTest, DasLaufendeSchliesstDieDateien)
{
    lauf(QStringLiteral("offen.txt () 1 FILEOPEN (eine Zeile) FILEWRITE"));
    EXPECT_EQ(makroschreibdateioffen, 0);
    EXPECT_EQ(lesen(makropfad + QStringLiteral("offen.txt")), QByteArray("eine Zeile\r\n"));
    lauf(QStringLiteral("offen.txt () 1 FILEOPEN 1 FILECLOSE"));
    EXPECT_EQ(meldung(), QString());
}

// A disk that fails while a macro writes a text file, closed by FILECLOSE or by the end of the
// run: the older file of that name stays byte for byte, nothing is left beside it, a message
// names the cause, and the macro goes on.
TEST_F(MakroTest, SchreibfehlerBehaeltDieAlteDatei)
{
    const QString pfad = datei(QStringLiteral("daten.txt"), QByteArray("alt\r\n"));
    const QStringList inhalt = QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden);
    for (const TSchreibfehlerfall &f : schreibfehlerfaelle) {
        for (const char *quelltext : {"daten.txt () 1 FILEOPEN POP (neu) FILEWRITE 1 FILECLOSE 7",
                                      "daten.txt () 1 FILEOPEN POP (neu) FILEWRITE 7"}) {
            SCOPED_TRACE(std::string(f.name) + ": " + quelltext);
            const size_t vorher = meldungsanzahl();
            {
                TStoerungAn an(f.vorgang, f.fehler, ordner.path(), "daten.txt");
                lauf(QString::fromLatin1(quelltext));
                EXPECT_GT(stoerung.treffer, 0);
            }
            ASSERT_EQ(meldungsanzahl(), vorher + 1);
            EXPECT_TRUE(meldung().startsWith(QStringLiteral("Die Datei „") + pfad +
                                             QStringLiteral("“ konnte nicht geschrieben werden.")))
                << meldung().toStdString();
            EXPECT_TRUE(meldung().contains(QString::fromUtf8(f.grund))) << meldung().toStdString();
            EXPECT_EQ(stapel(), std::vector<QString>{QStringLiteral("7")});
            EXPECT_EQ(lesen(pfad), QByteArray("alt\r\n"));
            EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), inhalt);
            EXPECT_EQ(makroschreibdateioffen, 0);
        }
    }
    // With a working disk the new lines replace the old ones.
    lauf(QStringLiteral("daten.txt () 1 FILEOPEN POP (neu) FILEWRITE 1 FILECLOSE"));
    EXPECT_EQ(lesen(pfad), QByteArray("neu\r\n"));
}

// Targets that cannot be replaced are written in place: a device, and a file the user may write
// in a folder he may not write into (its permissions kept, nothing left beside it).
TEST_F(MakroTest, VorOrtWoNichtsErsetztWerdenKann)
{
    const QString pfad = datei(QStringLiteral("daten.txt"), QByteArray("alt\r\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0640), 0);
    const QString schreiben = QStringLiteral(" () 1 FILEOPEN (neu) FILEWRITE 1 FILECLOSE");
    lauf(QStringLiteral("/dev/null") + schreiben);
    EXPECT_EQ(stapel(), std::vector<QString>{QStringLiteral("/dev/null")});
    EXPECT_EQ(meldung(), QString());
    {
        TStoerungAn an(Vorgang::anlegen, EACCES, ordner.path());
        lauf(QStringLiteral("daten.txt") + schreiben);
        EXPECT_GT(stoerung.treffer, 0);
    }
    EXPECT_EQ(stapel(), std::vector<QString>{pfad});
    EXPECT_EQ(meldung(), QString());
    EXPECT_EQ(lesen(pfad), QByteArray("neu\r\n"));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("daten.txt")});
    // A new file cannot be made there.
    {
        TStoerungAn an(Vorgang::anlegen, EACCES, ordner.path());
        lauf(QStringLiteral("neu.txt () 1 FILEOPEN"));
    }
    EXPECT_EQ(stapel(), std::vector<QString>{QStringLiteral("Error")});
}

// A version of alt.txt as one writer writes it: whole when its first and last line agree and
// the filler between is all there.
QByteArray textfassung(const QByteArray &wer, int nummer)
{
    const QByteArray kopf = wer + ' ' + QByteArray::number(nummer) + "\r\n";
    return kopf + QByteArray(500, 'x') + "\r\n" + kopf;
}

bool ganze_textfassung(const QByteArray &inhalt)
{
    const QList<QByteArray> zeilen = inhalt.split('\n');
    if (zeilen.size() != 4 || zeilen[0].size() < 4)
        return false;
    const QList<QByteArray> kopf = zeilen[0].trimmed().split(' ');
    return kopf.size() == 2 && inhalt == textfassung(kopf[0], kopf[1].toInt());
}

KORVIDA_TESTGEWICHT("MakroTest.GleichzeitigeLaeufeSchreibenDieselbeDatei", 5);

// Two and three runs of the program write alt.txt at once, thousands of times: a macro with
// FILEOPEN, FILEWRITE and FILECLOSE, and beside it one or two others writing by the same
// writer, on a file system with unnamed files and on one without. No write fails, no message
// comes, nothing is left beside the file, and the file is the whole last version of one of
// them.
TEST_F(MakroTest, GleichzeitigeLaeufeSchreibenDieselbeDatei)
{
    QTemporaryDir schnell(speicherordner() + QStringLiteral("/makro-XXXXXX"));
    ASSERT_TRUE(schnell.isValid());
    makropfad = schnell.path() + QLatin1Char('/');
    const QString datei = schnell.filePath(QStringLiteral("alt.txt"));
    // Enough for the clean-up that took the files of other runs to lose some for sure: in
    // memory 5 to 13 writes of the two runs, 295 to 343 of the three (3 to 14 and 6 to 23 on
    // two cores).
    const int schreibungen = speicherordner_im_speicher() ? 2000 : 300;
    QString quelltext;
    for (int n = 1; n <= schreibungen; ++n)
        quelltext += QStringLiteral("alt.txt () 1 FILEOPEN POP (M %1) FILEWRITE (%2) FILEWRITE (M %1) FILEWRITE "
                                    "1 FILECLOSE\n")
                         .arg(n)
                         .arg(QString(500, QLatin1Char('x')));
    quelltext += QStringLiteral("(fertig)");
    for (const auto &[anzahl, unbenannt] : {std::pair{2, true}, std::pair{3, true}, std::pair{2, false}, std::pair{3, false}}) {
        SCOPED_TRACE(std::to_string(anzahl) + (unbenannt ? " Läufe" : " Läufe, ohne unbenannte Dateien"));
        // A file system without unnamed files: each run makes its file under its name and
        // keeps it only when the name is still its own once locked.
        std::optional<TStoerungAn> ohne;
        if (!unbenannt)
            ohne.emplace(Vorgang::unbenannt, EOPNOTSUPP, schnell.path());
        std::atomic<bool> fertig{false};
        std::atomic<int> geschrieben{0};
        std::vector<QStringList> fehler(static_cast<size_t>(anzahl - 1));
        std::vector<std::thread> andere;
        for (int k = 1; k < anzahl; ++k)
            andere.emplace_back([&, k] {
                const QByteArray wer = 'T' + QByteArray::number(k);
                for (int n = 1; !fertig; ++n) {
                    TSichereDatei f;
                    f.setFileName(datei);
                    const QByteArray inhalt = textfassung(wer, n);
                    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
                        fehler[size_t(k - 1)] << schreibfehler_text(f.ersatz());
                    ++geschrieben;
                }
            });
        const size_t vorher = meldungsanzahl();
        lauf(quelltext);
        fertig = true;
        for (std::thread &t : andere)
            t.join();
        EXPECT_EQ(oben(), QStringLiteral("fertig"));
        EXPECT_EQ(meldungsanzahl() - vorher, 0u) << "von " << schreibungen << ", zuletzt: " << meldung().toStdString();
        QStringList gescheitert;
        for (const QStringList &f : fehler)
            gescheitert += f;
        EXPECT_EQ(gescheitert.size(), 0) << "von " << geschrieben << ", darunter: " << gescheitert.value(0).toStdString();
        EXPECT_GT(geschrieben, 0);
        if (ohne)
            EXPECT_GT(stoerung.treffer, 0);
        EXPECT_TRUE(ganze_textfassung(dateibytes(datei))) << dateibytes(datei).left(20).toStdString();
        EXPECT_EQ(QDir(schnell.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.txt")});
    }
}

} // namespace
