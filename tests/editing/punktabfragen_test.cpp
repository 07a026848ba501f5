// The point queries of the tools: the topmost arc, curve or polygon under a point.
#include "trefferzeichnung.h"

#include "editing/punktabfragen.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fangoptionen.h"
#include "editing/objektsuche.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"

#include <functional>

namespace {

// Adds nothing to TrefferTest.
class Punktabfragen : public TrefferTest {};

using Suche = void (*)(int32_t, int32_t, int32_t &, uint8_t);

// Presets nr to -1 and checks after every call that auswahlfilteraus is 0 again. This holds even
// when filteraus 1 was passed, so a search that lifts the filter must restore it.
int32_t gefunden(Suche suche, int32_t x, int32_t y, uint8_t filteraus = 0)
{
    int32_t nr = -1;
    suche(x, y, nr, filteraus);
    EXPECT_EQ(auswahlfilteraus, 0);
    return nr;
}

// Each query finds only its own kinds. An arc is not a line, a gradient is not a polygon, and an
// area is not a curve. An open circle is not hit at its centre, while a filled one is hit inside
// and just outside its outline.
TEST_F(Punktabfragen, AufDerZeichnungMitJederArt)
{
    const TZeichnung z = zeichnung_anlegen();
    struct Fall {
        const char *name;
        Suche suche;
        int32_t x, y, erwartet;
    };
    const Fall faelle[] = {
        {"Kreis", bogen_an_punkt, 150, 17, z.kreis},
        {"Kreismitte", bogen_an_punkt, 150, 50, 0},
        {"Vollkreismitte", bogen_an_punkt, 250, 50, z.vollkreis},
        {"Vollkreis gewachsen", bogen_an_punkt, 250, 16, z.vollkreis},
        {"Linie ist kein Bogen", bogen_an_punkt, 50, 10, 0},
        {"Bezier", kurve_an_punkt, 550, 11, z.bezier},
        {"Bezier innen", kurve_an_punkt, 550, 60, 0},
        {"Spline", kurve_an_punkt, 630, 50, z.spline},
        {"Polylinie innen", polygon_an_punkt, 380, 40, z.polylinie},
        {"Flaeche", polygon_an_punkt, 450, 50, z.flaeche},
        {"Verlauf ist kein Polygon", polygon_an_punkt, 750, 50, 0},
        {"Flaeche ist keine Kurve", kurve_an_punkt, 450, 50, 0},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(gefunden(f.suche, f.x, f.y), f.erwartet) << f.name;
}

// At (151, 100) the point is 1 from both circles, of radius 50 and 52, and the later one wins.
// (40, 10) lies in both polygons, (10, 40) only in the square, and both return the square.
TEST_F(Punktabfragen, DerObersteGewinnt)
{
    neuer_bogen(100, 100, 50, 0, 360, 1);
    const int32_t aussen = neuer_bogen(100, 100, 52, 0, 360, 1);
    EXPECT_EQ(gefunden(bogen_an_punkt, 151, 100), aussen);
    neues_polygon({{0, 0}, {50, 0}, {50, 50}}, -1);
    const int32_t oben = neues_polygon({{0, 0}, {50, 0}, {50, 50}, {0, 50}}, 1);
    EXPECT_EQ(gefunden(polygon_an_punkt, 40, 10), oben);
    EXPECT_EQ(gefunden(polygon_an_punkt, 10, 40), oben);
}

// The open circle is hit 3 pixels outside its outline but not 6, and not at its centre. The filled
// one is hit at its centre and 3 outside, but not 7.
TEST_F(Punktabfragen, KreisMitFangradius)
{
    const int32_t offen = neuer_bogen(100, 100, 50, 0, 360, 1);
    const int32_t voll = neuer_bogen(300, 100, 50, 0, 360, -1);
    EXPECT_EQ(gefunden(bogen_an_punkt, 153, 100), offen);
    EXPECT_EQ(gefunden(bogen_an_punkt, 156, 100), 0);
    EXPECT_EQ(gefunden(bogen_an_punkt, 100, 100), 0);
    EXPECT_EQ(gefunden(bogen_an_punkt, 300, 100), voll);
    EXPECT_EQ(gefunden(bogen_an_punkt, 353, 100), voll);
    EXPECT_EQ(gefunden(bogen_an_punkt, 357, 100), 0);
}

// The filled quarter from 0° to 90° covers the quadrant right of and above the centre. Points
// below or left of the centre miss.
TEST_F(Punktabfragen, GefuellterViertelbogen)
{
    const int32_t torte = neuer_bogen(100, 100, 50, 0, 90, -1);
    EXPECT_EQ(gefunden(bogen_an_punkt, 120, 80), torte);
    EXPECT_EQ(gefunden(bogen_an_punkt, 80, 120), 0);
    EXPECT_EQ(gefunden(bogen_an_punkt, 80, 80), 0);
}

// A circle shorter than a drawing unit is walked in steps of 18°: at a zoom that shows it
// 100 pixels wide, its true outline lies 1.2 pixels outside the middle of a chord.
TEST_F(Punktabfragen, KleinerKreisIn18GradSchritten)
{
    // At 0.0015 units per pixel, 100 pixels make 0.15 units. The radius is cut to 1 so that the
    // chord error decides.
    pixelgroesse = 0.0015;
    fangradius = 1;
    // Radius 0.15 drawing units = 100 pixels, centre at pixel (200, 200).
    const int32_t kreis = neuer_bogen(200, 200, 100, 0, 360, 1);
    EXPECT_EQ(gefunden(bogen_an_punkt, 300, 200), kreis);
    // On the true outline at 9° the chord from 0° to 18° is 1.2 pixels away.
    EXPECT_EQ(gefunden(bogen_an_punkt, 299, 184), 0);
    // Projected onto the 9° direction, (297, 184) lies 98.31 from the centre. The chord lies at
    // 100 × cos 9° = 98.77, so the point is 0.46 away, within 1. For (299, 184) the projection is
    // 100.28, which puts it 1.51 away.
    EXPECT_EQ(gefunden(bogen_an_punkt, 297, 184), kreis);
}

// Each case builds a circle, a curve and a polygon, then fixes, protects or moves them to other
// layers. With filteraus 0 only free elements are found. With filteraus 1 fixing, protection and a
// foreign layer are ignored, but hidden layers or sublayers still hide them.
TEST_F(Punktabfragen, FilterAus)
{
    struct Fall {
        const char *name;
        std::function<void(int32_t)> aufbau;
        int32_t mit_filter, ohne_filter;
    };
    const Fall faelle[] = {
        {"frei", [](int32_t) {}, 1, 1},
        {"fixiert", [](int32_t i) { fixiermarke_setzen(i, 1); }, 0, 1},
        {"Ebene geschuetzt", [](int32_t) { ebenenschutz[0][1] = 1; }, 0, 1},
        {"Unterebene geschuetzt", [](int32_t) { ebenenschutz[1][1] = 1; }, 0, 1},
        {"andere Ebene", [](int32_t i) { auf_ebene(i, 2, 1); }, 0, 1},
        {"andere Ebene verborgen",
         [](int32_t i) { auf_ebene(i, 2, 1); ebenenanzeigemodus = 2; ebenensichtbarkeit[0][2] = 0; }, 0, 0},
        {"Unterebene verborgen",
         [](int32_t i) { auf_ebene(i, 1, 2); unterebenenanzeigemodi[1] = 2; ebenensichtbarkeit[1][2] = 0; }, 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The selection and hit state from the previous case is cleared before the elements are
        // created again.
        auswahl_zuruecksetzen_fuer_test();
        treffer_zuruecksetzen_fuer_test();
        const int32_t kreis = neuer_bogen(100, 100, 50, 0, 360, 1);
        const int32_t kurve = neue_bezier(200, 100, 220, 50, 280, 50, 300, 100);
        const int32_t polygon = neues_polygon({{400, 0}, {500, 0}, {500, 100}}, 1);
        for (const int32_t i : {kreis, kurve, polygon})
            f.aufbau(i);
        EXPECT_EQ(gefunden(bogen_an_punkt, 150, 100, 0), f.mit_filter ? kreis : 0);
        EXPECT_EQ(gefunden(bogen_an_punkt, 150, 100, 1), f.ohne_filter ? kreis : 0);
        // The top of the curve as the renderer draws it.
        EXPECT_EQ(gefunden(kurve_an_punkt, 250, 51, 0), f.mit_filter ? kurve : 0);
        EXPECT_EQ(gefunden(kurve_an_punkt, 250, 51, 1), f.ohne_filter ? kurve : 0);
        EXPECT_EQ(gefunden(polygon_an_punkt, 490, 50, 0), f.mit_filter ? polygon : 0);
        EXPECT_EQ(gefunden(polygon_an_punkt, 490, 50, 1), f.ohne_filter ? polygon : 0);
    }
}

// Curves are picked on the curve the renderer draws: a spline of two points is its segment.
TEST_F(Punktabfragen, KurveMitZweiPunktenIstStrecke)
{
    // Two points: picked on their segment.
    const int32_t strecke = neuer_spline({{0, 50}, {100, 50}});
    EXPECT_EQ(gefunden(kurve_an_punkt, 50, 50), strecke);
    const int32_t spline = neuer_spline({{0, 150}, {50, 150}, {100, 150}});
    // A three-point spline is picked 1 away from its line.
    EXPECT_EQ(gefunden(kurve_an_punkt, 50, 151), spline);
}

TEST_F(Punktabfragen, LeereZeichnungUndNullansicht)
{
    EXPECT_EQ(gefunden(bogen_an_punkt, 0, 0), 0);
    neuer_bogen(100, 100, 50, 0, 360, 1);
    // With a zero pixel size, the search returns 0 even on the circle's outline.
    pixelgroesse = 0;
    EXPECT_EQ(gefunden(bogen_an_punkt, 150, 100), 0);
}

} // namespace
