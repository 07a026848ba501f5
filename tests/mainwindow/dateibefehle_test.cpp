// The file menu through its real items: new, save, save as, close, the recent files, the close
// query with each save-on-exit option, the automatic save and the backups, the command line,
// symbol saving and the picture import; damaged and aborted loads.
#include "fenstertest.h"

#include "dateidialoghilfen.h"
#include "editing/auswahl.h"
#include "view/openpladialog.h"
#include "files/speicherung.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/blaetter.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/speicheroptionen.h"
#include "kernel/startwerte.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichnungsinfo.h"
#include "layers/einstellungsdatei.h"
#include "layers/ordnereinstellungen.h"
#include "mainwindow/programmstart.h"
#include "platform/dienste.h"
#include "platform/inidatei.h"
#include "platform/radiogruppe.h"
#include "platform/tastenzustand.h"
#include "platform/zahlenformat.h"
#include "modalhilfe.h"
#include "bytordner.h"
#include "testhilfen.h"
#include "kernel/werkzeugzustand.h"
#include "windowfunctions/dateibefehle.h"
#include "platform/fspinedit.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

namespace {

// Drives the main window's file commands end to end: each test triggers menu actions by object
// name or caption, and answers message boxes, file dialogs and modal dialogs in advance through
// recorder objects. It then checks the process-wide drawing state, the window title, the
// recent-file list and the files in a temporary folder. The Dateibefehle fixture resets the shared
// save options and flags before every test and swaps the program-end hook for a counter; the
// Autosave subclass also swaps in a clock the test advances by hand. Helpers turn the live
// elements into strings so that a drawing can be compared before and after an operation, and read
// or write raw bytes to build damaged, empty or foreign files. Recorders and hooks must be in
// place before a command is triggered, and TearDown removes the hooks so no later test inherits
// them.
constexpr int32_t rot = RGB(255, 0, 0);

// Lists the drawing's elements as comparable strings, in object order, so that a test can assert
// that a load, merge or failed open left the drawing exactly as it was. The list includes kind and
// colour for every element, plus geometry for lines and arcs.
QStringList elemente()
{
    QStringList t;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        // Only objects whose undo mark lies between 1 and the current undozustand level undostufe
        // are listed; the others are skipped, so the comparison follows what the current undo step
        // shows rather than every slot up to objektanzahl.
        const TUndomarke u = undozustand(i);
        if (u <= 0 || u > undostufe)
            continue;
        int32_t farbe = 0;
        objektfarbe(i, farbe);
        // For example, a red line from (20,20) to (120,20) becomes "<kind> farbe 255 20,20
        // 120,20", given that RGB packs red into the low byte. Arcs add their centre, rx and the
        // two values s and w.
        QString e = QStringLiteral("%1 farbe %2").arg(objektart(i)).arg(farbe);
        if (objektart(i) == art_linie) {
            double x1, y1, x2, y2;
            linienpunkte(i, x1, y1, x2, y2);
            e += QStringLiteral(" %1,%2 %3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
        } else if (objektart(i) == art_bogen) {
            double mx, my, rx, ry;
            float s, w, d;
            bogendaten(i, mx, my, rx, ry, s, w, d);
            e += QStringLiteral(" %1,%2 r%3 %4..%5").arg(mx).arg(my).arg(rx).arg(s).arg(w);
        }
        t << e;
    }
    return t;
}

// Returns an empty array both for a missing file and for an empty one, so callers that need
// content assert non-emptiness themselves.
QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The check sum of PNG chunks.
uint32_t crc32(const QByteArray &daten)
{
    // Bitwise, reflected CRC-32 as used for PNG chunks: the register starts all ones, each byte is
    // folded in low bit first with the standard reversed polynomial, and the result is inverted at
    // the end. The checksum covers the chunk type and data, not the length field, which is why
    // callers pass the type plus the payload.
    uint32_t c = 0xffffffffu;
    for (const char b : daten) {
        c ^= uint8_t(b);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xedb88320u : c >> 1;
    }
    return c ^ 0xffffffffu;
}

// Succeeds only if the file could be opened, truncated and every byte was written. A short write
// counts as failure, and an existing file is overwritten, not appended to.
bool schreiben(const QString &datei, const QByteArray &daten)
{
    QFile f(datei);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(daten) == daten.size();
}

} // namespace

// Fixture for every file-menu test; its temporary folder holds all files a test writes, and
// beendet counts calls of the replaced program end.
class Dateibefehle : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // A fatal assertion here stops the test before any file is written outside the temporary
        // folder.
        ASSERT_TRUE(ordner.isValid());
        // The program-end hook only increments beendet, so a test can close the window or fail a
        // command-line load and still run on, then check how often the program would have ended.
        programmende_ersetzen([this] { ++beendet; });
        // The save options are process-wide globals. They are reset on each run so that a value
        // one test changed cannot leak into the next: the autosave is off with a 10-minute
        // interval, a backup is made, autosave files are kept, and the close asks before saving.
        autosaveaktiv = 0;
        autosaveintervall = 600000;
        sicherheitskopie = 1;
        autosaveloeschen = 0;
        autosaveeigenesverzeichnis = 0;
        autosaveverzeichnis.clear();
        speichernbeiende = 1;
        sicherungsdatei1.clear();
        sicherungsdatei2.clear();
        speichernabgebrochen = 0;
        zuladen = 0;
        notsicherung_aktiv = 0;
        abbruchangefordert = 0;
        // Clears every slot of the recent-file list, so "Datei11" and its neighbours only show
        // what the current test puts there.
        letztedateien.fill(QString());
        // Runs last, after the flags are reset, so that the fresh drawing starts from those
        // defaults.
        neu();
    }
    void TearDown() override
    {
        programmende_ersetzen(nullptr);
        tastenzustand_ersetzen(nullptr);
        uhr_setzen(nullptr);
        FensterTest::TearDown();
    }

    // A new unnamed drawing, the view back at 1:1.
    void neu()
    {
        neuezeichnung();
        zeichnung_leeren();
        // Cleared after the drawing is emptied, so that the first command of a test never meets a
        // save question it did not expect.
        zeichnunggeaendert = 0;
    }
    // A few elements inside the sheet.
    void zeichnen()
    {
        // Offsets from the sheet's top-left corner keep all three elements on the sheet: two lines
        // meeting at one corner, and a circle of radius 25.
        const double x = blattlinks + 20, y = blattoben + 20;
        linie(x, y, x + 100, y, rot);
        linie(x, y, x, y + 80, RGB(0, 0, 255));
        kreis(x + 60, y + 50, 25, RGB(0, 128, 0));
        // Set by hand, so the save, close and new commands treat the drawing as unsaved whatever
        // the drawing calls do to the flag.
        zeichnunggeaendert = 1;
    }
    // Looks an action up by its object name; this gives null if no action has that name, which
    // aktiv turns into false.
    QAction *punkt(const char *name) { return fenster->findChild<QAction *>(QString::fromLatin1(name)); }
    void ausloesen(const char *name)
    {
        QAction *a = punkt(name);
        // A failed ASSERT inside this void helper only returns from the helper. The calling test
        // goes on and reports its own later failures.
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // An item without a name of its own, by its caption.
    void ausloesen_text(const char *text)
    {
        // Used for menu items that have no object name; the caption must match, including its
        // ampersand.
        QAction *a = fenster->menuepunkt_suchen(nullptr, QString::fromUtf8(text));
        ASSERT_NE(a, nullptr) << text;
        a->trigger();
    }
    // False both for a disabled item and for one that does not exist.
    bool aktiv(const char *name) { return punkt(name) && punkt(name)->isEnabled(); }
    // Resolves a name, which may include subfolders, inside the temporary folder.
    QString pfad(const QString &name) const { return QDir(ordner.path()).filePath(name); }
    // Saves the drawing under a name through "Zeichnung speichern unter...".
    QString speichern_unter(const QString &name)
    {
        DateidialogRecorder dialoge;
        // The answer is queued before the command runs, because the dialog is modal and can only
        // be answered by the recorder.
        dialoge.waehlen(pfad(name));
        ausloesen("Sichernunter1");
        // Returns the name the save dialog holds afterwards. After a successful save this includes
        // the enforced extension, e.g. "plan" comes back as ".../plan.KDZ".
        return SaveDialog1().FileName();
    }

    // Deleted with its contents when the fixture is destroyed, so tests can write freely into it.
    QTemporaryDir ordner;
    // Reset by the tests that expect a program end before the action they check.
    int beendet = 0;
};

TEST_F(Dateibefehle, NeueZeichnungNachDerSpeicherfrage)
{
    // One row per save-question outcome: whether the drawing was changed, what the question is
    // answered, whether a name is then chosen, and the expected result.
    struct Fall {
        const char *was;
        bool geaendert;
        int antwort;       // of the save question
        bool namegewaehlt; // the save-as dialog is answered
        bool neu;          // a new drawing results
        bool gespeichert;
    };
    // "unveraendert" gives an answer but expects no question; the last row answers Yes but leaves
    // the save dialog unanswered, so the save is cancelled and the old drawing must stay.
    const Fall faelle[] = {
        {"unveraendert", false, mrNo, false, true, false},
        {"nein", true, mrNo, false, true, false},
        {"abbrechen", true, mrCancel, false, false, false},
        {"ja mit Namen", true, mrYes, true, true, true},
        {"ja, Speichern abgebrochen", true, mrYes, false, false, false},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        neu();
        zeichnen();
        // Overrides the flag zeichnen just set, so that the first row runs without a question.
        zeichnunggeaendert = f.geaendert ? 1 : 0;
        // Cleared beforehand, so that the date check below can only pass if the new drawing wrote
        // today's date itself.
        zeichnungsinfo.wert(10).clear();
        // Each row saves under its own name, so a file from an earlier row cannot satisfy a later
        // row's existence check.
        const QString datei = pfad(QStringLiteral("neu%1").arg(++n));
        // Every message box in this row is answered with the row's answer.
        MeldungsRecorder meldungen(f.antwort);
        DateidialogRecorder dialoge;
        if (f.namegewaehlt)
            dialoge.waehlen(datei);
        ausloesen("Neu1");
        EXPECT_EQ(meldungen.meldungen().size(), f.geaendert ? 1u : 0u) << f.was;
        if (!meldungen.meldungen().empty())
            EXPECT_EQ(meldungen.meldungen()[0].text, systemtext60000) << f.was;
        // The save command appends the upper-case extension to the chosen name, so the check looks
        // for "neuN.KDZ".
        EXPECT_EQ(QFileInfo::exists(datei + QStringLiteral(".KDZ")), f.gespeichert) << f.was;
        if (f.neu) {
            EXPECT_EQ(objektanzahl, 0) << f.was;
            EXPECT_EQ(blattanzahl, 1) << f.was;
            EXPECT_EQ(blattnamen[1], QStringLiteral("Blatt 1")) << f.was;
            EXPECT_EQ(ebenennamen[1], QStringLiteral("Ebene 1")) << f.was;
            EXPECT_EQ(unterebenennamen[1][1], QStringLiteral("Unterebene 1")) << f.was;
            EXPECT_TRUE(ebenennamen[2].isEmpty()) << f.was;
            EXPECT_EQ(aktiveebene, 1) << f.was;
            EXPECT_EQ(aktiveunterebene, 1) << f.was;
            // A new drawing has no file name, so "Sichern1" must be disabled until the first "save
            // as".
            EXPECT_FALSE(aktiv("Sichern1")) << f.was;
            EXPECT_EQ(fenster->windowTitle(), fenstertitelneu) << f.was;
            EXPECT_TRUE(SaveDialog1().FileName().isEmpty()) << f.was;
            EXPECT_EQ(zeichnunggeaendert, 0) << f.was;
            EXPECT_EQ(zeichnungsinfo.wert(10), DateToStr(QDate::currentDate())) << f.was;
        } else {
            // The three elements from zeichnen survive a cancelled new drawing, and the drawing
            // still counts as changed.
            EXPECT_EQ(elemente().size(), 3) << f.was;
            EXPECT_EQ(zeichnunggeaendert, 1) << f.was;
        }
    }
}

TEST_F(Dateibefehle, DasZeigenDesFenstersRichtetDieMenuesEin)
{
    // Checks the visibility and state that menu items must have once the window is shown: the
    // import and export entries are set up, and the item with caption "&DXF..." stays hidden while
    // "DXF2" is shown.
    EXPECT_TRUE(punkt("NeuesMenerstellen1")->isVisible());
    EXPECT_TRUE(punkt("DXFDWG1")->isVisible());
    EXPECT_TRUE(punkt("HPGLPlotdatei1")->isVisible());
    EXPECT_FALSE(fenster->menuepunkt_suchen(nullptr, QStringLiteral("&DXF..."))->isVisible());
    EXPECT_TRUE(punkt("DXF2")->isVisible());
    EXPECT_FALSE(punkt("Allesichtbar")->isChecked());
    EXPECT_TRUE(punkt("SichtbarePlanteile1")->isEnabled());
}

TEST_F(Dateibefehle, SpeichernUnterErzwingtDieEndung)
{
    // A folder with dots in its name checks that only the file name's own suffix counts as an
    // extension.
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("ordner.mit.punkt")));
    struct Fall {
        const char *eingabe;
        const char *datei;
    };
    // A name without extension gets ".KDZ", a foreign extension is replaced, a lower-case ".kdz"
    // is kept as typed, and "ordner.mit.punkt/plan" still gets ".KDZ" because the dots belong to
    // the folder.
    const Fall faelle[] = {
        {"plan", "plan.KDZ"},
        {"plan.txt", "plan.KDZ"},
        {"plan2.kdz", "plan2.kdz"},
        {"ordner.mit.punkt/plan", "ordner.mit.punkt/plan.KDZ"},
    };
    for (const Fall &f : faelle) {
        neu();
        zeichnen();
        DateidialogRecorder dialoge;
        dialoge.waehlen(pfad(QString::fromLatin1(f.eingabe)));
        ausloesen("Sichernunter1");
        const QString datei = pfad(QString::fromLatin1(f.datei));
        ASSERT_EQ(dialoge.anfragen.size(), 1u);
        // A new drawing proposes only the extension.
        EXPECT_EQ(dialoge.anfragen[0].dateiname, QStringLiteral(".kdz")) << f.eingabe;
        EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("Zeichnung speichern"));
        EXPECT_TRUE(QFileInfo::exists(datei)) << f.eingabe;
        EXPECT_EQ(SaveDialog1().FileName(), datei) << f.eingabe;
        EXPECT_EQ(fenster->windowTitle(), programmtitel + QStringLiteral(" - ") + datei);
        // A successful "save as" puts the file at the head of the recent list and shows it as the
        // first menu entry "Datei11".
        EXPECT_EQ(letztedateien[1], datei);
        EXPECT_TRUE(punkt("Datei11")->isVisible());
        EXPECT_EQ(punkt("Datei11")->text(), datei);
        EXPECT_TRUE(aktiv("Sichern1"));
        EXPECT_EQ(zeichnunggeaendert, 0);
        // The drawing information keeps the name as it was chosen.
        EXPECT_EQ(zeichnungsinfo.wert(11), QFileInfo(QString::fromLatin1(f.eingabe)).fileName());
    }
    // A named drawing proposes its name with the extension in lower case.
    DateidialogRecorder dialoge;
    // No answer is queued, so the dialog is cancelled after it proposed the name of the file saved
    // last.
    ausloesen("Sichernunter1");
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(dialoge.anfragen[0].dateiname, pfad(QStringLiteral("ordner.mit.punkt/plan.kdz")));
    // Cancelling the dialog sets the abort flag, which callers such as close and new read.
    EXPECT_EQ(speichernabgebrochen, 1);
}

// A name of nothing but blanks (or only the extension) is no name: the dialog says so and
// asks again; nothing is written under it.
TEST_F(Dateibefehle, EinNameAusLeerzeichenWirdAbgewiesen)
{
    // Each of these consists only of blanks, only the extension, or both; ".kdz" alone would
    // become a hidden file on Unix.
    for (const char *leer : {"   ", "   .KDZ", ".kdz", " \t"}) {
        SCOPED_TRACE(leer);
        neu();
        zeichnen();
        DateidialogRecorder dialoge;
        // Two answers are queued: the blank name is rejected and the dialog reopens, then "plan"
        // is accepted. That is why exactly two dialog requests are expected.
        dialoge.waehlen(pfad(QString::fromLatin1(leer)));
        dialoge.waehlen(pfad(QStringLiteral("plan")));
        MeldungsRecorder meldungen;
        ausloesen("Sichernunter1");
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].text,
                  QStringLiteral("„%1“ ist kein gültiger Dateiname: Außer Leerzeichen und der Endung enthält "
                                 "er nichts.\r\n\r\nBitte geben Sie einen Namen ein.")
                      .arg(QString::fromLatin1(leer)));
        EXPECT_EQ(dialoge.anfragen.size(), 2u);
        // Hidden files are listed too, so that a stray file whose name begins with a dot cannot
        // escape the check.
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("plan.KDZ")});
        EXPECT_EQ(SaveDialog1().FileName(), pfad(QStringLiteral("plan.KDZ")));
        // Removed so that the next name starts from an empty folder for the entry-list check.
        QFile::remove(pfad(QStringLiteral("plan.KDZ")));
    }
}

TEST_F(Dateibefehle, SpeichernLegtDieSicherheitskopieAn)
{
    zeichnen();
    const QString datei = speichern_unter(QStringLiteral("plan"));
    // The first saved content; after the second save, the backup must hold exactly these bytes.
    const QByteArray erste = lesen(datei);
    ASSERT_FALSE(erste.isEmpty());
    linie(blattlinks + 5, blattoben + 5, blattlinks + 50, blattoben + 90, rot);
    zeichnunggeaendert = 1;
    // A normal save first keeps the previous file as "plan.BAK", then writes the new content under
    // the drawing's name.
    ausloesen("Sichern1");
    const QString sicherung = pfad(QStringLiteral("plan.BAK"));
    EXPECT_EQ(lesen(sicherung), erste);
    EXPECT_NE(lesen(datei), erste);
    EXPECT_EQ(zeichnunggeaendert, 0);

    // Without the option no copy is made.
    QFile::remove(sicherung);
    // With the option off, the backup that was removed above must not reappear.
    sicherheitskopie = 0;
    zeichnunggeaendert = 1;
    ausloesen("Sichern1");
    EXPECT_FALSE(QFileInfo::exists(sicherung));
}

TEST_F(Dateibefehle, FehlgeschlagenesSpeichernLaesstDieZeichnungGeaendert)
{
    zeichnen();
    // The folder "fehlt" does not exist, so the write must fail.
    const QString datei = pfad(QStringLiteral("fehlt/plan.KDZ"));
    SaveDialog1().SetFileName(datei);
    // Enabled by hand because an unnamed drawing has the save item disabled; this goes straight to
    // the writer with the preset name.
    punkt("Sichern1")->setEnabled(true);
    MeldungsRecorder meldungen;
    ausloesen("Sichern1");
    EXPECT_FALSE(meldungen.meldungen().empty());
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_EQ(zeichnunggeaendert, 1);
    // A failed save must not put the file into the recent list, which SetUp left empty.
    EXPECT_TRUE(letztedateien[1].isEmpty());
}

TEST_F(Dateibefehle, OhneNamenWirdNachEinemGefragt)
{
    zeichnen();
    // An empty name makes "Sichern1" fall back to the save-as dialog, which gets no answer here
    // and is cancelled.
    SaveDialog1().SetFileName(QString());
    punkt("Sichern1")->setEnabled(true);
    const QString vorher = QDir::currentPath();
    // The working folder is moved into the temporary folder, so a file written under an empty or
    // relative name would appear there and break the empty entry list check.
    ASSERT_TRUE(QDir::setCurrent(ordner.path()));
    DateidialogRecorder dialoge;
    ausloesen("Sichern1");
    // Restored before any assertion, so a failing check cannot leave the process in the temporary
    // folder.
    QDir::setCurrent(vorher);
    EXPECT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(speichernabgebrochen, 1);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Dateibefehle, WiederOeffnenUeberDieLetztenDateien)
{
    zeichnen();
    const QStringList vorher = elemente();
    const QString datei = speichern_unter(QStringLiteral("plan"));
    // The drawing is unchanged after the save, so "Neu1" asks nothing and empties it.
    ausloesen("Neu1");
    ASSERT_EQ(objektanzahl, 0);
    ausloesen("Datei11");
    EXPECT_EQ(elemente(), vorher);
    EXPECT_EQ(fenster->windowTitle(), programmtitel + QStringLiteral(" - ") + datei);
    // The application title follows the window title when a file is opened.
    EXPECT_EQ(anwendungstitel, fenster->windowTitle());
    EXPECT_EQ(SaveDialog1().FileName(), datei);
    EXPECT_TRUE(aktiv("Sichern1"));
    EXPECT_EQ(zeichnunggeaendert, 0);

    // A backup opens with the save command disabled: it is saved only under a new name.
    const QString sicherung = pfad(QStringLiteral("kopie.BAK"));
    // A copy with a ".BAK" extension has the same content but is treated as a backup.
    ASSERT_TRUE(QFile::copy(datei, sicherung));
    letztedateien[2] = sicherung;
    ausloesen("Datei21");
    EXPECT_EQ(elemente(), vorher);
    EXPECT_FALSE(aktiv("Sichern1"));
    // The backup still goes to the head of the recent list, even though it opens without a usable
    // save command.
    EXPECT_EQ(letztedateien[1], sicherung);
}

TEST_F(Dateibefehle, DieListeDerLetztenDateien)
{
    // Six entries fill slots 1 to 6; slot 0 of letztedateien is not used.
    const QStringList start = {"a", "b", "c", "d", "e", "f"};
    struct Fall {
        const char *name;
        QStringList danach;
    };
    // A name already in the list moves to the front. "B" matches "b" regardless of case and
    // replaces it with the new spelling. A new name "g" pushes the last entry "f" out. A name
    // already at the front leaves the order as it is.
    const Fall faelle[] = {
        {"c", {"c", "a", "b", "d", "e", "f"}},
        {"B", {"B", "a", "c", "d", "e", "f"}},
        {"g", {"g", "a", "b", "c", "d", "e"}},
        {"a", {"a", "b", "c", "d", "e", "f"}},
    };
    const char *const punkte[] = {"Datei11", "Datei21", "Datei31", "Datei41", "Datei51", "Datei61"};
    for (const Fall &f : faelle) {
        for (int i = 0; i < 6; ++i)
            letztedateien[size_t(i + 1)] = start[i];
        // Called directly on the window, so the list logic is checked without opening any file.
        fenster->ringspeicher(QString::fromLatin1(f.name));
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(letztedateien[size_t(i + 1)], f.danach[i]) << f.name << " " << i;
            EXPECT_EQ(punkt(punkte[i])->text(), f.danach[i]) << f.name;
            EXPECT_TRUE(punkt(punkte[i])->isVisible());
        }
    }
    // While a template from the command line opens, the list stays.
    fenster->ringspeichersperre = 1;
    fenster->ringspeicher(QStringLiteral("vorlage"));
    EXPECT_EQ(letztedateien[1], QStringLiteral("a"));
    fenster->ringspeichersperre = 0;
}

TEST_F(Dateibefehle, SchliessenMitJederSpeicheroption)
{
    struct Fall {
        const char *was;
        // The save-on-exit option: 0 saves without asking, 1 asks, 2 discards, as the rows below
        // expect.
        uint8_t beiende;
        bool geaendert;
        bool benannt;
        int antwort;
        bool frage;
        bool gespeichert;
        bool schliesst;
    };
    // The last row has no file name: saving on exit opens the save-as dialog, which is cancelled,
    // so the close is refused and the program does not end.
    const Fall faelle[] = {
        {"ohne Nachfrage", 0, true, true, mrOk, false, true, true},
        {"nachfragen: ja", 1, true, true, mrYes, true, true, true},
        {"nachfragen: nein", 1, true, true, mrNo, true, false, true},
        {"nachfragen: abbrechen", 1, true, true, mrCancel, true, false, false},
        {"nicht speichern", 2, true, true, mrOk, false, false, true},
        {"unveraendert", 1, false, true, mrOk, false, false, true},
        {"ohne Namen, Speichern abgebrochen", 0, true, false, mrOk, false, false, false},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        neu();
        zeichnen();
        const QString datei = pfad(QStringLiteral("ende%1.KDZ").arg(++n));
        if (f.benannt) {
            // A preset name and an enabled save item stand for a drawing that was saved before.
            SaveDialog1().SetFileName(datei);
            punkt("Sichern1")->setEnabled(true);
        }
        zeichnunggeaendert = f.geaendert ? 1 : 0;
        speichernbeiende = f.beiende;
        beendet = 0;
        // Shown again in each row because a successful close hides the window.
        fenster->show();
        MeldungsRecorder meldungen(f.antwort);
        DateidialogRecorder dialoge;
        // close returns false when the close event was ignored, which is how a cancelled question
        // or a failed save shows.
        const bool geschlossen = fenster->close();
        EXPECT_EQ(!meldungen.meldungen().empty(), f.frage) << f.was;
        if (f.frage) {
            EXPECT_EQ(meldungen.meldungen()[0].text, systemtext60000) << f.was;
            EXPECT_EQ(meldungen.meldungen()[0].knoepfe, mbYesNoCancel | mbHelp) << f.was;
        }
        EXPECT_EQ(QFileInfo::exists(datei), f.gespeichert) << f.was;
        EXPECT_EQ(geschlossen, f.schliesst) << f.was;
        EXPECT_EQ(beendet, f.schliesst ? 1 : 0) << f.was;
    }
    // Closing writes the settings: the recent files among them.
    letztedateien[1] = pfad(QStringLiteral("ende1.KDZ"));
    zeichnunggeaendert = 0;
    fenster->show();
    ASSERT_TRUE(fenster->close());
    std::array<QString, 7> gelesen;
    // Reads six entries into slots 1 to 6 of the array; slot 0 stays unused as in letztedateien.
    ASSERT_TRUE(dateiliste_lesen(gelesen, 6));
    EXPECT_EQ(gelesen[1], letztedateien[1]);
}

TEST_F(Dateibefehle, GescheitertesSpeichernBeimBeendenFragtNach)
{
    zeichnen();
    // Saves on exit without asking, so any question that appears comes from the failed write.
    speichernbeiende = 0;
    // A named drawing, and an unnamed one whose "Speichern unter..." fails.
    for (const bool benannt : {true, false}) {
        // The named case writes into a missing folder directly; the unnamed one goes through the
        // dialog, whose answer also lies in the missing folder.
        SaveDialog1().SetFileName(benannt ? pfad(QStringLiteral("fehlt/plan.KDZ")) : QString());
        punkt("Sichern1")->setEnabled(benannt);
        // No keeps the window open, Yes closes it even though nothing was saved.
        for (const int antwort : {mrNo, mrYes}) {
            beendet = 0;
            fenster->show();
            DateidialogRecorder dialoge;
            dialoge.waehlen(pfad(QStringLiteral("fehlt/neu.KDZ")));
            MeldungsRecorder meldungen(antwort);
            const bool geschlossen = fenster->close();
            ASSERT_EQ(meldungen.meldungen().size(), 2u) << benannt; // the writer's report, then the question
            // The second message is the question whether to quit anyway; its answer decides the
            // close.
            EXPECT_TRUE(meldungen.meldungen()[1].text.contains(QStringLiteral("trotzdem beenden"))) << benannt;
            EXPECT_EQ(geschlossen, antwort == mrYes) << benannt;
            EXPECT_EQ(beendet, antwort == mrYes ? 1 : 0) << benannt;
        }
    }
}

TEST_F(Dateibefehle, SchliessenUeberDasMenue)
{
    zeichnen();
    // Saving first gives the drawing a name, so the later "Datei11" reopens it from the recent
    // list.
    const QString datei = speichern_unter(QStringLiteral("plan"));
    linie(blattlinks, blattoben, blattlinks + 1, blattoben + 1, rot);
    zeichnunggeaendert = 1;
    {
        MeldungsRecorder meldungen(mrCancel);
        ausloesen("PlanSchlieen1");
        EXPECT_EQ(meldungen.meldungen().size(), 1u);
        // Cancel keeps the three saved elements and the line added after the save.
        EXPECT_EQ(elemente().size(), 4);
    }
    {
        MeldungsRecorder meldungen(mrNo);
        ausloesen("PlanSchlieen1");
        EXPECT_EQ(objektanzahl, 0);
        EXPECT_EQ(fenster->windowTitle(), fenstertitelneu);
        // No discards the changes and leaves a new, unnamed drawing with today's date in its
        // information.
        EXPECT_EQ(zeichnungsinfo.wert(10), DateToStr(QDate::currentDate()));
    }
    // An unchanged drawing closes without a question.
    ausloesen("Datei11");
    EXPECT_EQ(letztedateien[1], datei);
    MeldungsRecorder meldungen;
    ausloesen("PlanSchlieen1");
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_EQ(objektanzahl, 0);
}

// The automatic save runs when a command starts and its interval has passed.
class Autosave : public Dateibefehle {
protected:
    void SetUp() override
    {
        Dateibefehle::SetUp();
        // The clock hook returns the member uhr, so autosave intervals advance only when a test
        // adds milliseconds to it.
        uhr_setzen([this] { return uhr; });
        autosaveaktiv = 1;
        // One minute; befehl_starten's default of 61000 ms exceeds it by one second.
        autosaveintervall = 60000;
        // The interval starts from the test clock's current value.
        autosavezeitpunkt = uhr;
    }
    void TearDown() override
    {
        autosaveaktiv = 0;
        Dateibefehle::TearDown();
        // Runs after the base teardown has removed the clock hook, so later tests do not start
        // with the test clock's time as the last autosave.
        autosavezeitpunkt = GetTickCount();
    }
    // A command starts after the interval.
    void befehl_starten(uint32_t ms = 61000)
    {
        // Advances the test clock first, so that the command start sees the elapsed time.
        uhr += ms;
        // Puts the tool state into a form in which startparameter begins a command; werkzeugcode
        // is then set to 100, the value the picture import also expects at its end.
        werkzeugcode = 1;
        wartetaufpunkt1 = 1;
        beschaeftigt = 0;
        TFenster::startparameter();
        werkzeugcode = 100;
    }
    // The starting time is arbitrary but large enough for the clock-went-back case to subtract
    // from it.
    uint32_t uhr = 100000;
};

TEST_F(Autosave, DateienNebenDerZeichnungOderImEigenenOrdner)
{
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("auto")));
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("programm")));
    struct Fall {
        const char *was;
        const char *zeichnung;
        bool eigenerordner;
        bool programmordner; // the drawing lies in the read-only program folder
        QString erwartet;
    };
    const Fall faelle[] = {
        {"neben der Zeichnung", "plan.KDZ", false, false, pfad(QStringLiteral("plan_autosave.KDZ"))},
        {"eigener Ordner", "plan.KDZ", true, false, pfad(QStringLiteral("auto/plan_autosave.KDZ"))},
        {"Programmordner", "programm/plan.KDZ", false, true,
         QDir(autosaveordner()).filePath(QStringLiteral("plan_autosave.KDZ"))},
    };
    for (const Fall &f : faelle) {
        neu();
        zeichnen();
        // The autosave folder of the third row may lie outside the temporary folder and survive
        // earlier runs, so the expected file is removed first.
        QFile::remove(f.erwartet);
        const QString datei = pfad(QString::fromLatin1(f.zeichnung));
        SaveDialog1().SetFileName(datei);
        fenstertitel_setzen(datei);
        punkt("Sichern1")->setEnabled(true);
        autosaveeigenesverzeichnis = f.eigenerordner ? 1 : 0;
        autosaveverzeichnis = pfad(QStringLiteral("auto"));
        // Reset at the end of each row with an empty path.
        if (f.programmordner)
            ressourcenordner_setzen(pfad(QStringLiteral("programm")));
        // 61 seconds after the interval started, this triggers the first automatic save.
        befehl_starten();
        EXPECT_TRUE(QFileInfo::exists(f.erwartet)) << f.was;
        EXPECT_EQ(sicherungsdatei1, f.erwartet) << f.was;
        // Only the autosave file is written; the drawing's own file is never created.
        EXPECT_FALSE(QFileInfo::exists(datei)) << f.was;
        // The drawing keeps its name and still counts as changed.
        EXPECT_EQ(SaveDialog1().FileName(), datei) << f.was;
        EXPECT_EQ(fenster->windowTitle(), programmtitel + QStringLiteral(" - ") + datei) << f.was;
        EXPECT_EQ(zeichnunggeaendert, 1) << f.was;
        EXPECT_EQ(autosavelaeuft, 0);
        EXPECT_EQ(beschaeftigt, 0);

        // The next automatic save keeps the previous one as its backup.
        befehl_starten();
        // The backup has the autosave name with ".BAK" in place of the extension.
        const QString sicherung = endung_ersetzen(f.erwartet, QStringLiteral(".BAK"));
        EXPECT_TRUE(QFileInfo::exists(sicherung)) << f.was;
        EXPECT_EQ(sicherungsdatei2, sicherung) << f.was;
        // Cleanup for the next row, which may write to the same folder.
        ressourcenordner_setzen(QString());
        QFile::remove(f.erwartet);
        QFile::remove(sicherung);
    }
}

TEST_F(Autosave, NichtVorDerZeitUndNichtWaehrendLadenOderSpeichern)
{
    zeichnen();
    const QString datei = pfad(QStringLiteral("plan.KDZ"));
    SaveDialog1().SetFileName(datei);
    punkt("Sichern1")->setEnabled(true);
    const QString autodatei = pfad(QStringLiteral("plan_autosave.KDZ"));
    struct Fall {
        const char *was;
        // Points to the global flag that the row sets around the call.
        uint8_t *schalter;
    };
    const Fall faelle[] = {
        {"Laden", &ladevorgang},
        {"Dateizugriff", &dateizugriff},
        {"Autosave laeuft", &autosavelaeuft},
    };
    for (const Fall &f : faelle) {
        *f.schalter = 1;
        uhr += 61000;
        // Called directly rather than through befehl_starten, so that only the flag decides.
        fenster->autosave();
        *f.schalter = 0;
        EXPECT_FALSE(QFileInfo::exists(autodatei)) << f.was;
    }
    // A clock that went back restarts the interval.
    autosavezeitpunkt = uhr + 100000;
    befehl_starten(1000);
    EXPECT_FALSE(QFileInfo::exists(autodatei));
    // With the stored start 100 s in the future, the autosave does not write but moves the start
    // back to the current clock.
    EXPECT_EQ(autosavezeitpunkt, uhr);
    // Within the interval nothing is saved.
    autosavezeitpunkt = uhr;
    befehl_starten(30000);
    EXPECT_FALSE(QFileInfo::exists(autodatei));
    // 30 s plus 31 s makes 61 s since the restart, which is past the 60-second interval, so the
    // file is written now.
    befehl_starten(31000);
    EXPECT_TRUE(QFileInfo::exists(autodatei));
}

TEST_F(Autosave, OhneNamenFragtDerSpeichernDialog)
{
    zeichnen();
    DateidialogRecorder dialoge;
    // The autosave of an unnamed drawing asks for a name; "neu" is answered and gets ".KDZ".
    dialoge.waehlen(pfad(QStringLiteral("neu")));
    befehl_starten();
    ASSERT_EQ(dialoge.anfragen.size(), 1u);
    EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("Automatisches Speichern..."));
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("neu.KDZ"))));
    // The save dialog's title is restored after the autosave had used its own.
    EXPECT_EQ(SaveDialog1().Title(), QStringLiteral("Zeichnung speichern"));
    // An automatic save does not count as saving the drawing, so the flag stays set.
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Dateibefehle, AutosavedateienGehenNurMitDerZeichnung)
{
    // With this option, the autosave files go with the drawing once it is really replaced or
    // closed.
    autosaveloeschen = 1;
    zeichnen();
    const QString andere = speichern_unter(QStringLiteral("andere"));
    const QString a = pfad(QStringLiteral("x_autosave.KDZ"));
    const QString b = pfad(QStringLiteral("x_autosave.BAK"));
    // Each call recreates both files and registers them as the current autosave and its backup,
    // then marks the drawing changed so every command asks first. Its ASSERTs only leave the
    // lambda.
    auto anlegen = [&] {
        ASSERT_TRUE(schreiben(a, "a"));
        ASSERT_TRUE(schreiben(b, "b"));
        sicherungsdatei1 = a;
        sicherungsdatei2 = b;
        zeichnunggeaendert = 1;
    };
    struct Fall {
        const char *was;
        const char *befehl;
        int antwort;
        bool geloescht;
    };
    // Cancel on the save question keeps everything. No discards the drawing: opening the other
    // file from the list or closing removes both files.
    const Fall faelle[] = {
        {"letzte Datei, abgebrochen", "Datei11", mrCancel, false},
        {"oeffnen, abgebrochen", "ffnen1", mrCancel, false},
        {"letzte Datei, ersetzt", "Datei11", mrNo, true},
        {"schliessen, abgebrochen", "PlanSchlieen1", mrCancel, false},
        {"schliessen", "PlanSchlieen1", mrNo, true},
    };
    for (const Fall &f : faelle) {
        anlegen();
        // Reset on each row because a successful open moves entries in the list.
        letztedateien[1] = andere;
        MeldungsRecorder meldungen(f.antwort);
        DateidialogRecorder dialoge;
        ausloesen(f.befehl);
        EXPECT_EQ(!QFileInfo::exists(a), f.geloescht) << f.was;
        EXPECT_EQ(!QFileInfo::exists(b), f.geloescht) << f.was;
    }
    // An open dialog that is cancelled replaces nothing either.
    anlegen();
    // No to the save question, then no answer for the open dialog: the open is cancelled and the
    // autosave files stay.
    MeldungsRecorder meldungen(mrNo);
    DateidialogRecorder dialoge;
    ausloesen("ffnen1");
    EXPECT_TRUE(QFileInfo::exists(a));
}

TEST_F(Dateibefehle, BeschaedigteDateiLaesstDieOffeneZeichnung)
{
    zeichnen();
    const QString gut = speichern_unter(QStringLiteral("gut"));
    const QStringList gute_elemente = elemente();
    const QByteArray daten = lesen(gut);
    // The last occurrence of this marker locates the end of the file's records; the rows truncate
    // or insert relative to it.
    const qsizetype ende = daten.lastIndexOf(QByteArray("{|}Z"));
    ASSERT_GT(ende, 0);
    QByteArray eingeschoben = daten;
    // Six bytes are inserted after the marker's first three characters, which the expected message
    // counts as one unreadable record.
    eingeschoben.insert(ende + 3, QByteArray("\xEE\x01\x02{|}", 6));
    const QString datei = pfad(QStringLiteral("defekt.kdz"));
    const QString beschaedigt = QStringLiteral("Die Datei „") + datei + QStringLiteral("“ ist beschädigt. ");
    struct Fall {
        const char *was;
        QByteArray inhalt;
        QString meldung; // the report, or the question before a damaged file is taken
    };
    const Fall faelle[] = {
        {"kein Zeichnungsformat", QByteArray("das ist keine Zeichnung"),
         QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!")},
        {"abgeschnitten", daten.left(ende + 3),
         beschaedigt + QStringLiteral("Die Datei endet vorzeitig; was danach kam, fehlt.")},
        {"fremder Datensatz", eingeschoben, beschaedigt + QStringLiteral("1 Datensatz konnte nicht gelesen werden und fehlt.")},
    };
    for (const Fall &f : faelle) {
        neu();
        zeichnen();
        const QString offen = speichern_unter(QStringLiteral("offen"));
        linie(blattlinks, blattoben, blattlinks + 9, blattoben + 9, rot);
        zeichnunggeaendert = 1;
        const QStringList vorher = elemente();
        ASSERT_TRUE(schreiben(datei, f.inhalt));
        letztedateien[2] = datei;
        // No answers the save question first; for the readable but damaged files it also declines
        // the question whether to take the readable part.
        MeldungsRecorder meldungen(mrNo);
        ausloesen("Datei21");
        ASSERT_EQ(meldungen.meldungen().size(), 2u) << f.was; // the save question, the report
        EXPECT_TRUE(meldungen.meldungen()[1].text.startsWith(f.meldung)) << f.was;
        EXPECT_EQ(elemente(), vorher) << f.was;
        EXPECT_EQ(SaveDialog1().FileName(), offen) << f.was;
        EXPECT_EQ(fenster->windowTitle(), programmtitel + QStringLiteral(" - ") + offen) << f.was;
        EXPECT_EQ(letztedateien[1], offen) << f.was;
        EXPECT_EQ(zeichnunggeaendert, 1) << f.was;
        // Saving now writes the open drawing, the damaged file stays as it was.
        ausloesen("Sichern1");
        // Saving now writes the open drawing under its own name, and the damaged file keeps its
        // bytes.
        EXPECT_EQ(lesen(datei), f.inhalt) << f.was;
    }

    // Taken after all: the readable part becomes a drawing without a name.
    for (const Fall &f : {faelle[1], faelle[2]}) {
        neu();
        ASSERT_TRUE(schreiben(datei, f.inhalt));
        letztedateien[2] = datei;
        // Taking the readable part must leave the recent list untouched.
        const QString gemerkt = letztedateien[1];
        MeldungsRecorder meldungen(mrYes);
        ausloesen("Datei21");
        ASSERT_EQ(meldungen.meldungen().size(), 1u) << f.was;
        EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(f.meldung)) << f.was;
        // The readable part holds the three elements of the original good drawing.
        EXPECT_EQ(elemente(), gute_elemente) << f.was;
        EXPECT_EQ(fenster->windowTitle(), fenstertitelneu) << f.was;
        EXPECT_TRUE(SaveDialog1().FileName().isEmpty()) << f.was;
        EXPECT_FALSE(aktiv("Sichern1")) << f.was;
        EXPECT_EQ(letztedateien[1], gemerkt) << f.was;
        EXPECT_EQ(zeichnunggeaendert, 1) << f.was;
        DateidialogRecorder dialoge;
        ausloesen("Sichernunter1");
        EXPECT_EQ(dialoge.anfragen.size(), 1u) << f.was;
        EXPECT_EQ(lesen(datei), f.inhalt) << f.was;
    }
}

// Exchange files opened by name. One whose first line is not the signature is refused there,
// with a German message, however large it is (a gigabyte of zeros, sparse), and so is an
// empty one; the open drawing stays. Groups that do not match are told in the status label
// only, and the next good file clears it.
TEST_F(Dateibefehle, AustauschdateiBeimOeffnen)
{
    zeichnen();
    const QString offen = speichern_unter(QStringLiteral("offen"));
    const QStringList vorher = elemente();
    const QString nullen = pfad(QStringLiteral("nullen.rwa"));
    {
        QFile f(nullen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Resizing an empty file makes a 1 GiB file of zeros without writing data, on file systems
        // that support sparse files.
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    const QString leer = pfad(QStringLiteral("leer.rwa"));
    ASSERT_TRUE(schreiben(leer, QByteArray()));
    const struct {
        QString datei, meldung;
    } faelle[] = {
        {nullen, QStringLiteral("Die Datei „") + nullen + QStringLiteral("“ ist keine RWA-Austauschdatei")},
        {leer, QStringLiteral("Die Datei „") + leer + QStringLiteral("“ ist leer")},
    };
    for (const auto &f : faelle) {
        MeldungsRecorder meldungen;
        // dateioeffnen returns false and shows exactly one message; the open drawing and its name
        // remain.
        EXPECT_FALSE(dateioeffnen(f.datei));
        ASSERT_EQ(meldungen.meldungen().size(), 1u) << f.datei.toStdString();
        EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(f.meldung)) << meldungen.meldungen()[0].text.toStdString();
        EXPECT_EQ(elemente(), vorher);
        EXPECT_EQ(SaveDialog1().FileName(), offen);
    }

    auto austauschdatei = [&](const char *name, const char *saetze) {
        const QString datei = pfad(QString::fromLatin1(name));
        // A fixed header ends with "***Daten***"; the records passed in follow it.
        QByteArray t("RW\r\nV 2.00\r\nBlattformat\r\n420\r\n297\r\nStifte\r\n0\r\nPlanteile\r\n1\r\nE\r\n-1\r\n0\r\n1\r\n1\r\n"
                     "U\r\n-1\r\n\r\n\r\n1\r\n1\r\nBemassung\r\n1\r\n1\r\n0\r\n0\r\n0\r\n100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-1\r\n"
                     "***Daten***\r\n");
        // Records are written with '|' in the call and turned into CRLF line ends here.
        t += QByteArray(saetze).replace('|', "\r\n");
        EXPECT_TRUE(schreiben(datei, t));
        return datei;
    };
    // The status label that receives the defect notice.
    auto *label = fenster->findChild<QWidget *>(QStringLiteral("Label16"));
    ASSERT_NE(label, nullptr);
    {
        MeldungsRecorder meldungen;
        // This file is expected to load six elements and report a defect through Label16 without a
        // message box.
        ASSERT_TRUE(dateioeffnen(austauschdatei("gruppen.rwa", "G|0|0|1|1|a|L|1|2|3|4|G|0|0|1|1|b|L|5|6|7|8|Y|Z|")));
        EXPECT_TRUE(meldungen.meldungen().empty());
        EXPECT_EQ(label->property("text").toString(), QStringLiteral("Datei defekt!!!  1"));
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(elemente().size(), 6);
    }
    MeldungsRecorder meldungen;
    // A file with one group must load without a message and remove "defekt" from the label.
    ASSERT_TRUE(dateioeffnen(austauschdatei("gut.rwa", "G|0|0|1|1|a|L|1|2|3|4|Y|Z|")));
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_FALSE(label->property("text").toString().contains(QStringLiteral("defekt")));
}

TEST_F(Dateibefehle, AbgebrochenesLadenHinterlaesstKeineHalbeZeichnungUnterDemNamen)
{
    // 300 lines in rows, enough that a load can be interrupted part-way and still has elements
    // left to read.
    for (int k = 0; k < 300; ++k)
        linie(blattlinks + k % 50, blattoben + k / 3, blattlinks + 40 + k % 50, blattoben + 5 + k / 3, rot);
    zeichnunggeaendert = 1;
    const QString gross = speichern_unter(QStringLiteral("gross"));
    struct Fall {
        const char *was;
        const char *knopf;
        bool teil;
    };
    const Fall faelle[] = {
        {"Alles verwerfen", "Button3", false},
        {"Alles Folgende verwerfen", "Button1", true},
    };
    for (const Fall &f : faelle) {
        neu();
        zeichnen();
        speichern_unter(QStringLiteral("vorher"));
        // Declared in the loop, so each row counts its own key polls from zero.
        int abfragen = 0;
        // Esc once a part of the elements is in.
        tastenzustand_ersetzen([&abfragen](int taste) {
            // Thanks to short-circuit evaluation, the counter only goes up once Escape is polled
            // with 100 or more objects loaded, and only that first such poll reports the key as
            // pressed.
            return taste == Qt::Key_Escape && objektanzahl >= 100 && ++abfragen == 1;
        });
        // Clicks the given button in the abort dialog when it appears: "Button3" discards all,
        // "Button1" discards what was not yet read.
        ModalKlicker abbruch("TLadenabbruch", f.knopf);
        letztedateien[2] = gross;
        MeldungsRecorder meldungen;
        ausloesen("Datei21");
        // Removed right away, so that later questions and commands see no pressed key.
        tastenzustand_ersetzen(nullptr);
        EXPECT_EQ(abbruch.geklickt(), 1) << f.was;
        EXPECT_TRUE(meldungen.meldungen().empty()) << f.was;
        EXPECT_EQ(fenster->windowTitle(), fenstertitelneu) << f.was;
        EXPECT_TRUE(SaveDialog1().FileName().isEmpty()) << f.was;
        EXPECT_FALSE(aktiv("Sichern1")) << f.was;
        // An aborted load never enters the list of recent files.
        EXPECT_NE(letztedateien[1], gross) << f.was;
        if (f.teil) {
            EXPECT_GT(objektanzahl, 0) << f.was;
            EXPECT_LT(objektanzahl, 300) << f.was;
            EXPECT_EQ(zeichnunggeaendert, 1) << f.was;
            // Saving asks for a name; the file it came from is never replaced.
            DateidialogRecorder dialoge;
            // A partly loaded drawing has no name, so saving must ask for one instead of writing
            // over "gross".
            ausloesen("Sichernunter1");
            EXPECT_EQ(dialoge.anfragen.size(), 1u);
        } else {
            EXPECT_EQ(objektanzahl, 0) << f.was;
            EXPECT_EQ(ebenennamen[1], QStringLiteral("Ebene 1")) << f.was;
            EXPECT_EQ(zeichnunggeaendert, 0) << f.was;
        }
    }
}

TEST_F(Dateibefehle, FremdeFormateOhneLeser)
{
    zeichnen();
    const QString offen = speichern_unter(QStringLiteral("offen"));
    const QStringList vorher = elemente();
    struct Fall {
        const char *name;
        const char *befehl; // the recent file, or the open dialog
        const char *meldung;
    };
    const Fall faelle[] = {
        // Every reader checks the whole file first: damage changes nothing.
        {"alt.kvg", "Datei21", "Datei enthält keine gültige Zeichnung oder ist defekt!"},
        {"alt.dvg", "Datei21", "Datei enthält keine gültige Zeichnung oder ist defekt!"},
        {"plan.dxf", "Datei21", "Die DXF-Datei ist beschädigt oder unvollständig."},
        {"bild.wmf", "Datei21", "Die Datei ist kein Windows-Metafile."},
        {"alt.kvg", "ffnen1", "Datei enthält keine gültige Zeichnung oder ist defekt!"},
        {"alt.dvg", "ffnen1", "Datei enthält keine gültige Zeichnung oder ist defekt!"},
        {"text.txt", "ffnen1", "Datei enthält keine gültige Zeichnung oder ist defekt!"},
    };
    for (const Fall &f : faelle) {
        const QString datei = pfad(QString::fromLatin1(f.name));
        // The same meaningless content in each file; the extension decides which reader gets it.
        ASSERT_TRUE(schreiben(datei, "irgendwas"));
        letztedateien[2] = datei;
        // Only the row's own command uses its setting: the recent-file entry for "Datei21", the
        // queued dialog answer for "ffnen1".
        DateidialogRecorder dialoge;
        dialoge.waehlen(datei);
        MeldungsRecorder meldungen;
        ausloesen(f.befehl);
        ASSERT_EQ(meldungen.meldungen().size(), 1u) << f.name;
        EXPECT_EQ(meldungen.meldungen()[0].text, QString::fromUtf8(f.meldung)) << f.name;
        EXPECT_EQ(elemente(), vorher) << f.name;
        EXPECT_EQ(fenster->windowTitle(), programmtitel + QStringLiteral(" - ") + offen) << f.name;
        EXPECT_EQ(SaveDialog1().FileName(), offen) << f.name;
    }
}

TEST_F(Dateibefehle, ZuladenFuegtAnUndMarkiertDieZeichnungAlsGeaendert)
{
    zeichnen();
    // Saved first under "zweite", with three elements, then the new drawing "erste" gets its
    // single line.
    const QString zweite = speichern_unter(QStringLiteral("zweite"));
    neu();
    linie(blattlinks + 1, blattoben + 1, blattlinks + 40, blattoben + 1, RGB(9, 9, 9));
    zeichnunggeaendert = 1;
    const QString erste = speichern_unter(QStringLiteral("erste"));
    const QStringList vorher = elemente();
    {
        DateidialogRecorder dialoge;
        dialoge.waehlen(zweite);
        // Merging uses the open dialog with its own title and adds the chosen file's elements to
        // the open drawing.
        ausloesen("Zuladen1");
        ASSERT_EQ(dialoge.anfragen.size(), 1u);
        EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("Zuladen"));
    }
    EXPECT_EQ(elemente().size(), vorher.size() + 3);
    // The added elements follow the existing ones; the existing ones keep their order.
    EXPECT_EQ(elemente().mid(0, vorher.size()), vorher);
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(SaveDialog1().FileName(), erste);
    EXPECT_EQ(zuladen, 0);
    // The open dialog's title is restored after the merge.
    EXPECT_EQ(OpenPLADialog1().Title(), QStringLiteral("Öffnen"));

    // A merge discarded with "Alles verwerfen" takes back what it added.
    const QStringList gemischt = elemente();
    // Reports Escape on every poll as soon as any object exists, so the merge is aborted at once.
    tastenzustand_ersetzen([](int taste) { return taste == Qt::Key_Escape && objektanzahl > 0; });
    // "Button3" discards the whole merge, so the drawing must look as it did before it.
    ModalKlicker alles_verwerfen("TLadenabbruch", "Button3");
    DateidialogRecorder dialoge;
    dialoge.waehlen(zweite);
    ausloesen("Zuladen1");
    EXPECT_EQ(elemente(), gemischt);
}

TEST_F(Dateibefehle, SymbolOhneKDSWirdNichtStillVerworfen)
{
    struct Fall {
        const char *eingabe;
        const char *datei; // written under this name, "" nothing
    };
    const Fall faelle[] = {
        {"tisch", "tisch.KDS"},
        {"stuhl.kds", "stuhl.kds"},
        {"KDS-Ordner/bank.txt", ""},
    };
    for (const Fall &f : faelle) {
        DateidialogRecorder dialoge;
        dialoge.waehlen(pfad(QString::fromLatin1(f.eingabe)));
        MeldungsRecorder meldungen;
        // The command saves the selection.
        linie(blattlinks, blattoben, blattlinks + 10, blattoben, rot);
        // Selects the line just added, as the symbol command saves the selection.
        auswahlmarke_setzen(objektanzahl, 1);
        auswahl_aktualisieren();
        // Enabled by hand, since without a real selection event the item may still be disabled.
        punkt("Definieren1")->setEnabled(true);
        ausloesen("Definieren1");
        ASSERT_EQ(dialoge.anfragen.size(), 1u);
        EXPECT_EQ(dialoge.anfragen[0].titel, QStringLiteral("Symbol speichern"));
        if (*f.datei) {
            // Written, and the selection, now a group named after the file, is let go.
            EXPECT_TRUE(meldungen.meldungen().empty()) << f.eingabe;
            EXPECT_TRUE(QFile::exists(pfad(QString::fromLatin1(f.datei)))) << f.eingabe;
            // The dialog remembers the written file as its name.
            EXPECT_EQ(OpenDialog2().FileName(), pfad(QString::fromLatin1(f.datei)));
            EXPECT_EQ(auswahlmarke(objektanzahl), 0) << f.eingabe;
        } else {
            ASSERT_EQ(meldungen.meldungen().size(), 1u) << f.eingabe;
            EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("nichts gespeichert")));
            EXPECT_EQ(auswahlmarke(objektanzahl), 1) << f.eingabe;
        }
        EXPECT_EQ(beschaeftigt, 0);
    }
}

TEST_F(Dateibefehle, DieBefehlszeile)
{
    zeichnen();
    const QStringList gezeichnet = elemente();
    const QString plan = speichern_unter(QStringLiteral("plan"));
    neu();
    linie(blattlinks + 1, blattoben + 1, blattlinks + 30, blattoben + 1, RGB(1, 2, 3));
    zeichnunggeaendert = 1;
    const QStringList vorlagenelemente = elemente();
    const QString vorlage = speichern_unter(QStringLiteral("vorlage"));
    const QString rwa = pfad(QStringLiteral("austausch.rwa"));
    ASSERT_TRUE(schreiben(rwa, "x"));
    const QString neuedatei = pfad(QStringLiteral("neu.KDZ"));
    const QString fehlt = pfad(QStringLiteral("fehlt.KDZ"));
    const QString ini = pfad(QStringLiteral("ini"));
    // Saved so that each row and the end of the test can restore the ini folder that "-i" changes.
    const QString iniverzeichnisvorher = iniverzeichnis;

    // Expected result: nothing loaded, the plan open, the template open, or the program ended.
    enum Ergebnis { nichts, plan_offen, vorlage_offen, ende };
    struct Fall {
        QStringList parameter;
        Ergebnis ergebnis;
        QString speichername; // SaveDialog1 afterwards ("" not checked)
    };
    // "RESET" in upper case opens the first recent file, which is the plan; in lower case it is a
    // missing file. "-a" with a new name loads the template under that name; "-A" with the
    // existing plan opens the plan. A missing folder, template or file ends the program.
    const Fall faelle[] = {
        {{"RESET"}, plan_offen, plan},
        {{"reset"}, ende, {}},
        {{"-i", ini}, nichts, {}},
        {{"-I", ini}, nichts, {}},
        {{"-a", neuedatei, vorlage}, vorlage_offen, neuedatei},
        {{"-A", plan, vorlage}, plan_offen, plan},
        {{"-a", pfad(QStringLiteral("fehlt/neu.KDZ")), vorlage}, ende, {}},
        {{"-a", neuedatei, pfad(QStringLiteral("fehlt.KDZ"))}, ende, {}},
        {{plan}, plan_offen, plan},
        {{fehlt}, ende, {}},
        {{rwa}, nichts, {}},
        {{"-s", "1", "2"}, nichts, {}},
    };
    for (const Fall &f : faelle) {
        const QString was = f.parameter.join(QLatin1Char(' '));
        neu();
        letztedateien.fill(QString());
        letztedateien[1] = plan;
        iniverzeichnis = iniverzeichnisvorher;
        beendet = 0;
        // The first entry stands for the program name; the parameters follow it.
        befehlszeile_setzen(QStringList{QStringLiteral("korvida")} + f.parameter);
        // Reset so that FormActivate acts like the first activation and reads the command line.
        fenster->aktivierungen = 0;
        MeldungsRecorder meldungen;
        fenster->FormActivate(fenster.get());
        EXPECT_EQ(beendet, f.ergebnis == ende ? 1 : 0) << was.toStdString();
        if (f.ergebnis == ende) {
            ASSERT_EQ(meldungen.meldungen().size(), 1u) << was.toStdString();
            const QString text = meldungen.meldungen()[0].text;
            EXPECT_TRUE(text.startsWith(QStringLiteral("Eine angegebene Datei existiert nicht oder ein Pfad "
                                                       "ist fehlerhaft.\nDas Programm wird beendet!")))
                << text.toStdString();
            // With a single parameter, the message ends with the name that was not found.
            if (f.parameter.size() == 1)
                EXPECT_TRUE(text.endsWith(QLatin1Char('\n') + f.parameter[0]));
        } else {
            EXPECT_TRUE(meldungen.meldungen().empty()) << was.toStdString();
        }
        const QStringList jetzt = elemente();
        if (f.ergebnis == plan_offen)
            EXPECT_EQ(jetzt, gezeichnet) << was.toStdString();
        else if (f.ergebnis == vorlage_offen)
            EXPECT_EQ(jetzt, vorlagenelemente) << was.toStdString();
        else
            EXPECT_TRUE(jetzt.isEmpty()) << was.toStdString();
        if (!f.speichername.isEmpty()) {
            EXPECT_EQ(SaveDialog1().FileName(), f.speichername) << was.toStdString();
            EXPECT_EQ(fenster->windowTitle(), programmtitel + QStringLiteral(" - ") + f.speichername);
        }
        // A template opened through "-a" does not go to the recent list, so the plan stays at its
        // head.
        if (f.ergebnis == vorlage_offen)
            EXPECT_EQ(letztedateien[1], plan) << "the template stays out of the list";
        if (f.parameter[0].toLower() == QLatin1String("-i"))
            EXPECT_EQ(iniverzeichnis, ini);
    }
    iniverzeichnis = iniverzeichnisvorher;

    // Only the first activation reads the command line.
    neu();
    befehlszeile_setzen({QStringLiteral("korvida"), plan});
    // aktivierungen was not reset after the table, so this activation ignores the command line and
    // loads nothing.
    fenster->FormActivate(fenster.get());
    EXPECT_TRUE(elemente().isEmpty());
    // The lookup matches the name exactly: the upper-case spelling is not found and gives -1.
    EXPECT_EQ(fenster->IsInCommandLine(plan), 1);
    EXPECT_EQ(fenster->IsInCommandLine(plan.toUpper()), -1);
    befehlszeile_setzen({});
}

// A drawing in a folder named in Latin-1 ("Pl\xe4ne"): its name reaches the program with U+FFFD
// in place of the byte. The command line (with and without "-a"), "Öffnen" and "Speichern" say
// the name cannot be read instead of calling the file or folder missing; the open drawing stays.
TEST_F(Dateibefehle, NamenAusserhalbVonUtf8)
{
    zeichnen();
    const QString plan = speichern_unter(QStringLiteral("plan"));
    // A folder created with a raw byte name that is not valid UTF-8.
    const TBytordner plaene(QFile::encodeName(ordner.path()) + "/Pl\xe4ne");
    ASSERT_TRUE(plaene.angelegt());
    const QByteArray &ordner_latin1 = plaene.pfad();
    // Renamed with the raw bytes, because the name cannot be written through a QString.
    ASSERT_EQ(::rename(QFile::encodeName(plan).constData(), (ordner_latin1 + "/plan.KDZ").constData()), 0);
    // Decoding puts U+FFFD in place of the byte, so this name no longer leads to the file.
    const QString unlesbar = QFile::decodeName(ordner_latin1 + "/plan.KDZ");
    ASSERT_TRUE(unlesbar.contains(QChar::ReplacementCharacter));
    const QString anfang = QStringLiteral("Der Name „") + unlesbar + QStringLiteral("“ kann nicht gelesen werden");
    neu();
    // The plain name and the "-a" form with the same name as target and template; both must end
    // the program with the "cannot be read" message.
    const QStringList parameterlisten[] = {{unlesbar}, {QStringLiteral("-a"), unlesbar, unlesbar}};
    for (const QStringList &parameter : parameterlisten) {
        SCOPED_TRACE(parameter.join(u' ').toStdString());
        beendet = 0;
        befehlszeile_setzen(QStringList{QStringLiteral("korvida")} + parameter);
        fenster->aktivierungen = 0;
        MeldungsRecorder meldungen;
        fenster->FormActivate(fenster.get());
        EXPECT_EQ(beendet, 1);
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        const QString text = meldungen.meldungen()[0].text;
        EXPECT_TRUE(text.startsWith(anfang)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Das Programm wird beendet!"))) << text.toStdString();
    }
    befehlszeile_setzen({});
    linie(blattlinks, blattoben, blattlinks + 10, blattoben, rot);
    const QStringList offen = elemente();
    MeldungsRecorder meldungen;
    EXPECT_FALSE(dateioeffnen(unlesbar));
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.startsWith(anfang)) << meldungen.meldungen()[0].text.toStdString();
    EXPECT_EQ(elemente(), offen);
    // Saved into that folder: the save says so too, instead of calling the folder missing.
    const QString ordnername = QFile::decodeName(ordner_latin1);
    // The folder exists, but its decoded name does not reach it; the save must say so and leave
    // the drawing changed.
    SaveDialog1().SetFileName(ordnername + QStringLiteral("/neu.KDZ"));
    zeichnunggeaendert = 1;
    MeldungsRecorder speichern;
    EXPECT_FALSE(zeichnungspeichern());
    ASSERT_EQ(speichern.meldungen().size(), 1u);
    EXPECT_TRUE(speichern.meldungen()[0].text.contains(QStringLiteral("Der Name „") + ordnername +
                                                        QStringLiteral("“ kann nicht gelesen werden")))
        << speichern.meldungen()[0].text.toStdString();
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Dateibefehle, BildimportDerRasterformate)
{
    auto bilddatei = [this](const QString &name, const QImage &bild, const char *format) {
        const QString datei = pfad(name);
        QImageWriter schreiber(datei, format);
        EXPECT_TRUE(schreiber.write(bild)) << name.toStdString();
        return datei;
    };
    QImage dreihundert(600, 300, QImage::Format_RGB32);
    dreihundert.fill(Qt::red);
    // 11811 dots per metre is about 300 dots per inch, so 600 × 300 pixels come to 2 × 1 inch,
    // i.e. 50.8 × 25.4 drawing units.
    dreihundert.setDotsPerMeterX(11811);
    dreihundert.setDotsPerMeterY(11811);
    // Semi-transparent and without a set density, so this one goes through the scaling by f.
    QImage ohnedichte(3000, 600, QImage::Format_ARGB32);
    ohnedichte.fill(QColor(0, 0, 255, 128));
    QImage klein(40, 20, QImage::Format_RGB32);
    klein.fill(Qt::green);
    // A GIF of 2 × 1 pixels, written by hand (the platform writes no GIF).
    const QByteArray gif = QByteArray::fromHex("474946383961020001008000"
                                               "00ff0000000000"
                                               "2c00000000020001000002"
                                               "02040a003b");
    const QString gifdatei = pfad(QStringLiteral("bild.gif"));
    ASSERT_TRUE(schreiben(gifdatei, gif));

    // f is at least 1 and grows when 1000 × 200 units would not fit the sheet. For a sheet of 420
    // × 297, for example, f = max(1, 2.38, 0.67) = 2.38, giving about 420 × 84.
    const double f = std::max({1.0, 1000.0 / blattbreite, 200.0 / blatthoehe});
    struct Fall {
        QString datei;
        double breite, hoehe; // drawing units
        bool maske;
    };
    // The other formats are expected at a third of a unit per pixel: 40 × 20 pixels give 13.33 ×
    // 6.67 and 2 × 1 give 0.67 × 0.33. Both PNGs are expected with a mask, the rest without.
    const Fall faelle[] = {
        {bilddatei(QStringLiteral("dpi.png"), dreihundert, "png"), 50.8, 25.4, true},
        {bilddatei(QStringLiteral("frei.png"), ohnedichte, "png"), 1000 / f, 200 / f, true},
        {bilddatei(QStringLiteral("bild.jpg"), klein, "jpeg"), 40.0 / 3, 20.0 / 3, false},
        {bilddatei(QStringLiteral("bild.bmp"), klein, "bmp"), 40.0 / 3, 20.0 / 3, false},
        {bilddatei(QStringLiteral("bild.tif"), klein, "tiff"), 40.0 / 3, 20.0 / 3, false},
        {gifdatei, 2.0 / 3, 1.0 / 3, false},
    };
    for (const Fall &fall : faelle) {
        neu();
        const int32_t vorher = objektanzahl;
        DateidialogRecorder dialoge;
        dialoge.waehlen(fall.datei);
        MeldungsRecorder meldungen;
        ausloesen_text("&Grafiken...");
        const std::string was = fall.datei.toStdString();
        EXPECT_TRUE(meldungen.meldungen().empty()) << was;
        // Exactly one new element; a message or a second element fails the row.
        ASSERT_EQ(objektanzahl, vorher + 1) << was;
        const int32_t n = objektanzahl;
        EXPECT_EQ(objektart(n), art_bitmap) << was;
        EXPECT_EQ(undozustand(n), undostufe);
        double x1, y1, x2, y2, x3, y3;
        bitmapecken(n, x1, y1, x2, y2, x3, y3);
        // The picture is placed at the sheet's top-left corner; width and height are measured from
        // corner 1 to corners 2 and 3.
        EXPECT_NEAR(x1, blattlinks, 1e-6) << was;
        EXPECT_NEAR(y1, blattoben, 1e-6) << was;
        EXPECT_NEAR(x2 - x1, fall.breite, 1e-3) << was;
        EXPECT_NEAR(y3 - y1, fall.hoehe, 1e-3) << was;
        EXPECT_EQ(bitmapmaske_vorhanden(n), fall.maske) << was;
        EXPECT_EQ(auswahlmarke(n), 1) << was;
        // The new picture is selected and becomes the found object, ready for the next command.
        EXPECT_EQ(gefundenesobjekt, n) << was;
        EXPECT_EQ(werkzeugcode, 100);
        EXPECT_EQ(beschaeftigt, 0);
        // The import folder is remembered for the next dialog.
        EXPECT_EQ(bildverzeichnis, ordner.path());
    }
}

TEST_F(Dateibefehle, BildimportGrenzenUndMetafiles)
{
    // A PNG whose header claims 20000 × 20000 pixels: refused before it is decoded.
    const QByteArray kopf = QByteArray::fromHex("4948445200004e2000004e200802000000");
    // The checksum covers the chunk type and data, as the PNG chunk format requires.
    const uint32_t pruefsumme = crc32(kopf);
    QByteArray riesig = QByteArray::fromHex("89504e470d0a1a0a0000000d") + kopf;
    // PNG stores lengths and checksums with the most significant byte first.
    auto gross_endian = [](uint32_t wert) {
        QByteArray b;
        for (int k = 3; k >= 0; --k)
            b += char((wert >> (8 * k)) & 0xff);
        return b;
    };
    // The header chunk is thus complete: length, type and data, then its checksum.
    riesig += gross_endian(pruefsumme);
    // An empty first data chunk ends the header.
    riesig += QByteArray(4, '\0') + QByteArray("IDAT") + gross_endian(crc32("IDAT"));
    const QString riesigdatei = pfad(QStringLiteral("riesig.png"));
    ASSERT_TRUE(schreiben(riesigdatei, riesig));
    // A placeable metafile of 1440 × 720 units at 1440 units per inch: 25.4 × 12.7 mm.
    QByteArray wmf = QByteArray::fromHex("d7cdc69a000000000000a005d002a005");
    wmf += QByteArray(6, '\0');
    wmf += QByteArray::fromHex("010009000003");
    wmf += QByteArray(12, '\0');
    const QString wmfdatei = pfad(QStringLiteral("bild.wmf"));
    ASSERT_TRUE(schreiben(wmfdatei, wmf));
    const QString kaputt = pfad(QStringLiteral("kaputt.png"));
    ASSERT_TRUE(schreiben(kaputt, "kein Bild"));

    struct Fall {
        QString datei;
        bool element;
        const char *meldung; // part of the message, "" none
    };
    const Fall faelle[] = {
        {riesigdatei, false, "20000 * 20000 Pixeln zu groß"},
        {kaputt, false, "kann nicht gelesen werden"},
        {wmfdatei, true, ""},
    };
    for (const Fall &f : faelle) {
        neu();
        DateidialogRecorder dialoge;
        dialoge.waehlen(f.datei);
        MeldungsRecorder meldungen;
        ausloesen_text("&Grafiken...");
        EXPECT_EQ(objektanzahl, f.element ? 1 : 0) << f.datei.toStdString();
        if (*f.meldung) {
            ASSERT_EQ(meldungen.meldungen().size(), 1u);
            EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QString::fromUtf8(f.meldung)))
                << meldungen.meldungen()[0].text.toStdString();
        } else {
            EXPECT_TRUE(meldungen.meldungen().empty());
        }
    }
    // Each row starts a new drawing, so the metafile from the last row is object 1.
    ASSERT_EQ(objektart(1), art_metafile);
    double x1, y1, x2, y2, x3, y3;
    // The size follows from the placeable header, in drawing units.
    metafileecken(1, x1, y1, x2, y2, x3, y3);
    EXPECT_NEAR(x2 - x1, 25.4, 1e-6);
    EXPECT_NEAR(y3 - y1, 12.7, 1e-6);
    // Cancelling the dialog changes nothing.
    DateidialogRecorder dialoge;
    // No answer is queued, so the dialog is cancelled and the metafile stays the only object.
    ausloesen_text("&Grafiken...");
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(beschaeftigt, 0);
}

TEST_F(Dateibefehle, DieVorschauZeigtDieZeichnung)
{
    // A horizontal red line through the middle of the sheet, nearly its full width, so the preview
    // must show it at any scale.
    linie(blattlinks + 10, blattoben + blatthoehe / 2, blattlinks + blattbreite - 10,
          blattoben + blatthoehe / 2, rot);
    zeichnunggeaendert = 1;
    const QString datei = speichern_unter(QStringLiteral("vorschau"));
    TOpenPLADialog dialog;
    dialog.DoSelectionChange(datei);
    ASSERT_TRUE(dialog.BildSichtbar());
    const QImage bild = dialog.Vorschaubild()->pixmap().toImage();
    // The preview image has a fixed size of 168 × 168 pixels.
    ASSERT_EQ(bild.size(), QSize(168, 168));
    int rote = 0;
    for (int x = 0; x < 168; ++x)
        for (int y = 0; y < 168; ++y)
            rote += (bild.pixel(x, y) & 0xffffff) == 0xff0000;
    EXPECT_GT(rote, 100);
}

TEST_F(Dateibefehle, SpeicheroptionenUeberDasMenue)
{
    autosaveintervall = 600000;
    autosaveaktiv = 1;
    bei_dialog<TSpeicherung>([](TSpeicherung &dialog) {
        // The interval is shown in minutes with a decimal comma: 600000 ms are "10,00".
        EXPECT_EQ(dialog.edit1->text(), QStringLiteral("10,00"));
        dialog.edit1->setText(QStringLiteral("2,5"));
        dialog.RadioGroup1->SetItemIndex(2);
        dialog.Button1->click();
    });
    ausloesen("Speichern1");
    // 2.5 minutes are 2.5 × 60000 = 150000 ms, and radio index 2 sets saving on exit to 2.
    EXPECT_EQ(autosaveintervall, 150000);
    EXPECT_EQ(speichernbeiende, 2);
    TSpeicherOptionen gelesen;
    // Both values must also be in the stored options, not only in the globals.
    ASSERT_TRUE(speicheroptionen_lesen(gelesen));
    EXPECT_EQ(gelesen.intervall, 150000);
    EXPECT_EQ(gelesen.beiprogrammende, 2);
}

// An open that fails (a damaged file from the recent files or the open dialog, a cancelled
// dialog) leaves the drawing with its undo history, and Undo and Redo as they were.
TEST_F(Dateibefehle, GescheitertesOeffnenLaesstUndoUndRedo)
{
    zeichnen();
    const QString offen = speichern_unter(QStringLiteral("offen"));
    // Three undo steps with one line each; one is undone, so both Undo and Redo are available.
    for (int k = 0; k < 3; ++k) {
        undoschritt_beginnen();
        linie(blattlinks + 10 * k, blattoben, blattlinks + 10 * k, blattoben + 50, rot);
    }
    ausloesen("Undo1");
    zeichnunggeaendert = 1;
    const QStringList vorher = elemente();
    const int32_t stufe = undostufe;
    // Reads the state of the menu items and the two toolbar buttons into one string, so one
    // comparison covers all four.
    auto zustand = [&] {
        auto *zurueck = fenster->findChild<QWidget *>(QStringLiteral("ToolButton21"));
        auto *vor = fenster->findChild<QWidget *>(QStringLiteral("ToolButton22"));
        return QStringLiteral("Undo1 %1 Redo1 %2 ToolButton21 %3 ToolButton22 %4")
            .arg(aktiv("Undo1"))
            .arg(aktiv("Redo1"))
            .arg(zurueck && zurueck->isEnabled())
            .arg(vor && vor->isEnabled());
    };
    const QString menues = zustand();
    ASSERT_EQ(menues, QStringLiteral("Undo1 1 Redo1 1 ToolButton21 1 ToolButton22 1"));

    const QString datei = pfad(QStringLiteral("defekt.kdz"));
    ASSERT_TRUE(schreiben(datei, "das ist keine Zeichnung"));
    letztedateien[2] = datei;
    struct Fall {
        const char *was;
        const char *befehl;
        bool waehlen; // the dialog chooses the damaged file, or is cancelled
    };
    // The damaged file from the recent list, the same file through "Öffnen", and "Öffnen" with the
    // dialog cancelled.
    for (const Fall &f : {Fall{"letzte Dateien", "Datei21", true}, Fall{"Öffnen", "ffnen1", true},
                          Fall{"Öffnen abgebrochen", "ffnen1", false}}) {
        DateidialogRecorder dialoge;
        if (f.waehlen)
            dialoge.waehlen(datei);
        // No answers the save question, so each command goes on to the open and fails there.
        MeldungsRecorder meldungen(mrNo);
        ausloesen(f.befehl);
        EXPECT_EQ(zustand(), menues) << f.was;
        EXPECT_EQ(undostufe, stufe) << f.was;
        EXPECT_EQ(elemente(), vorher) << f.was;
        EXPECT_EQ(SaveDialog1().FileName(), offen) << f.was;
    }
    // The steps are still there: Undo and Redo work.
    ausloesen("Undo1");
    // The undo step taken back is the one added last, and Redo restores it, so the history
    // survived all three failures.
    EXPECT_EQ(undostufe, stufe - 1);
    EXPECT_NE(elemente(), vorher);
    ausloesen("Redo1");
    EXPECT_EQ(elemente(), vorher);
}
