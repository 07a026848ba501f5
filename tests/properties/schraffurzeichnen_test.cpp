// The hatch renderer: where the lines of a family lie, what distances, scales, directions and
// degenerate periods do, and the pieces checked against an independent even-odd clip of random
// concave outlines with holes in every direction.
#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/darstellung.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "platform/canvas_aufzeichnung.h"
#include "kernel/schraffur.h"
#include "render/schraffurzeichnen.h"
#include "render/renderer.h"
#include "view/linienstile.h"
#include "view/overlays.h"

#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

struct P {
    double x, y;
};

class Schraffurzeichnen : public ::testing::Test {
protected:
    void SetUp() override
    {
        linienstile_init();
        schraffurvorschaubreite = 600;
        schraffurvorschauhoehe = 600;
        schraffurteiler = 0.2;
        elementmassstab = 0;
        zeichnungsmassstab = 1;
        stiftbreitenanzeigen = 1;
        schraffurlistenvorschau = 0;
        exportieren_aktiv = 0;
        schraffurvorschaucanvas = nullptr;
    }
    void TearDown() override { schraffurvorschaucanvas = nullptr; }

    static void flaeche(const std::vector<P> &ring)
    {
        punktliste_platz(ring.size() + 1);
        for (size_t k = 0; k < ring.size(); ++k) {
            punktlistex[k] = ring[k].x;
            punktlistey[k] = ring[k].y;
        }
    }
    static std::vector<P> quadrat(double l, double o, double a)
    {
        return {{l, o}, {l + a, o}, {l + a, o + a}, {l, o + a}, {l, o}};
    }
    // One family: lines (aktiv, distance mm) in direction richtung.
    static TRWSchraffur familie(int32_t richtung, std::vector<std::pair<uint8_t, double>> linien)
    {
        TRWSchraffur s;
        s.zuruecksetzen(QStringLiteral("Test"));
        s.muster[0].richtung = richtung;
        for (size_t l = 0; l < linien.size(); ++l) {
            s.muster[0].linien[l].aktiv = linien[l].first;
            s.muster[0].linien[l].linienabstand = linien[l].second;
        }
        return s;
    }
    std::vector<std::vector<TPoint>> stuecke()
    {
        std::vector<std::vector<TPoint>> r;
        for (const TZeichenbefehl &b : c.befehle("Polyline"))
            r.push_back(b.punkte);
        return r;
    }
    void zeichnen(TRWSchraffur &s, const std::vector<P> &ring)
    {
        flaeche(ring);
        schraffur_zeichnen(c, s, 0, 0, 0, 0, int32_t(ring.size()), clBlack);
    }
    // The y of the horizontal pieces.
    std::vector<int> hoehen()
    {
        std::vector<int> y;
        for (const auto &s : stuecke()) {
            EXPECT_EQ(s[0].y, s[1].y);
            y.push_back(s[0].y);
        }
        return y;
    }

    TRecordingCanvas c;
};

TEST_F(Schraffurzeichnen, LagenDerLinien)
{
    struct Fall {
        const char *was;
        std::vector<std::pair<uint8_t, double>> linien;
        uint8_t massstabsabhaengig;
        double massstab;
        std::vector<int> y;
    };
    const std::vector<Fall> faelle = {
        {"eine Linie, 5 mm bei 0,2 mm je Pixel", {{1, 5}}, 0, 0, {25, 50, 75}},
        {"zwei Linien 2 und 3 mm", {{1, 2}, {1, 3}}, 0, 0, {10, 25, 35, 50, 60, 75, 85}},
        {"aktiv 2 zählt zur Periode, zeichnet nicht", {{1, 2}, {2, 3}}, 0, 0, {10, 35, 60, 85}},
        {"inaktive Linien nehmen keinen Platz", {{0, 50}, {1, 5}}, 0, 0, {25, 50, 75}},
        {"alle inaktiv", {{0, 5}, {0, 3}}, 0, 0, {}},
        {"maßstabsabhängig 1:100", {{1, 500}}, 1, 100, {25, 50, 75}},
        {"maßstabsabhängig, Zeichnungsmaßstab", {{1, 500}}, 1, 0, {25, 50, 75}},
        {"Periode 0", {{1, 0}}, 0, 0, {}},
        {"negative Periode", {{1, -5}}, 0, 0, {}},
        {"Periode NaN", {{1, std::nan("")}}, 0, 0, {}},
        {"unendliche Periode", {{1, INFINITY}}, 0, 0, {}},
    };
    for (const Fall &f : faelle) {
        c.leeren();
        elementmassstab = f.massstab;
        zeichnungsmassstab = f.massstab == 0 ? 100 : 1;
        TRWSchraffur s = familie(0, f.linien);
        s.massstabsabhaengig = f.massstabsabhaengig;
        zeichnen(s, quadrat(0, 0, 100));
        std::vector<int> y = hoehen();
        std::sort(y.begin(), y.end());
        EXPECT_EQ(y, f.y) << f.was;
    }
}

TEST_F(Schraffurzeichnen, WinzigePeriodeWirdEinViertelpixel)
{
    TRWSchraffur s = familie(0, {{1, 1.0e-9}});
    zeichnen(s, quadrat(10, 10, 20));
    // 20 pixels at a quarter pixel: about 80 lines, drawn on whole pixels.
    EXPECT_GE(stuecke().size(), 78u);
    EXPECT_LE(stuecke().size(), 82u);
}

TEST_F(Schraffurzeichnen, RichtungenUndDrehungen)
{
    // −30 and 330 and 690 are the same direction; the pieces run at 30° below the x axis.
    std::vector<std::vector<TPoint>> vorher;
    for (const int32_t r : {-30, 330, 690, -390}) {
        c.leeren();
        TRWSchraffur s = familie(r, {{1, 5}});
        zeichnen(s, quadrat(100, 100, 300));
        const auto st = stuecke();
        ASSERT_FALSE(st.empty()) << r;
        const double w = std::atan2(-(st[0][1].y - st[0][0].y), st[0][1].x - st[0][0].x) * 180 / M_PI;
        EXPECT_NEAR(std::fmod(w + 360, 180), 150, 1) << r;
        if (!vorher.empty())
            EXPECT_EQ(st, vorher) << r;
        vorher = st;
    }
    // 90 and 270: upright.
    for (const int32_t r : {90, 270, -90}) {
        c.leeren();
        TRWSchraffur s = familie(r, {{1, 5}});
        zeichnen(s, quadrat(100, 100, 100));
        ASSERT_FALSE(stuecke().empty()) << r;
        for (const auto &st : stuecke())
            EXPECT_EQ(st[0].x, st[1].x) << r;
    }
}

TEST_F(Schraffurzeichnen, SenkrechteLinienUmgehenDasLoch)
{
    // A square with a square hole joined by a cut; upright lines (270°) through the hole.
    const std::vector<P> ring = {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100},
                                 {150, 150}, {150, 250}, {250, 250}, {250, 150}, {150, 150}, {100, 100}};
    TRWSchraffur s = familie(270, {{1, 10}}); // 50 pixels
    zeichnen(s, ring);
    for (const auto &st : stuecke()) {
        const int x = st[0].x;
        const int y1 = std::min(st[0].y, st[1].y), y2 = std::max(st[0].y, st[1].y);
        if (x > 150 && x < 250) {
            // Never across the hole.
            EXPECT_TRUE(y2 <= 151 || y1 >= 249) << x << ": " << y1 << "-" << y2;
        }
        EXPECT_GE(y1, 99);
        EXPECT_LE(y2, 301);
    }
    // x = 200 (the line through the middle of the hole) has its two pieces.
    int mitte = 0;
    for (const auto &st : stuecke())
        mitte += st[0].x == 200;
    EXPECT_EQ(mitte, 2);
}

TEST_F(Schraffurzeichnen, BeruehrteEckeZeichnetNichtsHinaus)
{
    // A triangle whose apex touches a line: the line through the apex has nothing to draw.
    TRWSchraffur s = familie(0, {{1, 5}}); // y = 25, 50, ...
    zeichnen(s, {{200, 50}, {250, 150}, {150, 150}, {200, 50}});
    for (const auto &st : stuecke())
        EXPECT_NE(st[0].y, 50);
    // An outline with an edge on a line draws no piece along that edge.
    c.leeren();
    zeichnen(s, {{100, 50}, {200, 50}, {200, 100}, {100, 100}, {100, 50}});
    EXPECT_EQ(hoehen(), std::vector<int>{75});
}

TEST_F(Schraffurzeichnen, VorschauListeUndStiftfarben)
{
    TRWSchraffur s = familie(0, {{1, 5}});
    s.muster[1].richtung = 90;
    s.muster[1].linien[0] = {1, 5, 0, 3};
    // The dialog preview without "Muster kombiniert darstellen": only the shown pattern.
    schraffurvorschaucanvas = &c;
    schraffurvorschaukombiniert = 0;
    schraffurvorschaumuster = 2;
    zeichnen(s, quadrat(0, 0, 100));
    for (const auto &st : stuecke())
        EXPECT_EQ(st[0].x, st[1].x);
    schraffurvorschaukombiniert = 1;
    c.leeren();
    zeichnen(s, quadrat(0, 0, 100));
    EXPECT_EQ(stuecke().size(), 6u);
    schraffurvorschaucanvas = nullptr;

    // Pen colours replace the element colour while pen widths are not shown, but not silver.
    stiftbreitenanzeigen = 0;
    stiftfarben[3] = clRed;
    auswahlvorhanden = 0;
    c.leeren();
    zeichnen(s, quadrat(0, 0, 100));
    for (const TZeichenbefehl &b : c.befehle("Polyline"))
        EXPECT_EQ(b.stift.Color, b.punkte[0].x == b.punkte[1].x ? clRed : stiftfarben[0]);
    c.leeren();
    flaeche(quadrat(0, 0, 100));
    schraffur_zeichnen(c, s, 0, 0, 0, 0, 5, clSilver);
    for (const TZeichenbefehl &b : c.befehle("Polyline"))
        EXPECT_EQ(b.stift.Color, clSilver);
    stiftbreitenanzeigen = 1;

    // The side list draws at 0.25 mm per pixel with pen 0.
    schraffurlistenvorschau = 1;
    c.leeren();
    zeichnen(s, quadrat(0, 0, 100));
    std::vector<int> y;
    for (const auto &st : stuecke())
        if (st[0].y == st[1].y)
            y.push_back(st[0].y);
    EXPECT_EQ(y, (std::vector<int>{20, 40, 60, 80}));
    schraffurlistenvorschau = 0;
}

// ---- The pieces against an independent even-odd clip.

// Even-odd inside test by a ray in a direction no test edge takes.
bool innen(const std::vector<P> &ring, double x, double y)
{
    const double dx = 0.6123724356957945, dy = 0.7905694150420949;
    bool drin = false;
    for (size_t k = 0; k + 1 < ring.size(); ++k) {
        const P a = ring[k], b = ring[k + 1];
        // Solve a + u (b − a) = (x, y) + s (dx, dy), s > 0, 0 <= u < 1.
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double det = ex * (-dy) - ey * (-dx);
        if (det == 0)
            continue;
        const double rx = x - a.x, ry = y - a.y;
        const double u = (rx * (-dy) - ry * (-dx)) / det;
        const double s = (ex * ry - ey * rx) / det;
        if (u >= 0 && u < 1 && s > 0)
            drin = !drin;
    }
    return drin;
}

double kantenabstand(const std::vector<P> &ring, double x, double y)
{
    double d = 1e300;
    for (size_t k = 0; k + 1 < ring.size(); ++k) {
        const P a = ring[k], b = ring[k + 1];
        const double ex = b.x - a.x, ey = b.y - a.y, l2 = ex * ex + ey * ey;
        const double t = l2 > 0 ? std::clamp(((x - a.x) * ex + (y - a.y) * ey) / l2, 0.0, 1.0) : 0.0;
        d = std::min(d, std::hypot(a.x + t * ex - x, a.y + t * ey - y));
    }
    return d;
}

struct Intervall {
    double von, bis;
    bool rand; // lies on the outline
};

// The parts of the line {base + s·r} inside the ring, by the midpoints between all places
// where the line meets an edge.
std::vector<Intervall> innen_intervalle(const std::vector<P> &ring, P base, P r)
{
    std::vector<double> s{-1e9, 1e9};
    for (size_t k = 0; k + 1 < ring.size(); ++k) {
        const P a = ring[k], b = ring[k + 1];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double det = r.x * (-ey) - r.y * (-ex);
        const double qx = a.x - base.x, qy = a.y - base.y;
        if (std::fabs(det) < 1e-12) {
            // Parallel: its end points count when it lies on the line.
            for (const P e : {a, b}) {
                const double t = (e.x - base.x) * r.x + (e.y - base.y) * r.y;
                if (std::hypot(base.x + t * r.x - e.x, base.y + t * r.y - e.y) < 1e-9)
                    s.push_back(t);
            }
            continue;
        }
        const double t = (qx * (-ey) - qy * (-ex)) / det;
        const double u = (r.x * qy - r.y * qx) / det;
        if (u >= -1e-12 && u <= 1 + 1e-12)
            s.push_back(t);
    }
    std::sort(s.begin(), s.end());
    std::vector<Intervall> aus;
    for (size_t k = 0; k + 1 < s.size(); ++k) {
        if (s[k + 1] - s[k] < 1e-9)
            continue;
        const double m = (s[k] + s[k + 1]) / 2;
        const double x = base.x + m * r.x, y = base.y + m * r.y;
        const bool rand = kantenabstand(ring, x, y) < 1e-7;
        if (!rand && !innen(ring, x, y))
            continue;
        if (!aus.empty() && s[k] - aus.back().bis < 1e-6 && aus.back().rand == rand)
            aus.back().bis = s[k + 1];
        else
            aus.push_back({s[k], s[k + 1], rand});
    }
    return aus;
}

// A concave star of n points round (cx, cy) with radii between r1 and r2, and inside it a
// smaller one as a hole, joined to the outline by a cut; closed.
std::vector<P> zufallsflaeche(std::mt19937 &zufall, bool ganzzahlig)
{
    std::uniform_real_distribution<double> gleich(0, 1);
    const double cx = 300, cy = 300;
    const int n = 5 + int(gleich(zufall) * 20), m = 3 + int(gleich(zufall) * 8);
    std::vector<P> aussen, loch;
    double rmin = 1e9;
    for (int k = 0; k < n; ++k) {
        const double w = 2 * M_PI * (k + 0.2 + 0.6 * gleich(zufall)) / n;
        const double r = 120 + 130 * gleich(zufall);
        rmin = std::min(rmin, r);
        aussen.push_back({cx + r * std::cos(w), cy + r * std::sin(w)});
    }
    const double hx = cx + 20 * (gleich(zufall) - 0.5), hy = cy + 20 * (gleich(zufall) - 0.5);
    for (int k = 0; k < m; ++k) {
        const double w = 2 * M_PI * (k + 0.2 + 0.6 * gleich(zufall)) / m;
        const double r = 30 + 50 * gleich(zufall);
        loch.push_back({hx + r * std::cos(w), hy + r * std::sin(w)});
    }
    if (ganzzahlig) {
        for (P &p : aussen)
            p = {std::round(p.x), std::round(p.y)};
        for (P &p : loch)
            p = {std::round(p.x), std::round(p.y)};
    }
    std::vector<P> ring = aussen;
    ring.push_back(aussen[0]);
    ring.push_back(loch[0]);
    for (int k = m - 1; k >= 1; --k)
        ring.push_back(loch[size_t(k)]);
    ring.push_back(loch[0]);
    ring.push_back(aussen[0]);
    return ring;
}

TEST_F(Schraffurzeichnen, StueckeWieEinUnabhaengigerGeradeUngeradeSchnitt)
{
    std::mt19937 zufall(4711);
    std::uniform_int_distribution<int> richtung(0, 359);
    const int32_t drehungen[] = {-720, -360, 0, 360, 720};
    schraffurteiler = 1; // distances in pixels
    int gepruefte_linien = 0, geprueft = 0;
    for (int flaeche_ = 0; flaeche_ < 40; ++flaeche_) {
        const bool ganz = flaeche_ % 2 == 0;
        const std::vector<P> ring = zufallsflaeche(zufall, ganz);
        std::vector<int32_t> richtungen = {0, 45, 90, 135, 180, 270};
        for (int k = 0; k < 6; ++k)
            richtungen.push_back(richtung(zufall));
        for (const int32_t r0 : richtungen) {
            const int32_t drehung = drehungen[size_t(geprueft++ % 5)];
            const double abstand = ganz ? 7 : 6.3;
            TRWSchraffur s = familie(r0 + drehung, {{1, abstand}});
            c.leeren();
            zeichnen(s, ring);

            // The lines as the renderer lays them out from the canvas's corner.
            const double w = r0 * std::numbers::pi / 180;
            double cs = std::cos(w), sn = -std::sin(w);
            if (r0 % 90 == 0) {
                cs = std::round(cs);
                sn = std::round(sn);
            }
            const double ecken[4][2] = {{0, 0}, {600, 0}, {600, 600}, {0, 600}};
            double pmin = 1e300;
            for (const auto &e : ecken)
                pmin = std::min(pmin, cs * e[1] - sn * e[0]);
            const P richtung_{cs, sn}, normale{-sn, cs};

            // The drawn pieces by line.
            std::map<int64_t, std::vector<std::pair<double, double>>> gezeichnet;
            for (const auto &st : stuecke()) {
                const double mx = (st[0].x + st[1].x) / 2.0, my = (st[0].y + st[1].y) / 2.0;
                const double p = normale.x * mx + normale.y * my;
                const int64_t k = int64_t(std::llround((p - pmin - abstand) / abstand));
                const double a = st[0].x * cs + st[0].y * sn, b = st[1].x * cs + st[1].y * sn;
                gezeichnet[k].push_back({std::min(a, b), std::max(a, b)});
            }
            for (int64_t k = 0; k < 200; ++k) {
                const double L = pmin + abstand + double(k) * abstand;
                const P base{L * normale.x, L * normale.y};
                const std::vector<Intervall> soll = innen_intervalle(ring, base, richtung_);
                // Pieces that meet (at a cut, or where a vertex split them) count as one.
                auto ist = gezeichnet[k];
                std::sort(ist.begin(), ist.end());
                std::vector<std::pair<double, double>> verbunden;
                for (const auto &st : ist)
                    if (!verbunden.empty() && st.first <= verbunden.back().second + 0.01)
                        verbunden.back().second = std::max(verbunden.back().second, st.second);
                    else
                        verbunden.push_back(st);
                // Inside and on the outline, joined.
                std::vector<std::pair<double, double>> erlaubt;
                for (const Intervall &i : soll)
                    if (!erlaubt.empty() && i.von <= erlaubt.back().second + 1.5)
                        erlaubt.back().second = i.bis;
                    else
                        erlaubt.push_back({i.von, i.bis});
                ++gepruefte_linien;
                // Every drawn piece lies inside (or on the outline), give or take rounding.
                for (const auto &[a, b] : verbunden) {
                    if (b - a < 2)
                        continue;
                    bool gedeckt = false;
                    for (const auto &[von, bis] : erlaubt)
                        gedeckt = gedeckt || (a >= von - 1.5 && b <= bis + 1.5);
                    EXPECT_TRUE(gedeckt) << "Richtung " << r0 << " Linie " << k << " Stück " << a << ".." << b;
                }
                // Every inside part of some length is drawn.
                for (const Intervall &i : soll) {
                    if (i.rand || i.bis - i.von < 3)
                        continue;
                    bool gezeichnet_ = false;
                    for (const auto &[a, b] : verbunden)
                        gezeichnet_ = gezeichnet_ || (a <= i.von + 1.5 && b >= i.bis - 1.5);
                    EXPECT_TRUE(gezeichnet_) << "Richtung " << r0 << " Linie " << k << " fehlt " << i.von << ".." << i.bis;
                }
            }
        }
    }
    EXPECT_GT(gepruefte_linien, 10000);
}

TEST_F(Schraffurzeichnen, ZehntausendeKantenOhneHaengen)
{
    // A ring of 10^5 edges and families whose periods are 0, negative, NaN and tiny.
    std::vector<P> ring;
    for (int k = 0; k < 100000; ++k) {
        const double w = 2 * M_PI * k / 100000;
        const double r = 200 + 40 * std::sin(w * 50);
        ring.push_back({300 + r * std::cos(w), 300 + r * std::sin(w)});
    }
    ring.push_back(ring[0]);
    TRWSchraffur s;
    s.zuruecksetzen(QStringLiteral("Feindlich"));
    s.muster[0].linien[0] = {1, 0, 0, 0};
    s.muster[1].linien[0] = {1, -3, 0, 0};
    s.muster[2].linien[0] = {1, std::nan(""), 0, 0};
    s.muster[3].linien[0] = {1, 1e-300, 0, 0};
    s.muster[4].linien[0] = {1, 2, 0, 0};
    zeichnen(s, ring);
    // Only the quarter-pixel family (about 1800 lines) and the 10-pixel one draw.
    EXPECT_GT(stuecke().size(), 1500u);
}

} // namespace
