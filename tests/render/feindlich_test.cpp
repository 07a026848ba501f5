// Pattern tables and geometry as a damaged drawing file may bring them: every drawing loop
// ends, and long elements draw only what can be seen.
#include "rendertest.h"

#include "kernel/darstellung.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "render/boegen.h"
#include "render/kurven.h"
#include "render/linienenden.h"
#include "render/musterlinien.h"
#include "render/renderer.h"
#include "kernel/freihand.h"
#include "view/linienstile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// NaN and infinity stand in for coordinates and table values that an unchecked reader could pass
// through.
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double unendlich = std::numeric_limits<double>::infinity();

class Feindlich : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderzustand_zuruecksetzen();
        // At a pixel size of 0.1, a pattern length of 0.2 is 2 pixels.
        zeichenpixelgroesse = 0.1;
    }
    // Tables written as a reader without limits would leave them.
    void zeile(size_t z, double anzahl, std::initializer_list<double> laengen)
    {
        // The row is given only a count. It goes into the third field; the first two stay 0.
        strichpaar[z] = {0, 0, anzahl};
        // Zeroing the whole row first keeps lengths from an earlier case from staying behind its
        // new ones.
        strichfolge[z].fill(0);
        // Lengths are written from index 1 on; index 0 is left at 0.
        size_t k = 1;
        for (const double l : laengen)
            strichfolge[z][k++] = l;
    }
};

TEST_F(Feindlich, UnbrauchbareStrichtabellen)
{
    const struct {
        const char *name;
        double anzahl;
        std::initializer_list<double> laengen;
    } faelle[] = {
        {"Anzahl 1e9", 1e9, {2, 1}},
        {"Anzahl NaN", nan_, {2, 1}},
        {"negative Anzahl", -7, {2, 1}},
        {"negative Laengen", 4, {-2, -1, -3, -1}},
        {"NaN-Laengen", 2, {nan_, 2}},
        {"unendlich", 2, {unendlich, 1}},
        {"winzig neben lang", 12, {1e-300, 1e-300, 1e-300, 1e-300, 1e-300, 1e-300, 1e-300, 1e-300, 1e-300, 1e-300, 2, 1e-300}},
        {"nur Nullen", 12, {}},
    };
    for (const auto &f : faelle) {
        // Each case overwrites row 12, then draws a line, an ellipse and a Bezier in style 71.
        // Each must end under its own ceiling of commands, whatever the count or lengths.
        zeile(12, f.anzahl, f.laengen);
        TRecordingCanvas c;
        musterlinie_zeichnen(c, 1, 0, 0, 5000, 3000, 71, clBlack);
        EXPECT_LE(c.befehle().size(), 16001u) << f.name;
        c.leeren();
        bogen_zeichnen(c, 1, 500, 500, 400, 300, 0, 360, 0, 71, clBlack);
        EXPECT_LE(c.befehle().size(), 36001u) << f.name;
        c.leeren();
        bezier_zeichnen(c, 1, 0, 0, 900, 0, 0, 900, 900, 900, 71, clBlack);
        EXPECT_LE(c.befehle().size(), 2100u) << f.name;
    }
}

TEST_F(Feindlich, HoechstensSechzehntausendStricheJeStrecke)
{
    zeile(12, 2, {0.2, 0.2}); // 2-pixel dashes and gaps
    TRecordingCanvas c;      // no device: nothing is left out as invisible
    musterlinie_zeichnen(c, 1, 0, 0, 1.0e6, 0, 71, clBlack);
    // With 2-pixel dashes and gaps, a line this long needs far more than 16000 periods, so exactly
    // 16000 Polylines shows the cap and not the line's end.
    EXPECT_EQ(c.befehle("Polyline").size(), 16000u);
}

TEST_F(Feindlich, GlyphenperiodeNullOderWinzig)
{
    komplexemuster[1].codes.fill(4);
    komplexemuster[1].fest = 1;
    // A zero, negative, NaN or vanishing fixed glyph length must not trap the loop. The line then
    // falls back to 2-pixel sections: 2000 / 2 = 1000.
    for (const float laenge : {0.0f, -3.0f, std::nanf(""), 1e-30f}) {
        komplexemuster[1].festlaenge = laenge;
        TRecordingCanvas c;
        musterlinie_zeichnen(c, 1, 0, 0, 2000, 0, 12, clBlack);
        EXPECT_EQ(c.befehle("LineTo").size(), 1000u) << laenge << ": sections of 2 pixels";
        c.leeren();
        bogen_zeichnen(c, 1, 500, 500, 400, 300, 0, 360, 0, 12, clBlack);
        // The 400 × 300 ellipse has a perimeter of about 2210 pixels, so 2-pixel sections give
        // about 1105 lines, under the 1200 allowed.
        EXPECT_LE(c.befehle("LineTo").size(), 1200u) << laenge;
    }
}

TEST_F(Feindlich, UnbrauchbareKoordinaten)
{
    TRecordingCanvas c;
    for (const int16_t stil : {1, 2, 11, 41, 71, 97}) {
        musterlinie_zeichnen(c, 1, nan_, 0, 10, 10, stil, clBlack);
        musterlinie_zeichnen(c, 1, 0, unendlich, 10, 10, stil, clBlack);
        bogen_zeichnen(c, 1, nan_, 0, 10, 10, 0, 360, 0, stil, clBlack);
        linienenden_zeichnen(c, 1, nan_, 0, 10, 10, 1, 1, clBlack);
    }
    // NaN or infinite coordinates in a line, an arc or line ends draw nothing in any of these
    // styles.
    EXPECT_TRUE(c.befehle().empty());
    // Far beyond the integers of the canvas: cut to what it can hold, no wrap-around.
    musterlinie_zeichnen(c, 1, -1e300, 5, 1e300, 5, 1, clBlack);
    ASSERT_EQ(c.befehle("Polyline").size(), 1u);
    EXPECT_LT(c.befehle("Polyline")[0].punkte[0].x, 0);
    // The span of ±1e300 is clamped to the canvas's integer range on each side. The start stays
    // negative and the end positive, instead of overflowing into a reversed or wrapped segment.
    EXPECT_GT(c.befehle("Polyline")[0].punkte[1].x, 0);
}

TEST_F(Feindlich, FreihandwerteMitUnsinnigenWerten)
{
    const struct {
        double auslenkungen, faktor, ueberstand;
        uint8_t relativ;
    } faelle[] = {{1e12, nan_, 0, 1}, {nan_, 1e9, nan_, 0}, {-5, -5, -5, 1}, {unendlich, unendlich, 0, 0}};
    for (const auto &f : faelle) {
        freihandauslenkungen = f.auslenkungen;
        freihandauslenkungsfaktor = f.faktor;
        freihandueberstand = f.ueberstand;
        freihandueberstandrelativ = f.relativ;
        TRecordingCanvas c;
        musterlinie_zeichnen(c, 1, 0, 0, 300, 100, 10, clBlack);
        bogen_zeichnen(c, 1, 100, 100, 50, 40, 0, 360, 0, 10, clBlack);
        // NaN, infinite, negative and huge freehand settings must still leave a bounded number of
        // commands for a line and an ellipse.
        EXPECT_LE(c.befehle().size(), 5000u);
    }
}

// Lines of every kind of style through a picture from far outside: only the part near the
// picture is drawn.
TEST_F(Feindlich, LangeLinienZeichnenNurDenSichtbarenTeil)
{
    zeile(12, 3, {1.0, 0.5, 0.3});
    stiftpixelbreiten[1] = 5;
    for (const int16_t stil : {2, 4, 7, 71, 11, 91, 97, 102, 117, 120}) {
        QImage bild = weisses_bild(400, 300);
        TRecordingCanvas c(&bild);
        // Along (0.6, 0.8) through (0, 150), starting 2·10^7 pixels before it.
        musterlinie_zeichnen(c, 1, -1.2e7, 150 - 1.6e7, 240, 470, stil, clBlack);
        EXPECT_LT(c.befehle().size(), 2000u) << stil;
        // Fewer than 2000 commands, yet more than 50 painted pixels: only the visible stretch is
        // worked through, and it is not dropped.
        EXPECT_GT(gefaerbte_pixel(bild), 50) << stil;
    }
}

TEST_F(Feindlich, RiesigerGlyphenbogenDurchDasBild)
{
    QImage bild = weisses_bild(400, 300);
    TRecordingCanvas c(&bild);
    stiftpixelbreiten[1] = 2;
    // A circle of radius 1e8 pixels whose edge crosses the picture.
    bogen_zeichnen(c, 1, 200, 1.0e8 + 150, 1.0e8, 1.0e8, 0, 360, 0, 97, clBlack);
    EXPECT_LT(c.befehle().size(), 5000u);
    EXPECT_GT(gefaerbte_pixel(bild), 100);
}

} // namespace

namespace {

// What is left out as invisible changes nothing in the picture: a canvas clipped to a small
// box shows there exactly what an unclipped one shows.
TEST_F(Feindlich, WeglassenAendertDasSichtbareNicht)
{
    zeile(12, 3, {1.3, 0.7, 0.45});
    stiftpixelbreiten[1] = 3;
    for (const int16_t stil : {2, 3, 4, 7, 71, 11, 91, 97, 102, 117, 120}) {
        QImage ganz = weisses_bild(2000, 200), ausschnitt = weisses_bild(2000, 200);
        TCanvas a(&ganz), b(&ausschnitt);
        const TRect box = Rect(1500, 40, 1620, 190);
        // Only b is clipped. Every line is drawn identically into both, and then the pixels inside
        // the box are compared.
        b.SetClipRect(box);
        musterlinie_zeichnen(a, 1, 3, 100, 1990, 137, stil, clBlack);
        musterlinie_zeichnen(b, 1, 3, 100, 1990, 137, stil, clBlack);
        int unterschiede = 0, gefaerbt = 0;
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x) {
                unterschiede += ganz.pixel(x, y) != ausschnitt.pixel(x, y);
                // Masking with 0xFFFFFF compares the colour without alpha. The gefaerbt count
                // ensures that the line really crosses the box, so an empty box cannot pass
                // trivially.
                gefaerbt += (ganz.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            }
        EXPECT_EQ(unterschiede, 0) << stil;
        EXPECT_GT(gefaerbt, 0) << stil;
    }
}

} // namespace

namespace {

TEST_F(Feindlich, WeglassenAmBogenAendertDasSichtbareNicht)
{
    stiftpixelbreiten[1] = 2;
    for (const int16_t stil : {97, 102, 117, 121}) {
        QImage ganz = weisses_bild(1300, 1300), ausschnitt = weisses_bild(1300, 1300);
        TCanvas a(&ganz), b(&ausschnitt);
        const TRect box = Rect(300, 30, 500, 200);
        b.SetClipRect(box);
        // Here the case is an ellipse turned by 20°, whose edge passes through the clipped box; it
        // must match the unclipped drawing pixel for pixel in each glyph style.
        bogen_zeichnen(a, 1, 650, 650, 600, 560, 0, 360, 20, stil, clBlack);
        bogen_zeichnen(b, 1, 650, 650, 600, 560, 0, 360, 20, stil, clBlack);
        int unterschiede = 0, gefaerbt = 0;
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x) {
                unterschiede += ganz.pixel(x, y) != ausschnitt.pixel(x, y);
                gefaerbt += (ganz.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            }
        EXPECT_EQ(unterschiede, 0) << stil;
        EXPECT_GT(gefaerbt, 0) << stil;
    }
}

} // namespace
