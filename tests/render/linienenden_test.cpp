// Line-end symbols and dimension terminators: their points in whole pixels.
#include "rendertest.h"

#include "kernel/darstellung.h"
#include "render/linienenden.h"
#include "render/renderer.h"

#include <gtest/gtest.h>

namespace {

using Strecken = std::vector<std::vector<TPoint>>;
std::vector<TPoint> s(TPoint a, TPoint b) { return {a, b}; }

class Linienenden : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderzustand_zuruecksetzen();
        stiftpixelbreiten[0] = 1;
        stiftpixelbreiten[3] = 3;
    }
    TRecordingCanvas c;
};

TEST_F(Linienenden, PfeilspitzeNachGroessenklasse)
{
    // Line from (10, 10) to (50, 10); the end symbol points along the line into its end.
    const struct {
        uint8_t anfang, ende;
        Strecken striche;
    } faelle[] = {
        {0, 1, {s({48, 12}, {50, 10}), s({50, 10}, {48, 8})}},     // 2 deep, 4 wide
        {129, 129, {s({14, 6}, {10, 10}), s({10, 10}, {14, 14}), s({46, 14}, {50, 10}), s({50, 10}, {46, 6})}},
        {32, 35, {s({48, 11}, {50, 10}), s({50, 10}, {48, 9})}},   // class 0.5: s = 1, C = 2s
        {0, 6, {s({52, 12}, {50, 10}), s({50, 10}, {52, 8})}},     // pointing into the line
        {0, 11, {s({50, 12}, {50, 8})}},                           // stroke across
        {0, 13, {s({52, 12}, {48, 8}), s({48, 12}, {52, 8})}},     // cross
        {0, 66, {}},                                               // 66 is no shape in class 0
        {64, 64, {}},                                              // shape 0 at both ends
    };
    for (const auto &f : faelle) {
        c.leeren();
        linienenden_zeichnen(c, 0, 10, 10, 50, 10, f.anfang, f.ende, clRed);
        EXPECT_EQ(punkte_von(c, "LineTo"), f.striche) << int(f.anfang) << "/" << int(f.ende);
    }
}

TEST_F(Linienenden, GefuellteFormen)
{
    linienenden_zeichnen(c, 0, 10, 10, 50, 10, 64, 66, clRed); // shape 2 at 0.75: s = 1.5
    ASSERT_EQ(c.befehle("Polygon").size(), 1u);
    EXPECT_EQ(c.befehle("Polygon")[0].punkte, (std::vector<TPoint>{{48, 12}, {50, 10}, {48, 8}}));
    EXPECT_EQ(c.befehle("Polygon")[0].pinsel.Style, bsSolid);
    EXPECT_EQ(c.befehle("Polygon")[0].pinsel.Color, clRed);

    c.leeren();
    linienenden_zeichnen(c, 0, 10, 10, 50, 10, 14, 16, clRed); // square at the start, dot at the end
    EXPECT_EQ(c.befehle("Polygon")[0].punkte, (std::vector<TPoint>{{12, 8}, {8, 8}, {8, 12}, {12, 12}}));
    EXPECT_EQ(c.befehle("Ellipse")[0].punkte, s({48, 8}, {52, 12}));

    c.leeren();
    linienenden_zeichnen(c, 0, 10, 10, 50, 10, 0, 5, clRed); // arrow with a notch
    EXPECT_EQ(c.befehle("Polygon")[0].punkte, (std::vector<TPoint>{{46, 12}, {50, 10}, {46, 8}, {48, 10}}));
}

TEST_F(Linienenden, SchraegeLinie)
{
    // (0, 0) to (30, 40): into the line along (−0.6, −0.8) at the end, s = 2 × 3 = 6
    linienenden_zeichnen(c, 3, 0, 0, 30, 40, 0, 1, clBlack);
    EXPECT_EQ(punkte_von(c, "LineTo"), (Strecken{s({21, 39}, {30, 40}), s({30, 40}, {31, 31})}));
}

TEST_F(Linienenden, StiftbreiteVersteckt)
{
    stiftbreitenanzeigen = 0;
    linienenden_zeichnen(c, 3, 10, 10, 50, 10, 0, 1, clBlack);
    ASSERT_FALSE(c.befehle("LineTo").empty());
    EXPECT_EQ(c.befehle("LineTo")[0].stift.Width, 1);
    EXPECT_EQ(c.befehle("LineTo")[0].punkte, s({44, 16}, {50, 10})) << "the size follows the pen";
}

TEST_F(Linienenden, NullLaengeZeigtNachRechts)
{
    linienenden_zeichnen(c, 0, 20, 20, 20, 20, 1, 0, clBlack); // direction 0: into the line is +x
    EXPECT_EQ(punkte_von(c, "LineTo"), (Strecken{s({22, 18}, {20, 20}), s({20, 20}, {22, 22})}));
}

TEST_F(Linienenden, Masspfeile)
{
    masspfeil_zeichnen(c, 0, 50, 50, 0, 8, 1);
    EXPECT_EQ(c.befehle("Polygon")[0].punkte, (std::vector<TPoint>{{58, 48}, {50, 50}, {58, 52}}));
    c.leeren();
    masspfeil_zeichnen(c, 0, 50, 50, 90, 8, 0); // body upwards, outline only
    EXPECT_EQ(punkte_von(c, "LineTo"),
              (Strecken{s({48, 42}, {50, 50}), s({50, 50}, {52, 42}), s({52, 42}, {48, 42})}));
    c.leeren();
    masspfeil_zeichnen(c, 1, 50, 50, 0, 8, 0);
    EXPECT_EQ(punkte_von(c, "LineTo"), (Strecken{s({47, 53}, {53, 47})}));
    c.leeren();
    masspfeil_zeichnen(c, 2, 50, 50, 0, 8, 0);
    EXPECT_EQ(c.befehle("Ellipse")[0].punkte, s({46, 46}, {54, 54}));
    EXPECT_EQ(c.befehle("Ellipse")[0].pinsel.Style, bsClear);
    c.leeren();
    masspfeil_zeichnen(c, 3, 50, 50, 0, 8, 1);
    EXPECT_TRUE(c.befehle().empty());
}

} // namespace
