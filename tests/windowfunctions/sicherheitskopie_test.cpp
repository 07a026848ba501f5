// The backup a save keeps: never written into the same file as the new drawing, and as
// private as the drawing it was copied from.
#include "files/zeichnungsdatei.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/speicheroptionen.h"
#include "kernel/undo.h"
#include "platform/dateidialog.h"
#include "testhilfen.h"
#include "windowfunctions/dateibefehle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

// What a link holds, as written.
QByteArray verweis(const QString &link)
{
    char ziel[4096];
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), ziel, sizeof ziel);
    return n > 0 ? QByteArray(ziel, qsizetype(n)) : QByteArray();
}

class Sicherheitskopie : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        leere_zeichnung_fuer_test();
        notsicherung_aktiv = 0;
        autosavelaeuft = 0;
        sicherheitskopie_vorher = sicherheitskopie;
        sicherheitskopie = 1;
        drawing = pfad(QStringLiteral("plan.KDZ"));
        backup = pfad(QStringLiteral("plan.BAK"));
    }
    void TearDown() override
    {
        sicherheitskopie = sicherheitskopie_vorher;
        SaveDialog1().SetFileName(QString());
        leere_zeichnung_fuer_test();
    }
    QString pfad(const QString &name) const { return ordner.filePath(name); }
    static void linie(double y)
    {
        linie_anlegen(0, 10, y, 100, y);
        undozustand_setzen(objektanzahl, undostufe);
    }
    // The drawing as it was saved before, in datei; then changed.
    QByteArray alte_zeichnung(const QString &datei)
    {
        linie(10);
        EXPECT_TRUE(zeichnungsdatei_schreiben(datei));
        linie(20);
        zeichnunggeaendert = 1;
        SaveDialog1().SetFileName(drawing);
        return lesen(datei);
    }

    QTemporaryDir ordner;
    QString drawing, backup;
    uint8_t sicherheitskopie_vorher = 1;
};

} // namespace

// A drawing that is a link to its own backup, directly or through further links: saving would
// write the new drawing into the backup's file and then the backup over it, so it is refused
// with a message and every file and link stays. Links that do not lead through the backup's
// name save as always.
TEST_F(Sicherheitskopie, EineZeichnungAlsVerknuepfungAufIhreSicherheitskopie)
{
    struct Fall {
        const char *name;
        std::vector<std::pair<const char *, const char *>> links; // name -> target, in the folder
        const char *datei;                                        // where the old drawing is
        bool abgelehnt;
    };
    const Fall faelle[] = {
        {"plan.KDZ -> plan.BAK", {{"plan.KDZ", "plan.BAK"}}, "plan.BAK", true},
        {"plan.KDZ -> plan.BAK -> echt.KDZ", {{"plan.KDZ", "plan.BAK"}, {"plan.BAK", "echt.KDZ"}}, "echt.KDZ", true},
        {"plan.KDZ -> weiter -> plan.BAK", {{"plan.KDZ", "weiter"}, {"weiter", "plan.BAK"}}, "plan.BAK", true},
        {"plan.KDZ -> ordner/../plan.BAK", {{"plan.KDZ", "ordner/../plan.BAK"}}, "plan.BAK", true},
        {"plan.BAK -> plan.KDZ", {{"plan.BAK", "plan.KDZ"}}, "plan.KDZ", false},
        {"plan.KDZ -> echt.KDZ", {{"plan.KDZ", "echt.KDZ"}}, "echt.KDZ", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir fall;
        ASSERT_TRUE(fall.isValid());
        ASSERT_TRUE(QDir(fall.path()).mkdir(QStringLiteral("ordner")));
        drawing = fall.filePath(QStringLiteral("plan.KDZ"));
        backup = fall.filePath(QStringLiteral("plan.BAK"));
        const QString datei = fall.filePath(QString::fromLatin1(f.datei));
        const QByteArray alt = alte_zeichnung(datei);
        for (const auto &[name, ziel] : f.links)
            ASSERT_TRUE(QFile::link(QString::fromLatin1(ziel), fall.filePath(QString::fromLatin1(name))));
        const QStringList inhalt = QDir(fall.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        MeldungsRecorder meldungen;
        EXPECT_EQ(zeichnungspeichern(), !f.abgelehnt);
        if (f.abgelehnt) {
            ASSERT_EQ(meldungen.meldungen().size(), 1u);
            EXPECT_EQ(meldungen.meldungen()[0].typ, mtError);
            EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(
                QStringLiteral("Die Zeichnung „%1“ ist eine Verknüpfung auf ihre eigene Sicherheitskopie „%2“")
                    .arg(drawing, backup)))
                << meldungen.meldungen()[0].text.toStdString();
            EXPECT_EQ(lesen(datei), alt);
            for (const auto &[name, ziel] : f.links)
                EXPECT_EQ(verweis(fall.filePath(QString::fromLatin1(name))), QByteArray(ziel));
            EXPECT_EQ(QDir(fall.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), inhalt);
            EXPECT_EQ(zeichnunggeaendert, 1);
        } else {
            EXPECT_TRUE(meldungen.meldungen().empty());
            EXPECT_EQ(lesen(backup), alt);
            EXPECT_NE(lesen(drawing), alt);
            EXPECT_EQ(zeichnunggeaendert, 0);
        }
        leere_zeichnung_fuer_test();
    }
}

// The backup of a private drawing is private: it takes the drawing's permissions, also where
// an older backup with others stood.
TEST_F(Sicherheitskopie, DieSicherheitskopieHatDieRechteDerZeichnung)
{
    const mode_t maske = ::umask(022);
    for (const mode_t rechte : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
        SCOPED_TRACE(rechte);
        QFile::remove(backup);
        alte_zeichnung(drawing);
        ASSERT_EQ(::chmod(QFile::encodeName(drawing).constData(), rechte), 0);
        ASSERT_TRUE(zeichnungspeichern());
        linie(30);
        // The next save replaces that backup by a copy of the drawing saved now.
        ASSERT_EQ(::chmod(QFile::encodeName(backup).constData(), 0644), 0);
        ASSERT_TRUE(zeichnungspeichern());
        for (const QString &datei : {drawing, backup}) {
            struct stat st{};
            ASSERT_EQ(::stat(QFile::encodeName(datei).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, rechte) << datei.toStdString();
        }
        leere_zeichnung_fuer_test();
    }
    ::umask(maske);
}
