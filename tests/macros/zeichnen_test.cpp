// Macros that draw: the elements, their points in drawing units (user y grows upwards, so
// it is negated), their style and fill values, the current point afterwards, the undo step of
// the run, and the attribute commands.
#include "makrofenstertest.h"

#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"

#include <QComboBox>

namespace {

// One drawing case: the macro source, the elements that zeichnung() is expected to list
// afterwards, the expected current point, the expected message and the scale set before the run.
// Unset fields mean the point 0,0, no message and scale 1.
struct TZeichnung {
    const char *quelltext;
    std::vector<std::string> elemente;
    double punktx = 0, punkty = 0; // the current point afterwards, drawing units
    const char *meldung = "";
    // Written into zeichnungsmassstab before the run. In the "1000 CIRCLE" row, a scale of 100
    // gives a stored radius of 1000 / 100 = 10.
    double massstab = 1;
};

// Lets gtest name each parameter case by its macro source in failure output, instead of printing
// the struct's bytes.
void PrintTo(const TZeichnung &z, std::ostream *aus) { *aus << z.quelltext; }

class Zeichnen : public MakroFensterTest, public ::testing::WithParamInterface<TZeichnung> {};

// Runs one row of zeichnungen and compares the message, every element, and the current point
// afterwards.
TEST_P(Zeichnen, Fragment)
{
    const TZeichnung &z = GetParam();
    zeichnungsmassstab = z.massstab;
    // Fixed colours make the f and c fields of the expected strings predictable: 0x0000FF prints
    // as 255 and 0x00FF00 as 65280.
    zeichenfarbe = 0x0000FF;
    flaechenfarbe = 0x00FF00;
    lauf(QString::fromUtf8(z.quelltext));
    EXPECT_EQ(meldung(), QString::fromUtf8(z.meldung));
    EXPECT_EQ(zeichnung(), z.elemente);
    // The point is built from doubles by relative moves and the scale, so it is compared within
    // 1e-9 rather than exactly.
    EXPECT_NEAR(makropunktx, z.punktx, 1e-9);
    EXPECT_NEAR(makropunkty, z.punkty, 1e-9);
    // Filled shapes leave the style as it was.
    EXPECT_EQ(linienstil, 1);
}

// Colours: 255 red (zeichenfarbe), 65280 green (flaechenfarbe); the run's fill outline colour
// starts as zeichenfarbe.
const TZeichnung zeichnungen[] = {
    {"10 10 MOVETO 20 0 RLINETO 0 20 RLINETO CLOSEPATH",
     {"L 10 -10 30 -10 s1", "L 30 -10 30 -30 s1", "L 30 -30 10 -10 s1"}, 10, -10},
    {"0 0 MOVETO 10 5 BOX", {"L 0 0 10 0 s1", "L 10 0 10 -5 s1", "L 10 -5 0 -5 s1", "L 0 -5 0 0 s1"}, 10, -5},
    {"2 2 MOVETO 3 1 RBOX", {"L 2 -2 5 -2 s1", "L 5 -2 5 -3 s1", "L 5 -3 2 -3 s1", "L 2 -3 2 -2 s1"}, 5, -3},
    {"0 0 MOVETO 10 10 FBOX", {"P 0,0 10,0 10,-10 0,-10 0,0 s-1 r0 f255 h'' t0 c65280"}, 0, 0},
    {"0 0 MOVETO 10 10 RFBOX", {"P 0,0 10,0 10,-10 0,-10 0,0 s-1 r0 f255 h'' t0 c65280"}, 10, -10},
    {"0 0 5 0 90 ARC", {"B 0 0 5 5 0 90 0 s1 r0 f0 h'' t0 c255"}},
    {"0 0 5 90 0 ARCN", {"B 0 0 5 5 0 90 0 s1 r0 f0 h'' t0 c255"}},
    {"3 4 MOVETO 2 CIRCLE", {"B 3 -4 2 2 0 360 0 s1 r0 f0 h'' t0 c255"}, 3, -4},
    {"1000 CIRCLE", {"B 0 0 10 10 0 360 0 s1 r0 f0 h'' t0 c255"}, 0, 0, "", 100},
    {"1 SETBORDER 4 2 ELLIPSE", {"B 0 0 4 2 0 360 0 s1 r1 f0 h'' t0 c255"}},
    {"1 SETBORDER 0 0 255 SETBORDERCOLOR Kreuz SETPATTERN 50 SETTRANS 3 FCIRCLE",
     {"B 0 0 3 3 0 360 0 s-1 r1 f16711680 h'Kreuz' t128 c65280"}},
    {"40 SETDASH 3 2 FELLIPSE", {"B 0 0 3 2 0 360 0 s-40 r0 f255 h'' t0 c65280"}},
    {"0 0 5 0 90 PIE", {"B 0 0 5 5 0 90 0 s-1 r0 f255 h'' t0 c65280"}},
    // The fill leaves linienstil as it was: the circle after it is an outline.
    {"0 SETDASH 0 0 MOVETO 1 1 FBOX 2 CIRCLE",
     {"P 0,0 1,0 1,-1 0,-1 0,0 s0 r0 f255 h'' t0 c65280", "B 0 0 2 2 0 360 0 s1 r0 f0 h'' t0 c255"}},
    {"1 2 3 4 5 6 3 AREA", {"P 5,-6 3,-4 1,-2 5,-6 s-1 r0 f255 h'' t0 c65280"}},
    {"1 2 3 4 5 6 3 SPLINE", {"S 5,-6 3,-4 1,-2 s1 r0 f255 h'' t0 c255"}},
    {"1 2 3 4 5 6 3 FSPLINE", {"S 5,-6 3,-4 1,-2 s-1 r0 f255 h'' t0 c255"}},
    {"1 2 3 4 2 SPLINE", {"S 3,-4 1,-2 s1 r0 f255 h'' t0 c255"}},
    {"0 0 MOVETO 1 1 2 0 CURVETO", {"S 0,0 1,-1 2,0 s1 r0 f0 h'' t0 c255"}, 2, 0},
    // Too few points make nothing; the count and what was read are consumed.
    {"1 2 3 4 2 AREA", {}},
    {"1 2 3 4 2 FSPLINE", {}},
    {"1 2 1 SPLINE", {}},
    {"0 AREA", {}},
    {"1 2 3 4 3 AREA", {}, 0, 0, "Zuwenig Parameter für AREA"},
    {"1 2 -1 AREA", {}, 0, 0, "Ungültiger Parameter bei AREA"},
    {"1 2 40000 SPLINE", {}, 0, 0, "Ungültiger Parameter bei SPLINE"},
    {"1 2 x 4 2 AREA", {}, 0, 0, "Schwerer Fehler bei AREA"},
    // Missing operands and texts that are no numbers: nothing made, the point unchanged.
    {"5 LINETO", {}, 0, 0, "Zuwenig Parameter für LINETO"},
    {"a 5 LINETO", {}, 0, 0, "Schwerer Fehler bei LINETO"},
    {"x CIRCLE", {}, 0, 0, "Schwerer Fehler bei CIRCLE"},
    {"0 0 5 0 ARC", {}, 0, 0, "Zuwenig Parameter für ARC"},
    {"1E308 1E308 MUL", {}, 0, 0, "Schwerer Fehler bei MUL"},
    // A zero radius is still an element.
    {"0 CIRCLE", {"B 0 0 0 0 0 360 0 s1 r0 f0 h'' t0 c255"}},
};

// Runs Fragment once for each entry of zeichnungen.
INSTANTIATE_TEST_SUITE_P(Makro, Zeichnen, ::testing::ValuesIn(zeichnungen));

// With the coordinate system turned by 30 degrees, BOX must draw its sides along the turned axes
// and not along the screen axes.
TEST_F(MakroFensterTest, GedrehtesRechteck)
{
    koordinatensystemwinkel = 30;
    lauf(QStringLiteral("0 0 MOVETO 10 5 BOX"));
    // One line element per side, as in the unturned "0 0 MOVETO 10 5 BOX" row.
    ASSERT_EQ(lebende().size(), 4u);
    // Each side follows the turned axes: 10 along x, 5 along y, right angles.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienpunkte(lebende()[0], x1, y1, x2, y2);
    EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1), 10, 1e-9);
    // Stored y grows downwards (user 10 is stored as -10), so the y difference is negated before
    // atan2 to measure the angle in the user's orientation. The first side lies at 30 degrees and
    // the second at 30 + 90 = 120.
    EXPECT_NEAR(std::atan2(-(y2 - y1), x2 - x1) * 180 / M_PI, 30, 1e-9);
    linienpunkte(lebende()[1], x1, y1, x2, y2);
    EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1), 5, 1e-9);
    EXPECT_NEAR(std::atan2(-(y2 - y1), x2 - x1) * 180 / M_PI, 120, 1e-9);
    // The fourth side ends back at the MOVETO point 0,0, so the rectangle is closed.
    linienpunkte(lebende()[3], x1, y1, x2, y2);
    EXPECT_NEAR(x2, 0, 1e-9);
    EXPECT_NEAR(y2, 0, 1e-9);
}

// A whole run is one undo step: ten RLINETO from the loop give ten lines, undostufe rises by
// exactly one, and a single undo removes all ten.
TEST_F(MakroFensterTest, EinLaufEinRueckgaengigSchritt)
{
    const int8_t vorher = undostufe;
    lauf(QStringLiteral("0 0 MOVETO 10 { 1 1 RLINETO }"));
    EXPECT_EQ(lebende().size(), 10u);
    EXPECT_EQ(undostufe, vorher + 1);
    rueckgaengig();
    EXPECT_TRUE(lebende().empty());
    // NEWUNDO opens a further step: undo takes back only the second line.
    lauf(QStringLiteral("0 0 MOVETO 1 1 LINETO NEWUNDO 2 2 LINETO"));
    // Two lines are drawn, but NEWUNDO split them into two steps, so one undo leaves the first
    // line standing.
    EXPECT_EQ(lebende().size(), 2u);
    rueckgaengig();
    EXPECT_EQ(lebende().size(), 1u);
}

// The current point and the start of the path survive the end of a run. The second run starts at
// stored 3,-4; RLINETO 1 1 reaches 4,-5, and CLOSEPATH goes back to 3,-4, the start set in the
// earlier run.
TEST_F(MakroFensterTest, DerPunktBleibtVonLaufZuLauf)
{
    lauf(QStringLiteral("3 4 MOVETO"));
    lauf(QStringLiteral("1 1 RLINETO CLOSEPATH"));
    EXPECT_EQ(zeichnung(), (std::vector<std::string>{"L 3 -4 4 -5 s1", "L 4 -5 3 -4 s1"}));
}

// One attribute case: the macro source, then the values that zeichenfarbe, flaechenfarbe,
// zeichenstift, linienstil and makrolinienstil must hold afterwards, and the expected message.
struct TAttribut {
    const char *quelltext;
    int32_t zeichenfarbe, flaechenfarbe;
    uint8_t stift;
    int16_t stil, makrostil;
    const char *meldung = "";
};

void PrintTo(const TAttribut &a, std::ostream *aus) { *aus << a.quelltext; }

class Attribute : public MakroFensterTest, public ::testing::WithParamInterface<TAttribut> {};

TEST_P(Attribute, Befehl)
{
    const TAttribut &a = GetParam();
    // Start values that no command in the table produces, so a row that expects 0x123456, pen 3 or
    // style 2 proves that the command left that value alone.
    zeichenfarbe = flaechenfarbe = 0x123456;
    zeichenstift = 3;
    linienstil = 2;
    lauf(QString::fromUtf8(a.quelltext));
    EXPECT_EQ(meldung(), QString::fromUtf8(a.meldung));
    EXPECT_EQ(zeichenfarbe, a.zeichenfarbe);
    EXPECT_EQ(zeichenstift, a.stift);
    EXPECT_EQ(linienstil, a.stil);
    EXPECT_EQ(makrolinienstil, a.makrostil);
}

// Rows show the ranges. A colour part of 256 gives colour 0 with no message. 50 SETGRAY gives
// 0x808080. 24 SETPEN is taken but 25 leaves pen 3. 7 SETDASH sets both styles, while 0 and 40
// change only makrolinienstil. A text that is no number sets pen or style 1 and gives a message.
const TAttribut attribute[] = {
    {"255 0 0 RGBCOLOR", 0x0000FF, 0x0000FF, 3, 2, 1},
    {"256 0 0 RGBCOLOR", 0, 0, 3, 2, 1},
    {"0 255 511 CMYCOLOR", 0x0000FF, 0x0000FF, 3, 2, 1},
    {"0 SETGRAY", 0xFFFFFF, 0xFFFFFF, 3, 2, 1},
    {"100 SETGRAY", 0, 0, 3, 2, 1},
    {"50 SETGRAY", 0x808080, 0x808080, 3, 2, 1},
    {"0 100 0 HLSCOLOR", 0xFFFFFF, 0xFFFFFF, 3, 2, 1},
    {"x 0 0 RGBCOLOR", 0x123456, 0x123456, 3, 2, 1, "Ungültiger Parameter bei RGBCOLOR"},
    {"0 0 RGBCOLOR", 0x123456, 0x123456, 3, 2, 1, "Zuwenig Parameter für RGBCOLOR"},
    {"25 SETPEN", 0x123456, 0x123456, 3, 2, 1},
    {"24 SETPEN", 0x123456, 0x123456, 24, 2, 1},
    {"x SETPEN", 0x123456, 0x123456, 1, 2, 1, "Ungültiger Parameter bei SETPEN"},
    {"0 SETDASH", 0x123456, 0x123456, 3, 2, 0},
    {"7 SETDASH", 0x123456, 0x123456, 3, 7, 7},
    {"40 SETDASH", 0x123456, 0x123456, 3, 2, 40},
    {"x SETDASH", 0x123456, 0x123456, 3, 1, 1, "Ungültiger Parameter bei SETDASH"},
};

// Runs Befehl once for each entry of attribute.
INSTANTIATE_TEST_SUITE_P(Makro, Attribute, ::testing::ValuesIn(attribute));

// The rows after the second expect height 3.5, angle 0, style 0 and transparency 0 again, so these
// values start anew with each run. Out-of-range input also falls back: 0.005 SCALEFONT keeps 3.5,
// 400 TEXTROTATE gives 0, and 9 SETTEXTSTYLE gives 0. 3.9 SETTEXTSTYLE gives 3, and 50 SETTRANS
// gives 128.
TEST_F(MakroFensterTest, SchriftUndTransparenz)
{
    struct {
        const char *quelltext;
        float hoehe, winkel;
        uint8_t stil, transparenz;
        const char *meldung;
    } const faelle[] = {
        {"0.005 SCALEFONT 400 TEXTROTATE 9 SETTEXTSTYLE 0 SETTRANS", 3.5f, 0, 0, 0, ""},
        {"12 SCALEFONT -45 TEXTROTATE 3.9 SETTEXTSTYLE 50 SETTRANS", 12, -45, 3, 128, ""},
        {"100 SETTRANS", 3.5f, 0, 0, 1, ""},
        {"x SCALEFONT", 3.5f, 0, 0, 0, "Ungültiger Parameter bei SCALEFONT"},
        {"x SETTEXTSTYLE", 3.5f, 0, 0, 0, "Schwerer Fehler bei SETTEXTSTYLE"},
    };
    for (const auto &f : faelle) {
        lauf(QString::fromUtf8(f.quelltext));
        EXPECT_EQ(meldung(), QString::fromUtf8(f.meldung)) << f.quelltext;
        // Compared exactly as floats; 3.5, 12 and -45 are exactly representable.
        EXPECT_EQ(makroschrifthoehe, f.hoehe) << f.quelltext;
        EXPECT_EQ(makroschriftwinkel, f.winkel) << f.quelltext;
        EXPECT_EQ(makroschriftstil, f.stil) << f.quelltext;
        EXPECT_EQ(makrotransparenz, f.transparenz) << f.quelltext;
    }
    // The later SETPATTERN wins: a name after 0 sets the hatch, and 0 after a name clears it.
    lauf(QStringLiteral("0 SETPATTERN Stahl SETPATTERN"));
    EXPECT_EQ(makroschraffur, QStringLiteral("Stahl"));
    lauf(QStringLiteral("Stahl SETPATTERN 0 SETPATTERN"));
    EXPECT_TRUE(makroschraffur.isEmpty());
    lauf(QStringLiteral("0,3 FINDPEN x FINDPEN"));
    EXPECT_EQ(meldung(), QString::fromUtf8("Ungültiger Parameter bei FINDPEN"));
    // Both FINDPEN calls leave an entry. The failing "x FINDPEN" still leaves "0" as the second
    // entry besides its message.
    ASSERT_EQ(stapel().size(), 2u);
    EXPECT_EQ(stapel()[1], QStringLiteral("0"));
}

// After the run, the toolbars show the macro's attributes. Pen 24 selects index 24 in four combo
// boxes, and dash style 7 selects index 6 in four others. Boxes that are missing or too short are
// skipped.
TEST_F(MakroFensterTest, AttributeZeigenSichInDenLeisten)
{
    lauf(QStringLiteral("24 SETPEN 7 SETDASH 255 0 0 RGBCOLOR"));
    for (const char *name : {"ComboBox4", "ComboBox3", "ComboBox9", "ComboBox10"})
        if (auto *box = element<QComboBox>(name); box && box->count() > 24)
            EXPECT_EQ(box->currentIndex(), 24) << name;
    for (const char *name : {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"})
        if (auto *box = element<QComboBox>(name); box && box->count() > 6)
            EXPECT_EQ(box->currentIndex(), 6) << name;
    auto *primaer = element("Primaerfarbe");
    ASSERT_NE(primaer, nullptr);
    // 255 0 0 RGBCOLOR stores zeichenfarbe as 0x0000FF (see the attribute table), but the
    // palette's rgb() reads 0xFF0000, so the bytes are swapped for display.
    EXPECT_EQ(primaer->palette().color(QPalette::Window).rgb() & 0xFFFFFF, 0xFF0000u);
}

} // namespace
