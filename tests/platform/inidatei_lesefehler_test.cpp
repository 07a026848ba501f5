// A settings file that exists but cannot be read: the defaults apply, the user is told once,
// and no write replaces the file. The failures of open, stat and read are injected.
#include "lesestoerung.h"
#include "platform/inidatei.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray einstellungen = "[Zeichenhilfen]\r\nFangradius=12\r\n\r\n[Ordner]\r\nZeichnungen=/home/plan\r\n";

void roh_schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(d.write(inhalt), inhalt.size());
}

QByteArray roh_lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

} // namespace

TEST(IniLesefehler, EineUnlesbareDateiWirdNieUeberschrieben)
{
    struct TFall {
        const char *name;
        Aufruf aufruf; // keiner: a real file without read permission
        int fehler;
    };
    const TFall faelle[] = {
        {"ohne Leserecht (0222)", Aufruf::keiner, 0},
        {"EACCES beim Öffnen", Aufruf::oeffnen, EACCES},
        {"EIO beim Öffnen", Aufruf::oeffnen, EIO},
        {"EIO beim Abfragen", Aufruf::abfragen, EIO},
        {"EIO beim Lesen", Aufruf::lesen, EIO},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.name);
        const bool echt_gesperrt = f.aufruf == Aufruf::keiner;
        // The super-user reads a file whatever its mode.
        if (echt_gesperrt && geteuid() == 0)
            continue;
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        const QString pfad = ordner.filePath(QStringLiteral("korvida.ini"));
        roh_schreiben(pfad, einstellungen);
        const QByteArray name = QFile::encodeName(pfad);
        if (echt_gesperrt)
            ASSERT_EQ(chmod(name.constData(), 0222), 0);

        MeldungsRecorder meldungen;
        {
            TLesestoerungAn an(f.aufruf, f.fehler, name);
            TIniFile ini(pfad);
            EXPECT_EQ(ini.ReadInteger(QStringLiteral("Zeichenhilfen"), QStringLiteral("Fangradius"), 5), 5);
            EXPECT_FALSE(ini.WriteString(QStringLiteral("Ordner"), QStringLiteral("Makros"), QStringLiteral("/m")));
            EXPECT_FALSE(ini.WriteInteger(QStringLiteral("Zeichenhilfen"), QStringLiteral("Fangradius"), 7));
            EXPECT_FALSE(ini.EraseSection(QStringLiteral("Ordner")));
            EXPECT_FALSE(ini.ValueExists(QStringLiteral("Ordner"), QStringLiteral("Makros")));
            // Another object on the same file: the same, and no second report.
            TIniFile zweites(pfad);
            EXPECT_FALSE(zweites.SectionExists(QStringLiteral("Ordner")));
            EXPECT_FALSE(zweites.WriteString(QStringLiteral("Neu"), QStringLiteral("k"), QStringLiteral("1")));
            if (!echt_gesperrt)
                EXPECT_GT(an.treffer(), 0);
        }
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].typ, mtWarning);
        EXPECT_EQ(meldungen.meldungen()[0].text,
                  QStringLiteral("Die Einstellungen in der Datei „") + QDir::toNativeSeparators(pfad) +
                      QStringLiteral("“ konnten nicht gelesen werden. Es gelten die Vorgaben.\r\n\r\n"
                                     "Änderungen der Einstellungen werden nicht in dieser Datei "
                                     "gespeichert; sie bleibt, wie sie ist."));
        if (echt_gesperrt)
            ASSERT_EQ(chmod(name.constData(), 0644), 0);
        EXPECT_EQ(roh_lesen(pfad), einstellungen);
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("korvida.ini")});

        // Readable again: every section is there, and a write keeps them.
        TIniFile ini(pfad);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Zeichenhilfen"), QStringLiteral("Fangradius"), 5), 12);
        EXPECT_TRUE(ini.WriteString(QStringLiteral("Ordner"), QStringLiteral("Makros"), QStringLiteral("/m")));
        TIniFile danach(pfad);
        EXPECT_EQ(danach.ReadString(QStringLiteral("Ordner"), QStringLiteral("Zeichnungen"), QString()),
                  QStringLiteral("/home/plan"));
        EXPECT_EQ(danach.ReadString(QStringLiteral("Ordner"), QStringLiteral("Makros"), QString()), QStringLiteral("/m"));
        EXPECT_EQ(meldungen.meldungen().size(), 1u);
    }
}

// A file that becomes unreadable after it was read is not written from the old copy either.
TEST(IniLesefehler, EineSpaeterUnlesbareDateiBleibtAuch)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("linien.ini"));
    roh_schreiben(pfad, einstellungen);
    TIniFile ini(pfad);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Zeichenhilfen"), QStringLiteral("Fangradius"), 5), 12);
    // Someone else changes the file, which then cannot be read.
    const QByteArray geaendert = einstellungen + "[Fremd]\r\nk=1\r\n";
    roh_schreiben(pfad, geaendert);
    MeldungsRecorder meldungen;
    {
        TLesestoerungAn an(Aufruf::lesen, EIO, QFile::encodeName(pfad));
        EXPECT_FALSE(ini.WriteString(QStringLiteral("Ordner"), QStringLiteral("Makros"), QStringLiteral("/m")));
        EXPECT_GT(an.treffer(), 0);
    }
    EXPECT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(roh_lesen(pfad), geaendert);
}
