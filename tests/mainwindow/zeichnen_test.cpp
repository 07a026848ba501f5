// The repaint through the back buffer: a drawing appears on the surface, a partial repaint
// touches only its dirty rectangle, scrolling shifts the picture and redraws the strip.
#include "fenstertest.h"

#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bildaufbau.h"
#include "kernel/blaetter.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/werkzeug.h"
#include "kernel/darstellungsfarben.h"
#include "platform/zeichenflaeche.h"
#include "view/zoom.h"
#include "view/overlays.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>

#include <cmath>

namespace {

constexpr int32_t rot = RGB(255, 0, 0);
constexpr int32_t gruen = RGB(0, 160, 0);
constexpr int32_t blau = RGB(0, 0, 255);

} // namespace

TEST_F(FensterTest, LinienBoegenUndPolygoneErscheinenNachDemNeuzeichnen)
{
    linie(20, 30, 220, 30, rot);
    linie(40, 60, 40, 200, rot);
    kreis(300, 150, 60, gruen);
    kreis(150, 300, 40, gruen, 0, 90); // the quarter from east to north
    polygon({{400, 60}, {520, 60}, {520, 180}, {400, 180}}, blau);

    const QImage vorher = bildschirm();
    EXPECT_EQ(pixel_der_farbe(vorher, vorher.rect(), rot), 0);
    teilneuzeichnen = 0;
    fenster->Figurzeichnen();
    const QImage bild = bildschirm();

    struct Punkt {
        const char *was;
        int x, y;
        int32_t farbe;
    };
    const Punkt punkte[] = {
        {"waagrechte Linie", 120, 30, rot},       {"senkrechte Linie", 40, 130, rot},
        {"Kreis Osten", 360, 150, gruen},         {"Kreis Westen", 240, 150, gruen},
        {"Kreis Norden", 300, 90, gruen},         {"Kreis Sueden", 300, 210, gruen},
        {"Viertelbogen Osten", 190, 300, gruen},  {"Viertelbogen Norden", 150, 260, gruen},
        {"Polygon oben", 460, 60, blau},          {"Polygon rechts", 520, 120, blau},
        {"Polygon unten", 460, 180, blau},
    };
    for (const Punkt &p : punkte)
        EXPECT_TRUE(farbe_nahe(bild, p.x, p.y, p.farbe)) << p.was;
    // An outline polygon stays open: no edge back to its first point.
    EXPECT_FALSE(farbe_nahe(bild, 400, 120, blau, 2));
    // The quarter arc leaves the other three quarters of its circle empty.
    EXPECT_FALSE(farbe_nahe(bild, 110, 300, gruen, 2));
    EXPECT_FALSE(farbe_nahe(bild, 150, 340, gruen, 2));
    // The back buffer holds the same picture.
    EXPECT_TRUE(farbe_nahe(fenster->bildpuffer.Bild(), 120, 30, rot));
    EXPECT_EQ(zeichenflaechenbreite, breite());
    EXPECT_EQ(zeichenflaechenhoehe, hoehe());
}

// Drawing straight onto the surface gives the same picture as through the back buffer.
TEST_F(FensterTest, OhnePufferWirdDirektGezeichnet)
{
    linie(20, 30, 220, 30, rot);
    pufferzeichnen = 0;
    fenster->Figurzeichnen();
    EXPECT_TRUE(farbe_nahe(bildschirm(), 120, 30, rot));
    EXPECT_FALSE(farbe_nahe(fenster->bildpuffer.Bild(), 120, 30, rot));
}

TEST_F(FensterTest, TeilneuzeichnenBeruehrtNurDasRechteck)
{
    fenster->Figurzeichnen();
    // A line across the whole surface that is in the store but not yet on the screen.
    linie(0, 100, breite(), 100, rot);
    const QImage vorher = bildschirm();

    // The dirty rectangle in scaled units; the repaint widens it by 20 pixels.
    neuzeichnenlinks = 200;
    neuzeichnenoben = 80;
    neuzeichnenrechts = 300;
    neuzeichnenunten = 120;
    teilneuzeichnen = 1;
    fenster->Figurzeichnen();
    const QImage nachher = bildschirm();

    EXPECT_EQ(teilneuzeichnen, 0);
    EXPECT_EQ(neuzeichnenlinks, 180);
    EXPECT_EQ(neuzeichnenrechts, 320);
    const QRect innen(180, 60, 140, 80);
    for (int x = 0; x < breite(); ++x)
        EXPECT_EQ(farbe_nahe(nachher, x, 100, rot, 0), innen.contains(x, 100)) << "x " << x;
    // Nothing outside the widened rectangle changed.
    for (int y = 0; y < hoehe(); y += 3)
        for (int x = 0; x < breite(); x += 3)
            if (!innen.contains(x, y))
                ASSERT_EQ(nachher.pixel(x, y), vorher.pixel(x, y)) << x << ", " << y;
    // The next full repaint reaches the whole surface again.
    fenster->Figurzeichnen();
    EXPECT_TRUE(farbe_nahe(bildschirm(), 10, 100, rot, 0));
    EXPECT_TRUE(farbe_nahe(bildschirm(), breite() - 10, 100, rot, 0));
}

// The reference-point cross is drawn into the back buffer and reaches the surface with the
// rest of the picture, on a whole repaint and on a partial one round it.
TEST_F(FensterTest, ReferenzpunktErscheintMitDemBild)
{
    linie(20, 30, 220, 30, rot);
    referenzpunktx = 300;
    referenzpunkty = 200;
    referenzpunktanzeigen = 1;
    for (const bool teil : {false, true}) {
        SCOPED_TRACE(teil ? "Teil" : "ganz");
        if (teil) {
            neuzeichnenlinks = 290;
            neuzeichnenoben = 190;
            neuzeichnenrechts = 310;
            neuzeichnenunten = 210;
        }
        teilneuzeichnen = teil ? 1 : 0;
        fenster->Figurzeichnen();
        const QImage bild = bildschirm();
        EXPECT_NE(bild.pixel(300, 200) & 0xFFFFFFu, 0xFFFFFFu);
        EXPECT_TRUE(farbe_nahe(bild, 120, 30, rot, 0));
        EXPECT_EQ(bild, fenster->bildpuffer.Bild().copy(bild.rect()).convertToFormat(bild.format()));
    }
    referenzpunktanzeigen = 0;
}

TEST_F(FensterTest, OhneOptimierungWirdImmerGanzNeuGezeichnet)
{
    fenster->Figurzeichnen();
    linie(0, 100, breite(), 100, rot);
    optimiertzeichnen = 0;
    neuzeichnenlinks = 200;
    neuzeichnenoben = 80;
    neuzeichnenrechts = 300;
    neuzeichnenunten = 120;
    teilneuzeichnen = 1;
    fenster->Figurzeichnen();
    EXPECT_TRUE(farbe_nahe(bildschirm(), 10, 100, rot, 0));
}

// The renderer works on the point list: a running command keeps its points and its preview
// flag through a repaint.
TEST_F(FensterTest, NeuzeichnenBehaeltDiePunkteDesBefehls)
{
    punktanzahl = 3;
    for (size_t k = 0; k <= 3; ++k) {
        punktlistex[k] = 10.5 * double(k);
        punktlistey[k] = -3.25 * double(k);
    }
    vorschaumodus = 1;
    polygon({{10, 10}, {90, 10}, {50, 70}}, blau);
    punktanzahl = 3;
    for (size_t k = 0; k <= 3; ++k) {
        punktlistex[k] = 10.5 * double(k);
        punktlistey[k] = -3.25 * double(k);
    }
    fenster->Figurzeichnen();
    EXPECT_EQ(punktanzahl, 3);
    for (size_t k = 0; k <= 3; ++k) {
        EXPECT_EQ(punktlistex[k], 10.5 * double(k));
        EXPECT_EQ(punktlistey[k], -3.25 * double(k));
    }
    EXPECT_EQ(vorschaumodus, 1);
    vorschaumodus = 0;
}

TEST_F(FensterTest, EinzelnesObjektWirdUeberDasBildGezeichnet)
{
    linie(20, 30, 220, 30, rot);
    fenster->Figurzeichnen();
    const int32_t neu = linie(20, 50, 220, 50, blau);
    fenster->objektzeichnen(neu, 0);
    // Without the copy only the back buffer has it.
    EXPECT_FALSE(farbe_nahe(bildschirm(), 120, 50, blau, 0));
    EXPECT_TRUE(farbe_nahe(fenster->bildpuffer.Bild(), 120, 50, blau, 0));
    fenster->objektzeichnen(neu, 1);
    EXPECT_TRUE(farbe_nahe(bildschirm(), 120, 50, blau, 0));
    EXPECT_TRUE(farbe_nahe(bildschirm(), 120, 30, rot, 0));
}

struct Rollfall {
    const char *name;
    bool waagrecht;
    int schritt; // pixels the view moves (positive: right or down)
};

class Rollen : public FensterTest, public ::testing::WithParamInterface<Rollfall> {};

TEST_P(Rollen, VerschiebtDasBildUndZeichnetDenStreifen)
{
    const Rollfall f = GetParam();
    pixelgroesse = 0.5;
    ansichtlinks = 100;
    ansichtoben = 100;
    rollbalkensperre = 1;
    fenster->hscrollbar->setValue(100);
    fenster->vscrollbar->setValue(100);
    rollbalkensperre = 0;
    const int w = breite(), h = hoehe();
    // The creators take surface pixels of the current view. A diagonal through the visible
    // area, and a line half a step outside the view in the direction of the scroll.
    linie(0, 0, w, h, blau);
    const double rand = std::abs(f.schritt) / 2.0;
    if (f.waagrecht) {
        const double x = f.schritt > 0 ? w + rand : -rand;
        linie(x, 10, x, h - 10, rot);
    } else {
        const double y = f.schritt > 0 ? h + rand : -rand;
        linie(10, y, w - 10, y, rot);
    }
    fenster->Timer6Timer(); // no hatches in view: the scroll may shift the picture
    teilneuzeichnen = 0;
    fenster->Figurzeichnen();
    const QImage vorher = bildschirm();
    EXPECT_EQ(pixel_der_farbe(vorher, vorher.rect(), rot), 0);
    // Not drawn yet and away from the strip: a shift does not bring it to the screen.
    linie(w / 2 - 20, h / 2, w / 2 + 20, h / 2, gruen);

    punktx1 = 300;
    punkty1 = 200;
    QScrollBar *balken = f.waagrecht ? fenster->hscrollbar : fenster->vscrollbar;
    balken->setValue(100 + int(f.schritt * 0.5));
    const QImage nachher = bildschirm();

    EXPECT_EQ(f.waagrecht ? ansichtlinks : ansichtoben, 100 + f.schritt * 0.5);
    // The command's point stays on its drawing position.
    EXPECT_DOUBLE_EQ(f.waagrecht ? punktx1 : punkty1, (f.waagrecht ? 300 : 200) - f.schritt);
    // The picture moved; the uncovered strip shows what came into view.
    const int dx = f.waagrecht ? f.schritt : 0, dy = f.waagrecht ? 0 : f.schritt;
    int verglichen = 0;
    for (int y = 2; y < h - 2; y += 2)
        for (int x = 2; x < w - 2; x += 2) {
            const int qx = x + dx, qy = y + dy;
            if (qx < 2 || qy < 2 || qx >= w - 2 || qy >= h - 2)
                continue;
            ASSERT_EQ(nachher.pixel(x, y), vorher.pixel(qx, qy)) << x << ", " << y;
            ++verglichen;
        }
    EXPECT_GT(verglichen, 1000);
    EXPECT_GT(pixel_der_farbe(nachher, nachher.rect(), rot), 10);
    EXPECT_EQ(pixel_der_farbe(nachher, nachher.rect(), gruen), 0);
    // Hatches in view make every scroll a full repaint.
    fenster->findChild<QAction *>(QStringLiteral("Schraffuren1"))->setChecked(true);
    fenster->menuepunkt_suchen(fenster->menuepunkt_suchen(nullptr, QStringLiteral("A&uswahl aller sichtbaren"))->menu(),
                               QStringLiteral("&Schraffuren"))->setEnabled(true);
    balken->setValue(balken->value() + 2);
    EXPECT_GT(pixel_der_farbe(bildschirm(), bildschirm().rect(), gruen), 20);
}

INSTANTIATE_TEST_SUITE_P(Richtungen, Rollen,
                         ::testing::Values(Rollfall{"rechts", true, 40}, Rollfall{"links", true, -40},
                                           Rollfall{"runter", false, 30}, Rollfall{"hoch", false, -30}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST_F(FensterTest, RollenUmNullPixelZeichnetNichts)
{
    pixelgroesse = 4;
    ansichtlinks = 100;
    rollbalkensperre = 1;
    fenster->hscrollbar->setValue(100);
    rollbalkensperre = 0;
    linie(100, 10, 100 + breite() * 4, 10, rot);
    fenster->Timer6Timer();
    fenster->Figurzeichnen();
    const QImage vorher = bildschirm();
    linie(100, 40, 100 + breite() * 4, 40, rot); // not yet drawn
    fenster->hscrollbar->setValue(101);          // 101 / 4 rounds to the same pixel
    EXPECT_EQ(ansichtlinks, 101);
    EXPECT_EQ(bildschirm(), vorher);
}

TEST_F(FensterTest, RollenBisZumEndeHaeltDenRandDerWelt)
{
    fenster->hscrollbar->setValue(10000);
    EXPECT_EQ(ansichtlinks, 10000 - breite() * pixelgroesse);
    fenster->vscrollbar->setValue(10000);
    EXPECT_EQ(ansichtoben, 10000 - hoehe() * pixelgroesse);
}

// With the bars set by code the handlers only follow the view.
TEST_F(FensterTest, GesperrteRollbalkenZeichnenNicht)
{
    fenster->Figurzeichnen();
    linie(0, 100, 10000, 100, rot);
    rollbalkensperre = 1;
    fenster->hscrollbar->setValue(50);
    rollbalkensperre = 0;
    EXPECT_EQ(ansichtlinks, 50);
    EXPECT_EQ(pixel_der_farbe(bildschirm(), bildschirm().rect(), rot), 0);
}

// Sheet frames: the binding margin and the fold marks of a large sheet.
struct Blattfall {
    const char *name;
    double breite, hoehe;
    uint8_t heftrand;
    bool rand_links; // 20 mm margin on the left, else at the top
};

class Blattrahmen : public FensterTest, public ::testing::WithParamInterface<Blattfall> {};

TEST_P(Blattrahmen, HeftrandLiegtLinksOderOben)
{
    const Blattfall f = GetParam();
    layoutmodus = 1;
    blattrandanzeigen = 1;
    heftrandlinks = f.heftrand;
    blattbreite = f.breite;
    blatthoehe = f.hoehe;
    blattlinks = 100;
    blattoben = 100;
    pixelgroesse = 1;
    ansichtlinks = 80;
    ansichtoben = 80;
    fenster->Figurzeichnen();
    const QImage bild = bildschirm();
    // Pixel of the sheet's point (x, y), with the view starting 20 units before the sheet.
    const auto schwarz = [&bild](double x, double y) { return farbe_nahe(bild, int(x) + 20, int(y) + 20, clBlack, 0); };
    if (f.rand_links) {
        EXPECT_TRUE(schwarz(20, f.hoehe / 2));
        EXPECT_TRUE(schwarz(5, f.hoehe / 2) == false);
    } else {
        EXPECT_TRUE(schwarz(f.breite / 2, 20));
        EXPECT_TRUE(schwarz(f.breite / 2, 5) == false);
    }
    heftrandlinks = 0;
}

INSTANTIATE_TEST_SUITE_P(Formate, Blattrahmen,
                         ::testing::Values(Blattfall{"A4hoch", 210, 297, 0, true},
                                           Blattfall{"A4quer", 297, 210, 0, false},
                                           Blattfall{"A4querMitHeftrand", 297, 210, 1, true},
                                           Blattfall{"A3quer", 420, 297, 0, true},
                                           Blattfall{"A3hoch", 297, 420, 0, false}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST_F(FensterTest, FaltmarkenEinesA0Blatts)
{
    layoutmodus = 1;
    blattrandanzeigen = 1;
    blattbreite = 1189;
    blatthoehe = 841;
    blattlinks = 100;
    blattoben = 100;
    pixelgroesse = 2;
    ansichtlinks = 100 - 20;
    ansichtoben = 100 - 20;
    fenster->Figurzeichnen();
    const QImage bild = bildschirm();
    // A tick of 5 mm down from the top edge: the pixel row between the sheet's edge (row 10)
    // and the frame (5 mm in, row 12) is black at a mark and white between marks.
    const auto marke_bei = [&bild](double x) {
        const int spalte = int(std::lround((100 + x - 80) / 2));
        return farbe_nahe(bild, spalte, 11, clBlack, 0) || farbe_nahe(bild, spalte - 1, 11, clBlack, 0) ||
               farbe_nahe(bild, spalte + 1, 11, clBlack, 0);
    };
    for (double marke : {210.0, 400.0, 590.0, 780.0, 999.0, 889.5}) {
        if (std::lround((100 + marke - 80) / 2) >= breite())
            continue;
        EXPECT_TRUE(marke_bei(marke)) << marke;
    }
    EXPECT_FALSE(marke_bei(300));
    EXPECT_FALSE(marke_bei(700));
    // Cross marks 297 mm apart up from the bottom: 20 mm from the left edge at T + 544.
    EXPECT_TRUE(farbe_nahe(bild, int((100 + 10 - ansichtlinks) / pixelgroesse),
                           int(std::lround((100 + 544 - ansichtoben) / pixelgroesse)), clBlack, 1));
}
