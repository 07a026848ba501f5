// Object snap on a small drawing: every snap kind finds its points, the nearest wins, and the
// grid, the rulers, the angle grid and the edge lock move the point as they should.
#include "render/objektfang.h"
#include "testhilfen.h"
#include "fangeinstellungen.h"

#include "editing/auswahl.h"
#include "editing/linienhelfer.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bemassungselement.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/raster.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/dienste.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtshilfen.h"
#include "view/ansichtsziele.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double grad = std::numbers::pi / 180;

void leeren()
{
    leere_zeichnung_fuer_test();
}

class Objektfang : public ::testing::Test {
protected:
    void SetUp() override
    {
        leeren();
        flaeche = std::make_unique<TZeichenflaeche>();
        flaeche->resize(800, 600);
        ansichtsziele.Zeichenflaeche = flaeche.get();
        // A view that is not the identity: drawing = pixel × 0.5 + (100, 200).
        pixelgroesse = 0.5;
        ansichtlinks = 100;
        ansichtoben = 200;
        fangeinstellungen_fuer_test();
        zeichnung_anlegen();
    }

    void TearDown() override
    {
        ansichtsziele = TAnsichtsziele{};
        flaeche.reset();
        uhr_setzen(nullptr);
        mauszeiger_ersetzen(nullptr, nullptr);
        fangarten.fill(1);
        werkzeugcode = 0;
        phase_setzen(1);
        leeren();
    }

    static int32_t stempeln()
    {
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        return objektanzahl;
    }
    static int32_t linie(double x1, double y1, double x2, double y2)
    {
        linie_anlegen(0, x1, y1, x2, y2);
        return stempeln();
    }
    static int32_t polygon(std::initializer_list<std::pair<double, double>> punkte, int16_t stil)
    {
        linienstil = stil;
        punktanzahl = 0;
        for (auto [x, y] : punkte) {
            punktlistex[punktanzahl] = x;
            punktlistey[punktanzahl] = y;
            ++punktanzahl;
        }
        polygon_anlegen(0);
        linienstil = 1;
        return stempeln();
    }

    // The fixture drawing, in surface pixels.
    void zeichnung_anlegen()
    {
        linie(20, 20, 100, 20);                   // A
        linie(80, 4, 80, 84);                     // B, crosses A at (80, 20)
        bogen_anlegen(0, 200, 120, 40, 40, 0, 360, 0); // C, full circle
        stempeln();
        linie(180, 60, 180, 180);                 // F, crosses C twice
        bogen_anlegen(0, 260, 120, 40, 40, 0, 360, 0); // G, crosses C at x = 230
        stempeln();
        bogen_anlegen(0, 400, 120, 40, 40, 30, 200, 0); // D, arc from 30 to 200 degrees
        stempeln();
        polygon({{20, 200}, {100, 200}, {100, 280}}, 1);  // P, open
        polygon({{40, 180}, {40, 240}}, 1);               // Q, open, crosses P at (40, 200)
        polygon({{300, 300}, {380, 300}, {380, 380}, {300, 380}, {300, 300}}, -1); // R, filled
        polygon({{340, 340}, {420, 340}, {420, 420}, {340, 420}, {340, 340}}, -1); // S, filled
        linie(320, 280, 320, 320);                // E, crosses the top of R at (320, 300)
        bezier_anlegen(0, 500, 50, 520, 30, 540, 30, 560, 50);
        stempeln();
        // The bitmap's corners are scaled units: pixel + view origin / pixelgroesse.
        QImage bild(4, 4, QImage::Format_RGB32);
        bild.fill(Qt::white);
        const double ox = ansichtlinks / pixelgroesse, oy = ansichtoben / pixelgroesse;
        bitmap_anlegen(0, bild, 500 + ox, 200 + oy, 580 + ox, 200 + oy, 500 + ox, 260 + oy, 0);
        stempeln();
        bemassung_anlegen(1, 0, 600, 400, 700, 400, 650, 380, 650, 380, 0, 0);
        stempeln();
    }

    static void nur(std::initializer_list<TFangart> arten)
    {
        fangarten.fill(0);
        for (TFangart a : arten)
            fangarten[a] = 1;
    }

    // Snaps and returns the result.
    static std::pair<double, double> fangen(int x, int y)
    {
        double px = -1, py = -1;
        punkt_fangen(x, y, px, py);
        return {px, py};
    }

    std::unique_ptr<TZeichenflaeche> flaeche;
};

struct Fangfall {
    TFangart art;
    int x, y;              // cursor
    double ex, ey;         // expected point
    bool gefangen = true;  // false: the cursor itself comes back
};

class Fangarten : public Objektfang, public ::testing::WithParamInterface<Fangfall> {};

// Each snap kind alone finds the points it stands for, and nothing of the other kinds.
TEST_P(Fangarten, FindetSeinePunkte)
{
    const Fangfall f = GetParam();
    nur({f.art});
    const auto [x, y] = fangen(f.x, f.y);
    EXPECT_NEAR(x, f.gefangen ? f.ex : f.x, 1e-3);
    EXPECT_NEAR(y, f.gefangen ? f.ey : f.y, 1e-3);
    EXPECT_EQ(punktgefangen, f.gefangen ? 1 : 0);
}

const double wurzel3 = std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    Zeichnung, Fangarten,
    ::testing::Values(
        // End points: lines, polygon vertices, arc ends, curve ends, bitmap corners,
        // measured points; a full circle has none, a line middle is no end point.
        Fangfall{fa_endpunkte, 22, 21, 20, 20}, Fangfall{fa_endpunkte, 79, 86, 80, 84},
        Fangfall{fa_endpunkte, 101, 279, 100, 280},
        Fangfall{fa_endpunkte, 433, 101, 400 + 20 * wurzel3, 100},
        Fangfall{fa_endpunkte, 363, 135, 400 + 40 * std::cos(200 * grad), 120 - 40 * std::sin(200 * grad)},
        Fangfall{fa_endpunkte, 561, 52, 560, 50}, Fangfall{fa_endpunkte, 579, 262, 580, 260},
        Fangfall{fa_endpunkte, 602, 401, 600, 400}, Fangfall{fa_endpunkte, 240, 121, 0, 0, false},
        Fangfall{fa_endpunkte, 61, 22, 0, 0, false},
        // Middles: of lines and polygon edges, centres of arcs and circles.
        Fangfall{fa_mittelpunkte, 61, 22, 60, 20}, Fangfall{fa_mittelpunkte, 202, 118, 200, 120},
        Fangfall{fa_mittelpunkte, 101, 238, 100, 240}, Fangfall{fa_mittelpunkte, 401, 121, 400, 120},
        Fangfall{fa_mittelpunkte, 22, 21, 0, 0, false},
        // Quadrant points from the start angle on, every 90 degrees below the end.
        Fangfall{fa_quadrantenpunkte, 242, 121, 240, 120},
        Fangfall{fa_quadrantenpunkte, 199, 158, 200, 160},
        Fangfall{fa_quadrantenpunkte, 381, 86, 380, 120 - 20 * wurzel3},
        Fangfall{fa_quadrantenpunkte, 433, 101, 400 + 20 * wurzel3, 100},
        Fangfall{fa_quadrantenpunkte, 400, 82, 0, 0, false},
        // Intersections.
        Fangfall{fa_linienschnitte, 81, 22, 80, 20}, Fangfall{fa_linienschnitte, 41, 202, 40, 200},
        Fangfall{fa_linienkreisschnitte, 181, 87, 180, 120 - 20 * wurzel3},
        Fangfall{fa_linienkreisschnitte, 178, 153, 180, 120 + 20 * wurzel3},
        Fangfall{fa_kreisschnitte, 231, 95, 230, 120 - std::sqrt(700.0)},
        Fangfall{fa_linienpolygonschnitte, 321, 302, 320, 300},
        Fangfall{fa_polygonschnitte, 381, 341, 380, 340}, Fangfall{fa_polygonschnitte, 338, 382, 340, 380},
        Fangfall{fa_linienschnitte, 321, 302, 0, 0, false}, // a filled edge is not kind 3
        // Edges: the foot on lines, polygon and bitmap sides, whole-degree samples of arcs.
        Fangfall{fa_kanten, 50, 23, 50, 20}, Fangfall{fa_kanten, 540, 203, 540, 200},
        Fangfall{fa_kanten, 60, 198, 60, 200}, Fangfall{fa_kanten, 400, 78, 400, 80}));

TEST_F(Objektfang, DasNaechsteGewinnt)
{
    // A line end 1 pixel away beats an edge foot on which the cursor stands.
    nur({fa_endpunkte, fa_kanten});
    auto [x, y] = fangen(21, 20);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);
    // Of two end points the nearer; at equal distance the element drawn first.
    nur({fa_endpunkte});
    const int32_t l1 = linie(450, 500, 500, 500);
    linie(510, 500, 560, 500);
    std::tie(x, y) = fangen(504, 500);
    EXPECT_EQ(x, 500);
    std::tie(x, y) = fangen(506, 500);
    EXPECT_EQ(x, 510);
    std::tie(x, y) = fangen(505, 500);
    EXPECT_EQ(x, 500);
    // With every kind on, the crossing of A and B beats A's end and B's middle near it.
    fangarten.fill(1);
    std::tie(x, y) = fangen(81, 21);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 20);
    (void)l1;
}

TEST_F(Objektfang, RasterGewinntImmerUeberNichts)
{
    rasteranzeigen = 1; // 10 units = 20 pixels, origin at pixel (0, 0)
    auto [x, y] = fangen(33, 47);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(punktgefangen, 1);
    // A turned grid: the point is snapped in the grid's own frame.
    rasterwinkel = 45;
    std::tie(x, y) = fangen(15, -1);
    EXPECT_NEAR(x, 20 * std::cos(45 * grad), 1e-6);
    EXPECT_NEAR(y, -20 * std::sin(45 * grad), 1e-6);
    rasterwinkel = 0;
    // An end point 2 pixels away wins over a grid point 3 pixels away.
    nur({fa_endpunkte});
    rasterursprungy = 202.5; // grid rows at pixel y = 5 + 20 k
    std::tie(x, y) = fangen(20, 22);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);
}

TEST_F(Objektfang, LinealschrittOhneObjektfang)
{
    linealanzeigen = 1;
    koordinatenursprungx = 100; // pixel (0, 0)
    koordinatenursprungy = 200;
    linealteilung = 25; // the step is divided down to 2.5 pixels
    auto [x, y] = fangen(33, 47);
    EXPECT_DOUBLE_EQ(x, 32.5);
    EXPECT_DOUBLE_EQ(y, 47.5);
    EXPECT_EQ(punktgefangen, 0);
    // Halves away from the origin.
    std::tie(x, y) = fangen(-5, 5);
    EXPECT_DOUBLE_EQ(x, -5);
    werkzeugcode = 100; // the select tool takes no ruler steps
    std::tie(x, y) = fangen(33, 47);
    EXPECT_EQ(x, 33);
}

TEST_F(Objektfang, WerkzeugeOhneObjektfang)
{
    fangarten.fill(1);
    for (TWerkzeugcode code : {101, 102, 103, 104, 105, 107, 140, 100}) {
        werkzeugcode = code;
        const auto [x, y] = fangen(22, 21);
        EXPECT_EQ(x, 22) << code;
        EXPECT_EQ(punktgefangen, 0) << code;
    }
    // The select tool with a selection snaps to its extents.
    werkzeugcode = 100;
    auswahlvorhanden = 1;
    auswahlminx = 150;
    auswahlminy = 250;
    auswahlmaxx = 170;
    auswahlmaxy = 270; // pixels (100, 100) to (140, 140)
    nur({});
    rasteranzeigen = 1;
    rasterursprungx = 101.3; // grid far from these points
    const auto [x, y] = fangen(121, 139);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 140);
}

TEST_F(Objektfang, EndloseHilfslinieBietetIhrenSichtbarenTeil)
{
    nur({fa_endpunkte, fa_mittelpunkte});
    const int32_t h = linie(300, 500, 310, 500);
    linienstil_setzen(h, 60);
    auto [x, y] = fangen(402, 502);
    EXPECT_NEAR(x, 400, 1e-9);
    EXPECT_NEAR(y, 500, 1e-9);
    std::tie(x, y) = fangen(797, 499);
    EXPECT_NEAR(x, 800, 1e-9);
    // Hidden construction lines offer nothing.
    hilfslinienanzeigen = 0;
    std::tie(x, y) = fangen(402, 502);
    EXPECT_EQ(x, 402);
}

TEST_F(Objektfang, NurLebendeUndSichtbareElemente)
{
    nur({fa_endpunkte});
    // Undone: its state lies above the current step.
    undozustand_setzen(1, 2);
    hoechsteundostufe = 2;
    auto [x, y] = fangen(22, 21);
    EXPECT_EQ(x, 22);
    undozustand_setzen(1, 1);
    // Another layer, while the snap covers only the active one.
    ebene_setzen(1, 2);
    fangalleebenen = 0;
    std::tie(x, y) = fangen(22, 21);
    EXPECT_EQ(x, 22);
    fangalleebenen = 1;
    std::tie(x, y) = fangen(22, 21);
    EXPECT_EQ(x, 20);
    ebene_setzen(1, 1);
    // Lines hidden.
    linienanzeigen = 0;
    std::tie(x, y) = fangen(22, 21);
    EXPECT_EQ(x, 22);
    linienanzeigen = 1;
    // Filled shapes follow the area switch.
    flaechenanzeigen = 0;
    std::tie(x, y) = fangen(301, 302);
    EXPECT_EQ(x, 301);
    flaechenanzeigen = 1;
    std::tie(x, y) = fangen(301, 302);
    EXPECT_EQ(x, 300);
}

TEST_F(Objektfang, WinkelrasterUndKantenbindung)
{
    werkzeugcode = 1;
    phase_setzen(2);
    winkelraster = 1;
    winkelschritt = 15;
    // Reference point at pixel (100, 100).
    referenzpunktx = 100 + ansichtlinks / pixelgroesse;
    referenzpunkty = 100 + ansichtoben / pixelgroesse;
    auto [x, y] = fangen(300, 120); // about 5.7 degrees: 0
    EXPECT_NEAR(x, 100 + std::hypot(200.0, 20.0), 1e-3);
    EXPECT_NEAR(y, 100, 1e-3);
    std::tie(x, y) = fangen(150, 20); // about 58 degrees: 60
    const double d = std::hypot(50.0, 80.0);
    EXPECT_NEAR(x, 100 + d * std::cos(60 * grad), 1e-3);
    EXPECT_NEAR(y, 100 - d * std::sin(60 * grad), 1e-3);
    // Not in phase 1.
    phase_setzen(1);
    std::tie(x, y) = fangen(300, 120);
    EXPECT_EQ(y, 120);
    phase_setzen(2);
    // A snapped point keeps its place unless the angle grid is asked to apply to it too.
    nur({fa_kanten});
    linie(0, 300, 700, 300);
    std::tie(x, y) = fangen(190, 302);
    EXPECT_NEAR(x, 190, 1e-9);
    EXPECT_NEAR(y, 300, 1e-9);
    // Then a point taken on an edge slides along that edge to the stepped direction.
    winkelrasterimmer = 1;
    linie(0, 300, 700, 300);
    std::tie(x, y) = fangen(190, 302);
    EXPECT_EQ(kantenbindung, 1);
    EXPECT_NEAR(y, 300, 1e-6);
    EXPECT_NEAR(x, 100 + 200 / std::tan(60 * grad), 1e-3);
}

TEST_F(Objektfang, BogenwerkzeugeStufenUmDenMittelpunkt)
{
    werkzeugcode = 5;
    phase_setzen(3);
    winkelraster = 1;
    winkelschritt = 45;
    mittelpunktx = 400;
    mittelpunkty = 300;
    const auto [x, y] = fangen(450, 290); // about 11 degrees: 0
    EXPECT_NEAR(x, 400 + std::hypot(50.0, 10.0), 1e-3);
    EXPECT_NEAR(y, 300, 1e-3);
}

// Settings read from a file may be 0: nothing divides by them, and the result stays finite.
TEST_F(Objektfang, NullwerteAusEinstellungen)
{
    struct Fall {
        const char *name;
        void (*setzen)();
    };
    const Fall faelle[] = {
        {"Fangradius 0", [] { fangradius = 0; }},
        {"Fangradius negativ", [] { fangradius = -5; }},
        {"Rasterabstand 0", [] { rasteranzeigen = 1; rasterabstand = 0; }},
        {"Y-Rasterabstand 0", [] { rasteranzeigen = 1; yrasterabstand = 0; }},
        {"Winkelschritt 0", [] { winkelraster = 1; winkelschritt = 0; phase_setzen(2); }},
        {"Laengenraster 0", [] { winkelraster = 1; laengenraster = 1; rasterabstand = 0; phase_setzen(2); }},
        {"Linealteilung 0", [] { fangarten.fill(0); linealanzeigen = 1; linealteilung = 0; }},
        {"Linealteilung unendlich", [] { fangarten.fill(0); linealanzeigen = 1; linealteilung = INFINITY; }},
        {"Pixelgroesse 0", [] { pixelgroesse = 0; }},
        {"Bogenwinkel 0", [] { werkzeugcode = 6; phase_setzen(3); winkelraster = 1; winkelschritt = 0; }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        fangarten.fill(1);
        f.setzen();
        const auto [x, y] = fangen(33, 47);
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
        SetUp();
    }
}

// The intersection passes give up when the mouse has moved on meanwhile.
TEST_F(Objektfang, SchnittsucheGibtAufWennDieMausWeiterist)
{
    // Fifty short parallel lines near the cursor come before the crossing pair, so that the
    // pass looks at the clock and the cursor several times before it reaches the pair.
    leeren();
    for (int k = 0; k < 50; ++k)
        linie(84, 24 + 0.02 * k, 86, 24 + 0.02 * k);
    linie(20, 20, 100, 20);
    linie(80, 4, 80, 84);
    nur({fa_linienschnitte});
    uint32_t jetzt = 0;
    uhr_setzen([&] { return jetzt += 3; }); // every look at the clock 3 ms later
    int lesen = 0;
    bool weiter = false;
    // The cursor as the search reads it first, then where it is when the pass looks again.
    mauszeiger_ersetzen([&] { return ++lesen == 1 || !weiter ? Point(1000, 1000) : Point(1200, 1000); },
                        [](TPoint) {});
    auto [x, y] = fangen(81, 22);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 20);
    lesen = 0;
    weiter = true;
    std::tie(x, y) = fangen(81, 22);
    EXPECT_EQ(x, 81);
    EXPECT_EQ(punktgefangen, 0);
}

TEST(Linienhelfer, PunktSpiegeln)
{
    struct Fall {
        double x, y, x1, y1, x2, y2, ex, ey;
    };
    const Fall faelle[] = {
        {3, 1, 0, 0, 2, 2, 1, 3},    // diagonal
        {7, 4, 5, 0, 5, 10, 3, 4},   // vertical x = 5
        {7, 4, 0, 1, 10, 1, 7, -2},  // horizontal y = 1
        {5, 5, 0, 0, 10, 10, 5, 5},  // on the line
        {7, 4, 5, 5, 5, 5, 3, 4},    // two equal points: vertical through them
    };
    werkzeugcode = 6; // the ellipse scaling of the arc tools does not bend a reflection
    radiusx = 2;
    radiusy = 1;
    for (const Fall &f : faelle) {
        double x = f.x, y = f.y;
        punkt_spiegeln(x, y, f.x1, f.y1, f.x2, f.y2);
        EXPECT_NEAR(x, f.ex, 1e-4);
        EXPECT_NEAR(y, f.ey, 1e-4);
    }
    werkzeugcode = 0;
    radiusx = radiusy = 0;
}

TEST_F(Objektfang, PolygonZerlegen)
{
    leeren();
    pixelgroesse = 0.5;
    const int32_t p = polygon({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, 1);
    polygon_zerlegen(p);
    ASSERT_EQ(objektanzahl, p + 3);
    for (int32_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(objektart(p + k), art_linie);
        EXPECT_EQ(undozustand(p + k), undostufe);
    }
    double x1, y1, x2, y2;
    linienpunkte(p + 2, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 40 * 0.5 + 100);
    EXPECT_DOUBLE_EQ(y1, 0 * 0.5 + 200);
    EXPECT_DOUBLE_EQ(y2, 40 * 0.5 + 200);
    // One point, or no polygon: nothing.
    const int32_t q = polygon({{0, 0}}, 1);
    polygon_zerlegen(q);
    polygon_zerlegen(p + 1); // a line
    EXPECT_EQ(objektanzahl, q);
}

} // namespace
