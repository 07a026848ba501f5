// Rulers, grid and origin symbol: tick spacings and labels by unit and scale, grid pixels by
// spacing and angle, the origin's cross and arrows, and hostile scales that must not hang.
#include "ansichtstest.h"

#include "kernel/bruchtext.h"
#include "kernel/ansicht.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/raster.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/zeichenflaeche.h"
#include "view/ansichtshilfen.h"
#include "view/ansichtsziele.h"

#include <cmath>
#include <map>
#include <string>

namespace {

// Fixture for rulers, grid and origin: on top of the view fixture it puts the unit, scale,
// coordinate system and grid globals into one known state, with nothing marked busy.
class HilfenTest : public AnsichtTest {
protected:
    void SetUp() override
    {
        AnsichtTest::SetUp();
        einheit = 1;
        einheitenfaktor = 1;
        einheitenname = QStringLiteral("mm");
        zeichnungsmassstab = 1;
        objektenglischdezimal = 0;
        massnachkommastellen = 2;
        koordinatenursprungx = koordinatenursprungy = 0;
        koordinatensystemwinkel = 0;
        rasterabstand = yrasterabstand = 10;
        rasterursprungx = rasterursprungy = 0;
        rasterwinkel = 0;
        beschaeftigt = 0;
    }
    void TearDown() override
    {
        // Runs SetUp again so the globals a test changed return to their defaults before the base
        // fixture tears down; this also rebuilds the base window, which the base TearDown then
        // releases.
        SetUp();
        AnsichtTest::TearDown();
    }

    // Labels of a ruler: position along the ruler → text.
    static std::map<int, QString> beschriftungen(const TRecordingCanvas &c, bool oben)
    {
        std::map<int, QString> m;
        // Texts equal to the unit name are the unit label, not a tick label, and are skipped; two
        // texts at the same position keep the later one.
        for (const auto &b : c.befehle("TextOut"))
            if (b.text != einheitenname)
                m[oben ? b.punkte[0].x : b.punkte[0].y] = b.text;
        return m;
    }
    // Tick positions with the given length.
    static std::vector<int> striche(const TRecordingCanvas &c, int laenge, bool oben, int dicke)
    {
        std::vector<int> v;
        for (const auto &b : c.befehle("LineTo")) {
            const TPoint a = b.punkte[0], e = b.punkte[1];
            // A tick on the top ruler is a vertical line of the given length ending at the ruler's
            // bottom edge y = dicke; on the left ruler it is a horizontal line ending at x =
            // dicke.
            if (oben && a.x == e.x && e.y - a.y == laenge && e.y == dicke)
                v.push_back(a.x);
            if (!oben && a.y == e.y && e.x - a.x == laenge && e.x == dicke)
                v.push_back(a.y);
        }
        return v;
    }
    int schwarze_pixel() const
    {
        int n = 0;
        const QImage &b = puffer.Bild();
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                n += (b.pixel(x, y) & 0xFFFFFF) == 0;
        return n;
    }
    void puffer_weiss()
    {
        // A solid white fill over the whole 800 × 600 buffer, so only what is drawn afterwards can
        // be black.
        puffer.Canvas().Brush = TBrush{clWhite, bsSolid, QImage()};
        puffer.Canvas().FillRect(Rect(0, 0, 800, 600));
    }
    bool schwarz(int x, int y) const { return (puffer.Bild().pixel(x, y) & 0xFFFFFF) == 0; }
};

} // namespace

TEST_F(HilfenTest, MeterImMassstab100)
{
    // Unit 3 with factor 0.001 at scale 100 and 0.1 drawing units per pixel: a small tick every 10
    // pixels, a long one every 50 and a label every 100, counting 1, 2, 3.
    einheit = 3;
    einheitenfaktor = 0.001;
    zeichnungsmassstab = 100;
    ansicht(0.1, 0, 0);
    linealteilung_berechnen();
    EXPECT_NEAR(linealteilung, 10, 1e-9);
    EXPECT_NEAR(linealhalbteilung, 50, 1e-9);
    EXPECT_NEAR(linealbeschriftungsabstand, 100, 1e-9);
    TRecordingCanvas c;
    linealoben_zeichnen(c, 450, 25, 0);
    const auto texte = beschriftungen(c, true);
    const std::map<int, QString> erwartet = {
        {0, "0"}, {100, "1"}, {200, "2"}, {300, "3"}, {400, "4"}};
    EXPECT_EQ(texte, erwartet);
    // Small ticks every 10 pixels from 0 to 450 inclusive make 46; the long ones of length 8 fall
    // every 50.
    EXPECT_EQ(striche(c, 4, true, 25).size(), 46u);
    EXPECT_EQ(striche(c, 8, true, 25),
              (std::vector<int>{0, 50, 100, 150, 200, 250, 300, 350, 400, 450}));
    // Every label on the top ruler sits 2 pixels below its top edge.
    for (const auto &b : c.befehle("TextOut"))
        EXPECT_EQ(b.punkte[0].y, 2);
}

TEST_F(HilfenTest, FussDezimalUndInBruechen)
{
    einheit = 6;
    ansicht(1, 0, 0);
    // Unit 6 at one unit per pixel, first with decimal labels: one label per 30.5 pixels, so the
    // tenth lands at 305 and the eleventh at 335.5, rounded to 336.
    objektenglischdezimal = 1;
    linealteilung_berechnen();
    EXPECT_NEAR(linealbeschriftungsabstand, 30.5, 1e-9);
    TRecordingCanvas c;
    linealoben_zeichnen(c, 400, 25, 0);
    auto texte = beschriftungen(c, true);
    EXPECT_EQ(texte[0], "0");
    EXPECT_EQ(texte[30], "0,1"); // 30.5 rounds to even
    EXPECT_EQ(texte[305], "1");
    EXPECT_EQ(texte[336], "1,1");

    // In fractions the spacing becomes 38.125 = 305 / 8 pixels, so labels fall at 38, 305 and
    // 343.125, the last rounded to 343, written as feet and inches.
    objektenglischdezimal = 0;
    linealteilung_berechnen();
    EXPECT_NEAR(linealbeschriftungsabstand, 38.125, 1e-9);
    c.leeren();
    linealoben_zeichnen(c, 400, 25, 0);
    texte = beschriftungen(c, true);
    EXPECT_EQ(texte[38], "1 1/2\""); // an eighth of a foot
    EXPECT_EQ(texte[305], "1'-");
    EXPECT_EQ(texte[343], "1'-1 1/2\"");
}

TEST_F(HilfenTest, BeschriftungAmUrsprungIstNull)
{
    ansicht(0.37, 1000, 2000);
    koordinatenursprungx = 1234.567;
    koordinatenursprungy = 2100.123;
    TRecordingCanvas oben, links;
    linealoben_zeichnen(oben, 800, 25, 25);
    lineallinks_zeichnen(links, 25, 600, 0);
    // The top ruler is drawn with an offset of 25, so ox = 25 + 234.567 / 0.37 ≈ 658.96, giving
    // 659; oy = 100.123 / 0.37 ≈ 270.6, giving 271.
    const int ox = int(std::lround(25 + (koordinatenursprungx - 1000) / 0.37));
    const int oy = int(std::lround((koordinatenursprungy - 2000) / 0.37));
    auto a = beschriftungen(oben, true), b = beschriftungen(links, false);
    ASSERT_TRUE(a.count(ox)) << ox;
    EXPECT_EQ(a[ox], "0");
    ASSERT_TRUE(b.count(oy)) << oy;
    EXPECT_EQ(b[oy], "0");
    // Left of the origin the labels are negative; on the left ruler y grows upwards.
    EXPECT_TRUE(a.begin()->second.startsWith('-'));
    EXPECT_FALSE(b.begin()->second.startsWith('-'));
    EXPECT_TRUE(b.rbegin()->second.startsWith('-'));
    for (const auto &t : links.befehle("TextOut"))
        EXPECT_EQ(t.schrift.Orientation, 900);
}

TEST_F(HilfenTest, FeindlicheMassstaebeEnden)
{
    struct Fall {
        double p, massstab, faktor;
        uint8_t einheit;
    };
    // Zero, negative, NaN, infinite, tiny and huge pixel sizes, scales and unit factors, with unit
    // codes from 1 to 12; each case only has to finish with a bounded number of lines.
    const Fall faelle[] = {
        {1, 0, 1, 1},      {1, -100, 1, 1},  {0, 1, 1, 1},       {-1, 1, 1, 5},
        {NAN, 1, 1, 1},    {1, NAN, 1, 7},   {1e-300, 1e-300, 1, 1}, {1e300, 1e300, 1, 8},
        {1, 1, 0, 1},      {1, 1, -5, 2},    {1, 1, NAN, 1},     {1, 1, 1, 12},
        {INFINITY, 1, 1, 9}, {1e-30, 1, 1, 8},
    };
    for (const Fall &f : faelle) {
        ansicht(f.p, 0, 0);
        zeichnungsmassstab = f.massstab;
        einheitenfaktor = f.faktor;
        einheit = f.einheit;
        TRecordingCanvas c;
        linealoben_zeichnen(c, 800, 25, 0);
        lineallinks_zeichnen(c, 25, 600, 0);
        // Both rulers together on one canvas may draw at most 2000 lines, so the tick loops must
        // end or be skipped on such inputs.
        EXPECT_LE(c.befehle("LineTo").size(), 2000u) << f.p << " " << f.massstab;
    }
}

TEST_F(HilfenTest, LinealeAufDenFlaechenNichtWennBeschaeftigt)
{
    TZeichenflaeche oben(fenster.get()), links(fenster.get());
    // Both rulers start at x 35, 25 pixels left of the drawing surface at x 60; the top one is 825
    // wide to cover those 25 plus the surface's 800.
    oben.setGeometry(35, 55, 825, 25);
    links.setGeometry(35, 80, 25, 600);
    ansichtsziele.Linealoben = &oben;
    ansichtsziele.Lineallinks = &links;
    const QImage leer = oben.Bildschirm().copy();
    // While busy, linealskalazeichnen leaves the top ruler as it was, which the comparison with
    // its first image checks.
    beschaeftigt = 1;
    linealskalazeichnen();
    EXPECT_EQ(oben.Bildschirm(), leer);
    beschaeftigt = 0;
    linealskalazeichnen();
    // The top ruler starts 25 pixels left of the surface: drawing coordinate 0 lies there.
    const QImage &b = oben.Bildschirm();
    EXPECT_EQ(QColor(b.pixel(25, 20)), QColor(Qt::black));
    // Pixel 25 in row 20 holds the tick at coordinate 0; its right neighbour shows the ruler
    // background.
    EXPECT_EQ(QColor(b.pixel(26, 20)), QColor(0xEE, 0xFF, 0xFF));
    EXPECT_EQ(QColor(links.Bildschirm().pixel(20, 0)), QColor(Qt::black));
}

TEST_F(HilfenTest, RasterAbFuenfPixelnUndAnDenRichtigenStellen)
{
    pufferzeichnen = 1;
    ansicht(1, 0, 0);
    puffer_weiss();
    // At one unit per pixel a spacing of 5 is exactly 5 pixels and draws nothing, while 5.01 is
    // drawn, so points need more than five pixels between them.
    rasterabstand = yrasterabstand = 5;
    rasterpunktezeichnen();
    EXPECT_EQ(schwarze_pixel(), 0);
    rasterabstand = yrasterabstand = 5.01;
    rasterpunktezeichnen();
    EXPECT_GT(schwarze_pixel(), 10000);

    puffer_weiss();
    rasterabstand = yrasterabstand = 20;
    rasterursprungx = 100;
    rasterursprungy = 50;
    rasterpunktezeichnen();
    // Rows fall at y 10, 30 … 590 (30 rows) and columns at x 20 … 780 (39); (0, 10) lies on a row
    // yet stays white, so column 0 gets no point.
    EXPECT_EQ(schwarze_pixel(), 39 * 30);
    EXPECT_TRUE(schwarz(100, 50));
    EXPECT_TRUE(schwarz(780, 590));
    EXPECT_FALSE(schwarz(110, 50));
    EXPECT_FALSE(schwarz(0, 10));

    // Far away the grid starts at once in the right place.
    puffer_weiss();
    // Shifting the origin by a billion whole spacings leaves the same lattice on screen, so count
    // and origin point must match the near case.
    rasterursprungx = 100 + 20 * 1e9;
    rasterursprungy = 50 - 20 * 1e9;
    rasterpunktezeichnen();
    EXPECT_EQ(schwarze_pixel(), 39 * 30);
    EXPECT_TRUE(schwarz(100, 50));
}

TEST_F(HilfenTest, RasterwinkelNeunzigIstUngedrehtDreissigGedreht)
{
    pufferzeichnen = 1;
    ansicht(1, 0, 0);
    rasterabstand = yrasterabstand = 17;
    rasterursprungx = 33;
    rasterursprungy = 44;
    puffer_weiss();
    rasterpunktezeichnen();
    const QImage gerade = puffer.Bild().copy();
    // With equal x and y spacing, turns by multiples of 90° map the square lattice onto itself, so
    // the image must equal the unturned one pixel for pixel.
    for (const double w : {90.0, -90.0, 180.0, 450.0}) {
        rasterwinkel = w;
        puffer_weiss();
        rasterpunktezeichnen();
        EXPECT_EQ(puffer.Bild(), gerade) << w;
        // The angle stays as set; 450 is not stored as 90.
        EXPECT_EQ(rasterwinkel, w);
    }
    rasterwinkel = 30;
    puffer_weiss();
    rasterpunktezeichnen();
    EXPECT_NE(puffer.Bild(), gerade);
    EXPECT_EQ(rasterwinkel, 30);
    // The grid origin itself is drawn; screen y points down, so a turn of 30° puts the next point
    // up and to the right.
    EXPECT_TRUE(schwarz(33, 44));
    // The next point along the turned x axis.
    EXPECT_TRUE(schwarz(int(std::lround(33 + 17 * std::cos(M_PI / 6))),
                        int(std::lround(44 - 17 * std::sin(M_PI / 6)))));
    EXPECT_GT(schwarze_pixel(), 1000);

    // Turned the other way or with its origin far from the view, it still fills the surface.
    for (const auto &[w, ux] : {std::pair{-60.0, 33.0}, std::pair{30.0, 5033.0 + 17 * 300}}) {
        // The second origin lies 5000 plus 300 spacings to the right, far outside the 800-pixel
        // view.
        rasterwinkel = w;
        rasterursprungx = ux;
        puffer_weiss();
        rasterpunktezeichnen();
        // Each quarter of the surface needs more than 300 black pixels, so the turned lattice must
        // cover every corner, not only the part near its origin.
        for (const QRect viertel : {QRect(0, 0, 400, 300), QRect(400, 0, 400, 300),
                                    QRect(0, 300, 400, 300), QRect(400, 300, 400, 300)}) {
            int n = 0;
            for (int y = viertel.top(); y <= viertel.bottom(); ++y)
                for (int x = viertel.left(); x <= viertel.right(); ++x)
                    n += schwarz(x, y);
            EXPECT_GT(n, 300) << w << " " << viertel.x() << " " << viertel.y();
        }
    }
}

TEST_F(HilfenTest, FeindlicheRasterEnden)
{
    pufferzeichnen = 1;
    // The straight 10-unit grid at the 1:1 view, for the angles that mean no turn.
    ansicht(1, 0, 0);
    rasterabstand = yrasterabstand = 10;
    puffer_weiss();
    rasterpunktezeichnen();
    const QImage gerade = puffer.Bild().copy();
    // leer means no black pixel, ungedreht the same image as the straight grid, gitter some
    // lattice of bounded size.
    enum Erwartung { leer, ungedreht, gitter };
    struct Fall {
        double p, ax, ay, winkel, ux;
        Erwartung bild;
    };
    // Non-positive, NaN or infinite spacing or pixel size draws nothing, as do a NaN origin and an
    // origin at 1e300 under a turn; a NaN or infinite angle draws as no turn, while 1e30 still
    // gives a turned lattice.
    const Fall faelle[] = {
        {1, 0, 10, 0, 0, leer},           {1, -20, 10, 0, 0, leer},     {1, NAN, 10, 0, 0, leer},
        {1, INFINITY, 10, 0, 0, leer},    {0, 10, 10, 0, 0, leer},      {-1, 10, 10, 0, 0, leer},
        {1, 10, 10, NAN, 0, ungedreht},   {1, 10, 10, 1e30, 0, gitter}, {1, 10, 10, 0, NAN, leer},
        {1, 10, 10, 30, 1e300, leer},     {1, 10, 10, INFINITY, 0, ungedreht},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.p << " " << f.ax << " " << f.ay << " " << f.winkel << " " << f.ux);
        ansicht(f.p, 0, 0);
        rasterabstand = f.ax;
        yrasterabstand = f.ay;
        rasterwinkel = f.winkel;
        rasterursprungx = f.ux;
        puffer_weiss();
        rasterpunktezeichnen();
        // Drawing the grid changes none of its settings.
        EXPECT_TRUE(std::isnan(f.ax) ? std::isnan(rasterabstand) : rasterabstand == f.ax);
        EXPECT_TRUE(std::isnan(f.winkel) ? std::isnan(rasterwinkel) : rasterwinkel == f.winkel);
        EXPECT_TRUE(std::isnan(f.ux) ? std::isnan(rasterursprungx) : rasterursprungx == f.ux);
        switch (f.bild) {
        case leer: EXPECT_EQ(schwarze_pixel(), 0); break;
        case ungedreht: EXPECT_EQ(puffer.Bild(), gerade); break;
        case gitter:
            // Some turned 10-pixel lattice: at most one point per 10 × 10 cell and its border.
            EXPECT_GT(schwarze_pixel(), 0);
            // 81 × 61 is the point count of a 10-pixel lattice over 0…800 by 0…600; the border
            // term leaves room for points on cell edges.
            EXPECT_LE(schwarze_pixel(), 81 * 61 + 2 * (81 + 61));
            break;
        }
    }
}

TEST_F(HilfenTest, NullpunktMitPfeilenNachDemKoordinatenwinkel)
{
    pufferzeichnen = 1;
    // Half a unit per pixel from (1000, 1000): the origin (1100, 1150) falls at pixel (100 / 0.5,
    // 150 / 0.5) = (200, 300).
    ansicht(0.5, 1000, 1000);
    koordinatenursprungx = 1100;
    koordinatenursprungy = 1150;
    puffer_weiss();
    nullpunktzeichnen();
    // Origin at pixel (200, 300).
    EXPECT_TRUE(schwarz(190, 300));
    EXPECT_TRUE(schwarz(200, 290));
    EXPECT_TRUE(schwarz(209, 300));
    EXPECT_TRUE(schwarz(194, 300));
    EXPECT_TRUE(schwarz(229, 300)); // x arrow towards (230, 300)
    EXPECT_TRUE(schwarz(200, 271)); // y arrow upwards
    EXPECT_TRUE(schwarz(222, 297)); // arrow head, filled
    EXPECT_FALSE(schwarz(231, 300));
    // The canvas pen is still in XOR mode after the symbol is drawn.
    EXPECT_EQ(puffer.Canvas().Pen.Mode, pmXor);

    // Turned by 30°, the point 29 pixels to the right is off the x arrow, while the one 25 pixels
    // along the turned axis, up and to the right on screen, is on it.
    koordinatensystemwinkel = 30;
    puffer_weiss();
    nullpunktzeichnen();
    EXPECT_FALSE(schwarz(229, 300));
    EXPECT_TRUE(schwarz(int(std::lround(200 + 25 * std::cos(M_PI / 6))),
                        int(std::lround(300 - 25 * std::sin(M_PI / 6)))));
}
