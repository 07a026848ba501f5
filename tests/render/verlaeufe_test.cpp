// Gradients: the HLS model, the band counts and shapes of the seven kinds, the colour runs of
// both models and both directions, the option byte as the renderer reads it, and the
// transparent gradient mixed into the target.
#include "rendertest.h"

#include "kernel/bildaufbau.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "platform/canvas_aufzeichnung.h"
#include "render/fuellung.h"
#include "render/renderer.h"
#include "render/verlaeufe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

Tpolygondaten &polygondaten(int32_t i) { return *polygonliste[datensatznummern[size_t(i)]]; }

class Verlaeufe : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderzustand_zuruecksetzen();
        elementverlaufhls = 0;
        elementverlaufgegenuhrzeiger = 0;
        schraffurvorschaubreite = 1000;
        schraffurvorschauhoehe = 1000;
    }
    void TearDown() override
    {
        elementverlaufhls = 0;
        elementverlaufgegenuhrzeiger = 0;
    }

    static void punkte(const std::vector<std::pair<double, double>> &p)
    {
        punktliste_platz(p.size() + 1);
        for (size_t k = 0; k < p.size(); ++k) {
            punktlistex[k] = p[k].first;
            punktlistey[k] = p[k].second;
        }
    }

    // The brush colours of the band polygons, in drawing order.
    static std::vector<TColor> bandfarben(const TRecordingCanvas &c)
    {
        std::vector<TColor> f;
        for (const TZeichenbefehl &b : c.befehle("Polygon"))
            f.push_back(b.pinsel.Color);
        return f;
    }

    TRecordingCanvas c;
};

TEST(Hls, RgbZuHls)
{
    struct Fall {
        uint8_t r, g, b;
        uint16_t h;
        uint8_t l, s;
    };
    const Fall faelle[] = {
        {255, 0, 0, 120, 128, 255}, // red
        {0, 255, 0, 240, 128, 255}, // green
        {0, 0, 255, 0, 128, 255},   // blue
        {255, 255, 0, 180, 128, 255}, // yellow
        {128, 128, 128, 0, 128, 0}, // grey
        {0, 0, 0, 0, 0, 0},
        {255, 255, 255, 0, 255, 0},
        {255, 0, 255, 60, 128, 255}, // magenta
        {0, 255, 255, 300, 128, 255}, // cyan
    };
    for (const Fall &f : faelle) {
        uint16_t h = 999;
        uint8_t l = 1, s = 1;
        rgbzuhls(f.r, f.g, f.b, h, l, s);
        EXPECT_EQ(h, f.h) << int(f.r) << "," << int(f.g) << "," << int(f.b);
        EXPECT_EQ(l, f.l) << int(f.r) << "," << int(f.g) << "," << int(f.b);
        EXPECT_EQ(s, f.s) << int(f.r) << "," << int(f.g) << "," << int(f.b);
    }
}

TEST(Hls, HlsZuRgb)
{
    struct Fall {
        uint16_t h;
        uint8_t l, s;
        uint8_t r, g, b;
    };
    const Fall faelle[] = {
        {120, 128, 255, 255, 1, 1},
        {120, 127, 255, 254, 0, 0},
        {240, 128, 255, 1, 255, 1},
        {0, 128, 255, 1, 1, 255},
        {77, 200, 0, 200, 200, 200}, // no saturation: grey of the lightness
        {60, 127, 255, 254, 0, 254}, // magenta between blue and red
        {180, 127, 255, 254, 254, 0}, // yellow
        {300, 127, 255, 0, 254, 254}, // cyan
        {360, 127, 255, 0, 0, 254},   // a full turn is blue again
    };
    for (const Fall &f : faelle) {
        uint8_t r = 0, g = 0, b = 0;
        hlszurgb(f.h, f.l, f.s, r, g, b);
        EXPECT_EQ(r, f.r) << f.h << "/" << int(f.l) << "/" << int(f.s);
        EXPECT_EQ(g, f.g) << f.h << "/" << int(f.l) << "/" << int(f.s);
        EXPECT_EQ(b, f.b) << f.h << "/" << int(f.l) << "/" << int(f.s);
    }
    // Every colour comes back from its HLS values within rounding.
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 51)
            for (int b = 0; b < 256; b += 51) {
                uint16_t h = 0;
                uint8_t l = 0, s = 0, r2 = 0, g2 = 0, b2 = 0;
                rgbzuhls(uint8_t(r), uint8_t(g), uint8_t(b), h, l, s);
                hlszurgb(h, l, s, r2, g2, b2);
                EXPECT_NEAR(r2, r, 4);
                EXPECT_NEAR(g2, g, 4);
                EXPECT_NEAR(b2, b, 4);
            }
}

TEST_F(Verlaeufe, BandzahlenLinear)
{
    struct Fall {
        const char *was;
        double laenge;
        TColor a, b;
        size_t baender;
    };
    const Fall faelle[] = {
        {"100 Pixel schwarz-weiss", 100, clBlack, clWhite, 100},
        {"400 Pixel schwarz-weiss", 400, clBlack, clWhite, 255},
        {"gleiche Farben", 300, RGB(10, 20, 30), RGB(10, 20, 30), 2},
        {"kurz", 1, clBlack, clWhite, 2},
    };
    for (const Fall &f : faelle) {
        c.leeren();
        punkte({{10, 10}, {10 + f.laenge, 10}, {10 + f.laenge, 60}});
        verlauf_linear(c, 3, f.a, f.b);
        const std::vector<TColor> farben = bandfarben(c);
        ASSERT_EQ(farben.size(), f.baender) << f.was;
        EXPECT_EQ(farben.front(), f.a) << f.was;
        EXPECT_EQ(aktuellefarbe, farben.back()) << f.was;
    }
    // Equal colours: both bands in the start colour.
    c.leeren();
    punkte({{0, 0}, {300, 0}, {300, 40}});
    verlauf_linear(c, 3, RGB(10, 20, 30), RGB(10, 20, 30));
    for (TColor f : bandfarben(c))
        EXPECT_EQ(f, RGB(10, 20, 30));
}

TEST_F(Verlaeufe, LinearerVerlaufLegtBaenderUeberDasParallelogramm)
{
    punkte({{0, 0}, {100, 0}, {100, 50}});
    verlauf_linear(c, 3, clBlack, clWhite);
    const auto baender = punkte_von(c, "Polygon");
    ASSERT_EQ(baender.size(), 100u);
    EXPECT_EQ(baender[0], (std::vector<TPoint>{{0, 0}, {1, 0}, {1, 50}, {0, 50}}));
    EXPECT_EQ(baender[99], (std::vector<TPoint>{{99, 0}, {100, 0}, {100, 50}, {99, 50}}));
    // The last band is one step short of the end colour.
    const std::vector<TColor> farben = bandfarben(c);
    EXPECT_EQ(farben[1], RGB(3, 3, 3)); // 2.55 rounded
    EXPECT_EQ(farben[99], RGB(252, 252, 252));
    for (const TZeichenbefehl &b : c.befehle("Polygon")) {
        EXPECT_EQ(b.stift.Color, b.pinsel.Color);
        EXPECT_EQ(b.pinsel.Style, bsSolid);
    }
}

TEST_F(Verlaeufe, RechteckigeRahmenWandernNachInnen)
{
    punkte({{0, 0}, {200, 0}, {200, 100}, {0, 100}, {50, 30}, {150, 30}, {150, 70}, {50, 70}});
    verlauf_rechteckig(c, 8, clBlack, RGB(0, 0, 60));
    const auto baender = punkte_von(c, "Polygon");
    // Largest corner distance round(sqrt(50² + 30²)) = 58 against 60 colour steps.
    ASSERT_EQ(baender.size(), 58u);
    EXPECT_EQ(baender[0], (std::vector<TPoint>{{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
    // The last frame lies one step outside the inner rectangle.
    EXPECT_NEAR(baender.back()[0].x, 50 - 50.0 / 58, 1);
    EXPECT_NEAR(baender.back()[0].y, 30 - 30.0 / 58, 1);
}

TEST_F(Verlaeufe, KreisUndPolygonZaehlenNachDerAusdehnung)
{
    // Kind 5: 36 points of a circle of radius 30 and the centre: at most 60 bands.
    std::vector<std::pair<double, double>> kreis;
    for (int k = 0; k < 36; ++k)
        kreis.push_back({500 + 30 * std::sin(k * M_PI / 18), 500 + 30 * std::cos(k * M_PI / 18)});
    kreis.push_back({500, 500});
    punkte(kreis);
    verlauf_polygon(c, 37, clBlack, clWhite);
    EXPECT_EQ(c.befehle("Polygon").size(), 60u);
    EXPECT_EQ(punkte_von(c, "Polygon")[0].size(), 36u);

    // A huge one: 255 bands.
    c.leeren();
    for (auto &p : kreis)
        p = {500 + (p.first - 500) * 100, 500 + (p.second - 500) * 100};
    punkte(kreis);
    verlauf_polygon(c, 37, clBlack, clWhite);
    EXPECT_EQ(c.befehle("Polygon").size(), 255u);

    // The n-gon gradient of 406 with 6 corners: 8 points, outlines of 7.
    c.leeren();
    punkte({{600, 500}, {550, 413}, {450, 413}, {400, 500}, {450, 587}, {550, 587}, {600, 500}, {500, 500}});
    verlauf_polygon(c, 8, clBlack, clWhite);
    const auto baender = c.befehle("Polygon");
    ASSERT_EQ(baender.size(), 200u);
    EXPECT_EQ(baender[0].punkte.size(), 7u);
    // The outlines shrink towards the centre.
    EXPECT_NEAR(baender.back().punkte[0].x, 500 + 100.0 / 200, 1);
}

TEST_F(Verlaeufe, PolygonOhneGrenzeAnPunkten)
{
    // Far more outline points than the fixed arrays of old held.
    std::vector<std::pair<double, double>> p;
    for (int k = 0; k < 5000; ++k)
        p.push_back({500 + 200 * std::cos(k * 2 * M_PI / 5000), 500 + 200 * std::sin(k * 2 * M_PI / 5000)});
    p.push_back({500, 500});
    punkte(p);
    verlauf_polygon(c, int32_t(p.size()), clBlack, clWhite);
    const auto baender = punkte_von(c, "Polygon");
    ASSERT_EQ(baender.size(), 255u);
    EXPECT_EQ(baender[0].size(), 5000u);
}

TEST_F(Verlaeufe, SplineVerlaufFuelltGeglaetteteUmrisse)
{
    punkte({{100, 100}, {300, 120}, {320, 300}, {90, 280}, {200, 200}});
    QImage bild = weisses_bild(400, 400);
    TRecordingCanvas b(&bild);
    verlauf_spline(b, 5, clRed, clBlue);
    // 230 pixels of extent: 230 bands, each a filled curve of many points.
    const auto baender = punkte_von(b, "Polygon");
    ASSERT_EQ(baender.size(), 230u);
    EXPECT_GT(baender[0].size(), 20u);
    EXPECT_EQ(elementstil, -1);
    // The inside is coloured, the corners of the picture are not.
    EXPECT_NE(bild.pixel(200, 200) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(bild.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(Verlaeufe, RingeMit121Und36Punkten)
{
    for (const uint8_t hls : {uint8_t(0), uint8_t(1)}) {
        elementverlaufhls = hls;
        c.leeren();
        std::vector<std::pair<double, double>> p;
        for (int k = 0; k < 121; ++k)
            p.push_back({500 + 200 * std::sin(k * 3 * M_PI / 180), 500 + 200 * std::cos(k * 3 * M_PI / 180)});
        for (int k = 0; k < 121; ++k)
            p.push_back({520 + 50 * std::sin(k * 3 * M_PI / 180), 500 + 50 * std::cos(k * 3 * M_PI / 180)});
        punkte(p);
        verlauf_ring(c, 242, clBlack, clWhite);
        const auto baender = punkte_von(c, "Polygon");
        ASSERT_FALSE(baender.empty());
        // Both models draw the 121 points of the ring; the count uses the RGB steps (255).
        EXPECT_EQ(baender[0].size(), 121u) << int(hls);
        EXPECT_LE(baender.size(), 255u);
    }
    elementverlaufhls = 0;
    c.leeren();
    std::vector<std::pair<double, double>> p;
    for (int k = 0; k < 36; ++k)
        p.push_back({500 + 100 * std::sin(k * M_PI / 18), 500 + 100 * std::cos(k * M_PI / 18)});
    for (int k = 0; k < 36; ++k)
        p.push_back({510 + 20 * std::sin(k * M_PI / 18), 500 + 20 * std::cos(k * M_PI / 18)});
    punkte(p);
    verlauf_ring(c, 72, clBlack, clWhite);
    const auto baender = punkte_von(c, "Polygon");
    ASSERT_FALSE(baender.empty());
    EXPECT_EQ(baender[0].size(), 36u);
    EXPECT_EQ(baender.size(), 90u); // the largest quarter-point distance
    // Too few points for two rings: nothing.
    c.leeren();
    verlauf_ring(c, 50, clBlack, clWhite);
    EXPECT_TRUE(c.befehle().empty());
}

TEST_F(Verlaeufe, ZweiPolygoneWerdenAufEineZahlGebracht)
{
    // A triangle and a square (its last point the duplicate the closing right click adds).
    punkte({{0, 0}, {300, 0}, {150, 260}, {100, 80}, {200, 80}, {200, 180}, {100, 180}, {100, 180}});
    verlauf_zweipolygone(c, 8, clBlack, clWhite, 3);
    const auto baender = punkte_von(c, "Polygon");
    // Each triangle edge in 4 parts, each square edge in 3: 13 points each.
    ASSERT_FALSE(baender.empty());
    EXPECT_EQ(baender[0].size(), 13u);
    // N + 1 bands, the last in the end colour on the second polygon.
    const std::vector<TColor> farben = bandfarben(c);
    EXPECT_EQ(farben.back(), clWhite);
    EXPECT_EQ(baender.back()[0], (TPoint{100, 80}));
    EXPECT_EQ(punktlistex[13], 100); // the second resampled outline follows the first

    // Beyond 4096 points per outline both are spread by length to 4096.
    c.leeren();
    std::vector<std::pair<double, double>> p;
    for (int k = 0; k < 100; ++k)
        p.push_back({500 + 300 * std::cos(k * 2 * M_PI / 100), 500 + 300 * std::sin(k * 2 * M_PI / 100)});
    for (int k = 0; k < 80; ++k)
        p.push_back({500 + 50 * std::cos(k * 2 * M_PI / 80), 500 + 50 * std::sin(k * 2 * M_PI / 80)});
    p.push_back(p.back());
    punkte(p);
    verlauf_zweipolygone(c, int32_t(p.size()), clBlack, clWhite, 100);
    const auto gross = punkte_von(c, "Polygon");
    ASSERT_FALSE(gross.empty());
    EXPECT_EQ(gross[0].size(), 4096u);
    EXPECT_EQ(gross.size(), 251u); // radii 300 and 50: N = 250, N + 1 bands

    // No second polygon: nothing.
    c.leeren();
    verlauf_zweipolygone(c, 4, clBlack, clWhite, 3);
    verlauf_zweipolygone(c, 4, clBlack, clWhite, 0);
    EXPECT_TRUE(c.befehle().empty());
}

// The hues the bands pass, as names.
std::set<std::string> durchlaufen(const std::vector<TColor> &farben)
{
    std::set<std::string> s;
    for (TColor f : farben) {
        const int r = GetRValue(f), g = GetGValue(f), b = GetBValue(f);
        const auto hoch = [](int v) { return v > 200; };
        const auto tief = [](int v) { return v < 60; };
        if (hoch(r) && tief(g) && hoch(b))
            s.insert("Magenta");
        if (hoch(r) && hoch(g) && tief(b))
            s.insert("Gelb");
        if (tief(r) && hoch(g) && tief(b))
            s.insert("Gruen");
        if (tief(r) && hoch(g) && hoch(b))
            s.insert("Cyan");
    }
    return s;
}

TEST_F(Verlaeufe, RotNachBlauInHls)
{
    punkte({{0, 0}, {400, 0}, {400, 50}});
    verlauf_linear(c, 3, clRed, clBlue);
    // RGB: a straight mix, through purple, never a full magenta.
    EXPECT_EQ(durchlaufen(bandfarben(c)), std::set<std::string>{});

    elementverlaufhls = 1;
    c.leeren();
    verlauf_linear(c, 3, clRed, clBlue);
    EXPECT_EQ(durchlaufen(bandfarben(c)), (std::set<std::string>{"Magenta"}));

    elementverlaufgegenuhrzeiger = 1;
    c.leeren();
    verlauf_linear(c, 3, clRed, clBlue);
    EXPECT_EQ(durchlaufen(bandfarben(c)), (std::set<std::string>{"Gelb", "Gruen", "Cyan"}));
    // 240 hue steps over 400 pixels.
    EXPECT_EQ(c.befehle("Polygon").size(), 240u);
}

TEST_F(Verlaeufe, HueSpringtUeberNull)
{
    // From hue 100 to 300: without the flag through 200; with it down through 0 to 360.
    const TColor a = [] {
        uint8_t r, g, b;
        hlszurgb(100, 128, 255, r, g, b);
        return RGB(r, g, b);
    }();
    const TColor b = [] {
        uint8_t r, g, bl;
        hlszurgb(300, 128, 255, r, g, bl);
        return RGB(r, g, bl);
    }();
    const auto farbtoene = [&] {
        std::vector<int> h;
        for (TColor f : bandfarben(c)) {
            uint16_t t = 0;
            uint8_t l = 0, s = 0;
            rgbzuhls(GetRValue(f), GetGValue(f), GetBValue(f), t, l, s);
            h.push_back(t);
        }
        return h;
    };
    punkte({{0, 0}, {500, 0}, {500, 10}});
    elementverlaufhls = 1;
    verlauf_linear(c, 3, a, b);
    std::vector<int> h = farbtoene();
    EXPECT_NEAR(h[h.size() / 2], 200, 3);
    elementverlaufgegenuhrzeiger = 1;
    c.leeren();
    verlauf_linear(c, 3, a, b);
    h = farbtoene();
    EXPECT_NEAR(h[1], 99, 2);
    EXPECT_NEAR(h[h.size() / 2], 20, 3);
    EXPECT_NEAR(h.back(), 301, 3);
}

TEST_F(Verlaeufe, OptionsbyteDesElements)
{
    struct Fall {
        uint8_t byte, wert, hls, gegen;
    };
    punktanzahl = 5;
    punkte({{0, 0}, {400, 0}, {400, 50}, {0, 50}, {0, 0}});
    verlauf_anlegen(1, clRed, clBlue, 0, 0);
    const int32_t i = lebendig(objektanzahl);
    for (const Fall f : {Fall{75, 25, 1, 0}, Fall{180, 30, 1, 1}, Fall{120, 70, 1, 0}, Fall{51, 1, 1, 0},
                         Fall{151, 1, 1, 1}, Fall{1, 1, 0, 0}}) {
        polygondaten(i).verlaufsart = f.byte;
        uint8_t wert = 0, hls = 9, gegen = 9;
        verlaufsoptionen(i, wert, hls, gegen);
        EXPECT_EQ(wert, f.wert) << int(f.byte);
        EXPECT_EQ(hls, f.hls) << int(f.byte);
        EXPECT_EQ(gegen, f.gegen) << int(f.byte);
    }
    // The renderer draws byte 51 in HLS (red to blue through magenta), 151 counter-clockwise.
    struct Lauf {
        uint8_t byte;
        std::set<std::string> farben;
    };
    for (const Lauf &l : {Lauf{1, {}}, Lauf{51, {"Magenta"}}, Lauf{151, {"Gelb", "Gruen", "Cyan"}}}) {
        polygondaten(i).verlaufsart = l.byte;
        c.leeren();
        objekte_zeichnen(c, 1, objektanzahl, 0, 0, 1000, 1000, 0, 0, 1000, 1000, 1, 100);
        EXPECT_EQ(durchlaufen(bandfarben(c)), l.farben) << int(l.byte);
    }
}

TEST_F(Verlaeufe, TransparenterVerlaufMischtOhneWeiss)
{
    QImage bild = weisses_bild(200, 100);
    bild.fill(QColor(0, 0, 0));
    TCanvas ziel(&bild);
    zeichenziele.bildpuffer = &ziel;
    TBitmap kratz(200, 100);
    transparenzpuffer = &kratz;
    // Red to white: the last bands are nearly white; pure white would leave the target.
    punkte({{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}});
    verlauf_einblenden(ziel, 1, 128, clRed, clWhite, 0, 5);
    // Left: red mixed half into black.
    EXPECT_EQ(bild.pixel(0, 50) & 0xFFFFFF, qRgb(128, 0, 0) & 0xFFFFFF);
    // Rows and columns of the box are mixed up to one short of its far edges.
    EXPECT_EQ(bild.pixel(199, 50) & 0xFFFFFF, 0u);
    // A white gradient leaves the target untouched.
    bild.fill(QColor(0, 0, 0));
    verlauf_einblenden(ziel, 1, 200, clWhite, clWhite, 0, 5);
    EXPECT_EQ(gefaerbte_pixel(bild), 200 * 100);
    transparenzpuffer = nullptr;
    zeichenziele.bildpuffer = nullptr;
}

TEST_F(Verlaeufe, TransparenterVerlaufImRenderer)
{
    QImage bild = weisses_bild(300, 200);
    TCanvas ziel(&bild);
    zeichenziele.bildpuffer = &ziel;
    punkte({{10, 10}, {210, 10}, {210, 110}, {10, 110}, {10, 10}});
    punktanzahl = 5;
    verlauf_anlegen(1, clBlue, clBlue, 0, 0);
    const int32_t i = lebendig(objektanzahl);
    transparenz_setzen(i, 128);
    objekte_zeichnen(ziel, 1, objektanzahl, 0, 0, 300, 200, 0, 0, 300, 200, 1, 100);
    // Blue mixed half into white.
    EXPECT_EQ(bild.pixel(100, 50) & 0xFFFFFF, qRgb(127, 127, 254) & 0xFFFFFF);
    EXPECT_EQ(bild.pixel(250, 150) & 0xFFFFFF, 0xFFFFFFu);
    zeichenziele.bildpuffer = nullptr;
}

} // namespace
