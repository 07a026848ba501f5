// The ways the program reads a file, side by side: the routine every reader opens files with
// (whole or piece by piece), the settings reader and the copy a save keeps as the backup. A
// signal during the opening is no failure, a file that tells no length (a link to a /proc
// file) is read to its end, a name the program cannot hold is said to be so, and the backup
// copy waits on no FIFO.
#include "lesestoerung.h"
#include "platform/dateiersatz.h"
#include "platform/dateiinhalt.h"
#include "platform/inidatei.h"
#include "rohr.h"
#include "bytordner.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A way of reading: what it read of the file, or its message why it read nothing.
struct TWeg {
    const char *name;
    std::function<QString(const QString &datei)> lesen;
};

QString gelesen_oder(bool gut, const QByteArray &bytes, const QString &meldung)
{
    return gut ? QString::fromLatin1(bytes) : QStringLiteral("Meldung: ") + meldung;
}

const TWeg wege[] = {
    {"ganz", [](const QString &datei) {
         QByteArray b;
         const QString meldung = datei_begrenzt_lesen_meldung(datei, 1 << 20, b);
         return gelesen_oder(meldung.isEmpty(), b, meldung);
     }},
    {"stückweise", [](const QString &datei) {
         TDateiinhalt inhalt;
         const bool gut = inhalt.lesen(datei, 1 << 20);
         return gelesen_oder(gut, inhalt.bytes(), inhalt.fehler().text(datei));
     }},
    {"Sicherheitskopie", [](const QString &datei) {
         const QString kopie = datei + QStringLiteral(".BAK");
         TDateiersatz ersatz;
         const bool gut = ersatz.kopie_vorbereiten(datei, kopie, true) && ersatz.einsetzen();
         QFile f(kopie);
         const QByteArray b = gut && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
         QFile::remove(kopie);
         return gelesen_oder(gut, b, schreibfehler_text(ersatz));
     }},
};

QString anlegen(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        return QString();
    return datei;
}

} // namespace

// An open interrupted by a signal is made again, by every reader and by the settings file,
// which would otherwise count as unreadable for the whole run.
TEST(Lesewege, EinUnterbrochenesOeffnenWirdWiederholt)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QByteArray text = "[Ordner]\r\nZeichnungen=/home/plan\r\n";
    const QString datei = anlegen(ordner.filePath(QStringLiteral("unterbrochen.ini")), text);
    ASSERT_FALSE(datei.isEmpty());
    for (const TWeg &w : wege) {
        SCOPED_TRACE(w.name);
        TLesestoerungAn an(Aufruf::oeffnen, EINTR, QFile::encodeName(datei), 1);
        EXPECT_EQ(w.lesen(datei), QString::fromLatin1(text));
        EXPECT_EQ(an.treffer(), 1);
    }
    MeldungsRecorder meldungen;
    TLesestoerungAn an(Aufruf::oeffnen, EINTR, QFile::encodeName(datei), 1);
    TIniFile ini(datei);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Ordner"), QStringLiteral("Zeichnungen"), QString()),
              QStringLiteral("/home/plan"));
    EXPECT_TRUE(ini.WriteString(QStringLiteral("Ordner"), QStringLiteral("Makros"), QStringLiteral("/m")));
    EXPECT_EQ(an.treffer(), 1);
    EXPECT_TRUE(meldungen.meldungen().empty());
}

// A link to a /proc file: the system tells the length 0, the file has content. It is read to
// its real end, and no further than the bound allows.
TEST(Lesewege, EineDateiOhneGenannteLaengeWirdBisZuIhremEndeGelesen)
{
    const QString quelle = QStringLiteral("/proc/version");
    QFile echt(quelle);
    if (!echt.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "/proc/version fehlt";
    const QByteArray inhalt = echt.readAll();
    ASSERT_GT(inhalt.size(), 10);
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString link = ordner.filePath(QStringLiteral("version.txt"));
    ASSERT_TRUE(QFile::link(quelle, link));
    for (const TWeg &w : wege) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.lesen(link), QString::fromLatin1(inhalt));
    }
    QByteArray daten;
    TDateifehler fehler;
    EXPECT_FALSE(datei_begrenzt_lesen(link, 10, daten, &fehler));
    EXPECT_EQ(fehler.art, TDateifehler::zugross);
    // Read piece by piece, no more than asked for.
    TDateiinhalt anfang;
    ASSERT_TRUE(anfang.anfang_oeffnen(link, 10));
    ASSERT_TRUE(anfang.nachlesen(4));
    EXPECT_EQ(anfang.bytes(), inhalt.left(4));
    EXPECT_FALSE(anfang.erschoepft());
    ASSERT_TRUE(anfang.nachlesen(100));
    EXPECT_EQ(anfang.bytes(), inhalt.left(10));
    EXPECT_FALSE(anfang.vollstaendig());
    TDateiinhalt ganz;
    ASSERT_TRUE(ganz.oeffnen(link, 10));
    EXPECT_FALSE(ganz.nachlesen(100));
    EXPECT_EQ(ganz.fehler().art, TDateifehler::zugross);
}

// A folder named in Latin-1 ("Pl\xe4ne"): its name reaches the program with U+FFFD in place of
// the byte, and no file of that name is there. Every reader says the name cannot be read
// rather than that the file is missing; a name that really holds U+FFFD is read as any other.
TEST(Lesewege, EinNameAusserhalbVonUtf8WirdAlsSolcherGemeldet)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const TBytordner plaene(QFile::encodeName(ordner.path()) + "/Pl\xe4ne");
    ASSERT_TRUE(plaene.angelegt());
    const QByteArray &latin1 = plaene.pfad();
    ASSERT_EQ(::close(::creat((latin1 + "/plan.txt").constData(), 0600)), 0);
    const QString datei = QFile::decodeName(latin1 + "/plan.txt");
    ASSERT_TRUE(datei.contains(QChar::ReplacementCharacter));
    for (const TWeg &w : wege) {
        SCOPED_TRACE(w.name);
        const QString text = w.lesen(datei);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Meldung: Der Name „") + QDir::toNativeSeparators(datei)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("kann nicht gelesen werden"))) << text.toStdString();
    }
    const QString echt = anlegen(ordner.filePath(QStringLiteral("Pl\uFFFDne.txt")), "echt");
    ASSERT_FALSE(echt.isEmpty());
    for (const TWeg &w : wege) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.lesen(echt), QStringLiteral("echt"));
    }
    const QString fehlt = ordner.filePath(QStringLiteral("fehlt.txt"));
    for (const TWeg &w : wege)
        EXPECT_TRUE(w.lesen(fehlt).contains(QStringLiteral("gibt es nicht"))) << w.name;
}

// What the drawing's name holds when the backup is copied may be anything by then: a FIFO
// (fed by a writer, so that a copy waiting on it shows as a wrong result instead of a hang)
// or a device is refused at once with its reason, and no backup is made.
TEST(Lesewege, DieSicherheitskopieNimmtNurGewoehnlicheDateien)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString rohr = ordner.filePath(QStringLiteral("rohr.KDZ"));
    TRohr r(rohr, "ZEI.01");
    ASSERT_TRUE(r.angelegt());
    const QString geraet = ordner.filePath(QStringLiteral("null.KDZ"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), geraet));
    for (const QString &quelle : {rohr, geraet}) {
        SCOPED_TRACE(quelle.toStdString());
        const QString kopie = ordner.filePath(QStringLiteral("kopie.BAK"));
        TDateiersatz ersatz;
        EXPECT_FALSE(ersatz.kopie_vorbereiten(quelle, kopie, true));
        EXPECT_EQ(ersatz.schritt(), TDateiersatz::lesen);
        EXPECT_EQ(schreibfehler_text(ersatz),
                  QStringLiteral("„%1“ ist keine gewöhnliche Datei und wird nicht gelesen.").arg(quelle));
        EXPECT_FALSE(QFileInfo::exists(kopie));
    }
}
