// The frame cut-out: copying and cutting lines, open polylines, filled areas and arcs along a
// frame, also beyond the world's edge.
#include "auswahltest.h"

#include "editing/auswahl.h"
#include "editing/rahmenausschnitt.h"
#include "kernel/ansicht.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <cmath>

namespace {

// Checks rahmen_kopieren and rahmen_ausschneiden, which are called with a frame's two corners and
// either add copies of the inside pieces or replace the source by pieces. After each call the
// tests list the living objects of one kind through lebende and check piece counts, end points,
// summed lengths and selection marks. Tests that cut open an undo step first, so that rueckgaengig
// can bring the source back. P reaches a polygon's point record through datensatznummern, and
// SetUp sets five display switches to 1 after the base setup.
class Rahmenausschnitt : public AuswahlTest {
protected:
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // Each of the five switches is reached through a pointer to the global and set to 1, after
        // the base SetUp has done its own setup.
        for (uint8_t *s : {&linienanzeigen, &flaechenanzeigen, &schraffurenanzeigen,
                           &bitmapsanzeigen, &hilfslinienanzeigen})
            *s = 1;
    }
};

// Scans ids from 1 to objektanzahl in ascending order, so the result is sorted by id: the source
// created by the test comes first and pieces added by a frame operation follow, as
// OffenerZugGibtEinStueckJeLauf relies on with polygone[0] == p.
std::vector<int32_t> lebende(TObjektart art)
{
    std::vector<int32_t> a;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objekt_lebt(i) && objektart(i) == art)
            a.push_back(i);
    return a;
}

// Euclidean distance between the two ends read by linienpunkte; for (0, 50)-(200, 50) this gives
// 200, which the tests use to show that the pieces add up to the source.
double laenge(int32_t i)
{
    double x1, y1, x2, y2;
    linienpunkte(i, x1, y1, x2, y2);
    return std::hypot(x2 - x1, y2 - y1);
}

// Maps an object id through datensatznummern to its record in polygonliste; it is only meaningful
// for ids of polygon objects.
Tpolygondaten &P(int32_t i) { return *polygonliste[datensatznummern[size_t(i)]]; }

} // namespace

// Line from x 0 to 200 at y 50 and a frame over x 50..100: copying adds exactly one line (50,
// 50)-(100, 50), which carries the selection, while the source keeps its full length of 200 and
// loses its mark.
TEST_F(Rahmenausschnitt, KopierenSchneidetDieLinieAmRahmen)
{
    const int32_t l = neue_linie(0, 50, 200, 50);
    auswaehlen({l});
    rahmen_kopieren(50, 0, 100, 100);
    const auto linien = lebende(art_linie);
    ASSERT_EQ(linien.size(), 2u);
    double x1, y1, x2, y2;
    linienpunkte(linien[1], x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 50);
    EXPECT_DOUBLE_EQ(x2, 100);
    EXPECT_EQ(auswahlmarke(l), 0);
    EXPECT_EQ(auswahlmarke(linien[1]), 1);
    EXPECT_DOUBLE_EQ(laenge(l), 200);
}

// Frame x 20..100, y 0..100: the first run enters at (20, 10) and leaves through the bottom edge
// at (50, 100), giving 3 points; the second enters at (70, 100), turns at (70, 20) and leaves at
// (100, 20), again 3 points.
TEST_F(Rahmenausschnitt, OffenerZugGibtEinStueckJeLauf)
{
    // In at the left, out at the bottom, in again, out at the right.
    const int32_t p = neues_polygon({{0, 10}, {50, 10}, {50, 200}, {70, 200}, {70, 20}, {200, 20}});
    rahmen_kopieren(20, 0, 100, 100);
    const auto polygone = lebende(art_polygon);
    ASSERT_EQ(polygone.size(), 3u);
    EXPECT_EQ(polygone[0], p);
    const Tpolygondaten &a = P(polygone[1]), &b = P(polygone[2]);
    ASSERT_EQ(a.punktzahl, 3);
    EXPECT_DOUBLE_EQ(a.xwerte[0], 20);
    EXPECT_DOUBLE_EQ(a.ywerte[2], 100);
    ASSERT_EQ(b.punktzahl, 3);
    EXPECT_DOUBLE_EQ(b.ywerte[0], 100);
    EXPECT_DOUBLE_EQ(b.xwerte[2], 100);
}

// The last argument -1 makes a filled area; the 200 by 200 square cut by the frame 50..100 gives
// one closed piece whose style stays negative and whose every point lies within the frame.
TEST_F(Rahmenausschnitt, GefuellteFlaecheWirdGeschlossenGeschnitten)
{
    neues_polygon({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, -1);
    rahmen_kopieren(50, 50, 100, 100);
    const auto polygone = lebende(art_polygon);
    ASSERT_EQ(polygone.size(), 2u);
    const Tpolygondaten &s = P(polygone[1]);
    EXPECT_LT(s.linienstil, 0);
    for (int k = 0; k < s.punktzahl; ++k) {
        EXPECT_GE(s.xwerte[size_t(k)], 50);
        EXPECT_LE(s.xwerte[size_t(k)], 100);
        EXPECT_GE(s.ywerte[size_t(k)], 50);
        EXPECT_LE(s.ywerte[size_t(k)], 100);
    }
}

// Cutting splits the line into 0..50, 50..100 and 100..200, which sum to 200; only the inside
// piece is selected. The arc at (300, 300) with radius 10 lies wholly outside the frame and stays
// a single arc.
TEST_F(Rahmenausschnitt, AusschneidenTeiltUndUndoBringtDieQuelleZurueck)
{
    const int32_t l = neue_linie(0, 50, 200, 50);
    neuer_bogen(300, 300, 10, 0, 360, 1); // far away: untouched
    // The undo step must be open before the cut so that rueckgaengig removes the pieces and
    // revives l, leaving l as the only living line.
    undoschritt_beginnen();
    rahmen_ausschneiden(50, 0, 100, 100);
    EXPECT_FALSE(objekt_lebt(l));
    const auto linien = lebende(art_linie);
    ASSERT_EQ(linien.size(), 3u);
    double summe = 0;
    int ausgewaehlt = 0;
    for (int32_t i : linien) {
        summe += laenge(i);
        ausgewaehlt += auswahlmarke(i);
    }
    EXPECT_DOUBLE_EQ(summe, 200);
    EXPECT_EQ(ausgewaehlt, 1);
    EXPECT_EQ(lebende(art_bogen).size(), 1u);
    rueckgaengig();
    EXPECT_TRUE(objekt_lebt(l));
    EXPECT_EQ(lebende(art_linie), std::vector<int32_t>{l});
}

// The line runs from -3000 to 5000 beyond weltbreite; after the cut its pieces still add up to
// rechts + 3000 and the rightmost end is still rechts, so the pieces outside the world are not
// shortened.
TEST_F(Rahmenausschnitt, LinieJenseitsDerWeltBleibtGanz)
{
    const double rechts = weltbreite + 5000;
    const int32_t l = neue_linie(-3000, 50, rechts, 50);
    undoschritt_beginnen();
    rahmen_ausschneiden(50, 0, 100, 100);
    EXPECT_FALSE(objekt_lebt(l));
    // ganzrechts starts at -1e300 so that the first end read is always larger.
    double summe = 0, ganzrechts = -1e300;
    for (int32_t i : lebende(art_linie)) {
        summe += laenge(i);
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        ganzrechts = std::max({ganzrechts, x1, x2});
    }
    EXPECT_DOUBLE_EQ(summe, rechts + 3000);
    EXPECT_DOUBLE_EQ(ganzrechts, rechts);
}

// Circle at (100, 100) with radius 50 and a frame from x 100: the right half is inside, but the
// circle starts at 0 degrees on the frame's side, so it forms two runs, 0..90 and 270..360, each
// sampled with at least 15 points.
TEST_F(Rahmenausschnitt, BogenWirdAlsZugGeschnitten)
{
    neuer_bogen(100, 100, 50, 0, 360, 1);
    rahmen_kopieren(100, 0, 200, 200);
    // From 0 to 90 degrees and from 270 to 360: two runs inside.
    const auto polygone = lebende(art_polygon);
    ASSERT_EQ(polygone.size(), 2u);
    for (int32_t i : polygone) {
        const Tpolygondaten &s = P(i);
        // Points may lie on the frame's left edge, hence the tolerance of 1e-9 below 100.
        EXPECT_GE(s.punktzahl, 15);
        for (int k = 0; k < s.punktzahl; ++k)
            EXPECT_GE(s.xwerte[size_t(k)], 100 - 1e-9);
    }
}

// With the frame equal to the line's own extent, the cut yields exactly one line, selected, so the
// ends touching the edge give no zero-length outside pieces.
TEST_F(Rahmenausschnitt, BeruehrungDesRandesGibtKeinStueck)
{
    // The frame is the line's own extent: its ends touch the outer regions only.
    const int32_t l = neue_linie(100, 40, 150, 70);
    undoschritt_beginnen();
    rahmen_ausschneiden(100, 40, 150, 70);
    EXPECT_FALSE(objekt_lebt(l));
    const auto linien = lebende(art_linie);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(auswahlmarke(linien[0]), 1);
}
