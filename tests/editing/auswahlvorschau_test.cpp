// XOR previews of the selection: each removes itself, follows the running transform and keeps
// pictures and dimensions where the transform leaves them.
#include "trefferzeichnung.h"

#include "editing/auswahl.h"
#include "editing/auswahlvorschau.h"
#include "editing/auswahlwerkzeug.h"
#include "kernel/ansichtszustand.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/clipping.h"
#include "kernel/darstellung.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/werkzeug.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"
#include "render/objektfang.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"

#include <QImage>

#include <string>

namespace {

// Fixture of the preview tests: a 1000×400 white surface registered as the drawing target, so a
// test can count the pixels a preview changed.
class Vorschau : public TrefferTest {
protected:
    void SetUp() override
    {
        TrefferTest::SetUp();
        // The previews draw on the registered drawing surface.
        flaeche = std::make_unique<TZeichenflaeche>();
        flaeche->resize(1000, 400);
        flaeche->Canvas().Brush.Color = clWhite;
        flaeche->Canvas().FillRect(Rect(0, 0, 1000, 400));
        ansichtsziele.Zeichenflaeche = flaeche.get();
        // Neutral transform inputs: no rotation, scale 1 about the origin, a mirror axis of zero
        // length, no measuring run and no part moving; each test sets only what it needs.
        drehpunktx = drehpunkty = 0;
        drehwinkel = 0;
        skalierfaktorx = skalierfaktory = 1;
        skalierfixpunktx = skalierfixpunkty = 0;
        spiegelachsex1 = spiegelachsey1 = spiegelachsex2 = spiegelachsey2 = 0;
        vorschaumessung = 0;
        teilverschieben = 0;
    }
    void TearDown() override
    {
        // The target is unregistered before the surface is destroyed, so the registry never holds
        // a pointer to a freed surface.
        ansichtsziele = TAnsichtsziele{};
        flaeche.reset();
        uhr_setzen(nullptr);
        TrefferTest::TearDown();
    }
    // Pixels that differ from white.
    int geaendert() const
    {
        // Counts over the whole image; after a preview is drawn a second time the result must be
        // 0, which shows the second drawing erased the first.
        int n = 0;
        for (int y = 0; y < bild().height(); ++y)
            for (int x = 0; x < bild().width(); ++x)
                n += bild().pixel(x, y) != qRgb(255, 255, 255);
        return n;
    }
    bool gesetzt(int x, int y) const { return bild().pixel(x, y) != qRgb(255, 255, 255); }

    // Bildschirm gives the surface's image, which is what the pixel checks read.
    const QImage &bild() const { return flaeche->Bildschirm(); }
    std::unique_ptr<TZeichenflaeche> flaeche;
};

// Marks elements 1 to objektanzahl; elements created after the call are not marked.
void alles_markieren()
{
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarken[size_t(i)] = 1;
    auswahlvorhanden = 1;
}

// One parameter set: the name becomes the test's name, code goes into werkzeugcode, and dx, dy are
// passed to auswahlvorschau_zeichnen.
struct Vorschaufall {
    const char *name;
    uint16_t code;
    double dx, dy;
};

class VorschauZweimal : public Vorschau, public ::testing::WithParamInterface<Vorschaufall> {};

// Sets the rotate, mirror and scale inputs all at once, so whichever transform the tool code
// selects has something to draw, then checks that drawing twice leaves the surface white.
TEST_P(VorschauZweimal, ZweimalGezeichnetIstWeg)
{
    const Vorschaufall &f = GetParam();
    zeichnung_anlegen();
    alles_markieren();
    // An endless construction line, clipped to the surface before and after the transform.
    const int32_t gerade = neue_linie(100, 300, 200, 320, 65);
    // The line is created after alles_markieren, so it has to be marked on its own.
    auswahlmarken[size_t(gerade)] = 1;
    werkzeugcode = f.code;
    drehpunktx = 400, drehpunkty = 200, drehwinkel = -30;
    spiegelachsex1 = 500, spiegelachsey1 = 0, spiegelachsex2 = 520, spiegelachsey2 = 400;
    skalierfixpunktx = 100, skalierfixpunkty = 100, skalierfaktorx = 1.5, skalierfaktory = 0.5;
    teilverschieben = 1;
    // Element 1 keeps a part mark but loses its selection mark, and the frame is set, so the
    // part-moving path is drawn alongside the selected elements.
    teilmarke_setzen(1, 1);
    auswahlmarken[1] = 0;
    auswahlrechteck = {0, 0, 50, 50};

    auswahlvorschau_zeichnen(f.dx, f.dy);
    EXPECT_GT(geaendert(), 1000);
    // zeichnetgerade must be back at 0 once the first drawing is done.
    EXPECT_EQ(zeichnetgerade, 0);
    auswahlvorschau_zeichnen(f.dx, f.dy);
    EXPECT_EQ(geaendert(), 0);
}

// Only the moving case uses the displacement (13, -7); the others keep their elements in place and
// differ only by tool code.
INSTANTIATE_TEST_SUITE_P(Faelle, VorschauZweimal,
                         ::testing::Values(Vorschaufall{"Verschieben", 119, 13, -7},
                                           Vorschaufall{"Drehen", 600, 0, 0},
                                           Vorschaufall{"Spiegeln", 601, 0, 0},
                                           Vorschaufall{"SpiegelnPanel", 610, 0, 0},
                                           Vorschaufall{"Skalieren", 609, 0, 0},
                                           Vorschaufall{"Unveraendert", 100, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// The line along y = 10 moved by (5, 5) lies along y = 15, so (50, 15) is set and the old spot
// (50, 10) is left white.
TEST_F(Vorschau, VerschobeneLinieLiegtAmNeuenOrt)
{
    const int32_t linie = neue_linie(10, 10, 90, 10);
    auswaehlen({linie});
    werkzeugcode = 119;
    auswahlvorschau_zeichnen(5, 5);
    EXPECT_TRUE(gesetzt(50, 15));
    EXPECT_FALSE(gesetzt(50, 10));
}

TEST_F(Vorschau, AusgewaehlteHilfslinieFolgtDemCursor)
{
    // Construction lines that move with the selection are previewed where they will go.
    const int32_t hilfslinie = neue_linie(10, 10, 90, 10, 55);
    auswaehlen({hilfslinie});
    werkzeugcode = 119;
    // Moved 20 down, the line along y = 10 is drawn along y = 30.
    auswahlvorschau_zeichnen(0, 20);
    EXPECT_TRUE(gesetzt(50, 30));
    EXPECT_FALSE(gesetzt(50, 10));
}

TEST_F(Vorschau, BildBehaeltBeimSpiegelnSeineLage)
{
    // The picture spans x 10 to 90 and y 110 to 190. Mirrored across the vertical axis x = 500 it
    // would span x 910 to 990, so a pixel at x 990 stays white while the picture's own left edge
    // at x 10 is drawn.
    const int32_t bitmap = neue_bitmap(10, 110, 90, 110, 10, 190);
    auswaehlen({bitmap});
    werkzeugcode = 601;
    spiegelachsex1 = 500, spiegelachsey1 = 0, spiegelachsex2 = 500, spiegelachsey2 = 400;
    auswahlvorschau_zeichnen(0, 0);
    EXPECT_TRUE(gesetzt(10, 150));
    EXPECT_FALSE(gesetzt(990, 150));
}

TEST_F(Vorschau, BemassungBehaeltBeimSkalierenIhreGroesse)
{
    // With factor 2 about the origin the point (150, 100) would land on (300, 200); the dimension
    // is expected at (150, 100) and not at (300, 200).
    const int32_t mass = neue_bemassung(0, 100, 100, 200, 100, 100, 120, 200, 120);
    auswaehlen({mass});
    werkzeugcode = 609;
    skalierfaktorx = skalierfaktory = 2;
    auswahlvorschau_zeichnen(0, 0);
    EXPECT_TRUE(gesetzt(150, 100));
    EXPECT_FALSE(gesetzt(300, 200));
}

TEST_F(Vorschau, DrehungGegenDenUhrzeigersinn)
{
    // The rotate panel keeps the negated field: -90 turns the preview a quarter to the left.
    const int32_t linie = neue_linie(300, 200, 380, 200);
    auswaehlen({linie});
    werkzeugcode = 600;
    // The line runs from (300, 200) to (380, 200). Turned a quarter about its start it ends at
    // (300, 120), so (300, 150) lies on it and the old midpoint (340, 200) stays white.
    drehpunktx = 300, drehpunkty = 200, drehwinkel = -90;
    auswahlvorschau_zeichnen(0, 0);
    EXPECT_TRUE(gesetzt(300, 150)); // above the centre
    EXPECT_FALSE(gesetzt(340, 200));
}

// The frame spans x 50 to 100 and y 0 to 20, so it holds only the end (90, 10). Moved by 50 that
// end goes to (90, 60), and (89, 59) is a pixel just beside it.
TEST_F(Vorschau, TeilverschiebenBewegtNurPunkteImRahmen)
{
    const int32_t linie = neue_linie(10, 10, 90, 10);
    teilmarke_setzen(linie, 1);
    teilverschieben = 1;
    werkzeugcode = 119;
    auswahlrechteck = {50, 0, 100, 20};
    auswahlvorschau_zeichnen(0, 50);
    // The start stays, the end inside the frame moved down by 50.
    EXPECT_TRUE(gesetzt(10, 10));
    EXPECT_TRUE(gesetzt(89, 59));
}

TEST_F(Vorschau, MessdurchlaufZeichnetNichtsUndEndetNach150ms)
{
    for (int k = 0; k < 50; ++k)
        neue_linie(10, 10 + k, 90, 10 + k);
    alles_markieren();
    uint32_t uhr = 1000;
    int abfragen = 0;
    uhr_setzen([&] {
        ++abfragen;
        return uhr += 40;
    });
    vorschaumessung = 1;
    auswahlvorschau_zeichnen(0, 0);
    vorschaumessung = 0;
    EXPECT_EQ(geaendert(), 0);
    EXPECT_LT(abfragen, 10); // stopped after the first element past 150 ms
}

TEST_F(Vorschau, LangsamerMessdurchlaufWaehltDenUmriss)
{
    neue_linie(10, 10, 90, 10);
    alles_markieren();
    uint32_t uhr = 1000;
    // Each query jumps 101, so the measured drawing counts as slow and all three outline modes are
    // switched on; with the clock held still the next update switches the outline back off.
    uhr_setzen([&] { return uhr += 101; });
    auswahl_aktualisieren();
    EXPECT_EQ(umrissvorschau, 1);
    EXPECT_EQ(umrissvorschaudrehen, 1);
    EXPECT_EQ(umrissvorschauspiegeln, 1);
    EXPECT_EQ(geaendert(), 0);
    uhr_setzen([&] { return uhr; });
    auswahl_aktualisieren();
    EXPECT_EQ(umrissvorschau, 0);
}

TEST_F(Vorschau, UmrissDesVerschiebepanels)
{
    // The line's box spans x 10 to 90 and y 10 to 50. Shifted by (100, 100) it spans x 110 to 190
    // and y 110 to 150, so (150, 110) lies on its top edge and (110, 130) on its left edge.
    neue_linie(10, 10, 90, 50);
    alles_markieren();
    auswahl_aktualisieren();
    werkzeugcode = 608;
    verschiebungx = 100;
    verschiebungy = 100;
    auswahlumriss_zeichnen();
    EXPECT_TRUE(gesetzt(150, 110));  // top edge of the moved box
    EXPECT_TRUE(gesetzt(110, 130));  // its left edge
    EXPECT_FALSE(gesetzt(50, 10));
    // Drawing the outline a second time with the same inputs must erase it.
    auswahlumriss_zeichnen();
    EXPECT_EQ(geaendert(), 0);
}

TEST_F(Vorschau, KurvenLassenDiePunktlisteStehen)
{
    neuer_spline({{100, 100}, {150, 50}, {200, 100}, {250, 50}});
    neue_bezier(300, 100, 320, 20, 380, 20, 400, 100);
    neues_polygon({{500, 100}, {600, 100}, {550, 50}});
    alles_markieren();
    // These values in the shared point list must be unchanged after the curves and the polygon are
    // previewed.
    punktlistex[0] = 4711;
    punktlistey[3] = 815;
    werkzeugcode = 119;
    auswahlvorschau_zeichnen(3, 3);
    EXPECT_GT(geaendert(), 100);
    EXPECT_EQ(punktlistex[0], 4711);
    EXPECT_EQ(punktlistey[3], 815);
}

// ---- Drag feedback and cursor marks.

class Ziehvorschau : public Vorschau {
protected:
    // Drag fixture: a selection box from (100, 100) to (200, 200), snapping and outline previews
    // off, and no rubber-band position.
    void SetUp() override
    {
        Vorschau::SetUp();
        fangaktiv = 0;
        // The small cursor cross, away from the points the figures are checked at.
        fadenkreuz = 0;
        auswahlminx = auswahlminy = 100;
        auswahlmaxx = auswahlmaxy = 200;
        blattverschieben = 0;
        umrissvorschau = 0;
        // -1 is the value the cursor-mark test expects when nothing has been drawn.
        gummibandx = gummibandy = -1;
        phase_setzen(2);
    }
    // Puts back the cross and snapping, removes the cursor functions and lifts the cursor limit,
    // so later tests use the normal cursor.
    void TearDown() override
    {
        fadenkreuz = 1;
        fangaktiv = 1;
        mauszeiger_ersetzen(nullptr, nullptr);
        cursorbegrenzt = 0;
        phase_setzen(1);
        Vorschau::TearDown();
    }
};

// The point the drag goes to, with pixels that must be drawn and pixels that must stay white.
struct Figurfall {
    const char *name;
    uint16_t code;
    int x2, y2;
    std::vector<std::pair<int, int>> gesetzt, frei;
};

class Ziehfiguren : public Ziehvorschau, public ::testing::WithParamInterface<Figurfall> {};

// Every drag starts at (150, 150); each case expects the drag flag set, the rubber-band x at the
// drag's end, and ziehvorschau_loeschen to restore a white surface.
TEST_P(Ziehfiguren, FigurUndIhrLoeschen)
{
    const Figurfall &f = GetParam();
    werkzeugcode = f.code;
    punktx1 = punkty1 = 150;
    // The outline flags are on, so the mirroring and moving cases draw boxes instead of the
    // elements.
    umrissvorschau = umrissvorschauspiegeln = 1;
    auswahl_mausziehen(nullptr, f.x2, f.y2);
    EXPECT_EQ(mausgezogen, 1);
    EXPECT_EQ(gummibandx, f.x2);
    for (const auto &[x, y] : f.gesetzt)
        EXPECT_TRUE(gesetzt(x, y)) << x << "," << y;
    for (const auto &[x, y] : f.frei)
        EXPECT_FALSE(gesetzt(x, y)) << x << "," << y;
    ziehvorschau_loeschen();
    EXPECT_EQ(geaendert(), 0);
}

// Rahmen drags from (150, 150) to (250, 300): (200, 150) lies on the top edge and (250, 200) on
// the right one. ObererRand moves the top edge from y 100 up to 60. VerschiebeUmriss moves by (20,
// 30), giving a box from x 120 to 220 and y 130 to 230.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Ziehfiguren,
    ::testing::Values(
        Figurfall{"Rahmen", 100, 250, 300, {{200, 150}, {250, 200}}, {{100, 100}}},
        // A corner dragged exactly to the box's left edge: the rectangle reaches the
        // diagonal's end there (the bottom for 110).
        Figurfall{"EckeAmLinkenRand", griff_untenlinks, 100, 300, {{150, 100}, {150, 200}, {100, 150}}, {{150, 300}}},
        Figurfall{"EckeHalb", griff_untenrechts, 150, 300, {{125, 100}, {125, 150}, {150, 125}}, {{175, 200}}},
        Figurfall{"ObererRand", griff_oben, 150, 60, {{150, 60}, {150, 200}, {100, 130}}, {{150, 100}}},
        Figurfall{"RechterRand", griff_rechts, 260, 10, {{260, 150}, {230, 100}, {230, 200}}, {{200, 150}}},
        // The outline of a moved selection: the box shifted by the cursor's way.
        Figurfall{"VerschiebeUmriss", griff_verschieben, 170, 180, {{170, 130}, {120, 180}, {220, 180}}, {{150, 100}}},
        // The mirrored box across the axis x = 150 (onto itself) and the axis.
        Figurfall{"Spiegelumriss", 601, 150, 390, {{100, 120}, {200, 180}, {150, 300}}, {{250, 150}}}),
    [](const auto &info) { return std::string(info.param.name); });

// With the cursor limited to the surface, tool 130 only stores the position, while tool 132 draws
// a cross with a ring around the cursor point.
TEST_F(Ziehvorschau, ZeigermarkenDerUrsprungswerkzeuge)
{
    phase_setzen(1);
    cursorbegrenzt = 1;
    cursorbereich = Rect(0, 0, 1000, 400);
    mauszeiger_ersetzen([] { return TPoint{50, 50}; }, [](TPoint) {});
    // The colour pipette shows nothing, the origin tool its ring marker.
    werkzeugcode = 130;
    auswahl_mausbewegung(nullptr, 50, 50);
    EXPECT_EQ(geaendert(), 0);
    EXPECT_EQ(gummibandx, 50);
    werkzeugcode = 132;
    gummibandx = gummibandy = -1;
    auswahl_mausbewegung(nullptr, 50, 50);
    EXPECT_TRUE(gesetzt(42, 50));
    EXPECT_TRUE(gesetzt(50, 58));
    EXPECT_GT(geaendert(), 50); // the cross's 41 pixels and the ring
    auswahl_mausbewegung(nullptr, 50, 50); // erases the old mark, draws the same again
    zeigermarke_loeschen();
    gummibandx = gummibandy = -1;
    EXPECT_EQ(geaendert(), 0);
    // Outside the cursor's area no mark is drawn and the cursor is let go.
    mauszeiger_ersetzen([] { return TPoint{2000, 50}; }, [](TPoint) {});
    auswahl_mausbewegung(nullptr, 50, 50);
    EXPECT_EQ(geaendert(), 0);
    EXPECT_EQ(gummibandx, -1);
}

} // namespace
