// The select tool on the real drawing surface of the main form: picking, Shift, window and
// crossing frames, moving with its preview, the handles, the mirror drag and the alignment,
// each edit undone and redone.
#include "editing/auswahl.h"
#include "testhilfen.h"
#include "kernel/auswahloptionen.h"
#include "editing/auswahlwerkzeug.h"
#include "editing/transformationen.h"
#include "editing/trefferpruefung.h"
#include "render/waehlbarkeit.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/ebenenschutz.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "layers/ansichten.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "kernel/blaetter.h"
#include "mainwindow/fenster.h"
#include "kernel/startwerte.h"
#include "platform/dienste.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"
#include "render/druckzustand.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsziele.h"
#include "kernel/anzeigeschalter.h"
#include "view/overlays.h"
#include "kernel/raster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Empties the drawing through the test reset. It runs before the window is built and after it is
// destroyed, so no test sees another test's elements.
void speicher_leeren()
{
    leere_zeichnung_fuer_test();
}

// End points of a line. The defaulted == compares all four doubles exactly, and PrintTo gives
// gtest readable output when an expectation fails.
struct Linie {
    double x1, y1, x2, y2;
    friend bool operator==(const Linie &, const Linie &) = default;
};
void PrintTo(const Linie &l, std::ostream *os)
{
    *os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}

class Auswahlwerkzeug : public ::testing::Test {
protected:
    // Builds and shows a real main window and waits until it is active. Every child timer is then
    // stopped so that nothing fires or repaints between the simulated events. The globals are then
    // fixed to a known state before the first draw.
    void SetUp() override
    {
        speicher_leeren();
        fenster = std::make_unique<TFenster>();
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        // Without an active window the key and mouse events below would not reach the surface, so
        // the test stops here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        for (QTimer *t : fenster->findChildren<QTimer *>())
            t->stop();
        flaeche = fenster->Zeichenflaeche;
        ASSERT_NE(flaeche, nullptr);
        // The cases press as far right as x 560 and as far down as y 380, so the surface must be
        // at least this large.
        ASSERT_GE(flaeche->width(), 600);
        ASSERT_GE(flaeche->height(), 400);
        // The cursor stays inside the surface, where the tests move the mouse.
        mauszeiger_ersetzen([this] { return bildschirm_von_flaeche(Point(zeigerx, zeigery)); },
                            [](TPoint) {});

        // One pixel per unit with the view origin at 0, so screen and drawing coordinates are the
        // same. For example, a press at (150, 100) lies on the line (100,100)-(200,100).
        pixelgroesse = 1;
        ansichtlinks = ansichtoben = 0;
        // Layer 1 and its sublayers are active, and every layer is visible and unprotected, so
        // every element created here can be hit.
        aktiveebene = aktiveunterebene = 1;
        aktiveunterebenen.fill(1);
        ebenenanzeigemodus = 1;
        unterebenenanzeigemodi.fill(1);
        for (auto &zeile : ebenensichtbarkeit)
            zeile.fill(1);
        for (auto &zeile : ebenenschutz)
            zeile.fill(0);
        ebenenschutz_aktiv = 0;
        alleebenensichtbar = 0;
        auswahlaktiveunterebene = auswahlsichtbareunterebenen = 1;
        auswahlalleebenen = auswahlausnahmealles = 0;
        linienanzeigen = flaechenanzeigen = schraffurenanzeigen = beschriftungenanzeigen = 1;
        bemassungenanzeigen = bitmapsanzeigen = verlaeufeanzeigen = hilfslinienanzeigen = 1;
        symboleanzeigen = 1;
        markierungsfarbmodus = 0;
        fensteraktiv = 1;
        beschaeftigt = klickinbearbeitung = druckauftragaktiv = fadenkreuzverdeckt = 0;
        kontextmenuoffen = klickverwerfen = 0;
        // Snapping, the grid, rulers and layout mode are off, so pressed points are used exactly
        // as given.
        fangaktiv = 0;
        fangradius = 5;
        rasteranzeigen = linealanzeigen = winkelraster = layoutmodus = 0;
        referenzpunktanzeigen = 0;
        // The coordinate origin is placed far outside the surface.
        koordinatenursprungx = koordinatenursprungy = -1000;
        rahmenanzeigen = teilverschieben = ebenenverschiebemodus = 0;
        hilfslinienverschiebbar = 1;
        shifttaste = strgtaste = alttaste = 0;
        pufferzeichnen = 1;
        // 100 is the code the tests expect after every finished edit, and the one pfeilaktiv sets.
        // Phase 1 means no edit is in progress.
        werkzeugcode = 100;
        phase_setzen(1);
        teilneuzeichnen = 0;
        fenster->Figurzeichnen();
        // Moves the pointer to a corner away from every element, keeping zeigerx and zeigery in
        // step with the real mouse position.
        bewegen(5, 5);
    }

    void TearDown() override
    {
        // The hook is removed first because its lambda captures this fixture, which is about to be
        // torn down.
        mauszeiger_ersetzen(nullptr, nullptr);
        fenster.reset();
        speicher_leeren();
        werkzeugcode = 0;
        phase_setzen(1);
        fensteraktiv = 0;
    }

    // zeigerx and zeigery are updated before the event, so the cursor hook and the mouse event
    // report the same point.
    void bewegen(int x, int y)
    {
        zeigerx = x;
        zeigery = y;
        QTest::mouseMove(flaeche, QPoint(x, y));
    }
    void druecken(int x, int y, Qt::KeyboardModifiers tasten = Qt::NoModifier)
    {
        bewegen(x, y);
        QTest::mousePress(flaeche, Qt::LeftButton, tasten, QPoint(x, y));
    }
    void loslassen(int x, int y, Qt::KeyboardModifiers tasten = Qt::NoModifier)
    {
        // Releases where given without a move event; callers move there first when that matters.
        QTest::mouseRelease(flaeche, Qt::LeftButton, tasten, QPoint(x, y));
    }
    void klick(int x, int y, Qt::KeyboardModifiers tasten = Qt::NoModifier)
    {
        druecken(x, y, tasten);
        loslassen(x, y, tasten);
    }
    // A drag in a few steps with the button held.
    void ziehen(int x1, int y1, int x2, int y2, Qt::KeyboardModifiers tasten = Qt::NoModifier)
    {
        druecken(x1, y1, tasten);
        for (int k = 1; k <= 4; ++k)
            bewegen(x1 + (x2 - x1) * k / 4, y1 + (y2 - y1) * k / 4);
        loslassen(x2, y2, tasten);
    }

    // Creates a full 360-degree arc with equal radii. Its undo state is set to the current level
    // so that linien and the tests treat it as live. A new element takes the number objektanzahl,
    // which is returned.
    static int32_t kreis(double cx, double cy, double r)
    {
        bogen_anlegen(0, cx, cy, r, r, 0, 360, 0);
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        return objektanzahl;
    }
    static int32_t linie(double x1, double y1, double x2, double y2)
    {
        linie_anlegen(0, x1, y1, x2, y2);
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        return objektanzahl;
    }
    // The live lines in drawing order.
    static std::vector<Linie> linien()
    {
        std::vector<Linie> l;
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            const TUndomarke z = undozustand(i);
            // Only elements whose undo state lies in 1 to undostufe are live. Undone or deleted
            // elements and anything that is not a line are skipped.
            if (z <= 0 || z > undostufe || objektart(i) != art_linie)
                continue;
            Linie e{};
            linienpunkte(i, e.x1, e.y1, e.x2, e.y2);
            l.push_back(e);
        }
        return l;
    }
    // Reads the mark array directly rather than through a helper.
    static std::vector<int32_t> ausgewaehlt()
    {
        std::vector<int32_t> a;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (auswahlmarken[size_t(i)] != 0)
                a.push_back(i);
        return a;
    }
    // Undo brings the drawing back, redo the edit again.
    static void rueckgaengig_und_wieder(const std::vector<Linie> &vorher,
                                        const std::vector<Linie> &nachher)
    {
        rueckgaengig();
        EXPECT_EQ(linien(), vorher);
        wiederherstellen();
        EXPECT_EQ(linien(), nachher);
    }
    // Reads a pixel of the surface's buffer. White means nothing is drawn there.
    bool weiss(int x, int y) const { return flaeche->Bildschirm().pixel(x, y) == qRgb(255, 255, 255); }

    std::unique_ptr<TFenster> fenster;
    TZeichenflaeche *flaeche = nullptr;
    int zeigerx = 5, zeigery = 5;
};

TEST_F(Auswahlwerkzeug, KlickWaehltEinElementLeererKlickHebtAuf)
{
    // Circles: a click on a line shows its points for editing instead.
    const int32_t a = kreis(150, 140, 40);
    const int32_t b = kreis(150, 240, 40);
    fenster->Figurzeichnen();
    // Circle a has its centre at (150, 140) and radius 40, so y 101 is just inside its top at y
    // 100.
    klick(150, 101);
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{a});
    EXPECT_EQ(auswahlvorhanden, 1);
    // A selection made by a click draws the selection frame.
    EXPECT_EQ(rahmengezeichnet, 1);
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(aktuelle_phase(), 1);
    // A press beside the selection only deselects, even on another element; the next click
    // picks that one alone.
    klick(150, 200);
    EXPECT_TRUE(ausgewaehlt().empty());
    EXPECT_EQ(rahmengezeichnet, 0);
    // The same point again, now with nothing selected: it hits the top of circle b, at y 200.
    klick(150, 200);
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{b});
    // The hit index and the click position are recorded for the picked element.
    EXPECT_EQ(trefferindex, 1);
    EXPECT_EQ(letzterklickx, 150);
    // A click on empty surface without a selection selects nothing.
    klick(400, 300);
    EXPECT_TRUE(ausgewaehlt().empty());
    // A second empty click still selects nothing and leaves auswahlvorhanden at 0.
    klick(400, 300);
    EXPECT_TRUE(ausgewaehlt().empty());
    EXPECT_EQ(auswahlvorhanden, 0);
}

// A picked line shows its two end points for editing.
TEST_F(Auswahlwerkzeug, LinieZeigtIhrePunkteZurBearbeitung)
{
    const int32_t a = linie(100, 100, 200, 100);
    klick(150, 100);
    // The line is selected, and its two end points become the edit points.
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{a});
    EXPECT_EQ(zaunaktiv, 1);
    EXPECT_EQ(zaunpunktanzahl, 2);
}

TEST_F(Auswahlwerkzeug, ShiftFuegtHinzuUndNimmtWeg)
{
    const int32_t a = linie(100, 100, 200, 100);
    const int32_t b = linie(100, 200, 200, 200);
    const int32_t c = linie(300, 100, 400, 100);
    klick(150, 100);
    // Shift adds b to the selection instead of replacing it.
    klick(150, 200, Qt::ShiftModifier);
    EXPECT_EQ(ausgewaehlt(), (std::vector<int32_t>{a, b}));
    EXPECT_EQ(aktuelle_phase(), 1); // no drag follows a Shift press
    klick(350, 100, Qt::ShiftModifier);
    EXPECT_EQ(ausgewaehlt(), (std::vector<int32_t>{a, b, c}));
    // Shift on an element that is already selected removes it.
    klick(150, 100, Qt::ShiftModifier);
    EXPECT_EQ(ausgewaehlt(), (std::vector<int32_t>{b, c}));
    // With a gone, the bounds come from b (y 200) and c (y 100).
    EXPECT_EQ(auswahlminy, 100);
    EXPECT_EQ(auswahlmaxy, 200);
}

// Corners of the drag and whether the inside line and the crossing line are expected to be
// selected.
struct Rahmenfall {
    const char *name;
    int x1, y1, x2, y2;
    bool drinnen, kreuzend;
};

class Rahmenauswahl : public Auswahlwerkzeug, public ::testing::WithParamInterface<Rahmenfall> {};

TEST_P(Rahmenauswahl, RichtungEntscheidet)
{
    const Rahmenfall &f = GetParam();
    // The inside line lies within every frame that contains x 120 to 180 at y 120. The crossing
    // line runs from x 180 to 320 at y 160, past the right side (x 250) of the frames below. The
    // third line lies outside every frame.
    const int32_t drinnen = linie(120, 120, 180, 120);
    const int32_t kreuzend = linie(180, 160, 320, 160);
    const int32_t draussen = linie(400, 300, 450, 300);
    (void)draussen;
    ziehen(f.x1, f.y1, f.x2, f.y2);
    std::vector<int32_t> erwartet;
    if (f.drinnen)
        erwartet.push_back(drinnen);
    if (f.kreuzend)
        erwartet.push_back(kreuzend);
    EXPECT_EQ(ausgewaehlt(), erwartet);
    // The frame holds the corners in drag order, not sorted; for example, the leftward case gives
    // {250, 200, 100, 100}.
    EXPECT_EQ(auswahlrechteck, (std::array<double, 4>{double(f.x1), double(f.y1), double(f.x2),
                                                      double(f.y2)}));
    EXPECT_EQ(aktuelle_phase(), 1);
    // The selection frame is drawn only when the drag selected something.
    EXPECT_EQ(rahmengezeichnet, erwartet.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Rahmenauswahl,
    ::testing::Values(Rahmenfall{"FensterNachRechtsUnten", 100, 100, 250, 200, true, false},
                      Rahmenfall{"FensterNachRechtsOben", 100, 200, 250, 100, true, false},
                      Rahmenfall{"KreuzNachLinks", 250, 200, 100, 100, true, true},
                      Rahmenfall{"KreuzSenkrecht", 170, 100, 170, 200, true, false},
                      Rahmenfall{"ZweiPixelSindEinRahmen", 500, 50, 502, 50, false, false},
                      Rahmenfall{"LeererRahmen", 500, 50, 560, 90, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Auswahlwerkzeug, EinPixelIstEinKlick)
{
    const int32_t a = linie(100, 100, 200, 100);
    // A one-pixel move before the release still counts as a click and picks the line.
    druecken(150, 100);
    bewegen(151, 101);
    loslassen(151, 101);
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{a});
}

TEST_F(Auswahlwerkzeug, RahmenBeendetPunktbearbeitungShiftBeimLoslassenErgaenzt)
{
    const int32_t a = linie(100, 100, 200, 100);
    const int32_t b = linie(100, 300, 200, 300);
    // Line a under point edit, its end points as edit points.
    auswahlmarken[size_t(a)] = 1;
    gefundenesobjekt = a;
    zaunaktiv = 1;
    zaunpunktanzahl = 2;
    zaunpunktex = {0, 100, 200};
    zaunpunktey = {0, 100, 100};
    // Phase 2 shows that a frame drag has begun instead of a point edit.
    druecken(50, 250); // misses the edit points and the line: a frame follows
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(aktuelle_phase(), 2);
    bewegen(150, 280);
    shifttaste = 1; // Shift pressed during the drag
    bewegen(250, 350);
    // Shift held when the frame ends adds b, which lies inside the frame (50,250)-(250,350), to a,
    // and ends point editing.
    loslassen(250, 350, Qt::ShiftModifier);
    EXPECT_EQ(zaunaktiv, 0);
    EXPECT_EQ(ausgewaehlt(), (std::vector<int32_t>{a, b}));
}

TEST_F(Auswahlwerkzeug, DruckAufEinenBearbeitungspunkt)
{
    const int32_t a = linie(100, 100, 200, 100);
    auswahlmarken[size_t(a)] = 1;
    gefundenesobjekt = a;
    zaunaktiv = 1;
    zaunpunktanzahl = 2;
    zaunpunktex = {0, 100, 200};
    zaunpunktey = {0, 100, 100};
    // (203, 97) is three pixels from point 2 at (200, 100). The press starts an edit of that
    // point, reported as 606 with point number 2.
    druecken(203, 97);
    EXPECT_EQ(werkzeugcode, 606);
    EXPECT_EQ(bearbeitungspunktnr, 2);
    EXPECT_EQ(aktuelle_phase(), 2);
    // The edit is cancelled before the release, so the release changes nothing.
    auswahlwerkzeug_abbrechen();
    loslassen(203, 97);
    // Away from the points but on the line the press moves the edited element.
    werkzeugcode = 100;
    phase_setzen(1);
    druecken(150, 100);
    EXPECT_EQ(werkzeugcode, griff_verschieben);
    loslassen(150, 100);
}

TEST_F(Auswahlwerkzeug, ZiehenVerschiebtMitVorschau)
{
    linie(100, 100, 200, 100);
    linie(100, 140, 200, 140);
    fenster->Figurzeichnen();
    // The window (90,90)-(210,150) contains both lines.
    ziehen(90, 90, 210, 150); // select both
    const auto vorher = linien();
    ASSERT_EQ(ausgewaehlt().size(), 2u);

    // A press on the body of the selection starts a move; the pointer then travels (40, 30).
    druecken(130, 100);
    EXPECT_EQ(werkzeugcode, griff_verschieben);
    bewegen(150, 115);
    bewegen(170, 130);
    // The preview shows both lines shifted by (40, 30) in XOR; nothing has moved yet.
    EXPECT_FALSE(weiss(150, 130));
    EXPECT_FALSE(weiss(150, 170));
    EXPECT_EQ(linien(), vorher);
    loslassen(170, 130);
    EXPECT_EQ(werkzeugcode, 100);
    // Each line moved by (40, 30), for example (100,100) to (140,130).
    const std::vector<Linie> nachher{{140, 130, 240, 130}, {140, 170, 240, 170}};
    EXPECT_EQ(linien(), nachher);
    EXPECT_EQ(auswahlminx, 140);
    // The repaint shows the lines at their new place only; the preview is gone.
    EXPECT_TRUE(weiss(120, 100));
    EXPECT_FALSE(weiss(150, 130));
    rueckgaengig_und_wieder(vorher, nachher);
}

TEST_F(Auswahlwerkzeug, LoslassenOhneBewegungBrichtAb)
{
    linie(100, 100, 200, 100);
    linie(100, 200, 200, 200);
    ziehen(90, 90, 210, 210);
    const auto vorher = linien();
    // A press and release on the bottom-right handle with no move in between changes nothing and
    // keeps both lines selected.
    klick(200, 200); // the bottom-right handle
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(linien(), vorher);
    EXPECT_EQ(ausgewaehlt().size(), 2u);
    klick(150, 100); // the body
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(linien(), vorher);
}

struct Grifffall {
    const char *name;
    // The pressed point, which lies on one of the handles of the box (100,100)-(200,200).
    int x, y;          // hot spot pressed
    int zielx, ziely;  // release point
    // The handle code expected right after the press.
    uint16_t code;
    std::vector<Linie> ergebnis; // the two lines (100,100)-(200,100) and (100,200)-(200,200)
};
void PrintTo(const Grifffall &f, std::ostream *os) { *os << f.name; }

class Griffe : public Auswahlwerkzeug, public ::testing::WithParamInterface<Grifffall> {};

TEST_P(Griffe, SkalierenUmDieGegenseite)
{
    const Grifffall &f = GetParam();
    linie(100, 100, 200, 100);
    linie(100, 200, 200, 200);
    ziehen(90, 90, 210, 210);
    const auto vorher = linien();
    druecken(f.x, f.y);
    EXPECT_EQ(werkzeugcode, f.code);
    for (int k = 1; k <= 3; ++k)
        bewegen(f.x + (f.zielx - f.x) * k / 3, f.y + (f.ziely - f.y) * k / 3);
    loslassen(f.zielx, f.ziely);
    EXPECT_EQ(werkzeugcode, 100);
    const auto nachher = linien();
    ASSERT_EQ(nachher.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(nachher[k].x1, f.ergebnis[k].x1, 1e-9);
        EXPECT_NEAR(nachher[k].y1, f.ergebnis[k].y1, 1e-9);
        EXPECT_NEAR(nachher[k].x2, f.ergebnis[k].x2, 1e-9);
        EXPECT_NEAR(nachher[k].y2, f.ergebnis[k].y2, 1e-9);
    }
    rueckgaengig_und_wieder(vorher, nachher);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Griffe,
    ::testing::Values(
        // The bottom-right corner to half the width halves both axes about the top-left
        // corner, whatever the y of the release.
        Grifffall{"EckeUntenRechtsHalb", 200, 200, 150, 333, griff_untenrechts,
                  {{100, 100, 150, 100}, {100, 150, 150, 150}}},
        Grifffall{"EckeObenLinks", 100, 100, 10, 20, griff_obenlinks,
                  {{10, 10, 200, 10}, {10, 200, 200, 200}}},
        Grifffall{"RechterRandDoppelt", 200, 150, 300, 150, griff_rechts,
                  {{100, 100, 300, 100}, {100, 200, 300, 200}}},
        Grifffall{"ObererRand", 150, 100, 150, 50, griff_oben,
                  {{100, 50, 200, 50}, {100, 200, 200, 200}}},
        Grifffall{"UntererRand", 150, 200, 150, 150, griff_unten,
                  {{100, 100, 200, 100}, {100, 150, 200, 150}}},
        // Pulled across the kept side the selection is mirrored; the kept edge stays.
        Grifffall{"LinkerRandUeberDieGegenseite", 100, 150, 250, 150, griff_links,
                  {{250, 100, 200, 100}, {250, 200, 200, 200}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Auswahlwerkzeug, SenkrechteLinieHatNurObenUndUnten)
{
    linie(100, 100, 100, 200);
    // The box has zero width, so only the top and bottom handles are offered.
    ziehen(90, 90, 110, 210);
    ASSERT_EQ(auswahlvorhanden, 1);
    druecken(100, 100);
    EXPECT_EQ(werkzeugcode, griff_oben);
    loslassen(100, 100);
    // Two pixels beside (100, 200) still hit the bottom handle.
    druecken(102, 200);
    EXPECT_EQ(werkzeugcode, griff_unten);
    loslassen(102, 200);
    // The corners and side handles do not exist: a press at the side is the body.
    druecken(99, 150);
    EXPECT_EQ(werkzeugcode, griff_verschieben);
    loslassen(99, 150);
}

TEST_F(Auswahlwerkzeug, ZehnmalF8BringtDenGriffpunktZurueck)
{
    linie(100, 100, 200, 100);
    linie(100, 200, 200, 200);
    ziehen(90, 90, 210, 210);
    // A press with Ctrl starts a move that copies the selection.
    druecken(150, 150, Qt::ControlModifier);
    ASSERT_EQ(werkzeugcode, griff_verschieben);
    ASSERT_EQ(strgtaste, 1);
    bewegen(160, 160);
    // The grab point held after the first move, to be compared once the F8 presses have cycled
    // back.
    const double x1 = punktx1, y1 = punkty1;
    auto f8 = [] {
        // The key goes to the widget that has focus, as a real key press would.
        QWidget *ziel = QApplication::focusWidget();
        ASSERT_NE(ziel, nullptr);
        QTest::keyClick(ziel, Qt::Key_F8);
    };
    // The first step takes the top-left corner of the box as the grab point.
    f8();
    EXPECT_EQ(punktx1, 100);
    EXPECT_EQ(punkty1, 100);
    EXPECT_EQ(strgtaste, 0); // the copy of a Ctrl+drag ends with the first step
    // Nine more presses bring the grab point back to where it started and reset the counter.
    for (int k = 2; k <= 10; ++k)
        f8();
    EXPECT_EQ(punktx1, x1);
    EXPECT_EQ(punkty1, y1);
    EXPECT_EQ(griffpunktzaehler, 0);
    // Released, the selection moves by the cursor's way from the grab point.
    loslassen(160, 160);
    // The grab point is back at its start, so the release moves both lines by the pointer's way
    // from (150,150) to (160,160), that is (10, 10).
    EXPECT_EQ(linien(), (std::vector<Linie>{{110, 110, 210, 110}, {110, 210, 210, 210}}));
}

TEST_F(Auswahlwerkzeug, StrgZiehenVerschiebtDieKopie)
{
    linie(100, 100, 200, 100);
    klick(150, 100);
    const auto vorher = linien();
    // Ctrl held during the drag copies the selected line and moves the copy 50 down.
    ziehen(150, 100, 150, 150, Qt::ControlModifier);
    // The original stays where it was; its copy moved and is the selection now.
    EXPECT_EQ(linien(), (std::vector<Linie>{{100, 100, 200, 100}, {100, 150, 200, 150}}));
    ASSERT_EQ(ausgewaehlt().size(), 1u);
    Linie kopie{};
    linienpunkte(ausgewaehlt()[0], kopie.x1, kopie.y1, kopie.x2, kopie.y2);
    EXPECT_EQ(kopie, (Linie{100, 150, 200, 150}));
    // nachher is read after the drag, so it includes the moved copy.
    rueckgaengig_und_wieder(vorher, linien());
}

TEST_F(Auswahlwerkzeug, SpiegelnMitZweiKlicks)
{
    linie(100, 100, 200, 150);
    klick(150, 125);
    const auto vorher = linien();
    // Switches to tool code 601 in phase 1; two clicks then give the axis.
    werkzeugcode = 601;
    phase_setzen(1);
    klick(300, 10); // the first point of the axis
    EXPECT_EQ(aktuelle_phase(), 2);
    bewegen(300, 200);
    // The axis runs vertically along x 300.
    bewegen(300, 400);
    // The preview shows the mirrored line across x = 300 and the axis.
    EXPECT_FALSE(weiss(450, 125));
    EXPECT_FALSE(weiss(300, 300));
    klick(300, 400);
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(aktuelle_phase(), 1);
    ASSERT_EQ(linien().size(), 1u);
    // Mirroring across x 300 maps x 100 to 500 and x 200 to 400; y stays the same.
    EXPECT_NEAR(linien()[0].x1, 500, 1e-9);
    EXPECT_NEAR(linien()[0].y1, 100, 1e-9);
    EXPECT_NEAR(linien()[0].x2, 400, 1e-9);
    EXPECT_NEAR(linien()[0].y2, 150, 1e-9);
    // The repaint took the preview and the axis off.
    EXPECT_TRUE(weiss(300, 300));
    rueckgaengig_und_wieder(vorher, linien());
}

TEST_F(Auswahlwerkzeug, DruckBeiOffenerDrehungBrichtSieAb)
{
    const int32_t a = linie(100, 100, 200, 100);
    (void)a;
    auto *knopf = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("SpeedButton24")));
    ASSERT_NE(knopf, nullptr);
    // Counts the clicks on the button that the press triggers.
    QSignalSpy abbruch(knopf, &QAbstractButton::clicked);
    // Tool code 600 in phase 1 when the press arrives.
    werkzeugcode = 600;
    phase_setzen(1);
    klick(150, 100);
    // The press clicked that button once and selected nothing, although it landed on the line.
    EXPECT_EQ(abbruch.count(), 1);
    EXPECT_TRUE(ausgewaehlt().empty());
}

TEST_F(Auswahlwerkzeug, BlattZiehenVerschiebtAllesAndere)
{
    linie(150, 100, 200, 100);
    linie(150, 200, 250, 200);
    // A move before the sheet drag, to be undone after it.
    klick(180, 100);
    // The first line moves by (−10, −10) to (140,90)-(190,90); this move is undone later.
    ziehen(180, 100, 170, 90);
    ASSERT_EQ(linien()[0], (Linie{140, 90, 190, 90}));
    // An empty click ends the selection, then the second line is selected alone.
    klick(500, 380);
    klick(200, 200);
    ASSERT_EQ(ausgewaehlt().size(), 1u);
    layoutmodus = 1;
    const int32_t altlinks = blattlinks, altoben = blattoben;
    const double altbreite = blattbreite, althoehe = blatthoehe;
    // The sheet spans x 100 to 400 and y 50 to 300, so (99, 150) lies on its left edge.
    blattlinks = 100, blattoben = 50, blattbreite = 300, blatthoehe = 250;
    ansichtsnamen[3] = QStringLiteral("Drei");
    // Views 3 and 13 and sheet 2 are placed so that their shift can be checked.
    ansichten[3].links = 500;
    ansichten[3].oben = 600;
    ansichtsnamen[13] = QStringLiteral("Dreizehn");
    ansichten[13].links = 500;
    blattanzahl = 2;
    aktivesblatt = 1;
    blatttabelle[2].x = 1000;
    blatttabelle[2].y = 2000;
    koordinatenursprungx = 10;
    koordinatenursprungy = 20;
    fenster->Figurzeichnen();

    // A press on the sheet edge starts a sheet move with an outline preview.
    druecken(99, 150); // on the sheet's left edge
    EXPECT_EQ(blattverschieben, 1);
    EXPECT_EQ(werkzeugcode, griff_verschieben);
    EXPECT_EQ(umrissvorschau, 1);
    bewegen(110, 160);
    bewegen(129, 170);
    // The drag is (30, 20), so everything else moves by (−30, −20).
    loslassen(129, 170);
    // Everything but the sheet moves the other way: elements, all named views, the other
    // sheets and the coordinate origin; the selection stays as it was.
    EXPECT_EQ(linien(), (std::vector<Linie>{{110, 70, 160, 70}, {120, 180, 220, 180}}));
    EXPECT_EQ(ausgewaehlt().size(), 1u);
    EXPECT_EQ(ansichten[3].links, 470);
    EXPECT_EQ(ansichten[3].oben, 580);
    EXPECT_EQ(ansichten[13].links, 470);
    EXPECT_EQ(blatttabelle[2].x, 970);
    EXPECT_EQ(blatttabelle[2].y, 1980);
    // Origin 10 − 30 = −20 and 20 − 20 = 0.
    EXPECT_EQ(koordinatenursprungx, -20);
    EXPECT_EQ(koordinatenursprungy, 0);
    EXPECT_EQ(blattverschieben, 0);
    EXPECT_EQ(werkzeugcode, 100);
    // The earlier move undone: the line is back where it was, in the shifted drawing.
    rueckgaengig();
    // Undo moves the first line back by (10, 10), from (110, 70) to (120, 80), still in the
    // shifted drawing.
    EXPECT_EQ(linien(), (std::vector<Linie>{{120, 80, 170, 80}, {120, 180, 220, 180}}));

    // These sheet and view globals are not reset by SetUp, so the test puts them back itself.
    ansichtsnamen[3].clear();
    ansichtsnamen[13].clear();
    blattanzahl = 1;
    blattlinks = altlinks, blattoben = altoben, blattbreite = altbreite, blatthoehe = althoehe;
}

TEST_F(Auswahlwerkzeug, EbeneVerschiebenNimmtDieGanzeEbeneMit)
{
    const int32_t a = linie(100, 100, 200, 100);
    linie(100, 150, 200, 150);
    const int32_t andere = linie(100, 200, 200, 200);
    // The third line goes to layer 2 and must stay where it is.
    ebene_setzen(andere, 2);
    const int32_t hilfslinie = linie(300, 300, 400, 300);
    // The line with style 55 is treated as a construction line here; it stays put because
    // construction lines are set as not movable below.
    linienstil_setzen(hilfslinie, 55);
    klick(150, 100);
    ASSERT_EQ(ausgewaehlt(), std::vector<int32_t>{a});
    const auto vorher = linien();
    ebenenverschiebemodus = 1;
    // Layer move mode with unterebenenumfang 0. A press on the selected line then moves the
    // elements of its layer.
    unterebenenumfang = 0;
    hilfslinienverschiebbar = 0;
    druecken(150, 100);
    EXPECT_EQ(werkzeugcode, griff_verschieben);
    EXPECT_EQ(umrissvorschau, 1);
    bewegen(160, 110);
    // A move of (10, 10).
    loslassen(160, 110);
    // The live elements of the active layer follow; construction lines stay unless movable.
    const std::vector<Linie> nachher{
        {110, 110, 210, 110}, {110, 160, 210, 160}, {100, 200, 200, 200}, {300, 300, 400, 300}};
    EXPECT_EQ(linien(), nachher);
    rueckgaengig_und_wieder(vorher, nachher);
    ebenenverschiebemodus = 0;
}

struct Ausrichtbefehl {
    const char *name;
    // A TFenster menu handler that takes the sender; the test calls it directly.
    void (TFenster::*befehl)(QObject *);
    std::vector<Linie> ergebnis; // of (0,0)-(10,0) and (50,40)-(70,40)
};
void PrintTo(const Ausrichtbefehl &f, std::ostream *os) { *os << f.name; }

class Ausrichten : public Auswahlwerkzeug, public ::testing::WithParamInterface<Ausrichtbefehl> {};

TEST_P(Ausrichten, MenuebefehlRichtetAusUndIstRueckgaengig)
{
    const Ausrichtbefehl &f = GetParam();
    // The box spans x 100 to 170 and y 100 to 140, with its centre at (135, 120).
    linie(100, 100, 110, 100);
    linie(150, 140, 170, 140);
    ziehen(90, 90, 180, 150);
    ASSERT_EQ(ausgewaehlt().size(), 2u);
    const auto vorher = linien();
    (fenster.get()->*f.befehl)(nullptr);
    EXPECT_EQ(linien(), f.ergebnis);
    rueckgaengig_und_wieder(vorher, f.ergebnis);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Ausrichten,
    ::testing::Values(
        Ausrichtbefehl{"Links", &TFenster::Links1Click, {{100, 100, 110, 100}, {100, 140, 120, 140}}},
        Ausrichtbefehl{"Oben", &TFenster::Oben1Click, {{100, 100, 110, 100}, {150, 100, 170, 100}}},
        Ausrichtbefehl{"Rechts", &TFenster::Rechts1Click, {{160, 100, 170, 100}, {150, 140, 170, 140}}},
        Ausrichtbefehl{"Unten", &TFenster::Unten1Click, {{100, 140, 110, 140}, {150, 140, 170, 140}}},
        Ausrichtbefehl{"Mittelpunkt", &TFenster::UmMittelpunktzentriert1Click,
                       {{130, 120, 140, 120}, {125, 120, 145, 120}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// Going back to the select tool presses the edit group's button.
TEST_F(Auswahlwerkzeug, PfeilaktivDruecktDieBearbeitungsgruppe)
{
    auto *knopf = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("Toolbutton158")));
    ASSERT_NE(knopf, nullptr);
    // The button is unchecked first, so its checked state afterwards proves that pfeilaktiv
    // pressed it.
    knopf->setChecked(false);
    fenster->pfeilaktiv();
    EXPECT_TRUE(knopf->isChecked());
    EXPECT_EQ(werkzeugcode, 100);
}
