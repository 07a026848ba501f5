// Line styles on straight segments: the integer geometry of dashes and glyph sections.
#include "rendertest.h"

#include "kernel/ansicht.h"
#include "kernel/darstellung.h"
#include "kernel/global.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "render/linienhilfen.h"
#include "render/musterlinien.h"
#include "render/renderer.h"
#include "view/linienstile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using ::testing::ElementsAre;
using Strecken = std::vector<std::vector<TPoint>>;

std::vector<TPoint> s(TPoint a, TPoint b) { return {a, b}; }

class Musterlinien : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderzustand_zuruecksetzen();
        // Pen 1: 0.5 mm, 5 pixels at 0.1 mm per pixel; builtin dashes scale by 0.1 / 0.5.
        stiftbreiten[1] = 5000;
        stiftpixelbreiten[1] = 5;
        stiftpixelbreiten[2] = 2;
        zeichenpixelgroesse = 0.1;
    }
    TRecordingCanvas c;
};

struct Strichfall {
    const char *name;
    int16_t stil;
    double x1, y1, x2, y2;
    Strecken erwartet;
};

TEST_F(Musterlinien, StricheEndenAufGanzenPixeln)
{
    const Strichfall faelle[] = {
        // 8, 6 pen widths = 40, 30 pixels
        {"lang", 2, 0, 10, 200, 10, {s({0, 10}, {40, 10}), s({70, 10}, {110, 10}), s({140, 10}, {180, 10})}},
        {"letzter gekappt", 2, 0, 10, 100, 10, {s({0, 10}, {40, 10}), s({70, 10}, {100, 10})}},
        // 4, 3 pen widths = 20, 15 pixels along (0.6, 0.8)
        {"schraeg", 3, 0, 0, 30, 40, {s({0, 0}, {12, 16}), s({21, 28}, {30, 40})}},
        // dash of length 0: a dot (one pixel further), the very first one excepted
        {"punkte", 4, 0, 10, 65, 10,
         {s({0, 10}, {0, 10}), s({20, 10}, {21, 10}), s({40, 10}, {41, 10}), s({60, 10}, {61, 10})}},
        // right to left
        {"rueckwaerts", 2, 100, 5, 0, 5, {s({100, 5}, {60, 5}), s({30, 5}, {0, 5})}},
    };
    for (const Strichfall &f : faelle) {
        c.leeren();
        musterlinie_zeichnen(c, 1, f.x1, f.y1, f.x2, f.y2, f.stil, clRed);
        EXPECT_EQ(punkte_von(c, "Polyline"), f.erwartet) << f.name;
        for (const TZeichenbefehl &b : c.befehle("Polyline")) {
            EXPECT_EQ(b.stift.Width, 5) << f.name;
            EXPECT_EQ(b.stift.Color, clRed) << f.name;
        }
    }
}

TEST_F(Musterlinien, UngeradeAnzahlWechseltStrichUndLueckeUeberPerioden)
{
    // User pattern 1 (style 71, row 12): 2 mm dash, 1 mm gap, 3 mm dash.
    strichpaar[12] = {0, 6, 3};
    strichfolge[12].fill(0);
    strichfolge[12][1] = 2, strichfolge[12][2] = 1, strichfolge[12][3] = 3;
    musterlinie_zeichnen(c, 1, 0, 0, 190, 0, 71, clBlack);
    EXPECT_EQ(punkte_von(c, "Polyline"),
              (Strecken{s({0, 0}, {20, 0}), s({30, 0}, {60, 0}), s({80, 0}, {90, 0}),
                        s({120, 0}, {140, 0}), s({150, 0}, {180, 0})}));
}

TEST_F(Musterlinien, OhneMusterDurchgehend)
{
    strichpaar[13][2] = 0; // user pattern 2 without entries
    for (const int16_t stil : {int16_t(72), int16_t(70)}) {
        c.leeren();
        musterlinie_zeichnen(c, 1, 3, 4, 80, 4, stil, clBlack);
        EXPECT_TRUE(c.befehle("Polyline").empty()) << stil;
        EXPECT_EQ(punkte_von(c, "LineTo"), Strecken{s({3, 4}, {80, 4})}) << stil;
    }
}

TEST_F(Musterlinien, ZuFeineMusterWerdenDurchgehend)
{
    // Zoomed far out: 8 pen widths of 0.5 mm at 10 mm per pixel are 0.4 pixels.
    zeichenpixelgroesse = 10;
    musterlinie_zeichnen(c, 1, 0, 0, 50, 0, 2, clBlack);
    EXPECT_EQ(punkte_von(c, "LineTo"), Strecken{s({0, 0}, {50, 0})});
}

TEST_F(Musterlinien, VorschaustiftMisstInFestenEinheiten)
{
    stiftbreiten[0] = 123456; // the preview pens ignore every pen width
    musterlinie_zeichnen(c, vorschaustift, 0, 0, 100, 0, 2, clBlack);
    EXPECT_EQ(punkte_von(c, "Polyline"),
              (Strecken{s({0, 0}, {24, 0}), s({42, 0}, {67, 0}), s({85, 0}, {100, 0})}));
    EXPECT_EQ(c.befehle("Polyline")[0].stift.Width, 2);
    c.leeren();
    musterlinie_zeichnen(c, vorschaustift_gross, 0, 0, 10, 0, 1, clBlack);
    EXPECT_EQ(c.befehle("Polyline")[0].stift.Width, 3);
}

TEST_F(Musterlinien, GleichesPixelZeigtDiesesPixelInJedemStil)
{
    for (const int16_t stil : {0, 1, 2, 33, 71, 97, 125}) {
        c.leeren();
        musterlinie_zeichnen(c, 2, 5.2, 5.4, 5.3, 4.6, stil, clBlack);
        ASSERT_FALSE(c.befehle("LineTo").empty()) << stil;
        EXPECT_EQ(c.befehle("LineTo")[0].punkte, s({5, 5}, {6, 6})) << stil;
    }
}

TEST_F(Musterlinien, CodesOhneMusterZeichnenNichts)
{
    for (const int16_t stil : {0, 32, 40, 43, 49, 125, 300, -5}) {
        c.leeren();
        musterlinie_zeichnen(c, 1, 0, 0, 50, 0, stil, clBlack);
        EXPECT_TRUE(c.befehle().empty()) << stil;
    }
}

TEST_F(Musterlinien, HilfslinienMitStiftstilUndEinemPixel)
{
    const struct {
        int16_t stil;
        TPenStyle erwartet;
    } faelle[] = {{51, psSolid}, {52, psDash}, {63, psDot}, {54, psDashDot}, {65, psDashDotDot}};
    for (const auto &f : faelle) {
        c.leeren();
        c.Pen.Mode = pmXor;
        musterlinie_zeichnen(c, 1, 0, 0, 30, 0, f.stil, clBlack);
        ASSERT_EQ(c.befehle("Polyline").size(), 1u) << f.stil;
        const TPen &p = c.befehle("Polyline")[0].stift;
        EXPECT_EQ(p.Style, f.erwartet) << f.stil;
        EXPECT_EQ(p.Width, 1) << f.stil;
        EXPECT_EQ(p.Mode, pmCopy) << f.stil;
        EXPECT_EQ(c.Pen.Style, psSolid) << "the pen style is set back";
    }
}

// Along-strokes, cross-strokes and figures of the glyph patterns on a horizontal segment
// from left to right (the left side is up on the screen); pen 2 gives U = 4.
struct Glyphenfall {
    const char *name;
    int16_t stil;
    double laenge;
    Strecken striche;
};

TEST_F(Musterlinien, GlyphenAbschnitteSitzenAufUngeradenVielfachenVonU)
{
    const Glyphenfall faelle[] = {
        // 0002, 0004, end: long stroke and cross-stroke alternate, centres at 4, 12, 20, ...
        {"97", 97, 40,
         {s({0, 10}, {8, 10}), s({12, 6}, {12, 14}), s({16, 10}, {24, 10}), s({28, 6}, {28, 14}),
          s({32, 10}, {40, 10})}},
        // 0104 moved U to the right: the along-stroke on the line, the tick to the right
        {"102", 102, 20, {s({4, 10}, {4, 18}), s({0, 10}, {8, 10}), s({12, 10}, {12, 18}), s({8, 10}, {16, 10})}},
        // 117: the strokes beside the bracket 4100 stop U/2 short of it
        {"117", 117, 40,
         {s({0, 10}, {8, 10}), s({8, 10}, {14, 10}), s({22, 6}, {18, 6}), s({18, 6}, {18, 14}),
          s({18, 14}, {22, 14}), s({18, 10}, {22, 10}), s({26, 10}, {32, 10}), s({32, 10}, {40, 10})}},
        // short stroke 0003 and a dot pattern of 0001
        {"91", 91, 16, {s({6, 10}, {2, 10}), s({12, 10}, {13, 10})}},
    };
    for (const Glyphenfall &f : faelle) {
        c.leeren();
        musterlinie_zeichnen(c, 2, 0, 10, f.laenge, 10, f.stil, clBlue);
        EXPECT_EQ(punkte_von(c, "LineTo"), f.striche) << f.name;
    }
}

TEST_F(Musterlinien, GlyphenFigurenUndFuellung)
{
    musterlinie_zeichnen(c, 2, 0, 10, 16, 10, 99, clBlue); // 0002, 0080: stroke and open circle
    ASSERT_EQ(c.befehle("Ellipse").size(), 1u);
    EXPECT_EQ(c.befehle("Ellipse")[0].punkte, s({8, 6}, {16, 14}));
    EXPECT_EQ(c.befehle("Ellipse")[0].pinsel.Style, bsClear);

    c.leeren();
    musterlinie_zeichnen(c, 2, 0, 10, 16, 10, 103, clBlue); // 0003, 0041: filled diamond
    ASSERT_EQ(c.befehle("Polygon").size(), 1u);
    EXPECT_EQ(c.befehle("Polygon")[0].punkte,
              (std::vector<TPoint>{{12, 6}, {16, 10}, {12, 14}, {8, 10}, {12, 6}}));
    EXPECT_EQ(c.befehle("Polygon")[0].pinsel.Style, bsSolid);
    EXPECT_EQ(c.befehle("Polygon")[0].pinsel.Color, clBlue);
}

TEST_F(Musterlinien, VorschaustiftEinheitenDerGlyphen)
{
    // Pen 99: W = 1 and U = 5 for 95..124 and user patterns, W = 2 and U = 4 for 91..94.
    musterlinie_zeichnen(c, vorschaustift, 0, 10, 30, 10, 97, clBlack);
    EXPECT_EQ(c.befehle("LineTo")[0].punkte, s({0, 10}, {10, 10}));
    EXPECT_EQ(c.befehle("LineTo")[0].stift.Width, 1);
    c.leeren();
    musterlinie_zeichnen(c, vorschaustift, 0, 10, 30, 10, 92, clBlack);
    EXPECT_EQ(c.befehle("LineTo")[0].punkte, s({6, 10}, {2, 10}));
    EXPECT_EQ(c.befehle("LineTo")[0].stift.Width, 2);
}

TEST_F(Musterlinien, KomplexesMusterFesteAbschnittslaenge)
{
    komplexemuster[1].fest = 1;
    komplexemuster[1].festlaenge = 10;
    komplexemuster[1].codes.fill(4);
    // The style previews: 8 pixels per millimetre outside a render, 80-pixel sections.
    pixelgroesse = 0.125;
    musterlinie_zeichnen(c, 2, 0, 100, 300, 100, 12, clBlack);
    EXPECT_EQ(punkte_von(c, "LineTo"),
              (Strecken{s({40, 60}, {40, 140}), s({120, 60}, {120, 140}), s({200, 60}, {200, 140}),
                        s({280, 60}, {280, 140})}));
    // During a render the render's pixel size holds (a printout keeps the lengths).
    c.leeren();
    zeichnetgerade = 1;
    zeichenpixelgroesse = 0.5;
    musterlinie_zeichnen(c, 2, 0, 100, 30, 100, 12, clBlack);
    zeichnetgerade = 0;
    EXPECT_EQ(punkte_von(c, "LineTo"), (Strecken{s({10, 90}, {10, 110})}));
}

TEST_F(Musterlinien, LeeresKomplexesMusterZeichnetNichts)
{
    musterlinie_zeichnen(c, 2, 0, 0, 200, 0, 15, clBlack);
    EXPECT_TRUE(c.befehle().empty());
}

TEST_F(Musterlinien, PunktlinieMitMindestensZweiPixelTupfen)
{
    stiftbreitenanzeigen = 0; // W = 1
    musterlinie_zeichnen(c, 1, 0, 10, 6, 10, 11, clBlack);
    // D = 2, k = 6, dots every pixel, boxes from the centre − 1
    const Strecken tupfen = punkte_von(c, "Ellipse");
    ASSERT_EQ(tupfen.size(), 7u);
    for (size_t i = 0; i < tupfen.size(); ++i)
        EXPECT_EQ(tupfen[i], s({int32_t(i) - 1, 9}, {int32_t(i) + 1, 11})) << i;
    EXPECT_FALSE(c.befehle("Ellipse")[0].pinsel.Bitmap.isNull());
    EXPECT_EQ(c.befehle("Ellipse")[0].stift.Style, psClear);
    EXPECT_TRUE(c.Brush.Bitmap.isNull()) << "the brush bitmap is removed";
    EXPECT_EQ(c.Pen.Style, psSolid);
}

TEST_F(Musterlinien, Bitmap2Muster)
{
    const QImage &b = bitmap_2();
    ASSERT_EQ(b.size(), QSize(8, 8));
    EXPECT_EQ(b.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(b.pixel(1, 1) & 0xFFFFFF, 0x6060FFu);
    EXPECT_EQ(b.pixel(1, 3) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(b.pixel(7, 7) & 0xFFFFFF, 0x404000u);
}

TEST_F(Musterlinien, FreihandlinieStil41)
{
    zeichenpixelgroesse = 1;
    punktanzahl = 3; // a running tool's points survive
    punktlistex[0] = 7;
    musterlinie_zeichnen(c, 0, 0, 50, 200, 50, 41, clBlack);
    EXPECT_EQ(punktanzahl, 3);
    EXPECT_EQ(punktlistex[0], 7);
    // 14 control points from 5 mm before the start to 5 mm behind the end; bends below A = 6
    const Strecken striche = punkte_von(c, "LineTo");
    ASSERT_FALSE(striche.empty());
    const TPoint anfang = striche.front()[0], ende = striche.back()[1];
    EXPECT_LE(std::abs(anfang.x + 5), 5);
    EXPECT_LE(std::abs(ende.x - 205), 5);
    for (const auto &st : striche)
        for (const TPoint &p : st)
            EXPECT_TRUE(p.y <= 50 && p.y >= 44) << p.x << "," << p.y;
}

} // namespace

// Pixels round as Round does, halves to even, whichever way the value is taken.
TEST(Pixelrundung, WieRound)
{
    const double faelle[] = {0.0,        -0.0,        0.5,          1.5,          2.5,
                             -0.5,       -1.5,        -2.5,         0.49999999999999994,
                             -0.49999999999999994,    1e-300,       -7.3,         1234.5,
                             1235.5,     -1234.5,     2147483646.5, -2147483646.5, 2147483647.0,
                             -2147483647.0, 2147483646.4999998, 4503599627370497.0};
    for (const double w : faelle)
        EXPECT_EQ(pixel(w), int32_t(Round(w))) << w;
    uint64_t s = 7;
    for (int k = 0; k < 100000; ++k) {
        s = s * 6364136223846793005u + 1442695040888963407u;
        const double ganz = double(int64_t(s >> 33) - (int64_t(1) << 30));
        // Whole numbers, halves and values next to both.
        const double w = k % 3 == 0   ? ganz + 0.5
                         : k % 3 == 1 ? std::nextafter(ganz + 0.5, k % 2 ? 1e10 : -1e10)
                                      : ganz + double(s & 0xFFFF) / 65536.0;
        ASSERT_EQ(pixel(w), int32_t(Round(w))) << w;
    }
}
