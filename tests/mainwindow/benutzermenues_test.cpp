// The user's own menus: the menu file read into the menu bar and written back, entries of
// missing files kept, removal marks, the extension file merged once and renamed, the limits
// of the structure, the menu commands that run macros and choose the autostart macro.
#include "dateidialoghilfen.h"
#include "lesestoerung.h"
#include "modalhilfe.h"
#include "oberflaechentest.h"
#include "schreibstoerung.h"

#include "kernel/startwerte.h"
#include "layers/ordnereinstellungen.h"
#include "macros/dateneingabe.h"
#include "macros/makroeditor.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "platform/ansi.h"
#include "platform/dienste.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points the program folder at a fresh temporary folder, so each test reads and writes its own
// standard.kdm and standard.kme and finds its macros under makros/. Every message is recorded in
// order and answered with yes, so tests can count what the user was told and confirmations go
// through.
class Benutzermenues : public OberflaechenTest {
protected:
    void SetUp() override
    {
        // Called first, so that the window the helpers use exists before the menu paths are set.
        OberflaechenTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
        // Saved so TearDown can hand the next test the program folder it had before.
        altprogrammpfad = programmpfad;
        // The trailing slash matters: both file names below are appended directly, e.g.
        // "<folder>/standard.kdm".
        programmpfad = ordner.path() + QLatin1Char('/');
        benutzermenuedatei = programmpfad + QStringLiteral("standard.kdm");
        benutzermenuezusatzdatei = programmpfad + QStringLiteral("standard.kme");
        QDir(ordner.path()).mkdir(QStringLiteral("makros"));
        // a.mak is the macro the tests run to get one live element; b.mak holds only its two #
        // lines, and running it adds none.
        schreiben(QStringLiteral("makros/a.mak"), "0\r\n0\r\nMOVETO\r\n5\r\n5\r\nLINETO\r\n#\r\n#\r\n");
        schreiben(QStringLiteral("makros/b.mak"), "#\r\n#\r\n");
        // The hook captures this fixture, so TearDown removes it before the fixture is destroyed.
        meldungshaken_setzen([this](const TMeldung &m) {
            meldungen.push_back(m.text);
            return int(mrYes);
        });
    }
    // The hook is cleared first, so nothing said while the base class shuts down is pushed into a
    // recorder that is going away.
    void TearDown() override
    {
        meldungshaken_setzen(nullptr);
        programmpfad = altprogrammpfad;
        OberflaechenTest::TearDown();
    }
    // Paths are relative to the temporary folder. A failed ASSERT here only leaves this helper,
    // and the test goes on with the file unwritten. QFile closes and flushes when it goes out of
    // scope.
    void schreiben(const QString &name, const QByteArray &inhalt)
    {
        QFile f(ordner.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Takes a full path. It returns an empty array when the file can't be opened, so a missing
    // file compares equal to an empty one.
    QByteArray lesen(const QString &pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A menu of the bar as "name: submenu[entries] ...".
    QString menue(int k)
    {
        // A missing or hidden bar menu gives an empty string, which is how menue(2) == "" shows
        // there is no second menu.
        QAction *oben = fenster->benutzermenuepunkt(k);
        if (!oben || !oben->isVisible())
            return QString();
        QString text = oben->text() + QLatin1Char(':');
        // Only actions that carry a submenu are listed. Fixed commands of the menu that have no
        // submenu are left out.
        for (QAction *u : oben->menu()->actions()) {
            if (!u->menu())
                continue;
            text += QLatin1Char(' ') + u->text() + QLatin1Char('[');
            QStringList eintraege;
            for (QAction *e : u->menu()->actions())
                if (!e->isSeparator() && e->text() != QString::fromUtf8("Makro hinzufügen..."))
                    eintraege.append(e->text());
            text += eintraege.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        return text;
    }
    // Returns the first entry whose caption, including any &, matches inside the submenu of that
    // caption, or nullptr if there is none. Unlike menue(), it can return the "Makro
    // hinzufügen..." command.
    QAction *eintrag(int k, const QString &untermenue, const QString &titel)
    {
        for (QAction *u : fenster->benutzermenuepunkt(k)->menu()->actions())
            if (u->menu() && u->text() == untermenue)
                for (QAction *e : u->menu()->actions())
                    if (e->text() == titel)
                        return e;
        return nullptr;
    }

    // Each fixture gets its own folder, which is deleted with the fixture together with everything
    // the program wrote into it.
    QTemporaryDir ordner;
    QString altprogrammpfad;
    std::vector<QString> meldungen;
};

const QByteArray kdm = "KDM\r\n"
                       "\r\n"
                       "Bau\r\n"
                       "Fenster\r\n"
                       "Erstes\r\nmakros\\a.mak\r\n"
                       "Fehlt\r\nmakros\\fehlt.mak\r\n"
                       "\r\n"
                       "&T\xFCren\r\n"
                       "Zweites\r\nmakros/b.mak\r\n"
                       "\r\n"
                       "\r\n"
                       "\r\n\r\n\r\n";

TEST_F(Benutzermenues, LesenUndSchreiben)
{
    schreiben(QStringLiteral("standard.kdm"), kdm);
    fenster->Menstrukturladen1Click(fenster.get());
    // "Fehlt" is not in the menu at all, because menue() does not filter by visibility. It is
    // still read, as the written file shows.
    EXPECT_EQ(menue(1), QString::fromUtf8("Bau: Fenster[Erstes] &Türen[Zweites]"));
    EXPECT_EQ(menue(2), QString());
    // Written back: the entry whose file is missing is kept.
    fenster->Menspeichern1Click(fenster.get());
    // The blank line after the header is dropped. Each relative path becomes programmpfad plus the
    // path with /, e.g. "<folder>/makros/a.mak". The entry whose file is missing keeps its place.
    const QByteArray erwartet = "KDM\r\nBau\r\nFenster\r\nErstes\r\n" + text_zu_ansi(programmpfad) +
                                "makros/a.mak\r\nFehlt\r\n" + text_zu_ansi(programmpfad) +
                                "makros/fehlt.mak\r\n\r\n&T\xFCren\r\nZweites\r\n" + text_zu_ansi(programmpfad) +
                                "makros/b.mak\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(lesen(benutzermenuedatei), erwartet);
    // A menu marked and unmarked is written; a marked one is not.
    fenster->DiesesMenentfernen1Click(fenster.get());
    EXPECT_EQ(meldungen.back(),
              QString::fromUtf8("Dieses Menü ist zum Löschen markiert und wird beim nächsten Neustart entfernt."));
    fenster->DiesesMenentfernen1Click(fenster.get());
    fenster->Menspeichern1Click(fenster.get());
    EXPECT_EQ(lesen(benutzermenuedatei), erwartet);
    fenster->DiesesMenentfernen1Click(fenster.get());
    fenster->Menspeichern1Click(fenster.get());
    EXPECT_EQ(lesen(benutzermenuedatei), QByteArray("KDM\r\n\r\n\r\n\r\n\r\n\r\n"));
}

// A menu file that is there but cannot be read is kept as it is: told once, none of its menus,
// and the writer (at exit and "Menüstruktur speichern") leaves it alone.
TEST_F(Benutzermenues, UnlesbareDateiWirdNieUeberschrieben)
{
    enum Art { datei, fifo, zu_gross };
    struct TFall {
        const char *name;
        Art art;
        // Aufruf names the call at which TLesestoerungAn makes the read fail with the given errno.
        // For a plain file, keiner means the failure comes from mode 0222 instead.
        Aufruf aufruf; // keiner with a file: mode 0222
        int fehler;
    };
    const TFall faelle[] = {
        {"ohne Leserecht (0222)", datei, Aufruf::keiner, 0},
        {"EACCES beim Öffnen", datei, Aufruf::oeffnen, EACCES},
        {"EIO beim Öffnen", datei, Aufruf::oeffnen, EIO},
        {"EIO beim Abfragen", datei, Aufruf::abfragen, EIO},
        {"EIO beim Lesen", datei, Aufruf::lesen, EIO},
        {"FIFO", fifo, Aufruf::keiner, 0},
        {"größer als jede Menüstruktur", zu_gross, Aufruf::keiner, 0},
    };
    int n = 0;
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Only the mode-0222 case depends on permissions. Injected errors fail the same way for
        // root.
        const bool gesperrt = f.art == datei && f.aufruf == Aufruf::keiner;
        // The super-user reads a file whatever its mode.
        if (gesperrt && geteuid() == 0)
            continue;
        // n counts only cases that run. When root skips the first case, fall1 is the EACCES case,
        // which still holds a readable copy of kdm for the check after the loop.
        const QString unterordner = QStringLiteral("fall%1").arg(++n);
        ASSERT_TRUE(QDir(ordner.path()).mkdir(unterordner));
        benutzermenuedatei = ordner.filePath(unterordner + QStringLiteral("/standard.kdm"));
        const QByteArray name = QFile::encodeName(benutzermenuedatei);
        QByteArray inhalt = kdm;
        if (f.art == fifo) {
            ASSERT_EQ(mkfifo(name.constData(), 0644), 0);
        } else {
            schreiben(unterordner + QStringLiteral("/standard.kdm"), kdm);
            if (f.art == zu_gross)
                ASSERT_EQ(truncate(name.constData(), (4 << 20) + 1), 0);
            // For files, the bytes to compare after the writer ran. A FIFO is checked by its type
            // instead.
            inhalt = lesen(benutzermenuedatei);
        }
        if (gesperrt)
            ASSERT_EQ(chmod(name.constData(), 0222), 0);
        meldungen.clear();
        {
            // Two loads and two saves under the same failure. This proves the refusal to write and
            // the single message hold across repeated reads.
            TLesestoerungAn an(f.aufruf, f.fehler, name);
            fenster->Menstrukturladen1Click(fenster.get());
            EXPECT_EQ(menue(1), QString());
            fenster->Menspeichern1Click(fenster.get());
            // A second read is not told again.
            fenster->Menstrukturladen1Click(fenster.get());
            fenster->Menspeichern1Click(fenster.get());
            // For injected cases, this proves the failure actually reached the program's read of
            // this file.
            if (f.aufruf != Aufruf::keiner)
                EXPECT_GT(an.treffer(), 0);
        }
        // One message in all, for every case.
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0], QStringLiteral("Die benutzerdefinierten Menüs in der Datei „") +
                                    QDir::toNativeSeparators(benutzermenuedatei) +
                                    QStringLiteral("“ konnten nicht gelesen werden. Die Menüs dieser "
                                                   "Datei fehlen.\r\n\r\nÄnderungen der Menüs werden "
                                                   "nicht in dieser Datei gespeichert; sie bleibt, wie sie ist."));
        // Restored so the bytes can be compared and the temporary folder can be removed.
        if (gesperrt)
            ASSERT_EQ(chmod(name.constData(), 0644), 0);
        if (f.art == fifo) {
            struct stat st{};
            ASSERT_EQ(lstat(name.constData(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        } else {
            EXPECT_EQ(lesen(benutzermenuedatei), inhalt);
        }
        // The writer left no temporary or backup file beside the menu file.
        EXPECT_EQ(QDir(ordner.filePath(unterordner)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("standard.kdm")});
    }

    // Readable again: its menus come, and the writer keeps them.
    benutzermenuedatei = ordner.filePath(QStringLiteral("fall1/standard.kdm"));
    fenster->Menstrukturladen1Click(fenster.get());
    EXPECT_EQ(menue(1), QString::fromUtf8("Bau: Fenster[Erstes] &Türen[Zweites]"));
    fenster->Menspeichern1Click(fenster.get());
    EXPECT_TRUE(lesen(benutzermenuedatei).startsWith("KDM\r\nBau\r\nFenster\r\nErstes\r\n"));
    EXPECT_EQ(meldungen.size(), 1u);
}

// A disk that fails while the menu file is written (at exit as by "Menüstruktur speichern"):
// the old file stays byte for byte, nothing is left beside it, and a message names the cause.
TEST_F(Benutzermenues, SchreibfehlerBehaeltDieAlteDatei)
{
    schreiben(QStringLiteral("standard.kdm"), kdm);
    fenster->Menstrukturladen1Click(fenster.get());
    ASSERT_EQ(menue(1), QString::fromUtf8("Bau: Fenster[Erstes] &Türen[Zweites]"));
    // The folder's file list after loading, which each failing save must leave exactly as it is.
    const QStringList inhalt = QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden);
    for (const TSchreibfehlerfall &f : schreibfehlerfaelle) {
        SCOPED_TRACE(f.name);
        meldungen.clear();
        {
            // TStoerungAn makes the given file operation in this folder fail with f.fehler.
            // stoerung.treffer shows it fired.
            TStoerungAn an(f.vorgang, f.fehler, ordner.path());
            fenster->Menspeichern1Click(fenster.get());
            EXPECT_GT(stoerung.treffer, 0);
        }
        ASSERT_EQ(meldungen.size(), 1u);
        // The message starts with the path as stored, not converted to native separators, and
        // contains the cause's text f.grund.
        EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Die Menüstruktur konnte nicht gespeichert werden: ") +
                                            benutzermenuedatei))
            << meldungen[0].toStdString();
        EXPECT_TRUE(meldungen[0].contains(QString::fromUtf8(f.grund))) << meldungen[0].toStdString();
        EXPECT_EQ(lesen(benutzermenuedatei), kdm);
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), inhalt);
    }
    // With a working disk it is written.
    meldungen.clear();
    fenster->Menspeichern1Click(fenster.get());
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(lesen(benutzermenuedatei).startsWith("KDM\r\nBau\r\nFenster\r\nErstes\r\n"));
}

// A menu file the user may write in a folder he may not write into is written in place.
TEST_F(Benutzermenues, VorOrtWennDerOrdnerKeineNeueDateiNimmt)
{
    schreiben(QStringLiteral("standard.kdm"), kdm);
    fenster->Menstrukturladen1Click(fenster.get());
    const QStringList inhalt = QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden);
    // Truncated to the header alone, so content starting with Bau below can only come from the
    // save writing into this file.
    schreiben(QStringLiteral("standard.kdm"), "KDM\r\n");
    meldungen.clear();
    {
        // Creating any new file in the folder fails. The save still succeeds, silently, by writing
        // the existing file in place.
        TStoerungAn an(Vorgang::anlegen, EACCES, ordner.path());
        fenster->Menspeichern1Click(fenster.get());
        EXPECT_GT(stoerung.treffer, 0);
    }
    EXPECT_TRUE(meldungen.empty()) << meldungen.front().toStdString();
    EXPECT_TRUE(lesen(benutzermenuedatei).startsWith("KDM\r\nBau\r\nFenster\r\nErstes\r\n"));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), inhalt);
}

// An extension file that cannot be read is neither merged nor renamed, so that the next
// start merges it; that is told once.
TEST_F(Benutzermenues, UnlesbareErweiterungBleibtFuerDenNaechstenStart)
{
    // A "KME" header, one new menu "Andere" with submenu "Sub" and entry "X", then the "&&&" line.
    const QByteArray kme = "KME\r\nAndere\r\nSub\r\nX\r\nmakros/b.mak\r\n&&&\r\n";
    schreiben(QStringLiteral("standard.kme"), kme);
    {
        TLesestoerungAn an(Aufruf::lesen, EIO, QFile::encodeName(benutzermenuezusatzdatei));
        // Called twice under the read failure. The message count below shows the second failure is
        // not told again.
        fenster->menustrukturergaenzen();
        fenster->menustrukturergaenzen();
        EXPECT_GT(an.treffer(), 0);
    }
    EXPECT_EQ(menue(1), QString());
    // Neither merged nor renamed, so the next start can still merge it.
    EXPECT_EQ(lesen(benutzermenuezusatzdatei), kme);
    EXPECT_EQ(QDir(ordner.path()).entryList({QStringLiteral("*.kme")}), QStringList{QStringLiteral("standard.kme")});
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], QStringLiteral("Die Menüergänzungen in der Datei „") +
                                QDir::toNativeSeparators(benutzermenuezusatzdatei) +
                                QStringLiteral("“ konnten nicht gelesen werden. Sie werden beim nächsten "
                                               "Start wieder versucht; die Datei bleibt, wie sie ist."));
    // Readable: merged and renamed.
    fenster->menustrukturergaenzen();
    EXPECT_EQ(menue(1), QStringLiteral("Andere: Sub[X]"));
    EXPECT_FALSE(QFileInfo::exists(benutzermenuezusatzdatei));
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Benutzermenues, EintragStartetSeinMakro)
{
    schreiben(QStringLiteral("standard.kdm"), kdm);
    fenster->Menstrukturladen1Click(fenster.get());
    QAction *erstes = eintrag(1, QStringLiteral("Fenster"), QStringLiteral("Erstes"));
    ASSERT_NE(erstes, nullptr);
    // The macro runs to completion within trigger(): its line is there and no macro is still
    // active afterwards.
    erstes->trigger();
    EXPECT_EQ(lebende().size(), 1u);
    EXPECT_FALSE(makro_aktiv());
}

TEST_F(Benutzermenues, ErweiterungWirdEinmalEingefuegt)
{
    schreiben(QStringLiteral("standard.kdm"), kdm);
    // "bau" and "t\xFCren" match "Bau" and "&Türen" despite case and the &. "Neu" is added.
    // "Zweites" already exists there, so only its file changes, to a.mak. "Andere" becomes a new
    // second menu.
    schreiben(QStringLiteral("standard.kme"), "KME\r\n"
                                              "bau\r\n"
                                              "t\xFCren\r\n"
                                              "Neu\r\nmakros/a.mak\r\n"
                                              "Zweites\r\nmakros/a.mak\r\n"
                                              "\xA7\xA7\xA7\r\n"
                                              "$$$\r\n"
                                              "Andere\r\n"
                                              "Sub\r\n"
                                              "X\r\nmakros/b.mak\r\n"
                                              "&&&\r\n");
    fenster->Menstrukturladen1Click(fenster.get());
    fenster->menustrukturergaenzen();
    // Merged once: "Zweites" appears once, and "Neu" is appended after it.
    EXPECT_EQ(menue(1), QString::fromUtf8("Bau: Fenster[Erstes] &Türen[Zweites,Neu]"));
    EXPECT_EQ(menue(2), QStringLiteral("Andere: Sub[X]"));
    // The entry of the same caption only changed its file.
    eintrag(1, QString::fromUtf8("&Türen"), QStringLiteral("Zweites"))->trigger();
    EXPECT_EQ(lebende().size(), 1u);
    // The file is renamed and never overwrites one of the new name.
    EXPECT_FALSE(QFileInfo::exists(benutzermenuezusatzdatei));
    // A second extension file is written while the renamed first one is still there.
    schreiben(QStringLiteral("standard.kme"), "anders\r\n");
    fenster->menustrukturergaenzen();
    EXPECT_FALSE(QFileInfo::exists(benutzermenuezusatzdatei));
    const QStringList umbenannt = QDir(ordner.path()).entryList({QStringLiteral("*.kme")});
    // Both renamed files remain, so the second rename did not replace the first.
    EXPECT_EQ(umbenannt.size(), 2);
}

TEST_F(Benutzermenues, Grenzen)
{
    // Six menus of 52 submenus each. Every submenu is a caption followed by a blank line, so it
    // has no entries.
    QByteArray sechs = "KDM\r\n";
    for (int k = 1; k <= 6; ++k) {
        sechs += "Menue" + QByteArray::number(k) + "\r\n";
        for (int u = 1; u <= 52; ++u)
            sechs += "U" + QByteArray::number(u) + "\r\n\r\n";
        sechs += "\r\n";
    }
    schreiben(QStringLiteral("standard.kdm"), sechs);
    fenster->Menstrukturladen1Click(fenster.get());
    // Five menus are shown, the first holds 50 submenus, and creating a new menu is disabled:
    // those are the limits this file shows.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(fenster->benutzermenuepunkt(k)->text(), QStringLiteral("Menue%1").arg(k));
    int untermenues = 0;
    for (QAction *u : fenster->benutzermenuepunkt(1)->menu()->actions())
        untermenues += u->menu() ? 1 : 0;
    EXPECT_EQ(untermenues, 50);
    QAction *neu = fenster->findChild<QAction *>(QStringLiteral("NeuesMenerstellen1"));
    ASSERT_NE(neu, nullptr);
    EXPECT_FALSE(neu->isEnabled());
}

TEST_F(Benutzermenues, NeuesMenueUntermenueUndEintrag)
{
    DateidialogRecorder dialoge;
    // Handles the next TDateneingabe: checks its title, enters the name and confirms.
    bei_dialog<TDateneingabe>([](TDateneingabe &d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Neues Menü für Makros erstellen"));
        d.Antwort->setText(QStringLiteral("Werkzeuge"));
        d.Button1->click();
    });
    fenster->NeuesMenerstellen1Click(fenster.get());
    // A new menu with no submenus yet has nothing after the colon.
    EXPECT_EQ(menue(1), QStringLiteral("Werkzeuge:"));
    QAction *untermenue = nullptr;
    for (QAction *a : fenster->benutzermenuepunkt(1)->menu()->actions())
        if (a->text() == QString::fromUtf8("Neues Untermenü erstellen..."))
            untermenue = a;
    ASSERT_NE(untermenue, nullptr);
    bei_dialog<TDateneingabe>([](TDateneingabe &d) {
        d.Antwort->setText(QStringLiteral("Teile"));
        d.Button1->click();
    });
    untermenue->trigger();
    EXPECT_EQ(menue(1), QStringLiteral("Werkzeuge: Teile[]"));
    QAction *hinzu = eintrag(1, QStringLiteral("Teile"), QString::fromUtf8("Makro hinzufügen..."));
    ASSERT_NE(hinzu, nullptr);
    dialoge.waehlen(ordner.filePath(QStringLiteral("makros/a.mak")));
    // After the file is chosen, the caption is asked for.
    bei_dialog<TDateneingabe>([](TDateneingabe &d) {
        d.Antwort->setText(QStringLiteral("Linie"));
        d.Button1->click();
    });
    hinzu->trigger();
    EXPECT_EQ(menue(1), QStringLiteral("Werkzeuge: Teile[Linie]"));
    // An empty answer does nothing.
    bei_dialog<TDateneingabe>([](TDateneingabe &d) { d.Button1->click(); });
    fenster->NeuesMenerstellen1Click(fenster.get());
    EXPECT_EQ(menue(2), QString());
}

TEST_F(Benutzermenues, AutostartMakro)
{
    DateidialogRecorder dialoge;
    dialoge.waehlen(ordner.filePath(QStringLiteral("makros/a.mak")));
    fenster->AutostartMakros1Click(fenster.get());
    // The full path of the chosen file is stored, and removing the autostart macro becomes
    // possible.
    EXPECT_EQ(autostartmakro, ordner.filePath(QStringLiteral("makros/a.mak")));
    EXPECT_TRUE(fenster->findChild<QAction *>(QStringLiteral("Autostartmakroentfernen1"))->isEnabled());
    // Cancelling clears it.
    dialoge.abbrechen();
    fenster->AutostartMakros1Click(fenster.get());
    EXPECT_TRUE(autostartmakro.isEmpty());
    // Set directly so that the remove command has something to remove. The hook answers its
    // question with yes, so it is cleared.
    autostartmakro = QStringLiteral("x.mak");
    fenster->Autostartmakroentfernen1Click(fenster.get());
    EXPECT_EQ(meldungen.back(), QStringLiteral("Soll das Autostartmakro entfernt werden?"));
    EXPECT_TRUE(autostartmakro.isEmpty());
}

} // namespace
