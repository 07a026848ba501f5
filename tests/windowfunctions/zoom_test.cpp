// Zoom steps, zoom about the cursor, fitted rectangles, whole sheet, extents and the scroll
// bars, and the running command's points across every change of the view.
#include "ansichtstest.h"

#include "editing/ausdehnungzeigen.h"
#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/werkzeug.h"
#include "layers/ansichten.h"
#include "mainwindow/fenster.h"
#include "platform/rundung.h"
#include "view/ansichtsbefehle.h"
#include "view/zoom.h"

#include <QAction>
#include <QScrollBar>
#include <QTabBar>

#include <cmath>
#include <functional>
#include <string>

namespace {

// One zoom about the cursor: p is the pixel size in drawing units per pixel, links and oben the
// view's origin, mx and my the cursor's position on the surface in pixels, faktor the zoom factor
// and hinein whether to zoom in.
struct Cursorzoom {
    const char *name;
    double p, links, oben;
    int mx, my;
    double faktor;
    bool hinein;
};

// The cases include cursors on the surface's edges, (799, 0) and (0, 599), on a surface of 800 by
// 600 pixels as the expected values in this file assume.
const Cursorzoom cursorzooms[] = {
    {"hinein_1414", 1.0, 3000, 3000, 200, 150, 1.414, true},
    {"hinein_2", 0.5, 4000, 4200, 650, 420, 2.0, true},
    {"heraus_1414", 0.5, 4000, 4200, 100, 500, 1.414, false},
    {"heraus_2", 0.25, 4500, 4400, 799, 0, 2.0, false},
    {"hinein_ecke", 0.8, 2500, 6000, 0, 599, 1.414, true},
};

class CursorzoomTest : public AnsichtTest, public ::testing::WithParamInterface<Cursorzoom> {};

} // namespace

// Zooming in divides the pixel size by the factor and zooming out multiplies it. The view is moved
// so that the point under the cursor lies at the surface centre (400, 300), where the cursor is
// placed. For hinein_1414 the point is about (3200, 3150); at pixel size 1/1.414 ≈ 0.707 the left
// edge must be near 3200 − 400·0.707 ≈ 2917. letztemausx and letztemausy must hold that point's
// rounded pixel position in the new view, and exactly one redraw must happen.
TEST_P(CursorzoomTest, HaeltDenPunktUnterDemCursor)
{
    const Cursorzoom &f = GetParam();
    ansicht(f.p, f.links, f.oben);
    cursor_auf(f.mx, f.my);
    const double px = zeichnungx(f.mx), py = zeichnungy(f.my);
    if (f.hinein)
        cursorvergroessern(nullptr, f.faktor);
    else
        cursorverkleinern(nullptr, f.faktor);
    EXPECT_DOUBLE_EQ(pixelgroesse, f.hinein ? f.p / f.faktor : f.p * f.faktor);
    const TPoint c = cursor_auf_flaeche();
    EXPECT_EQ(c, Point(400, 300));
    // The view's origin is a whole drawing unit, so the point may lie half a unit off.
    EXPECT_NEAR(zeichnungx(c.x), px, 0.5);
    EXPECT_NEAR(zeichnungy(c.y), py, 0.5);
    EXPECT_EQ(letztemausx, Round((px - ansichtlinks) / pixelgroesse));
    EXPECT_EQ(letztemausy, Round((py - ansichtoben) / pixelgroesse));
    EXPECT_EQ(neuzeichnungen, 1);
    EXPECT_EQ(reiter->currentIndex(), 0);
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Ansicht, CursorzoomTest, ::testing::ValuesIn(cursorzooms),
                         [](const auto &info) { return std::string(info.param.name); });

// A zoom step uses the factor 1.414 about the surface centre. After one step in and one out, the
// centre may drift by up to one unit, because the origin is rounded twice.
TEST_F(AnsichtTest, ZoomschrittHaeltDieMitte)
{
    ansicht(1.0, 3000, 3500);
    const double mx = zeichnungx(400), my = zeichnungy(300);
    vergroessern(nullptr);
    EXPECT_DOUBLE_EQ(pixelgroesse, 1.0 / 1.414);
    EXPECT_NEAR(zeichnungx(400), mx, 0.5);
    EXPECT_NEAR(zeichnungy(300), my, 0.5);
    verkleinern(nullptr);
    EXPECT_DOUBLE_EQ(pixelgroesse, 1.0 / 1.414 * 1.414);
    EXPECT_NEAR(zeichnungx(400), mx, 1.0);
    EXPECT_NEAR(zeichnungy(300), my, 1.0);
    EXPECT_EQ(neuzeichnungen, 2);
}

// 0.003125 is the smallest pixel size: 0.004 / 1.414 would fall below it, so it is held there.
// Each further zoom-in leaves the size unchanged but still redraws once, including a zoom about
// the cursor.
TEST_F(AnsichtTest, HineinzoomenEndetBeimKleinstenMassstabUndZeichnetDochNeu)
{
    ansicht(0.004, 5000, 5000);
    for (int i = 1; i <= 3; ++i) {
        vergroessern(nullptr);
        EXPECT_DOUBLE_EQ(pixelgroesse, 0.003125);
        EXPECT_EQ(neuzeichnungen, i);
    }
    cursor_auf(10, 10);
    cursorvergroessern(nullptr, 2);
    EXPECT_DOUBLE_EQ(pixelgroesse, 0.003125);
    EXPECT_EQ(neuzeichnungen, 4);
}

// 12.5 is 10000 / 800, the pixel size at which the world's 10000 units fit the 800-pixel width.
// Zooming further out changes neither the view nor the redraw count, yet the zoom about the cursor
// still moves the cursor to the surface centre.
TEST_F(AnsichtTest, HerauszoomenEndetWennDieWeltHineinpasst)
{
    ansicht(10, 0, 0);
    verkleinern(nullptr);
    EXPECT_DOUBLE_EQ(pixelgroesse, 12.5); // 10000 / 800
    EXPECT_EQ(neuzeichnungen, 1);
    const double links = ansichtlinks, oben = ansichtoben;
    verkleinern(nullptr);
    EXPECT_DOUBLE_EQ(pixelgroesse, 12.5);
    EXPECT_EQ(neuzeichnungen, 1);
    cursor_auf(100, 100);
    cursorverkleinern(nullptr, 1.414);
    EXPECT_EQ(neuzeichnungen, 1);
    EXPECT_EQ(ansichtlinks, links);
    EXPECT_EQ(ansichtoben, oben);
    EXPECT_EQ(cursor_auf_flaeche(), Point(400, 300));
}

// Zero, negative, NaN or infinite pixel sizes must come out finite and positive after a zoom step.
// Factors of zero, negative or NaN must leave pixel size 1 as it was.
TEST_F(AnsichtTest, UnbrauchbarerMassstabOderFaktorBleibtEndlich)
{
    for (const double p : {0.0, -2.0, std::nan(""), double(INFINITY)}) {
        ansicht(p, 100, 100);
        vergroessern(nullptr);
        EXPECT_TRUE(std::isfinite(pixelgroesse) && pixelgroesse > 0) << p;
        ansicht(p, 100, 100);
        verkleinern(nullptr);
        EXPECT_TRUE(std::isfinite(pixelgroesse) && pixelgroesse > 0) << p;
    }
    ansicht(1, 100, 100);
    for (const double f : {0.0, -1.0, std::nan("")}) {
        cursorvergroessern(nullptr, f);
        cursorverkleinern(nullptr, f);
        EXPECT_DOUBLE_EQ(pixelgroesse, 1.0);
    }
}

namespace {

// A rectangle in drawing units, given by two opposite corners.
struct Rechteck {
    const char *name;
    double x1, y1, x2, y2;
};

const Rechteck rechtecke[] = {
    {"breit", 1000, 2000, 3000, 2500},
    {"hoch", 4000, 1000, 4200, 3000},
    {"quadrat", 5000, 5000, 5600, 5600},
    {"seitenverhaeltnis_der_flaeche", 100, 100, 900, 700},
    {"winzig", 5000, 5000, 5003, 5003},
};

class RechteckTest : public AnsichtTest, public ::testing::WithParamInterface<Rechteck> {
protected:
    // The rectangle is visible whole, fills the surface along one axis and is centred along
    // the other.
    void pruefen(const Rechteck &r)
    {
        // For "breit" (2000 by 500): 2000/800 = 2.5 is above 500/600 ≈ 0.83, so the pixel size is
        // 2.5, the left edge is 1000, and the view's 1500 units of height are centred on 2250.
        const double breite = r.x2 - r.x1, hoehe = r.y2 - r.y1;
        EXPECT_DOUBLE_EQ(pixelgroesse, std::max(breite / 800, hoehe / 600));
        const double sichtx = 800 * pixelgroesse, sichty = 600 * pixelgroesse;
        EXPECT_NEAR(ansichtlinks + sichtx / 2, (r.x1 + r.x2) / 2, 0.5);
        EXPECT_NEAR(ansichtoben + sichty / 2, (r.y1 + r.y2) / 2, 0.5);
        if (breite / 800 >= hoehe / 600)
            EXPECT_EQ(ansichtlinks, r.x1);
        else
            EXPECT_EQ(ansichtoben, r.y1);
    }
};

} // namespace

TEST_P(RechteckTest, PasstInDieFlaecheInJederEckenfolge)
{
    const Rechteck &r = GetParam();
    // All four ways of naming two opposite corners must give the same view.
    const double ecken[4][4] = {{r.x1, r.y1, r.x2, r.y2},
                                {r.x2, r.y2, r.x1, r.y1},
                                {r.x2, r.y1, r.x1, r.y2},
                                {r.x1, r.y2, r.x2, r.y1}};
    for (const auto &e : ecken) {
        // The view and tab are changed before each call, so every pass must set the view and
        // switch to tab 0 itself. Each pass redraws once, four in all.
        ansicht(3, 17, 29);
        reiter->setCurrentIndex(1);
        ausschnitt_setzen(e[0], e[1], e[2], e[3]);
        pruefen(r);
        EXPECT_EQ(reiter->currentIndex(), 0);
    }
    EXPECT_EQ(neuzeichnungen, 4);
}

INSTANTIATE_TEST_SUITE_P(Ansicht, RechteckTest, ::testing::ValuesIn(rechtecke),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AnsichtTest, ZuKleinesRechteckLaesstDieAnsichtUndZeichntNeu)
{
    // Rectangles with a side of 1 or 2 units, a single point or a NaN coordinate leave the view as
    // it was but still redraw and switch to tab 0; the 3-unit square "winzig" above is accepted.
    for (const Rechteck r : {Rechteck{"", 100, 100, 102, 500}, Rechteck{"", 100, 100, 500, 101},
                             Rechteck{"", 7, 7, 7, 7}, Rechteck{"", NAN, 0, 500, 500}}) {
        ansicht(2, 300, 400);
        reiter->setCurrentIndex(1);
        const int vorher = neuzeichnungen;
        ausschnitt_setzen(r.x1, r.y1, r.x2, r.y2);
        EXPECT_EQ(pixelgroesse, 2);
        EXPECT_EQ(ansichtlinks, 300);
        EXPECT_EQ(ansichtoben, 400);
        EXPECT_EQ(neuzeichnungen, vorher + 1);
        EXPECT_EQ(reiter->currentIndex(), 0);
    }
}

TEST_F(AnsichtTest, GesamtesBlattMitRand)
{
    struct Blatt {
        int32_t l, o;
        double b, h;
    };
    // The sheet is shown with a margin of 15 units left and right and 10 above and below. The
    // scroll bars take the origin truncated to int as value and the visible extent, rounded, as
    // page step.
    for (const Blatt bl : {Blatt{4790, 4852, 420, 297}, Blatt{4895, 4852, 210, 297},
                           Blatt{4406, 4580, 1189, 841}}) {
        blattlinks = bl.l;
        blattoben = bl.o;
        blattbreite = bl.b;
        blatthoehe = bl.h;
        gesamtesblattzeigen();
        const double x1 = bl.l - 15, y1 = bl.o - 10, x2 = bl.l + bl.b + 15, y2 = bl.o + bl.h + 10;
        EXPECT_DOUBLE_EQ(pixelgroesse, std::max((x2 - x1) / 800, (y2 - y1) / 600));
        EXPECT_LE(ansichtlinks, x1);
        EXPECT_LE(ansichtoben, y1);
        EXPECT_GE(ansichtlinks + 800 * pixelgroesse, x2 - 0.5);
        EXPECT_GE(ansichtoben + 600 * pixelgroesse, y2 - 0.5);
        EXPECT_EQ(hbalken->value(), int(ansichtlinks));
        EXPECT_EQ(vbalken->value(), int(ansichtoben));
        EXPECT_EQ(hbalken->pageStep(), Round(800 * pixelgroesse));
        EXPECT_EQ(vbalken->pageStep(), Round(600 * pixelgroesse));
    }
    // The sheet's globals are cleared so later tests see no sheet.
    blattlinks = blattoben = 0;
    blattbreite = blatthoehe = 0;
}

TEST_F(AnsichtTest, RollbalkenFolgenDerAnsichtUndZeichnenBeimAnsichtsaufrufNichtNeu)
{
    // At pixel size 2 the visible extent is 1600 by 1200 units, which become the page steps.
    ansicht(2, 1234, 2345);
    rollbalken_setzen(nullptr);
    EXPECT_EQ(hbalken->value(), 1234);
    EXPECT_EQ(vbalken->value(), 2345);
    EXPECT_EQ(hbalken->pageStep(), 1600);
    EXPECT_EQ(vbalken->pageStep(), 1200);
    EXPECT_EQ(hbalken->singleStep(), 51); // round(400 / 8 + 1)
    EXPECT_EQ(neuzeichnungen, 1);
    // While ansichtaufrufaktiv is set, the scroll bars still follow the view but no redraw is
    // counted.
    ansichtaufrufaktiv = 1;
    ansicht(1, 100, 200);
    rollbalken_setzen(nullptr);
    ansichtaufrufaktiv = 0;
    EXPECT_EQ(hbalken->value(), 100);
    EXPECT_EQ(vbalken->value(), 200);
    EXPECT_EQ(neuzeichnungen, 1);
}

TEST_F(AnsichtTest, RollbalkensperreWaehrendDesSetzens)
{
    // Records rollbalkensperre each time the horizontal bar reports a new value. A handler sees
    // the lock set while rollbalken_setzen moves the bar, and it is cleared once the call returns.
    std::vector<uint8_t> gesehen;
    QObject::connect(hbalken, &QScrollBar::valueChanged,
                     [&] { gesehen.push_back(rollbalkensperre); });
    ansicht(1, 500, 500);
    rollbalken_setzen(nullptr);
    ASSERT_EQ(gesehen.size(), 1u);
    EXPECT_EQ(gesehen[0], 1);
    EXPECT_EQ(rollbalkensperre, 0);
}

TEST_F(AnsichtTest, AusdehnungAllerElementeOderDerAktivenEbene)
{
    linie(1000, 2000, 3000, 2600, 1);
    const int32_t zweite = linie(6000, 7000, 6500, 7400, 2);
    linie(2000, 2100, 2500, 2200, 1);
    // The user's selection and fence are the same afterwards.
    auswahlmarken[size_t(zweite)] = 1;
    auswahl_aktualisieren();
    zaunaktiv = 1;
    zaungezeichnet = 1;
    zaunpunktanzahl = 2;
    zaunpunktex.assign(3, 0);
    zaunpunktey.assign(3, 0);
    gefundenesobjekt = zweite;

    // Without an action, the extents cover all elements with 10 units of margin on each side:
    // 1000..6500 across and 2000..7400 down, hence the 20 added to each span.
    ausdehnungzeigen(nullptr);
    EXPECT_DOUBLE_EQ(pixelgroesse, std::max((6500 - 1000 + 20) / 800.0, (7400 - 2000 + 20) / 600.0));
    EXPECT_LE(ansichtlinks, 990);
    EXPECT_LE(ansichtoben, 1990);
    EXPECT_GE(ansichtlinks + 800 * pixelgroesse, 6509.5);
    EXPECT_GE(ansichtoben + 600 * pixelgroesse, 7409.5);
    EXPECT_EQ(auswahlmarken[size_t(zweite)], 1);
    EXPECT_EQ(auswahlmarken[1], 0);
    EXPECT_EQ(auswahlvorhanden, 1);
    EXPECT_EQ(gefundenesobjekt, zweite);

    QAction ebenezeigen;
    ebenezeigen.setObjectName(QStringLiteral("AllesZeigen1"));
    auswahlmarken[size_t(zweite)] = 0;
    auswahl_aktualisieren();
    // The action named AllesZeigen1 limits the extents to the active layer, here the lines on
    // layer 1: 1000..3000 across and 2000..2600 down.
    ausdehnungzeigen(&ebenezeigen);
    EXPECT_DOUBLE_EQ(pixelgroesse, std::max((3000 - 1000 + 20) / 800.0, (2600 - 2000 + 20) / 600.0));
    EXPECT_EQ(ansichtlinks, 990);

    // Checks that showing the extents selected no element.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        EXPECT_EQ(auswahlmarken[size_t(i)], 0) << i;
    EXPECT_EQ(zaunaktiv, 1);
    EXPECT_EQ(zaungezeichnet, 1);
    EXPECT_EQ(zaunpunktanzahl, 2);
}

TEST_F(AnsichtTest, AusdehnungEinerLeerenEbeneZeigtDasBlatt)
{
    blattlinks = 4790;
    blattoben = 4852;
    blattbreite = 420;
    blatthoehe = 297;
    linie(1000, 1000, 2000, 2000, 2);
    QAction ebenezeigen;
    ebenezeigen.setObjectName(QStringLiteral("AllesZeigen1"));
    // Layer 1 holds nothing, so the sheet is shown with 10 units of margin on each side: 420 + 20
    // = 440, 297 + 20 = 317, and a left edge of 4790 − 10 = 4780.
    ausdehnungzeigen(&ebenezeigen);
    EXPECT_DOUBLE_EQ(pixelgroesse, std::max(440 / 800.0, 317 / 600.0));
    EXPECT_EQ(ansichtlinks, 4780);
    EXPECT_EQ(auswahlmarken[1], 0);
    EXPECT_EQ(auswahlvorhanden, 0);
    blattlinks = blattoben = 0;
    blattbreite = blatthoehe = 0;
}

namespace {

// The running command's points in drawing units, to compare across a change of the view.
struct Befehlspunkte {
    double punkte[8];
    std::vector<double> liste;
    double radiusx, radiusy, abstand, abstand2, referenzx, referenzy;
};

// Pixel coordinates become drawing units as pixel · pixel size + origin, with even slots x against
// ansichtlinks and odd slots y against ansichtoben. Lengths and the reference point are only
// scaled. The point list is read from index 1 to listenende.
Befehlspunkte befehlspunkte_lesen(int listenende)
{
    const double p = pixelgroesse;
    Befehlspunkte b{};
    const double *pk[8] = {&punktx1, &punkty1, &punktx2, &punkty2,
                           &punktx3, &punkty3, &punktx4, &punkty4};
    for (int k = 0; k < 8; ++k)
        b.punkte[k] = *pk[k] * p + (k % 2 ? ansichtoben : ansichtlinks);
    for (int i = 1; i <= listenende; ++i) {
        b.liste.push_back(punktlistex[size_t(i)] * p + ansichtlinks);
        b.liste.push_back(punktlistey[size_t(i)] * p + ansichtoben);
    }
    b.radiusx = radiusx * p;
    b.radiusy = radiusy * p;
    b.abstand = abstand * p;
    b.abstand2 = abstand2 * p;
    b.referenzx = referenzpunktx * p;
    b.referenzy = referenzpunkty * p;
    return b;
}

// A running command with tool code 3, its points in pixels, some off the surface (x −20, y 700),
// and four entries in the point list from index 1.
void befehl_beginnen()
{
    werkzeugcode = 3;
    punktx1 = 100.5, punkty1 = 200.25, punktx2 = 333, punkty2 = 44;
    punktx3 = -20, punkty3 = 700, punktx4 = 799, punkty4 = 1;
    punktanzahl = 3;
    for (int i = 1; i <= 4; ++i) {
        punktlistex[size_t(i)] = 50.0 * i + 0.25;
        punktlistey[size_t(i)] = 30.0 * i;
    }
    radiusx = 40, radiusy = 25, abstand = 12, abstand2 = 7;
    referenzpunktx = 3100, referenzpunkty = 3200;
}

struct Ansichtswechsel {
    const char *name;
    std::function<void()> wechsel;
    int listenende;      // entries of the point list carried over
    bool laengen;        // abstand and abstand2 carried over
};

class BefehlTest : public AnsichtTest, public ::testing::WithParamInterface<Ansichtswechsel> {};

// The rectangle and whole-sheet changes carry over only three list entries and neither length.
// Showing the extents carries all four entries but not the lengths.
const Ansichtswechsel wechsel[] = {
    {"vergroessern", [] { vergroessern(nullptr); }, 4, true},
    {"verkleinern", [] { verkleinern(nullptr); }, 4, true},
    {"cursorvergroessern", [] { cursorvergroessern(nullptr, 2); }, 4, true},
    {"cursorverkleinern", [] { cursorverkleinern(nullptr, 1.414); }, 4, true},
    {"ausschnitt", [] { ausschnitt_setzen(2000, 1000, 4000, 5000); }, 3, false},
    {"gesamtesblatt",
     [] {
         blattlinks = 4790, blattoben = 4852, blattbreite = 420, blatthoehe = 297;
         gesamtesblattzeigen();
     },
     3, false},
    {"ausdehnung", [] { ausdehnungzeigen(nullptr); }, 4, false},
};

} // namespace

TEST_P(BefehlTest, PunkteBehaltenIhreZeichnungspositionen)
{
    linie(3000, 3000, 3500, 3800);
    ansicht(1.0, 3000, 3000);
    cursor_auf(300, 200);
    befehl_beginnen();
    const Befehlspunkte vorher = befehlspunkte_lesen(GetParam().listenende);
    const double p0 = pixelgroesse;
    GetParam().wechsel();
    // Stops the case if the view change left the pixel size alone, because the comparisons would
    // then prove nothing.
    ASSERT_NE(pixelgroesse, p0);
    const Befehlspunkte nachher = befehlspunkte_lesen(GetParam().listenende);
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(nachher.punkte[k], vorher.punkte[k], 1e-9) << k;
    ASSERT_EQ(nachher.liste.size(), vorher.liste.size());
    for (size_t i = 0; i < vorher.liste.size(); ++i)
        EXPECT_NEAR(nachher.liste[i], vorher.liste[i], 1e-9) << i;
    EXPECT_NEAR(nachher.radiusx, vorher.radiusx, 1e-9);
    EXPECT_NEAR(nachher.radiusy, vorher.radiusy, 1e-9);
    if (GetParam().laengen) {
        EXPECT_NEAR(nachher.abstand, vorher.abstand, 1e-9);
        EXPECT_NEAR(nachher.abstand2, vorher.abstand2, 1e-9);
    }
    // The reference point is scaled in single precision.
    EXPECT_NEAR(nachher.referenzx, vorher.referenzx, 1e-3);
    EXPECT_NEAR(nachher.referenzy, vorher.referenzy, 1e-3);
    // Clears the sheet set by the "gesamtesblatt" case.
    blattlinks = blattoben = 0;
    blattbreite = blatthoehe = 0;
}

INSTANTIATE_TEST_SUITE_P(Ansicht, BefehlTest, ::testing::ValuesIn(wechsel),
                         [](const auto &info) { return std::string(info.param.name); });

// With tool code 310 a zoom step leaves the points, the fourth measure point, the distance and the
// arc angles unchanged in pixels. With codes 311 and 312 the points are converted while abstand
// keeps its pixel value of 12.
TEST_F(AnsichtTest, WinkelbemassungBehaeltIhrePunkteUndMassketteIhrenAbstand)
{
    ansicht(1.0, 3000, 3000);
    befehl_beginnen();
    werkzeugcode = 310;
    masspunktx4 = 77, masspunkty4 = 88;
    bogenstartwinkel = 10, bogenendwinkel = 80;
    vergroessern(nullptr);
    EXPECT_EQ(punktx1, 100.5);
    EXPECT_EQ(punkty1, 200.25);
    EXPECT_EQ(punktx3, -20);
    EXPECT_EQ(punkty3, 700);
    EXPECT_EQ(masspunktx4, 77);
    EXPECT_EQ(abstand, 12);
    EXPECT_EQ(bogenstartwinkel, 10);
    EXPECT_EQ(bogenendwinkel, 80);
    for (const uint16_t code : {311, 312}) {
        befehl_beginnen();
        werkzeugcode = code;
        verkleinern(nullptr);
        EXPECT_EQ(abstand, 12) << code;
        EXPECT_NE(punktx1, 100.5) << code;
    }
}

TEST_F(AnsichtTest, ZentrierenBleibtInDerWelt)
{
    struct Fall {
        double x, y, links, oben;
    };
    // At pixel size 2 the view spans 1600 by 1200 units. zentriere keeps it inside the world
    // 0..10000: centring on (5000, 5000) gives an origin of (4200, 4400), and (−500, 20000) is
    // held at (0, 8800).
    ansicht(2, 0, 0);
    for (const Fall f : {Fall{0, 0, 0, 0}, Fall{10000, 10000, 10000 - 1600, 10000 - 1200},
                         Fall{5000, 5000, 4200, 4400}, Fall{-500, 20000, 0, 10000 - 1200}}) {
        zentriere(nullptr, f.x, f.y);
        EXPECT_EQ(ansichtlinks, f.links);
        EXPECT_EQ(ansichtoben, f.oben);
        EXPECT_EQ(hbalken->value(), int(f.links));
    }
}
