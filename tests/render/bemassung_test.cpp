// Dimensions drawn on images: every sub-kind with its number inside its box, the no-room rule,
// vertical text, the gap at position 1, dimensions without lines, tiny fonts, the colour of
// edited numbers, levels up and down, the steps of dimension arcs and values files may hold.
#include "bemassungshilfen.h"
#include "rendertest.h"

#include "editing/masszahlrahmen.h"
#include "kernel/ansicht.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/objektverwaltung.h"
#include "render/bemassung.h"
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Opaque ARGB colours; edited numbers show red, lines and the rest black.
constexpr QRgb rot = 0xFFFF0000, schwarz = 0xFF000000;

class Bemassungsbild : public ::testing::Test {
protected:
    // Resets the dimension style and gives level 1 a scale of 1; TearDown switches white drawing
    // off again after LoeschenMachtAuchEditierteZahlenWeiss.
    void SetUp() override
    {
        bemassungsstil_zuruecksetzen();
        ebenenmassstaebe[1] = 1;
    }
    void TearDown() override { weisszeichnen = 0; }
};

int zaehlen(const QImage &b, QRgb farbe)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, y) == farbe;
    return n;
}

struct Box {
    double x, y, winkel, breite, hoehe;
};

// The box in target pixels: the pick box where the sub-kind has one, else the layout the
// renderer left.
Box box_von(int32_t i, double ps)
{
    std::array<double, 5> x{}, y{};
    pixelgroesse = ps;
    // With pixelgroesse set, masszahlrahmen fills corners in drawing units: corner 0 to 1 runs
    // along the text and 0 to 3 across it. Dividing by ps turns them into pixels.
    if (masszahlrahmen(i, x, y)) {
        // The y difference is negated because image rows grow downward, so text rising to the
        // right gets a positive angle.
        const double w = std::atan2(-(y[1] - y[0]), x[1] - x[0]) * 180 / std::numbers::pi;
        return {x[0] / ps, y[0] / ps, w, std::hypot(x[1] - x[0], y[1] - y[0]) / ps,
                std::hypot(x[3] - x[0], y[3] - y[0]) / ps};
    }
    const TMasszahllage &l = masszahllage;
    // Without a pick box, the renderer's last layout is taken 10 % larger each way.
    return {l.x, l.y, l.winkel, 1.1 * l.breite, 1.1 * l.hoehe};
}

// Pixels of the colour outside the box by more than a pixel.
int ausserhalb(const QImage &b, QRgb farbe, const Box &k)
{
    // For angle 0, u is (1, 0) and v is (0, 1), pointing down the image. Each pixel centre is
    // projected from corner k.x,k.y onto u and v; s must lie in 0..breite and t in 0..hoehe, each
    // with 1.5 pixels of slack.
    const double a = k.winkel * std::numbers::pi / 180;
    const double ux = std::cos(a), uy = -std::sin(a);     // along the text
    const double vx = std::cos(a - std::numbers::pi / 2), // down the text
        vy = -std::sin(a - std::numbers::pi / 2);
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            if (b.pixel(x, y) != farbe)
                continue;
            const double dx = x + 0.5 - k.x, dy = y + 0.5 - k.y;
            const double s = dx * ux + dy * uy, t = dx * vx + dy * vy;
            if (s < -1.5 || s > k.breite + 1.5 || t < -1.5 || t > k.hoehe + 1.5)
                ++n;
        }
    return n;
}

struct Unterart {
    uint8_t art;
    std::array<double, 10> p; // P1..P4 and the number position, drawing units
};

const Unterart unterarten[] = {
    {0, {50, 100, 250, 100, 50, 150, 250, 150, 0, 0}},
    {2, {60, 200, 60, 20, 100, 200, 100, 20, 0, 0}},
    {3, {250, 100, 50, 100, 250, 150, 50, 150, 0, 0}},
    {4, {50, 50, 250, 150, 50, 80, 250, 180, 0, 0}},
    {5, {50, 100, 250, 100, 50, 150, 250, 150, 0, 0}},
    {6, {150, 100, 250, 100, 150, 100, 250, 100, 0, 0}},
    {7, {50, 50, 100, 50, 150, 100, 200, 100, 0, 0}},
    {8, {50, 50, 100, 50, 150, 100, 100, 100, 0, 0}},
    {9, {50, 50, 100, 50, 150, 100, 200, 100, 0, 0}},
    {10, {100, 150, 200, 150, 100, 50, 40, 0, 100, 150}},
    {11, {150, 150, 170, 150, 100, 100, 100, 70, 0, 0}},
    {12, {50, 150, 50, 80, 50, 150, 150, 80, 0, 0}},
    {13, {50, 80, 50, 150, 50, 80, 150, 150, 0, 0}},
    {14, {100, 150, 200, 150, 100, 50, 160, 150, 0, 0}},
    {2, {50, 100, 250, 100, 50, 150, 250, 150, 200, 20}}, // placed by hand
    {12, {50, 150, 50, 80, 50, 150, 150, 80, 200, 170}},
};

struct Fall {
    Unterart u;
    uint8_t position;
    double ebenenmassstab;
};

std::vector<Fall> alle_faelle()
{
    // 16 rows × positions 0, 1, 2 × scales 1 and 50 give 96 cases.
    std::vector<Fall> f;
    for (const Unterart &u : unterarten)
        for (uint8_t pos = 0; pos < 3; ++pos)
            for (double s : {1.0, 50.0})
                f.push_back({u, pos, s});
    return f;
}

class Zahlbox : public Bemassungsbild, public ::testing::WithParamInterface<Fall> {};

// Every pixel of the (edited, thus red) number lies inside the number's box.
TEST_P(Zahlbox, ZahlInnerhalbDerBox)
{
    const Fall &f = GetParam();
    masszahlposition = f.position;
    ebenenmassstaebe[1] = f.ebenenmassstab;
    // Setting the text before creation makes the number edited, so it is drawn red; clearing it
    // afterwards keeps later dimensions unedited.
    eingabetext = QStringLiteral("123");
    const auto &p = f.u.p;
    const int32_t i = testbemassung(f.u.art, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]);
    ASSERT_GT(i, 0);
    eingabetext.clear();
    const double ps = 0.5;
    const QImage b = bemassungsbild(700, 500, ps);
    EXPECT_GT(zaehlen(b, rot), 20);
    EXPECT_GT(zaehlen(b, schwarz), 0);
    EXPECT_EQ(ausserhalb(b, rot, box_von(i, ps)), 0);
}

INSTANTIATE_TEST_SUITE_P(Unterarten, Zahlbox, ::testing::ValuesIn(alle_faelle()),
                         [](const auto &info) {
                             const Fall &f = info.param;
                             // The index keeps names unique, since art 2 and art 12 each appear
                             // twice with the same positions and scales.
                             return "Art" + std::to_string(f.u.art) + "_" + std::to_string(info.index) +
                                    "_Lage" + std::to_string(f.position) + "_M" +
                                    std::to_string(int(f.ebenenmassstab));
                         });

TEST_F(Bemassungsbild, PlatzmangelSchiebtDieZahlHinterDasEnde)
{
    // The dimension is only 40 long for a five-digit number. With platzmangelrechts, the number
    // moves past the right end, so its leftmost red pixel lies beyond x 140.
    platzmangelrechts = 1;
    eingabetext = QStringLiteral("12345");
    testbemassung(2, 100, 100, 140, 100, 100, 150, 140, 150);
    eingabetext.clear();
    const QImage b = bemassungsbild(500, 300);
    int links = 1000;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) == rot)
                links = std::min(links, x);
    EXPECT_GT(links, 140);
    // With slashes (75 < L − 1.5 g does not hold here either) a long dimension keeps it centred.
    bemassungsstil_zuruecksetzen();
    ebenenmassstaebe[1] = 1;
    platzmangelrechts = 1;
    massbegrenzungsart = 1;
    eingabetext = QStringLiteral("12345");
    testbemassung(2, 100, 100, 400, 100, 100, 150, 400, 150);
    eingabetext.clear();
    const QImage c = bemassungsbild(500, 300);
    int rechts = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y) == rot)
                rechts = std::max(rechts, x);
    EXPECT_LT(rechts, 400);
}

TEST_F(Bemassungsbild, SenkrechteZahlLiestNachObenInBeideRichtungen)
{
    // The same vertical dimension is drawn once bottom to top and once top to bottom; the two
    // images must be equal.
    testbemassung(2, 100, 250, 100, 50, 150, 250, 150, 50);
    const QImage aufwaerts = bemassungsbild(300, 300);
    bemassungsstil_zuruecksetzen();
    ebenenmassstaebe[1] = 1;
    testbemassung(2, 100, 50, 100, 250, 150, 50, 150, 250);
    const QImage abwaerts = bemassungsbild(300, 300);
    EXPECT_EQ(aufwaerts, abwaerts);
}

// Black pixels on the row of a horizontal dimension line between x0 and x1.
int linienpixel(const QImage &b, int y, int x0, int x1)
{
    int n = 0;
    for (int x = x0; x < x1; ++x)
        n += b.pixel(x, y) == schwarz;
    return n;
}

TEST_F(Bemassungsbild, LueckeFuerDieZahlAufDerLinie)
{
    masszahlposition = 1;
    eingabetext = QStringLiteral("5");
    testbemassung(2, 50, 100, 350, 100, 50, 150, 350, 150);
    eingabetext.clear();
    const QImage b = bemassungsbild(400, 200);
    // Position 1 leaves a gap in the line around the middle at 200; the stretch from 60 to 150
    // keeps more than 80 of its 90 pixels.
    EXPECT_EQ(linienpixel(b, 100, 190, 210), 0);
    EXPECT_GT(linienpixel(b, 100, 60, 150), 80);
    // Placed by hand, the line is whole.
    datensatz(1).zahlx = 200;
    datensatz(1).zahly = 20;
    const QImage c = bemassungsbild(400, 200);
    // With zahlx and zahly set by hand on record 1, all 280 pixels from 60 to 339 are black.
    EXPECT_EQ(linienpixel(c, 100, 60, 340), 280);
}

TEST_F(Bemassungsbild, OhneMasslinieNurTexte)
{
    // For positions 0 and 1 the dimension draws only its red number and not a single black pixel.
    for (uint8_t pos : {0, 1}) {
        bemassungsstil_zuruecksetzen();
        ebenenmassstaebe[1] = 1;
        ohnemasslinie = 1;
        masszahlposition = pos;
        eingabetext = QStringLiteral("5");
        testbemassung(2, 50, 100, 350, 100, 50, 150, 350, 150);
        eingabetext.clear();
        const QImage b = bemassungsbild(400, 200);
        EXPECT_GT(zaehlen(b, rot), 20) << int(pos);
        EXPECT_EQ(zaehlen(b, schwarz), 0) << int(pos);
    }
}

TEST_F(Bemassungsbild, WinzigeSchriftLaesstNurDieZahlWeg)
{
    masstexthoehe = 2; // 2.76 pixels
    toleranzhoehe = 2;
    eingabetext = QStringLiteral("5");
    testbemassung(2, 50, 100, 350, 100, 50, 150, 350, 150);
    eingabetext.clear();
    EXPECT_EQ(zaehlen(bemassungsbild(400, 200), rot), 0);
    // The lines are still drawn, over 300 black pixels of them; only the number is left out.
    EXPECT_GT(zaehlen(bemassungsbild(400, 200), schwarz), 300);
    datensatz(1).obertoleranz = QStringLiteral("88");
    EXPECT_GT(zaehlen(bemassungsbild(400, 200), rot), 0); // tolerances are always written
}

TEST_F(Bemassungsbild, FarbeEditierterZahlenAufDemDrucker)
{
    eingabetext = QStringLiteral("5");
    testbemassung(2, 50, 100, 350, 100, 50, 150, 350, 150);
    eingabetext.clear();
    QImage b = weisses_bild(400, 200);
    TCanvas c(&b);
    // On the printer target the edited number is not red until editiertemasszahldrucken is 1. The
    // canvas is ended before the printer target is cleared.
    zeichenziele.drucker = &c;
    objekte_zeichnen(c, 0, objektanzahl, 0, 0, 400, 200, 0, 0, 400, 200, 1, 100);
    EXPECT_EQ(zaehlen(b, rot), 0);
    editiertemasszahldrucken = 1;
    b.fill(Qt::white);
    objekte_zeichnen(c, 0, objektanzahl, 0, 0, 400, 200, 0, 0, 400, 200, 1, 100);
    EXPECT_GT(zaehlen(b, rot), 20);
    c.End();
    zeichenziele.drucker = nullptr;
}

TEST_F(Bemassungsbild, LoeschenMachtAuchEditierteZahlenWeiss)
{
    eingabetext = QStringLiteral("5");
    toleranztextoben = QStringLiteral("1");
    testbemassung(2, 50, 100, 350, 100, 50, 150, 350, 150);
    eingabetext.clear();
    // With white drawing on, no coloured pixel remains, the edited number and the tolerance
    // included.
    weisszeichnen = 1;
    EXPECT_EQ(gefaerbte_pixel(bemassungsbild(400, 200)), 0);
}

// Rows of the red number of a level mark whose symbol stands at y = 100.
std::pair<int, int> rote_zeilen(const QImage &b)
{
    // Without any red pixel the pair stays 10000 and -1, which fails both checks below.
    int oben = 10000, unten = -1;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) == rot) {
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
    return {oben, unten};
}

TEST_F(Bemassungsbild, KoteNachObenUndUnten)
{
    eingabetext = QStringLiteral("5");
    // With the symbol up, the number's lowest red row stays above y 92. With the symbol down (art
    // 13), its top row lies below 108.
    testbemassung(12, 100, 150, 100, 50, 50, 100, 150, 60);   // symbol up
    EXPECT_LT(rote_zeilen(bemassungsbild(300, 200)).second, 100 - 8);
    bemassungsstil_zuruecksetzen();
    ebenenmassstaebe[1] = 1;
    eingabetext = QStringLiteral("5");
    testbemassung(13, 100, 50, 100, 150, 50, 100, 150, 140);  // symbol down
    const QImage b = bemassungsbild(300, 200);
    EXPECT_GT(rote_zeilen(b).first, 100 + 8);
    EXPECT_EQ(b.pixel(150, 103), schwarz); // the filled triangle below the line
    // On the reference line the mark points up.
    bemassungsstil_zuruecksetzen();
    ebenenmassstaebe[1] = 1;
    eingabetext = QStringLiteral("5");
    // Both points lie on y 100.
    testbemassung(12, 100, 150, 100, 100, 50, 100, 150, 100);
    EXPECT_LT(rote_zeilen(bemassungsbild(300, 200)).second, 100);
}

TEST_F(Bemassungsbild, FadenkreuzGefuelltInZweiVierteln)
{
    kotendarstellung = 1;
    kotensymbolgroesse = 30; // s = 10 pixels
    testbemassung(13, 100, 150, 100, 50, 50, 100, 150, 60);
    const QImage b = bemassungsbild(300, 200);
    // Size 30 gives a 10-pixel cross; the quarters at upper right and lower left are filled, the
    // two others stay open.
    EXPECT_EQ(b.pixel(154, 96), schwarz);      // upper right
    EXPECT_EQ(b.pixel(146, 104), schwarz);     // lower left
    EXPECT_NE(b.pixel(146, 96), schwarz);      // upper left stays open
    EXPECT_NE(b.pixel(154, 104), schwarz);
}

int bogenlinien(double radius)
{
    // Resets the style itself because it is called twice in one test, then counts the LineTo
    // commands the recording canvas received.
    bemassungsstil_zuruecksetzen();
    ebenenmassstaebe[1] = 1;
    masslinienueberstand = 0;
    // Quarter arc about (0, 0) from 0 to 90 degrees at the given radius.
    testbemassung(11, radius, 0, 2 * radius, 0, 0, -radius, 0, -radius);
    TRecordingCanvas c;
    objekte_zeichnen(c, 0, objektanzahl, -3000, -3000, 6000, 6000, 0, 0, 6000, 6000, 1, 100);
    return int(c.befehle("LineTo").size());
}

TEST_F(Bemassungsbild, BogenschritteNachDemRadius)
{
    const int klein = bogenlinien(2), gross = bogenlinien(1000);
    // 20-degree steps on a radius of 2 pixels, 1-degree steps on one of 1000.
    EXPECT_EQ(gross - klein, 90 - 5);
}

TEST_F(Bemassungsbild, DateiwerteZeichnenNichtsOderBegrenzt)
{
    testbemassung(2, 50, 100, 350, 100, 50, 150, 350, 150);
    tmessdaten &m = datensatz(1);
    // A NaN coordinate from a file draws nothing at all.
    m.x1 = std::nan("");
    EXPECT_EQ(gefaerbte_pixel(bemassungsbild(400, 200)), 0);
    m.x1 = 50;
    // Huge height, pen numbers and terminator size; the test asks only that drawing returns.
    m.texthoehe = 1e30f;
    m.linienstift = 200;
    m.hilfslinienstift = 77;
    m.begrenzungsgroesse = 1e20f;
    bemassungsbild(400, 200);
    // A filled cross hair of a huge size ends.
    bemassungsstil_zuruecksetzen();
    kotendarstellung = 1;
    kotensymbolgroesse = 1e12;
    testbemassung(13, 100, 150, 100, 50, 50, 100, 150, 60);
    bemassungsbild(300, 200);
}

} // namespace

namespace {

TEST_F(Bemassungsbild, AusserhalbDesFenstersNurWasHineinragt)
{
    // A dimension wholly to the right of the 400-pixel window records no drawing command.
    testbemassung(2, 1000, 100, 1100, 100, 1000, 150, 1100, 150);
    TRecordingCanvas c;
    objekte_zeichnen(c, 0, objektanzahl, 0, 0, 400, 200, 0, 0, 400, 200, 1, 100);
    EXPECT_TRUE(c.befehle().empty());
    // A long number placed by hand reaches into the window from outside.
    bemassungsstil_zuruecksetzen();
    ebenenmassstaebe[1] = 1;
    eingabetext = QStringLiteral("etwa drei Meter und ein wenig mehr als das");
    // The dimension lies at x −900 to −800, but its long number, placed by hand at −200,80,
    // reaches into the window.
    testbemassung(2, -900, 100, -800, 100, -900, 150, -800, 150, -200, 80);
    eingabetext.clear();
    EXPECT_GT(zaehlen(bemassungsbild(400, 200), rot), 20);
}

} // namespace
