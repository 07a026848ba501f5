// The render through the spatial index against the walk over every element: random drawings
// (line styles, pens, line ends, fills, groups, layers, undone and selected elements, shapes
// that span the window without meeting it), random views, culling windows and targets give
// the same image pixel for pixel, with edits between the views.
#include "rendertest.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "kernel/clipping.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/raumindex.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "render/linienenden.h"
#include "render/musterlinien.h"
#include "render/renderer.h"
#include "render/sichtbarkeit.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "testfenster.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

class Zeichenindex : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderzustand_zuruecksetzen();
        raumindexaus = 0;
        raumindex_freigeben();
        sichtbarkeit = ebenensichtbarkeit;
        for (size_t p = 1; p < stiftbreiten.size(); ++p)
            stiftbreiten[p] = int32_t(2500 * p);
    }
    void TearDown() override
    {
        raumindexaus = 0;
        ebenensichtbarkeit = sichtbarkeit;
        renderzustand_zuruecksetzen();
    }
    TTestfenster dienste;
    std::array<std::array<uint8_t, 65>, 65> sichtbarkeit{};
};

using Zufall = std::mt19937;

double zahl(Zufall &z, double a, double b) { return std::uniform_real_distribution<double>(a, b)(z); }

constexpr int16_t linienstile[] = {1, 2, 3, 4, 5, 7, 11, 50, 55, 60, 65, 71, 91, 97, 103, 117, 120};

void polygonpunkte_wuerfeln(Zufall &z, double x, double y, double d, bool ueberspannt)
{
    punktliste_platz(8);
    punktanzahl = uint16_t(3 + z() % 3);
    for (int32_t k = 0; k < punktanzahl; ++k) {
        punktlistex[size_t(k)] = x + zahl(z, -d, d);
        punktlistey[size_t(k)] = y + zahl(z, -d, d);
    }
    if (ueberspannt) {
        // Far above and far below on one side: drawn wherever it lies left or right.
        punktlistey[0] = -2000;
        punktlistey[1] = 2000;
    }
}

int32_t flaeche_fuellen(Zufall &z, int32_t i)
{
    rand_setzen(i, uint8_t(z() % 2));
    fuellfarbe_setzen(i, int32_t(z() % 0xFFFFFF));
    if (z() % 4 == 0)
        transparenz_setzen(i, uint8_t(z() % 200));
    return i;
}

// A fresh drawing: pen widths, layers 1 to 3 shown or not.
void neue_zeichnung(Zufall &z)
{
    renderzustand_zuruecksetzen();
    for (size_t p = 1; p < stiftbreiten.size(); ++p)
        stiftbreiten[p] = int32_t(2500 * p);
    ebenenanzeigemodus = 2;
    for (uint8_t e = 1; e <= 3; ++e)
        ebenensichtbarkeit[0][e] = uint8_t(z() % 2);
}

// Some elements on another layer, undone or selected.
void merkmale_wuerfeln(Zufall &z, int32_t i)
{
    if (z() % 5 == 0)
        ebene_setzen(i, uint8_t(1 + z() % 3));
    if (z() % 15 == 0)
        undozustand_setzen(i, int8_t(undostufe + 1));
    if (z() % 12 == 0) {
        auswahlmarke_setzen(i, 1);
        auswahlvorhanden = 1;
    }
}

void element(Zufall &z)
{
    const double x = zahl(z, -100, 500), y = zahl(z, -100, 400), d = zahl(z, 1, 80);
    const int32_t farbe = int32_t(z() % 0xFFFFFF);
    zeichenstift = uint8_t(z() % 6);
    switch (z() % 12) {
    case 0:
        linienstil = int16_t(z() % 3 == 0 ? -1 : 1 + z() % 5);
        bogen_anlegen(farbe, x, y, d, d * zahl(z, 0.3, 1), float(z() % 360), float(z() % 2 ? 360 : z() % 360),
                      float(z() % 90));
        if (linienstil < 0)
            flaeche_fuellen(z, objektanzahl);
        lebendig(objektanzahl);
        break;
    case 1:
    case 2: {
        const bool gefuellt = z() % 2;
        polygonpunkte_wuerfeln(z, x, y, d, z() % 3 == 0);
        linienstil = int16_t(gefuellt ? -1 : 1 + z() % 5);
        polygon_anlegen(farbe);
        if (gefuellt)
            flaeche_fuellen(z, objektanzahl);
        lebendig(objektanzahl);
        break;
    }
    case 3:
        linienstil = int16_t(1 + z() % 5);
        bezier_anlegen(farbe, x, y, x + zahl(z, -d, d), y + zahl(z, -d, d), x + zahl(z, -d, d),
                       y + zahl(z, -d, d), x + zahl(z, -d, d), y + zahl(z, -d, d));
        lebendig(objektanzahl);
        break;
    case 4:
        polygonpunkte_wuerfeln(z, x, y, d, z() % 3 == 0);
        verlauf_anlegen(uint8_t(1 + z() % 3), farbe, int32_t(z() % 0xFFFFFF), 0, 0);
        lebendig(objektanzahl);
        break;
    case 5: {
        neuergruppenname = z() % 2 ? QStringLiteral("SYM Tür") : QStringLiteral("Gruppe");
        gruppenanfang_anlegen();
        lebendig(objektanzahl);
        const int n = 1 + int(z() % 3);
        for (int k = 0; k < n; ++k) {
            linienstil = 1;
            linie_anlegen(farbe, x + zahl(z, -d, d), y + zahl(z, -d, d), x + zahl(z, -d, d), y + zahl(z, -d, d));
            lebendig(objektanzahl);
        }
        gruppenende_anlegen();
        gruppenausdehnung_aktualisieren(lebendig(objektanzahl));
        break;
    }
    case 6:
        linienstil = 1;
        mauerkante_anlegen(farbe, x, y, x + zahl(z, -d, d), y + zahl(z, -d, d));
        lebendig(objektanzahl);
        break;
    default: {
        const int16_t stil = linienstile[z() % std::size(linienstile)];
        const double l = z() % 8 == 0 ? 600 : d;
        const int32_t i = testlinie(x, y, x + zahl(z, -l, l), y + zahl(z, -l, l), stil, zeichenstift, farbe);
        if (z() % 4 == 0)
            linienenden_setzen(i, uint8_t(1 + z() % 20 + 96 * (z() % 2)), uint8_t(z() % 20));
        break;
    }
    }
    linienstil = 1;
    merkmale_wuerfeln(z, objektanzahl);
}

struct TAnsicht {
    double ox, oy, ps;
    int32_t links, oben, rechts, unten;
};

TAnsicht ansicht_wuerfeln(Zufall &z, int breite, int hoehe)
{
    TAnsicht a{zahl(z, -150, 450), zahl(z, -150, 350), 0, 0, 0, breite, hoehe};
    a.ps = std::pow(10.0, zahl(z, -1, 0.6));
    if (z() % 3 == 0) {
        // A strip uncovered by scrolling.
        a.links = int32_t(z() % uint32_t(breite / 2));
        a.oben = int32_t(z() % uint32_t(hoehe / 2));
        a.rechts = a.links + 1 + int32_t(z() % uint32_t(breite / 2));
        a.unten = a.oben + 1 + int32_t(z() % uint32_t(hoehe / 2));
    }
    return a;
}

// White by the pixel value: filling by colour paints, which a 24-bit image refuses while the
// canvas's painter is open on it.
void weiss(QImage &bild) { bild.fill(0xFFFFFFFFu); }

QImage zeichnen(TCanvas &c, QImage &bild, const TAnsicht &a, uint8_t aus)
{
    weiss(bild);
    raumindexaus = aus;
    objekte_zeichnen(c, 0, objektanzahl, a.ox, a.oy, bild.width(), bild.height(), a.links, a.oben,
                     a.rechts, a.unten, a.ps, 100);
    raumindexaus = 0;
    return bild;
}

TEST_F(Zeichenindex, GleichesBildWieDerVolleDurchlauf)
{
    constexpr int breite = 240, hoehe = 180;
    int weniger = 0;
    for (const uint32_t saat : {3u, 17u, 2024u}) {
        Zufall z(saat);
        neue_zeichnung(z);
        symboleanzeigen = uint8_t(saat % 2);
        for (int k = 0; k < 400; ++k)
            element(z);
        QImage bild(breite, hoehe, QImage::Format_RGB32);
        TCanvas c(&bild);
        for (int v = 0; v < 40; ++v) {
            // An edit between the views: a line moves, a polygon gets new points.
            const int32_t i = 1 + int32_t(z() % uint32_t(objektanzahl));
            if (ist_linienart(objektart(i)))
                linienpunkte_setzen(i, zahl(z, -100, 500), zahl(z, -100, 400), zahl(z, -100, 500),
                                    zahl(z, -100, 400));
            zeichenziele = TZeichenziele{};
            if (z() % 2)
                zeichenziele.bildpuffer = &c;
            const TAnsicht a = ansicht_wuerfeln(z, breite, hoehe);
            const QImage mit = zeichnen(c, bild, a, 0);
            const int32_t besucht = gezeichneteobjekte;
            const QImage ohne = zeichnen(c, bild, a, 1);
            ASSERT_EQ(mit, ohne) << "seed " << saat << " view " << v << " at " << a.ox << ", "
                                 << a.oy << " pixel " << a.ps << " window " << a.links << ", "
                                 << a.oben << ", " << a.rechts << ", " << a.unten;
            weniger += besucht < gezeichneteobjekte;
        }
    }
    EXPECT_GT(weniger, 30) << "the index leaves elements out";
}

// Straight lines the plain way, each attribute through the store's accessors: visibility,
// pen, style, display colour, points and ends, the culling test, then the line style and the
// line ends.
void linien_einzeln(TCanvas &c, QImage &bild, const TAnsicht &a)
{
    weiss(bild);
    // An empty render sets what a render sets up (pen widths in pixels, pixel size); at the
    // end another one draws the frame of the back buffer over the lines.
    const auto leer = [&] {
        objekte_zeichnen(c, 0, 0, a.ox, a.oy, bild.width(), bild.height(), a.links, a.oben,
                         a.rechts, a.unten, a.ps, 100);
    };
    leer();
    const bool bildschirm = zeichenziele.bildpuffer == &c;
    zeichnetgerade = 1;
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        uint8_t e = 0;
        if (!objektsichtbar(&c, i, e))
            continue;
        const TObjektart art = objektart(i);
        if (art == art_linie14 && schraffurenanzeigen != 1)
            continue;
        uint8_t stift_ = 0;
        stift(i, stift_);
        stift_ = uint8_t(stift_gueltig(stift_));
        int16_t stil = 0;
        objektlinienstil(i, stil);
        int32_t farbe = 0;
        if (bildschirm)
            darstellungsfarbe(i, farbe);
        else
            objektfarbe(i, farbe);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(i, x1, y1, x2, y2);
        const uint8_t anfang = letzterlinienanfang, ende = letzteslinienende;
        x1 = (x1 - a.ox) / a.ps, y1 = (y1 - a.oy) / a.ps, x2 = (x2 - a.ox) / a.ps, y2 = (y2 - a.oy) / a.ps;
        if (stil >= 60 && stil <= 69) {
            rechteckschnittpunkte(x1, y1, x2, y2, 0, 0, bild.width(), bild.height());
            musterlinie_zeichnen(c, 0, x1, y1, x2, y2, stil, farbe);
            continue;
        }
        if (!strecke_sichtbar(a.links, a.oben, a.rechts, a.unten, x1, y1, x2, y2))
            continue;
        musterlinie_zeichnen(c, stift_, x1, y1, x2, y2, stil, farbe);
        if (anfang != 0 || ende != 0)
            linienenden_zeichnen(c, stift_, x1, y1, x2, y2, anfang, ende, farbe);
    }
    zeichnetgerade = 0;
    leer();
}

// A drawing of straight lines of the three kinds the renderer draws (styles, pens, ends,
// layers, selected and undone lines, endless construction lines) renders as the lines drawn
// one by one the plain way, on 32- and 24-bit images, on the screen and other targets.
TEST_F(Zeichenindex, LinienWieEinzelnGezeichnet)
{
    constexpr int breite = 240, hoehe = 180;
    constexpr int16_t stile[] = {1, 1, 1, 2, 3, 5, 7, 11, 50, 52, 55, 60, 63, 65, 71, 91, 97, 103, 117};
    for (const uint32_t saat : {5u, 99u}) {
        Zufall z(saat);
        neue_zeichnung(z);
        for (int k = 0; k < 500; ++k) {
            const double x = zahl(z, -100, 500), y = zahl(z, -100, 400);
            const double l = z() % 8 == 0 ? 600 : zahl(z, 0, 80);
            const double x2 = x + zahl(z, -l, l), y2 = y + zahl(z, -l, l);
            const int32_t farbe = int32_t(z() % 0xFFFFFF);
            const int16_t stil = stile[z() % std::size(stile)];
            const uint32_t art = z() % 6; // 0: wall edge, 1: kind 14, else a line
            int32_t i = 0;
            if (art < 2) {
                linienstil = stil;
                zeichenstift = uint8_t(z() % 9);
                (art == 0 ? mauerkante_anlegen : linie14_anlegen)(farbe, x, y, x2, y2);
                i = lebendig(objektanzahl);
            } else {
                i = testlinie(x, y, x2, y2, stil, uint8_t(z() % 9), farbe);
            }
            linienstil = 1;
            if (z() % 4 == 0)
                linienenden_setzen(i, uint8_t(1 + z() % 20 + 96 * (z() % 2)), uint8_t(z() % 20));
            merkmale_wuerfeln(z, i);
        }
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_BGR888}) {
            QImage bild(breite, hoehe, format), einzeln(breite, hoehe, format);
            TCanvas c(&bild), e(&einzeln);
            for (int v = 0; v < 12; ++v) {
                schraffurenanzeigen = uint8_t(z() % 2);
                stiftbreitenanzeigen = uint8_t(z() % 3 != 0);
                const TAnsicht a = ansicht_wuerfeln(z, breite, hoehe);
                const bool schirm = z() % 2;
                zeichenziele = TZeichenziele{};
                if (schirm)
                    zeichenziele.bildpuffer = &c;
                const QImage gerendert = zeichnen(c, bild, a, 0);
                zeichenziele = TZeichenziele{};
                if (schirm)
                    zeichenziele.bildpuffer = &e;
                linien_einzeln(e, einzeln, a);
                zeichenziele = TZeichenziele{};
                ASSERT_EQ(gerendert, einzeln) << "seed " << saat << " format " << int(format) << " view " << v;
            }
        }
    }
}

} // namespace

