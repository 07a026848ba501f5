// Segment and polygon clipping, and the area and perimeter of the point list's polygon.
#include "kernel/clipping.h"

#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/punktliste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct Punkt {
    double x, y;
};
using Polygon = std::vector<Punkt>;

class Clipping : public ::testing::Test {
protected:
    void SetUp() override { zuruecksetzen(); }
    void TearDown() override
    {
        zuruecksetzen();
        punktlistex.assign(punktlistegroesse, 0.0);
        punktlistey.assign(punktlistegroesse, 0.0);
        punktanzahl = 0;
    }
    static void zuruecksetzen()
    {
        einheitenfaktor = 1;
        zeichnungsmassstab = 1;
        ebenenmassstaebe.fill(0);
        aktiveebene = 1;
        rohflaeche = 0;
    }
};

void laden(const Polygon &p)
{
    punktliste_platz(p.size());
    for (size_t k = 0; k < p.size(); ++k) {
        punktlistex[k] = p[k].x;
        punktlistey[k] = p[k].y;
    }
}

Polygon liste(int32_t n)
{
    Polygon p;
    for (int32_t k = 0; k < n; ++k)
        p.push_back({punktlistex[size_t(k)], punktlistey[size_t(k)]});
    return p;
}

TEST_F(Clipping, Streckeclip)
{
    struct Fall {
        const char *name;
        Punkt a, b;
        bool sichtbar;
        Punkt ca, cb;
    };
    const Fall faelle[] = {
        {"innen", {1, 2}, {8, 9}, true, {1, 2}, {8, 9}},
        {"ganz links", {-5, 1}, {-1, 9}, false, {-5, 1}, {-1, 9}},
        {"ganz oben", {-5, -1}, {20, -3}, false, {-5, -1}, {20, -3}},
        {"Diagonale durch", {-5, -5}, {15, 15}, true, {0, 0}, {10, 10}},
        {"von innen nach rechts", {5, 5}, {15, 5}, true, {5, 5}, {10, 5}},
        {"von unten nach innen", {5, 20}, {5, 5}, true, {5, 10}, {5, 5}},
        // Rejected after one end was moved: that end stays where it was moved to.
        {"an der Ecke vorbei", {-1, 0.5}, {0.5, -1}, false, {0, -0.5}, {0.5, -1}},
        {"auf dem Rand", {0, 0}, {10, 0}, true, {0, 0}, {10, 0}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        double x1 = f.a.x, y1 = f.a.y, x2 = f.b.x, y2 = f.b.y;
        EXPECT_EQ(streckeclip(x1, y1, x2, y2, 0, 0, 10, 10), f.sichtbar);
        EXPECT_NEAR(x1, f.ca.x, 1e-12);
        EXPECT_NEAR(y1, f.ca.y, 1e-12);
        EXPECT_NEAR(x2, f.cb.x, 1e-12);
        EXPECT_NEAR(y2, f.cb.y, 1e-12);
    }
}

TEST_F(Clipping, ClipcodeGiltFuerDasLaufendeRechteck)
{
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
    streckeclip(x1, y1, x2, y2, 0, 0, 10, 10);
    struct Fall {
        Punkt p;
        uint8_t code;
    };
    const Fall faelle[] = {{{5, 5}, 0}, {{5, 11}, 8}, {{5, -1}, 4}, {{11, 5}, 2}, {{-1, 5}, 1},
                           {{-1, -1}, 5}, {{11, 11}, 10}, {{0, 10}, 0}};
    for (const Fall &f : faelle)
        EXPECT_EQ(clipcode(f.p.x, f.p.y), f.code) << f.p.x << ", " << f.p.y;
}

TEST_F(Clipping, Rechteckschnittpunkte)
{
    struct Fall {
        const char *name;
        double xmin, ymin, xmax, ymax;
        Punkt a, b, ea, eb;
    };
    const Fall faelle[] = {
        {"waagerecht durch die Mitte", 0, 0, 10, 10, {2, 5}, {3, 5}, {0, 5}, {10, 5}},
        {"senkrecht", 0, 0, 10, 10, {4, 2}, {4, 3}, {4, 0}, {4, 10}},
        // Sides in the order y = ymin, y = ymax, x = xmin, x = xmax: the first hit replaces point 1.
        {"schraeg", 0, 0, 10, 10, {1, 2}, {2, 3}, {9, 10}, {0, 1}},
        // The corner (0, 10) counts for neither side; only x = 10 does.
        {"durch eine Ecke", 0, 0, 10, 10, {2, 9}, {4, 8}, {10, 5}, {4, 8}},
        {"vorbei", 0, 0, 10, 10, {20, 0}, {30, 5}, {20, 0}, {30, 5}},
        // The rectangle holds (0, 0) strictly inside: "no intersection" must not count.
        {"um den Nullpunkt", -10, -10, 10, 10, {-3, 5}, {3, 5}, {-10, 5}, {10, 5}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        double x1 = f.a.x, y1 = f.a.y, x2 = f.b.x, y2 = f.b.y;
        rechteckschnittpunkte(x1, y1, x2, y2, f.xmin, f.ymin, f.xmax, f.ymax);
        EXPECT_NEAR(x1, f.ea.x, 1e-9);
        EXPECT_NEAR(y1, f.ea.y, 1e-9);
        EXPECT_NEAR(x2, f.eb.x, 1e-9);
        EXPECT_NEAR(y2, f.eb.y, 1e-9);
    }
}

TEST_F(Clipping, GdiKoordinaten)
{
    struct Fall {
        int32_t wert;
        bool gueltig;
    };
    const Fall faelle[] = {{-32768, false}, {32767, false}, {-32767, true}, {32766, true}, {0, true}};
    for (const Fall &f : faelle) {
        EXPECT_EQ(gdikoordinaten_gueltig(f.wert, 0, 0, 0), f.gueltig) << f.wert;
        EXPECT_EQ(gdikoordinaten_gueltig(0, 0, 0, f.wert), f.gueltig) << f.wert;
    }
}

// Signed area by the cross products of consecutive points (closing edge included).
double kreuzflaeche(const Polygon &p)
{
    double s = 0;
    for (size_t k = 0; k < p.size(); ++k) {
        const Punkt &a = p[k], &b = p[(k + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s / 2;
}

// Sutherland–Hodgman against the four half-planes of the rectangle.
Polygon sutherland_hodgman(Polygon p, double xmin, double ymin, double xmax, double ymax)
{
    auto halbebene = [&](auto innen, auto schnitt) {
        Polygon aus;
        for (size_t k = 0; k < p.size(); ++k) {
            const Punkt a = p[k], b = p[(k + 1) % p.size()];
            if (innen(b)) {
                if (!innen(a))
                    aus.push_back(schnitt(a, b));
                aus.push_back(b);
            } else if (innen(a)) {
                aus.push_back(schnitt(a, b));
            }
        }
        p = aus;
    };
    auto senkrecht = [](double x) {
        return [x](Punkt a, Punkt b) { return Punkt{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto waagerecht = [](double y) {
        return [y](Punkt a, Punkt b) { return Punkt{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    halbebene([&](Punkt q) { return q.x >= xmin; }, senkrecht(xmin));
    halbebene([&](Punkt q) { return q.x <= xmax; }, senkrecht(xmax));
    halbebene([&](Punkt q) { return q.y >= ymin; }, waagerecht(ymin));
    halbebene([&](Punkt q) { return q.y <= ymax; }, waagerecht(ymax));
    return p;
}

Polygon clippen(const Polygon &p, double xmin, double ymin, double xmax, double ymax, int32_t &anzahl)
{
    Polygon geschlossen = p;
    geschlossen.push_back(p.front());
    laden(geschlossen);
    anzahl = -1;
    polygonrechteckclip(int32_t(geschlossen.size()), anzahl, xmin, ymin, xmax, ymax);
    return liste(anzahl);
}

TEST_F(Clipping, DreieckUmDasFensterGibtSeineEcken)
{
    int32_t anzahl;
    const Polygon ergebnis = clippen({{-50, 60}, {5, -60}, {60, 60}}, 0, 0, 10, 10, anzahl);
    ASSERT_GT(anzahl, 0);
    EXPECT_EQ(punktanzahl, anzahl + 1);
    EXPECT_EQ(punktlistex[size_t(anzahl)], punktlistex[0]); // closed
    EXPECT_EQ(punktlistey[size_t(anzahl)], punktlistey[0]);
    std::vector<std::pair<double, double>> ecken;
    for (const Punkt &q : ergebnis)
        ecken.emplace_back(q.x, q.y);
    std::sort(ecken.begin(), ecken.end());
    ecken.erase(std::unique(ecken.begin(), ecken.end()), ecken.end());
    const std::vector<std::pair<double, double>> fenster = {{0, 0}, {0, 10}, {10, 0}, {10, 10}};
    EXPECT_EQ(ecken, fenster);
    EXPECT_NEAR(std::fabs(kreuzflaeche(ergebnis)), 100, 1e-9);
}

TEST_F(Clipping, PolygonClipEinfacheFaelle)
{
    struct Fall {
        const char *name;
        Polygon p;
        double flaeche; // of the clipped polygon
    };
    const Fall faelle[] = {
        {"innen", {{1, 1}, {9, 1}, {9, 9}, {1, 9}}, 64},
        {"halb draussen", {{5, -5}, {15, -5}, {15, 5}, {5, 5}}, 25},
        {"draussen daneben", {{20, 20}, {30, 20}, {30, 30}, {20, 30}}, 0},
        {"Fenster in Quadrat", {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}, 100},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        int32_t anzahl;
        const Polygon ergebnis = clippen(f.p, 0, 0, 10, 10, anzahl);
        EXPECT_NEAR(std::fabs(kreuzflaeche(ergebnis)), f.flaeche, 1e-9);
    }
    // Fewer than two points clip nothing.
    laden({{3, 3}});
    int32_t anzahl = -1;
    polygonrechteckclip(1, anzahl, 0, 0, 10, 10);
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(punktanzahl, 0);
}

// Random polygons, simple (star-shaped) and self-intersecting, clipped to random windows:
// the signed area must equal that of the Sutherland–Hodgman clip, and every point must lie
// in the window.
TEST_F(Clipping, PolygonClipGegenSutherlandHodgman)
{
    std::mt19937 zufall(20240611);
    std::uniform_real_distribution<double> koordinate(-30, 40);
    std::uniform_int_distribution<int> ecken(3, 40);
    for (int runde = 0; runde < 400; ++runde) {
        double xmin = koordinate(zufall), xmax = koordinate(zufall);
        double ymin = koordinate(zufall), ymax = koordinate(zufall);
        if (xmin > xmax)
            std::swap(xmin, xmax);
        if (ymin > ymax)
            std::swap(ymin, ymax);
        const int n = ecken(zufall);
        Polygon p;
        if (runde % 2 == 0) {
            // Star-shaped about a centre: angles rising, radii random.
            const double cx = koordinate(zufall), cy = koordinate(zufall);
            std::uniform_real_distribution<double> radius(1, 40);
            for (int k = 0; k < n; ++k) {
                const double a = 2 * M_PI * (k + 0.5 * std::uniform_real_distribution<double>(0, 1)(zufall)) / n;
                const double r = radius(zufall);
                p.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
            }
        } else {
            for (int k = 0; k < n; ++k)
                p.push_back({koordinate(zufall), koordinate(zufall)});
        }
        SCOPED_TRACE(testing::Message() << "Runde " << runde);
        int32_t anzahl;
        const Polygon ergebnis = clippen(p, xmin, ymin, xmax, ymax, anzahl);
        const Polygon vergleich = sutherland_hodgman(p, xmin, ymin, xmax, ymax);
        const double erwartet = vergleich.empty() ? 0.0 : kreuzflaeche(vergleich);
        const double flaeche = ergebnis.empty() ? 0.0 : kreuzflaeche(ergebnis);
        EXPECT_NEAR(flaeche, erwartet, 1e-7 * (1 + std::fabs(erwartet)));
        for (const Punkt &q : ergebnis) {
            EXPECT_GE(q.x, xmin - 1e-9);
            EXPECT_LE(q.x, xmax + 1e-9);
            EXPECT_GE(q.y, ymin - 1e-9);
            EXPECT_LE(q.y, ymax + 1e-9);
        }
    }
}

TEST_F(Clipping, PolygonClipUeberDieZaehlgrenzeWirdAbgelehnt)
{
    // Each pair of edges yields five points: about 82000 for the whole list, more than the
    // 16-bit count holds.
    Polygon p;
    for (int k = 0; k < punktlistegroesse; ++k)
        p.push_back(k % 2 == 0 ? Punkt{-5, 2} : Punkt{20, 30});
    laden(p);
    int32_t anzahl = -1;
    polygonrechteckclip(int32_t(p.size()), anzahl, 0, 0, 10, 10);
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(punktanzahl, 0);
    // Half as many edges fit.
    laden(p);
    polygonrechteckclip(int32_t(p.size() / 2), anzahl, 0, 0, 10, 10);
    EXPECT_GT(anzahl, 32768);
    EXPECT_EQ(punktanzahl, anzahl + 1);
    EXPECT_GE(punktlistex.size(), size_t(punktanzahl));
}

TEST_F(Clipping, PolygonflaecheUndLaenge)
{
    struct Fall {
        const char *name;
        Polygon p;
        double faktor, massstab;
        double flaeche, laenge;
    };
    const Fall faelle[] = {
        {"Einheitsquadrat", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1, 1, 4},
        {"andersherum", {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1, 1, 1, 4},
        {"offen", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1, 1, 4},
        {"rechtwinkliges Dreieck", {{0, 0}, {3, 0}, {0, 4}}, 1, 1, 6, 12},
        {"Meter bei 1:100", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.001, 100, 1, 4},
        {"gerundet", {{0, 0}, {1.00049, 0}, {1.00049, 1}, {0, 1}}, 1, 1, 1, 4.001},
        {"Linie", {{0, 0}, {5, 0}}, 1, 1, 0, 10},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        einheitenfaktor = f.faktor;
        zeichnungsmassstab = f.massstab;
        laden(f.p);
        EXPECT_DOUBLE_EQ(polygonflaeche(0, int32_t(f.p.size())), f.flaeche);
        laden(f.p);
        EXPECT_DOUBLE_EQ(polygonlaenge(0, int32_t(f.p.size())), f.laenge);
    }
    // The active layer's own scale.
    einheitenfaktor = 1;
    zeichnungsmassstab = 1;
    ebenenmassstaebe[3] = 2;
    aktiveebene = 3;
    laden({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_DOUBLE_EQ(polygonflaeche(0, 4), 4);
    laden({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_DOUBLE_EQ(polygonlaenge(0, 4), 8);
}

TEST_F(Clipping, RohflaecheIstVorzeichenbehaftet)
{
    rohflaeche = 1;
    laden({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const double eine = polygonflaeche(0, 4);
    laden({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    const double andere = polygonflaeche(0, 4);
    EXPECT_DOUBLE_EQ(std::fabs(eine), 1);
    EXPECT_DOUBLE_EQ(eine, -andere);
    laden({{0, 0}, {1.00049, 0}, {1.00049, 1}, {0, 1}});
    EXPECT_DOUBLE_EQ(std::fabs(polygonflaeche(0, 4)), 1.00049); // unrounded
}

// Star-shaped polygons: the area as the sum of the triangles from the centre by Heron's
// formula, which uses only side lengths.
TEST_F(Clipping, PolygonflaecheGegenHeron)
{
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> radius(0.5, 30), null_eins(0, 1);
    std::uniform_int_distribution<int> ecken(4, 60); // every step from the centre below 180°
    rohflaeche = 1;
    for (int runde = 0; runde < 200; ++runde) {
        const int n = ecken(zufall);
        const double cx = 100 * null_eins(zufall), cy = 100 * null_eins(zufall);
        Polygon p;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * M_PI * (k + 0.8 * null_eins(zufall)) / n;
            const double r = radius(zufall);
            p.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
        }
        double heron = 0;
        for (int k = 0; k < n; ++k) {
            const Punkt &a = p[size_t(k)], &b = p[size_t((k + 1) % n)];
            const double s1 = std::hypot(a.x - cx, a.y - cy), s2 = std::hypot(b.x - cx, b.y - cy),
                         s3 = std::hypot(b.x - a.x, b.y - a.y);
            const double s = (s1 + s2 + s3) / 2;
            heron += std::sqrt(std::max(0.0, s * (s - s1) * (s - s2) * (s - s3)));
        }
        laden(p);
        EXPECT_NEAR(std::fabs(polygonflaeche(0, n)), heron, 1e-7 * heron) << "Runde " << runde;
    }
}

TEST_F(Clipping, VollePunktlisteWaechstBeimSchliessen)
{
    Polygon p;
    for (int k = 0; k < punktlistegroesse; ++k)
        p.push_back({double(k % 2), double(k / 2)});
    laden(p);
    EXPECT_GT(polygonlaenge(0, punktlistegroesse), 0);
    EXPECT_GE(punktlistex.size(), size_t(punktlistegroesse) + 1);
}

} // namespace
