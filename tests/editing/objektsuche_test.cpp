// Searches for the element under the cursor and the hit tests they use.
#include "speichertest.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "render/waehlbarkeit.h"
#include "kernel/ansicht.h"
#include "kernel/fangoptionen.h"
#include "kernel/objektanlegen.h"
#include "editing/objektsuche.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "platform/zeichenflaeche.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "render/objektfang.h"
#include "view/ansichtsziele.h"

#include <QByteArray>
#include <QImage>

#include <utility>
#include <vector>

namespace {

// Fixture for the search tests. SetUp and TearDown write module-level search settings, so a test
// that changes them does not affect the next one. TearDown also clears auswahlrechteck, which
// Punktinrechteck sets.
class Objektsuche : public SpeicherTest {
protected:
    void SetUp() override
    {
        SpeicherTest::SetUp();
        // The cases below are built around a pick radius of 5: a point exactly 5 away from a line
        // is not hit, and one 4 away is.
        fangradius = 5;
        // Zoom correction is off and its factor is 1, so pixel distances count as they are until
        // AnsichtUndZoomkorrektur switches it on.
        trimmpixelgroesseaktiv = 0;
        trimmpixelgroesse = 1;
    }
    void TearDown() override
    {
        trimmpixelgroesseaktiv = 0;
        fangradius = 5;
        auswahlrechteck = {0, 0, 0, 0};
        SpeicherTest::TearDown();
    }
};

// Presets nr to -1, so a case proves that linie_suchen wrote its result. In these tests 0 means
// nothing was hit.
int32_t gefunden(int32_t x, int32_t y, uint8_t mitpolygonen)
{
    int32_t nr = -1;
    linie_suchen(x, y, mitpolygonen, nr);
    return nr;
}

// Same as gefunden, but for linie_suchen2. The third argument is an element number that the search
// skips, and 0 skips nothing.
int32_t gefunden2(int32_t x, int32_t y, int32_t ausser)
{
    int32_t nr = -1;
    linie_suchen2(x, y, ausser, nr);
    return nr;
}

// The points go through the shared lists punktlistex/punktlistey and punktanzahl, which
// polygon_anlegen reads. The element is then stamped with the current undostufe, and its number,
// objektanzahl, is returned.
int32_t testpolygon(const std::vector<std::pair<double, double>> &punkte)
{
    for (size_t k = 0; k < punkte.size(); ++k) {
        punktlistex[k] = punkte[k].first;
        punktlistey[k] = punkte[k].second;
    }
    punktanzahl = uint16_t(punkte.size());
    polygon_anlegen(0);
    // Each element in these tests is stamped like this after it is created. One stamped with -1
    // counts as deleted and is not found, as NurWaehlbareMitGruppentiefe shows.
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

TEST_F(Objektsuche, LinieSuchen)
{
    const int32_t unten = testlinie(0, 12, 100, 12);
    const int32_t oben = testlinie(0, 18, 100, 18);
    struct Fall {
        const char *name;
        int32_t x, y, nr;
    };
    const Fall faelle[] = {
        {"gleich weit: die hoehere Nummer", 50, 15, oben},
        {"naeher an der unteren", 50, 14, unten},
        {"auf der Linie", 30, 12, unten},
        {"genau fangradius: nicht", 50, 23, 0},
        {"innerhalb fangradius", 50, 22, oben},
        {"ein Pixel hinter dem Ende", 101, 12, unten},
        {"zwei Pixel hinter dem Ende", 102, 12, 0},
        {"weit weg", 500, 500, 0},
    };
    // Without an exclusion, both searches must agree on every case.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(gefunden(f.x, f.y, 0), f.nr);
        EXPECT_EQ(gefunden2(f.x, f.y, 0), f.nr);
        // The search may touch auswahlfilteraus, but it must leave it at 0.
        EXPECT_EQ(auswahlfilteraus, 0);
    }
    // With the upper line excluded, the equally near lower one is returned.
    EXPECT_EQ(gefunden2(50, 15, oben), unten); // the excluded element
}

TEST_F(Objektsuche, AnsichtUndZoomkorrektur)
{
    // Half a drawing unit per pixel and a shifted view. The click at (50, 20) is 4 pixels from the
    // line, inside radius 5.
    pixelgroesse = 0.5;
    ansichtlinks = 100;
    ansichtoben = 200;
    // From (0, 24) to (100, 24) on the surface.
    const int32_t l = testlinie(0, 24, 100, 24);
    EXPECT_EQ(gefunden(50, 20, 0), l);
    // Picked at a zoom twice as close: the 4 pixels then count as 8.
    trimmpixelgroesse = 0.25;
    trimmpixelgroesseaktiv = 1;
    // suchzoomaktiv must be the very same variable as trimmpixelgroesseaktiv, so switching one
    // switches the search's zoom correction.
    EXPECT_EQ(&suchzoomaktiv, &trimmpixelgroesseaktiv);
    // Factor 0.5 / 0.25 = 2, so 4 pixels become 8, beyond 5. At (50, 22) the 2 pixels become 4,
    // which is still a hit.
    EXPECT_EQ(gefunden(50, 20, 0), 0);
    EXPECT_EQ(gefunden(50, 22, 0), l);
    // linie_suchen2 knows no zoom correction.
    EXPECT_EQ(gefunden2(50, 20, 0), l);
}

// A line with style 60 and a four-corner polygon. linie_suchen finds either one only when
// mitpolygonen is 1. For a polygon edge it also sets polygonkante, counted from 1: bottom edge 1,
// right edge 2, top edge 3.
TEST_F(Objektsuche, EndloseHilfslinieUndPolygonkanten)
{
    const int32_t hilfslinie = testlinie(0, 10, 100, 10);
    linienstil_setzen(hilfslinie, 60);
    const int32_t poly = testpolygon({{0, 50}, {100, 50}, {100, 90}, {0, 90}});
    struct Fall {
        const char *name;
        int32_t x, y;
        uint8_t mitpolygonen;
        int32_t nr, kante;
    };
    const Fall faelle[] = {
        {"Hilfslinie ohne Polygone", 50, 11, 0, 0, -1},
        {"Hilfslinie mit Polygonen", 50, 11, 1, hilfslinie, -1},
        {"Kante ohne Polygone", 50, 51, 0, 0, -1},
        {"erste Kante", 50, 51, 1, poly, 1},
        {"zweite Kante", 99, 70, 1, poly, 2},
        {"dritte Kante", 50, 88, 1, poly, 3},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Cleared per case, so a value left by the previous case cannot pass.
        polygonkante = 0;
        EXPECT_EQ(gefunden(f.x, f.y, f.mitpolygonen), f.nr);
        // A kante of -1 means this case does not check the edge.
        if (f.kante >= 0)
            EXPECT_EQ(polygonkante, f.kante);
    }
    EXPECT_EQ(gefunden2(50, 11, 0), hilfslinie); // every style
    EXPECT_EQ(gefunden2(50, 51, 0), 0);          // lines only
    // The snap's clip of endless lines is applied: the line reaches the surface's edges, well
    // beyond its stored end.
    EXPECT_EQ(gefunden(300, 11, 1), 0);
    // With a 400 × 300 surface, the clip stretches the line from x 0 to 400, so x 300 now lies on
    // it. ansichtsziele is reset afterwards because it would still point to this local surface.
    TZeichenflaeche flaeche;
    flaeche.resize(400, 300);
    ansichtsziele.Zeichenflaeche = &flaeche;
    EXPECT_EQ(gefunden(300, 11, 1), hilfslinie);
    ansichtsziele = TAnsichtsziele{};
}

TEST_F(Objektsuche, WandkantenGehoerenDazu)
{
    // The wall edge's number is read right after creation, before anything else is created.
    mauerkante_anlegen(0, 0, 30, 100, 30);
    const int32_t kante = objektanzahl;
    undozustand_setzen(kante, undostufe);
    mauerlinie_anlegen(0, 0, 40, 100, 40); // kind 11 is no pick target
    undozustand_setzen(objektanzahl, undostufe);
    // A wall edge is picked 1 away. The wall line is not picked even when the point lies exactly
    // on it.
    EXPECT_EQ(gefunden(50, 31, 0), kante);
    EXPECT_EQ(gefunden(50, 40, 0), 0);
    EXPECT_EQ(gefunden2(50, 31, 0), 0); // kind 1 only
}

// A free line, a line inside the group "Symbol 1", a deleted line (stamp -1) and a fixed line. The
// deleted and fixed lines are not found even when the point lies exactly on them.
TEST_F(Objektsuche, NurWaehlbareMitGruppentiefe)
{
    const int32_t frei = testlinie(0, 10, 100, 10);
    neuergruppenname = QStringLiteral("Symbol 1");
    gruppenanfang_anlegen();
    undozustand_setzen(objektanzahl, undostufe);
    const int32_t innen = testlinie(0, 20, 100, 20);
    gruppenende_anlegen();
    undozustand_setzen(objektanzahl, undostufe);
    const int32_t geloescht = testlinie(0, 30, 100, 30);
    undozustand_setzen(geloescht, -1);
    const int32_t fixiert = testlinie(0, 40, 100, 40);
    fixiermarke_setzen(fixiert, 1);

    EXPECT_EQ(gefunden(50, 30, 0), 0);
    EXPECT_EQ(gefunden(50, 40, 0), 0);
    EXPECT_EQ(gefunden(50, 12, 0), frei);
    // Members are judged by the name of the group begin the predicate saw last, which the
    // downward walk shows it after the members; with symbols hidden the next search leaves
    // the symbol's line alone.
    symboleanzeigen = 0;
    // Cleared so that the first search cannot rely on a name left from before.
    letztergruppenname.clear();
    EXPECT_EQ(gefunden(50, 20, 0), innen);
    EXPECT_EQ(letztergruppenname, QStringLiteral("Symbol 1"));
    // The same point as before, but now the predicate knows the group is a symbol and hidden.
    EXPECT_EQ(gefunden(50, 20, 0), 0);
    symboleanzeigen = 1;
    EXPECT_EQ(gefunden(50, 20, 0), innen);
    // Both names are shared state and are emptied for later tests.
    neuergruppenname.clear();
    letztergruppenname.clear();
}

// punktauflinie returns whether the point is within the radius and writes a distance into
// trefferabstand. Exactly 5 counts as a hit here, unlike linie_suchen. Each miss in these cases
// leaves 10. (11, 0) lies one past the end and reports 0, its distance to the line's extension.
TEST_F(Objektsuche, Punktauflinie)
{
    struct Fall {
        int32_t x, y;
        double l[4];
        bool treffer;
        double abstand;
    };
    const Fall faelle[] = {
        {5, 3, {0, 0, 10, 0}, true, 3},
        {5, 5, {0, 0, 10, 0}, true, 5},
        {5, 6, {0, 0, 10, 0}, false, 10},
        {11, 0, {0, 0, 10, 0}, true, 0},
        {12, 0, {0, 0, 10, 0}, false, 10},
        {3, 3, {0, 0, 10, 10}, true, 0},
        {0, 10, {0, 0, 10, 10}, false, 10}, // 7.07 away
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x << ", " << f.y);
        // Preset so that each case proves the call writes trefferabstand.
        trefferabstand = -1;
        EXPECT_EQ(punktauflinie(f.x, f.y, f.l[0], f.l[1], f.l[2], f.l[3]), f.treffer);
        EXPECT_NEAR(trefferabstand, f.abstand, 1e-9);
    }
}

// The frame is tested strictly: points on any of its four edges are outside, while (29.999,
// 39.999) is inside.
TEST_F(Objektsuche, Punktinrechteck)
{
    auswahlrechteck = {10, 20, 30, 40};
    struct Fall {
        double x, y;
        bool innen;
    };
    const Fall faelle[] = {{15, 25, true}, {10, 25, false}, {30, 25, false}, {15, 20, false},
                           {15, 40, false}, {9, 25, false}, {29.999, 39.999, true}};
    for (const Fall &f : faelle)
        EXPECT_EQ(punktinrechteck(f.x, f.y), f.innen) << f.x << ", " << f.y;
    // Dragged from right to left the frame is not sorted, and nothing lies inside.
    auswahlrechteck = {30, 40, 10, 20};
    EXPECT_FALSE(punktinrechteck(15, 25));
}

// A 4 × 4 white image, used as the content of every bitmap below.
QImage kleinesbild()
{
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::white);
    return bild;
}

// Two bitmaps overlap, an area fill covers 0..200, and a metafile covers 100..150. At (35, 35)
// both bitmaps contain the point, and the later one wins. The fill is never returned by
// bitmap_suchen, not even at (5, 5) or (190, 190).
TEST_F(Objektsuche, BitmapUndMetafileSuchen)
{
    bitmap_anlegen(0, kleinesbild(), 10, 10, 50, 10, 10, 40, 0);
    const int32_t unten = objektanzahl;
    undozustand_setzen(unten, undostufe);
    // A slanted parallelogram above it: corners (30, 20), (70, 30), (30, 60).
    bitmap_anlegen(0, kleinesbild(), 30, 20, 70, 30, 30, 60, 0);
    const int32_t oben = objektanzahl;
    undozustand_setzen(oben, undostufe);
    flaechenfuellungaktiv = 1;
    bitmap_anlegen(0, kleinesbild(), 0, 0, 200, 0, 0, 200, 0);
    const int32_t fuellung = objektanzahl;
    undozustand_setzen(fuellung, undostufe);
    ASSERT_EQ(objektart(fuellung), art_flaechenfuellung);
    metafile_anlegen(0, QByteArray("WMF"), 100, 100, 150, 100, 100, 150);
    const int32_t meta = objektanzahl;
    undozustand_setzen(meta, undostufe);

    struct Fall {
        int32_t x, y, bitmap, metafile;
    };
    const Fall faelle[] = {
        {15, 15, unten, 0},  {35, 35, oben, 0},  {60, 50, oben, 0}, // (60, 50) lies in the slanted part
        {45, 15, unten, 0},  {5, 5, 0, 0},       {120, 120, 0, meta},
        {190, 190, 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x << ", " << f.y);
        int32_t nr = -1;
        // nr is not reset before metafile_suchen. A case like (15, 15), whose metafile result is
        // 0, therefore shows that the metafile search writes 0 when it hits nothing.
        bitmap_suchen(f.x, f.y, nr);
        EXPECT_EQ(nr, f.bitmap);
        metafile_suchen(f.x, f.y, nr);
        EXPECT_EQ(nr, f.metafile);
    }
}

// With no elements, each search still writes 0 over the -1 preset. For mauerseiten_suchen this
// holds for both outputs.
TEST_F(Objektsuche, LeererSpeicher)
{
    int32_t nr = -1, zweite = -1;
    bitmap_suchen(1, 1, nr);
    EXPECT_EQ(nr, 0);
    linie_suchen(1, 1, 1, nr);
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(auswahlfilteraus, 0);
    mauerseiten_suchen(1, 1, nr, zweite);
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(zweite, 0);
}

// Creates a wall edge, stamps it and returns its number.
int32_t wandkante(double x1, double y1, double x2, double y2)
{
    mauerkante_anlegen(0, x1, y1, x2, y2);
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

// One wall group lies at y 200. The other group holds edge a, a collinear edge, a slanted edge and
// edge b, which runs the opposite way at y 60. The second side found is b or a, never the
// collinear or the slanted edge. A point near the lone wall gets no second side, because the
// search stays in its group.
TEST_F(Objektsuche, Mauerseiten)
{
    // Two walls, each in its group.
    gruppenanfang_anlegen();
    undozustand_setzen(objektanzahl, undostufe);
    const int32_t fremd = wandkante(0, 200, 100, 200);
    gruppenende_anlegen();
    undozustand_setzen(objektanzahl, undostufe);
    gruppenanfang_anlegen();
    undozustand_setzen(objektanzahl, undostufe);
    wandkante(120, 50, 200, 50); // on the line of a
    const int32_t a = wandkante(0, 50, 100, 50);
    wandkante(0, 50, 100, 90); // slanted
    const int32_t b = wandkante(100, 60, 0, 60); // the other way round: 180 degrees
    gruppenende_anlegen();
    undozustand_setzen(objektanzahl, undostufe);

    struct Fall {
        const char *name;
        int32_t x, y, erste, zweite;
    };
    const Fall faelle[] = {
        {"abwaerts bis zum Gruppenanfang, dann aufwaerts", 50, 51, a, b},
        {"abwaerts", 50, 59, b, a},
        {"die Suche bleibt in der Gruppe", 50, 199, fremd, 0},
        {"keine Kante", 50, 120, 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        int32_t erste = -1, zweite = -1;
        mauerseiten_suchen(f.x, f.y, erste, zweite);
        EXPECT_EQ(erste, f.erste);
        EXPECT_EQ(zweite, f.zweite);
        // A snap box is left around the point: with radius 5, (50, 51) gives left 45 and bottom
        // 56. Its bottom is the larger y.
        EXPECT_EQ(fangboxlinks, f.x - 5);
        EXPECT_EQ(fangboxunten, f.y + 5);
    }
}

// A second edge on nearly the same line counts as the other side only when it is offset by more
// than a small tolerance: 0.09 is not enough, 0.11 is. Edge b lies at x 150..250, far from the
// click at x 50, yet it is still found.
TEST_F(Objektsuche, MauerseiteAufDerselbenLinie)
{
    struct Fall {
        double versatz;
        bool zweite;
    };
    const Fall faelle[] = {{0.05, false}, {0.09, false}, {0.11, true}, {0.2, true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.versatz);
        // Reset per case, so a and b get the same numbers each time.
        speicher_zuruecksetzen();
        const int32_t a = wandkante(0, 50, 100, 50);
        // The topmost element is examined too.
        const int32_t b = wandkante(150, 50 + f.versatz, 250, 50 + f.versatz);
        int32_t erste = -1, zweite = -1;
        mauerseiten_suchen(50, 50, erste, zweite);
        EXPECT_EQ(erste, a);
        EXPECT_EQ(zweite, f.zweite ? b : 0);
    }
}

} // namespace
