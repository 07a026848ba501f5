// The edit commands through the real menus, buttons and dialogs of the main form: undo and
// redo, delete, duplicate, the multiple copies with their dialogs and the modal progress
// window, groups and order. Each change is undone and redone as one step.
#include "dialoghelfer.h"
#include "elementauszug.h"
#include "fenstertest.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "editing/auswahlwerkzeug.h"
#include "editing/gruppendialoge.h"
#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "editing/mehrfachkopie.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "platform/bedienelemente.h"
#include "platform/fortschrittsfenster.h"
#include "platform/zeichenflaeche.h"
#include "kernel/werkzeugzustand.h"
#include "platform/fspinedit.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Runs each edit command the way a user would and compares the drawing before and after. SetUp and
// TearDown reset globals such as the unit factor, the scales, the coordinate angle and origin, the
// Ctrl flag and the progress delay, since one test would otherwise leave them set for the next.
// The helpers find an action or button by its object name, force it enabled and fire it. Dialogs
// that a command opens are answered from a callback given to DialogHelfer, which must exist before
// the menu action is fired. Most tests save a zeichnungsauszug before the edit and pass it to
// rueckgaengig_und_wieder once the edit is done.
class Bearbeiten : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        einheitenfaktor = 1;
        zeichnungsmassstab = 1;
        ebenenmassstaebe.fill(0);
        koordinatensystemwinkel = 0;
        koordinatenursprungx = koordinatenursprungy = 0;
        strgtaste = 0;
    }
    void TearDown() override
    {
        koordinatensystemwinkel = 0;
        // This is reset after each test because AbbrechenImLauf sets it to 0, so its progress
        // window comes up without waiting.
        TFortschrittsfenster::verzoegerung = 400;
        FensterTest::TearDown();
    }

    void menue(const char *name)
    {
        QAction *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        // A failed ASSERT in a void helper only returns from the helper, not from the test, so the
        // test keeps running without a trigger.
        ASSERT_NE(a, nullptr) << name;
        // QAction::trigger does nothing on a disabled action, so the test forces the action on and
        // does not depend on the enabled state the form worked out.
        a->setEnabled(true);
        a->trigger();
    }
    void knopf(const char *name)
    {
        auto *b = fenster->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        // The same applies here: click() on a disabled button does nothing.
        b->setEnabled(true);
        b->click();
    }
    static void waehlen(std::initializer_list<int32_t> elemente)
    {
        // Object numbers run from 1 to objektanzahl. Every mark is cleared first so that
        // selections from earlier steps do not add up.
        for (int32_t i = 1; i <= objektanzahl; ++i)
            auswahlmarke_setzen(i, 0);
        for (int32_t i : elemente)
            auswahlmarke_setzen(i, 1);
        // Refreshes the selection state that is derived from the marks, which tests read through
        // auswahlvorhanden.
        auswahl_aktualisieren();
    }
    static std::vector<int32_t> ausgewaehlt()
    {
        std::vector<int32_t> a;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (auswahlmarke(i) != 0)
                a.push_back(i);
        return a;
    }
    // One Undo from the menu gives back vorher, one Redo nachher.
    void rueckgaengig_und_wieder(const std::vector<std::string> &vorher)
    {
        // The after-state is taken here, so this must be called right after the edit, before
        // anything else changes the drawing.
        const auto nachher = zeichnungsauszug();
        menue("Undo1");
        EXPECT_EQ(zeichnungsauszug(), vorher);
        menue("Redo1");
        EXPECT_EQ(zeichnungsauszug(), nachher);
    }
    // Centres of the live lines in drawing order.
    static std::vector<QPointF> linienmitten()
    {
        std::vector<QPointF> m;
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            // Deleted objects and any object that is not a line, such as group markers, are
            // skipped, so positions in the result are not object numbers.
            if (!objekt_lebt(i) || objektart(i) != art_linie)
                continue;
            double x1, y1, x2, y2;
            linienpunkte(i, x1, y1, x2, y2);
            m.emplace_back((x1 + x2) / 2, (y1 + y2) / 2);
        }
        return m;
    }
    static void feld(QWidget *dialog, const char *name, const QString &text)
    {
        auto *f = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(f, nullptr) << name;
        f->setText(text);
    }
    static void druecken(QWidget *dialog, const char *name)
    {
        auto *b = dialog->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
};

// Points count as equal within a distance of 1e-4 drawing units.
bool nahe(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1e-4; }

} // namespace

TEST_F(Bearbeiten, LoeschenUeberMenueUndKnopfRueckgaengigUeberKnoepfe)
{
    const int32_t a = linie(100, 100, 200, 100, 0);
    linie(100, 200, 200, 200, 0);
    const auto vorher = zeichnungsauszug();
    waehlen({a});
    menue("MarkiertenBereich1");
    // With a selected, one of the two lines is left.
    ASSERT_EQ(zeichnungsauszug().size(), 1u);
    EXPECT_EQ(auswahlvorhanden, 0);
    rueckgaengig_und_wieder(vorher);

    // The button of the selection panel, undone and redone by the buttons of the top bar.
    const auto zwei = zeichnungsauszug();
    // Selects the highest object number, and the test expects deleting it to empty the drawing.
    waehlen({objektanzahl});
    knopf("Toolbutton144");
    const auto null = zeichnungsauszug();
    EXPECT_TRUE(null.empty());
    knopf("ToolButton21");
    EXPECT_EQ(zeichnungsauszug(), zwei);
    knopf("ToolButton22");
    EXPECT_EQ(zeichnungsauszug(), null);
}

TEST_F(Bearbeiten, RueckgaengigBrichtDenLaufendenBefehlAb)
{
    linie(100, 100, 200, 100, 0);
    // Sets up a command in its second phase. Undo is expected to drop it back to phase 1.
    werkzeugcode = 1;
    phase_setzen(2);
    menue("Undo1");
    EXPECT_EQ(aktuelle_phase(), 1);
}

TEST_F(Bearbeiten, DuplizierenLegtDieKopieAufDieQuelle)
{
    const int32_t a = linie(100, 100, 200, 100, 255);
    const auto vorher = zeichnungsauszug();
    waehlen({a});
    menue("Duplizieren1");
    const auto nachher = zeichnungsauszug();
    ASSERT_EQ(nachher.size(), 2u);
    // The two extract lines are identical, so the copy sits exactly on the source. The selection
    // and gefundenesobjekt move to the copy, number 2.
    EXPECT_EQ(nachher[0], nachher[1]);
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{2});
    EXPECT_EQ(gefundenesobjekt, 2);
    rueckgaengig_und_wieder(vorher);
}

TEST_F(Bearbeiten, PunktbearbeitungLoeschtUndVerdoppeltEckpunkte)
{
    const int32_t p = polygon({{10, 10}, {50, 10}, {50, 50}}, 0);
    gefundenesobjekt = p;
    zaunaktiv = 1;
    // The fence arrays start at index 1 and element 0 is unused, so the points are (10,10),
    // (50,10) and (50,50).
    zaunpunktex = {0, 10, 50, 50};
    zaunpunktey = {0, 10, 10, 50};
    zaunpunktanzahl = 3;
    werkzeugcode = 606;
    bearbeitungspunktnr = 3;
    // With exactly three points nothing is removed, but the tool waits for its second point.
    phase_setzen(1);
    menue("MarkiertenBereich1");
    EXPECT_EQ(zaunpunktanzahl, 3);
    EXPECT_EQ(aktuelle_phase(), 2);
    // Doubling the last point appends a copy of it.
    menue("Duplizieren1");
    ASSERT_EQ(zaunpunktanzahl, 4);
    EXPECT_EQ(zaunpunktex[4], 50);
    EXPECT_EQ(zaunpunktey[4], 50);
    // Deleting point 2 of four moves the later ones down.
    bearbeitungspunktnr = 2;
    menue("MarkiertenBereich1");
    ASSERT_EQ(zaunpunktanzahl, 3);
    EXPECT_EQ(zaunpunktex[2], 50);
    EXPECT_EQ(zaunpunktey[2], 50);
    // Leaves the fence off and the tool code at 100, the value that later tests expect once a
    // command has ended.
    zaunaktiv = 0;
    werkzeugcode = 100;
}

struct Linearfall {
    double winkel;
    double dx, dy; // the step of the copies in drawing units
};

// Runs the linear test once for each Linearfall in the Winkel instantiation.
class LinearBearbeiten : public Bearbeiten, public ::testing::WithParamInterface<Linearfall> {};

TEST_P(LinearBearbeiten, DreiKopienUeberDenDialog)
{
    const Linearfall f = GetParam();
    koordinatensystemwinkel = f.winkel;
    const int32_t a = linie(300, 300, 310, 300, 0);
    const auto vorher = zeichnungsauszug();
    waehlen({a});
    DialogHelfer dialog("TLineardialog", [](QWidget *d) {
        // The count is 3 and the step is 10 and 0, read along the turned x axis. At 30 degrees the
        // expected step is (8.660, -5), so copy 3 lies at (330.98, 285).
        feld(d, "edit1", QStringLiteral("3"));
        feld(d, "edit2", QStringLiteral("10"));
        feld(d, "edit3", QStringLiteral("0"));
        druecken(d, "BitBtn1");
    });
    menue("Linear1");
    const auto m = linienmitten();
    ASSERT_EQ(m.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(nahe(m[size_t(k)], QPointF(305 + k * f.dx, 300 + k * f.dy)))
            << k << ": " << m[size_t(k)].x() << "," << m[size_t(k)].y();
    // After copying, the selection stays on the source.
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{a});
    rueckgaengig_und_wieder(vorher);
}

INSTANTIATE_TEST_SUITE_P(Winkel, LinearBearbeiten,
                         ::testing::Values(Linearfall{0, 10, 0},
                                           Linearfall{30, 10 * std::cos(M_PI / 6),
                                                      -10 * std::sin(M_PI / 6)}));

TEST_F(Bearbeiten, MatrixUeberDialogUndAbbrechen)
{
    const int32_t a = linie(300, 300, 310, 300, 0);
    waehlen({a});
    const auto vorher = zeichnungsauszug();
    const int8_t stufe = undostufe;
    {
        DialogHelfer dialog("Tmatrixdialog", [](QWidget *d) { druecken(d, "BitBtn2"); });
        menue("Matrix1");
    }
    EXPECT_EQ(zeichnungsauszug(), vorher);
    // Cancelling with BitBtn2 leaves both the drawing and the undo level unchanged, so no undo
    // step is opened.
    EXPECT_EQ(undostufe, stufe);
    {
        DialogHelfer dialog("Tmatrixdialog", [](QWidget *d) {
            // 2 copies at 20 in x and 1 at 15 in y give columns at x 305, 325 and 345 and rows at
            // y 300 and 285, which is six lines.
            feld(d, "edit1", QStringLiteral("2"));
            feld(d, "edit2", QStringLiteral("20"));
            feld(d, "edit3", QStringLiteral("1"));
            feld(d, "edit4", QStringLiteral("15"));
            druecken(d, "BitBtn1");
        });
        menue("Matrix1");
    }
    // 2 copies in x and 1 in y: five copies, rows upwards on the screen.
    const auto m = linienmitten();
    ASSERT_EQ(m.size(), 6u);
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= 2; ++c)
            EXPECT_EQ(std::count_if(m.begin(), m.end(),
                                    [&](QPointF p) { return nahe(p, QPointF(305 + 20 * c, 300 - 15 * r)); }),
                      1);
    rueckgaengig_und_wieder(vorher);
}

TEST_F(Bearbeiten, RadialImVollkreisImGedrehtenSystemLegtKeineKopieAufDieQuelle)
{
    // The line's midpoint (500,300) lies 100 units from the origin (400,300), along the x
    // direction of the drawing.
    koordinatensystemwinkel = 30;
    koordinatenursprungx = 400;
    koordinatenursprungy = 300;
    const int32_t a = linie(495, 300, 505, 300, 0);
    waehlen({a});
    const auto vorher = zeichnungsauszug();
    DialogHelfer dialog("Tzirkulardialog", [](QWidget *d) {
        // The same dialog class also serves Rotieren2. The title tells the two uses apart, and the
        // tool code shows the radial command is running while the dialog is open.
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Mehrfachkopie radial"));
        EXPECT_EQ(werkzeugcode, 604);
        feld(d, "edit1", QStringLiteral("3"));
        // With the box clicked and item 2 chosen, the test expects a 90-degree step. Three copies
        // fill the quarters of the circle, and the fourth quarter is the source itself, so no copy
        // lands on it even though the system is turned by 30 degrees.
        d->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->click();
        auto *gruppe = d->findChild<QWidget *>(QStringLiteral("RadioGroup1"));
        gruppe->setProperty("ItemIndex", 2);
        druecken(d, "BitBtn1");
    });
    menue("Radial1");
    EXPECT_FLOAT_EQ(zirkularwinkel, 90);
    const auto m = linienmitten();
    ASSERT_EQ(m.size(), 4u);
    const QPointF soll[] = {{500, 300}, {400, 200}, {300, 300}, {400, 400}};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(nahe(m[k], soll[k])) << k << ": " << m[k].x() << "," << m[k].y();
    EXPECT_EQ(werkzeugcode, 100);
    rueckgaengig_und_wieder(vorher);
}

TEST_F(Bearbeiten, ZirkularOhneWinkelBeginntKeinenSchritt)
{
    const int32_t a = linie(300, 300, 310, 300, 0);
    waehlen({a});
    const int8_t stufe = undostufe;
    DialogHelfer dialog("Tzirkulardialog", [](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Mehrfachkopie Rotation"));
        feld(d, "edit1", QStringLiteral("3"));
        // With an angle of 0 and the box unchecked, the command must neither open an undo step nor
        // copy anything.
        feld(d, "edit2", QStringLiteral("0"));
        d->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(false);
        druecken(d, "BitBtn1");
    });
    menue("Rotieren2");
    EXPECT_EQ(undostufe, stufe);
    EXPECT_EQ(linienmitten().size(), 1u);
    EXPECT_EQ(werkzeugcode, 100);
}

// While the copies are made, only the progress window takes input: a click on the drawing and
// Ctrl+Z change nothing; "Abbrechen" stops the run, the copies made stay, one undo takes them.
TEST_F(Bearbeiten, AbbrechenImLaufBehaeltDieKopienUndSperrtDasFenster)
{
    TFortschrittsfenster::verzoegerung = 0;
    // 300 lines make every copy step large enough for the progress window to appear during the
    // run.
    for (int k = 0; k < 300; ++k)
        linie(100 + k, 100, 100 + k, 110, 0);
    fenster->Figurzeichnen();
    const auto vorher = zeichnungsauszug();
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarke_setzen(i, 1);
    auswahl_aktualisieren();
    const int8_t stufe = undostufe;
    bool gesperrt = false;
    DialogHelfer fortschritt(
        "QProgressDialog",
        [&](QWidget *d) {
            QWindow *w = fenster->windowHandle();
            // Takes a point on the drawing area in the form's coordinates, because the mouse and
            // key events are sent to the top-level window.
            const QPoint leer = fenster->Zeichenflaeche->mapTo(fenster.get(), QPoint(700, 500));
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, leer);
            QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
            // Passes only if the run's own undo step is open, so Ctrl+Z undid nothing, and the
            // selection survived the click.
            gesperrt = undostufe == stufe + 1 && auswahlvorhanden == 1;
            // Cancel once a few copies are made: the window may open before the first.
            auto *balken = qobject_cast<QProgressDialog *>(d);
            ASSERT_NE(balken, nullptr);
            // The timer is a child of the dialog, so it is deleted with the dialog. It checks
            // every millisecond until at least three copies are reported.
            auto *uhr = new QTimer(d);
            // Because the dialog is the context object, Qt drops this connection once the dialog
            // is destroyed.
            QObject::connect(uhr, &QTimer::timeout, d, [balken, uhr] {
                if (balken->value() < 3)
                    return;
                uhr->stop();
                druecken(balken, "Abbrechen");
            });
            uhr->start(1);
        });
    DialogHelfer dialog("TLineardialog", [](QWidget *d) {
        feld(d, "edit1", QStringLiteral("99"));
        feld(d, "edit2", QStringLiteral("0"));
        feld(d, "edit3", QStringLiteral("20"));
        druecken(d, "BitBtn1");
    });
    menue("Linear1");
    EXPECT_TRUE(gesperrt);
    // k copies of all 300 lines give 300 times (k+1) extract lines. The remainder check shows that
    // only whole copies were kept.
    const size_t kopien = zeichnungsauszug().size() / 300 - 1;
    EXPECT_GE(kopien, 1u);
    EXPECT_LT(kopien, 99u);
    EXPECT_EQ(zeichnungsauszug().size() % 300, 0u);
    menue("Undo1");
    EXPECT_EQ(zeichnungsauszug(), vorher);
}

TEST_F(Bearbeiten, GruppierenOhneUndMitNamen)
{
    const int32_t a = linie(100, 100, 200, 100, 0);
    const int32_t b = linie(100, 200, 200, 200, 0);
    const auto vorher = zeichnungsauszug();
    // With this box off, grouping asks for no name, and the group is named "unbenannte Gruppe".
    element_druecken(QStringLiteral("CheckBox18"), false);
    waehlen({a, b});
    knopf("Toolbutton136");
    ASSERT_EQ(objektart(objektanzahl), art_gruppenende);
    QString name;
    int32_t anfang = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objekt_lebt(i) && objektart(i) == art_gruppenanfang)
            anfang = i;
    // Looks for the last live group start in the drawing.
    ASSERT_NE(anfang, 0);
    gruppenname_lesen(anfang, name);
    EXPECT_EQ(name, QStringLiteral("unbenannte Gruppe"));
    rueckgaengig_und_wieder(vorher);

    // With names: the reserved "Raum" cannot be confirmed, "raum" can.
    menue("Undo1");
    element_druecken(QStringLiteral("CheckBox18"), true);
    waehlen({a, b});
    bool gesperrt = false;
    DialogHelfer dialog("TGruppendialog", [&](QWidget *d) {
        feld(d, "Edit1", QStringLiteral("Raum"));
        // The OK button must be disabled while the name is "Raum", and enabled again for "raum",
        // so the check depends on case.
        gesperrt = !d->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->isEnabled();
        feld(d, "Edit1", QStringLiteral("raum"));
        druecken(d, "BitBtn1");
    });
    menue("Gruppieren2");
    EXPECT_TRUE(gesperrt);
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objekt_lebt(i) && objektart(i) == art_gruppenanfang)
            gruppenname_lesen(i, name);
    EXPECT_EQ(name, QStringLiteral("raum"));
}

TEST_F(Bearbeiten, GruppeAuswaehlenUndAufloesen)
{
    // Builds a one-line group with direct calls instead of the menu, so only the Gruppe1 dialog
    // below needs a DialogHelfer.
    auto gruppe = [&](const char *name, double y) {
        const int32_t l = linie(100, y, 200, y, 0);
        waehlen({l});
        neuergruppenname = QString::fromUtf8(name);
        auswahl_aufheben();
        auswahlmarke_setzen(l, 1);
        aenderung_vorbereiten();
        auswahl_gruppieren();
        alles_abwaehlen();
    };
    gruppe("Tür", 100);
    gruppe("Tür", 150);
    gruppe("Mauerlinien", 200);
    QStringList angeboten;
    DialogHelfer dialog("Tgruppenauswahl", [&](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Gruppe auswählen"));
        auto *liste = d->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        for (int k = 0; k < liste->count(); ++k)
            angeboten << liste->item(k)->text();
        liste->item(int(angeboten.indexOf(QStringLiteral("Wand"))))->setSelected(true);
        druecken(d, "BitBtn1");
    });
    menue("Gruppe1");
    // The two groups named "Tür" are offered as one entry.
    EXPECT_EQ(angeboten, (QStringList{QStringLiteral("Tür"), QStringLiteral("Wand")}));
    // "Wand" selects the groups named "Mauerlinien".
    ASSERT_EQ(auswahlvorhanden, 1);
    QString name;
    gruppenname_lesen(gefundenesobjekt, name);
    EXPECT_EQ(name, QStringLiteral("Mauerlinien"));

    const auto vorher = zeichnungsauszug();
    knopf("Toolbutton137");
    // Dissolving removes exactly two extract lines, the group start and the group end, and leaves
    // the members.
    EXPECT_EQ(zeichnungsauszug().size(), vorher.size() - 2);
    rueckgaengig_und_wieder(vorher);
}

TEST_F(Bearbeiten, OrdnenFragtBeiTeilgruppen)
{
    const int32_t a = linie(100, 100, 200, 100, 0);
    const int32_t b = linie(100, 200, 200, 200, 0);
    const int32_t c = linie(100, 300, 200, 300, 0);
    const auto vorher = zeichnungsauszug();
    waehlen({c});
    knopf("Toolbutton134");
    auto nachher = zeichnungsauszug();
    // The selected line c moves to the start of the drawing order, and a and b keep their order
    // after it.
    EXPECT_EQ(nachher, (std::vector<std::string>{vorher[2], vorher[0], vorher[1]}));
    rueckgaengig_und_wieder(vorher);

    // Part of a group: No keeps the order.
    menue("Undo1");
    waehlen({a, b});
    neuergruppenname = QStringLiteral("G");
    aenderung_vorbereiten();
    auswahl_gruppieren();
    alles_abwaehlen();
    const auto gruppiert = zeichnungsauszug();
    // The member just before the group end.
    ASSERT_EQ(objektart(objektanzahl), art_gruppenende);
    // Selecting only b marks the group G in part, which makes the command ask first.
    waehlen({objektanzahl - 1});
    // Answers No to every message box and records the messages, so the test can check there was
    // exactly one.
    MeldungsRecorder nein(mrNo);
    menue("Nachvornebringen1");
    ASSERT_EQ(nein.meldungen().size(), 1u);
    EXPECT_TRUE(nein.meldungen()[0].text.startsWith(
        QStringLiteral("Ihre Auswahl enthält Gruppen, die nur teilweise markiert sind.\n\r")));
    // Answering No leaves the order of the grouped drawing unchanged.
    EXPECT_EQ(zeichnungsauszug(), gruppiert);
}

TEST_F(Bearbeiten, AusrichtenWirktAuchImHilfemodus)
{
    const int32_t a = linie(100, 100, 150, 100, 0);
    const int32_t b = linie(120, 200, 200, 200, 0);
    waehlen({a, b});
    auto *hilfe = fenster->findChild<QAbstractButton *>(QStringLiteral("ToolButton50"));
    ASSERT_NE(hilfe, nullptr);
    hilfe->setChecked(true);
    menue("Links1");
    const auto m = linienmitten();
    ASSERT_EQ(m.size(), 2u);
    // a starts at x 100. Aligning left moves b, which runs from 120 to 200, to run from 100 to
    // 180, so its midpoint becomes (140, 200).
    EXPECT_TRUE(nahe(m[1], QPointF(140, 200)));
    // The command ran, and help mode is still on afterwards. It is switched off below so later
    // tests do not start in help mode.
    EXPECT_TRUE(fenster->hilfemodus());
    hilfe->setChecked(false);
}
