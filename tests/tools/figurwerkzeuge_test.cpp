// The outline-figure tools driven on the real drawing surface: each tool button, the clicks of
// its phases and the finishing right click or Esc create the elements the tool stands for,
// with the current colour, style, pen, layer and sub-layer; they are drawn at once, and one
// undo takes the whole figure away.
#include "oberflaechentest.h"

#include "kernel/eingabepunkte.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/mehrfachlinien.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/werkzeugzustand.h"
#include "macros/makrodaten.h"
#include "macros/makrozustand.h"
#include "tools/figurwerkzeuge.h"
#include "tools/polylinien.h"
#include "view/overlays.h"

#include <QRadioButton>

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int32_t farbe = 0x0000C8; // a red no rubber band produces

enum TEnde { keins, rechts, esc };

struct Fall {
    const char *name;
    const char *knopf;
    std::vector<QPoint> klicks;
    TEnde ende;
    // Live elements by kind after the figure.
    std::map<TObjektart, int> arten;
    // The elements take the current attributes (multiple lines and guide lines take their own).
    bool aktuelle_attribute;
    std::function<void()> vorher;
    std::function<void(const std::vector<int32_t> &)> pruefen;
};

struct Linie {
    double x1, y1, x2, y2;
};

Linie linie_von(int32_t i)
{
    Linie l{};
    linienpunkte(i, l.x1, l.y1, l.x2, l.y2);
    return l;
}

struct Bogen {
    double mx, my, rx, ry;
    float start, ende, drehung;
};

Bogen bogen_von(int32_t i)
{
    Bogen b{};
    bogendaten(i, b.mx, b.my, b.rx, b.ry, b.start, b.ende, b.drehung);
    return b;
}

// An angle in [0, 360).
float normiert(float w)
{
    const float r = std::fmod(w, 360.0f);
    return r < 0 ? r + 360 : r;
}

void erzeugen_als(int index)
{
    auto *gruppe = Fenster->findChild<QWidget *>(QStringLiteral("RadioGroup2"));
    ASSERT_NE(gruppe, nullptr);
    const auto knoepfe = gruppe->findChildren<QRadioButton *>();
    ASSERT_EQ(knoepfe.size(), 3);
    knoepfe[index]->click();
}

std::vector<int32_t> nur(const std::vector<int32_t> &v, TObjektart art)
{
    std::vector<int32_t> r;
    for (int32_t i : v)
        if (objektart(i) == art)
            r.push_back(i);
    return r;
}

const std::vector<Fall> &faelle()
{
    static const std::vector<Fall> f = {
        {"Linie", "ToolButton119", {{100, 100}, {300, 200}}, keins, {{art_linie, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             const Linie l = linie_von(e[0]);
             EXPECT_DOUBLE_EQ(l.x1, 100);
             EXPECT_DOUBLE_EQ(l.y1, 100);
             EXPECT_DOUBLE_EQ(l.x2, 300);
             EXPECT_DOUBLE_EQ(l.y2, 200);
         }},
        {"Rechteck als Liniengruppe", "ToolButton125", {{100, 100}, {300, 200}}, keins,
         {{art_gruppenanfang, 1}, {art_linie, 4}, {art_gruppenende, 1}}, true, [] { erzeugen_als(0); },
         [](const std::vector<int32_t> &e) {
             // Begin, the four sides round point 1, C1, point 2, C2, end.
             ASSERT_EQ(e.size(), 6u);
             EXPECT_EQ(objektart(e[0]), art_gruppenanfang);
             EXPECT_EQ(objektart(e[5]), art_gruppenende);
             const Linie a = linie_von(e[1]), c = linie_von(e[3]);
             EXPECT_DOUBLE_EQ(a.x2, 300);
             EXPECT_DOUBLE_EQ(a.y2, 100);
             EXPECT_DOUBLE_EQ(c.x2, 100);
             EXPECT_DOUBLE_EQ(c.y2, 200);
         }},
        {"Rechteck als Polygonzug", "ToolButton125", {{100, 100}, {300, 200}}, keins, {{art_polygon, 1}},
         true, [] { erzeugen_als(1); },
         [](const std::vector<int32_t> &e) {
             uint16_t n = 0;
             polygonpunkte(e[0], n);
             ASSERT_EQ(n, 5);
             EXPECT_DOUBLE_EQ(punktlistex[4], punktlistex[0]);
             EXPECT_DOUBLE_EQ(punktlistey[4], punktlistey[0]);
         }},
        {"Rechteck als Linien", "ToolButton125", {{100, 100}, {300, 200}}, keins, {{art_linie, 4}}, true,
         [] { erzeugen_als(2); }, {}},
        {"Vieleck mit Innenkreis", "ToolButton48", {{300, 300}, {400, 300}}, keins,
         {{art_gruppenanfang, 1}, {art_linie, 6}, {art_gruppenende, 1}}, true,
         [] {
             erzeugen_als(0);
             Fenster->findChild<QAbstractButton *>(QStringLiteral("CheckBox28"))->setChecked(true);
         },
         [](const std::vector<int32_t> &e) {
             // Point 2 is the middle of an edge: the corners lie R / cos 30° from the centre.
             for (int32_t i : nur(e, art_linie)) {
                 const Linie l = linie_von(i);
                 EXPECT_NEAR(std::hypot(l.x1 - 300, l.y1 - 300), 100 / std::cos(M_PI / 6), 1e-6);
             }
             // The closing edge (last corner to the first) has its middle on point 2.
             const Linie letzte = linie_von(nur(e, art_linie).back());
             EXPECT_NEAR((letzte.x1 + letzte.x2) / 2, 400, 1e-6);
             EXPECT_NEAR((letzte.y1 + letzte.y2) / 2, 300, 1e-6);
         }},
        {"Kreis über Mittelpunkt und Radius", "ToolButton28", {{200, 200}, {260, 280}}, keins,
         {{art_bogen, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             const Bogen b = bogen_von(e[0]);
             EXPECT_DOUBLE_EQ(b.mx, 200);
             EXPECT_DOUBLE_EQ(b.my, 200);
             EXPECT_DOUBLE_EQ(b.rx, 100);
             EXPECT_DOUBLE_EQ(b.ry, 100);
             EXPECT_FLOAT_EQ(b.ende - b.start, 360);
         }},
        {"Kreis über zwei Punkte", "ToolButton29", {{100, 100}, {200, 100}}, keins, {{art_bogen, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             const Bogen b = bogen_von(e[0]);
             EXPECT_DOUBLE_EQ(b.mx, 150);
             EXPECT_DOUBLE_EQ(b.rx, 50);
         }},
        {"Kreis durch drei Punkte", "ToolButton34", {{100, 200}, {200, 100}, {300, 200}}, keins,
         {{art_bogen, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             const Bogen b = bogen_von(e[0]);
             EXPECT_NEAR(b.mx, 200, 1e-6);
             EXPECT_NEAR(b.my, 200, 1e-6);
             EXPECT_NEAR(b.rx, 100, 1e-6);
         }},
        {"Kreisbogen im Gegenuhrzeigersinn", "ToolButton33", {{200, 200}, {300, 200}, {200, 100}, {100, 200}},
         keins, {{art_bogen, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             const Bogen b = bogen_von(e[0]);
             EXPECT_DOUBLE_EQ(b.rx, 100);
             EXPECT_FLOAT_EQ(b.start, 90);
             EXPECT_FLOAT_EQ(b.ende, 180);
         }},
        {"Kreisbogen im Uhrzeigersinn", "ToolButton30", {{200, 200}, {300, 200}, {200, 100}, {100, 200}},
         keins, {{art_bogen, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             // Clockwise from 90° to 180°: counter-clockwise from the end direction round.
             const Bogen b = bogen_von(e[0]);
             EXPECT_FLOAT_EQ(normiert(b.start), 180);
             EXPECT_FLOAT_EQ(b.ende - b.start, 270);
         }},
        {"Kreisbogen durch drei Punkte", "ToolButton37", {{100, 200}, {200, 100}, {300, 200}}, keins,
         {{art_bogen, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             const Bogen b = bogen_von(e[0]);
             EXPECT_NEAR(b.rx, 100, 1e-6);
             EXPECT_NEAR(b.ende - b.start, 180, 1e-3);
         }},
        {"Ellipse über Mittelpunkt und Radien", "ToolButton52", {{200, 200}, {300, 250}}, keins,
         {{art_bogen, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             const Bogen b = bogen_von(e[0]);
             EXPECT_DOUBLE_EQ(b.rx, 100);
             EXPECT_DOUBLE_EQ(b.ry, 50);
         }},
        {"Ellipse im Rechteck", "ToolButton31", {{100, 100}, {300, 200}}, keins, {{art_bogen, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             const Bogen b = bogen_von(e[0]);
             EXPECT_DOUBLE_EQ(b.mx, 200);
             EXPECT_DOUBLE_EQ(b.my, 150);
             EXPECT_DOUBLE_EQ(b.rx, 100);
             EXPECT_DOUBLE_EQ(b.ry, 50);
         }},
        {"Ellipsenbogen im Gegenuhrzeigersinn", "ToolButton81", {{200, 200}, {300, 250}, {300, 200}, {200, 100}},
         keins, {{art_bogen, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             const Bogen b = bogen_von(e[0]);
             EXPECT_DOUBLE_EQ(b.rx, 100);
             EXPECT_DOUBLE_EQ(b.ry, 50);
             EXPECT_FLOAT_EQ(b.start, 0);
             EXPECT_FLOAT_EQ(b.ende, 90);
         }},
        {"Ellipsenbogen im Uhrzeigersinn", "ToolButton73", {{200, 200}, {300, 250}, {300, 200}, {200, 100}},
         keins, {{art_bogen, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             const Bogen b = bogen_von(e[0]);
             EXPECT_FLOAT_EQ(normiert(b.start), 90);
             EXPECT_FLOAT_EQ(b.ende - b.start, 270);
         }},
        {"Bézierkurve", "ToolButton82", {{100, 300}, {400, 300}, {150, 150}, {350, 120}}, keins,
         {{art_bezier, 1}}, true, {},
         [](const std::vector<int32_t> &e) {
             double p[8] = {};
             bezierpunkte(e[0], p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
             const double erwartet[8] = {100, 300, 150, 150, 350, 120, 400, 300};
             for (int k = 0; k < 8; ++k)
                 EXPECT_DOUBLE_EQ(p[k], erwartet[k]) << k;
         }},
        {"Polygonzug", "ToolButton122", {{100, 100}, {200, 150}, {300, 100}}, rechts,
         {{art_gruppenanfang, 1}, {art_linie, 2}, {art_gruppenende, 1}}, true, [] { erzeugen_als(0); },
         [](const std::vector<int32_t> &e) {
             const auto l = nur(e, art_linie);
             const Linie b = linie_von(l[1]);
             // The right click adds no vertex.
             EXPECT_DOUBLE_EQ(b.x2, 300);
             EXPECT_DOUBLE_EQ(b.y2, 100);
         }},
        {"Polygonzug als Polygon", "ToolButton122", {{100, 100}, {200, 150}, {300, 100}}, rechts,
         {{art_polygon, 1}}, true, [] { erzeugen_als(1); },
         [](const std::vector<int32_t> &e) {
             uint16_t n = 0;
             polygonpunkte(e[0], n);
             EXPECT_EQ(n, 3);
         }},
        {"Spline über Steuerungspunkte", "ToolButton85", {{100, 100}, {200, 150}}, rechts, {{art_spline, 1}},
         true, {},
         [](const std::vector<int32_t> &e) {
             // Two clicks and the cursor point at the right click.
             uint16_t n = 0;
             polygonpunkte(e[0], n);
             EXPECT_EQ(n, 3);
             uint8_t art = 9;
             splineart(e[0], art);
             EXPECT_EQ(art, 0);
         }},
        {"Spline durch Punkte mit Esc", "ToolButton184", {{100, 100}, {200, 150}}, esc, {{art_spline, 1}},
         true, {},
         [](const std::vector<int32_t> &e) {
             uint16_t n = 0;
             polygonpunkte(e[0], n);
             EXPECT_EQ(n, 3);
             uint8_t art = 9;
             splineart(e[0], art);
             EXPECT_EQ(art, 1);
         }},
        {"Mehrfachlinie", "ToolButton20", {{100, 300}, {400, 300}}, keins,
         {{art_gruppenanfang, 1}, {art_linie, 6}, {art_gruppenende, 1}}, false, {},
         [](const std::vector<int32_t> &e) {
             // Base and parallels 5, 10, 15, 20 and 25 mm to the left of the drawing direction
             // (scale 1), in the styles 1, 1, 2, 3, 4, 5.
             const auto l = nur(e, art_linie);
             for (size_t k = 0; k < l.size(); ++k) {
                 const Linie li = linie_von(l[k]);
                 EXPECT_DOUBLE_EQ(li.y1, 300 - 5.0 * double(k)) << k;
                 EXPECT_DOUBLE_EQ(li.y2, li.y1);
                 int16_t stil = 0;
                 objektlinienstil(l[k], stil);
                 EXPECT_EQ(stil, int(mehrfachlinienstile[k + 1])) << k;
             }
         }},
        {"Mehrfachpolygonzug geschlossen", "ToolButton123", {{100, 100}, {300, 100}, {300, 300}}, rechts,
         {{art_gruppenanfang, 1}, {art_linie, 18}, {art_gruppenende, 1}}, false, {},
         [](const std::vector<int32_t> &e) {
             // Per segment the base line, then each parallel; at the last segment the closing
             // lines follow their own: parallel k is l[k], l[6 + 2k] and the closing l[7 + 2k].
             const auto l = nur(e, art_linie);
             ASSERT_EQ(l.size(), 18u);
             for (int k = 1; k <= 5; ++k) {
                 SCOPED_TRACE(k);
                 const Linie a = linie_von(l[size_t(k)]), b = linie_von(l[size_t(6 + 2 * k)]),
                             c = linie_von(l[size_t(7 + 2 * k)]);
                 const double d = 5.0 * k;
                 // Left of the drawing direction, which runs clockwise on the screen: outside.
                 EXPECT_NEAR(a.y1, 100 - d, 1e-9);
                 EXPECT_NEAR(b.x1, 300 + d, 1e-9);
                 EXPECT_NEAR(a.x2, b.x1, 1e-9);
                 EXPECT_NEAR(a.y2, b.y1, 1e-9);
                 EXPECT_NEAR(b.x2, c.x1, 1e-9);
                 EXPECT_NEAR(b.y2, c.y1, 1e-9);
                 EXPECT_NEAR(c.x2, a.x1, 1e-9);
                 EXPECT_NEAR(c.y2, a.y1, 1e-9);
                 // The mitre with the closing diagonal.
                 EXPECT_NEAR(a.x1, 100 - d * std::sqrt(2.0) - d, 1e-9);
             }
         }},
        {"Mehrfachpolygonzug mit gestreckter Ecke", "ToolButton49", {{100, 100}, {200, 100}, {300, 100}},
         rechts, {{art_gruppenanfang, 1}, {art_linie, 12}, {art_gruppenende, 1}}, false, {},
         [](const std::vector<int32_t> &e) {
             // Three vertices in one line: the offset lines meet where they touch, not at the
             // origin that "no crossing" would give.
             for (int32_t i : nur(e, art_linie)) {
                 const Linie l = linie_von(i);
                 EXPECT_EQ(l.y1, l.y2);
                 EXPECT_GE(l.x1, 100);
                 EXPECT_LE(l.x2, 300);
             }
         }},
        {"Horizontale Hilfsgerade", "ToolButton39", {{150, 250}}, keins, {{art_linie, 1}}, false,
         [] { hilfsgeraden = 1; },
         [](const std::vector<int32_t> &e) {
             int16_t stil = 0;
             objektlinienstil(e[0], stil);
             EXPECT_EQ(stil, hilfslinienstift + 60);
             uint8_t s = 9;
             stift(e[0], s);
             EXPECT_EQ(s, 0);
             const Linie l = linie_von(e[0]);
             EXPECT_DOUBLE_EQ(l.y1, 250);
             EXPECT_DOUBLE_EQ(l.y2, 250);
         }},
        {"Horizontale Hilfsstrecke", "ToolButton39", {{150, 250}, {300, 280}}, keins, {{art_linie, 1}}, false,
         [] { hilfsgeraden = 0; },
         [](const std::vector<int32_t> &e) {
             // The end point is forced onto the horizontal through point 1.
             int16_t stil = 0;
             objektlinienstil(e[0], stil);
             EXPECT_EQ(stil, hilfslinienstift + 50);
             const Linie l = linie_von(e[0]);
             EXPECT_DOUBLE_EQ(l.x2, 300);
             EXPECT_DOUBLE_EQ(l.y2, 250);
         }},
        {"Beliebige Hilfsgerade", "ToolButton40", {{150, 250}, {300, 280}}, keins, {{art_linie, 1}}, false,
         [] { hilfsgeraden = 1; },
         [](const std::vector<int32_t> &e) {
             int16_t stil = 0;
             objektlinienstil(e[0], stil);
             EXPECT_EQ(stil, hilfslinienstift + 60);
         }},
        {"Mehrfachspline", "ToolButton190", {{100, 100}, {200, 150}, {300, 100}}, rechts, {{art_spline, 1}},
         true, {},
         [](const std::vector<int32_t> &e) {
             // Made as the spline through the points and the cursor point.
             uint16_t n = 0;
             polygonpunkte(e[0], n);
             EXPECT_EQ(n, 4);
             uint8_t art = 9;
             splineart(e[0], art);
             EXPECT_EQ(art, 1);
         }},
        {"Runde Hilfslinie", "ToolButton180", {{200, 200}, {250, 200}}, keins, {{art_bogen, 1}}, false, {},
         [](const std::vector<int32_t> &e) {
             int16_t stil = 0;
             objektlinienstil(e[0], stil);
             EXPECT_EQ(stil, hilfslinienstift + 50);
         }},
    };
    return f;
}

class Figurwerkzeuge : public OberflaechenTest, public ::testing::WithParamInterface<size_t> {};

} // namespace

TEST_P(Figurwerkzeuge, ErzeugtZeichnetUndEinUndoNimmtWeg)
{
    const Fall &f = faelle()[GetParam()];
    SCOPED_TRACE(f.name);
    aktiveebene = 2;
    aktiveunterebene = 3;
    zeichenfarbe = farbe;
    linienstil = 3;
    zeichenstift = 5;
    hilfslinienfarbe = farbe;
    mehrfachlinienfarben.fill(farbe);
    knopf(f.knopf);
    if (f.vorher)
        f.vorher();
    for (const QPoint &p : f.klicks)
        klick(p.x(), p.y());
    if (f.ende == rechts) {
        rechtsklick(f.klicks.back().x() + 40, f.klicks.back().y() + 40);
    } else if (f.ende == esc) {
        bewegen(f.klicks.back().x() + 50, f.klicks.back().y() + 10);
        taste(Qt::Key_Escape);
    }

    const std::vector<int32_t> neu = lebende();
    std::map<TObjektart, int> arten;
    for (int32_t i : neu)
        ++arten[objektart(i)];
    EXPECT_EQ(arten, f.arten);
    for (int32_t i : neu) {
        if (objektart(i) == art_gruppenende)
            continue;
        uint8_t e = 0, u = 0;
        ebene(i, e);
        unterebene(i, u);
        EXPECT_EQ(e, 2);
        EXPECT_EQ(u, 3);
        if (!f.aktuelle_attribute || objektart(i) == art_gruppenanfang)
            continue;
        int32_t c = 0;
        objektfarbe(i, c);
        int16_t stil = 0;
        objektlinienstil(i, stil);
        uint8_t s = 0;
        stift(i, s);
        EXPECT_EQ(c, farbe);
        EXPECT_EQ(stil, 3);
        EXPECT_EQ(s, 5);
    }
    // Nothing stays selected; the figure is on the surface.
    for (int32_t i : neu)
        EXPECT_EQ(auswahlmarke(i), 0) << i;
    EXPECT_GT(pixel_mit_farbe(bildschirm(), farbe), 0);
    EXPECT_EQ(aktuelle_phase(), 1);
    if (f.pruefen && !neu.empty())
        f.pruefen(neu);

    rueckgaengig();
    fenster->Figurzeichnen();
    EXPECT_TRUE(lebende().empty());
    EXPECT_EQ(pixel_mit_farbe(bildschirm(), farbe), 0);
}

INSTANTIATE_TEST_SUITE_P(Werkzeuge, Figurwerkzeuge, ::testing::Range(size_t(0), faelle().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             std::string n;
                             for (const char c : std::string(faelle()[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     n += c;
                             return n;
                         });

// The rubber band of every tool erases exactly: moving away and back leaves the very picture
// the first move left, and Esc leaves the surface as it was before the first click.
TEST_P(Figurwerkzeuge, GummibandLoeschtSichGenau)
{
    const Fall &f = faelle()[GetParam()];
    if (f.klicks.size() < 2)
        GTEST_SKIP() << "one click makes the figure";
    SCOPED_TRACE(f.name);
    knopf(f.knopf);
    if (f.vorher)
        f.vorher();
    const QImage vorher = bildschirm();
    for (size_t k = 0; k + 1 < f.klicks.size(); ++k)
        klick(f.klicks[k].x(), f.klicks[k].y());
    const QPoint a = f.klicks.back();
    bewegen(a.x(), a.y());
    const QImage dort = bildschirm();
    bewegen(a.x() + 37, a.y() + 23);
    EXPECT_NE(bildschirm(), dort);
    bewegen(a.x(), a.y());
    EXPECT_EQ(bildschirm(), dort);
    if (werkzeugcode == 25)
        return; // Esc finishes a spline
    taste(Qt::Key_Escape);
    EXPECT_TRUE(lebende().empty());
    EXPECT_EQ(bildschirm(), vorher);
}

// With the display a new user has (grid, full-surface cross-hair, reference point), Esc takes
// every figure of the tool off the surface. The reference cross is no figure of the tool: it
// marks the last clicked point, so it stands at the first click; put back where it stood, the
// surface is the one from before the first click.
TEST_P(Figurwerkzeuge, EscLaesstNurDenReferenzpunktStehen)
{
    const Fall &f = faelle()[GetParam()];
    if (f.klicks.size() < 2)
        GTEST_SKIP() << "one click makes the figure";
    SCOPED_TRACE(f.name);
    rasteranzeigen = 1;
    fadenkreuz = 1;
    referenzpunktanzeigen = 1;
    referenzpunktx = referenzpunkty = 30;
    knopf(f.knopf);
    if (f.vorher)
        f.vorher();
    fenster->Figurzeichnen();
    const QImage vorher = bildschirm();
    for (size_t k = 0; k + 1 < f.klicks.size(); ++k)
        klick(f.klicks[k].x(), f.klicks[k].y());
    bewegen(f.klicks.back().x(), f.klicks.back().y());
    if (werkzeugcode == 25)
        return; // Esc finishes a spline
    taste(Qt::Key_Escape);
    EXPECT_TRUE(lebende().empty());
    const QPoint zuletzt = f.klicks[f.klicks.size() - 2];
    EXPECT_DOUBLE_EQ(referenzpunktx, zuletzt.x());
    EXPECT_DOUBLE_EQ(referenzpunkty, zuletzt.y());
    referenzpunktzeichnen();
    referenzpunktx = referenzpunkty = 30;
    referenzpunktzeichnen();
    EXPECT_EQ(bildschirm(), vorher);
}

// A macro waiting in GETLINE gets the snapped point, the line under the click and the button;
// a right click ends the pick with button 2 and no element. The run resumes after its pick.
TEST_F(OberflaechenTest, MakroPunktwahl)
{
    linie_anlegen(0, 100, 200, 400, 200);
    undozustand_setzen(objektanzahl, 1);
    undostufe = 1;
    const int32_t linie = objektanzahl;
    // A run from the editor waits in the GETLINE of its first line.
    const auto warten = [] {
        programm_setzen({QStringLiteral("GETLINE"), QStringLiteral("#"), QStringLiteral("#")});
        makroprogrammzeiger = 1;
        makrodatei.clear();
        makrowartet = 1;
        makrolinienwahl = 1;
        makrowerkzeugcode = 39;
        werkzeugcode = 39;
        phase_setzen(1);
    };
    const auto wert = [](const char *name) {
        const int32_t z = variable_suchen(QString::fromLatin1(name));
        return z < makrovariablenanzahl() ? makrovariablen[size_t(z)].wert : QString();
    };
    warten();
    klick(250, 202);
    EXPECT_EQ(makrowartet, 0);
    EXPECT_EQ(makromaustaste, 1);
    EXPECT_EQ(makroobjekt, linie);
    EXPECT_DOUBLE_EQ(punktx1, 250);
    EXPECT_EQ(aktuelle_phase(), 1);
    // GETLINE was the last command: the run pushes the line's number, then the end line, and ends.
    ASSERT_GE(makrostapelhoehe(), 2);
    EXPECT_EQ(stapelwert(1), QStringLiteral("#"));
    EXPECT_EQ(stapelwert(2), QString::number(linie));
    EXPECT_EQ(wert("mousebutton"), QStringLiteral("1"));
    EXPECT_EQ(wert("cursorx"), QStringLiteral("250"));
    EXPECT_EQ(wert("linex2"), QStringLiteral("400"));
    warten();
    rechtsklick(600, 500);
    EXPECT_EQ(makrowartet, 0);
    EXPECT_EQ(makromaustaste, 2);
    EXPECT_EQ(gefundenesobjekt, 0);
    EXPECT_EQ(stapelwert(1), QStringLiteral("#"));
    EXPECT_EQ(stapelwert(2), QStringLiteral("0"));
    EXPECT_EQ(wert("mousebutton"), QStringLiteral("2"));
    makrolinienwahl = 0;
    stapel_leeren();
    variablen_leeren();
}

// Space switches the line tool to the orthogonal line: equal horizontal and vertical distance
// gives a vertical line, ending on the axis through the first point.
TEST_F(OberflaechenTest, OrthogonaleLinie)
{
    knopf("ToolButton119");
    element("dummy")->setFocus();
    QTest::keyClick(element("dummy"), Qt::Key_Space);
    EXPECT_EQ(werkzeugcode, 7);
    klick(100, 100);
    klick(160, 160);
    klick(300, 300);
    klick(380, 320);
    const auto l = lebende_der_art(art_linie);
    ASSERT_EQ(l.size(), 2u);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienpunkte(l[0], x1, y1, x2, y2);
    EXPECT_EQ(x2, 100);
    EXPECT_EQ(y2, 160);
    linienpunkte(l[1], x1, y1, x2, y2);
    EXPECT_EQ(x2, 380);
    EXPECT_EQ(y2, 300);
    // Pressing "Linie " now starts the orthogonal line again, by the button's image.
    knopf("ToolButton119");
    EXPECT_EQ(werkzeugcode, 7);
}

// The same pixel twice adds nothing: no zero-length line, no doubled vertex.
TEST_F(OberflaechenTest, GleicherPunktWirdUebergangen)
{
    knopf("ToolButton119");
    klick(100, 100);
    klick(100, 100);
    EXPECT_EQ(aktuelle_phase(), 2);
    EXPECT_TRUE(lebende().empty());
    knopf("ToolButton122");
    klick(100, 100);
    klick(200, 100);
    klick(200, 100);
    EXPECT_EQ(punktanzahl, 2);
    rechtsklick(300, 300);
    EXPECT_EQ(lebende_der_art(art_linie).size(), 1u);
}

// A tool switch drops an open polyline without making anything; Esc drops it too.
TEST_F(OberflaechenTest, WerkzeugwechselVerwirftOffenenZug)
{
    for (const bool esc : {false, true}) {
        knopf("ToolButton122");
        klick(100, 100);
        klick(200, 100);
        klick(200, 200);
        if (esc)
            taste(Qt::Key_Escape);
        else
            knopf("ToolButton28");
        EXPECT_TRUE(lebende().empty());
        EXPECT_EQ(aktuelle_phase(), 1);
    }
}

// A circle's second click that no preview saw (no move since the centre, or the cross-hair
// still waiting for the repaint after an activation) makes the circle through that click, not
// one of the last preview's radius.
TEST_F(OberflaechenTest, KreisklickOhneVorschauNimmtSeinenPunkt)
{
    struct Fall {
        const char *knopf;
        int radius;
    };
    for (const Fall &f : {Fall{"ToolButton28", 60}, Fall{"ToolButton180", 45}, Fall{"ToolButton28", 30},
                          Fall{"ToolButton64", 70}, Fall{"ToolButton64", 25}}) {
        SCOPED_TRACE(f.knopf);
        SCOPED_TRACE(f.radius);
        knopf(f.knopf);
        const size_t vorher = lebende_der_art(art_bogen).size();
        klick(200, 200);
        const QPoint p(200 + f.radius, 200);
        QTest::mousePress(flaeche, Qt::LeftButton, {}, p);
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, p);
        const std::vector<int32_t> boegen = lebende_der_art(art_bogen);
        ASSERT_EQ(boegen.size(), vorher + 1);
        const Bogen b = bogen_von(boegen.back());
        EXPECT_DOUBLE_EQ(b.mx, 200);
        EXPECT_DOUBLE_EQ(b.my, 200);
        EXPECT_DOUBLE_EQ(b.rx, f.radius);
        EXPECT_DOUBLE_EQ(b.ry, f.radius);
        EXPECT_EQ(aktuelle_phase(), 1);
    }
}
