// Macro files: the compiled macro and the source with its backup, byte for byte; runs of
// macro files; INCLUDE; the recursive file search; damaged and hostile files.
#include "makrotest.h"

#include "dateidialoghilfen.h"
#include "kernel/zeichnungsinfo.h"
#include "macros/makrodateien.h"
#include "macros/makrointerpreter.h"
#include "platform/dateiersatz.h"
#include "schreibstoerung.h"

#include <QDir>
#include <QFileInfo>
#include <QCheckBox>
#include <QTabBar>

#include <sys/stat.h>

namespace {

// Code page 1252: the section sign of the literal mark is the byte A7.
const QByteArray hallomak = QByteArray("10\r\n$@\xA7Hallo\r\nALERT\r\n#\r\n#\r\n");

} // namespace

// Saving compiled writes one token a line with CR LF, the literal mark as bytes 24 40 A7.
TEST_F(MakroTest, KompiliertSpeichernByteFuerByte)
{
    DateidialogRecorder dialoge;
    editor->Quelltext->setPlainText(QStringLiteral("10 (Hallo)   ALERT"));
    const QString ziel = ordner.filePath(QStringLiteral("hallo.MAK"));
    dialoge.waehlen(ziel, 2);
    editor->spbSaveClick();
    EXPECT_EQ(lesen(ziel), hallomak);
    EXPECT_EQ(makropfad, ordner.path() + QLatin1Char('/'));
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(dialoge.anfragen[0].dateiname, QString());
}

// A source saved over itself keeps the previous version as its backup; the third save
// replaces that backup with the second version.
TEST_F(MakroTest, QuelltextMitSicherung)
{
    DateidialogRecorder dialoge;
    const QString ziel = ordner.filePath(QStringLiteral("test.ZQQ"));
    const QString sicherung = ordner.filePath(QStringLiteral("test.ZQB"));
    const QString fassungen[] = {QString::fromUtf8("(Maß §) ALERT"), QStringLiteral("1 2 ADD"),
                                 QStringLiteral("3\n4")};
    for (const QString &text : fassungen) {
        editor->Quelltext->setPlainText(text);
        dialoge.waehlen(ziel, 1);
        editor->spbSaveClick();
    }
    EXPECT_EQ(lesen(ziel), QByteArray("3\r\n4\r\n"));
    EXPECT_EQ(lesen(sicherung), QByteArray("1 2 ADD\r\n"));
    EXPECT_EQ(editor->PageControl1->tabText(0), QStringLiteral("test.ZQQ"));
    // The tab's name without extension is what the next save offers.
    EXPECT_EQ(dialoge.anfragen.back().dateiname, QStringLiteral("test"));
    editor->Quelltext->setPlainText(fassungen[0]);
    dialoge.waehlen(ziel, 1);
    editor->spbSaveClick();
    EXPECT_EQ(lesen(ziel), QByteArray("(Ma\xDF \xA7) ALERT\r\n"));
}

// A backup that cannot be written stops the save: the old source stays, a message says so.
TEST_F(MakroTest, SicherungScheitertQuelltextBleibt)
{
    DateidialogRecorder dialoge;
    const QString ziel = datei(QStringLiteral("alt.ZQQ"), QByteArray("alt\r\n"));
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("alt.ZQB")));
    editor->Quelltext->setPlainText(QStringLiteral("neu"));
    dialoge.waehlen(ziel, 1);
    editor->spbSaveClick();
    EXPECT_EQ(lesen(ziel), QByteArray("alt\r\n"));
    EXPECT_TRUE(meldung().contains(QStringLiteral("alt.ZQB")));
}

// What the editor saves it can back up and open again: a source or macro beyond the bounds of a
// macro file (16 MiB, 65535 lines) is not saved at all, with a message, and an older file of
// that name stays; one at the bounds is saved, saved again over itself with its backup, and
// read back whole.
TEST_F(MakroTest, NurWasSichOeffnenLaesstWirdGespeichert)
{
    // Lines of 1022 characters and their CR LF: 16384 of them fill 16 MiB exactly.
    const std::vector<QString> voll(16384, QString(1022, QLatin1Char('x')));
    std::vector<QString> zu_lang = voll;
    zu_lang[0] += QLatin1Char('x');
    const std::vector<QString> viele(65535, QStringLiteral("1"));
    std::vector<QString> zu_viele = viele;
    zu_viele.push_back(QStringLiteral("1"));
    const struct {
        const char *name;
        const std::vector<QString> &zeilen;
        bool passt;
    } faelle[] = {
        {"16 MiB", voll, true},
        {"ein Byte mehr", zu_lang, false},
        {"65535 Zeilen", viele, true},
        {"eine Zeile mehr", zu_viele, false},
    };
    const QByteArray alt = "alt\r\n";
    for (const auto &f : faelle) {
        for (const bool quelle : {true, false}) {
            SCOPED_TRACE(std::string(f.name) + (quelle ? " (Quelltext)" : " (Makro)"));
            const QString ziel = datei(quelle ? QStringLiteral("gross.ZQQ") : QStringLiteral("gross.MAK"), alt);
            const QString sicherung = zqb_name(ziel);
            QFile::remove(sicherung);
            const size_t vorher = meldungsanzahl();
            auto speichern = [&] { return quelle ? quelltext_speichern(ziel, f.zeilen) : makro_speichern(ziel, f.zeilen); };
            EXPECT_EQ(speichern(), f.passt);
            if (!f.passt) {
                ASSERT_EQ(meldungsanzahl(), vorher + 1);
                EXPECT_TRUE(meldung().startsWith(QString::fromUtf8("Der Text ist zu groß für eine Makrodatei")))
                    << meldung().toStdString();
                EXPECT_TRUE(meldung().contains(ziel));
                EXPECT_EQ(lesen(ziel), alt);
                EXPECT_FALSE(QFileInfo::exists(sicherung));
                continue;
            }
            EXPECT_EQ(meldungsanzahl(), vorher);
            // Saved once more over itself: the backup is made of what the first save wrote.
            EXPECT_TRUE(speichern());
            EXPECT_EQ(meldungsanzahl(), vorher);
            std::vector<QString> zurueck;
            EXPECT_EQ(makrodatei_lesen(ziel, zurueck), TMakrodateilesen::gelesen);
            EXPECT_TRUE(zurueck == f.zeilen);
            if (quelle) {
                EXPECT_EQ(makrodatei_lesen(sicherung, zurueck), TMakrodateilesen::gelesen);
                EXPECT_TRUE(zurueck == f.zeilen);
            }
        }
    }
}

// A disk that fails while a source or a compiled macro is written: the older file and the
// source's previous backup stay byte for byte, nothing is left beside them, and the message
// names the cause.
TEST_F(MakroTest, SchreibfehlerBehaeltDieAlteMakrodatei)
{
    const QByteArray alt = "alt\r\n";
    const QString sicherung = datei(QStringLiteral("s.ZQB"), "aelter\r\n");
    for (const TSchreibfehlerfall &f : schreibfehlerfaelle) {
        for (const QString name : {QStringLiteral("s.ZQQ"), QStringLiteral("m.MAK")}) {
            SCOPED_TRACE(std::string(f.name) + " " + name.toStdString());
            const QString ziel = datei(name, alt);
            const size_t vorher = meldungsanzahl();
            {
                TStoerungAn an(f.vorgang, f.fehler, ordner.path(), QFile::encodeName(name));
                EXPECT_FALSE(name.endsWith(QLatin1String(".ZQQ")) ? quelltext_speichern(ziel, {QStringLiteral("neu")})
                                                                 : makro_speichern(ziel, {QStringLiteral("neu")}));
                EXPECT_GT(stoerung.treffer, 0);
            }
            ASSERT_EQ(meldungsanzahl(), vorher + 1);
            EXPECT_TRUE(meldung().startsWith(QStringLiteral("Die Datei ") + ziel + QStringLiteral(" konnte nicht gespeichert werden.")))
                << meldung().toStdString();
            EXPECT_TRUE(meldung().contains(QString::fromUtf8(f.grund))) << meldung().toStdString();
            EXPECT_EQ(lesen(ziel), alt);
            EXPECT_EQ(lesen(sicherung), QByteArray("aelter\r\n"));
            EXPECT_EQ(QDir(ordner.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
        }
    }
}

// The backup of a source has the source's permissions: a private source has a private backup.
TEST_F(MakroTest, SicherungHatDieRechteDerQuelle)
{
    const mode_t maske = ::umask(022);
    for (const mode_t rechte : {mode_t(0600), mode_t(0640), mode_t(0644)}) {
        SCOPED_TRACE(rechte);
        const QString ziel = datei(QStringLiteral("privat.ZQQ"), "alt\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(ziel).constData(), rechte), 0);
        EXPECT_TRUE(quelltext_speichern(ziel, {QStringLiteral("neu")}));
        struct stat st{};
        ASSERT_EQ(::stat(QFile::encodeName(zqb_name(ziel)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, rechte);
        EXPECT_EQ(lesen(zqb_name(ziel)), QByteArray("alt\r\n"));
    }
    ::umask(maske);
}

// The previous source takes the backup's place only after the new source is in place: a
// backup that cannot be put in place leaves the source saved, the previous backup as it was,
// and a warning. A source that is its own backup (a backup opened and saved again, or a link
// to it) is saved without one.
TEST_F(MakroTest, SicherungNachDemQuelltext)
{
    const QString ziel = datei(QStringLiteral("s.ZQQ"), "alt\r\n");
    const QString sicherung = datei(QStringLiteral("s.ZQB"), "aelter\r\n");
    {
        TStoerungAn an(Vorgang::umbenennen, EIO, ordner.path(), "s.ZQB");
        EXPECT_TRUE(quelltext_speichern(ziel, {QStringLiteral("neu")}));
        EXPECT_GT(stoerung.treffer, 0);
    }
    EXPECT_EQ(lesen(ziel), QByteArray("neu\r\n"));
    EXPECT_EQ(lesen(sicherung), QByteArray("aelter\r\n"));
    ASSERT_EQ(meldungsanzahl(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].typ, mtWarning);
    EXPECT_TRUE(meldung().startsWith(QStringLiteral("Der Quelltext wurde gespeichert, aber die Sicherungskopie ") +
                                     sicherung))
        << meldung().toStdString();
    EXPECT_TRUE(meldung().contains(QStringLiteral("Ein-/Ausgabefehler"))) << meldung().toStdString();

    ASSERT_TRUE(QFile::link(datei(QStringLiteral("verweis.ZQB"), "alt\r\n"), ordner.filePath(QStringLiteral("verweis.ZQQ"))));
    for (const QString &name : {QStringLiteral("s.ZQB"), QStringLiteral("verweis.ZQQ")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(quelltext_speichern(ordner.filePath(name), {name}));
        EXPECT_EQ(lesen(ordner.filePath(name)), name.toLatin1() + "\r\n");
    }
    EXPECT_EQ(lesen(ordner.filePath(QStringLiteral("verweis.ZQB"))), QByteArray("verweis.ZQQ\r\n"));
    EXPECT_EQ(meldungsanzahl(), 1u);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{QStringLiteral("s.ZQB"), QStringLiteral("s.ZQQ"), QStringLiteral("verweis.ZQB"),
                           QStringLiteral("verweis.ZQQ")}));
}

TEST(Makrodateien, Sicherungsname)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"/m/test.ZQQ", "/m/test.ZQB"}, {"/m/test.zqq", "/m/test.ZQB"},
        {"/m/langname", "/m/lang.ZQB"}, {"/m/test.quelle", "/m/test.qu.ZQB"},
        {"/m/ab", "/m/.ZQB"},            {"ab", ".ZQB"},
    };
    for (const auto &[datei, sicherung] : faelle)
        EXPECT_EQ(zqb_name(QString::fromLatin1(datei)), QString::fromLatin1(sicherung)) << datei;
}

// Opening a source puts it into a new tab named after the file; the macro folder follows.
TEST_F(MakroTest, QuelltextOeffnen)
{
    DateidialogRecorder dialoge;
    QDir(ordner.path()).mkdir(QStringLiteral("quellen"));
    const QString pfad = datei(QStringLiteral("quellen/Zwei.ZQQ"), QByteArray("(\xA7) ALERT\r\n2\r\n"));
    dialoge.waehlen(pfad);
    editor->spbOpenClick();
    EXPECT_EQ(editor->makroquelltextanzahl, 2);
    EXPECT_EQ(editor->PageControl1->tabText(1), QStringLiteral("Zwei.ZQQ"));
    EXPECT_EQ(editor->Quelltext->toPlainText(), QString::fromUtf8("(§) ALERT\n2"));
    EXPECT_EQ(makropfad, ordner.filePath(QStringLiteral("quellen")) + QLatin1Char('/'));
    EXPECT_TRUE(editor->Quelltextpruefung->isChecked());
    // A cancelled dialog and a file that is not there change nothing.
    dialoge.abbrechen();
    editor->spbOpenClick();
    dialoge.waehlen(ordner.filePath(QStringLiteral("fehlt.ZQQ")));
    editor->spbOpenClick();
    EXPECT_EQ(editor->makroquelltextanzahl, 2);
}

// A run of a macro file: the file's folder is the macro folder while it runs; afterwards the
// editor's program, an empty stack and the old macro folder are back.
TEST_F(MakroTest, MakrodateiLaeuft)
{
    lauf(QStringLiteral("1 2"));
    const std::vector<QString> eigenes = programm_zeilen();
    QDir(ordner.path()).mkdir(QStringLiteral("unter"));
    const QString pfad = datei(QStringLiteral("unter/info.MAK"),
                               QByteArray("-3\r\nEntwurf\r\nGETPINFO\r\n48\r\n0\r\nGETPINFO\r\nALERT\r\n/einheit\r\ncm\r\nDEF\r\n#\r\n#\r\n"));
    const QString vorher = makropfad;
    EXPECT_TRUE(makrodatei_ausfuehren(pfad, true));
    EXPECT_EQ(meldung(), ordner.filePath(QStringLiteral("unter")) + QLatin1Char('/'));
    EXPECT_EQ(zeichnungsinfo.wert(3), QStringLiteral("Entwurf"));
    EXPECT_EQ(einheit, 2);
    EXPECT_EQ(programm_zeilen(), eigenes);
    EXPECT_EQ(makrostapelhoehe(), 0);
    EXPECT_EQ(makrovariablenanzahl(), 0);
    EXPECT_EQ(makropfad, vorher);
    EXPECT_TRUE(makropfadsicherung.isEmpty());
    EXPECT_EQ(makrodatei, pfad);
}

// The compiled file as the example has it runs as it stands.
TEST_F(MakroTest, BeispielmakroZeigtHallo)
{
    const QString pfad = datei(QStringLiteral("hallo.MAK"), hallomak);
    makrodatei_ausfuehren(pfad, false);
    EXPECT_EQ(meldung(), QStringLiteral("Hallo"));
    EXPECT_EQ(meldungsanzahl(), 1u);
}

// INCLUDE appends a compiled macro behind the program's end: its labels are reachable by
// CALL; its main part never runs. Included code without its two "#" lines keeps its last
// lines whether the program ran from the editor or from a file.
TEST_F(MakroTest, IncludeMitUnterprogrammen)
{
    datei(QStringLiteral("lib.mak"), QByteArray("nie\r\ngruss#\r\n$@\xA7Hallo\r\nRETURN\r\n#\r\n#\r\n"));
    datei(QStringLiteral("kurz.mak"), QByteArray("x#\r\n7\r\nRETURN\r\ny#\r\n8\r\nRETURN\r\n"));
    lauf(QStringLiteral("lib.mak INCLUDE gruss CALL 1"));
    EXPECT_EQ(stapel(), (std::vector<QString>{"Hallo", "1"}));
    lauf(QStringLiteral("kurz.mak INCLUDE y CALL x CALL"));
    EXPECT_EQ(stapel(), (std::vector<QString>{"8", "7"}));
    EXPECT_EQ(meldung(), QString());
    datei(QStringLiteral("zeige.mak"), QByteArray("kurz.mak\r\nINCLUDE\r\ny\r\nCALL\r\nALERT\r\n#\r\n#\r\n"));
    makrodatei_ausfuehren(ordner.filePath(QStringLiteral("zeige.mak")), false);
    EXPECT_EQ(meldung(), QStringLiteral("8"));
}

// INCLUDE's errors name the full path: 23 for a missing file, 24 for another extension.
TEST_F(MakroTest, IncludeFehler)
{
    datei(QStringLiteral("lib.txt"), QByteArray("1\r\n"));
    lauf(QStringLiteral("fehlt.mak INCLUDE"));
    EXPECT_EQ(meldung(), QStringLiteral("Das eingebundene Makro ") + ordner.filePath(QStringLiteral("fehlt.mak")) +
                             QStringLiteral(" konnte nicht gefunden werden."));
    lauf(QStringLiteral("lib.txt INCLUDE"));
    EXPECT_EQ(meldung(), QStringLiteral("Die Datei ") + ordner.filePath(QStringLiteral("lib.txt")) +
                             QStringLiteral(" ist kein Makro"));
    // A folder of that name is no file.
    QDir(ordner.path()).mkdir(QStringLiteral("ordner.mak"));
    lauf(QStringLiteral("ordner.mak INCLUDE 5"));
    EXPECT_TRUE(meldung().startsWith(QStringLiteral("Das eingebundene Makro ")));
    EXPECT_EQ(stapel(), std::vector<QString>{});
}

// A macro file that cannot be run: errors 6 and 24 with the file's name; the run's end
// restores the editor's program and the macro folder all the same.
TEST_F(MakroTest, UnbrauchbareMakrodateien)
{
    lauf(QStringLiteral("1 2"));
    const std::vector<QString> eigenes = programm_zeilen();
    const QString vorher = makropfad;
    QDir(ordner.path()).mkdir(QStringLiteral("ordner.mak"));
    const QString gross = datei(QStringLiteral("gross.mak"), QByteArray());
    QFile(gross).resize(makrodateigrenze + 1);
    QByteArray zeilen;
    for (int i = 0; i < 65536; ++i)
        zeilen += "1\r\n";
    const QString lang = datei(QStringLiteral("lang.mak"), zeilen);
    const QString fifo = ordner.filePath(QStringLiteral("rohr.mak"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const std::pair<QString, QString> faelle[] = {
        {ordner.filePath(QStringLiteral("fehlt.mak")), QStringLiteral("Fehlende Datei: ")},
        {ordner.filePath(QStringLiteral("ordner.mak")), QStringLiteral("Fehlende Datei: ")},
        {fifo, QStringLiteral("Fehlende Datei: ")},
        {gross, QStringLiteral("Die Datei ")},
        {lang, QStringLiteral("Die Datei ")},
    };
    for (const auto &[pfad, anfang] : faelle) {
        EXPECT_TRUE(makrodatei_ausfuehren(pfad, true));
        EXPECT_TRUE(meldung().startsWith(anfang + pfad)) << pfad.toStdString();
        EXPECT_EQ(programm_zeilen(), eigenes) << pfad.toStdString();
        EXPECT_EQ(makropfad, vorher) << pfad.toStdString();
        EXPECT_EQ(makrolaeuft, 0);
        EXPECT_EQ(makro_aktiv(), false);
    }
    // 65535 lines are still a macro.
    zeilen.chop(3);
    const QString genug = datei(QStringLiteral("genug.mak"), zeilen);
    const size_t vorherige = meldungsanzahl();
    makrodatei_ausfuehren(genug, false);
    EXPECT_EQ(meldungsanzahl(), vorherige);
}

// The recursive search: the files of a folder before those of its subfolders, folders whose
// names start with "." left out, a link back to a folder above searched once.
TEST_F(MakroTest, AlleDateienSuchen)
{
    QDir d(ordner.path());
    d.mkpath(QStringLiteral("a/b"));
    d.mkpath(QStringLiteral(".versteckt"));
    d.mkpath(QStringLiteral("leer"));
    datei(QStringLiteral("eins.KDS"), "1");
    datei(QStringLiteral("a/zwei.kds"), "2");
    datei(QStringLiteral("a/b/drei.KDS"), "3");
    datei(QStringLiteral("a/b/nicht.txt"), "x");
    datei(QStringLiteral(".versteckt/vier.KDS"), "4");
    ASSERT_TRUE(QFile::link(ordner.path(), ordner.filePath(QStringLiteral("a/b/schleife"))));
    QStringList liste;
    GetAllFiles(ordner.path() + QStringLiteral("/*.kds"), liste);
    ASSERT_EQ(liste.size(), 3);
    EXPECT_EQ(liste[0], ordner.filePath(QStringLiteral("eins.KDS")));
    EXPECT_TRUE(liste.contains(ordner.filePath(QStringLiteral("a/zwei.kds"))));
    EXPECT_EQ(liste[2], ordner.filePath(QStringLiteral("a/b/drei.KDS")));
    // A folder without matching files but with them in a subfolder.
    d.mkpath(QStringLiteral("c/d"));
    datei(QStringLiteral("c/d/fuenf.KDS"), "5");
    liste.clear();
    GetAllFiles(ordner.filePath(QStringLiteral("c")) + QStringLiteral("/*.KDS"), liste);
    EXPECT_EQ(liste, QStringList{ordner.filePath(QStringLiteral("c/d/fuenf.KDS"))});
}

// However a run ends, the text files it opened are closed.
TEST_F(MakroTest, DateienZuAmEnde)
{
    makroschreibdatei.setFileName(ordner.filePath(QStringLiteral("aus.txt")));
    ASSERT_TRUE(makroschreibdatei.open(QIODevice::WriteOnly));
    makroschreibdateioffen = 1;
    makrolesedatei.setFileName(datei(QStringLiteral("ein.txt"), "x"));
    ASSERT_TRUE(makrolesedatei.open(QIODevice::ReadOnly));
    makrolesedateioffen = 1;
    lauf(QStringLiteral("1 ADD"));
    EXPECT_FALSE(makroschreibdatei.isOpen());
    EXPECT_FALSE(makrolesedatei.isOpen());
    EXPECT_EQ(makroschreibdateioffen, 0);
    EXPECT_EQ(makrolesedateioffen, 0);
}
