// Tangent constructions.
#include "speichertest.h"

#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/tangenten.h"
#include "kernel/undo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// tangentenpunkt gives the point where a tangent from (ex, ey) touches the circle, and
// masspunktx1/y1 picks which of the two. Example: for a circle of radius 5 at the origin and the
// point (10, 0), x = 25/10 = 2.5 and y = ±sqrt(25 − 6.25) = ±4.330127. The pick (2, −5) selects
// the negative one.
TEST(Tangenten, Tangentenpunkt)
{
    struct Fall {
        const char *name;
        double mx, my, r, ex, ey, wahlx, wahly;
        bool gefunden;
        double tx, ty;
    };
    const Fall faelle[] = {
        {"oben gewaehlt", 0, 0, 5, 10, 0, 2, -5, true, 2.5, -4.330127},
        {"unten gewaehlt", 0, 0, 5, 10, 0, 2, 5, true, 2.5, 4.330127},
        {"verschoben", 100, 50, 5, 110, 50, 102, 45, true, 102.5, 45.669873},
        {"von oben", 0, 0, 5, 0, -10, -5, 0, true, -4.330127, -2.5},
        {"auf dem Kreis", 0, 0, 5, 5, 0, 0, 0, false, 0, 0},
        {"im Kreis", 0, 0, 5, 1, 1, 0, 0, false, 0, 0},
    };
    // Each case runs at 0° and at 45°, and the results must be the same.
    for (const float drehung : {0.0f, 45.0f}) {
        koordinatensystemwinkel = drehung; // plays no part
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.name);
            masspunktx1 = f.wahlx;
            masspunkty1 = f.wahly;
            // -99 marks that the outputs were not written, which is the result when the point lies
            // on or inside the circle.
            double tx = -99, ty = -99;
            tangentenpunkt(tx, ty, f.mx, f.my, f.r, f.ex, f.ey);
            if (f.gefunden) {
                EXPECT_NEAR(tx, f.tx, 1e-5);
                EXPECT_NEAR(ty, f.ty, 1e-5);
            } else {
                EXPECT_EQ(tx, -99);
                EXPECT_EQ(ty, -99);
            }
        }
    }
    koordinatensystemwinkel = 0;
}

class Tangentenkonstruktion : public SpeicherTest {
protected:
    // Resets the rotation before the base teardown so later tests start unrotated.
    void TearDown() override
    {
        koordinatensystemwinkel = 0;
        SpeicherTest::TearDown();
    }
};

// A full 360° arc with the given radii at the current undo level. The count it returns serves as
// the element's number.
int32_t kreis(double mx, double my, double rx, double ry)
{
    bogen_anlegen(0, mx, my, rx, ry, 0, 360, 0);
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

struct Fall2 {
    const char *name;
    double m1x, m1y, r1, m2x, m2y, r2;
    double w1x, w1y, w2x, w2y;
    bool entsteht;
    double x1, y1, x2, y2;
};

// Example "aussen, verschiedene Radien": with centres 30 apart and radii 5 and 10, sin α = (10 −
// 5)/30 = 1/6, so the first touch point is (−5·(1/6), −5·0.98601) = (−0.8333, −4.9301). For the
// cross tangent with equal radii 5, the line passes through (15, 0) and touches at x = 25/15 =
// 1.6667, y = −4.7140.
TEST_F(Tangentenkonstruktion, TangenteAnZweiKreise)
{
    const Fall2 faelle[] = {
        {"Kreuztangente", 0, 0, 5, 30, 0, 5, 0, -5, 30, 5, true, 1.6667, -4.7140, 28.3333, 4.7140},
        {"Kreuztangente andersherum", 0, 0, 5, 30, 0, 5, 0, 5, 30, -5, true, 1.6667, 4.7140, 28.3333, -4.7140},
        {"aussen, beide oben", 0, 0, 5, 30, 0, 5, 0, -5, 30, -5, true, 0, -5, 30, -5},
        {"aussen, verschiedene Radien", 0, 0, 5, 30, 0, 10, 0, -5, 30, -10, true, -0.8333, -4.9301, 28.3333, -9.8601},
        // The larger circle picked first: the line still runs from the smaller one.
        {"aussen, der grosse zuerst", 30, 0, 10, 0, 0, 5, 30, -10, 0, -5, true, -0.8333, -4.9301, 28.3333, -9.8601},
        {"aussen, unten", 0, 0, 5, 30, 0, 10, 0, 5, 30, 10, true, -0.8333, 4.9301, 28.3333, 9.8601},
        {"ueberlappend: aussen", 0, 0, 5, 8, 0, 5, 0, -5, 8, -5, true, 0, -5, 8, -5},
        {"einer im anderen", 0, 0, 10, 3, 0, 2, 0, -10, 3, -2, false, 0, 0, 0, 0},
        {"zweimal derselbe Kreis", 0, 0, 5, 0, 0, 5, 0, -5, 0, 5, false, 0, 0, 0, 0},
    };
    for (const float drehung : {0.0f, 45.0f}) {
        for (const Fall2 &f : faelle) {
            SCOPED_TRACE(testing::Message() << f.name << ", Drehung " << drehung);
            speicher_zuruecksetzen();
            koordinatensystemwinkel = drehung;
            // With a pixel size of 0.25 and the view origin at (−50, −50), a centre at 30 becomes
            // (30 + 50)/0.25 = 320 and a radius of 5 becomes 20.
            pixelgroesse = 0.25;
            ansichtlinks = -50;
            ansichtoben = -50;
            // Circles given in drawing units: the creators take view values.
            gefundenesobjekt = kreis((f.m1x + 50) / 0.25, (f.m1y + 50) / 0.25, f.r1 / 0.25, f.r1 / 0.25);
            zweitesobjekt = kreis((f.m2x + 50) / 0.25, (f.m2y + 50) / 0.25, f.r2 / 0.25, f.r2 / 0.25);
            masspunktx1 = f.w1x;
            masspunkty1 = f.w1y;
            masspunktx2 = f.w2x;
            masspunkty2 = f.w2y;
            std::vector<int32_t> gezeichnet;
            // Records every element the window callback draws, so the test can check that only the
            // new tangent is drawn.
            fenster.beim.objektzeichnen = [&](int32_t i, uint8_t) { gezeichnet.push_back(i); };
            zweikreistangente_anlegen();
            // When no tangent exists, no element may be added and nothing may be drawn.
            if (!f.entsteht) {
                EXPECT_EQ(objektanzahl, 2);
                EXPECT_TRUE(gezeichnet.empty());
                continue;
            }
            ASSERT_EQ(objektanzahl, 3);
            EXPECT_EQ(objektart(3), art_linie);
            EXPECT_EQ(undozustand(3), undostufe);
            EXPECT_EQ(undotauschzustand(3), 0);
            EXPECT_EQ(gezeichnet, std::vector<int32_t>{3});
            double x1, y1, x2, y2;
            linienpunkte(3, x1, y1, x2, y2);
            // The tolerance is 1e-3 because the expected values are given to four decimals.
            EXPECT_NEAR(x1, f.x1, 1e-3);
            EXPECT_NEAR(y1, f.y1, 1e-3);
            EXPECT_NEAR(x2, f.x2, 1e-3);
            EXPECT_NEAR(y2, f.y2, 1e-3);
        }
    }
}

TEST_F(Tangentenkonstruktion, EllipsenWerdenAbgelehnt)
{
    // Radii 5 and 4 make an ellipse, which both constructions must refuse.
    gefundenesobjekt = kreis(0, 0, 5, 4);
    zweitesobjekt = kreis(30, 0, 5, 5);
    zweikreistangente_anlegen();
    tangentialbogen_anlegen();
    EXPECT_EQ(objektanzahl, 2);
    // A line is no circle either.
    gefundenesobjekt = testlinie(0, 0, 5, 0);
    zweikreistangente_anlegen();
    tangentialbogen_anlegen();
    // The third element is the test line itself, so neither construction added anything.
    EXPECT_EQ(objektanzahl, 3);
}

TEST_F(Tangentenkonstruktion, TangentialerBogen)
{
    struct Fall {
        const char *name;
        double m1x, m1y, r1, m2x, m2y, r2;
        bool entsteht;
        double cx, cy, rho;
        float start, ende;
    };
    const Fall faelle[] = {
        {"nebeneinander", 0, 0, 5, 30, 0, 5, true, 15, 0, 10, 180, 360},
        {"andersherum", 30, 0, 5, 0, 0, 5, true, 15, 0, 10, 0, 180},
        {"uebereinander", 0, 0, 5, 0, -40, 10, true, 0, -17.5, 12.5, 270, 450},
        {"einer im anderen", 0, 0, 10, 3, 0, 2, false, 0, 0, 0, 0, 0},
        {"beruehrend: kein Bogen", 0, 0, 5, 10, 0, 5, false, 0, 0, 0, 0, 0},
    };
    for (const float drehung : {0.0f, 45.0f}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(testing::Message() << f.name << ", Drehung " << drehung);
            speicher_zuruecksetzen();
            koordinatensystemwinkel = drehung;
            gefundenesobjekt = kreis(f.m1x, f.m1y, f.r1, f.r1);
            zweitesobjekt = kreis(f.m2x, f.m2y, f.r2, f.r2);
            tangentialbogen_anlegen();
            if (!f.entsteht) {
                EXPECT_EQ(objektanzahl, 2);
                continue;
            }
            ASSERT_EQ(objektanzahl, 3);
            // The global abstand must hold the new arc's radius after the call.
            EXPECT_NEAR(abstand, f.rho, 1e-9);
            double cx, cy, rx, ry;
            float start, ende, h;
            bogendaten(3, cx, cy, rx, ry, start, ende, h);
            EXPECT_NEAR(cx, f.cx, 1e-9);
            EXPECT_NEAR(cy, f.cy, 1e-9);
            EXPECT_NEAR(rx, f.rho, 1e-9);
            EXPECT_NEAR(ry, f.rho, 1e-9);
            // The creator keeps the end above the start and both below 360 where it can.
            float s = start, e = ende;
            float es = f.start, ee = f.ende;
            // Both expected angles are shifted down by 360 only while both are at least 360. For
            // 270 and 450 nothing changes.
            while (es >= 360 && ee >= 360) {
                es -= 360;
                ee -= 360;
            }
            EXPECT_NEAR(s, es, 1e-3);
            EXPECT_NEAR(e, ee, 1e-3);
            EXPECT_EQ(h, 0);
        }
    }
}

} // namespace
