// The dimension tools driven on the real drawing surface: what each tool creates from its
// clicks (sub-kind and the five points), what a failed pick leaves, one undo per dimension,
// the abort, and rubber bands that leave no trace.
#include "oberflaechentest.h"

#include "editing/masszahlrahmen.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/eingabepunkte.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektzugriff.h"
#include "render/bemassung.h"
#include "kernel/overlayzustand.h"
#include "kernel/punktliste.h"
#include "tools/polylinien.h"
#include "tools/bemassungswerkzeuge.h"

#include <QMenu>

#include <array>
#include <cmath>
#include <optional>

namespace {

// A point in drawing coordinates, used only for the expected values below.
struct P {
    double x, y;
};

// Fixture for the dimension tools on the drawing surface; every test starts from the same
// dimension style and with one undo step begun.
class Bemassungswerkzeuge : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        // These style values feed the numbers the tests expect: colour 0x0000FF is checked on the
        // made dimension, mehrfachmassabstand 10 is the step between stacked dimensions,
        // masshilfslinienlaenge 2.5 is the first stacked extension length, winkelsymbolgroesse 8
        // comes back as P4 (8, 0) of an angle with symbol, and 301 is the werkzeugcode seen in
        // phase one.
        masszahlmanuell = 0;
        masszahlposition = 0;
        ohnemasslinie = 0;
        masstextvoraktiv = masstextnachaktiv = 0;
        masslinienueberstand = 1.5f;
        masshilfslinienueberstand = 2.5f;
        masshilfslinienlaenge = 2.5f;
        mehrfachmassabstand = 10;
        winkelsymbolgroesse = 8;
        masstexthoehe = 3.5f;
        nachkommastellen = 2;
        massfarbe = 0x0000FF;
        gruppenwerkzeug_messen = 301;
        knopf("Toolbutton167");
        undoschritt_beginnen();
    }
    // An empty drawing whose elements are live at once.
    void neu()
    {
        leeren();
        undoschritt_beginnen();
    }
    // Records the current object count as the undo state, so an element made by the fixture counts
    // as part of the drawing. The returned count is then used as the index of the element just
    // made, as masswert(stempeln(), …) relies on.
    int32_t stempeln()
    {
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
        return objektanzahl;
    }
    int32_t linie(double x1, double y1, double x2, double y2)
    {
        linie_anlegen(0, x1, y1, x2, y2);
        return stempeln();
    }
    int32_t bogen(double mx, double my, double rx, double ry, float s = 0, float e = 360, float t = 0)
    {
        bogen_anlegen(0, mx, my, rx, ry, s, e, t);
        return stempeln();
    }
    // All living dimension elements; the tests read m[0], m[1], … as the first, second, …
    // dimension made.
    std::vector<int32_t> masse() const { return lebende_der_art(art_bemassung); }
    // The one dimension made since the drawing was set up.
    std::optional<tmessdaten> einzige() const
    {
        // Anything but exactly one dimension gives nullopt, so ASSERT_TRUE on the result also
        // proves that no extra dimension was made.
        const std::vector<int32_t> m = masse();
        if (m.size() != 1)
            return std::nullopt;
        return *bemassungsdatensatz(m[0]);
    }
    // Compares the first p.size() of the four points x1/y1 … x4/y4 in order, so p holds at most
    // four points; a shorter p checks only a prefix. Each failure names the point, for example
    // "P3.y".
    static void punkte_pruefen(const tmessdaten &m, const std::vector<P> &p, double tol = 1e-9)
    {
        const double ist[8] = {m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4};
        for (size_t k = 0; k < p.size(); ++k) {
            EXPECT_NEAR(ist[2 * k], p[k].x, tol) << "P" << k + 1 << ".x";
            EXPECT_NEAR(ist[2 * k + 1], p[k].y, tol) << "P" << k + 1 << ".y";
        }
    }
};

// Point at distance r from c in direction grad, counted anticlockwise on the screen; y is
// subtracted because screen y grows downwards. Example: c (400, 300), r 100, grad 90 gives (400,
// 200); a negative r gives the point on the opposite side.
P richtungspunkt(P c, double r, double grad)
{
    return {c.x + r * std::cos(grad * M_PI / 180), c.y - r * std::sin(grad * M_PI / 180)};
}

} // namespace

// The two-point distance with and without a dimension line: two measured points, then a click that
// places the line, then back to phase one.
TEST_F(Bemassungswerkzeuge, StreckeMitMasslinieUndOhne)
{
    for (const char *knopfname : {"ToolButton92", "ToolButton196"}) {
        SCOPED_TRACE(knopfname);
        neu();
        knopf(knopfname);
        klick(100, 100);
        EXPECT_EQ(aktuelle_phase(), 2);
        klick(200, 100);
        EXPECT_EQ(aktuelle_phase(), 3);
        klick(150, 140);
        EXPECT_EQ(aktuelle_phase(), 1);
        const auto m = einzige();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->art, 2);
        EXPECT_EQ(m->farbe, 0x0000FF);
        // Only ToolButton196 sets ohnelinie; the stored geometry is the same for both buttons.
        EXPECT_EQ(m->ohnelinie, std::string_view(knopfname) == "ToolButton196" ? 1 : 0);
        // The clicks (100, 100) and (200, 100) become P3 and P4; the third click's y of 140
        // carries the dimension line, so P1 and P2 are the measured points moved to y 140.
        punkte_pruefen(*m, {{100, 140}, {200, 140}, {100, 100}, {200, 100}});
        // masszahlmanuell is 0, so no number position is stored.
        EXPECT_EQ(m->zahlx, 0);
        // One undo removes the dimension: the whole tool run is a single undo step.
        rueckgaengig();
        EXPECT_TRUE(masse().empty());
    }
}

// The first click picks the circle and gives the direction of the diameter, which is held to the
// nearest multiple of 15°.
TEST_F(Bemassungswerkzeuge, DurchmesserRichtungInSchrittenVon15Grad)
{
    struct Fall {
        int dx, dy;   // click 1 relative to the centre
        double winkel; // direction of the diameter
    };
    const P c{400, 300};
    // The click directions are about 49.9° (held to 45), 53.1° (held to 60) and −4.6° (held to 0,
    // expected as 360); each click lies about 50 from the centre, on the circle of radius 50.
    for (const Fall &f : {Fall{32, -38, 45}, Fall{30, -40, 60}, Fall{50, 4, 360}}) {
        SCOPED_TRACE(f.winkel);
        neu();
        bogen(c.x, c.y, 50, 50);
        knopf("ToolButton102");
        klick(int(c.x) + f.dx, int(c.y) + f.dy);
        EXPECT_EQ(aktuelle_phase(), 2);
        // The second click lies 100 from the centre at right angles to the diameter and so places
        // the dimension line on that side.
        const P q = richtungspunkt(c, 100, f.winkel + 90);
        klick(int(std::lround(q.x)), int(std::lround(q.y)));
        const auto m = einzige();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->art, 5);
        // The ends of the diameter; the radius −50 gives the end opposite d2.
        const P d1 = richtungspunkt(c, -50, f.winkel), d2 = richtungspunkt(c, 50, f.winkel);
        // P1 and P2 are compared with themselves, so only the diameter ends P3 and P4 are checked
        // here; the dimension line follows below.
        punkte_pruefen(*m, {{m->x1, m->y1}, {m->x2, m->y2}, d1, d2}, 1e-6);
        // The dimension line runs parallel to the diameter at a whole distance.
        EXPECT_NEAR(m->x2 - m->x1, d2.x - d1.x, 1e-6);
        EXPECT_NEAR(m->y2 - m->y1, d2.y - d1.y, 1e-6);
        // The distance of the dimension line is the distance of the midpoint of P1–P2 from the
        // centre.
        const double abstand = std::hypot((m->x1 + m->x2) / 2 - c.x, (m->y1 + m->y2) / 2 - c.y);
        EXPECT_NEAR(abstand, std::round(abstand), 1e-6);
    }
}

// The distance of the dimension line from the measured points is rounded to whole units unless
// Ctrl is held.
TEST_F(Bemassungswerkzeuge, AbstandAufGanzeEinheitenAusserMitStrg)
{
    // Ten pixels to the unit: 124 pixels are 12.4 units.
    struct Fall {
        const char *knopf;
        bool strg;
        double y; // of the dimension line
    };
    // The measured points lie at pixel y 300 (30 units) and the click at 424 (42.4 units): the
    // distance 12.4 is rounded to 12, so y is 42; with Ctrl it stays at 42.4. The x values 35 and
    // 45 are the pixels 350 and 450.
    for (const Fall &f : {Fall{"ToolButton102", false, 42}, Fall{"ToolButton92", false, 42}, Fall{"ToolButton92", true, 42.4}}) {
        SCOPED_TRACE(std::string(f.knopf) + (f.strg ? " Strg" : ""));
        neu();
        pixelgroesse = 0.1;
        fenster->Figurzeichnen();
        bogen(400, 300, 50, 50);
        knopf(f.knopf);
        // The diameter takes one click on the circle, here its right end; the distance tool needs
        // the left and right ends as two points.
        if (std::string_view(f.knopf) == "ToolButton102") {
            klick(450, 300);
        } else {
            klick(350, 300);
            klick(450, 300);
        }
        // The Ctrl state is set both in the global and in the click's modifiers, and is reset at
        // once so that later cases start without it.
        strgtaste = f.strg ? 1 : 0;
        klick(400, 424, f.strg ? Qt::ControlModifier : Qt::NoModifier);
        strgtaste = 0;
        const auto m = einzige();
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->y1, f.y, 1e-9);
        EXPECT_NEAR(m->y2, f.y, 1e-9);
        EXPECT_NEAR(m->x1, 35, 1e-9);
        EXPECT_NEAR(m->x2, 45, 1e-9);
    }
}

// The radius tool needs only one click, and only on a circle: a click on the ellipse (40 by 20)
// makes nothing and leaves phase one.
TEST_F(Bemassungswerkzeuge, RadiusBeimErstenKlickEllipseNicht)
{
    bogen(300, 300, 40, 40);
    bogen(600, 300, 40, 20);
    knopf("ToolButton101");
    klick(600, 280);
    EXPECT_TRUE(masse().empty());
    EXPECT_EQ(aktuelle_phase(), 1);
    klick(300, 260);
    EXPECT_EQ(aktuelle_phase(), 1);
    const auto m = einzige();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->art, 6);
    // A radius stores the centre and the clicked point on the circle, both twice.
    punkte_pruefen(*m, {{300, 300}, {300, 260}, {300, 300}, {300, 260}}, 1e-9);
}

// Arrow dimensions whose shoulder length is held to steps of ten.
TEST_F(Bemassungswerkzeuge, MasspfeileMitSchulterInZehnerschritten)
{
    struct Fall {
        const char *knopf;
        uint8_t art;
        int schulter; // cursor right of the knee
        double ende;  // shoulder length made
    };
    // As the table expects, a shoulder of 14 gives 10, 16 and 25 give 20, and −14 gives −10. Art 7
    // picks the line, art 8 and 9 the circle at (600, 400) with radius 50.
    const Fall faelle[] = {{"ToolButton70", 7, 14, 10}, {"ToolButton70", 7, 16, 20}, {"ToolButton70", 7, 25, 20},
                           {"ToolButton70", 7, -14, -10}, {"ToolButton71", 8, 16, 20}, {"ToolButton80", 9, 25, 20}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " " + std::to_string(f.schulter));
        neu();
        linie(100, 400, 300, 400);
        bogen(600, 400, 50, 50);
        knopf(f.knopf);
        if (f.art == 7)
            klick(150, 400);
        else
            klick(650, 400);
        // The second click is the knee P3. Only the x offset of the third click sets the shoulder:
        // its y of 230 is not used, and P4 keeps the knee's y of 200.
        klick(500, 200);
        klick(500 + f.schulter, 230);
        const auto m = einzige();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->art, f.art);
        // The expected P1 and P2 are the line's ends for art 7, the centre and the clicked point
        // for art 8, and both ends of the horizontal diameter for art 9.
        const P p1 = f.art == 7 ? P{100, 400} : f.art == 8 ? P{600, 400} : P{550, 400};
        const P p2 = f.art == 7 ? P{300, 400} : P{650, 400};
        punkte_pruefen(*m, {p1, p2, {500, 200}, {500 + f.ende, 200}}, 1e-9);
    }
}

TEST_F(Bemassungswerkzeuge, WinkelMitSymbolUndMitBogen)
{
    struct Fall {
        const char *knopf;
        uint8_t art;
        // Here a1 is the expected P2: the end of the first leg on the side of the click as seen
        // from the vertex.
        QPoint klick1; // on the first leg; beyond its far end it takes the other end
        P a1;
    };
    // Legs from the vertex (200, 400): one to the right, one upwards; the first line reaches
    // beyond the vertex to the left.
    const Fall faelle[] = {{"ToolButton103", 10, {300, 400}, {400, 400}},
                           {"ToolButton203", 14, {300, 400}, {400, 400}},
                           {"ToolButton103", 10, {150, 400}, {100, 400}}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " " + std::to_string(f.klick1.x()));
        neu();
        masszahlmanuell = 1; // neither waits for a number placed by hand
        linie(100, 400, 400, 400);
        linie(200, 400, 200, 100);
        knopf(f.knopf);
        klick(f.klick1.x(), f.klick1.y());
        // The second click is on the vertical leg; its far end (200, 100) becomes P3.
        klick(200, 250);
        EXPECT_EQ(aktuelle_phase(), 3);
        // The third click places the number (art 10, stored in zahlx/zahly with P4 the symbol size
        // (8, 0)) or the arc (art 14, stored as P4 with no number position).
        klick(260, 340);
        EXPECT_EQ(aktuelle_phase(), 1);
        const auto m = einzige();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->art, f.art);
        if (f.art == 10) {
            punkte_pruefen(*m, {{200, 400}, f.a1, {200, 100}, {8, 0}}, 1e-9);
            EXPECT_NEAR(m->zahlx, 260, 1e-9);
            EXPECT_NEAR(m->zahly, 340, 1e-9);
        } else {
            punkte_pruefen(*m, {{200, 400}, f.a1, {200, 100}, {260, 340}}, 1e-9);
            EXPECT_EQ(m->zahlx, 0);
        }
    }
}

TEST_F(Bemassungswerkzeuge, BogenlaengeMitGedrehtemBogen)
{
    // An arc from 0° to 90°, turned by 30°: its ends lie at 30° and 120°.
    bogen(400, 400, 100, 100, 0, 90, 30);
    knopf("ToolButton69");
    // The first click lies on the arc at 60°, halfway between its turned ends at 30° and 120°.
    klick(int(std::lround(400 + 100 * std::cos(M_PI / 3))), int(std::lround(400 - 100 * std::sin(M_PI / 3))));
    EXPECT_EQ(aktuelle_phase(), 2);
    klick(400, 280); // 120 from the centre: the dimension arc lies 20 outside
    const auto m = einzige();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->art, 11);
    const P c{400, 400};
    // P1 and P3 are the arc's ends on the radius 100, while P2 and P4 lie in the same directions
    // on the radius 120 of the dimension arc.
    punkte_pruefen(*m, {richtungspunkt(c, 100, 30), richtungspunkt(c, 120, 30), richtungspunkt(c, 100, 120),
                        richtungspunkt(c, 120, 120)},
                   1e-6);
}

// Dimension chains: after the first dimension the tool stays in phase four, and each further click
// adds a link that starts where the last one ended.
TEST_F(Bemassungswerkzeuge, MassketteHorizontalVertikalDiagonal)
{
    struct Fall {
        const char *knopf;
        std::vector<P> erste; // P1..P4 of the first dimension
        std::vector<P> zweite;
    };
    // Points (100, 300), (200, 340), line placed at y 250 / x 50; next link to x 260 / y 400.
    const Fall faelle[] = {
        {"ToolButton98", {{100, 250}, {200, 250}, {100, 300}, {200, 300}}, {{200, 250}, {260, 250}, {200, 300}, {260, 300}}},
        {"ToolButton99", {{50, 300}, {50, 340}, {100, 300}, {100, 340}}, {{50, 340}, {50, 400}, {100, 340}, {100, 400}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.knopf);
        neu();
        knopf(f.knopf);
        klick(100, 300);
        klick(200, 340);
        // Only the coordinate across the chain counts: y 250 for the horizontal chain, x 50 for
        // the vertical one.
        klick(std::string_view(f.knopf) == "ToolButton98" ? 150 : 50, std::string_view(f.knopf) == "ToolButton98" ? 250 : 320);
        EXPECT_EQ(aktuelle_phase(), 4);
        // Only the coordinate along the chain counts: x 260 or y 400 ends the second link; the
        // other coordinate of the click is not used.
        klick(std::string_view(f.knopf) == "ToolButton98" ? 260 : 170, std::string_view(f.knopf) == "ToolButton98" ? 500 : 400);
        EXPECT_EQ(aktuelle_phase(), 4);
        const std::vector<int32_t> m = masse();
        ASSERT_EQ(m.size(), 2u);
        punkte_pruefen(*bemassungsdatensatz(m[0]), f.erste);
        punkte_pruefen(*bemassungsdatensatz(m[1]), f.zweite);
        // A right click away from the chain ends it and leaves werkzeugcode at 311.
        rechtsklick(10, 10);
        EXPECT_EQ(aktuelle_phase(), 1);
        EXPECT_EQ(werkzeugcode, 311);
        // Undo removes only the last link, so each link is its own undo step.
        rueckgaengig();
        EXPECT_EQ(masse().size(), 1u);
    }

    // Diagonal: the links follow the line through the two first points.
    neu();
    knopf("ToolButton100");
    klick(100, 100);
    klick(200, 200);
    // (100, 200) lies about 70.7 from the base line through (100, 100) and (200, 200); that
    // distance is rounded to whole units.
    klick(100, 200); // on the perpendicular through (150, 150)
    // Only the foot of the click on the base line counts; the new link runs from the end of the
    // first one and measures (200, 200) to (300, 300).
    klick(350, 250); // its foot on the base line is (300, 300)
    const std::vector<int32_t> m = masse();
    ASSERT_EQ(m.size(), 2u);
    const tmessdaten &a = *bemassungsdatensatz(m[0]);
    const tmessdaten &b = *bemassungsdatensatz(m[1]);
    punkte_pruefen(a, {{a.x1, a.y1}, {a.x2, a.y2}, {100, 100}, {200, 200}});
    punkte_pruefen(b, {{a.x2, a.y2}, {b.x2, b.y2}, {200, 200}, {300, 300}}, 1e-9);
    // Both on one dimension line, at a whole distance from the base line.
    EXPECT_NEAR(b.x2 - b.x1, 100, 1e-9);
    EXPECT_NEAR(b.y2 - b.y1, 100, 1e-9);
    // The distance of P1 from the first measured point must be whole.
    EXPECT_NEAR(std::hypot(a.x1 - 100, a.y1 - 100), std::round(std::hypot(a.x1 - 100, a.y1 - 100)), 1e-9);
}

// Stacked dimensions: each new click adds a dimension from the first point to the new x, placed
// mehrfachmassabstand (10) further out than the last.
TEST_F(Bemassungswerkzeuge, MehrfachbemassungStapeltUmDenAbstand)
{
    knopf("ToolButton32");
    klick(100, 300);
    klick(200, 300);
    klick(150, 270); // 30 above
    // Only the x of these clicks counts; their y values 330 and 280 do not move the stack.
    klick(300, 330);
    klick(400, 280);
    const std::vector<int32_t> m = masse();
    ASSERT_EQ(m.size(), 3u);
    const double ende[3] = {200, 300, 400};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const tmessdaten &d = *bemassungsdatensatz(m[k]);
        const double y = 300 - 30 - 10 * double(k);
        punkte_pruefen(d, {{100, y}, {ende[k], y}, {100, 300}, {ende[k], 300}});
        EXPECT_FLOAT_EQ(d.hilfslinienlaenge, float(2.5 + 10 * double(k)));
    }
    // Each dimension is one undo step.
    rueckgaengig();
    EXPECT_EQ(masse().size(), 2u);
}

// A dimension perpendicular to a reference line: after its first dimension the tool goes on as a
// chain (werkzeugcode 311), and Escape returns to 318.
TEST_F(Bemassungswerkzeuge, KetteSenkrechtZurReferenzlinieKehrtZu318Zurueck)
{
    linie(100, 100, 100, 500); // the reference line, vertical
    knopf("ToolButton202");
    // The first click must hit the reference line; a miss is covered in FehlgriffeErzeugenNichts.
    klick(100, 200);
    EXPECT_EQ(aktuelle_phase(), 2);
    klick(300, 230); // held on the perpendicular: (300, 200)
    // The third click's y of 160 places the dimension line; the dimension measures from x 100 to x
    // 300.
    klick(200, 160);
    EXPECT_EQ(werkzeugcode, 311);
    EXPECT_EQ(aktuelle_phase(), 4);
    // The next link runs from 300 to 380 on the same line at y 160; the click's y of 100 is not
    // used.
    klick(380, 100);
    const std::vector<int32_t> m = masse();
    ASSERT_EQ(m.size(), 2u);
    punkte_pruefen(*bemassungsdatensatz(m[0]), {{100, 160}, {300, 160}, {100, 200}, {300, 200}});
    punkte_pruefen(*bemassungsdatensatz(m[1]), {{300, 160}, {380, 160}, {300, 200}, {380, 200}});
    taste(Qt::Key_Escape);
    EXPECT_EQ(aktuelle_phase(), 1);
    EXPECT_EQ(werkzeugcode, 318);
}

// Every wrong pick ends with no dimension and phase one, including cases that had correct clicks
// before the wrong one.
TEST_F(Bemassungswerkzeuge, FehlgriffeErzeugenNichts)
{
    struct Fall {
        const char *knopf;
        std::vector<QPoint> klicks;
    };
    const Fall faelle[] = {
        {"ToolButton102", {{700, 700}}},                     // nothing under the cursor
        {"ToolButton102", {{650, 300}}},                     // an ellipse
        {"ToolButton69", {{350, 300}, {360, 360}}},          // a full circle for the arc length
        {"ToolButton103", {{150, 100}, {160, 100}, {200, 200}}}, // the same line twice
        {"ToolButton203", {{150, 100}, {150, 150}, {200, 200}}}, // parallel legs
        {"ToolButton92", {{400, 400}, {400, 400}, {450, 450}}},  // P1 = P2
        {"ToolButton202", {{700, 700}}},                     // no reference line
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " " + std::to_string(f.klicks.size()));
        // Fixed geometry for every case: two parallel lines at y 100 and 150, a circle of radius
        // 50 at (300, 300) and an ellipse at (600, 300).
        neu();
        linie(100, 100, 200, 100);
        linie(100, 150, 200, 150);
        bogen(300, 300, 50, 50);
        bogen(600, 300, 50, 20);
        knopf(f.knopf);
        for (const QPoint &k : f.klicks)
            klick(k.x(), k.y());
        EXPECT_TRUE(masse().empty());
        EXPECT_EQ(aktuelle_phase(), 1);
    }
}

// A right click in phase one opens the context menu and keeps werkzeugcode at the group value 301
// set in SetUp.
TEST_F(Bemassungswerkzeuge, RechtsklickInPhaseEinsOeffnetDasKontextmenue)
{
    knopf("ToolButton92");
    rechtsklick(300, 300);
    EXPECT_EQ(kontextmenuoffen, 1);
    EXPECT_EQ(werkzeugcode, 301);
    // Open menus are closed so that no popup remains after the test.
    for (QMenu *m : fenster->findChildren<QMenu *>())
        m->close();
}

// Every phase of every tool: moves leave a figure, a move to the same point changes nothing,
// and the abort or the clean-up leaves the screen as it was.
TEST_F(Bemassungswerkzeuge, GummibaenderHinterlassenKeineSpur)
{
    // Each case's clicks lead into the phase under test; the empty list tests phase one.
    struct Fall {
        const char *knopf;
        std::vector<QPoint> klicks; // clicks before the phase under test
    };
    const Fall faelle[] = {
        {"ToolButton92", {}},
        {"ToolButton92", {{100, 100}}},
        {"ToolButton92", {{100, 100}, {200, 120}}},
        {"ToolButton102", {{350, 300}}},
        {"ToolButton69", {{300, 250}}},
        {"ToolButton70", {{150, 500}}},
        {"ToolButton70", {{150, 500}, {250, 450}}},
        {"ToolButton71", {{350, 300}, {420, 200}}},
        {"ToolButton103", {{150, 500}, {400, 600}}},
        {"ToolButton203", {{150, 500}, {400, 600}}},
        {"ToolButton98", {{100, 100}, {200, 120}, {150, 80}}},
        {"ToolButton32", {{100, 100}, {200, 120}, {150, 80}}},
        {"ToolButton202", {{400, 600}}},
        {"ToolButton202", {{400, 600}, {500, 620}}},
        {"ToolButton156", {{100, 100}, {200, 100}}},
        {"ToolButton198", {{700, 700}}},
    };
    // Every case runs twice: once cleaned up by TFenster::clr and once by bemassungsabbruch.
    for (const bool mit_clr : {false, true}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(f.knopf) + " nach " + std::to_string(f.klicks.size()) + (mit_clr ? " clr" : " Abbruch"));
            neu();
            // The crosshair is switched on, so it is drawn along with each tool's figure.
            fadenkreuz = 1;
            bogen(300, 300, 50, 50, 0, 180);
            linie(100, 500, 300, 500);
            linie(400, 300, 400, 700);
            linie(200, 450, 500, 450);
            knopf(f.knopf);
            for (const QPoint &k : f.klicks)
                klick(k.x(), k.y());
            // The surface as it is without any figure.
            TFenster::clr();
            const QImage vorher = bildschirm();
            // The first move must draw something, and a second move to the same point must leave
            // the image unchanged.
            bewegen(333, 222);
            const QImage mit = bildschirm();
            EXPECT_NE(mit, vorher);
            bewegen(333, 222);
            EXPECT_EQ(bildschirm(), mit);
            // The figure is moved once more before the clean-up, so clr or the abort must also
            // remove a figure that has been redrawn elsewhere.
            bewegen(420, 260);
            if (mit_clr)
                TFenster::clr();
            else
                bemassungsabbruch();
            EXPECT_EQ(bildschirm(), vorher);
        }
    }
}

// With masszahlmanuell 1 or 3 every tool waits in phase five for the number to be placed by hand;
// the dimension appears only after that click.
TEST_F(Bemassungswerkzeuge, ZahlVonHandFuerJedesWerkzeug)
{
    struct Fall {
        const char *knopf;
        std::vector<QPoint> klicks; // up to the click that enters phase 5
        uint8_t art;
        bool ort; // the number position is stored (else an offset or an angle)
    };
    const Fall faelle[] = {
        {"ToolButton92", {{100, 300}, {200, 300}, {150, 260}}, 2, true},
        {"ToolButton102", {{650, 300}, {600, 200}}, 5, true},
        {"ToolButton101", {{650, 300}}, 6, true},
        {"ToolButton69", {{600, 250}, {600, 230}}, 11, false},
        {"ToolButton70", {{150, 500}, {250, 420}, {280, 440}}, 7, false},
        {"ToolButton71", {{650, 300}, {700, 400}, {730, 420}}, 8, false},
        {"ToolButton80", {{650, 300}, {700, 400}, {730, 420}}, 9, false},
    };
    for (const uint8_t manuell : {uint8_t(1), uint8_t(3)}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(f.knopf) + " manuell " + std::to_string(manuell));
            neu();
            masszahlmanuell = manuell;
            linie(100, 500, 300, 500);
            bogen(600, 300, 50, 50, 0, 180);
            knopf(f.knopf);
            for (const QPoint &k : f.klicks)
                klick(k.x(), k.y());
            EXPECT_EQ(aktuelle_phase(), 5);
            EXPECT_TRUE(masse().empty());
            // On entering phase five the size of the number's box is already known.
            EXPECT_GT(masszahlbreite, 10);
            EXPECT_GT(masszahlhoehe, 5);
            klick(420, 150);
            EXPECT_EQ(aktuelle_phase(), 1);
            const auto m = einzige();
            ASSERT_TRUE(m);
            EXPECT_EQ(m->art, f.art);
            if (f.ort) {
                EXPECT_NEAR(m->zahlx, 420, 1e-9);
                EXPECT_NEAR(m->zahly, 150, 1e-9);
            } else if (f.art == 11) {
                // The direction from the centre to the cursor, degrees.
                EXPECT_NEAR(m->zusatzwert, std::atan2(150, 420 - 600) * 180 / M_PI, 1e-3);
            } else {
                // The offset of the number along the shoulder: the cursor's foot on it, from
                // the end of the shoulder less the number's width.
                const double b = m->x4;
                // A shoulder running to the right (x4 beyond the knee x3) measures from its end
                // less the number's width, one running to the left from its end alone.
                EXPECT_NEAR(m->zusatzwert, b > m->x3 ? 420 - (b - masszahlbreite) : 420 - b, 1e-9);
            }
        }
    }
    // 2 places the number itself.
    neu();
    masszahlmanuell = 2;
    knopf("ToolButton92");
    klick(100, 300);
    klick(200, 300);
    klick(150, 260);
    EXPECT_EQ(masse().size(), 1u);
}

// Placing numbers by hand inside a chain and a stack: each link or stacked dimension passes
// through phase five, and the chain returns to phase four afterwards.
TEST_F(Bemassungswerkzeuge, ZahlVonHandInKettenUndStapeln)
{
    masszahlmanuell = 1;
    knopf("ToolButton98");
    klick(100, 300);
    klick(200, 300);
    klick(150, 260);
    EXPECT_EQ(aktuelle_phase(), 5);
    // The click in phase five places the number and so finishes the first link; its point is not a
    // chain point.
    klick(150, 230);
    EXPECT_EQ(aktuelle_phase(), 4);
    klick(300, 320);
    EXPECT_EQ(aktuelle_phase(), 5);
    klick(250, 230);
    klick(360, 320);
    klick(330, 230);
    std::vector<int32_t> m = masse();
    ASSERT_EQ(m.size(), 3u);
    punkte_pruefen(*bemassungsdatensatz(m[0]), {{100, 260}, {200, 260}, {100, 300}, {200, 300}});
    punkte_pruefen(*bemassungsdatensatz(m[1]), {{200, 260}, {300, 260}, {200, 300}, {300, 300}});
    punkte_pruefen(*bemassungsdatensatz(m[2]), {{300, 260}, {360, 260}, {300, 300}, {360, 300}});
    // The second link keeps the x of the click that placed its number.
    EXPECT_NEAR(bemassungsdatensatz(m[1])->zahlx, 250, 1e-9);

    neu();
    knopf("ToolButton32");
    klick(100, 300);
    klick(200, 300);
    // The stack's first line lies at y 270, the next dimension 10 further out at 260.
    klick(150, 270);
    klick(150, 240);
    klick(300, 330);
    klick(250, 200);
    m = masse();
    ASSERT_EQ(m.size(), 2u);
    punkte_pruefen(*bemassungsdatensatz(m[0]), {{100, 270}, {200, 270}, {100, 300}, {200, 300}});
    punkte_pruefen(*bemassungsdatensatz(m[1]), {{100, 260}, {300, 260}, {100, 300}, {300, 300}});
}

// The box of phase 5 has the size of the number the dimension shows after the click, and
// reads from left to right or upwards however the line was drawn.
TEST_F(Bemassungswerkzeuge, ZahlkastenLiestRechtsOderAufwaertsUndPasstZurZahl)
{
    struct Fall {
        QPoint p1, p2, lage;
        bool senkrecht;
    };
    // A horizontal line drawn right to left, and a vertical line drawn downwards and then upwards.
    for (const Fall &f : {Fall{{400, 300}, {200, 300}, {300, 260}, false}, Fall{{300, 200}, {300, 400}, {260, 300}, true},
                          Fall{{300, 400}, {300, 200}, {260, 300}, true}}) {
        // A number that keeps the cases apart: 300200, 200300 and 400300.
        SCOPED_TRACE(f.p1.y() * 1000 + f.p2.x());
        neu();
        masszahlmanuell = 1;
        knopf("ToolButton92");
        klick(f.p1.x(), f.p1.y());
        klick(f.p2.x(), f.p2.y());
        klick(f.lage.x(), f.lage.y());
        ASSERT_EQ(aktuelle_phase(), 5);
        // The surface without any figure, taken as the reference for the pixels that the box
        // changes.
        TFenster::clr();
        const QImage vorher = bildschirm();
        const int x = 500, y = 500;
        bewegen(x, y);
        const QImage mit = bildschirm();
        const int w = masszahlbreite, h = masszahlhoehe;
        const auto geaendert = [&](int px, int py) { return mit.pixel(px, py) != vorher.pixel(px, py); };
        if (!f.senkrecht) {
            // A horizontal box has its top left corner at the cursor: the midpoints of its top,
            // bottom and right edges must have changed.
            EXPECT_TRUE(geaendert(x + w / 2, y));
            EXPECT_TRUE(geaendert(x + w / 2, y + h));
            EXPECT_TRUE(geaendert(x + w, y + h / 2));
        } else {
            // A box that reads upwards stands w high and h wide above the cursor: its left, right
            // and top edges are checked.
            EXPECT_TRUE(geaendert(x, y - w / 2));
            EXPECT_TRUE(geaendert(x + h, y - w / 2));
            EXPECT_TRUE(geaendert(x + h / 2, y - w));
        }
        klick(x, y);
        const std::vector<int32_t> m = masse();
        ASSERT_EQ(m.size(), 1u);
        // The renderer lays the made dimension out with a number of the box's size.
        std::array<double, 5> rx{}, ry{};
        // The result must lie within a pixel of the box shown in phase five.
        ASSERT_TRUE(masszahlrahmen(m[0], rx, ry));
        EXPECT_NEAR(masszahllage.breite, w, 1.0);
        EXPECT_NEAR(masszahllage.hoehe, h, 1.0);
    }
}

// Area measuring: four corners, a right click that closes the polygon into phase five, then a
// click that places a text with the area and, if chosen, the perimeter.
TEST_F(Bemassungswerkzeuge, FlaechenMessenMitUndOhneUmfang)
{
    struct Fall {
        const char *name;
        uint8_t einheit_, format;
        double faktor, pixel;
        const char *einheitname;
        int breite, hoehe; // pixels
        bool umfang, texte;
        QStringList zeilen;
    };
    // The first case: 400 by 300 pixels at pixelgroesse 10 are 4000 by 3000 units, and with the
    // factor 0.001 they are 4 m by 3 m, so 12 m² and 14 m. In the cm cases, 500 by 250 units with
    // the factor 0.1 give 1250 cm² and 150 cm.
    const Fall faelle[] = {
        {"4 m × 3 m mit Umfang", 3, 4, 0.001, 10, "m", 400, 300, true, false, {"F: 12,00 m²", "U: 14,00 m"}},
        {"4 m × 3 m", 3, 4, 0.001, 10, "m", 400, 300, false, false, {"12,00 m²"}},
        {"4,5 m × 3 m in mm", 1, 4, 1, 10, "mm", 450, 300, false, false, {"13,50 m²"}},
        {"cm mit Texten", 2, 2, 0.1, 1, "cm", 500, 250, false, true, {"ca. 1250 cm² netto"}},
        {"cm mit Umfang ohne Texte", 2, 2, 0.1, 1, "cm", 500, 250, true, true, {"F: 1250 cm²", "U: 150 cm"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        pixelgroesse = f.pixel;
        fenster->Figurzeichnen();
        einheit = f.einheit_;
        einheitenfaktor = f.faktor;
        einheitenname = QString::fromUtf8(f.einheitname);
        nachkommastellen = f.format;
        // The prefix and suffix texts appear only around a single-line result: with the perimeter
        // the two lines carry "F:" and "U:" instead.
        masstextvoraktiv = masstextnachaktiv = f.texte ? 1 : 0;
        masstextvor = QStringLiteral("ca.");
        masstextnach = QStringLiteral("netto");
        knopf("ToolButton156");
        // CheckBox17 switches the perimeter line; it is shown while this tool is active.
        auto *umfang = element<QAbstractButton>("CheckBox17");
        ASSERT_NE(umfang, nullptr);
        EXPECT_TRUE(umfang->isVisible());
        umfang->setChecked(f.umfang);
        const int breite = f.breite, hoehe = f.hoehe;
        klick(100, 100);
        klick(100 + breite, 100);
        klick(100 + breite, 100 + hoehe);
        klick(100, 100 + hoehe);
        rechtsklick(100, 100 + hoehe);
        EXPECT_EQ(aktuelle_phase(), 5);
        klick(600, 500);
        EXPECT_EQ(aktuelle_phase(), 1);
        const std::vector<int32_t> t = lebende_der_art(art_fliesstext);
        ASSERT_EQ(t.size(), 1u);
        double x = 0, y = 0;
        uint8_t n = 0;
        fliesstextzeilen(t[0], x, y, n);
        ASSERT_EQ(n, f.zeilen.size());
        for (int k = 0; k < f.zeilen.size(); ++k)
            EXPECT_EQ(textzeilen[size_t(k + 1)], f.zeilen[k]);
        // The text's x is the click at 600 in drawing units.
        EXPECT_NEAR(x, 600 * f.pixel, 1e-9);
        int32_t farbe = -1;
        objektfarbe(t[0], farbe);
        EXPECT_EQ(farbe, massfarbe);
    }
}

// Adding dimensions: a click adds a length dimension to the shown sum, and angles and dimensions
// whose text is no number are left out.
TEST_F(Bemassungswerkzeuge, MasseAddierenPerKlickUndFenster)
{
    einheit = 2;
    einheitenfaktor = 0.1;
    einheitenname = QStringLiteral("cm");
    // Lengths 2.5 cm and 3 cm, an angle, and a dimension whose edited text is no number.
    const auto mass = [this](uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, const QString &text = QString()) {
        eingabetext = text;
        bemassung_anlegen(art, 0, x1, y1, x2, y2, x3, y3, x4, y4, 0, 0);
        eingabetext.clear();
        return stempeln();
    };
    // Lengths of 25 and 30 units, which with the factor 0.1 are 2.5 and 3 cm.
    mass(2, 100, 200, 125, 200, 100, 220, 125, 220);
    mass(2, 300, 200, 330, 200, 300, 220, 330, 220);
    mass(10, 200, 300, 240, 300, 200, 260, 8, 0);
    mass(2, 500, 200, 540, 200, 500, 220, 540, 220, QStringLiteral("abc"));
    knopf("ToolButton198");
    auto *summe = element<QLineEdit>("Masanzeige");
    ASSERT_NE(summe, nullptr);
    EXPECT_TRUE(summe->isVisible());
    klick(112, 200);
    EXPECT_EQ(summe->text(), QStringLiteral("2,5"));
    klick(315, 200);
    EXPECT_EQ(summe->text(), QStringLiteral("5,5"));
    // Clicking the first dimension again takes it out of the sum: 5.5 − 2.5 = 3.
    klick(112, 200);
    EXPECT_EQ(summe->text(), QStringLiteral("3"));
    // The right click ends the adding and clears the sum, as the 0 read after the next move shows.
    rechtsklick(700, 700);
    EXPECT_EQ(aktuelle_phase(), 1);

    // A window over everything adds only the two lengths.
    bewegen(50, 150);
    EXPECT_EQ(summe->text(), QStringLiteral("0"));
    // The drag from (50, 150) to (600, 350) encloses all four dimensions; only the two plain
    // lengths count, giving 5,5, and the tool is left in phase two.
    QTest::mousePress(flaeche, Qt::LeftButton, {}, QPoint(50, 150));
    QTest::mouseMove(flaeche, QPoint(400, 250));
    QTest::mouseMove(flaeche, QPoint(600, 350));
    QTest::mouseRelease(flaeche, Qt::LeftButton, {}, QPoint(600, 350));
    EXPECT_EQ(summe->text(), QStringLiteral("5,5"));
    EXPECT_EQ(aktuelle_phase(), 2);
}

// The number is read from the dimension's edited text: "365" gives 3.65, and a raised "5" adds a
// further digit, giving 3.655.
TEST_F(Bemassungswerkzeuge, MasswertInArchitektenschreibweise)
{
    nachkommastellen = 4;
    for (const bool hochgestellt : {false, true}) {
        toleranztextoben = hochgestellt ? QStringLiteral("5") : QString();
        eingabetext = QStringLiteral("365");
        bemassung_anlegen(2, 0, 100, 100, 3750, 100, 100, 120, 3750, 120, 0, 0);
        eingabetext.clear();
        double wert = 0;
        ASSERT_TRUE(masswert(stempeln(), wert));
        EXPECT_NEAR(wert, hochgestellt ? 3.655 : 3.65, 1e-9);
    }
    // Cleared so that later tests do not see the raised text.
    toleranztextoben.clear();
}

// Points typed in the coordinate entry act as clicks; each point is sent with Button2.
TEST_F(Bemassungswerkzeuge, GetipptePunkteWirkenWieKlicks)
{
    bogen(600, 300, 50, 50);
    const auto punkt = [this](const char *x, const char *y, const QString &a, const QString &b) {
        tippen(x, a);
        tippen(y, b);
        knopf("Button2");
    };
    // Strecke: the points typed (y upwards from the origin at 0, 0).
    knopf("ToolButton92");
    // ToolButton83 shows the coordinate entry while the dimension tool stays active.
    knopf("ToolButton83");
    ASSERT_TRUE(element("Koordinateneingabe")->isVisible());
    // Each of the listed boxes is unchecked before any point is typed.
    for (const char *c : {"CheckBox1", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7"})
        if (auto *b = element<QAbstractButton>(c); b && b->isChecked())
            b->click();
    // The typed y is counted upwards, so "-100" lands at pixel y 100, as the expected points show.
    punkt("x1eingabe", "y1eingabe", "100", "-100");
    EXPECT_EQ(aktuelle_phase(), 2);
    punkt("x2eingabe", "y2eingabe", "200", "-100");
    EXPECT_EQ(aktuelle_phase(), 3);
    punkt("x3eingabe", "y3eingabe", "150", "-140");
    EXPECT_EQ(aktuelle_phase(), 1);
    auto m = einzige();
    ASSERT_TRUE(m);
    punkte_pruefen(*m, {{100, 140}, {200, 140}, {100, 100}, {200, 100}});

    // Durchmesser: the typed first point picks the circle.
    neu();
    bogen(600, 300, 50, 50);
    knopf("ToolButton102");
    // (650, −300) is the circle's right end and so picks the circle.
    punkt("x1eingabe", "y1eingabe", "650", "-300");
    EXPECT_EQ(aktuelle_phase(), 2);
    // The typed point places the dimension line at y 377; the diameter runs horizontally from 550
    // to 650.
    punkt("x2eingabe", "y2eingabe", "620", "-377");
    m = einzige();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->art, 5);
    punkte_pruefen(*m, {{550, 377}, {650, 377}, {550, 300}, {650, 300}}, 1e-9);
}

TEST_F(Bemassungswerkzeuge, ScheitelAufDerNullkoordinateIstEinScheitel)
{
    // The legs meet at x = 0: a vertex all the same, not parallel lines.
    linie(0, 400, 300, 400);
    linie(0, 400, 200, 200);
    knopf("ToolButton103");
    // The first click is on the horizontal leg, the second on the sloping leg from (0, 400) to
    // (200, 200).
    klick(150, 400);
    klick(100, 300);
    EXPECT_EQ(aktuelle_phase(), 3);
    klick(120, 360);
    const auto m = einzige();
    ASSERT_TRUE(m);
    // The vertex (0, 400) becomes P1, each leg's far end P2 and P3, and P4 is the symbol size (8,
    // 0).
    punkte_pruefen(*m, {{0, 400}, {300, 400}, {200, 200}, {8, 0}});
}

TEST_F(Bemassungswerkzeuge, NachDemNeuzeichnenLoeschtDerAbbruchNichts)
{
    knopf("ToolButton92");
    klick(100, 100);
    klick(300, 100);
    bewegen(200, 160);
    // A repaint took the figure off the screen: the abort must not draw it back.
    fadenkreuzverdeckt = 1;
    fenster->Figurzeichnen();
    const QImage neu_gezeichnet = bildschirm();
    bemassungsabbruch();
    EXPECT_EQ(bildschirm(), neu_gezeichnet);
    EXPECT_EQ(aktuelle_phase(), 1);
    // Reset so that later tests draw the figure again.
    fadenkreuzverdeckt = 0;
}

// Area measuring refuses a corner beyond kettenhoechstzahl but can still be closed.
TEST_F(Bemassungswerkzeuge, FlaechenMessenEndetBeiDerHoechstenEckenzahl)
{
    knopf("ToolButton156");
    klick(100, 100);
    // A polygon as long as the point list holds.
    punktliste_platz(size_t(kettenhoechstzahl) + 2);
    for (int k = punktanzahl; k < kettenhoechstzahl; ++k) {
        punktlistex[size_t(k)] = 100 + k % 200;
        punktlistey[size_t(k)] = 100 + k / 200;
    }
    punktanzahl = uint16_t(kettenhoechstzahl);
    // A click at the highest count adds no corner and keeps the tool in phase two.
    klick(400, 400);
    EXPECT_EQ(punktanzahl, kettenhoechstzahl);
    EXPECT_EQ(aktuelle_phase(), 2);
    // The right click still closes the full polygon into phase five.
    rechtsklick(400, 400);
    EXPECT_EQ(aktuelle_phase(), 5);
}
