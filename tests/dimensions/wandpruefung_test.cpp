// The wall tolerances, the cutting of wall edges, the grid of the searches and the wall-line
// search.
#include "kernel/wandpruefung.h"
#include "kernel/wandraster.h"
#include "dimensions/wandverschnitt.h"
#include "editing/wandliniensuche.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Fixture for the wall checks: every test starts on an emptied drawing with view origin 0, layer
// and sub-layer 1, line style 1 and wall thickness T = 10, so the thresholds below are fractions
// of 10.
class Wandpruefung : public ::testing::Test {
protected:
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        ansichtlinks = 0;
        ansichtoben = 0;
        aktiveebene = 1;
        aktiveunterebene = 1;
        linienstil = 1;
        // The tolerances scale with this value: punktegleich, for example, separates points at
        // 0.1·T = 1.0.
        wandstaerke = 10;
    }
    // The thickness is reset so that no later test inherits T = 10.
    void TearDown() override { wandstaerke = 0; }

    // Creates a wall line or a wall edge on layer l and marks it live in undo step 1. It returns
    // objektanzahl, which is the new object's number because creation appends to the store.
    static int32_t linie(TObjektart art, double x1, double y1, double x2, double y2,
                         uint8_t l = 1)
    {
        // The creation functions place the object on aktiveebene, so the caller's layer is saved
        // here and restored below; without this, every later line would land on l.
        const uint8_t vorher = aktiveebene;
        aktiveebene = l;
        if (art == art_mauerlinie)
            mauerlinie_anlegen(0, x1, y1, x2, y2);
        else
            mauerkante_anlegen(0, x1, y1, x2, y2);
        aktiveebene = vorher;
        // State 1 is the fixture's undo step; the search test gives one line state 5 instead, to
        // make it count as undone.
        undozustand_setzen(objektanzahl, 1);
        return objektanzahl;
    }
};

// With T = 10, points 1.0 apart differ and points 0.999 apart are equal. Coordinates outside the
// world and NaN never compare equal, and with T = 0 not even identical points do.
TEST_F(Wandpruefung, PunktegleichSchneidetBeiEinemZehntelDerDicke)
{
    EXPECT_FALSE(punktegleich(100, 100, 101, 100));      // 0.1·T apart
    EXPECT_TRUE(punktegleich(100, 100, 100.999, 100));   // 0.0999·T
    EXPECT_FALSE(punktegleich(100, 100, 100, 101));
    EXPECT_FALSE(punktegleich(200000.5, 0, 200000.5, 0)); // outside the world
    EXPECT_FALSE(punktegleich(NAN, 0, NAN, 0));
    wandstaerke = 0;
    EXPECT_FALSE(punktegleich(5, 5, 5, 5));
}

// End points count with a margin of 0.001 beyond the segment: 10.001 lies on (0,0)-(10,0), but
// 10.0011 does not.
TEST_F(Wandpruefung, PunktAufLinieImErweitertenRahmen)
{
    EXPECT_TRUE(Punktauflinie(0, 0, 0, 0, 10, 0));
    EXPECT_TRUE(Punktauflinie(10, 0, 0, 0, 10, 0));
    EXPECT_TRUE(Punktauflinie(10.001, 0, 0, 0, 10, 0));
    EXPECT_FALSE(Punktauflinie(10.0011, 0, 0, 0, 10, 0));
    EXPECT_FALSE(Punktauflinie(200000.5, 0, 0, 0, 200001, 0));
}

// Ueberlappung(A, B) holds when B lies on A's carrier line and within A's extent, in either
// direction. Reaching 0.002 beyond A, lying 0.002 off it, slanting or being only 0.0005 long each
// fail.
TEST_F(Wandpruefung, Ueberlappung)
{
    struct Fall {
        double b[4];
        bool erwartet;
    };
    const Fall faelle[] = {
        {{0, 0, 100, 0}, true},           // itself
        {{20, 0, 60, 0}, true},           // a shorter piece inside
        {{60, 0, 20, 0}, true},           // reversed
        {{100, 0, 0, 0}, true},           // the same segment reversed
        {{20, 0, 100.002, 0}, false},     // reaches beyond A
        {{20, 0.002, 60, 0.002}, false},  // parallel 0.002 away
        {{20, 0, 60, 5}, false},          // not parallel
        {{20, 0, 20.0005, 0}, false},     // too short
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Ueberlappung(0, 0, 100, 0, f.b[0], f.b[1], f.b[2], f.b[3]), f.erwartet)
            << f.b[0] << " " << f.b[1] << " " << f.b[2] << " " << f.b[3];
    // A carrier line through (20, 20) (where a fixed auxiliary point would degenerate), and a
    // diagonal one through the origin, where a found point has a coordinate 0.
    EXPECT_TRUE(Ueberlappung(0, 0, 40, 40, 10, 10, 30, 30));
    // A horizontal carrier through the origin, with B symmetric about x = 0.
    EXPECT_TRUE(Ueberlappung(-50, 0, 50, 0, -10, 0, 10, 0));
    // 0.01 off the diagonal is already outside the line.
    EXPECT_FALSE(Ueberlappung(0, 0, 40, 40, 10, 10.01, 30, 30.01));
}

// Cuts a span out of the edge (0,0)-(90,0). The kept piece comes back in x1..x2, and when the span
// lies strictly inside, a second piece comes back in rx1..rx2. A span covering the whole edge
// leaves it unchanged with geaendert false. Only x is compared, since every point lies on y = 0.
TEST_F(Wandpruefung, SegmentSchneidenTabelle)
{
    struct Fall {
        double a[4]; // span
        bool geaendert;
        double kante[4];
        bool rest;
        double r[4];
    };
    // Edge from (0, 0) to (90, 0).
    const Fall faelle[] = {
        {{30, 0, 60, 0}, true, {0, 0, 30, 0}, true, {60, 0, 90, 0}},   // middle third
        {{60, 0, 30, 0}, true, {0, 0, 30, 0}, true, {60, 0, 90, 0}},   // given backwards
        {{0, 0, 30, 0}, true, {30, 0, 90, 0}, false, {}},             // from the start
        {{30, 0, 0, 0}, true, {30, 0, 90, 0}, false, {}},
        {{60, 0, 90, 0}, true, {0, 0, 60, 0}, false, {}},             // to the end
        {{0, 0, 90, 0}, false, {0, 0, 90, 0}, false, {}},             // the whole edge
        {{90, 0, 0, 0}, false, {0, 0, 90, 0}, false, {}},
    };
    for (const Fall &f : faelle) {
        const TSegmentschnitt s = wandsegment_schneiden(0, 0, 90, 0, f.a[0], f.a[1], f.a[2], f.a[3]);
        EXPECT_EQ(s.geaendert, f.geaendert) << f.a[0] << " " << f.a[2];
        EXPECT_EQ(s.x1, f.kante[0]);
        EXPECT_EQ(s.x2, f.kante[2]);
        EXPECT_EQ(s.rest, f.rest);
        // rx1 and rx2 are only checked when a remainder exists.
        if (f.rest) {
            EXPECT_EQ(s.rx1, f.r[0]);
            EXPECT_EQ(s.rx2, f.r[2]);
        }
    }
}

// wandkante_einfuegen places the new edge directly behind object a, so every later object moves up
// by one: b now sits at b + 1 and the count grows from 2 to 3.
TEST_F(Wandpruefung, KanteEinfuegenHinterEinemElement)
{
    const int32_t a = linie(art_mauerlinie, 0, 50, 90, 50);
    const int32_t b = linie(art_mauerlinie, 0, 60, 90, 60);
    // A pixel size of 0.5 and a shifted view: the stored coordinates must still equal the given
    // ones, with no rounding to pixels.
    pixelgroesse = 0.5;
    ansichtlinks = 7;
    const int32_t k = wandkante_einfuegen(a, 0.1, 0.2, 30.3, 0.4);
    ASSERT_EQ(k, a + 1);
    EXPECT_EQ(objektanzahl, 3);
    EXPECT_EQ(objektart(k), art_mauerkante);
    EXPECT_EQ(objektart(b + 1), art_mauerlinie);
    double x1, y1, x2, y2;
    linienpunkte(k, x1, y1, x2, y2); // exactly, whatever the view
    EXPECT_EQ(x1, 0.1);
    EXPECT_EQ(y1, 0.2);
    EXPECT_EQ(x2, 30.3);
    EXPECT_EQ(y2, 0.4);
}

// 200 random boxes in the grid. Every query must return sorted ids without duplicates, containing
// every box that touches or overlaps the query (closed comparisons), never the NaN box and always
// the huge one. Extra candidates are allowed, because only inclusion is checked.
TEST(Wandraster, KandidatenAufsteigendUndVollstaendig)
{
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> ort(-500, 500), groesse(0, 60);
    struct Box {
        double x1, y1, x2, y2;
    };
    std::vector<Box> boxen;
    TWandraster r(TWandraster::zellgroesse(30 * 200, 200));
    for (int32_t i = 0; i < 200; ++i) {
        const double x = ort(zufall), y = ort(zufall);
        boxen.push_back({x, y, x + groesse(zufall), y + groesse(zufall)});
        r.eintragen(i, boxen.back().x1, boxen.back().y1, boxen.back().x2, boxen.back().y2);
    }
    r.eintragen(200, NAN, 0, 1, 1);          // never a candidate
    r.eintragen(201, -1e12, -1e12, 1e12, 1e12); // candidate of every query
    std::vector<int32_t> ids;
    for (int q = 0; q < 200; ++q) {
        const double x = ort(zufall), y = ort(zufall), w = groesse(zufall);
        r.suchen(x, y, x + w, y + w, ids);
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
        for (int32_t i = 0; i < 200; ++i) {
            const Box &b = boxen[size_t(i)];
            // Touching counts as overlapping: a box whose x1 equals x + w must still be returned.
            if (b.x1 <= x + w && b.x2 >= x && b.y1 <= y + w && b.y2 >= y)
                EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), i));
        }
        EXPECT_FALSE(std::binary_search(ids.begin(), ids.end(), 200));
        EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), 201));
    }
    r.suchen(NAN, 0, 1, 1, ids); // an unbounded query gets everything registered
    // 201 ids: boxes 0 to 199 plus 201; the NaN box 200 stays out even here.
    EXPECT_EQ(ids.size(), 201u);
}

// With T = 5 the radius is 5/3 ≈ 1.67. An end point beats a nearer perpendicular foot. Lines on
// another layer, wall edges, undone lines and the excluded object are never found.
TEST_F(Wandpruefung, WandlinienSucheFaelle)
{
    wandstaerke = 5;                                          // search radius 5/3
    const int32_t a = linie(art_mauerlinie, 0, 0, 100, 0);
    const int32_t b = linie(art_mauerlinie, 100, 1, 100, 100); // passes near a's end
    const int32_t anderer = linie(art_mauerlinie, 0, 10, 100, 10, 2);
    const int32_t kante = linie(art_mauerkante, 0, 20, 100, 20);
    const int32_t tot = linie(art_mauerlinie, 0, 30, 100, 30);
    // State 5 makes this line count as undone in step 1.
    undozustand_setzen(tot, 5);
    const int32_t weiter = linie(art_mauerlinie, 0, 40, 100, 40);
    struct Fall {
        double x, y;
        int32_t aus;
        int32_t erwartet;
    };
    const Fall faelle[] = {
        {100, 0.2, 0, a},       // end point of a, although b passes nearer
        {50, 1.2, 0, a},        // perpendicular, within T/3
        {50, 1.8, 0, 0},        // beyond T/3
        {101.5, 0, 0, b},       // 1.5 beyond a's end: only b's perpendicular
        {50, 10, 0, 0},         // other layer
        {50, 20, 0, 0},         // a wall edge
        {50, 30, 0, 0},         // undone
        {50, 40.5, weiter, 0},  // excluded
        {50, 40.5, 0, weiter},
    };
    for (const Fall &f : faelle) {
        int32_t e1 = -1, e2 = -1, e3 = -1;
        // Layer 1 is searched and f.aus is excluded. The second and third points lie at 1e6, away
        // from everything, so e2 and e3 must come back 0. Presetting the results to -1 shows any
        // output that is left unwritten.
        wandlinien_pruefen(1, f.aus, 0, 0, 0, 0, 0, f.x, f.y, 1e6, 1e6, 1e6, 1e6, e1, e2, e3);
        EXPECT_EQ(e1, f.erwartet) << f.x << " " << f.y;
        EXPECT_EQ(e2, 0);
        EXPECT_EQ(e3, 0);
    }
    // 2.0 units or more away: nothing, however thick the wall.
    wandstaerke = 300;
    int32_t e1 = -1, e2 = -1, e3 = -1;
    // With T = 300, T/3 would be 100, but a cap holds: (50, 42) is 2.0 from weiter and finds
    // nothing, (50, 41.9) is 1.9 away and finds weiter, and (0, 0) finds a's start.
    wandlinien_pruefen(1, 0, 0, 0, 0, 0, 0, 50, 42, 50, 41.9, 0, 0, e1, e2, e3);
    EXPECT_EQ(e1, 0);
    EXPECT_EQ(e2, weiter);
    EXPECT_EQ(e3, a); // (0, 0) is a's start point
    (void)anderer;
    (void)kante;
}

// On an empty drawing no output is written: 7, 8 and 9 survive, so callers must preset the
// results.
TEST_F(Wandpruefung, WandlinienSucheLeereZeichnungLaesstErgebnisse)
{
    int32_t e1 = 7, e2 = 8, e3 = 9;
    wandlinien_pruefen(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, e1, e2, e3);
    EXPECT_EQ(e1, 7);
    EXPECT_EQ(e2, 8);
    EXPECT_EQ(e3, 9);
}

// 300 random lines on layers 1 and 2. Only layer-1 lines go into the grid, matching a search on
// layer 1. 2000 queries with random thickness must give the same three results with and without
// the grid.
TEST_F(Wandpruefung, WandlinienSucheMitRasterGleichDerVollenSuche)
{
    std::mt19937 zufall(11);
    std::uniform_real_distribution<double> ort(0, 400), laenge(-60, 60);
    std::uniform_int_distribution<int> ebenenwahl(1, 2);
    TWandraster r(TWandraster::zellgroesse(60.0 * 300, 300));
    for (int i = 0; i < 300; ++i) {
        const double x = ort(zufall), y = ort(zufall);
        // Every third line is horizontal.
        const double x2 = x + laenge(zufall), y2 = (i % 3 == 0) ? y : y + laenge(zufall);
        const int32_t n = linie(art_mauerlinie, x, y, x2, y2, uint8_t(ebenenwahl(zufall)));
        uint8_t l = 0;
        // The layer is read back from the store rather than taken from ebenenwahl.
        ebene(n, l);
        if (l == 1)
            r.eintragen(n, std::min(x, x2), std::min(y, y2), std::max(x, x2), std::max(y, y2));
    }
    const TWandlinienraster raster{1, &r};
    std::uniform_real_distribution<double> dicke(1, 30);
    for (int q = 0; q < 2000; ++q) {
        wandstaerke = dicke(zufall);
        double p[6];
        for (double &v : p)
            v = ort(zufall);
        // Half the queries start at an end point of a line.
        if (q % 2 == 0) {
            // 1 to 300 are valid numbers, because the fixture empties the drawing and the lines
            // are numbered from 1.
            const int32_t n = 1 + int32_t(zufall() % 300);
            double a, b, c, d;
            linienpunkte(n, a, b, c, d);
            // 0.3 off the start point stays inside T/3 for every thickness drawn (T ≥ 1 gives at
            // least 0.333), so these queries exercise the end-point case.
            p[0] = a + 0.3;
            p[1] = b;
        }
        int32_t v1, v2, v3, g1, g2, g3;
        wandlinien_pruefen(1, 5, 0, 0, 0, 0, 0, p[0], p[1], p[2], p[3], p[4], p[5], v1, v2, v3);
        wandlinien_pruefen(1, 5, 0, 0, 0, 0, 0, p[0], p[1], p[2], p[3], p[4], p[5], g1, g2, g3,
                           &raster);
        ASSERT_EQ(v1, g1) << q;
        ASSERT_EQ(v2, g2) << q;
        ASSERT_EQ(v3, g3) << q;
    }
}

} // namespace
