// Crossings of picked lines, arcs and curves.
#include "tools/schnittpunkte.h"
#include "testhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/zeichenflaeche.h"
#include "testfenster.h"
#include "render/objektfang.h"
#include "view/ansichtsziele.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

class Schnittpunkte : public ::testing::Test {
protected:
    void SetUp() override { leeren(); }
    void TearDown() override { leeren(); }
    TTestfenster fenster;
    static void leeren()
    {
        leere_zeichnung_fuer_test();
        pixelgroesse = 1;
        ansichtlinks = 0;
        ansichtoben = 0;
        aktiveebene = 1;
        aktiveunterebene = 1;
        linienstil = 1;
        werkzeugcode = 0;
    }
};

int32_t linie(double x1, double y1, double x2, double y2)
{
    linie_anlegen(0, x1, y1, x2, y2);
    return objektanzahl;
}

int32_t bogen(double mx, double my, double rx, double ry, float start, float ende, float drehung = 0)
{
    bogen_anlegen(0, mx, my, rx, ry, start, ende, drehung);
    return objektanzahl;
}

std::vector<std::pair<double, double>> punkte()
{
    std::vector<std::pair<double, double>> p;
    if (schnittpunktanzahl >= 1)
        p.emplace_back(schnittpunkt1x, schnittpunkt1y);
    if (schnittpunktanzahl >= 2)
        p.emplace_back(schnittpunkt2x, schnittpunkt2y);
    std::sort(p.begin(), p.end());
    return p;
}

void punkte_erwarten(std::vector<std::pair<double, double>> erwartet, double toleranz)
{
    const auto p = punkte();
    std::sort(erwartet.begin(), erwartet.end());
    ASSERT_EQ(p.size(), erwartet.size());
    for (size_t k = 0; k < p.size(); ++k) {
        EXPECT_NEAR(p[k].first, erwartet[k].first, toleranz) << k;
        EXPECT_NEAR(p[k].second, erwartet[k].second, toleranz) << k;
    }
}

TEST_F(Schnittpunkte, LinieUndKreis)
{
    struct Fall {
        const char *name;
        double l[4];
        std::vector<std::pair<double, double>> erwartet;
    };
    const Fall faelle[] = {
        {"quer durch", {10, 100, 190, 100}, {{80, 100}, {120, 100}}},
        {"erst verlaengert", {0, 100, 10, 100}, {{80, 100}, {120, 100}}}, // the line counts as infinite
        {"senkrecht", {100, 10, 100, 20}, {{100, 80}, {100, 120}}},
        {"daneben", {10, 130, 190, 130}, {}},
        {"Tangente: ein Punkt", {10, 120, 190, 120}, {{100, 120}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        const int32_t l = linie(f.l[0], f.l[1], f.l[2], f.l[3]);
        const int32_t k = bogen(100, 100, 20, 20, 0, 360);
        linienbogenschnitt(l, k);
        // Chords one degree apart, extended up to their own length: a few thousandths off.
        punkte_erwarten(f.erwartet, f.erwartet.size() == 1 ? 0.6 : 0.01);
        EXPECT_EQ(radiusx, 20);
        EXPECT_EQ(radiusy, 20);
        EXPECT_EQ(bogenstartwinkel, 0);
        EXPECT_EQ(bogenendwinkel, 360);
    }
}

TEST_F(Schnittpunkte, ViertelbogenUndWerkzeug106)
{
    // A quarter arc (0..90) and a line through the missing part of its circle.
    const int32_t l = linie(10, 110, 190, 110);
    const int32_t k = bogen(100, 100, 20, 20, 0, 90);
    linienbogenschnitt(l, k);
    EXPECT_EQ(schnittpunktanzahl, 0);
    EXPECT_EQ(bogenendwinkel, 90);
    for (const int werkzeug : {106, 203}) {
        werkzeugcode = TWerkzeugcode(werkzeug);
        linienbogenschnitt(l, k);
        EXPECT_EQ(schnittpunktanzahl, 2) << werkzeug;
        EXPECT_EQ(bogenstartwinkel, 0);
        EXPECT_EQ(bogenendwinkel, 360);
        // The arc itself keeps its angles.
        double mx, my, rx, ry;
        float s, e, h;
        bogendaten(k, mx, my, rx, ry, s, e, h);
        EXPECT_EQ(e, 90);
    }
}

TEST_F(Schnittpunkte, KurzerBogenFeinerAbgetastet)
{
    // A 6-degree arc and a line crossing it in the middle.
    const int32_t k = bogen(100, 100, 200, 200, 87, 93);
    const int32_t l = linie(90, 0, 110, -200);
    linienbogenschnitt(l, k);
    ASSERT_EQ(schnittpunktanzahl, 1);
    EXPECT_NEAR(std::hypot(schnittpunkt1x - 100, schnittpunkt1y - 100), 200, 0.01);
}

TEST_F(Schnittpunkte, GedrehteEllipse)
{
    // Ellipse 40 × 20 turned by 90 degrees: its long axis stands upright.
    const int32_t k = bogen(100, 100, 40, 20, 0, 360, 90);
    const int32_t l = linie(0, 100, 10, 100);
    linienbogenschnitt(l, k);
    punkte_erwarten({{80, 100}, {120, 100}}, 0.01);
    const int32_t senkrecht = linie(100, 0, 100, 10);
    linienbogenschnitt(senkrecht, k);
    punkte_erwarten({{100, 60}, {100, 140}}, 0.02);
}

TEST_F(Schnittpunkte, NullKoordinateZaehltNicht)
{
    // The circle about (0, 20) is crossed by the line y = 20 at (−20, 20) and (20, 20), and by
    // the line x = 0 at (0, 0) and (0, 40): points on an axis count as none.
    const int32_t k = bogen(0, 20, 20, 20, 0, 360);
    linienbogenschnitt(linie(-50, 20, 50, 20), k);
    punkte_erwarten({{-20, 20}, {20, 20}}, 0.01);
    linienbogenschnitt(linie(0, -50, 0, 50), k);
    EXPECT_EQ(schnittpunktanzahl, 0);
}

TEST_F(Schnittpunkte, EndloseHilfslinieWirdBegrenzt)
{
    // An endless construction line reaches the edges of the drawing surface, and so the
    // circle beyond its stored end.
    const int32_t l = linie(10, 100, 20, 100);
    linienstil_setzen(l, 60);
    const int32_t k = bogen(100, 100, 20, 20, 0, 360);
    TZeichenflaeche flaeche;
    flaeche.resize(400, 300);
    ansichtsziele.Zeichenflaeche = &flaeche;
    linienbogenschnitt(l, k);
    ansichtsziele = TAnsichtsziele{};
    ASSERT_EQ(schnittpunktanzahl, 2);
    EXPECT_NEAR(schnittpunkt1y, 100, 1e-9);
    EXPECT_NEAR(std::min(schnittpunkt1x, schnittpunkt2x), 80, 0.01);
    EXPECT_NEAR(std::max(schnittpunkt1x, schnittpunkt2x), 120, 0.01);
}

TEST_F(Schnittpunkte, LinieUndPolygon)
{
    const double xs[] = {10, 90, 90, 10}, ys[] = {40, 40, 80, 80};
    for (size_t k = 0; k < 4; ++k) {
        punktlistex[k] = xs[k];
        punktlistey[k] = ys[k];
    }
    punktanzahl = 4; // open: no edge from (10, 80) back to (10, 40)
    polygon_anlegen(0);
    const int32_t p = objektanzahl;
    struct Fall {
        const char *name;
        double l[4];
        std::vector<std::pair<double, double>> erwartet;
    };
    const Fall faelle[] = {
        {"senkrecht", {50, 0, 50, 10}, {{50, 40}, {50, 80}}},
        {"waagerecht durch die rechte Kante", {0, 60, 5, 60}, {{90, 60}}}, // the open side has no edge
        {"an den Kanten vorbei", {100, 0, 100, 10}, {}},
        // y = 30 + 0.6 x meets the right edge's line at y = 84, beyond that edge.
        {"schraeg", {0, 30, 100, 90}, {{50.0 / 3, 40}, {250.0 / 3, 80}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const int32_t l = linie(f.l[0], f.l[1], f.l[2], f.l[3]);
        linienpolygonschnitt(l, p);
        punkte_erwarten(f.erwartet, 1e-9);
    }
}

TEST_F(Schnittpunkte, LinieUndKurven)
{
    // A Bézier curve is the quadratic B-spline over its four points; on a straight line it
    // stays on it.
    bezier_anlegen(0, 10, 60, 30, 60, 70, 60, 90, 60);
    const int32_t b = objektanzahl;
    linienpolygonschnitt(linie(50, 0, 50, 10), b);
    punkte_erwarten({{50, 60}}, 1e-9);

    // A spline through points, of either kind, crossed by a vertical line.
    for (const uint8_t art : {0, 1}) {
        SCOPED_TRACE(int(art));
        const double xs[] = {10, 40, 70, 100}, ys[] = {50, 20, 80, 50};
        for (size_t k = 0; k < 4; ++k) {
            punktlistex[k] = xs[k];
            punktlistey[k] = ys[k];
        }
        punktanzahl = 4;
        spline_anlegen(0);
        const int32_t s = objektanzahl;
        splineart_setzen(s, art);
        linienpolygonschnitt(linie(55, 0, 55, 10), s);
        ASSERT_EQ(schnittpunktanzahl, 1);
        EXPECT_NEAR(schnittpunkt1x, 55, 1e-9);
        EXPECT_GT(schnittpunkt1y, 20);
        EXPECT_LT(schnittpunkt1y, 80);
        // The curve passes (near its samples) through its points when it is of kind 1.
        linienpolygonschnitt(linie(40, 0, 40, 10), s);
        ASSERT_EQ(schnittpunktanzahl, 1);
        if (art == 1)
            EXPECT_NEAR(schnittpunkt1y, 20, 0.05);
    }
}

TEST_F(Schnittpunkte, ZweiKreise)
{
    struct Fall {
        const char *name;
        double m2x, m2y, r2;
        int anzahl;
        std::vector<std::pair<double, double>> erwartet;
    };
    // Circle 1: centre (100, 100), radius 20.
    const double h = std::sqrt(20.0 * 20.0 - 15.0 * 15.0);
    const Fall faelle[] = {
        {"zwei Schnitte", 130, 100, 20, 2, {{115, 100 - h}, {115, 100 + h}}},
        // Crossing at whole degrees: met at chord ends, still counted once each.
        {"auf ganzen Graden", 120, 100, 20, 2, {{110, 100 - std::sqrt(300.0)}, {110, 100 + std::sqrt(300.0)}}},
        {"getrennt", 300, 100, 20, 0, {}},
        {"innen", 102, 100, 5, 0, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        const int32_t k1 = bogen(100, 100, 20, 20, 0, 360);
        const int32_t k2 = bogen(f.m2x, f.m2y, f.r2, f.r2, 0, 360);
        std::vector<uint32_t> pausen;
        fenster.beim.pause = [&](uint32_t ms) { pausen.push_back(ms); };
        bogenbogenschnitt(k1, k2);
        EXPECT_EQ(schnittpunktanzahl, f.anzahl);
        punkte_erwarten(f.erwartet, 0.02);
        EXPECT_EQ(radiusx, f.r2);
        if (std::string(f.name) == "getrennt")
            EXPECT_EQ(pausen, std::vector<uint32_t>{10});
        else
            EXPECT_TRUE(pausen.empty());
    }
}

TEST_F(Schnittpunkte, BeschaedigterBogenEndet)
{
    // An arc whose end lies absurdly far beyond its start is sampled once round at most.
    const int32_t k1 = bogen(100, 100, 20, 20, 0, 360);
    const int32_t k2 = bogen(130, 100, 20, 20, 0, 360);
    bogenwinkel_setzen(k2, 0, 1e9f, 0);
    bogenbogenschnitt(k1, k2);
    EXPECT_GE(schnittpunktanzahl, 2);
    linienbogenschnitt(linie(0, 100, 10, 100), k2);
    EXPECT_EQ(schnittpunktanzahl, 2);
}

} // namespace
