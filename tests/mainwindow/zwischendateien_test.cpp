// What lies beside a file the program writes or opens: the user's own files, a hard link's
// name, files of other programs and users, a copier's file in progress and a file a running
// write of the program holds all stay, whatever the command; only what a killed write of the
// program left goes, and only with the next write of that file, never with an opening.
#include "fenstertest.h"

#include "dateidialoghilfen.h"
#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/fangoptionen.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/speicheroptionen.h"
#include "kernel/zeichnungsinfo.h"
#include "layers/ordnereinstellungen.h"
#include "macros/makrodaten.h"
#include "macros/makroeditor.h"
#include "nebenlauf.h"
#include "platform/dateiersatz.h"
#include "platform/dateidialog.h"
#include "view/dateidialoge.h"
#include "testhilfen.h"
#include "windowfunctions/dateibefehle.h"
#include "windowfunctions/startinit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList eintraege(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The one entry of the folder that is new since vorher.
QString neuer_eintrag(const QString &ordner, const QStringList &vorher)
{
    QStringList neu = eintraege(ordner);
    for (const QString &n : vorher)
        neu.removeAll(n);
    return neu.size() == 1 ? neu.front() : QStringLiteral("?");
}

class Zwischendateien : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
        sicherheitskopie = 1;
        autosaveaktiv = 0;
        letztedateien.fill(QString());
        editor = std::make_unique<TMakroeditor>();
        Makroeditor = editor.get();
    }
    void TearDown() override
    {
        Makroeditor = nullptr;
        editor.reset();
        FensterTest::TearDown();
    }
    void ausloesen(const char *name)
    {
        QAction *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->setEnabled(true);
        a->trigger();
    }
    // The command of the menu item, its file dialog answered with datei.
    void mit_datei(const char *punkt, const QString &datei, int filter = 1)
    {
        DateidialogRecorder dialoge;
        dialoge.waehlen(datei, filter);
        ausloesen(punkt);
    }
    void strich()
    {
        linie(blattlinks + 10, blattoben + 10, blattlinks + 90, blattoben + 40, RGB(255, 0, 0));
        zeichnunggeaendert = 1;
    }
    // A drawing saved under datei through "Zeichnung speichern unter...", then a new one when
    // it is to be opened.
    void zeichnung_ablegen(const QString &datei, bool schliessen)
    {
        strich();
        mit_datei("Sichernunter1", datei);
        ASSERT_EQ(SaveDialog1().FileName(), datei);
        if (schliessen) {
            ausloesen("Neu1");
            ASSERT_EQ(objektanzahl, 0);
        }
    }
    void makro(const QString &quelltext)
    {
        makropfad = ordner.path() + QLatin1Char('/');
        Makroeditor->spbNewClick();
        Makroeditor->Quelltext->setPlainText(quelltext);
        Makroeditor->Button1->click();
    }

    // A command that writes or opens its file: the file made before, the command, and
    // whether it did its work.
    struct TBefehl {
        const char *name;
        const char *datei; // in the test's folder; empty: the settings file
        bool schreibt;
        std::function<void(Zwischendateien &, const QString &)> vorher;
        std::function<bool(Zwischendateien &, const QString &)> ausfuehren;
    };
    static std::vector<TBefehl> befehle();

    QTemporaryDir ordner;
    std::unique_ptr<TMakroeditor> editor;
};

std::vector<Zwischendateien::TBefehl> Zwischendateien::befehle()
{
    const auto offen = [](Zwischendateien &t, const QString &datei) { t.zeichnung_ablegen(datei, false); };
    const auto zeichnung = [](Zwischendateien &t, const QString &datei) { t.zeichnung_ablegen(datei, true); };
    const auto alt = [](Zwischendateien &, const QString &datei) { dateibytes_schreiben(datei, "alt\r\n"); };
    const auto neu = [](const QString &datei) { return dateibytes(datei) != QByteArray("alt\r\n"); };
    return {
        {"Zeichnung speichern", "plan.KDZ", true, offen,
         [](Zwischendateien &t, const QString &datei) {
             t.strich();
             t.ausloesen("Sichern1");
             return SaveDialog1().FileName() == datei && zeichnunggeaendert == 0;
         }},
        {"Symbol speichern", "tisch.KDS", true, alt,
         [neu](Zwischendateien &t, const QString &datei) {
             t.strich();
             auswahlmarke_setzen(objektanzahl, 1);
             auswahl_aktualisieren();
             t.mit_datei("Definieren1", datei);
             return neu(datei);
         }},
        {"Einstellungen", "", true, [](Zwischendateien &, const QString &) { einstellungen_schreiben(); },
         [](Zwischendateien &, const QString &datei) {
             const QByteArray vorher = dateibytes(datei);
             fangradius = fangradius == 17 ? 18 : 17;
             einstellungen_schreiben();
             return dateibytes(datei) != vorher;
         }},
        {"RWA-Export", "plan.RWA", true, alt,
         [neu](Zwischendateien &t, const QString &datei) {
             t.strich();
             t.mit_datei("RWA1", datei, 3);
             return neu(datei);
         }},
        {"Makroeditor Speichern", "quelle.ZQQ", true, alt,
         [neu](Zwischendateien &, const QString &datei) {
             Makroeditor->spbNewClick();
             Makroeditor->Quelltext->setPlainText(QStringLiteral("1 2 ADD"));
             DateidialogRecorder dialoge;
             dialoge.waehlen(datei, 1);
             Makroeditor->spbSave->click();
             return neu(datei);
         }},
        {"FILEOPEN FILEWRITE FILECLOSE", "alt.txt", true, alt,
         [](Zwischendateien &t, const QString &datei) {
             t.makro(QStringLiteral("alt.txt () 1 FILEOPEN POP (neu) FILEWRITE 1 FILECLOSE"));
             return dateibytes(datei) == QByteArray("neu\r\n");
         }},
        {"Öffnen", "plan.KDZ", false, zeichnung,
         [](Zwischendateien &t, const QString &datei) {
             t.mit_datei("ffnen1", datei);
             return objektanzahl > 0;
         }},
        {"Öffnen aus den letzten Dateien", "plan.KDZ", false, zeichnung,
         [](Zwischendateien &t, const QString &) {
             t.ausloesen("Datei11");
             return objektanzahl > 0;
         }},
        {"Zuladen", "plan.KDZ", false, zeichnung,
         [](Zwischendateien &t, const QString &datei) {
             t.mit_datei("Zuladen1", datei);
             return objektanzahl > 0;
         }},
        {"FILEOPEN zum Lesen", "alt.txt", false, alt,
         [](Zwischendateien &t, const QString &) {
             t.makro(QStringLiteral("alt.txt () 0 FILEOPEN POP FILEREAD 0 FILECLOSE"));
             return !makrostapel.empty() && makrostapel.back() == QStringLiteral("alt");
         }},
    };
}

// Each command with every kind of entry planted beside its file T: the table of what stays
// and what goes. A copier (as sync tools work: a file from mkstemp, renamed over T at the end)
// and a running write of the program are in the middle of their work while the command runs;
// both put their file in place after it, the copier last.
TEST_F(Zwischendateien, NurDieResteAbgebrochenerSchreibungenGehenUndNurBeimSchreiben)
{
    const bool verwalter = ::geteuid() == 0;
    if (!verwalter)
        std::fprintf(stderr, "Ohne Verwalterrechte fehlen die Dateien eines anderen Benutzers.\n");
    QString ist, soll;
    for (const TBefehl &b : befehle()) {
        SCOPED_TRACE(b.name);
        for (const QString &n : eintraege(ordner.path()))
            ASSERT_TRUE(QFile::remove(ordner.filePath(n)));
        neuezeichnung();
        zeichnung_leeren();
        const QString datei = *b.datei ? ordner.filePath(QString::fromUtf8(b.datei)) : umgebung->datei();
        const QString hier = QFileInfo(datei).absolutePath();
        const QString t = QFileInfo(datei).fileName();
        const auto name = [&](const char *muster) { return QString::fromLatin1(muster).replace(QStringLiteral("T"), t); };
        const auto pfad = [&](const QString &n) { return QDir(hier).filePath(n); };
        b.vorher(*this, datei);
        ASSERT_TRUE(QFileInfo(datei).isFile());

        // The entries, each by what it is and its name. The program's own runs come first:
        // a clean-up of theirs must not take what the command is to meet.
        std::vector<std::pair<QString, QString>> gepflanzt;
        std::optional<TDateiersatz> laufend;
        QStringList vorher = eintraege(hier);
        TNebenlauf schreibt([&] { return laufend.emplace().beginnen(datei) && laufend->anfuegen("laufend", 7); },
                            [&] { return laufend->abschliessen() && laufend->einsetzen(); });
        ASSERT_TRUE(schreibt.bereit());
        gepflanzt.emplace_back(QStringLiteral("laufende Schreibung"), neuer_eintrag(hier, vorher));
        vorher = eintraege(hier);
        {
            TNebenlauf abgebrochen([&] { return laufend.emplace().beginnen(datei) && laufend->anfuegen("halb", 4); });
            ASSERT_TRUE(abgebrochen.bereit());
            ASSERT_TRUE(abgebrochen.abbrechen());
        }
        const QString rest = neuer_eintrag(hier, vorher);
        gepflanzt.emplace_back(QStringLiteral("Rest einer abgebrochenen Schreibung"), rest);
        for (const char *n : {".T.backup", ".T.Kopie1", ".T.sicher", ".T.vorher"}) {
            dateibytes_schreiben(pfad(name(n)), "vom Benutzer");
            gepflanzt.emplace_back(QStringLiteral("des Benutzers"), name(n));
        }
        dateibytes_schreiben(pfad(QStringLiteral("andere.dat")), "verknuepft");
        for (const char *n : {".T.Hl12Cd", ".T.korvida-Hl12Cd"}) {
            ASSERT_EQ(::link(QFile::encodeName(pfad(QStringLiteral("andere.dat"))).constData(),
                             QFile::encodeName(pfad(name(n))).constData()),
                      0);
            gepflanzt.emplace_back(QStringLiteral("harte Verknüpfung"), name(n));
        }
        if (verwalter)
            for (const auto &[n, modus] : {std::pair{".T.Fr12Cd", 0644}, std::pair{".T.Fr34Cd", 0444}, std::pair{".T.korvida-Fr12Cd", 0444}}) {
                dateibytes_schreiben(pfad(name(n)), "fremd");
                const QByteArray b8 = QFile::encodeName(pfad(name(n)));
                ASSERT_EQ(::chown(b8.constData(), 65534, 65534), 0);
                ASSERT_EQ(::chmod(b8.constData(), mode_t(modus)), 0);
                gepflanzt.emplace_back(QStringLiteral("anderer Benutzer %1").arg(modus, 4, 8, QLatin1Char('0')), name(n));
            }
        // Another program holds a file open, without a lock.
        dateibytes_schreiben(pfad(name(".T.Of12Cd")), "offen");
        const QByteArray offen = QFile::encodeName(pfad(name(".T.Of12Cd")));
        TNebenlauf haelt([&] { return ::open(offen.constData(), O_RDONLY) >= 0; });
        ASSERT_TRUE(haelt.bereit());
        gepflanzt.emplace_back(QStringLiteral("von anderem Programm offen"), name(".T.Of12Cd"));
        // The copier's file in progress.
        QByteArray kopie = QFile::encodeName(pfad(name(".T.XXXXXX")));
        const QByteArray ziel = QFile::encodeName(datei);
        vorher = eintraege(hier);
        TNebenlauf kopierer(
            [&] {
                const int fd = ::mkstemp(kopie.data());
                return fd >= 0 && ::write(fd, "Kopie", 5) == 5 && ::fsync(fd) == 0;
            },
            [&] { return ::rename(kopie.constData(), ziel.constData()) == 0; });
        ASSERT_TRUE(kopierer.bereit());
        gepflanzt.emplace_back(QStringLiteral("Kopierer bei der Arbeit"), neuer_eintrag(hier, vorher));

        MeldungsRecorder meldungen;
        EXPECT_TRUE(b.ausfuehren(*this, datei));
        EXPECT_TRUE(meldungen.meldungen().empty()) << meldungen.meldungen().front().text.toStdString();
        std::vector<QString> zellen;
        for (const auto &[was, n] : gepflanzt)
            zellen.push_back(QFileInfo::exists(pfad(n)) ? QStringLiteral("bleibt") : QStringLiteral("weg"));
        // The running write puts its file in place, then the copier.
        if (!schreibt.weiter())
            zellen.front() += QStringLiteral(", Einsetzen scheitert");
        if (!kopierer.weiter())
            zellen.back() += QStringLiteral(", Umbenennen scheitert");
        for (size_t k = 0; k < gepflanzt.size(); ++k) {
            const QString zeile = QStringLiteral("%1 | %2 (%3): ").arg(QString::fromUtf8(b.name), gepflanzt[k].first,
                                                                       gepflanzt[k].second);
            ist += zeile + zellen[k] + QLatin1Char('\n');
            // Only a write takes what a killed write left.
            const bool geht = b.schreibt && gepflanzt[k].second == rest;
            soll += zeile + (geht ? QStringLiteral("weg") : QStringLiteral("bleibt")) + QLatin1Char('\n');
        }
        // The copier came last.
        EXPECT_EQ(dateibytes(datei), QByteArray("Kopie"));
        EXPECT_EQ(dateibytes(pfad(name(".T.backup"))), QByteArray("vom Benutzer"));
        EXPECT_EQ(dateibytes(pfad(QStringLiteral("andere.dat"))), QByteArray("verknuepft"));
    }
    EXPECT_EQ(ist, soll);
}

} // namespace
