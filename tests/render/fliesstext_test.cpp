// Drawing flowing texts: placeholders, tiny texts, shadow passes, alignment, formats, culling.
#include "rendertest.h"

#include "kernel/bemassungsstil.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/zeichnungsinfo.h"
#include "kernel/blaetter.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "render/textzustand.h"
#include "kernel/darstellung.h"
#include "render/fliesstext.h"
#include "render/renderer.h"
#include "render/textfunktionen.h"
#include "render/verlaeufe.h"
#include "kernel/zeichenattribute.h"
#include "kernel/ansicht.h"
#include "kernel/koordinatensystem.h"

#include <gtest/gtest.h>

#include <cmath>

// Lets gtest print QString values in failure messages as quoted text instead of raw bytes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class Fliesstext : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderzustand_zuruecksetzen();
        // Text drawing reads the drawing info and the global text options, so these are reset to
        // known defaults before each test.
        zeichnungsinfo.init();
        elementtextoption1 = elementtextoption2 = 0;
        elementtextprozent = 100;
        platzhalteranzeigen = 0;
        zeichenziele = TZeichenziele{};
    }
    void TearDown() override
    {
        // Restores the default date source and clears the draw targets, because one test installs
        // a fixed date and points bildpuffer at a local canvas that does not outlive it.
        datum_setzen(nullptr);
        zeichenziele = TZeichenziele{};
    }

    static void zeilen(const QStringList &texte, const QStringList &formate = {})
    {
        for (int k = 0; k < texte.size(); ++k) {
            // Lines are stored from index 1 on. When no format is given, each line gets a format
            // of '0's of its own length.
            textzeilen[size_t(k + 1)] = texte[k];
            textformatzeilen[size_t(k + 1)] =
                k < formate.size() ? formate[k] : QString(texte[k].size(), QLatin1Char('0'));
        }
    }

    // Draws the lines at (x, y) with the height in pixels; no frame, left aligned.
    static void zeichnen(TCanvas &c, int n, double x, double y, float hoehe, uint8_t absatz = 0,
                         double breite = 100, float winkel = 0, TColor farbe = 0, TColor farbe2 = 0xC0C0C0)
    {
        // A zero frame draws no border; n is passed as uint8_t.
        const double rahmen[8] = {};
        fliesstext_zeichnen(c, uint8_t(n), x, y, rahmen, breite, absatz, QStringLiteral("Arial"), hoehe,
                            winkel, farbe, farbe2, 0);
    }

    static QStringList texte(const TRecordingCanvas &c)
    {
        QStringList l;
        for (const TZeichenbefehl &b : c.befehle("TextOut"))
            l << b.text;
        return l;
    }
};

TEST_F(Fliesstext, PlaceholdersShowTheirFieldOrTheirMeaning)
{
    zeichnungsmassstab = 50;
    TRecordingCanvas c;
    zeilen({QStringLiteral("$ZeiMaszstab")});
    zeichnen(c, 1, 10, 10, 20);
    // Outside the screen buffer, a placeholder always shows its value: scale 50 gives "M 1:50".
    EXPECT_EQ(texte(c), QStringList{QStringLiteral("M 1:50")});

    // On the screen's back buffer with placeholders hidden: "$", the meaning, "$".
    TRecordingCanvas puffer;
    // Drawing onto the canvas registered as the back buffer counts as screen drawing, where
    // platzhalteranzeigen decides between the value and "$meaning$".
    zeichenziele.bildpuffer = &puffer;
    zeilen({QStringLiteral("$ZeiMaszstab")});
    zeichnen(puffer, 1, 10, 10, 20);
    EXPECT_EQ(texte(puffer), QStringList{QLatin1Char('$') + zeichnungsinfo.bedeutung(53) + QLatin1Char('$')});
    puffer.leeren();
    platzhalteranzeigen = 1;
    zeilen({QStringLiteral("$ZeiMaszstab")});
    zeichnen(puffer, 1, 10, 10, 20);
    EXPECT_EQ(texte(puffer), QStringList{QStringLiteral("M 1:50")});

    struct Fall {
        QString code;
        QStringList gezeigt;
    };
    datum_setzen([] { return QDate(2025, 3, 5); });
    aktivesblatt = 3;
    blattnamen[3].clear();
    ebenenmassstaebe[1] = 0;
    zeichnungsinfo.wert(3) = QStringLiteral("Bauherr Müller");
    fliesstextpositionx = 12.5;
    fliesstextpositiony = -4;
    koordinatenursprungx = 2.5;
    koordinatenursprungy = 1;
    koordinatensystemwinkel = 0;
    einheit = 1;
    einheitenfaktor = 1;
    zeichnungsmassstab = 1;
    nachkommastellen = 4;
    const Fall faelle[] = {
        {QStringLiteral("$LetzteAenderungDatum"), {QStringLiteral("05.03.2025")}},
        {QStringLiteral("$Blattname"), {QStringLiteral("Blatt 3")}},
        {QStringLiteral("$Koor"), {QStringLiteral("x 10,00"), QStringLiteral("y 5,00")}},
        {QStringLiteral("$XKoor"), {QStringLiteral("x 10,00")}},
        {QStringLiteral("$MaszStab"), {QStringLiteral("M 1:1")}},
        {zeichnungsinfo.name(3), {QStringLiteral("Bauherr Müller")}},
        {QStringLiteral("$Unbekannt"), {QStringLiteral("$"), QStringLiteral("Unbekannt")}},
    };
    for (const Fall &f : faelle) {
        c.leeren();
        zeilen({f.code}, {QStringLiteral("1")});
        zeichnen(c, 1, 10, 10, 20);
        // "$Koor" becomes two outputs, and "x 10,00" matches 12.5 less the origin's 2.5. An
        // unknown code is drawn as "$" and its name separately. With no sheet name, "$Blattname"
        // falls back to "Blatt" and the sheet number 3.
        EXPECT_EQ(texte(c), f.gezeigt) << f.code.toStdString();
        // The format line grows with its first character.
        if (textzeilen[1] != f.code)
            EXPECT_EQ(textformatzeilen[1], QString(textzeilen[1].size(), QLatin1Char('1')));
    }
    blattnamen[3] = QStringLiteral("Grundriss");
    c.leeren();
    zeilen({QStringLiteral("$Blattname")});
    zeichnen(c, 1, 10, 10, 20);
    EXPECT_EQ(texte(c), QStringList{QStringLiteral("Grundriss")});
}

TEST_F(Fliesstext, TinyTextsAreLinesAsLongAsTheirRuns)
{
    TRecordingCanvas c;
    zeilen({QStringLiteral("abcdef")}, {QStringLiteral("000111")});
    zeichnen(c, 1, 10, 10, 3);
    // At a height of 3 pixels no text is written. Each run of one format becomes a single line, so
    // "000111" gives two.
    EXPECT_TRUE(texte(c).isEmpty());
    const auto linien = c.befehle("LineTo");
    ASSERT_EQ(linien.size(), 2u);
    TBitmap mess(1, 1);
    for (int k = 0; k < 2; ++k) {
        schrift_setzen(20, 0, 0, uint8_t(k), 0, 0, 0, QStringLiteral("Arial"));
        mess.Canvas().Font.Assign(textlogfont);
        // The expected length is the run's width at a 20-pixel font, scaled to the 3-pixel height
        // and multiplied by 1.38, the same factor the line height uses elsewhere here.
        const double erwartet = mess.Canvas().TextWidth(k == 0 ? QStringLiteral("abc") : QStringLiteral("def")) / 20.0 * 1.38 * 3;
        const int laenge = linien[size_t(k)].punkte[1].x - linien[size_t(k)].punkte[0].x;
        EXPECT_NEAR(laenge, erwartet, 1.0);
    }
}

TEST_F(Fliesstext, ShadowPassesStepBackTowardsTheText)
{
    elementtextoption1 = 8; // right and down
    elementtextoption2 = 10;
    TRecordingCanvas c;
    zeilen({QStringLiteral("A")});
    zeichnen(c, 1, 100, 100, 40, 0, 100, 0, RGB(0, 0, 0), RGB(200, 100, 40));
    const auto ausgaben = c.befehle("TextOut");
    ASSERT_EQ(ausgaben.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        // 10 % of the 40-pixel height gives 4 passes. Their offsets run from 4 pixels down to 1,
        // right and down.
        EXPECT_EQ(ausgaben[size_t(k)].punkte[0], (TPoint{104 - k, 104 - k}));
        // From the second colour towards the colour.
        const TColor erwartet = RGB(int(Round(200 - k * 50.0)), int(Round(100 - k * 25.0)), int(Round(40 - k * 10.0)));
        EXPECT_EQ(ausgaben[size_t(k)].schrift.Color, erwartet) << k;
    }
}

TEST_F(Fliesstext, AlignmentShiftsAlongTheBaseline)
{
    TBitmap bild(400, 200);
    zeilen({QStringLiteral("Zeile")});
    // h = Round(1.38·20) = 28 is the font height for a 20-pixel text. The width is measured at h
    // and then scaled back to the drawn size.
    const int32_t h = int32_t(Round(1.38 * 20));
    const double w = formattextbreite(bild.Canvas(), 1, 0, h, QStringLiteral("Arial")) / double(h) * 1.38 * 20;
    struct Fall {
        uint8_t absatz;
        float winkel;
        TPoint start;
    };
    // The box is 50 pixels wider than the text. Right alignment shifts by 50 (x 60), centring by
    // 25 (x 35), and left alignment not at all. At 90°, the 50-pixel shift runs up the baseline,
    // to y 30 − 50.
    const Fall faelle[] = {{2, 0, {60, 30}}, {1, 0, {35, 30}}, {0, 0, {10, 30}}, {2, 90, {10, -20}}};
    for (const Fall &f : faelle) {
        TRecordingCanvas c;
        zeilen({QStringLiteral("Zeile")});
        zeichnen(c, 1, 10, 30, 20, f.absatz, w + 50, f.winkel);
        ASSERT_EQ(c.befehle("TextOut").size(), 1u);
        EXPECT_EQ(c.befehle("TextOut")[0].punkte[0], f.start) << int(f.absatz) << " " << f.winkel;
    }
}

TEST_F(Fliesstext, RunsLinesRaisedLoweredAndBackgrounds)
{
    TRecordingCanvas c;
    elementtextprozent = 150;
    // a plain, b bold, c raised, d lowered; second line: e with background, f plain.
    zeilen({QStringLiteral("abcd"), QStringLiteral("ef")}, {QStringLiteral("01Ww"), QStringLiteral("G0")});
    zeichnen(c, 2, 10, 100, 20);
    const auto a = c.befehle("TextOut");
    // First pass with the background, then both lines once more transparent.
    ASSERT_EQ(a.size(), 12u);
    const int32_t h = int32_t(Round(1.38 * 20));
    EXPECT_EQ(a[0].text, QStringLiteral("a"));
    EXPECT_EQ(a[1].schrift.Weight, FW_BOLD);
    EXPECT_EQ(a[2].schrift.Height, -int32_t(Round(0.75 * h)));
    // A raised character is drawn at 0.75·h = 21 and moved up by 0.2·28 = 5.6, so y 94. A lowered
    // one moves down by 14, so y 114.
    EXPECT_EQ(a[2].punkte[0].y, int32_t(Round(100 - 0.2 * h)));
    EXPECT_EQ(a[3].punkte[0].y, int32_t(Round(100 + 0.5 * h)));
    // The line step is 1.1·1.38·20 times the 150 % spacing: Round(45.54) = 46, which puts the
    // second line at 146.
    const int32_t zweite = 100 + int32_t(Round(1.1 * 1.38 * 20 * 1.5));
    EXPECT_EQ(a[4].punkte[0], (TPoint{10, zweite}));
    EXPECT_EQ(a[4].pinsel.Style, bsSolid);
    EXPECT_EQ(a[4].pinsel.Color, 0xC0C0C0);
    for (size_t k = 6; k < a.size(); ++k)
        EXPECT_NE(a[k].pinsel.Style, bsSolid) << k;
    // Index 10 is 'e' in the second pass, after 6 outputs in the first pass and the 4 of "abcd".
    EXPECT_EQ(a[10].text, QStringLiteral("e"));
    // The canvas brush is left clear after drawing, so later drawing is not filled with the
    // background colour.
    EXPECT_EQ(c.Brush.Style, bsClear);
}

TEST_F(Fliesstext, TextsWhollyOutsideAreLeftOutOthersAreDrawn)
{
    QImage bild = weisses_bild(200, 100);
    TRecordingCanvas c(&bild);
    zeilen({QStringLiteral("Hallo Welt")});
    struct Fall {
        double x, y;
        float winkel;
        bool gezeichnet;
    };
    const Fall faelle[] = {{10, 10, 0, true}, {-150, 10, 0, true}, {5000, 10, 0, false},
                           {10, -500, 0, false}, {-400, 50, 0, false}, {100, 150, 90, true},
                           {100, -1e9, 0, false}};
    for (const Fall &f : faelle) {
        c.leeren();
        zeilen({QStringLiteral("Hallo Welt")});
        zeichnen(c, 1, f.x, f.y, 20, 0, 150, f.winkel);
        // Texts partly outside, such as x −150 or rotated past the bottom, are still drawn. Texts
        // wholly outside, up to y −1e9, are skipped without any TextOut.
        EXPECT_EQ(!c.befehle("TextOut").empty(), f.gezeichnet) << f.x << " " << f.y;
    }
}

TEST_F(Fliesstext, GradientTextsAreFilledThroughTheirGlyphs)
{
    struct Fall {
        uint8_t verlauf;
        bool entlang; // along the lines: red at the left, blue at the right
    };
    for (const Fall &f : {Fall{1, true}, Fall{2, false}, Fall{51, true}}) {
        QImage bild = weisses_bild(400, 200);
        TRecordingCanvas c(&bild);
        zeilen({QStringLiteral("MMMMMM"), QStringLiteral("MMMMMM")});
        const double rahmen[8] = {20, 20, 380, 20, 380, 180, 20, 180};
        fliesstext_zeichnen(c, 2, 20, 20, rahmen, 360, 0, QStringLiteral("Arial"), 50, 0, RGB(255, 0, 0),
                            RGB(0, 0, 255), f.verlauf);
        // No glyph is written as text; the gradient's bands fill the glyphs' pixels only.
        EXPECT_TRUE(c.befehle("TextOut").empty());
        // The gradient may clip to the glyphs, but no clip may remain on the canvas once the text
        // is done.
        EXPECT_FALSE(c.HatClip());
        int weiss = 0, anfang = 0, ende = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) {
                const QRgb p = bild.pixel(x, y) & 0xFFFFFF;
                if (p == 0xFFFFFF) {
                    ++weiss;
                    continue;
                }
                // In the along mode, red must dominate at the left and blue at the right.
                // Otherwise, red dominates at the top and blue at the bottom.
                const bool vorn = f.entlang ? x < 120 : y < 80;
                const bool hinten = f.entlang ? x > 280 : y > 120;
                if (vorn && qRed(p) > qBlue(p))
                    ++anfang;
                if (hinten && qBlue(p) > qRed(p))
                    ++ende;
            }
        EXPECT_GT(anfang, 200) << int(f.verlauf);
        EXPECT_GT(ende, 200) << int(f.verlauf);
        // The space between the letters and around them stays white.
        EXPECT_GT(weiss, 400 * 200 / 3) << int(f.verlauf);
        EXPECT_EQ(bild.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);

        // Exactly the pixels the same text covers in its plain colour, not the box around them.
        QImage schlicht = weisses_bild(400, 200);
        TRecordingCanvas s(&schlicht);
        zeilen({QStringLiteral("MMMMMM"), QStringLiteral("MMMMMM")});
        fliesstext_zeichnen(s, 2, 20, 20, rahmen, 360, 0, QStringLiteral("Arial"), 50, 0, RGB(255, 0, 0),
                            RGB(0, 0, 255), 0);
        int glyphen = 0, anders = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) {
                const bool g = (schlicht.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
                glyphen += g;
                anders += g != ((bild.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF);
            }
        EXPECT_GT(glyphen, 1000);
        // Fewer than 2 % of the glyph pixels may differ from the plain-colour drawing, so the
        // gradient fills the glyph shapes and not their bounding box.
        EXPECT_LT(anders, glyphen / 50) << int(f.verlauf);
    }
}

TEST_F(Fliesstext, TextFunctions)
{
    EXPECT_DOUBLE_EQ(sinusgrad(30), 0.5);
    EXPECT_NEAR(cosinusgrad(90), 0, 1e-15);
    TBitmap bild(10, 10);
    textzeilen[1].clear();
    EXPECT_EQ(formattextbreite(bild.Canvas(), 1, 0, 20, QStringLiteral("Arial")), 0);
    // An empty line, and a count of zero lines, each measure 0.
    EXPECT_EQ(formattextbreite(bild.Canvas(), 0, 0, 20, QStringLiteral("Arial")), 0);
    // At high zoom the measuring font stops at 2000 pixels; the width still scales.
    zeilen({QStringLiteral("Maßstab 1:100")});
    const int32_t klein = formattextbreite(bild.Canvas(), 1, 0, 100, QStringLiteral("Arial"));
    const int32_t gross = formattextbreite(bild.Canvas(), 1, 0, 10000, QStringLiteral("Arial"));
    // Measured at 100 times the height, the width is 100 times as large within 3 %, even though
    // the measuring font stops at 2000 pixels.
    EXPECT_NEAR(gross / 100.0, klein, klein * 0.03);
    // Measuring leaves the canvas font at its default.
    EXPECT_EQ(bild.Canvas().Font, TFont());
    schrift_setzen(30, 0, 450, 1, 0, 1, 0, QStringLiteral("Ein sehr langer Schriftname über 31 Zeichen"));
    EXPECT_EQ(textlogfont.lfHeight, -30);
    EXPECT_EQ(textlogfont.lfEscapement, 450);
    EXPECT_EQ(textlogfont.lfOrientation, 450);
    EXPECT_EQ(textlogfont.lfWeight, FW_BOLD);
    EXPECT_EQ(textlogfont.lfUnderline, 1);
    EXPECT_EQ(textlogfont.lfItalic, 0);
    // Escapement and orientation both take the angle, and the face name is cut to 31 characters.
    EXPECT_EQ(textlogfont.lfFaceName.size(), 31);
}

TEST_F(Fliesstext, TheRendererDrawsFlowingTextsOfTheStore)
{
    zeichenroutinen = standardzeichenroutinen;
    zeilen({QStringLiteral("eins"), QStringLiteral("zwei")});
    fliesstext_anlegen(QStringLiteral("Arial"), 2, 20, 30, 50, 5, 0, 4, RGB(200, 0, 0), 0, 0, 8, 10, 100);
    lebendig(objektanzahl);
    QImage bild = weisses_bild(300, 200);
    TRecordingCanvas c(&bild);
    // Draws all stored objects onto a 300 × 200 view at a pixel size of 0.5.
    objekte_zeichnen(c, 0, objektanzahl, 0, 0, 300, 200, 0, 0, 300, 200, 0.5, 100);
    // Height 5 at pixel size 0.5: 10 pixels; 3D depth 10 % gives the minimum of 2 passes.
    EXPECT_EQ(texte(c), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("eins"),
                                     QStringLiteral("zwei")}));
    EXPECT_EQ(c.befehle("TextOut")[0].punkte[0], (TPoint{42, 62}));
    EXPECT_GT(gefaerbte_pixel(bild), 20);
}

} // namespace

TEST(Verlaufsvorschau, StripsInRgbAndHls)
{
    // These globals choose RGB or HLS blending and the direction around the hue circle. The test
    // resets them at the end, since it has no fixture.
    verlaufhls = 0;
    verlaufgegenuhrzeiger = 0;
    const QImage gleich = verlaufsbild(20, 5, RGB(10, 20, 30), RGB(10, 20, 30), false);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(gleich.pixel(x, 2) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFF);
    const QImage waagrecht = verlaufsbild(100, 4, RGB(255, 0, 0), RGB(0, 0, 255), false);
    EXPECT_EQ(waagrecht.pixel(0, 0) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    // Halfway across the 100-pixel red-to-blue strip, red is 127. Every row of a column has the
    // same colour.
    EXPECT_EQ(qRed(waagrecht.pixel(50, 3)), 127);
    EXPECT_EQ(waagrecht.pixel(50, 0), waagrecht.pixel(50, 3));
    EXPECT_GT(qBlue(waagrecht.pixel(99, 0)), 250);
    // With the last argument true, the strip runs top to bottom instead.
    const QImage senkrecht = verlaufsbild(4, 100, RGB(255, 0, 0), RGB(0, 0, 255), true);
    EXPECT_EQ(senkrecht.pixel(3, 0) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_GT(qBlue(senkrecht.pixel(0, 99)), 250);
    // In HLS the way round the colour circle passes green one way and not the other.
    verlaufhls = 1;
    const QImage hls = verlaufsbild(100, 1, RGB(255, 0, 0), RGB(0, 0, 255), false);
    verlaufgegenuhrzeiger = 1;
    const QImage gegen = verlaufsbild(100, 1, RGB(255, 0, 0), RGB(0, 0, 255), false);
    const auto gruen = [](const QImage &b) {
        int n = 0;
        for (int x = 0; x < b.width(); ++x)
            n += qGreen(b.pixel(x, 0)) > 200 && qRed(b.pixel(x, 0)) < 100;
        return n;
    };
    // Red to blue in HLS passes through green in exactly one of the two directions, so exactly one
    // of the images has green pixels.
    EXPECT_NE(gruen(hls) > 0, gruen(gegen) > 0);
    verlaufhls = 0;
    verlaufgegenuhrzeiger = 0;
}
