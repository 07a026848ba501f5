// Saving when the disk fails: every failure of write, sync, close, rename or the folder's sync
// is reported in German, and the drawing, its backup and the settings file stay byte for byte
// as they were, with no temporary file left. The failures are injected by replacing the
// system calls in this test program (schreibstoerung.h, and open below); a real full file
// system and a read-only one are mounted in a private namespace.
// The same calls refuse folders and files as missing permissions would (the tests may run as
// the super-user, whom permissions do not stop).
#include "kernel/speicheroptionen.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/zeichnungsinfo.h"
#include "kernel/startwerte.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "dateidialoghilfen.h"
#include "einstellungshilfen.h"
#include "kernel/fangoptionen.h"
#include "windowfunctions/startinit.h"
#include "schreibstoerung.h"
#include "testhilfen.h"
#include "windowfunctions/dateibefehle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// A file without read permission.
extern "C" int open(const char *pfad, int schalter, ...)
{
    static const auto original = reinterpret_cast<int (*)(const char *, int, ...)>(dlsym(RTLD_NEXT, "open"));
    mode_t modus = 0;
    if (schalter & (O_CREAT | O_TMPFILE)) {
        va_list argumente;
        va_start(argumente, schalter);
        modus = mode_t(va_arg(argumente, int));
        va_end(argumente);
    }
    if (trifft_pfad(Vorgang::oeffnen, pfad)) {
        errno = stoerung.fehler;
        return -1;
    }
    return original(pfad, schalter, modus);
}

namespace {

QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

// A drawing named plan.KDZ saved once (with its backup and a settings file beside it), then
// changed, in the folder.
class Schreibfehler : public ::testing::Test {
protected:
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        ebenennamen[1] = QStringLiteral("Ebene 1");
        unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
        aktiveebene = 1;
        aktiveunterebene = 1;
        notsicherung_aktiv = 0;
        autosavelaeuft = 0;
        sicherheitskopie_vorher = sicherheitskopie;
    }
    void TearDown() override
    {
        sicherheitskopie = sicherheitskopie_vorher;
        SaveDialog1().SetFileName(QString());
        leere_zeichnung_fuer_test();
    }

    void anlegen(const QString &ordner)
    {
        drawing = QDir(ordner).filePath(QStringLiteral("plan.KDZ"));
        backup = QDir(ordner).filePath(QStringLiteral("plan.BAK"));
        settings = QDir(ordner).filePath(QStringLiteral("korvida.ini"));
        for (int k = 0; k < 50; ++k)
            linie(k);
        sicherheitskopie = 1;
        SaveDialog1().SetFileName(drawing);
        ASSERT_TRUE(zeichnungspeichern());
        linie(60);
        ASSERT_TRUE(zeichnungspeichern()); // now the backup exists as well
        {
            TIniFile ini(settings);
            ASSERT_TRUE(ini.WriteString(QStringLiteral("Ordner"), QStringLiteral("Zeichnungen"),
                                        QStringLiteral("/home/plan")));
        }
        linie(70);
        zeichnunggeaendert = 1;
        vorher = {lesen(drawing), lesen(backup), lesen(settings)};
        inhalt = QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    static void linie(double y)
    {
        linie_anlegen(0, 10, y, 100, y);
        undozustand_setzen(objektanzahl, undostufe);
    }
    // Saving and writing the settings fail, with German reports, and change nothing.
    void alles_bleibt(const char *fall, const QString &ordner, size_t berichte)
    {
        MeldungsRecorder meldungen;
        EXPECT_FALSE(zeichnungspeichern()) << fall;
        {
            TIniFile ini(settings);
            EXPECT_FALSE(ini.WriteString(QStringLiteral("Ordner"), QStringLiteral("Zeichnungen"),
                                         QStringLiteral("/anderswo"))) << fall;
        }
        ASSERT_EQ(meldungen.meldungen().size(), berichte) << fall;
        for (const TMeldung &m : meldungen.meldungen())
            EXPECT_TRUE(m.text.contains(QStringLiteral("konnte nicht")) ||
                        m.text.contains(QStringLiteral("fehlgeschlagen")))
                << fall << ": " << m.text.toStdString();
        EXPECT_EQ(zeichnunggeaendert, 1) << fall;
        const QList<QByteArray> jetzt = {lesen(drawing), lesen(backup), lesen(settings)};
        EXPECT_TRUE(jetzt == vorher) << fall;
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name), inhalt) << fall;
    }

    QString drawing, backup, settings;
    QList<QByteArray> vorher;
    QStringList inhalt;
    uint8_t sicherheitskopie_vorher = 1;
};

} // namespace

TEST_F(Schreibfehler, JederFehlerDerPlatteWirdGemeldetUndAllesBleibt)
{
    struct TFall {
        const char *name;
        Vorgang vorgang;
        int fehler;
    };
    const TFall faelle[] = {
        {"EIO beim Schreiben", Vorgang::schreiben, EIO},
        {"Platte voll beim Schreiben", Vorgang::schreiben, ENOSPC},
        {"Kontingent erschoepft", Vorgang::schreiben, EDQUOT},
        {"EIO beim Synchronisieren", Vorgang::synchron, EIO},
        {"Platte voll erst beim Synchronisieren", Vorgang::synchron, ENOSPC},
        {"EIO beim Schliessen", Vorgang::schliessen, EIO},
        {"EIO beim Umbenennen", Vorgang::umbenennen, EIO},
    };
    for (const TFall &f : faelle) {
        for (uint8_t kopie : {1, 0}) {
            QTemporaryDir ordner;
            ASSERT_TRUE(ordner.isValid());
            anlegen(ordner.path());
            sicherheitskopie = kopie;
            TStoerungAn an(f.vorgang, f.fehler, ordner.path());
            // The save (its backup first, when backups are on) and the settings file: two
            // reports.
            alles_bleibt(f.name, ordner.path(), 2);
            EXPECT_GT(stoerung.treffer, 0) << f.name;
            leere_zeichnung_fuer_test();
        }
    }
}

// After the rename the new file is in place and the old one gone: a folder that cannot be
// synced then leaves the drawing saved, with a warning, and the backup step still keeps the
// previous generation.
TEST_F(Schreibfehler, EinOrdnerDerNichtSynchronisiertWerdenKannGibtEineWarnung)
{
    for (const uint8_t kopie : {0, 1}) {
        SCOPED_TRACE(int(kopie));
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        anlegen(ordner.path());
        sicherheitskopie = kopie;
        const QByteArray neu = [&] {
            const QString probe = ordner.filePath(QStringLiteral("probe.KDZ"));
            SaveDialog1().SetFileName(probe);
            EXPECT_TRUE(zeichnungspeichern());
            SaveDialog1().SetFileName(drawing);
            zeichnunggeaendert = 1;
            const QByteArray d = lesen(probe);
            QFile::remove(probe);
            QFile::remove(ordner.filePath(QStringLiteral("probe.BAK")));
            return d;
        }();
        MeldungsRecorder meldungen;
        {
            TStoerungAn an(Vorgang::ordnersynchron, EIO, ordner.path());
            EXPECT_TRUE(zeichnungspeichern());
            EXPECT_GT(stoerung.treffer, 0);
        }
        ASSERT_EQ(meldungen.meldungen().size(), kopie == 1 ? 2u : 1u);
        EXPECT_EQ(meldungen.meldungen()[0].typ, mtWarning);
        EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(
            QStringLiteral("Die Zeichnung „") + QDir::toNativeSeparators(drawing) +
            QStringLiteral("“ wurde gespeichert, aber nicht sicher auf den Datenträger geschrieben.")))
            << meldungen.meldungen()[0].text.toStdString();
        if (kopie == 1) {
            EXPECT_EQ(meldungen.meldungen()[1].typ, mtWarning);
            EXPECT_TRUE(meldungen.meldungen()[1].text.startsWith(QStringLiteral("Die Sicherheitskopie „") +
                                                                  QDir::toNativeSeparators(backup) +
                                                                  QStringLiteral("“ wurde angelegt")))
                << meldungen.meldungen()[1].text.toStdString();
            EXPECT_EQ(lesen(backup), vorher[0]);
        } else {
            EXPECT_EQ(lesen(backup), vorher[1]);
        }
        EXPECT_EQ(zeichnunggeaendert, 0);
        EXPECT_EQ(lesen(drawing), neu);
        // Whole files only, nothing stray.
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), inhalt);
        leere_zeichnung_fuer_test();
    }
}

// The backup's name is the program's own: a link planted under it is replaced by the backup,
// and the file it points to (or a dangling link's target) stays as it was.
TEST_F(Schreibfehler, DieSicherheitskopieSchreibtNieDurchEineVerknuepfung)
{
    for (const bool vorhanden : {true, false}) {
        SCOPED_TRACE(vorhanden);
        QTemporaryDir ordner, anderswo;
        ASSERT_TRUE(ordner.isValid() && anderswo.isValid());
        anlegen(ordner.path());
        const QString ziel = anderswo.filePath(QStringLiteral("fremd.KDZ"));
        const QString fremdzwischen = anderswo.filePath(QStringLiteral(".fremd.KDZ.Ab12Cd"));
        if (vorhanden) {
            QFile f(ziel);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("fremd");
        }
        {
            QFile f(fremdzwischen);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("fremd");
        }
        ASSERT_TRUE(QFile::remove(backup));
        ASSERT_TRUE(QFile::link(ziel, backup));
        MeldungsRecorder meldungen;
        EXPECT_TRUE(zeichnungspeichern());
        EXPECT_TRUE(meldungen.meldungen().empty());
        const QFileInfo info(backup);
        EXPECT_FALSE(info.isSymLink());
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(lesen(backup), vorher[0]);
        EXPECT_NE(lesen(drawing), vorher[0]);
        if (vorhanden)
            EXPECT_EQ(lesen(ziel), QByteArray("fremd"));
        else
            EXPECT_FALSE(QFileInfo::exists(ziel));
        EXPECT_EQ(lesen(fremdzwischen), QByteArray("fremd"));
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), inhalt);
        leere_zeichnung_fuer_test();
    }
}

TEST_F(Schreibfehler, DieSicherheitskopieErsetztDieAlteErstWennSieVollstaendigIst)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    anlegen(ordner.path());
    // A copy that cannot be completed leaves the old backup; the drawing is not replaced
    // without its backup.
    {
        TStoerungAn an(Vorgang::schreiben, ENOSPC, ordner.path());
        MeldungsRecorder meldungen;
        EXPECT_FALSE(zeichnungspeichern());
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(QStringLiteral("Die Sicherheitskopie „")));
    }
    EXPECT_EQ(lesen(backup), vorher[1]);
    EXPECT_EQ(lesen(drawing), vorher[0]);
    // Once the disk works again the backup is the drawing as it was before this save.
    EXPECT_TRUE(zeichnungspeichern());
    EXPECT_EQ(lesen(backup), vorher[0]);
    EXPECT_NE(lesen(drawing), vorher[0]);
    EXPECT_EQ(zeichnunggeaendert, 0);
}

// A real small file system filled to the last byte, and a read-only one. They are mounted in
// a private user and mount namespace, in a child run of this very test.
TEST_F(Schreibfehler, VolleUndSchreibgeschuetzteDateisysteme)
{
    const QByteArray imnamensraum = qgetenv("KORVIDA_NAMENSRAUM");
    if (imnamensraum.isEmpty()) {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty())
            GTEST_SKIP() << "unshare fehlt";
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("KORVIDA_NAMENSRAUM"), ordner.path());
        kind.setProcessEnvironment(umgebung);
        kind.setProcessChannelMode(QProcess::MergedChannels);
        kind.start(unshare, {QStringLiteral("-rm"), QCoreApplication::applicationFilePath(),
                             QStringLiteral("--gtest_filter=Schreibfehler.VolleUndSchreibgeschuetzteDateisysteme")});
        ASSERT_TRUE(kind.waitForFinished(120000));
        const QString ausgabe = QString::fromLocal8Bit(kind.readAll());
        if (kind.exitCode() != 0 && ausgabe.contains(QStringLiteral("unshare:")))
            GTEST_SKIP() << "keine eigenen Namensräume: " << ausgabe.toStdString();
        EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains(QStringLiteral("[  PASSED  ] 1 test"))) << ausgabe.toStdString();
        return;
    }

    const QString basis = QString::fromLocal8Bit(imnamensraum);
    const QByteArray voll = QFile::encodeName(basis + QStringLiteral("/voll"));
    const QByteArray nurlesen = QFile::encodeName(basis + QStringLiteral("/nurlesen"));
    ASSERT_EQ(mkdir(voll.constData(), 0755), 0);
    ASSERT_EQ(mkdir(nurlesen.constData(), 0755), 0);

    // Full: 1 MB, the drawing and its files in, then filled up to the last block.
    ASSERT_EQ(mount("tmpfs", voll.constData(), "tmpfs", 0, "size=1m"), 0) << strerror(errno);
    anlegen(QString::fromLocal8Bit(voll));
    {
        const QByteArray fueller = voll + "/fueller";
        const int fd = ::open(fueller.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        ASSERT_EQ(errno, ENOSPC);
        char byte = 'x';
        while (::write(fd, &byte, 1) > 0) {
        }
        ::close(fd);
        inhalt = QDir(QString::fromLocal8Bit(voll)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The settings file is reported once while it cannot be written.
    sicherheitskopie = 1;
    alles_bleibt("voll, mit Sicherheitskopie", QString::fromLocal8Bit(voll), 2);
    sicherheitskopie = 0;
    alles_bleibt("voll", QString::fromLocal8Bit(voll), 1);
    leere_zeichnung_fuer_test();

    // Read-only: the files in place, then the file system remounted read-only.
    ASSERT_EQ(mount("tmpfs", nurlesen.constData(), "tmpfs", 0, "size=4m"), 0) << strerror(errno);
    anlegen(QString::fromLocal8Bit(nurlesen));
    ASSERT_EQ(mount("tmpfs", nurlesen.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m"), 0)
        << strerror(errno);
    sicherheitskopie = 1;
    alles_bleibt("schreibgeschuetzt, mit Sicherheitskopie", QString::fromLocal8Bit(nurlesen), 2);
    sicherheitskopie = 0;
    alles_bleibt("schreibgeschuetzt", QString::fromLocal8Bit(nurlesen), 1);
}

// With backups on, the copy of the previous drawing is made, and then the drawing's own write
// fails at some step: the drawing and the previous backup stay byte for byte, and the report
// names the drawing and the cause. A backup that cannot be put in place once the drawing is
// written leaves the previous backup and says so.
TEST_F(Schreibfehler, DieVorherigeSicherheitskopieBleibtWennDieZeichnungScheitert)
{
    struct TFall {
        const char *name;
        Vorgang vorgang;
        int fehler;
        const char *grund;
    };
    const TFall faelle[] = {
        {"Platte voll beim Schreiben", Vorgang::schreiben, ENOSPC, "Der Datenträger ist voll."},
        {"EIO beim Schreiben", Vorgang::schreiben, EIO, "Ein-/Ausgabefehler"},
        {"Platte voll erst beim Synchronisieren", Vorgang::synchron, ENOSPC, "Der Datenträger ist voll."},
        {"EIO beim Synchronisieren", Vorgang::synchron, EIO, "Ein-/Ausgabefehler"},
        {"EIO beim Schliessen", Vorgang::schliessen, EIO, "Ein-/Ausgabefehler"},
        {"EIO beim Umbenennen", Vorgang::umbenennen, EIO, "Ein-/Ausgabefehler"},
    };
    for (const TFall &f : faelle) {
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        anlegen(ordner.path());
        MeldungsRecorder meldungen;
        {
            // Only the drawing's own temporary file fails; the backup's copy is written.
            TStoerungAn an(f.vorgang, f.fehler, ordner.path(), "/.plan.KDZ.");
            EXPECT_FALSE(zeichnungspeichern()) << f.name;
            EXPECT_GT(stoerung.treffer, 0) << f.name;
        }
        ASSERT_EQ(meldungen.meldungen().size(), 1u) << f.name;
        const QString text = meldungen.meldungen()[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Zeichnung „") + QDir::toNativeSeparators(drawing) +
                                    QStringLiteral("“ konnte nicht gespeichert werden.\r\n\r\n")))
            << f.name << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.grund))) << f.name << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Autosave"))) << f.name;
        EXPECT_EQ(lesen(drawing), vorher[0]) << f.name;
        EXPECT_EQ(lesen(backup), vorher[1]) << f.name;
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), inhalt) << f.name;
        EXPECT_EQ(zeichnunggeaendert, 1) << f.name;
        // Once the disk works again the backup is the drawing as it was before this save.
        EXPECT_TRUE(zeichnungspeichern()) << f.name;
        EXPECT_EQ(lesen(backup), vorher[0]) << f.name;
        leere_zeichnung_fuer_test();
    }

    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    anlegen(ordner.path());
    {
        TStoerungAn an(Vorgang::umbenennen, EIO, ordner.path(), "/.plan.BAK.");
        MeldungsRecorder meldungen;
        EXPECT_TRUE(zeichnungspeichern());
        EXPECT_GT(stoerung.treffer, 0);
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(
            QStringLiteral("Die Zeichnung wurde gespeichert, aber die Sicherheitskopie „")))
            << meldungen.meldungen()[0].text.toStdString();
    }
    EXPECT_EQ(lesen(backup), vorher[1]);
    EXPECT_NE(lesen(drawing), vorher[0]);
    EXPECT_EQ(zeichnunggeaendert, 0);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), inhalt);
}

// The automatic save keeps its own report.
TEST_F(Schreibfehler, DasAutomatischeSpeichernBehaeltSeineMeldung)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    anlegen(ordner.path());
    const QString sicherung1 = sicherungsdatei1;
    autosavelaeuft = 1;
    MeldungsRecorder meldungen;
    {
        TStoerungAn an(Vorgang::schreiben, ENOSPC, ordner.path(), "/.plan_autosave.KDZ.");
        EXPECT_FALSE(zeichnungspeichern());
    }
    autosavelaeuft = 0;
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(
        QStringLiteral("Das Erstellen der Autosave-Datei ist fehlgeschlagen!")));
    EXPECT_EQ(SaveDialog1().FileName(), drawing);
    EXPECT_EQ(lesen(drawing), vorher[0]);
    sicherungsdatei1 = sicherung1;
}

// "Speichern unter..." into a folder where no file may be made: the report names the cause,
// and the drawing keeps its name, its title, its information rows and its changed state.
TEST_F(Schreibfehler, SpeichernUnterInEinenOrdnerOhneSchreibrecht)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    anlegen(ordner.path());
    const QString fremd = ordner.filePath(QStringLiteral("fremd"));
    ASSERT_TRUE(QDir().mkdir(fremd));
    const QString ziel = QDir(fremd).filePath(QStringLiteral("neu.KDZ"));
    const QString titel = anwendungstitel;
    ASSERT_EQ(titel, programmtitel + QStringLiteral(" - ") + drawing);
    const QString zeile11 = zeichnungsinfo.wert(11), zeile28 = zeichnungsinfo.wert(28);
    DateidialogRecorder dialoge;
    dialoge.waehlen(ziel);
    MeldungsRecorder meldungen;
    {
        TStoerungAn an(Vorgang::anlegen, EACCES, fremd);
        EXPECT_FALSE(zeichnungspeichernunter());
        EXPECT_GT(stoerung.treffer, 0);
    }
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text,
              QStringLiteral("Die Zeichnung „") + QDir::toNativeSeparators(ziel) +
                  QStringLiteral("“ konnte nicht gespeichert werden.\r\n\r\nFür den Ordner „") +
                  QDir::toNativeSeparators(fremd) +
                  QStringLiteral("“ fehlt die Schreibberechtigung.\r\n\r\nEs wurde nichts überschrieben."));
    EXPECT_FALSE(QFileInfo::exists(ziel));
    EXPECT_EQ(SaveDialog1().FileName(), drawing);
    EXPECT_EQ(anwendungstitel, titel);
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(zeichnungsinfo.wert(11), zeile11);
    EXPECT_EQ(zeichnungsinfo.wert(28), zeile28);
    // Saving now writes the drawing under its name.
    EXPECT_TRUE(zeichnungspeichern());
    EXPECT_NE(lesen(drawing), vorher[0]);
    EXPECT_EQ(zeichnunggeaendert, 0);
}

// A file that may not be read is said to be so, not called damaged; the open drawing stays.
TEST_F(Schreibfehler, EineDateiOhneLeserechtIstNichtDefekt)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    anlegen(ordner.path());
    const QString gesperrt = ordner.filePath(QStringLiteral("gesperrt.KDZ"));
    ASSERT_TRUE(QFile::copy(drawing, gesperrt));
    const int32_t anzahl = objektanzahl;
    for (const bool dialog : {false, true}) {
        DateidialogRecorder dialoge;
        dialoge.waehlen(gesperrt);
        MeldungsRecorder meldungen;
        {
            TStoerungAn an(Vorgang::oeffnen, EACCES, ordner.path(), "gesperrt.KDZ");
            EXPECT_FALSE(dialog ? zeichnungoeffnen() : dateioeffnen(gesperrt)) << dialog;
            EXPECT_GT(stoerung.treffer, 0) << dialog;
        }
        ASSERT_EQ(meldungen.meldungen().size(), 1u) << dialog;
        EXPECT_EQ(meldungen.meldungen()[0].text,
                  QStringLiteral("Die Datei „") + QDir::toNativeSeparators(gesperrt) +
                      QStringLiteral("“ kann nicht gelesen werden: Für sie fehlt die Leseberechtigung."))
            << dialog;
        EXPECT_EQ(objektanzahl, anzahl) << dialog;
        EXPECT_EQ(SaveDialog1().FileName(), drawing) << dialog;
        EXPECT_EQ(zeichnunggeaendert, 1) << dialog;
    }
}

// "Speichern" does not rename over a write-protected drawing: it refuses with a message and
// leaves the drawing, its backup and its protection as they were.
TEST_F(Schreibfehler, EineSchreibgeschuetzteZeichnungWirdNichtErsetzt)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    anlegen(ordner.path());
    const QByteArray name = QFile::encodeName(drawing);
    ASSERT_EQ(chmod(name.constData(), 0444), 0);
    for (const uint8_t kopie : {1, 0}) {
        sicherheitskopie = kopie;
        MeldungsRecorder meldungen;
        EXPECT_FALSE(zeichnungspeichern());
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(
            QStringLiteral("Die Datei „") + QDir::toNativeSeparators(drawing) +
            QStringLiteral("“ ist schreibgeschützt; die Zeichnung wurde nicht gespeichert.")))
            << meldungen.meldungen()[0].text.toStdString();
        EXPECT_EQ(lesen(drawing), vorher[0]);
        EXPECT_EQ(lesen(backup), vorher[1]);
        struct stat st{};
        ASSERT_EQ(stat(name.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0444u);
        EXPECT_EQ(zeichnunggeaendert, 1);
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), inhalt);
    }
}

// A save killed midway leaves its hidden temporary file; the next save of the drawing (and
// of its backup) removes such files: only regular files under the program's own temporary
// names, never through a link, never one a running write holds. Opening the drawing removes
// nothing.
TEST_F(Schreibfehler, VerwaisteZwischendateienGehenBeimNaechstenSpeichern)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    anlegen(ordner.path());
    auto datei = [&](const char *name, const QByteArray &inhalt) {
        QFile f(ordner.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    auto da = [&](const char *name) {
        return QFileInfo(ordner.filePath(QString::fromLatin1(name))).isSymLink() ||
               QFileInfo::exists(ordner.filePath(QString::fromLatin1(name)));
    };
    const char *const verwaist[] = {".plan.KDZ.korvida-Ab12Cd", ".plan.BAK.korvida-Qw12Er", ".plan.KDZ.korvida-000000"};
    // Other programs' temporary files of the bare mkstemp pattern among them.
    const char *const fremde[] = {".plan.KDZ.abc", ".plan.KDZ.korvida-ab-cde", ".plan.KDZ.korvida-Ab12Cde",
                                  "plan.KDZ.korvida-Ab12Cd", ".andere.KDZ.korvida-Ab12Cd", ".plan.kdz.korvida-Ab12Cd",
                                  "fremd.txt", ".plan.KDZ.korvida-Lock12", ".plan.KDZ.Ab12Cd", ".plan.BAK.Qw12Er",
                                  ".plan.KDZ.000000"};
    for (const char *n : verwaist)
        datei(n, "halb geschrieben");
    for (const char *n : fremde)
        datei(n, "fremd");
    // A link of the pattern to a file elsewhere, and a folder of the pattern.
    ASSERT_TRUE(QFile::link(ordner.filePath(QStringLiteral("fremd.txt")),
                            ordner.filePath(QStringLiteral(".plan.KDZ.korvida-Zz99Yy"))));
    ASSERT_TRUE(QDir().mkdir(ordner.filePath(QStringLiteral(".plan.KDZ.korvida-Dir123"))));
    // One a write of another program run still holds.
    const int gehalten =
        ::open(QFile::encodeName(ordner.filePath(QStringLiteral(".plan.KDZ.korvida-Lock12"))).constData(),
               O_RDONLY | O_CLOEXEC);
    ASSERT_GE(gehalten, 0);
    ASSERT_EQ(flock(gehalten, LOCK_EX), 0);

    sicherheitskopie = 1;
    EXPECT_TRUE(zeichnungspeichern());
    for (const char *n : verwaist)
        EXPECT_FALSE(da(n)) << n;
    for (const char *n : fremde)
        EXPECT_TRUE(da(n)) << n;
    EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral(".plan.KDZ.korvida-Zz99Yy"))).isSymLink());
    EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral(".plan.KDZ.korvida-Dir123"))).isDir());
    EXPECT_EQ(lesen(ordner.filePath(QStringLiteral("fremd.txt"))), QByteArray("fremd"));

    // Opening the drawing, with either open command, leaves them all; the next save takes
    // the drawing's and the backup's, the held one once its write has ended.
    datei(".plan.KDZ.korvida-Xy34Zw", "halb geschrieben");
    datei(".plan.BAK.korvida-Xy34Zw", "halb geschrieben");
    for (const bool dialog : {false, true}) {
        DateidialogRecorder dialoge;
        dialoge.waehlen(drawing);
        EXPECT_TRUE(dialog ? zeichnungoeffnen() : dateioeffnen(drawing)) << dialog;
        EXPECT_TRUE(da(".plan.KDZ.korvida-Xy34Zw")) << dialog;
        EXPECT_TRUE(da(".plan.BAK.korvida-Xy34Zw")) << dialog;
    }
    ::close(gehalten);
    EXPECT_TRUE(dateioeffnen(drawing));
    EXPECT_TRUE(da(".plan.KDZ.korvida-Lock12"));
    EXPECT_TRUE(zeichnungspeichern());
    EXPECT_FALSE(da(".plan.KDZ.korvida-Xy34Zw"));
    EXPECT_FALSE(da(".plan.BAK.korvida-Xy34Zw"));
    EXPECT_FALSE(da(".plan.KDZ.korvida-Lock12"));
    for (const char *n : fremde)
        EXPECT_TRUE(da(n) || QByteArray(n) == ".plan.KDZ.korvida-Lock12") << n;
}

// The settings file exists but cannot be read at start: the program starts with the
// defaults, says so once, and what the end writes does not replace the file.
TEST(Einstellungslesefehler, DerStartBehaeltDieDateiUndNimmtDieVorgaben)
{
    for (const int fehler : {EACCES, EIO}) {
        SCOPED_TRACE(fehler);
        TEinstellungsumgebung umgebung;
        umgebung.von_hand(QStringLiteral("[Zeichenhilfen]\nFangradius=12\n[Undoschritte]\nAnzahl=77\n"));
        const QString datei = umgebung.datei();
        const QByteArray vorher = lesen(datei);
        fangradius = 99;
        MeldungsRecorder meldungen;
        {
            TStoerungAn an(Vorgang::oeffnen, fehler, QFileInfo(datei).absolutePath(),
                           QFile::encodeName(QFileInfo(datei).fileName()));
            einstellungen_lesen();
            oberflaeche_init();
            EXPECT_EQ(fangradius, 5);
            einstellungen_schreiben();
            EXPECT_GT(stoerung.treffer, 0);
        }
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("konnten nicht gelesen werden")))
            << meldungen.meldungen()[0].text.toStdString();
        EXPECT_EQ(lesen(datei), vorher);
        // Once it can be read, its values count again.
        einstellungen_lesen();
        EXPECT_EQ(fangradius, 12);
    }
}
