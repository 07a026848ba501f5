// The spatial index: what it keeps per kind, and that a query gives exactly the elements whose
// kept extents meet the box plus those without extents, in order, however the store changed.
#include "kernel/raumindex.h"
#include "testhilfen.h"

#include "kernel/artentabelle.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

class Raumindex : public ::testing::Test {
protected:
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        raumindexaus = 0;
        linienstil = 1;
    }
    void TearDown() override
    {
        raumindexaus = 0;
        linienstil = 1;
        leere_zeichnung_fuer_test();
    }
};

int32_t polygon(const std::vector<std::pair<double, double>> &punkte, int16_t stil = 1)
{
    linienstil = stil;
    punktanzahl = 0;
    for (auto [x, y] : punkte) {
        punktlistex[size_t(punktanzahl)] = x;
        punktlistey[size_t(punktanzahl)] = y;
        ++punktanzahl;
    }
    polygon_anlegen(0);
    linienstil = 1;
    return objektanzahl;
}

// What a query must give: the plain test of every element's kept extents.
std::vector<int32_t> erwartet(double x1, double y1, double x2, double y2, int32_t bis)
{
    std::vector<int32_t> r;
    for (int32_t i = 1; i <= std::min(bis, objektanzahlgesamt); ++i) {
        double a = 0, b = 0, c = 0, d = 0;
        if (!raumindex_ausdehnung(i, a, b, c, d) || (a <= x2 && c >= x1 && b <= y2 && d >= y1))
            r.push_back(i);
    }
    return r;
}

// What the renderer's query must give: the plain test against the widened window, and the
// polygons and gradient areas that reach past the window on both sides in x or in y.
std::vector<int32_t> erwartet_zum_zeichnen(double x1, double y1, double x2, double y2, double rand,
                                           int32_t bis)
{
    std::vector<int32_t> r;
    for (int32_t i = 1; i <= std::min(bis, objektanzahlgesamt); ++i) {
        double a = 0, b = 0, c = 0, d = 0;
        const bool flaeche = objektart(i) == art_polygon || objektart(i) == art_verlauf;
        if (!raumindex_ausdehnung(i, a, b, c, d) ||
            (a <= x2 + rand && c >= x1 - rand && b <= y2 + rand && d >= y1 - rand) ||
            (flaeche && ((a < x1 + rand && c > x2 - rand) || (b < y1 + rand && d > y2 - rand))))
            r.push_back(i);
    }
    return r;
}

std::vector<int32_t> gefunden(double x1, double y1, double x2, double y2, int32_t bis)
{
    std::vector<int32_t> r;
    raumindex_kandidaten(x1, y1, x2, y2, bis, r);
    return r;
}

struct Ausdehnungsfall {
    const char *name;
    int32_t (*anlegen)();
    bool mit;
    double x1, y1, x2, y2;
};

class Ausdehnungen : public Raumindex, public ::testing::WithParamInterface<Ausdehnungsfall> {};

TEST_P(Ausdehnungen, JeArt)
{
    const Ausdehnungsfall f = GetParam();
    const int32_t i = f.anlegen();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(raumindex_ausdehnung(i, x1, y1, x2, y2), f.mit) << f.name;
    if (!f.mit)
        return;
    EXPECT_DOUBLE_EQ(x1, f.x1);
    EXPECT_DOUBLE_EQ(y1, f.y1);
    EXPECT_DOUBLE_EQ(x2, f.x2);
    EXPECT_DOUBLE_EQ(y2, f.y2);
}

INSTANTIATE_TEST_SUITE_P(
    Arten, Ausdehnungen,
    ::testing::Values(
        Ausdehnungsfall{"linie", [] { linie_anlegen(0, 30, 40, 10, 20); return objektanzahl; },
                        true, 10, 20, 30, 40},
        Ausdehnungsfall{"hilfslinie", [] {
                            linienstil = 55;
                            linie_anlegen(0, 0, 0, 5, 5);
                            linienstil = 1;
                            return objektanzahl;
                        }, true, 0, 0, 5, 5},
        Ausdehnungsfall{"endlos", [] {
                            linienstil = 60;
                            linie_anlegen(0, 0, 0, 5, 5);
                            linienstil = 1;
                            return objektanzahl;
                        }, false, 0, 0, 0, 0},
        Ausdehnungsfall{"ellipse", [] { bogen_anlegen(0, 100, 50, 30, 10, 0, 360, 45); return objektanzahl; },
                        true, 70, 20, 130, 80},
        Ausdehnungsfall{"polygon", [] { return polygon({{5, 9}, {-3, 4}, {8, -2}}, -1); },
                        true, -3, -2, 8, 9},
        Ausdehnungsfall{"bezier", [] { bezier_anlegen(0, 0, 0, 10, -5, 20, 15, 30, 0); return objektanzahl; },
                        true, 0, -5, 30, 15},
        Ausdehnungsfall{"gruppe", [] { return objekt_platzieren(art_gruppenende, 0); },
                        false, 0, 0, 0, 0},
        Ausdehnungsfall{"unendlich", [] {
                            linie_anlegen(0, 0, 0, std::numeric_limits<double>::infinity(), 5);
                            return objektanzahl;
                        }, false, 0, 0, 0, 0}));

// Random drawings of every kept kind and of kinds without extents, random boxes from a
// point to beyond the whole drawing, through moves, deletions, undo, purges and insert mode.
TEST_F(Raumindex, GleichDemVollenDurchlauf)
{
    std::mt19937 z(20261214);
    std::uniform_real_distribution<double> ort(-500, 500), klein(-20, 20), gross(-800, 800);
    auto zufallselement = [&] {
        const double x = ort(z), y = ort(z);
        const bool lang = z() % 10 == 0;
        auto d = [&] { return lang ? gross(z) : klein(z); };
        switch (z() % 8) {
        case 0: bogen_anlegen(0, x, y, std::fabs(d()), std::fabs(d()), 0, 360, float(z() % 90)); break;
        case 1: polygon({{x, y}, {x + d(), y + d()}, {x + d(), y}}, z() % 2 ? 1 : -1); break;
        case 2: bezier_anlegen(0, x, y, x + d(), y + d(), x + d(), y, x + d(), y + d()); break;
        case 3:
            linienstil = int16_t(60 + z() % 10);
            linie_anlegen(0, x, y, x + d(), y + d());
            linienstil = 1;
            break;
        case 4: objekt_platzieren(art_gruppenende, 0); break;
        default: linie_anlegen(0, x, y, x + d(), y + d()); break;
        }
        undozustand_setzen(objektanzahl, undostufe);
    };
    auto vergleichen = [&](int runde) {
        for (int k = 0; k < 40; ++k) {
            const double x = ort(z), y = ort(z);
            const double w = (k % 4 == 0) ? std::fabs(gross(z)) * 2 : std::fabs(klein(z)) / 4;
            const double h = (k % 4 == 0) ? std::fabs(gross(z)) * 2 : std::fabs(klein(z)) / 4;
            const int32_t bis = k % 5 == 0 ? int32_t(z() % uint32_t(objektanzahlgesamt + 2))
                                           : objektanzahlgesamt;
            ASSERT_EQ(gefunden(x, y, x + w, y + h, bis), erwartet(x, y, x + w, y + h, bis))
                << "Runde " << runde << ", Abfrage " << k;
            const double rand = std::fabs(klein(z)) / 8;
            std::vector<int32_t> zeichnen;
            raumindex_zeichenkandidaten(x, y, x + w, y + h, rand, bis, zeichnen);
            ASSERT_EQ(zeichnen, erwartet_zum_zeichnen(x, y, x + w, y + h, rand, bis))
                << "Runde " << runde << ", Abfrage " << k;
        }
    };
    for (int k = 0; k < 3000; ++k)
        zufallselement();
    vergleichen(0);
    for (int runde = 1; runde <= 12; ++runde) {
        const int32_t n = objektanzahlgesamt;
        switch (runde % 6) {
        case 0: // points changed in place, as the transforms do
            for (int32_t i = 1; i <= n; i += 7)
                objektpunkte_besuchen(i, [&](double &x, double &y) {
                    x += 37;
                    y -= 11;
                });
            break;
        case 1: // through the setters
            for (int32_t i = 2; i <= n; i += 5)
                if (ist_linienart(objektart(i)))
                    linienpunkte_setzen(i, ort(z), ort(z), ort(z), ort(z));
                else if (objektart(i) == art_bogen)
                    bogendaten_setzen(i, ort(z), ort(z), 3, 70, 0, 360, 0);
            break;
        case 2: // a line style turns endless and back
            for (int32_t i = 3; i <= n; i += 11)
                if (objektart(i) == art_linie)
                    linienstil_setzen(i, int16_t(runde % 4 == 0 ? 1 : 0));
            break;
        case 3: // purge
            objekte_entfernen_wenn([&](int32_t i) { return i % 9 == 0; });
            break;
        case 4: // insert mode: new elements in the middle
            objektanzahl = objektanzahlgesamt / 2;
            for (int k = 0; k < 200; ++k)
                zufallselement();
            objektanzahl = objektanzahlgesamt;
            break;
        default:
            for (int k = 0; k < 500; ++k)
                zufallselement();
            break;
        }
        vergleichen(runde);
    }
}

// Answers of every size out of a large drawing of short lines and a few elements without
// extents among them: from a handful of elements to most of them, and limits below the count.
// Small and large answers are put in order in different ways.
TEST_F(Raumindex, AntwortenJederGroesse)
{
    std::mt19937 z(4711);
    std::uniform_real_distribution<double> ort(0, 1000), kurz(-3, 3);
    for (int k = 1; k <= 20000; ++k) {
        const double x = ort(z), y = ort(z);
        if (k % 5000 == 0)
            objekt_platzieren(art_gruppenende, 0);
        else
            linie_anlegen(0, x, y, x + kurz(z), y + kurz(z));
        undozustand_setzen(objektanzahl, undostufe);
    }
    const struct {
        const char *was;
        double breite;
    } faelle[] = {{"Punkt", 0}, {"klein", 4}, {"mittel", 60}, {"gross", 400}, {"fast alles", 990}};
    for (const auto &f : faelle)
        for (int k = 0; k < 30; ++k) {
            const double x = ort(z) - f.breite / 2, y = ort(z) - f.breite / 2;
            const int32_t bis = k % 3 == 0 ? int32_t(1 + z() % uint32_t(objektanzahlgesamt))
                                           : objektanzahlgesamt;
            ASSERT_EQ(gefunden(x, y, x + f.breite, y + f.breite, bis),
                      erwartet(x, y, x + f.breite, y + f.breite, bis))
                << f.was << ", Abfrage " << k;
        }
}

TEST_F(Raumindex, NichtEndlicheAbfrageGibtAlle)
{
    for (int k = 0; k < 10; ++k)
        linie_anlegen(0, k, k, k + 1, k + 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(gefunden(nan, 0, 1, 1, objektanzahl).size(), 10u);
    EXPECT_EQ(gefunden(0, 0, std::numeric_limits<double>::infinity(), 1, 7).size(), 7u);
    EXPECT_TRUE(gefunden(0, 0, 1, 1, 0).empty());
}

// A polygon turned into a spline keeps no extents any more: it comes back from every query,
// also when the index was built while it was a polygon.
TEST_F(Raumindex, ArtwechselGiltSofort)
{
    polygon({{0, 0}, {10, 0}, {10, 10}});
    linie_anlegen(0, 50, 50, 60, 60);
    EXPECT_EQ(gefunden(40, 40, 70, 70, objektanzahl), std::vector<int32_t>{2});
    objektart_setzen(1, art_spline);
    EXPECT_EQ(gefunden(40, 40, 70, 70, objektanzahl), (std::vector<int32_t>{1, 2}));
}

// The answers' sort gives what a comparing sort gives, in one pass and in three, with
// duplicates, few and many.
TEST(Nummernsortierung, WieStdSort)
{
    std::mt19937 z(5);
    for (size_t n : {0u, 1u, 255u, 256u, 5000u})
        for (int32_t hoechste : {1, 2047, 2048, (1 << 22) + 5, std::numeric_limits<int32_t>::max()}) {
            std::vector<int32_t> v(n);
            for (int32_t &x : v)
                x = int32_t(z() % (uint32_t(hoechste) + 1));
            std::vector<int32_t> erwartet = v;
            std::sort(erwartet.begin(), erwartet.end());
            nummern_sortieren(v);
            EXPECT_EQ(v, erwartet) << n << " bis " << hoechste;
        }
}

// Reading the store (as snap, pick and the render do) leaves the index as it is.
TEST_F(Raumindex, LesenZaehltNicht)
{
    linie_anlegen(0, 0, 0, 10, 10);
    bogen_anlegen(0, 5, 5, 2, 2, 0, 360, 0);
    raumindex_aktualisieren();
    const uint64_t vorher = ausdehnungsstand;
    double a, b, c, d;
    linienpunkte(1, a, b, c, d);
    uint8_t e = 0;
    ebene(1, e);
    unterebene(2, e);
    datensatz_lesen(2, [](const auto &) {});
    EXPECT_EQ(ausdehnungsstand, vorher);
}

} // namespace
