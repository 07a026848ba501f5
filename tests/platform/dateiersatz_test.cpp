// The step-wise writer: the open modes the safe file keeps, devices and FIFOs written in place
// where that is asked for, what a write killed midway leaves beside its file until the next
// write of it (long names included), the messages, and several writes of one file at once.
#include "platform/dateiersatz.h"
#include "nebenlauf.h"
#include "testhilfen.h"
#include "testteile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList alles(const QTemporaryDir &ordner)
{
    return QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name);
}

// A mode the safe file cannot keep is refused and the file stays; the others give the whole
// new content at commit.
TEST(SichereDatei, NurModiDieSieHaltenKann)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("daten.txt"));
    using M = QIODevice;
    const struct {
        const char *name;
        QIODevice::OpenMode modus;
        bool haltbar;
    } faelle[] = {
        {"WriteOnly", M::WriteOnly, true},
        {"Truncate", M::WriteOnly | M::Truncate, true},
        {"Text", M::WriteOnly | M::Text, true},
        {"Unbuffered", M::WriteOnly | M::Unbuffered, true},
        {"Append", M::WriteOnly | M::Append, false},
        {"Append allein", M::Append, false},
        {"ReadWrite", M::ReadWrite, false},
        {"ReadOnly", M::ReadOnly, false},
        {"NewOnly", M::WriteOnly | M::NewOnly, false},
        {"ExistingOnly", M::WriteOnly | M::ExistingOnly, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        dateibytes_schreiben(datei, "alt\n");
        TSichereDatei sicher;
        sicher.setFileName(datei);
        ASSERT_EQ(sicher.open(f.modus), f.haltbar);
        if (f.haltbar) {
            EXPECT_EQ(sicher.write("neu\n"), 4);
            EXPECT_TRUE(sicher.commit());
        }
        EXPECT_EQ(dateibytes(datei), f.haltbar ? QByteArray("neu\n") : QByteArray("alt\n"));
        EXPECT_EQ(alles(ordner), QStringList{QStringLiteral("daten.txt")});
    }
}

// A device or FIFO cannot be replaced: only a writer that may write in place writes it, and it
// never waits for a FIFO's reader. A link to a device stays a link.
TEST(Dateiersatz, GeraeteUndFifosNurVorOrt)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString verweis = ordner.filePath(QStringLiteral("null.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), verweis));
    for (const QString &ziel : {QStringLiteral("/dev/null"), verweis}) {
        SCOPED_TRACE(ziel.toStdString());
        TDateiersatz ersetzen;
        EXPECT_FALSE(datei_sicher_schreiben(ziel, "x", ersetzen));
        EXPECT_EQ(ersetzen.schritt(), TDateiersatz::anlegen);
        EXPECT_TRUE(schreibfehler_text(ersetzen).contains(QStringLiteral("keine gewöhnliche Datei")));
        TDateiersatz vor_ort(TDateiersatz::notfalls_vor_ort);
        EXPECT_TRUE(datei_sicher_schreiben(ziel, "x", vor_ort));
        EXPECT_TRUE(vor_ort.vor_ort());
    }
    EXPECT_TRUE(QFileInfo(verweis).isSymLink());

    const QString rohr = ordner.filePath(QStringLiteral("rohr"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
    // Nobody reads: the write fails at once and says so.
    TDateiersatz ohne_leser(TDateiersatz::notfalls_vor_ort);
    EXPECT_FALSE(datei_sicher_schreiben(rohr, "x", ohne_leser));
    EXPECT_EQ(ohne_leser.fehler(), ENXIO);
    EXPECT_TRUE(schreibfehler_meldung(QStringLiteral("Nicht geschrieben."), ohne_leser)
                    .endsWith(QStringLiteral("Eine vorhandene Datei dieses Namens bleibt unverändert.")));
    // A reader gets the bytes.
    const int leser = ::open(QFile::encodeName(rohr).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(leser, 0);
    TDateiersatz mit_leser(TDateiersatz::notfalls_vor_ort);
    EXPECT_TRUE(datei_sicher_schreiben(rohr, "abc", mit_leser));
    char puffer[8] = {};
    EXPECT_EQ(::read(leser, puffer, sizeof puffer), 3);
    EXPECT_EQ(QByteArray(puffer, 3), QByteArray("abc"));
    ::close(leser);
    EXPECT_EQ(alles(ordner), (QStringList{QStringLiteral("null.txt"), QStringLiteral("rohr")}));
}

// A write in place that fails after its first byte has changed the target: the message says
// so instead of promising the old file.
TEST(Dateiersatz, EinFehlerVorOrtSagtDassDieDateiUnvollstaendigSeinKann)
{
    TDateiersatz ersatz(TDateiersatz::notfalls_vor_ort);
    EXPECT_FALSE(datei_sicher_schreiben(QStringLiteral("/dev/full"), "x", ersatz));
    EXPECT_EQ(ersatz.schritt(), TDateiersatz::schreiben);
    EXPECT_TRUE(ersatz.ziel_veraendert());
    const QString text = schreibfehler_meldung(QStringLiteral("Nicht geschrieben."), ersatz);
    EXPECT_TRUE(text.contains(QStringLiteral("Der Datenträger ist voll."))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("eventuell unvollständig."))) << text.toStdString();
}

// A child process that begins a write of datei and is killed in the middle of it.
void mitten_im_schreiben_beenden(const QString &datei)
{
    std::optional<TDateiersatz> ersatz;
    TNebenlauf lauf([&] {
        ersatz.emplace();
        return ersatz->beginnen(datei) && ersatz->anfuegen("halb", 4);
    });
    ASSERT_TRUE(lauf.bereit());
    EXPECT_TRUE(lauf.abbrechen());
}

// A write killed midway leaves its hidden temporary file; the next write of that file removes
// it, and only it.
TEST(Dateiersatz, DieNaechsteSchreibungRaeumtAufWasEinAbgebrochenerLaufLiess)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("daten.txt"));
    dateibytes_schreiben(datei, "alt");
    dateibytes_schreiben(ordner.filePath(QStringLiteral(".daten.txt.fremd")), "des Benutzers");
    mitten_im_schreiben_beenden(datei);
    const QStringList danach = alles(ordner);
    ASSERT_EQ(danach.size(), 3) << danach.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(dateibytes(datei), QByteArray("alt"));
    TDateiersatz ersatz;
    EXPECT_TRUE(datei_sicher_schreiben(datei, "neu", ersatz));
    EXPECT_EQ(dateibytes(datei), QByteArray("neu"));
    EXPECT_EQ(alles(ordner), (QStringList{QStringLiteral(".daten.txt.fremd"), QStringLiteral("daten.txt")}));
}

} // namespace

namespace {

// A file name of that many bytes, of the character zeichen repeated, ending in ".txt".
QString langer_name(int bytes, const QString &zeichen)
{
    QString name;
    while (QFile::encodeName(name + zeichen).size() + 4 <= bytes)
        name += zeichen;
    while (QFile::encodeName(name).size() + 4 < bytes)
        name += QLatin1Char('x');
    return name + QStringLiteral(".txt");
}

// Names up to the longest a folder takes are written; their temporary files are named within
// that bound, cut at a character's start, and the next write finds what a killed one left.
TEST(Dateiersatz, LangeNamenUndIhreZwischendateien)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const struct {
        int bytes;
        const char *zeichen;
    } faelle[] = {{100, "a"}, {239, "a"}, {240, "a"}, {255, "a"}, {255, "ä"}, {254, "€"}};
    for (const auto &f : faelle) {
        const QString name = langer_name(f.bytes, QString::fromUtf8(f.zeichen));
        SCOPED_TRACE(QFile::encodeName(name).size());
        ASSERT_EQ(QFile::encodeName(name).size(), f.bytes);
        const QString datei = ordner.filePath(name);
        TDateiersatz ersatz;
        ASSERT_TRUE(datei_sicher_schreiben(datei, "alt", ersatz)) << schreibfehler_text(ersatz).toStdString();
        mitten_im_schreiben_beenden(datei);
        QStringList rest = alles(ordner);
        rest.removeAll(name);
        ASSERT_EQ(rest.size(), 1);
        const QByteArray zwischen = QFile::encodeName(rest.front());
        EXPECT_LE(zwischen.size(), 255);
        EXPECT_TRUE(zwischen.contains(".korvida-")) << zwischen.toStdString();
        // Whole characters only.
        EXPECT_EQ(QFile::encodeName(QString::fromUtf8(zwischen)), zwischen);
        EXPECT_TRUE(datei_sicher_schreiben(datei, "neu", ersatz)) << schreibfehler_text(ersatz).toStdString();
        EXPECT_EQ(dateibytes(datei), QByteArray("neu"));
        EXPECT_EQ(alles(ordner), QStringList{name});
        QFile::remove(datei);
    }
}

// Every message names what went wrong: a missing folder, a file where the folder should be,
// and a prepared file that something took from the folder before it was put in place are
// three different things.
TEST(Dateiersatz, DieMeldungNenntDenWahrenGrund)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    TDateiersatz fehlt;
    EXPECT_FALSE(datei_sicher_schreiben(ordner.filePath(QStringLiteral("fehlt/alt.txt")), "x", fehlt));
    EXPECT_EQ(schreibfehler_text(fehlt).toStdString(),
              QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(ordner.filePath(QStringLiteral("fehlt"))).toStdString());

    dateibytes_schreiben(ordner.filePath(QStringLiteral("datei")), "");
    TDateiersatz keiner;
    EXPECT_FALSE(datei_sicher_schreiben(ordner.filePath(QStringLiteral("datei/alt.txt")), "x", keiner));
    EXPECT_EQ(schreibfehler_text(keiner).toStdString(),
              QStringLiteral("„%1“ ist kein Ordner.").arg(ordner.filePath(QStringLiteral("datei"))).toStdString());

    const QString datei = ordner.filePath(QStringLiteral("alt.txt"));
    dateibytes_schreiben(datei, "alt");
    TDateiersatz genommen;
    ASSERT_TRUE(genommen.vorbereiten(datei, "neu"));
    QStringList zwischen = alles(ordner);
    zwischen.removeAll(QStringLiteral("alt.txt"));
    zwischen.removeAll(QStringLiteral("datei"));
    ASSERT_EQ(zwischen.size(), 1);
    ASSERT_TRUE(QFile::remove(ordner.filePath(zwischen.front())));
    EXPECT_FALSE(genommen.einsetzen());
    EXPECT_EQ(schreibfehler_text(genommen).toStdString(),
              QStringLiteral("Die vorbereitete neue Datei „%1“ wurde vor dem Einsetzen entfernt, vermutlich von "
                             "einem anderen Programm.")
                  .arg(ordner.filePath(zwischen.front()))
                  .toStdString());
    EXPECT_EQ(dateibytes(datei), QByteArray("alt"));
}

// One version of a file written by writer schreiber as its write nummer: whole when it holds
// its head and its tail of the same numbers and the right length between.
QByteArray fassung(int schreiber, int nummer)
{
    const QByteArray kopf = "Fassung " + QByteArray::number(schreiber) + '/' + QByteArray::number(nummer) + '\n';
    return kopf + QByteArray(2000 + (nummer % 7) * 300, char('a' + schreiber)) + kopf;
}

bool ganz(const QByteArray &inhalt)
{
    const qsizetype ende = inhalt.indexOf('\n');
    if (!inhalt.startsWith("Fassung ") || ende < 0)
        return false;
    const QList<QByteArray> teile = inhalt.mid(8, ende - 8).split('/');
    return teile.size() == 2 && inhalt == fassung(teile[0].toInt(), teile[1].toInt());
}

KORVIDA_TESTGEWICHT("Dateiersatz.GleichzeitigeSchreibungenEinerDateiGehenAlleDurch", 5);

// Several runs of the program write one file at once, each a few thousand times, by the
// writers all files go through (the safe file of FILEWRITE and the whole-file write of
// drawings, symbols and settings), while a reader looks at the file: no write fails, the file
// is always one whole version, and in the end the last version of one of them.
TEST(Dateiersatz, GleichzeitigeSchreibungenEinerDateiGehenAlleDurch)
{
    QTemporaryDir ordner(speicherordner() + QStringLiteral("/gleichzeitig-XXXXXX"));
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("alt.txt"));
    // As many as make the old clean-up lose some for sure (5000 each: 15 to 25 of 10000 and 17
    // to 89 of 15000 lost in memory, 8 to 13 and 19 to 34 on two cores; 13 of 600 and 44 of 900
    // on the disk with 300).
    const int schreibungen = speicherordner_im_speicher() ? 5000 : 300;
    for (const int anzahl : {2, 3}) {
        SCOPED_TRACE(anzahl);
        dateibytes_schreiben(datei, fassung(0, 0));
        std::atomic<int> laufend{anzahl};
        std::vector<QStringList> fehler(static_cast<size_t>(anzahl));
        std::vector<std::thread> schreiber;
        for (int s = 1; s <= anzahl; ++s)
            schreiber.emplace_back([&, s] {
                for (int n = 1; n <= schreibungen; ++n) {
                    const QByteArray inhalt = fassung(s, n);
                    if (n % 2) {
                        TSichereDatei f;
                        f.setFileName(datei);
                        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
                            fehler[size_t(s - 1)] << schreibfehler_text(f.ersatz());
                    } else {
                        TDateiersatz ersatz;
                        if (!datei_sicher_schreiben(datei, inhalt, ersatz))
                            fehler[size_t(s - 1)] << schreibfehler_text(ersatz);
                    }
                }
                --laufend;
            });
        int gelesen = 0, halb = 0;
        while (laufend > 0) {
            QFile f(datei);
            if (f.open(QIODevice::ReadOnly) && !ganz(f.readAll()))
                ++halb;
            ++gelesen;
        }
        for (std::thread &t : schreiber)
            t.join();
        int gescheitert = 0;
        for (const QStringList &f : fehler) {
            gescheitert += int(f.size());
            for (const QString &text : f)
                ADD_FAILURE() << text.toStdString();
        }
        EXPECT_EQ(gescheitert, 0) << "von " << anzahl * schreibungen;
        EXPECT_EQ(halb, 0) << "von " << gelesen;
        const QByteArray zuletzt = dateibytes(datei);
        EXPECT_TRUE(ganz(zuletzt));
        EXPECT_TRUE(zuletzt.endsWith('/' + QByteArray::number(schreibungen) + '\n'));
        EXPECT_EQ(alles(ordner), QStringList{QStringLiteral("alt.txt")});
    }
}

} // namespace
