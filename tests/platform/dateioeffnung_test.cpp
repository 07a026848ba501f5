// The one way readers open a file: a regular file within the bound is read; anything else is
// refused at once with its reason, and a FIFO or device is never waited on or read.
#include "platform/dateiinhalt.h"
#include "testhilfen.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file of the folder that begins with inhalt and, when groesse is given, is that long (the
// rest a hole of zeros); empty when it cannot be made.
QString anlegen(const QTemporaryDir &ordner, const char *name, const QByteArray &inhalt, qint64 groesse = -1)
{
    const QString datei = ordner.filePath(QString::fromLatin1(name));
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || (groesse >= 0 && !f.resize(groesse)))
        return QString();
    return datei;
}

TEST(Dateioeffnung, JedeArtDateiGibtIhrenGrund)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString gut = anlegen(ordner, "gut.txt", "zwölf Bytes");
    ASSERT_FALSE(gut.isEmpty());
    const QString rohr = ordner.filePath(QStringLiteral("rohr"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
    const QString null = ordner.filePath(QStringLiteral("null"));
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(null).constData()), 0);
    const QString gesperrt = anlegen(ordner, "gesperrt", {});
    ASSERT_FALSE(gesperrt.isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(gesperrt).constData(), 0), 0);
    const bool wurzel = ::geteuid() == 0; // the super-user reads it anyway

    struct Fall {
        QString datei;
        qint64 grenze;
        TDateifehler::Art art;
        const char *text; // part of the message
    };
    const Fall faelle[] = {
        {gut, 12, TDateifehler::keiner, ""},
        {gut, 11, TDateifehler::zugross, "ist zu groß"},
        {rohr, 100, TDateifehler::keinedatei, "keine gewöhnliche Datei"},
        {null, 100, TDateifehler::keinedatei, "keine gewöhnliche Datei"},
        {ordner.path(), 100, TDateifehler::keinedatei, "keine gewöhnliche Datei"},
        {ordner.filePath(QStringLiteral("fehlt")), 100, TDateifehler::fehlt, "gibt es nicht"},
        {gesperrt, 100, wurzel ? TDateifehler::keiner : TDateifehler::verboten, wurzel ? "" : "Leseberechtigung"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        QByteArray daten("alt");
        TDateifehler fehler;
        EXPECT_EQ(datei_begrenzt_lesen(f.datei, f.grenze, daten, &fehler), f.art == TDateifehler::keiner);
        EXPECT_EQ(fehler.art, f.art);
        EXPECT_TRUE(fehler.text(f.datei).contains(QString::fromUtf8(f.text))) << fehler.text(f.datei).toStdString();
        if (f.art == TDateifehler::keiner)
            EXPECT_EQ(daten, f.datei == gut ? QByteArray("zwölf Bytes") : QByteArray());
        else
            EXPECT_TRUE(daten.isEmpty());

        TDateiinhalt inhalt;
        EXPECT_EQ(inhalt.oeffnen(f.datei, f.grenze), f.art == TDateifehler::keiner);
        EXPECT_EQ(inhalt.fehler().art, f.art);

        QFile datei;
        TDateifehler oeffnung;
        const bool offen = datei_regulaer_oeffnen(f.datei, datei, oeffnung);
        // Opening alone knows no bound.
        const TDateifehler::Art ohnegrenze = f.art == TDateifehler::zugross ? TDateifehler::keiner : f.art;
        EXPECT_EQ(offen, ohnegrenze == TDateifehler::keiner);
        EXPECT_EQ(oeffnung.art, ohnegrenze);
        EXPECT_EQ(datei.isOpen(), offen);
    }
}

// The beginning of a file larger than the bound: the piece, and no more.
TEST(Dateioeffnung, DerAnfangEinerGrossenDatei)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = anlegen(ordner, "gross", "Anfang", qint64(2) << 30);
    ASSERT_FALSE(datei.isEmpty());
    TDateiinhalt inhalt;
    ASSERT_TRUE(inhalt.anfang_oeffnen(datei, 1000));
    EXPECT_EQ(inhalt.groesse(), 1000);
    ASSERT_TRUE(inhalt.nachlesen(6));
    EXPECT_EQ(inhalt.bytes(), QByteArray("Anfang"));
    ASSERT_TRUE(inhalt.nachlesen(qint64(1) << 40));
    EXPECT_EQ(inhalt.bytes().size(), 1000);
    EXPECT_TRUE(inhalt.erschoepft());
    EXPECT_FALSE(inhalt.vollstaendig());
}

// Zeros that end a file, a hole or written, are left out of what is read but for a few; what
// lies beyond them, or beyond the bound where it is more than a hole, is not.
TEST(Dateioeffnung, NullenAmEndeWerdenNichtGelesen)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const qint64 mib = qint64(1) << 20, gib = qint64(1) << 30;
    // With ende the file ends in it, at the given length.
    auto datei = [&](const char *name, const QByteArray &anfang, qint64 geschriebennullen, qint64 groesse,
                     const QByteArray &ende = {}) {
        QFile f(ordner.filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::WriteOnly) || f.write(anfang) != anfang.size() ||
            f.write(QByteArray(qsizetype(geschriebennullen), '\0')) != geschriebennullen ||
            !f.resize(groesse - ende.size()) || !f.seek(groesse - ende.size()) || f.write(ende) != ende.size())
            return QString();
        return f.fileName();
    };
    struct Fall {
        QString datei;
        qint64 grenze;
        qint64 hoechstens; // what is left to read at most
        bool vollstaendig;
    };
    const Fall faelle[] = {
        {datei("loch", "Anfang", 0, 2 * gib - 4096), 2 * gib - 64, 6 + 64 * 1024, true},
        {datei("geschrieben", "Anfang", 3 * mib, 3 * mib + 6), 2 * gib, 6 + 64 * 1024, true},
        {datei("loch_hinter_grenze", "Anfang", 0, 4 * gib), gib, 6 + 64 * 1024, true},
        {datei("daten_hinter_grenze", "Anfang", 0, 2 * gib, "Ende"), gib, 6 + 64 * 1024, false},
        {datei("nullen_im_satz", "Z\0\0", 0, 3), 100, 3, true},
        {datei("daten_am_ende", "Anfang", 0, gib, "Ende"), 2 * gib, gib, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        ASSERT_FALSE(f.datei.isEmpty());
        const qint64 anfang = gelesene_bytes();
        TDateiinhalt inhalt;
        ASSERT_TRUE(inhalt.anfang_oeffnen(f.datei, f.grenze));
        ASSERT_TRUE(inhalt.nachlesen(2));
        ASSERT_TRUE(inhalt.auf_daten_begrenzen());
        EXPECT_LE(inhalt.groesse(), f.hoechstens);
        EXPECT_EQ(inhalt.dateigroesse(), QFileInfo(f.datei).size());
        if (inhalt.groesse() > 64 * mib)
            continue;
        ASSERT_TRUE(inhalt.nachlesen(inhalt.groesse()));
        EXPECT_EQ(inhalt.erschoepft(), true);
        EXPECT_EQ(inhalt.vollstaendig(), f.vollstaendig);
        EXPECT_TRUE(inhalt.bytes().startsWith(f.datei.endsWith(QLatin1String("im_satz")) ? "Z" : "Anfang"));
        // The reading goes on where it stopped before the zeros were looked for.
        EXPECT_EQ(inhalt.bytes().size(), inhalt.groesse());
        // The written zeros are read once to find their end, and not held.
        EXPECT_LT(gelesene_bytes() - anfang, 4 * mib);
    }
}

// A file larger than the memory the process may still take: the routine says so, and the
// shortage ends neither the reading nor the program. Run in a child with a bound address space.
TEST(Dateioeffnung, ZuWenigSpeicherIstEinGrund)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = anlegen(ordner, "gross", {}, qint64(1) << 30);
    ASSERT_FALSE(datei.isEmpty());
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // 256 MiB more address space than the process holds now.
        rlimit grenze{};
        std::ifstream status("/proc/self/status");
        std::string zeile;
        long kb = 0;
        while (std::getline(status, zeile))
            if (zeile.rfind("VmSize:", 0) == 0)
                kb = std::stol(zeile.substr(7));
        grenze.rlim_cur = grenze.rlim_max = rlim_t(kb + (256 << 10)) * 1024;
        if (kb == 0 || ::setrlimit(RLIMIT_AS, &grenze) != 0)
            ::_exit(2);
        QByteArray daten;
        TDateifehler fehler;
        const bool gelesen = datei_begrenzt_lesen(datei, qint64(2) << 30, daten, &fehler);
        ::_exit(!gelesen && fehler.art == TDateifehler::speicher && daten.isEmpty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status)) << "das Kind endete mit Signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
