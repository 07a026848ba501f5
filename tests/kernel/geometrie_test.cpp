// Directions, line intersections, perpendicular feet and circles through three points.
#include "kernel/geometrie.h"

#include "kernel/ansicht.h"
#include "kernel/eingabepunkte.h"
#include "kernel/koordinatensystem.h"
#include "kernel/textfunktionen.h"
#include "kernel/werkzeug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every test starts and ends from the same global state: no tool, no radii, an unrotated
// coordinate system at the origin and a pixel size of 1. Settings that one test changes therefore
// never reach the next test.
class Geometrie : public ::testing::Test {
protected:
    void SetUp() override { zuruecksetzen(); }
    void TearDown() override { zuruecksetzen(); }
    static void zuruecksetzen()
    {
        werkzeugcode = 0;
        radiusx = 0;
        radiusy = 0;
        koordinatensystemwinkel = 0;
        koordinatenursprungx = 0;
        koordinatenursprungy = 0;
        pixelgroesse = 1;
        koordinateneingabeaktiv = 0;
        vorschaumodus = 0;
    }
};

// richtungswinkel hands back its result through its first reference argument. The -1 preset is an
// angle that no case expects, so a call that leaves the argument unwritten fails the test.
float richtungswinkel_von(double x1, double y1, double x2, double y2)
{
    float w = -1;
    richtungswinkel(w, x1, y1, x2, y2);
    return w;
}

float koordinatenwinkel_von(double x1, double y1, double x2, double y2)
{
    float w = -1;
    koordinatenwinkel(w, x1, y1, x2, y2);
    return w;
}

// Angles run counter-clockwise from +x, and screen y grows downward. So (0, -10), which is above
// the start, gives 90, and (10, 10) gives 315. A zero-length segment gives 0, and the second check
// shows that only the difference between the points counts.
TEST_F(Geometrie, RichtungswinkelGegenDenUhrzeigerMitYNachUnten)
{
    struct Fall {
        double x2, y2;
        float winkel;
    };
    const Fall faelle[] = {
        {10, 0, 0},     {0, -10, 90},   {-10, 0, 180}, {0, 10, 270},
        {10, -10, 45},  {-10, 10, 225}, {-10, -10, 135}, {10, 10, 315},
        {0, 0, 0},      {-3, 0, 180},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "nach (" << f.x2 << ", " << f.y2 << ")");
        EXPECT_FLOAT_EQ(richtungswinkel_von(0, 0, f.x2, f.y2), f.winkel);
        // The same segment elsewhere in the plane.
        EXPECT_FLOAT_EQ(richtungswinkel_von(500, -70, 500 + f.x2, -70 + f.y2), f.winkel);
    }
}

// The end lies a hair below the x axis, so the true angle is a few hundred-billionths of a degree
// under 360. The result must still fall into [0, 360).
TEST_F(Geometrie, RichtungswinkelBleibtUnter360)
{
    // 360 less a tiny angle would round to 360 in single precision.
    const float w = richtungswinkel_von(0, 0, 1e8, 1e-3);
    EXPECT_GE(w, 0.0f);
    EXPECT_LT(w, 360.0f);
}

// A NaN or infinite coordinate, or a difference too large for float, yields exactly 0 rather than
// garbage.
TEST_F(Geometrie, RichtungswinkelRechenfehlerGibtNull)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double unendlich = std::numeric_limits<double>::infinity();
    EXPECT_EQ(richtungswinkel_von(0, 0, nan, 5), 0.0f);
    EXPECT_EQ(richtungswinkel_von(0, 0, 5, unendlich), 0.0f);
    EXPECT_EQ(richtungswinkel_von(-1e300, 0, 1e300, 1), 0.0f); // beyond single precision
}

// For tools 6, 12, 21 and 22, both functions scale the direction by the radius ratio 2:1. The
// diagonal (1, -1) then reads as atan(2) instead of 45. Tools 105 and 106 scale only
// koordinatenwinkel, and tool 1 scales neither.
TEST_F(Geometrie, EllipsenwinkelNachWerkzeug)
{
    radiusx = 2;
    radiusy = 1;
    const float arctan2 = float(std::atan(2.0) * 180.0 / M_PI); // 63.43
    struct Fall {
        int werkzeug;
        float richtung, koordinate;
    };
    const Fall faelle[] = {
        {6, arctan2, arctan2},  {12, arctan2, arctan2}, {21, arctan2, arctan2},
        {22, arctan2, arctan2}, {105, 45, arctan2},     {106, 45, arctan2},
        {1, 45, 45},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "Werkzeug " << f.werkzeug);
        werkzeugcode = TWerkzeugcode(f.werkzeug);
        EXPECT_NEAR(richtungswinkel_von(0, 0, 1, -1), f.richtung, 1e-4);
        EXPECT_NEAR(koordinatenwinkel_von(0, 0, 1, -1), f.koordinate, 1e-4);
    }
    // A zero radius switches the scaling off.
    werkzeugcode = 6;
    radiusy = 0;
    EXPECT_NEAR(richtungswinkel_von(0, 0, 1, -1), 45, 1e-4);
    // richtung never scales.
    radiusy = 1;
    EXPECT_NEAR(richtung(0, 0, 1, -1), 45, 1e-4);
}

// koordinatenwinkel takes the system rotation off the screen angle. With rotation 30, direction 0
// gives 330 and (0, -10) gives 90 - 30 = 60. Rotation 200 turns 180 into -20, which wraps to 340.
// Origin and pixel size are set only to show they have no effect.
TEST_F(Geometrie, KoordinatenwinkelImGedrehtenSystem)
{
    struct Fall {
        float drehung;
        double x2, y2;
        float winkel;
    };
    const Fall faelle[] = {
        {30, 10, 0, 330},  {30, 0, -10, 60}, {90, 10, 0, 270},
        {-45, 10, 0, 45},  {0, 10, -10, 45}, {200, -10, 0, 340},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "Drehung " << f.drehung);
        koordinatensystemwinkel = f.drehung;
        koordinatenursprungx = 37; // the origin does not change a direction
        koordinatenursprungy = -12;
        pixelgroesse = 0.25;
        EXPECT_NEAR(koordinatenwinkel_von(0, 0, f.x2, f.y2), f.winkel, 1e-3);
        EXPECT_NEAR(koordinatenwinkel_von(100, 40, 100 + f.x2, 40 + f.y2), f.winkel, 1e-3);
    }
    koordinatensystemwinkel = 30;
    // richtungswinkel ignores the coordinate system rotation, unlike koordinatenwinkel.
    EXPECT_EQ(richtungswinkel_von(0, 0, 10, 0), 0.0f);
    pixelgroesse = 0; // no division by zero for the origin
    EXPECT_NEAR(koordinatenwinkel_von(0, 0, 10, 0), 330, 1e-3);
}

struct Punkt {
    double x, y;
};

// schnittpunkt writes into p.x and p.y. The -1 preset shows when a case would leave them
// unwritten.
Punkt schnitt(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    Punkt p{-1, -1};
    schnittpunkt(p.x, p.y, x1, y1, x2, y2, x3, y3, x4, y4);
    return p;
}

// The lines are infinite, so the crossing may lie outside both segments. For example, "ausserhalb
// der Strecken" meets at (5, 5). Parallel lines report (0, 0). The "Nullpunkt" case shows that a
// genuine crossing at (0, 0) looks the same. An end point within 5e-8 of another end point is
// returned exactly.
TEST_F(Geometrie, Schnittpunkt)
{
    struct Fall {
        const char *name;
        double l[8];
        Punkt erwartet;
    };
    const Fall faelle[] = {
        {"Diagonalen", {0, 0, 10, 10, 0, 10, 10, 0}, {5, 5}},
        {"gemeinsamer Punkt 2=3", {0, 0, 3, 4, 3, 4, 10, 0}, {3, 4}},
        {"gemeinsamer Punkt 1=3", {3, 4, 0, 0, 3, 4, 10, 0}, {3, 4}},
        {"gemeinsamer Punkt 1=4", {3, 4, 0, 0, 10, 0, 3, 4}, {3, 4}},
        {"gemeinsamer Punkt 2=4", {0, 0, 3, 4, 10, 0, 3, 4}, {3, 4}},
        // Collinear segments meet only at their shared end point, which wins.
        {"gemeinsamer Punkt auf einer Geraden", {0, 0, 3, 4, 3, 4, 6, 8}, {3, 4}},
        {"fast gemeinsamer Punkt", {0, 0, 3, 4, 3 + 5e-8, 4 - 5e-8, 10, 0}, {3, 4}},
        {"parallel", {0, 0, 10, 5, 0, 1, 10, 6}, {0, 0}},
        {"beide senkrecht", {1, 0, 1, 10, 2, 0, 2, 10}, {0, 0}},
        {"beide waagerecht", {0, 1, 10, 1, 0, 2, 10, 2}, {0, 0}},
        {"senkrecht und waagerecht", {2, 0, 2, 10, 0, 3, 10, 3}, {2, 3}},
        {"waagerecht und senkrecht", {0, 3, 10, 3, 2, 0, 2, 10}, {2, 3}},
        {"zweite senkrecht", {0, 0, 10, 10, 4, -5, 4, 20}, {4, 4}},
        {"erste senkrecht", {4, -5, 4, 20, 0, 0, 10, 5}, {4, 2}},
        {"ausserhalb der Strecken", {0, 0, 1, 1, 10, 0, 9, 1}, {5, 5}},
        {"echter Schnitt im Nullpunkt", {-1, -1, 1, 1, -1, 1, 1, -1}, {0, 0}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // For "erste senkrecht", x = 4 on the line y = x / 2 gives (4, 2).
        const Punkt p = schnitt(f.l[0], f.l[1], f.l[2], f.l[3], f.l[4], f.l[5], f.l[6], f.l[7]);
        EXPECT_NEAR(p.x, f.erwartet.x, 1e-9);
        EXPECT_NEAR(p.y, f.erwartet.y, 1e-9);
    }
}

// Each case puts the crossing at one point and states whether it is delivered or replaced by (0,
// 0). x is delivered at -2e7 and 1e8 but not at -2e8 or 1.01e8. y is delivered at -1e7 but not at
// -2e7 or 1.01e8.
TEST_F(Geometrie, SchnittpunktGrenzen)
{
    struct Fall {
        Punkt treffpunkt;
        bool geliefert;
    };
    const Fall faelle[] = {
        {{5, -2e7}, false}, {{-2e8, 5}, false}, {{-2e7, 5}, true}, {{5, -5e6}, true},
        {{1e8, 0.5}, true}, {{1.01e8, 0.5}, false}, {{5, 1.01e8}, false}, {{5, -1e7}, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "(" << f.treffpunkt.x << ", " << f.treffpunkt.y << ")");
        const double x = f.treffpunkt.x, y = f.treffpunkt.y;
        const Punkt erwartet = f.geliefert ? f.treffpunkt : Punkt{0, 0};
        // Crossing slanted lines, and an axis-parallel pair, through the point.
        Punkt p = schnitt(x - 2, y - 2, x - 1, y - 1, x - 2, y + 2, x - 1, y + 1);
        // The slanted pair loses precision at these magnitudes, so its tolerance grows with the
        // coordinate. The axis-parallel pair below must come out exact.
        EXPECT_NEAR(p.x, erwartet.x, 1e-6 * std::fabs(x));
        EXPECT_NEAR(p.y, erwartet.y, 1e-6 * std::fabs(y));
        p = schnitt(x, 0, x, 1, 0, y, 1, y);
        EXPECT_EQ(p.x, erwartet.x);
        EXPECT_EQ(p.y, erwartet.y);
    }
}

TEST_F(Geometrie, SchnittpunktRechenfehler)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN coordinate makes the result (0, 0), the same as the answer for parallel lines.
    const Punkt p = schnitt(0, 0, nan, 1, 0, 1, 1, 0);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
}

// The foot lies on the infinite line. For "schraeg ausserhalb", (-5, 10) projected on the
// direction (4, 2) gives -20 + 20 = 0, so the foot is the start (0, 0). A line rising 5e-8 over 10
// counts as horizontal, giving (4, 1) exactly. A zero-length line behaves as horizontal: x comes
// from the point and y from the line, giving (5, 2).
TEST_F(Geometrie, Lotfusspunkt)
{
    struct Fall {
        const char *name;
        double l[4];
        Punkt p, fuss;
    };
    const Fall faelle[] = {
        {"waagerecht", {0, 0, 10, 0}, {3, 7}, {3, 0}},
        {"senkrecht", {0, 0, 0, 10}, {3, 7}, {0, 7}},
        {"diagonal", {0, 0, 10, 10}, {0, 10}, {5, 5}},
        {"schraeg ausserhalb", {0, 0, 4, 2}, {-5, 10}, {0, 0}},
        {"fast waagerecht", {0, 1, 10, 1 + 5e-8}, {4, 9}, {4, 1}},
        {"Nulllaenge", {2, 2, 2, 2}, {5, 6}, {5, 2}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Punkt fuss{-1, -1};
        lotfusspunkt(fuss.x, fuss.y, f.l[0], f.l[1], f.l[2], f.l[3], f.p.x, f.p.y);
        EXPECT_NEAR(fuss.x, f.fuss.x, 1e-9);
        EXPECT_NEAR(fuss.y, f.fuss.y, 1e-9);
    }
}

// The arguments are in degrees. cos(90°) and sin(-90°) carry a rounding residue, hence the
// tolerance.
TEST_F(Geometrie, Winkelfunktionen)
{
    EXPECT_DOUBLE_EQ(sinusgrad(30), 0.5);
    EXPECT_NEAR(cosinusgrad(90), 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(cosinusgrad(180), -1.0);
    EXPECT_NEAR(sinusgrad(-90), -1.0, 1e-15);
}

// A point on the circle of radius 10 about (0, 0) at angle a.
Punkt aufkreis(double a)
{
    // y is negated because screen y grows downward, so angle a runs counter-clockwise as
    // richtungswinkel measures it.
    return {10 * std::cos(a * M_PI / 180), -10 * std::sin(a * M_PI / 180)};
}

// bogenwinkel_ordnen reads the centre from kreismittex and kreismittey and writes three angles.
// Clockwise input is reversed so the arc always runs counter-clockwise. Angles that pass 0 are
// raised by 360 so they keep increasing, for example 300, 10, 90 becomes 300, 370, 450.
TEST_F(Geometrie, BogenwinkelOrdnen)
{
    struct Fall {
        double a1, a2, a3;
        float start, mitte, ende;
    };
    const Fall faelle[] = {
        {10, 90, 200, 10, 90, 200},   // counter-clockwise
        {200, 90, 10, 10, 90, 200},   // clockwise: start and end swap
        {90, 10, 200, 200, 10, 90},   // clockwise across 0
        {10, 200, 90, 90, 200, 10},   // clockwise
        {300, 10, 90, 300, 370, 450}, // counter-clockwise across 0
        {90, 200, 10, 90, 200, 370},  // counter-clockwise, end across 0
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.a1 << ", " << f.a2 << ", " << f.a3);
        // The centre must be set before each call, because bogenwinkel_ordnen takes it from these
        // globals.
        kreismittex = 0;
        kreismittey = 0;
        const Punkt p1 = aufkreis(f.a1), p2 = aufkreis(f.a2), p3 = aufkreis(f.a3);
        bogenwinkel_ordnen(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
        EXPECT_NEAR(bogenstartwinkel, f.start, 1e-3);
        EXPECT_NEAR(bogenendwinkel, f.mitte, 1e-3);
        EXPECT_NEAR(bogendrehwinkel, f.ende, 1e-3);
    }
}

// On success the centre and radius go to kreismittex, kreismittey and abstand. The -7 presets show
// that horizontal and vertical rows of points return false without writing them.
TEST_F(Geometrie, KreisDurchDreiPunkte)
{
    struct Fall {
        const char *name;
        double p[6];
        bool gefunden;
    };
    const Fall faelle[] = {
        {"ein Halbkreis", {0, 0, 10, 10, 20, 0}, true},
        {"waagerecht", {0, 0, 10, 0, 20, 0}, false},
        {"senkrecht", {3, 0, 3, 10, 3, 20}, false},
        {"schraeg: ein grosser Kreis", {0, 0, 1, 1, 2, 2}, true},
        {"zwei gleiche y", {0, 0, 10, 0, 5, 5}, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        kreismittex = -7;
        kreismittey = -7;
        abstand = -7;
        EXPECT_EQ(kreis_durch_drei_punkte(f.p[0], f.p[1], f.p[2], f.p[3], f.p[4], f.p[5]), f.gefunden);
        if (f.gefunden) {
            EXPECT_TRUE(std::isfinite(kreismittex) && std::isfinite(kreismittey));
            EXPECT_GT(abstand, 0);
        } else {
            EXPECT_EQ(kreismittex, -7);
            EXPECT_EQ(abstand, -7);
        }
    }
    // (0, 0), (10, 10) and (20, 0) all lie 10 from (10, 0), so the centre is (10, 0) and the
    // radius 10.
    kreis_durch_drei_punkte(0, 0, 10, 10, 20, 0);
    EXPECT_NEAR(kreismittex, 10, 1e-12);
    EXPECT_NEAR(kreismittey, 0, 1e-12);
    EXPECT_NEAR(abstand, 10, 1e-12);
    // kreismittelpunktx names the same object as kreismittex, so both read one value.
    EXPECT_EQ(&kreismittelpunktx, &kreismittex);
}

// Both diagonals must pass the point farther than the distance; ends count, not the lines'
// extensions, and a point box has one place.
TEST_F(Geometrie, DiagonalenWeiterAls)
{
    struct Fall {
        double x1, y1, x2, y2, px, py, weite;
        bool weiter;
    } faelle[] = {
        {0, 0, 10, 10, 5, 5, 0.1, false},      // on both diagonals
        {0, 0, 10, 10, 5, -3, 5.6, true},       // below the box: 8 / sqrt(2) from both
        {0, 0, 10, 10, 5, -3, 5.7, false},
        {0, 0, 10, 10, 13, 13, 4.2, true},      // beyond the corner on the extension: sqrt(18)
        {0, 0, 10, 10, 13, 13, 4.3, false},
        {0, 0, 10, 0, 5, 2, 1.9, true},         // a flat box: both diagonals are the segment
        {0, 0, 10, 0, 5, 2, 2.1, false},
        {4, 4, 4, 4, 7, 8, 4.9, true},          // a point box: distance 5
        {4, 4, 4, 4, 7, 8, 5.1, false},
    };
    // Each pair of distances brackets the true value: 5.6 and 5.7 around 8 / sqrt(2) ≈ 5.657, and
    // 4.2 and 4.3 around sqrt(18) ≈ 4.243. This shows the result flips exactly there.
    for (const Fall &f : faelle)
        EXPECT_EQ(diagonalen_weiter_als(f.x1, f.y1, f.x2, f.y2, f.px, f.py, f.weite), f.weiter)
            << f.px << " " << f.py << " " << f.weite;
}

} // namespace
