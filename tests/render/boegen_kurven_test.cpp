// Arcs, circles and ellipses in steps; curves flattened from control points.
#include "rendertest.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/darstellung.h"
#include "kernel/eingabepunkte.h"
#include "kernel/punktliste.h"
#include "render/boegen.h"
#include "render/kurven.h"
#include "render/renderer.h"
#include "view/linienstile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Strecken = std::vector<std::vector<TPoint>>;

// The LineTo records of a polyline through the points.
Strecken kette(const std::vector<TPoint> &p)
{
    // For n points this yields n−1 two-point records, and none for fewer than two points; for
    // example, the 19 points of the r = 3 circle below give the 18 LineTo records the arc draws.
    Strecken r;
    for (size_t k = 0; k + 1 < p.size(); ++k)
        r.push_back({p[k], p[k + 1]});
    return r;
}

class Boegen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resets the render globals before each test, because tests here change shared state such
        // as vorschaumodus, nurvermessen, pixelgroesse, strichpaar and the fill hook, and later
        // tests must not inherit those values.
        renderzustand_zuruecksetzen();
        zeichenpixelgroesse = 1;
        stiftpixelbreiten[2] = 2;
    }
    // Records every drawing call instead of painting it; punkte_von(c, "LineTo") turns the
    // recorded LineTo calls into one point pair per call, which is what kette builds.
    TRecordingCanvas c;
};

TEST_F(Boegen, GestufterKreisUndEllipse)
{
    // r = 3: the step of one per 3 pixels of circumference is capped at 20 degrees.
    bogen_zeichnen(c, 0, 10, 10, 3, 3, 0, 360, 0, 1, clBlack);
    // 360 / 20 = 18 steps, so 19 points and 18 lines; the first and last point is the centre plus
    // the radius, (10 + 3, 10).
    EXPECT_EQ(punkte_von(c, "LineTo"),
              kette({{13, 10}, {13, 9}, {12, 8}, {12, 7}, {11, 7}, {9, 7}, {8, 7}, {8, 8}, {7, 9}, {7, 10},
                     {7, 11}, {8, 12}, {8, 13}, {9, 13}, {11, 13}, {12, 13}, {12, 12}, {13, 11}, {13, 10}}));
    // A quarter of an ellipse turned by 30 degrees, steps of 11.46 degrees.
    c.leeren();
    // 90 / 11.46 ≈ 7.85, so 7 step points lie between the start and end points: 9 points in all,
    // giving 8 lines.
    bogen_zeichnen(c, 0, 50, 40, 20, 10, 0, 90, 30, 1, clBlack);
    EXPECT_EQ(punkte_von(c, "LineTo"),
              kette({{67, 30}, {66, 28}, {64, 27}, {61, 27}, {58, 27}, {55, 27}, {52, 28}, {48, 30}, {45, 31}}));
}

TEST_F(Boegen, WinzigeUndKurzeBoegenSindEineStrecke)
{
    // D < 1: one step of 360 degrees, kept to 20; only the start and end pixels appear.
    bogen_zeichnen(c, 0, 10.4, 10, 0.15, 0.1, 0, 180, 0, 1, clBlack);
    // The start at 0° lies at 10.4 + 0.15 = 10.55, which rounds to 11; the end at 180° lies at
    // 10.25, which rounds to 10. The second record has zero length at the end pixel.
    EXPECT_EQ(punkte_von(c, "LineTo"), (Strecken{{{11, 10}, {10, 10}}, {{10, 10}, {10, 10}}}));
    c.leeren();
    bogen_zeichnen(c, 0, 0, 0, 100, 100, 10, 10.5f, 0, 1, clBlack); // 1 degree or less
    // At 10°, 100·cos10 ≈ 98.48 and −100·sin10 ≈ −17.36 give (98, −17); at 10.5° the values round
    // to (98, −18). This shows that y grows downward and that the span produces a single line.
    EXPECT_EQ(punkte_von(c, "LineTo"), (Strecken{{{98, -17}, {98, -18}}}));
}

// An arc shorter than one step of its outline goes from its start straight to its end, in
// every solid manner: plain, as a construction arc and as a rubber band.
TEST_F(Boegen, KurzerBogenZeichnetNichtUeberSeinEnde)
{
    // Each case gives a radius, a span shorter than one step, and the single record expected for
    // it.
    const struct {
        double r;
        float start, ende;
        Strecken erwartet;
    } faelle[] = {
        // r 30: steps of 5.73 degrees; pt(15.73) would lie 1.8 pixels off the arc.
        {30, 10, 12, {{{130, 95}, {129, 94}}}},
        // r 5: steps of 20 degrees; pt(20) would be a 2-pixel spike.
        {5, 0, 5, {{{105, 100}, {105, 100}}}},
    };
    for (const auto &f : faelle)
        for (const int16_t stil : {1, 51}) {
            for (const uint8_t vorschau : {0, 1}) {
                SCOPED_TRACE(testing::Message() << f.r << " " << stil << " " << int(vorschau));
                c.leeren();
                vorschaumodus = vorschau;
                bogen_zeichnen(c, 0, 100, 100, f.r, f.r, f.start, f.ende, 0, stil, clBlack);
                // Preview mode is switched back off right after the call, so the next case and the
                // assertion run from the normal state.
                vorschaumodus = 0;
                EXPECT_EQ(punkte_von(c, "LineTo"), f.erwartet);
            }
        }
    // One step longer, the arc gets its step point as before.
    c.leeren();
    // A span of 7° is more than the 5.73° step at r 30, so one step point, at 15.73°, appears
    // between the start and the end: 3 points, 2 lines.
    bogen_zeichnen(c, 0, 100, 100, 30, 30, 10, 17, 0, 1, clBlack);
    EXPECT_EQ(punkte_von(c, "LineTo"), kette({{130, 95}, {129, 92}, {129, 91}}));
}

TEST_F(Boegen, VollerGefuellterKreisIstEineEllipse)
{
    bogen_zeichnen(c, 2, 50, 50, 20, 10, 0, 360, 0, -1, clRed);
    // A full turn in a filled style becomes one Ellipse call in place of a polygon. Its box is the
    // centre plus or minus the radii: 50 ± 20 by 50 ± 10.
    ASSERT_EQ(c.befehle().size(), 1u);
    const TZeichenbefehl &e = c.befehle()[0];
    EXPECT_EQ(e.art, "Ellipse");
    EXPECT_EQ(e.punkte, (std::vector<TPoint>{{30, 40}, {70, 60}}));
    EXPECT_EQ(e.pinsel.Style, bsSolid);
    EXPECT_EQ(e.pinsel.Color, clRed);
    EXPECT_EQ(e.stift.Width, 1);
}

TEST_F(Boegen, ViertelbogenIstSektor)
{
    bogen_zeichnen(c, 0, 100, 100, 50, 50, 0, 90, 0, -1, clRed);
    // A filled part-arc becomes a single Polygon closed through the centre.
    ASSERT_EQ(c.befehle("Polygon").size(), 1u);
    const std::vector<TPoint> p = c.befehle("Polygon")[0].punkte;
    ASSERT_EQ(p.size(), 82u); // centre, 0°, 78 steps of 1.146°, 90°, centre
    EXPECT_EQ(p.front(), (TPoint{100, 100}));
    EXPECT_EQ(p[1], (TPoint{150, 100}));
    // Index 80 is the 90° point: centre at 0, start at 1, the 78 step points at 2–79, then the
    // end. With y growing downward, 90° lies straight above the centre.
    EXPECT_EQ(p[80], (TPoint{100, 50}));
    EXPECT_EQ(p.back(), (TPoint{100, 100}));
}

TEST_F(Boegen, GefuellterBogenMitRandGehtZurFlaechenfuellung)
{
    // The −1 starts as a sentinel, so the assertion can tell whether the fill hook ran at all.
    int32_t anzahl = -1;
    uint8_t rand = 0;
    // The hook captures the fill call. A filled arc with an edge reaches it with the point count
    // and the edge flag, and leaves no canvas commands.
    fuellung_gesehen = [&](TCanvas &, int32_t n, int16_t, int16_t, TColor,
                                        const QString &, uint8_t mitrand, TColor, uint8_t) {
        anzahl = n;
        rand = mitrand;
    };
    bogen_zeichnen(c, 0, 100, 100, 50, 50, 0, 360, 0, -3, clRed, QString(), 1, clBlue, 0);
    EXPECT_EQ(rand, 1);
    // full ellipse: the points from 0 to 360 and the first again, unrounded
    EXPECT_EQ(anzahl, 1 + 314 + 1 + 1);
    // The first point of the list is the 0° point, the centre plus the radius, kept as a double
    // rather than rounded.
    EXPECT_DOUBLE_EQ(punktlistex[0], 150);
    EXPECT_TRUE(c.befehle().empty());
}

TEST_F(Boegen, VorschauZeichnetAllesDurchgehendImStiftDesAufrufers)
{
    // Preview mode stays on after this test; the next test's SetUp clears it.
    vorschaumodus = 1;
    c.Pen.Width = 7;
    c.Pen.Color = clLime;
    c.Pen.Mode = pmXor;
    // Even a filled full circle in a pattern style comes out as plain LineTo calls in preview, all
    // with the pen that was set on the canvas before the call.
    bogen_zeichnen(c, 2, 100, 100, 30, 30, 0, 180, 0, 97, clRed);
    ASSERT_FALSE(c.befehle("LineTo").empty());
    for (const TZeichenbefehl &b : c.befehle()) {
        EXPECT_EQ(b.art, "LineTo");
        EXPECT_EQ(b.stift.Width, 7);
        EXPECT_EQ(b.stift.Color, clLime);
        EXPECT_EQ(b.stift.Mode, pmXor);
    }
}

TEST_F(Boegen, StricheUndLeereZeile)
{
    // The circumference is 2π·40 ≈ 251 pixels. With a 28-pixel period that gives about 9 dashes,
    // and so at least 8 breaks between them.
    bogen_zeichnen(c, 2, 100, 100, 40, 40, 0, 360, 0, 2, clBlack); // 16, 12 pixels
    const auto striche = punkte_von(c, "LineTo");
    ASSERT_FALSE(striche.empty());
    EXPECT_EQ(striche.front()[0], (TPoint{140, 100}));
    EXPECT_EQ(striche.back()[1], (TPoint{140, 100})) << "the last piece is drawn whatever the state";
    size_t luecken = 0;
    for (size_t k = 1; k < striche.size(); ++k)
        luecken += striche[k][0] != striche[k - 1][1];
    EXPECT_GE(luecken, 8u);

    // With a zero count in its row, the pattern has no dashes to cycle through, and the arc falls
    // back to one unbroken chain.
    strichpaar[13][2] = 0; // user pattern 2 (style 72) without entries
    c.leeren();
    bogen_zeichnen(c, 2, 100, 100, 40, 40, 0, 360, 0, 72, clBlack);
    const auto voll = punkte_von(c, "LineTo");
    for (size_t k = 1; k < voll.size(); ++k)
        EXPECT_EQ(voll[k][0], voll[k - 1][1]) << "an empty row draws a solid arc";
}

TEST_F(Boegen, GlyphenSitzenAufDemBogen)
{
    bogen_zeichnen(c, 2, 200, 200, 100, 100, 0, 360, 0, 97, clBlack);
    const auto striche = punkte_von(c, "LineTo");
    // The circumference is 2π·100 ≈ 628 pixels, which gives about 78 sections of 8 pixels, so at
    // least 70 records.
    ASSERT_GE(striche.size(), 70u); // 2πr / 8 sections
    for (const auto &st : striche)
        for (const TPoint &p : st) {
            const double r = std::hypot(p.x - 200.0, p.y - 200.0);
            // Each endpoint of a glyph stroke lies within 6 pixels of the radius, so the glyphs
            // follow the circle and do not drift off it.
            EXPECT_NEAR(r, 100, 6) << p.x << "," << p.y;
        }
}

TEST_F(Boegen, CodesOhneMusterZeichnenNichts)
{
    // Each of these style codes is drawn over a full circle, and none of them leaves any command.
    for (const int16_t stil : {0, 32, 45, 125})
        bogen_zeichnen(c, 2, 100, 100, 40, 40, 0, 360, 0, stil, clBlack);
    EXPECT_TRUE(c.befehle().empty());
}

TEST_F(Boegen, UnbrauchbareWinkelUndRadien)
{
    const float nan = std::nanf("");
    bogen_zeichnen(c, 2, 100, 100, 40, 40, nan, 360, 0, 1, clBlack);
    bogen_zeichnen(c, 2, 100, 100, 1e300, 40, 0, 360, 0, 2, clBlack);
    bogen_zeichnen(c, 2, 100, 100, 40, 40, 0, 360, nan, 97, clBlack);
    // A NaN start angle, a radius of 1e300 and a NaN rotation each cancel the draw before any
    // command is issued.
    EXPECT_TRUE(c.befehle().empty());
    // A span of many turns is one turn; an end before the start is moved a turn on.
    bogen_zeichnen(c, 0, 10, 10, 3, 3, 0, 1.0e30f, 0, 1, clBlack);
    // The same 18 lines as the full r = 3 circle at the top, so the huge span was reduced to
    // exactly one turn.
    EXPECT_EQ(c.befehle("LineTo").size(), 18u);
    c.leeren();
    bogen_zeichnen(c, 0, 10, 10, 3, 3, 350, 10, 0, 1, clBlack);
    // The span 350° to 10° is drawn as 350° to 370°. It starts at 350°, where −3·sin350 ≈ +0.52
    // gives y 11, and ends at 10°, where y is 9.
    EXPECT_EQ(c.befehle("LineTo").front().punkte[0], (TPoint{13, 11}));
    EXPECT_EQ(c.befehle("LineTo").back().punkte[1], (TPoint{13, 9}));
}

// The curve tests reuse the arc fixture's reset and recording canvas.
class Kurven : public Boegen {};

void punkte_setzen(const std::vector<std::pair<double, double>> &p)
{
    // Reserves one slot more than the points. HoechstensTausendKontrollpunkte shows that the slot
    // behind the last point used receives a copy of it.
    punktliste_platz(p.size() + 1);
    for (size_t k = 0; k < p.size(); ++k) {
        punktlistex[k] = p[k].first;
        punktlistey[k] = p[k].second;
    }
}

TEST_F(Kurven, DurchlaufenderSplineMitZweiPunktenIstStrecke)
{
    punkte_setzen({{10, 10}, {50, 30}});
    polygon_zeichnen(c, 2, 3, 0, 1, clBlack, QString(), 0, 0, 0, 1);
    // Two control points give exactly two curve points, drawn as one line between them.
    EXPECT_EQ(kurvenpunktindex, 2);
    EXPECT_EQ(c.befehle("LineTo").back().punkte, (std::vector<TPoint>{{10, 10}, {50, 30}}));
}

TEST_F(Kurven, BezierAufEinerGeraden)
{
    // All four control points lie on y = 10, so every flattened point must stay on that line and
    // move strictly rightward from 10 to 40.
    bezier_zeichnen(c, 0, 10, 10, 20, 10, 30, 10, 40, 10, 1, clBlack);
    ASSERT_GE(kurvenpunktindex, 3);
    EXPECT_EQ(kurvenpunktx[0], 10);
    EXPECT_EQ(kurvenpunktx[size_t(kurvenpunktindex - 1)], 40);
    for (int32_t k = 0; k < kurvenpunktindex; ++k) {
        EXPECT_DOUBLE_EQ(kurvenpunkty[size_t(k)], 10);
        if (k > 0)
            EXPECT_GT(kurvenpunktx[size_t(k)], kurvenpunktx[size_t(k - 1)]);
    }
    EXPECT_EQ(c.befehle("LineTo").back().punkte[1], (TPoint{40, 10}));
}

TEST_F(Kurven, NurVermessenZeichnetNichts)
{
    // Only measures: the curve points are computed but nothing is drawn. The flag stays set until
    // the next SetUp.
    nurvermessen = 1;
    punkte_setzen({{10, 10}, {50, 80}, {90, 10}, {130, 80}, {170, 10}});
    polygon_zeichnen(c, 5, 3, 0, 1, clBlack, QString(), 0, 0, 0, 1);
    EXPECT_TRUE(c.befehle().empty());
    // the interpolating kind then takes 100 steps
    EXPECT_GE(kurvenpunktindex, 101);
    EXPECT_LE(kurvenpunktindex, 102);
    // 100 steps over the 4 spans between 5 control points gives 25 steps per span, so sample 25
    // falls exactly on the second control point, (50, 80).
    EXPECT_NEAR(kurvenpunktx[25], 50, 1e-9);
    EXPECT_NEAR(kurvenpunkty[25], 80, 1e-9);
}

TEST_F(Kurven, GefuellteKurveLaesstUmrissInDerPunktliste)
{
    int32_t gefuellt = -1;
    fuellung_gesehen = [&](TCanvas &, int32_t n, int16_t, int16_t stil, TColor,
                                        const QString &, uint8_t, TColor, uint8_t) {
        gefuellt = n;
        EXPECT_EQ(stil, -1);
    };
    punkte_setzen({{10, 10}, {100, 10}, {100, 100}, {10, 100}, {10, 10}});
    polygon_zeichnen(c, 5, 3, 0, -1, clBlack, QString(), 0, 0, 0, 0);
    // The fill receives exactly the flattened outline. The outline stays copied into
    // punktlistex/punktlistey, and no canvas command is issued.
    EXPECT_EQ(gefuellt, kurvenpunktindex);
    for (int32_t k = 0; k < kurvenpunktindex; ++k) {
        EXPECT_EQ(punktlistex[size_t(k)], kurvenpunktx[size_t(k)]);
        EXPECT_EQ(punktlistey[size_t(k)], kurvenpunkty[size_t(k)]);
    }
    EXPECT_TRUE(c.befehle().empty());
}

TEST_F(Kurven, HoechstensTausendKontrollpunkte)
{
    std::vector<std::pair<double, double>> p;
    for (int k = 1; k <= 1500; ++k)
        p.push_back({double(k), 5.0 + (k % 2)});
    punkte_setzen(p);
    polygon_zeichnen(c, 1500, 3, 0, 1, clBlack, QString(), 0, 0, 0, 0);
    EXPECT_EQ(kurvenpunktx[size_t(kurvenpunktindex - 1)], 1000);
    // Only the first 1000 control points are used, and slot 1000 then holds a copy of slot 999,
    // whose x is 1000.
    EXPECT_EQ(punktlistex[1000], 1000) << "the point behind the last one used is its copy";
}

TEST_F(Kurven, BSplineOhneDoppeltePunkteUndOhneNullpunkt)
{
    // The control points repeat (10, −10) and cross the origin, so the flattening must drop
    // repeated samples and must not produce a stray (0, 0).
    punkte_setzen({{-10, -10}, {10, 10}, {-10, 10}, {10, -10}, {10, -10}, {30, 0}});
    polygon_zeichnen(c, 6, 3, 0, 1, clBlack, QString(), 0, 0, 0, 0);
    ASSERT_GT(kurvenpunktindex, 10);
    for (int32_t k = 0; k < kurvenpunktindex; ++k) {
        EXPECT_FALSE(kurvenpunktx[size_t(k)] == 0 && kurvenpunkty[size_t(k)] == 0) << k;
        if (k > 0)
            EXPECT_FALSE(kurvenpunktx[size_t(k)] == kurvenpunktx[size_t(k - 1)] &&
                         kurvenpunkty[size_t(k)] == kurvenpunkty[size_t(k - 1)])
                << k;
    }
}

TEST_F(Kurven, GestrichelteKurveEndetImLetztenPunkt)
{
    bezier_zeichnen(c, 2, 10, 10, 200, 10, 10, 200, 200, 200, 2, clBlack);
    const auto striche = punkte_von(c, "LineTo");
    ASSERT_FALSE(striche.empty());
    EXPECT_EQ(striche.back()[1], (TPoint{200, 200}));
    // Patterned curves are sampled at least 1024 times, and their last dash still ends exactly on
    // the final control point.
    EXPECT_GE(kurvenpunktindex, 1024) << "patterned curves take 1024 samples";
}

TEST_F(Kurven, VermessungLaesstDiePunktlisteStehen)
{
    pixelgroesse = 0.5;
    punkte_setzen({{1, 2}, {3, 4}});
    punktanzahl = 2;
    std::vector<double> kx, ky;
    // kurve_flachlegen writes its samples into the vectors it is given and leaves the shared point
    // list and punktanzahl as they were set above.
    kurve_flachlegen(4, 0, {10, 20, 30, 40}, {10, 30, 30, 10}, kx, ky);
    ASSERT_GE(kx.size(), 3u);
    EXPECT_DOUBLE_EQ(kx.front(), 10);
    EXPECT_DOUBLE_EQ(ky.front(), 10);
    EXPECT_DOUBLE_EQ(kx.back(), 40);
    EXPECT_DOUBLE_EQ(ky.back(), 10);
    EXPECT_EQ(punktlistex[0], 1);
    EXPECT_EQ(punktlistey[1], 4);
}

} // namespace
