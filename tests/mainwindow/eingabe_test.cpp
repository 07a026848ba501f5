// Mouse and keys on the real drawing surface of the main form: dispatch to the tool families
// by code and phase, snap of the clicked point, abort by right click and Esc, modifier keys,
// the select tool's double press, context menus, freehand strokes, panning and the tool start.
#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bemassungselement.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/ebenenschutz.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/mehrfachlinien.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/raster.h"
#include "kernel/startwerte.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "macros/makrozustand.h"
#include "mainwindow/fenster.h"
#include "platform/dienste.h"
#include "platform/zeichenflaeche.h"
#include "render/textbearbeitung.h"
#include "render/druckzustand.h"
#include "testhilfen.h"
#include "render/objektfang.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const char *const familiennamen[wf_anzahl] = {"keine",        "figur",   "flaechen", "auswahl",
                                              "trimm",        "konstruktion", "verlauf",
                                              "bemassung",    "wand",    "bitmap",   "text"};

// Called at both ends of every test and between the cases of some tests, so objects, undo state
// and the selection never leak from one case into the next.
void speicher_leeren()
{
    kern_zuruecksetzen();
    auswahl_zuruecksetzen();
}

// Gives the x cell that holds point n of the running command. Codes 300 to 399 keep their points
// in the five dimension cells, every other code in the four plain point cells, and n above 4
// yields nullptr there. For example, code 311 with n=5 gives masspunktx5, and code 5 with n=5
// gives nullptr. n counts from 1.
double *punkt_x(TWerkzeugcode code, int n)
{
    double *const p[4] = {&punktx1, &punktx2, &punktx3, &punktx4};
    double *const m[5] = {&masspunktx1, &masspunktx2, &masspunktx3, &masspunktx4, &masspunktx5};
    return code >= 300 && code <= 399 ? m[n - 1] : (n <= 4 ? p[n - 1] : nullptr);
}

// Must pick its cell by exactly the same rule as punkt_x, because the callers dereference the y
// pointer whenever the x pointer is non-null.
double *punkt_y(TWerkzeugcode code, int n)
{
    double *const p[4] = {&punkty1, &punkty2, &punkty3, &punkty4};
    double *const m[5] = {&masspunkty1, &masspunkty2, &masspunkty3, &masspunkty4, &masspunkty5};
    return code >= 300 && code <= 399 ? m[n - 1] : (n <= 4 ? p[n - 1] : nullptr);
}

// Drives the real main form and its drawing surface. The tool families are swapped for recorders
// that log every click, preview and abort into protokoll and vorschauen, so each test can check
// which family and phase the form chose.
class EingabeTest : public ::testing::Test {
protected:
    // The order matters. The kernel is cleared before the form exists, and the form must be shown
    // and active before any QTest mouse or key event reaches it.
    void SetUp() override
    {
        speicher_leeren();
        fenster = std::make_unique<TFenster>();
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        // The form's timers would move state between the steps of a test.
        for (QTimer *t : fenster->findChildren<QTimer *>())
            t->stop();
        // The size checks make sure the fixed click positions the tests use, such as 300,100, fall
        // on the surface.
        flaeche = fenster->Zeichenflaeche;
        ASSERT_NE(flaeche, nullptr);
        ASSERT_GE(flaeche->width(), 400);
        ASSERT_GE(flaeche->height(), 300);
        // Pixel size 1 and a view origin of 0 make widget pixels equal drawing units. A click at
        // 103,101 then lies 3 units from a line end at 100,100, well inside the snap radius of 5
        // set below.
        pixelgroesse = 1;
        ansichtlinks = 0;
        ansichtoben = 0;
        aktiveebene = 1;
        aktiveunterebene = 1;
        ebenenschutz_aktiv = 0;
        for (auto &zeile : ebenenschutz)
            zeile.fill(0);
        fensteraktiv = 1;
        beschaeftigt = 0;
        klickinbearbeitung = 0;
        druckauftragaktiv = 0;
        fadenkreuzverdeckt = 0;
        kontextmenuoffen = 0;
        klickverwerfen = 0;
        spinwerteingabe = 0;
        texteingabeaktiv = 0;
        trimmlinienanzahl = 0;
        fangaktiv = 1;
        fangradius = 5;
        fangarten.fill(1);
        rasteranzeigen = 0;
        linealanzeigen = 0;
        winkelraster = 0;
        layoutmodus = 0;
        referenzpunktanzeigen = 0;
        // Origin and reference point are moved to -1000 so that no snap can land on them during a
        // test.
        koordinatenursprungx = koordinatenursprungy = -1000;
        referenzpunktx = referenzpunkty = -1000;
        werkzeugcode = 0;
        phase_setzen(1);
        punktx1 = punkty1 = punktx2 = punkty2 = punktx3 = punkty3 = punktx4 = punkty4 = 0;
        // The real family table is saved before it is overwritten, so TearDown can put it back.
        familien_vorher = werkzeugfamilien;
        laufend = this;
        // Installs recording routines for every family from wf_figur to the last. Entries before
        // wf_figur keep what they had.
        familien_einrichten(std::make_index_sequence<wf_anzahl - wf_figur>{});
        // Places the cursor on the surface before the test starts. The log is cleared afterwards,
        // so whatever this move triggers is not counted.
        QTest::mouseMove(flaeche, QPoint(5, 5));
        protokoll.clear();
    }

    // The real families are restored before laufend is cleared and before the form is destroyed,
    // so nothing left in the table calls through a null test pointer. uhr_setzen(nullptr) drops
    // any fake clock a test installed.
    void TearDown() override
    {
        werkzeugfamilien = familien_vorher;
        laufend = nullptr;
        uhr_setzen(nullptr);
        fenster.reset();
        speicher_leeren();
        werkzeugcode = 0;
        phase_setzen(1);
        fensteraktiv = 0;
    }

    // A family as the real ones behave: the preview snaps into the phase's point, a click
    // advances the phase until the last, the abort returns to phase 1. The table takes plain
    // functions, so each family and phase gets its own instance that reports to the running
    // test.
    void klick_melden(TWerkzeugfamilie f, int n, int32_t x, int32_t y)
    {
        // The code is read before phase_setzen, so the log shows the tool the click was dispatched
        // for.
        const TWerkzeugcode c = werkzeugcode;
        std::string eintrag = std::string(familiennamen[f]) + " klick" + std::to_string(n) + " " +
                              std::to_string(x) + "," + std::to_string(y);
        if (double *px = punkt_x(c, n))
            eintrag += " p" + std::to_string(int(*px)) + "," + std::to_string(int(*punkt_y(c, n)));
        protokoll.push_back(eintrag);
        codes.push_back(c);
        phase_setzen(n < letzte_phase ? n + 1 : 1);
    }
    // Mirrors the real previews: the raw mouse position is snapped into the phase's cell. The
    // click that follows therefore reports the snapped point, not the raw one.
    void vorschau_melden(TWerkzeugfamilie f, int n, int32_t x, int32_t y)
    {
        const TWerkzeugcode c = werkzeugcode;
        if (double *px = punkt_x(c, n))
            punkt_fangen(x, y, *px, *punkt_y(c, n));
        vorschauen.push_back(std::string(familiennamen[f]) + " vorschau" + std::to_string(n));
    }
    // Returning to phase 1 matches what the tests expect after any abort.
    void abbruch_melden(TWerkzeugfamilie f)
    {
        protokoll.push_back(std::string(familiennamen[f]) + " abbruch");
        phase_setzen(1);
    }

    // The family table holds plain function pointers that cannot carry an object. The instantiated
    // templates reach the running fixture through this pointer, which is set in SetUp and cleared
    // in TearDown.
    static inline EingabeTest *laufend = nullptr;
    // One instantiation per family F and phase N, so each entry in the table knows which family
    // and phase it stands for.
    template <int F, int N>
    static void klick_fn(QObject *, int32_t x, int32_t y) { laufend->klick_melden(TWerkzeugfamilie(F), N, x, y); }
    template <int F, int N>
    static void vorschau_fn(QObject *, int32_t x, int32_t y) { laufend->vorschau_melden(TWerkzeugfamilie(F), N, x, y); }
    template <int F>
    static void abbruch_fn() { laufend->abbruch_melden(TWerkzeugfamilie(F)); }

    // N runs from 0 to 4, so the klick and vorschau entries get routines for phases 1 to 5, the
    // most any tested command uses (dimensions, with five points).
    template <int F, size_t... N>
    static void familie_einrichten(std::index_sequence<N...>)
    {
        TFamilienroutinen &r = werkzeugfamilien[F];
        r.klick = {&klick_fn<F, int(N) + 1>...};
        r.vorschau = {&vorschau_fn<F, int(N) + 1>...};
        r.abbruch = &abbruch_fn<F>;
    }
    // A fold expression calls familie_einrichten once for each family, with F shifted by wf_figur.
    template <size_t... F>
    static void familien_einrichten(std::index_sequence<F...>)
    {
        (familie_einrichten<int(F) + wf_figur>(std::make_index_sequence<5>{}), ...);
    }

    // startparameter puts the form into the state a fresh tool start gives: phase 1 and a cleared
    // rubber band, as the start test checks. The logs are cleared afterwards, so only the test's
    // own input is counted.
    void starten(TWerkzeugcode code)
    {
        werkzeugcode = code;
        TFenster::startparameter();
        protokoll.clear();
        vorschauen.clear();
        codes.clear();
    }

    // Moving first makes the preview run and snap into the phase cell before the press. A click
    // with no move uses whatever point the cell held before.
    void klick(int x, int y, Qt::MouseButton knopf = Qt::LeftButton,
               Qt::KeyboardModifiers tasten = Qt::NoModifier)
    {
        QTest::mouseMove(flaeche, QPoint(x, y));
        QTest::mouseClick(flaeche, knopf, tasten, QPoint(x, y));
    }

    // Keys go to the widget that has focus, because that is where the form receives them. After a
    // click on the surface this is the hidden "dummy" edit. The assertion stops the test if
    // nothing has focus.
    void taste(Qt::Key k, Qt::KeyboardModifiers tasten = Qt::NoModifier)
    {
        QWidget *ziel = QApplication::focusWidget();
        ASSERT_NE(ziel, nullptr);
        QTest::keyClick(ziel, k, tasten);
    }

    // A line in drawing units, live in the current step.
    static int32_t linie(double x1, double y1, double x2, double y2)
    {
        if (undostufe < 1)
            undostufe = 1, hoechsteundostufe = 1;
        linie_anlegen(0, x1, y1, x2, y2);
        undozustand_setzen(objektanzahl, undostufe);
        return objektanzahl;
    }

    std::unique_ptr<TFenster> fenster;
    TZeichenflaeche *flaeche = nullptr;
    std::array<TFamilienroutinen, wf_anzahl> familien_vorher;
    std::vector<std::string> protokoll, vorschauen;
    std::vector<TWerkzeugcode> codes;
    // With the default of 2, every command wraps back to phase 1 after its second click unless a
    // test sets more phases.
    int letzte_phase = 2;
};

// One row of a table-driven test: a tool code, how many clicks it takes, and the family name its
// log entries must start with.
struct Ablauf {
    TWerkzeugcode code;
    int phasen;            // click phases of the command
    const char *familie;   // the family the code belongs to
};

// One code of every family, walked through all its click phases.
TEST_F(EingabeTest, JederKlickGehtAnDieFamilieUndPhaseDesWerkzeugs)
{
    // One code per family, each with its full number of phases. The families on the right are the
    // names that must appear in the log.
    const Ablauf ablaeufe[] = {
        {1, 2, "figur"},       {5, 4, "figur"},       {19, 4, "flaechen"},
        {102, 2, "trimm"},     {212, 4, "konstruktion"}, {311, 5, "bemassung"},
        {405, 4, "verlauf"},   {450, 4, "bitmap"},    {504, 3, "text"},
        {700, 2, "wand"},      {601, 2, "auswahl"},
    };
    for (const Ablauf &a : ablaeufe) {
        SCOPED_TRACE(a.code);
        starten(a.code);
        letzte_phase = a.phasen;
        // Click n lands at 40+30n, 60+10n: 70,70 for n=1 and 100,80 for n=2. The coordinates
        // differ each time so that a wrong phase is visible in the log.
        for (int n = 1; n <= a.phasen; ++n) {
            EXPECT_EQ(aktuelle_phase(), n);
            klick(40 + 30 * n, 60 + 10 * n);
        }
        ASSERT_EQ(protokoll.size(), size_t(a.phasen));
        // rfind(prefix, 0) == 0 is a starts-with test. It leaves room for the snapped " p..."
        // suffix that klick_melden may append.
        for (int n = 1; n <= a.phasen; ++n)
            EXPECT_EQ(protokoll[size_t(n - 1)].rfind(std::string(a.familie) + " klick" +
                                                         std::to_string(n) + " " +
                                                         std::to_string(40 + 30 * n) + "," +
                                                         std::to_string(60 + 10 * n),
                                                     0),
                      0u)
                << protokoll[size_t(n - 1)];
        // After the last phase, klick_melden has wrapped the phase back to 1.
        EXPECT_EQ(aktuelle_phase(), 1);
        // Each phase saw its preview on the way.
        for (int n = 2; n <= a.phasen; ++n)
            EXPECT_NE(std::find(vorschauen.begin(), vorschauen.end(),
                                std::string(a.familie) + " vorschau" + std::to_string(n)),
                      vorschauen.end());
    }
}

// Codes of no family in a phase get no call; phase 1 of such a code only follows the mouse.
TEST_F(EingabeTest, CodesOhneHandlerDerPhaseBleibenStill)
{
    // Code 1 takes two phases. Forcing phase 3 means the figur family's phase-3 recorder, although
    // installed, must not be called.
    starten(1); // lines have no third phase
    phase_setzen(3);
    klick(100, 100);
    EXPECT_TRUE(protokoll.empty());
    // Code 42 belongs to no family. The bare mouse move writes the raw position into the first
    // point cell, because pixel size 1 and origin 0 make pixels equal units, and no preview is
    // logged.
    starten(40 + 2); // no family
    QTest::mouseMove(flaeche, QPoint(123, 45));
    EXPECT_EQ(punktx1, 123);
    EXPECT_EQ(punkty1, 45);
    EXPECT_TRUE(vorschauen.empty());
}

// Right click aborts only once a command has a point, which is from phase 2 on. It calls the
// family's abort routine and keeps the tool code.
TEST_F(EingabeTest, RechtsklickBrichtAbAbPhaseZwei)
{
    const Ablauf faelle[] = {{5, 4, "figur"},     {24, 4, "flaechen"},   {129, 2, "trimm"},
                             {805, 3, "konstruktion"}, {316, 5, "bemassung"}, {703, 2, "wand"},
                             {601, 2, "auswahl"}};
    for (const Ablauf &a : faelle) {
        SCOPED_TRACE(a.code);
        starten(a.code);
        letzte_phase = a.phasen;
        klick(100, 100);
        ASSERT_EQ(aktuelle_phase(), 2);
        // The first click's log entry stays at index 0, so the abort must be entry 1.
        klick(150, 120, Qt::RightButton);
        ASSERT_EQ(protokoll.size(), size_t(2));
        EXPECT_EQ(protokoll[1], std::string(a.familie) + " abbruch");
        EXPECT_EQ(aktuelle_phase(), 1);
        EXPECT_EQ(werkzeugcode, a.code);
    }
}

TEST_F(EingabeTest, EscVerwirftDiePunkteOderKehrtZumAuswahlwerkzeugZurueck)
{
    // Four phases let the two clicks below advance to phase 3 without wrapping.
    letzte_phase = 4;
    // A command of three clicks drops its points and waits for the first again.
    starten(5);
    klick(100, 100);
    klick(120, 100);
    ASSERT_EQ(aktuelle_phase(), 3);
    taste(Qt::Key_Escape);
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(werkzeugcode, 5);
    // -1 in gummibandx means no rubber band is drawn.
    EXPECT_EQ(gummibandx, -1);
    EXPECT_EQ(protokoll.size(), size_t(2)); // no abort routine for code 5

    // Splines, the macro pick, dimension 311, polygon areas, wall 702 and tool 107 have their
    // own abort.
    const Ablauf eigene[] = {{25, 4, "figur"}, {311, 5, "bemassung"}, {9, 4, "flaechen"},
                             {35, 4, "flaechen"}, {702, 2, "wand"}, {107, 2, "auswahl"}};
    // letzte_phase is still 4, so one click puts each command into phase 2 before Esc.
    for (const Ablauf &a : eigene) {
        SCOPED_TRACE(a.code);
        starten(a.code);
        klick(100, 100);
        taste(Qt::Key_Escape);
        ASSERT_FALSE(protokoll.empty());
        EXPECT_EQ(protokoll.back(), std::string(a.familie) + " abbruch");
        EXPECT_EQ(werkzeugcode, a.code);
    }

    // In phase 1, Esc returns to the select tool; guide lines 800 and 801 are aborted first.
    starten(800);
    taste(Qt::Key_Escape);
    EXPECT_EQ(protokoll, std::vector<std::string>{"figur abbruch"});
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(wartetaufpunkt1, 1);
    // The macro pick stays.
    starten(39);
    taste(Qt::Key_Escape);
    EXPECT_EQ(werkzeugcode, 39);
    EXPECT_EQ(protokoll, std::vector<std::string>{"figur abbruch"});
}

// A right click in phase 1 opens the context menu. Esc must then only close the menu and leave the
// tool alone.
TEST_F(EingabeTest, EscSchliesstZuerstEinOffenesKontextmenue)
{
    starten(5);
    klick(200, 200, Qt::RightButton);
    EXPECT_EQ(kontextmenuoffen, 1);
    taste(Qt::Key_Escape);
    EXPECT_EQ(kontextmenuoffen, 0);
    EXPECT_EQ(werkzeugcode, 5);
}

// The flag values expected after a press with the given button and modifiers.
struct Tastenfall {
    Qt::MouseButton knopf;
    Qt::KeyboardModifiers tasten;
    uint8_t shift, strg, alt;
};

TEST_F(EingabeTest, UmschaltUndStrgGeltenNurAlleinMitDerLinkenTaste)
{
    // Shift or Ctrl counts only when it is the sole modifier on the left button. Alt counts with
    // the left button even with Ctrl added. The right button sets nothing.
    const Tastenfall faelle[] = {
        {Qt::LeftButton, Qt::NoModifier, 0, 0, 0},
        {Qt::LeftButton, Qt::ShiftModifier, 1, 0, 0},
        {Qt::LeftButton, Qt::ControlModifier, 0, 1, 0},
        {Qt::LeftButton, Qt::AltModifier, 0, 0, 1},
        {Qt::LeftButton, Qt::AltModifier | Qt::ControlModifier, 0, 0, 1},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, 0, 0, 0},
        {Qt::RightButton, Qt::ShiftModifier, 0, 0, 0},
    };
    letzte_phase = 4;
    for (const Tastenfall &f : faelle) {
        SCOPED_TRACE(int(f.tasten));
        starten(5);
        // 7 is not a value the handler writes, so a flag the press did not touch would show up as
        // a failure.
        shifttaste = strgtaste = alttaste = 7;
        QTest::mousePress(flaeche, f.knopf, f.tasten, QPoint(100, 100));
        EXPECT_EQ(shifttaste, f.shift);
        EXPECT_EQ(strgtaste, f.strg);
        EXPECT_EQ(alttaste, f.alt);
        QTest::mouseRelease(flaeche, f.knopf, f.tasten, QPoint(100, 100));
        // A right press can leave the context menu open. It is closed, and the flag reset, so the
        // next case starts without a popup.
        QWidget *offen = QApplication::activePopupWidget();
        if (offen)
            offen->close();
        kontextmenuoffen = 0;
    }
}

TEST_F(EingabeTest, TastenSetzenDieTastenflaggenUndLassenSieWiederLos)
{
    starten(5);
    // The click hands focus to the hidden edit, whose key events set and clear the modifier flags
    // without any mouse event.
    klick(100, 100); // the hidden edit takes the focus
    QWidget *ziel = QApplication::focusWidget();
    ASSERT_NE(ziel, nullptr);
    EXPECT_EQ(ziel->objectName(), QStringLiteral("dummy"));
    QTest::keyPress(ziel, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(strgtaste, 1);
    EXPECT_EQ(shifttaste, 0);
    QTest::keyRelease(ziel, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(strgtaste, 0);
    QTest::keyPress(ziel, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(shifttaste, 1);
    QTest::keyRelease(ziel, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(shifttaste, 0);
}

TEST_F(EingabeTest, DerKlickNimmtDenGefangenenPunktDerVorschau)
{
    // A horizontal line from 100,100 to 300,100, both in pixels and in units, whose end point
    // attracts the clicks below.
    linie(100, 100, 300, 100);
    starten(1);
    QTest::mouseMove(flaeche, QPoint(103, 101));
    QTest::mouseClick(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(103, 101));
    ASSERT_EQ(protokoll.size(), size_t(1));
    // The raw click goes to the family; the phase point is the snapped end point.
    EXPECT_EQ(protokoll[0], "figur klick1 103,101 p100,100");
    // The snapped point also becomes the reference point for the next input.
    EXPECT_DOUBLE_EQ(referenzpunktx, 100);
    EXPECT_DOUBLE_EQ(referenzpunkty, 100);

    // A dimension tool keeps its points in the dimension cells.
    starten(301);
    QTest::mouseMove(flaeche, QPoint(298, 98));
    QTest::mouseClick(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(298, 98));
    EXPECT_DOUBLE_EQ(masspunktx1, 300);
    EXPECT_DOUBLE_EQ(masspunkty1, 100);
}

TEST_F(EingabeTest, OhneVorschauGiltDerPunktVonVorher)
{
    starten(1);
    punktx1 = 50;
    punkty1 = 60;
    // No mouse move comes first, so no preview snaps a new point. The click must report the 50,60
    // preset just above.
    QTest::mouseClick(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(200, 210));
    ASSERT_EQ(protokoll.size(), size_t(1));
    EXPECT_EQ(protokoll[0], "figur klick1 200,210 p50,60");
}

TEST_F(EingabeTest, GeschuetzteEbeneNimmtKeineEingabe)
{
    starten(5);
    // Cell [0][1] and cell [1][1] each block input to layer 1 and sub-layer 1 while the protection
    // switch is on. Turning the switch off lets the same click through.
    ebenenschutz_aktiv = 1;
    ebenenschutz[0][1] = 1;
    klick(100, 100);
    EXPECT_TRUE(protokoll.empty());
    EXPECT_TRUE(vorschauen.empty());
    ebenenschutz[0][1] = 0;
    ebenenschutz[1][1] = 1; // the active sub-layer
    klick(100, 100);
    EXPECT_TRUE(protokoll.empty());
    ebenenschutz_aktiv = 0;
    klick(100, 100);
    EXPECT_EQ(protokoll.size(), size_t(1));
}

TEST_F(EingabeTest, BeschaeftigtOderInaktivNimmtKeinenKlick)
{
    // Busy, click-in-progress, an inactive window and active layer 0 must each swallow the click
    // on their own, so the log stays empty after all four.
    starten(5);
    for (uint8_t *flagge : {&beschaeftigt, &klickinbearbeitung}) {
        *flagge = 1;
        klick(100, 100);
        *flagge = 0;
    }
    fensteraktiv = 0;
    klick(100, 100);
    fensteraktiv = 1;
    aktiveebene = 0;
    klick(100, 100);
    aktiveebene = 1;
    EXPECT_TRUE(protokoll.empty());
}

TEST_F(EingabeTest, DoppeldruckDesAuswahlwerkzeugs)
{
    // A fake clock lets the test place the press, the release and the second press at exact
    // milliseconds.
    uint32_t jetzt = 1000;
    uhr_setzen([&] { return jetzt; });
    // The recorder is a lambda without captures, so it converts to the table's plain function
    // pointer. That is why it writes to a static vector, and why it does not advance the phase:
    // both presses reach phase 1.
    static std::vector<TWerkzeugcode> beim_druck;
    werkzeugfamilien[wf_auswahl].klick[0] = [](QObject *, int32_t, int32_t) {
        beim_druck.push_back(werkzeugcode);
    };
    struct Fall {
        uint32_t loslassen, zweiter; // ms after the press
        bool doppelt;
    };
    // A release 100 ms after the press and a second press at 200 ms make a double press, which
    // switches to code 120. Releasing at 160 ms, or pressing again at 400 ms, leaves code 100.
    for (const Fall f : {Fall{100, 200, true}, Fall{160, 200, false}, Fall{100, 400, false}}) {
        SCOPED_TRACE(f.loslassen);
        starten(100);
        beim_druck.clear();
        jetzt = 1000;
        QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        jetzt = 1000 + f.loslassen;
        QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        jetzt = 1000 + f.zweiter;
        QTest::mouseDClick(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        ASSERT_EQ(beim_druck.size(), size_t(2));
        EXPECT_EQ(beim_druck[0], 100);
        EXPECT_EQ(beim_druck[1], f.doppelt ? 120 : 100);
        EXPECT_EQ(werkzeugcode, 100);
    }
}

TEST_F(EingabeTest, RechtsklickInPhaseEinsOeffnetDasKontextmenue)
{
    const int32_t l = linie(100, 100, 300, 100);

    // On nothing: the second context menu; the next left click only closes it.
    starten(5);
    // 600,50 is far from the line, so the empty-space menu opens with no object found. The next
    // left click must only close it and reach no family.
    klick(600, 50, Qt::RightButton);
    EXPECT_EQ(kontextmenuoffen, 1);
    EXPECT_EQ(gefundenesobjekt, 0);
    klick(600, 50);
    EXPECT_EQ(kontextmenuoffen, 0);
    EXPECT_TRUE(protokoll.empty());

    // On a line: selected for point editing, the select tool, the context menu.
    klick(200, 100, Qt::RightButton);
    EXPECT_EQ(gefundenesobjekt, l);
    EXPECT_EQ(auswahlmarke(l), 1);
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(zaungezeichnet, 1);
    EXPECT_EQ(kontextmenuoffen, 1);
    QMenu *menue = fenster->kontextmenu(QStringLiteral("Kontextmenu"));
    ASSERT_NE(menue, nullptr);
    EXPECT_TRUE(menue->isVisible());
    menue->close();
    kontextmenuoffen = 0;

    // On a circle: selected with its frame, no point editing.
    speicher_leeren();
    undostufe = hoechsteundostufe = 1;
    // A full circle with centre 400,300 and radius 50. The right click at 450,300 lies on its rim,
    // selects it with its frame and keeps tool 5.
    bogen_anlegen(0, 400, 300, 50, 50, 0, 360, 0);
    undozustand_setzen(objektanzahl, undostufe);
    starten(5);
    klick(450, 300, Qt::RightButton);
    EXPECT_EQ(gefundenesobjekt, objektanzahl);
    EXPECT_EQ(auswahlvorhanden, 1);
    EXPECT_EQ(werkzeugcode, 5);
    if (QWidget *offen = QApplication::activePopupWidget())
        offen->close();
}

TEST_F(EingabeTest, FreihandstrichWirdZumPolygon)
{
    // The freehand polygon must take the current undo step, which is 0 here, as its undo state;
    // the check near the end confirms it.
    undostufe = hoechsteundostufe = 0;
    starten(40);
    const int32_t vorher = objektanzahl;
    QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // Every move stays on y=100, so the whole run merges into one segment from 100 to 200.
    for (int x = 110; x <= 200; x += 10)
        QTest::mouseMove(flaeche, QPoint(x, 100)); // straight: one segment
    QTest::mouseMove(flaeche, QPoint(200, 150));    // a turn: a new point
    QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(200, 180));
    ASSERT_EQ(objektanzahl, vorher + 1);
    EXPECT_EQ(objektart(objektanzahl), art_polygon);
    uint16_t n = 0;
    polygonpunkte(objektanzahl, n);
    // The straight run stays one segment; the turn and the release add a point each.
    ASSERT_EQ(n, 4);
    EXPECT_DOUBLE_EQ(punktlistex[0], 100);
    EXPECT_DOUBLE_EQ(punktlistex[1], 200);
    EXPECT_DOUBLE_EQ(punktlistey[1], 100);
    EXPECT_DOUBLE_EQ(punktlistey[2], 150);
    EXPECT_DOUBLE_EQ(punktlistey[3], 180);
    EXPECT_EQ(undozustand(objektanzahl), undostufe);
    EXPECT_EQ(freihandaktiv, 0);

    // A click without movement makes nothing.
    QTest::mouseClick(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    EXPECT_EQ(objektanzahl, vorher + 1);

    // A filled freehand area.
    starten(41);
    QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(flaeche, QPoint(200, 100));
    QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(150, 200));
    ASSERT_EQ(objektanzahl, vorher + 2);
    int16_t stil = 0;
    objektlinienstil(objektanzahl, stil);
    // The filled variant is told apart by a negative line style on its polygon.
    EXPECT_LT(stil, 0);
}

TEST_F(EingabeTest, MittlereTasteRolltDieAnsicht)
{
    QScrollBar *h = fenster->hscrollbar, *v = fenster->vscrollbar;
    ASSERT_TRUE(h && v);
    h->setRange(0, 10000);
    v->setRange(0, 10000);
    h->setValue(500);
    v->setValue(500);
    starten(5);
    // The middle button starts panning in any tool and never counts as a click, so no family is
    // called and the phase stays 1.
    QTest::mousePress(flaeche, Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(panaktiv, 1);
    // The mouse moves by +30,-20, and the bars move the other way: 500-30 = 470 horizontally,
    // 500+20 = 520 vertically.
    QTest::mouseMove(flaeche, QPoint(130, 80));
    EXPECT_EQ(h->value(), 470);
    EXPECT_EQ(v->value(), 520);
    QTest::mouseRelease(flaeche, Qt::MiddleButton, Qt::NoModifier, QPoint(130, 80));
    EXPECT_EQ(panaktiv, 0);
    EXPECT_TRUE(protokoll.empty());
    EXPECT_EQ(aktuelle_phase(), 1);
}

TEST_F(EingabeTest, LeertasteWechseltLinieUndOrthogonaleLinie)
{
    starten(1);
    // The click gives focus to the hidden edit so the space key reaches the form.
    klick(100, 100, Qt::LeftButton);
    taste(Qt::Key_Space);
    // Space swaps code 1 and code 7 and keeps the group's drawing tool in step with it. Code 2 is
    // not part of the swap.
    EXPECT_EQ(werkzeugcode, 7);
    EXPECT_EQ(gruppenwerkzeug_zeichnen, 7);
    taste(Qt::Key_Space);
    EXPECT_EQ(werkzeugcode, 1);
    starten(2);
    taste(Qt::Key_Space);
    EXPECT_EQ(werkzeugcode, 2);
}

TEST_F(EingabeTest, PfeiltastenRollenUmEinAchtel)
{
    QScrollBar *h = fenster->hscrollbar, *v = fenster->vscrollbar;
    h->setRange(0, 10000);
    v->setRange(0, 10000);
    h->setValue(1000);
    v->setValue(1000);
    starten(5);
    klick(100, 100);
    // One step is an eighth of the surface, rounded, and at least 1. An 800-pixel wide surface,
    // for example, gives 100.
    const int a = std::max(1, int(flaeche->width() / 8.0 + 0.5));
    const int b = std::max(1, int(flaeche->height() / 8.0 + 0.5));
    taste(Qt::Key_Right);
    EXPECT_EQ(h->value(), 1000 + a);
    taste(Qt::Key_Up);
    EXPECT_EQ(v->value(), 1000 - b);
    // Keypad 1 moves left and down at once, undoing both earlier steps.
    taste(Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(h->value(), 1000);
    EXPECT_EQ(v->value(), 1000);
}

TEST_F(EingabeTest, WerkzeugstartSetztPhaseUndLinienenden)
{
    auto *anfang = qobject_cast<QComboBox *>(fenster->findChild<QWidget *>(QStringLiteral("ComboBox27")));
    auto *regler = fenster->findChild<QSlider *>(QStringLiteral("TrackBar5"));
    // The slider is created when the form has none, so that startparameter finds it by name.
    if (!regler) {
        // The size of the line ends, where the palette has not placed it yet.
        regler = new QSlider(Qt::Horizontal, fenster.get());
        regler->setObjectName(QStringLiteral("TrackBar5"));
    }
    ASSERT_TRUE(anfang && regler);
    if (anfang->count() < 3)
        anfang->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    anfang->setCurrentIndex(0);
    regler->setRange(-2, 2);
    struct Fall {
        int lage;
        uint8_t mehrfach;
        uint8_t erwartet;
    };
    // Slider positions -2 to 2 give line start values 32, 64, 0, 96 and 128. In multiple mode the
    // start is 0 whatever the slider says.
    for (const Fall f : {Fall{-2, 0, 32}, Fall{-1, 0, 64}, Fall{0, 0, 0}, Fall{1, 0, 96},
                         Fall{2, 0, 128}, Fall{-2, 1, 0}}) {
        regler->setValue(f.lage);
        mehrfachmodus = f.mehrfach;
        // Phase 3 and a live rubber band are set before each start, to show that startparameter
        // resets both.
        phase_setzen(3);
        gummibandx = gummibandy = 40;
        werkzeugcode = 1;
        TFenster::startparameter();
        EXPECT_EQ(linienanfang, f.erwartet) << f.lage;
        EXPECT_EQ(aktuelle_phase(), 1);
        EXPECT_EQ(gummibandx, -1);
    }
    mehrfachmodus = 0;
    // Only the tools that need them show their panels.
    werkzeugcode = 804;
    TFenster::startparameter();
    // The panel's own visibility; its tool group's panel decides whether it is on the screen.
    EXPECT_FALSE(fenster->findChild<QWidget *>(QStringLiteral("winkelpanel"))->isHidden());
    werkzeugcode = 5;
    TFenster::startparameter();
    EXPECT_TRUE(fenster->findChild<QWidget *>(QStringLiteral("winkelpanel"))->isHidden());
}

// startparameter runs its check only when at least 15 s have passed since the last one. 10 s after
// 50000 is too soon, while 15001 ms after it is enough.
TEST_F(EingabeTest, PruefungHoechstensAlleFuenfzehnSekunden)
{
    uint32_t jetzt = 50000;
    uhr_setzen([&] { return jetzt; });
    letztepruefungszeit = 0;
    werkzeugcode = 5;
    TFenster::startparameter();
    EXPECT_EQ(letztepruefungszeit, 50000u);
    jetzt = 60000;
    TFenster::startparameter();
    EXPECT_EQ(letztepruefungszeit, 50000u);
    jetzt = 65001;
    TFenster::startparameter();
    EXPECT_EQ(letztepruefungszeit, 65001u);
    // Across the wrap of the tick count the pace stays.
    letztepruefungszeit = 0xFFFFF000u;
    jetzt = 0x00002000u; // 12.3 s later
    TFenster::startparameter();
    EXPECT_EQ(letztepruefungszeit, 0xFFFFF000u);
    jetzt = 0x00004000u; // 20.5 s later
    TFenster::startparameter();
    EXPECT_EQ(letztepruefungszeit, 0x00004000u);
}

TEST_F(EingabeTest, FunktionsabbruchNachTabelle)
{
    struct Fall {
        TWerkzeugcode code;
        const char *erwartet; // "" = no abort
    };
    // Which codes call their family's abort and which call nothing. abbruchlaeuft must be back at
    // 0 after every case.
    for (const Fall f : {Fall{5, "figur abbruch"}, Fall{39, ""}, Fall{205, ""},
                         Fall{204, "konstruktion abbruch"}, Fall{316, "bemassung abbruch"},
                         Fall{311, ""}, Fall{700, ""}, Fall{120, "auswahl abbruch"},
                         Fall{132, ""}}) {
        protokoll.clear();
        werkzeugcode = f.code;
        TFenster::funktionsabbruch();
        if (*f.erwartet)
            EXPECT_EQ(protokoll, std::vector<std::string>{f.erwartet}) << f.code;
        else
            EXPECT_TRUE(protokoll.empty()) << f.code;
        EXPECT_EQ(abbruchlaeuft, 0);
    }
    // A free cursor aborts nothing.
    protokoll.clear();
    // toolboxcursor aborts the command only while the cursor is confined, and then clears the
    // confinement.
    cursorbegrenzt = 0;
    werkzeugcode = 5;
    TFenster::toolboxcursor();
    EXPECT_TRUE(protokoll.empty());
    cursorbegrenzt = 1;
    TFenster::toolboxcursor();
    EXPECT_EQ(protokoll, std::vector<std::string>{"figur abbruch"});
    EXPECT_EQ(cursorbegrenzt, 0);
}

TEST_F(EingabeTest, LinienstilDesEinzelelementsInDerAuswahlliste)
{
    auto *liste = qobject_cast<QComboBox *>(fenster->findChild<QWidget *>(QStringLiteral("ComboBox13")));
    ASSERT_NE(liste, nullptr);
    // Padding to 100 entries keeps every expected index inside the combo box.
    while (liste->count() < 100)
        liste->addItem(QString::number(liste->count()));
    struct Fall {
        int16_t stil;
        int eintrag;
    };
    // Each line style must select the entry paired with it here: 20 gives 19, 45 gives 5, 125
    // gives 87, 41 gives 80, and 1 gives 0.
    for (const Fall f : {Fall{20, 19}, Fall{45, 5}, Fall{125, 87}, Fall{41, 80}, Fall{1, 0}}) {
        speicher_leeren();
        undostufe = hoechsteundostufe = 1;
        const int32_t i = linie(0, 0, 10, 10);
        linienstil_setzen(i, f.stil);
        gefundenesobjekt = i;
        TFenster::einzelelementfunktionen_aktiv();
        EXPECT_EQ(liste->currentIndex(), f.eintrag) << f.stil;
    }
}

} // namespace

namespace {

// The wall tool's second point keeps whole wall modules of 12.5 cm by the radio group
// "Mauer-Nennmaß" of the form.
TEST_F(EingabeTest, MauerNennmassRundetAufGanzeModule)
{
    // The wall tool reads the chosen mode from this object's ItemIndex property.
    auto *richtmass = new QObject(fenster.get());
    richtmass->setObjectName(QStringLiteral("Richtmas"));
    // Snapping is off, so only the module rounding moves the point.
    fangaktiv = 0;
    ebenenmassstaebe[1] = 50; // 1:50
    // At 1:50 and pixel size 0.5, one pixel is 2.5 cm. A 12.5 cm module is then 5 pixels, and 42
    // modules are 210 pixels.
    pixelgroesse = 0.5;
    werkzeugcode = 701;
    phase_setzen(2);
    // With the view origin at 0 the reference point is 100,100. The input at 312,101 therefore
    // lies 212 pixels along x.
    referenzpunktx = 100 + ansichtlinks / pixelgroesse;
    referenzpunkty = 100 + ansichtoben / pixelgroesse;
    struct Fall {
        int eintrag;    // "Außen", "Innen", "Anbau", "ohne"
        double laenge;  // pixels from the reference point
    };
    // 5.30 m drawn at 1:50 are 212 pixels: 42 modules are 210 pixels, 1 cm is 0.4 pixels.
    for (const Fall f : {Fall{0, 209.6}, Fall{1, 210.4}, Fall{2, 210}, Fall{3, 212}}) {
        richtmass->setProperty("ItemIndex", f.eintrag);
        double x = 0, y = 0;
        punkt_fangen(312, 101, x, y);
        EXPECT_NEAR(x, 100 + f.laenge, 1e-6) << f.eintrag;
        EXPECT_NEAR(y, f.eintrag == 3 ? 101 : 100, 1e-6) << f.eintrag;
    }
    // The scale is restored because SetUp does not reset ebenenmassstaebe.
    ebenenmassstaebe[1] = 0;
}

} // namespace

namespace {

// The select family takes the release of a drag as its second click.
TEST_F(EingabeTest, AuswahlwerkzeugZiehtUndLaesstLos)
{
    starten(100);
    // In the select tool the press itself is click 1, so phase 2 begins before any release.
    QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    ASSERT_EQ(aktuelle_phase(), 2);
    QTest::mouseMove(flaeche, QPoint(150, 130));
    EXPECT_EQ(vorschauen.back(), "auswahl vorschau2");
    QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(150, 130));
    ASSERT_EQ(protokoll.size(), size_t(2));
    EXPECT_EQ(protokoll[0].rfind("auswahl klick1 100,100", 0), 0u);
    EXPECT_EQ(protokoll[1].rfind("auswahl klick2 150,130", 0), 0u);

    // A handle (codes 110..119) ends with the release only when the mouse moved.
    for (const bool gezogen : {false, true}) {
        starten(115);
        phase_setzen(2);
        punktx2 = 222;
        punkty2 = 111;
        // mausgezogen is set by hand, because this release has no press before it. It is reset
        // after the loop.
        mausgezogen = gezogen;
        QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(150, 130));
        ASSERT_EQ(protokoll.size(), size_t(1));
        EXPECT_EQ(protokoll[0].rfind(gezogen ? "auswahl klick2" : "auswahl abbruch", 0), 0u);
        if (gezogen) {
            EXPECT_DOUBLE_EQ(referenzpunktx, 222);
            EXPECT_DOUBLE_EQ(referenzpunkty, 111);
        }
    }
    mausgezogen = 0;
}

} // namespace

namespace {

// The coordinate panel's cancel button aborts by family, except where no typed point can be
// pending; the macro's stop button ends a macro pick.
TEST_F(EingabeTest, AbbrechenknoepfeDerTafeln)
{
    auto *abbrechen = fenster->findChild<QAbstractButton *>(QStringLiteral("BitBtn2"));
    auto *makrostopp = fenster->findChild<QAbstractButton *>(QStringLiteral("MakroAbbruchbutton"));
    ASSERT_TRUE(abbrechen && makrostopp);
    struct Fall {
        TWerkzeugcode code;
        const char *erwartet;
    };
    // Codes 39, 700, 100 and 132 call no abort, while 5, 110 and 311 call their family's. Every
    // press of the button clears klickaktiv2.
    for (const Fall f : {Fall{5, "figur abbruch"}, Fall{39, ""}, Fall{700, ""}, Fall{100, ""},
                         Fall{132, ""}, Fall{110, "auswahl abbruch"}, Fall{311, "bemassung abbruch"}}) {
        starten(f.code);
        klickaktiv2 = 1;
        abbrechen->click();
        if (*f.erwartet)
            EXPECT_EQ(protokoll, std::vector<std::string>{f.erwartet}) << f.code;
        else
            EXPECT_TRUE(protokoll.empty()) << f.code;
        EXPECT_EQ(klickaktiv2, 0);
    }
    starten(39);
    makroabbruch = 0;
    // The stop button raises the macro abort flag and runs the figur abort for the macro pick.
    makrostopp->click();
    EXPECT_EQ(makroabbruch, 1);
    EXPECT_EQ(protokoll, std::vector<std::string>{"figur abbruch"});
    makroabbruch = 0;
}

} // namespace
