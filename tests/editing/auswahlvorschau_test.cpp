// XOR previews of the selection: each removes itself, follows the running transform and keeps
// pictures and dimensions where the transform leaves them.
#include "trefferzeichnung.h"

#include "editing/auswahl.h"
#include "editing/auswahlvorschau.h"
#include "kernel/clipping.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "mainwindow/fensterzustand.h"
#include "mainwindow/werkzeug.h"
#include "platform/canvas.h"
#include "platform/dienste.h"
#include "render/darstellung.h"
#include "tools/objektfang.h"

#include <QImage>

#include <string>

namespace {

class Vorschau : public TrefferTest {
protected:
    void SetUp() override
    {
        TrefferTest::SetUp();
        bild = QImage(1000, 400, QImage::Format_RGB32);
        bild.fill(Qt::white);
        canvas = std::make_unique<TCanvas>(&bild);
        vorschauflaeche = TVorschauflaeche{[this] { return canvas.get(); }, [this] { ++gezeigt; }};
        drehpunktx = drehpunkty = 0;
        drehwinkel = 0;
        skalierfaktorx = skalierfaktory = 1;
        skalierfixpunktx = skalierfixpunkty = 0;
        spiegelachsex1 = spiegelachsey1 = spiegelachsex2 = spiegelachsey2 = 0;
        vorschaumessung = 0;
        teilverschieben = 0;
    }
    void TearDown() override
    {
        vorschauflaeche = TVorschauflaeche{};
        canvas.reset();
        uhr_setzen(nullptr);
        TrefferTest::TearDown();
    }
    // Pixels that differ from white.
    int geaendert() const
    {
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                n += bild.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    }
    bool gesetzt(int x, int y) const { return bild.pixel(x, y) != qRgb(255, 255, 255); }

    QImage bild;
    std::unique_ptr<TCanvas> canvas;
    int gezeigt = 0;
};

void alles_markieren()
{
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarken[size_t(i)] = 1;
    auswahlvorhanden = 1;
}

struct Vorschaufall {
    const char *name;
    uint16_t code;
    double dx, dy;
};

class VorschauZweimal : public Vorschau, public ::testing::WithParamInterface<Vorschaufall> {};

TEST_P(VorschauZweimal, ZweimalGezeichnetIstWeg)
{
    const Vorschaufall &f = GetParam();
    zeichnung_anlegen();
    alles_markieren();
    // An endless construction line, clipped to the surface before and after the transform.
    const int32_t gerade = neue_linie(100, 300, 200, 320, 65);
    auswahlmarken[size_t(gerade)] = 1;
    hilfslinie_begrenzen_haken = [](int32_t i, double &x1, double &y1, double &x2, double &y2) {
        hilfslinie_erkannt = endloshilfslinie_erkannt = 1;
        rechteckschnittpunkte(x1, y1, x2, y2, 0, 0, 1000, 400);
        (void)i;
    };
    werkzeugcode = f.code;
    drehpunktx = 400, drehpunkty = 200, drehwinkel = -30;
    spiegelachsex1 = 500, spiegelachsey1 = 0, spiegelachsex2 = 520, spiegelachsey2 = 400;
    skalierfixpunktx = 100, skalierfixpunkty = 100, skalierfaktorx = 1.5, skalierfaktory = 0.5;
    teilverschieben = 1;
    teilmarke_setzen(1, 1);
    auswahlmarken[1] = 0;
    auswahlrechteck = {0, 0, 50, 50};

    auswahlvorschau_zeichnen(f.dx, f.dy);
    EXPECT_GT(geaendert(), 1000);
    EXPECT_EQ(zeichnetgerade, 0);
    auswahlvorschau_zeichnen(f.dx, f.dy);
    EXPECT_EQ(geaendert(), 0);
    EXPECT_EQ(gezeigt, 2);
}

INSTANTIATE_TEST_SUITE_P(Faelle, VorschauZweimal,
                         ::testing::Values(Vorschaufall{"Verschieben", 119, 13, -7},
                                           Vorschaufall{"Drehen", 600, 0, 0},
                                           Vorschaufall{"Spiegeln", 601, 0, 0},
                                           Vorschaufall{"SpiegelnPanel", 610, 0, 0},
                                           Vorschaufall{"Skalieren", 609, 0, 0},
                                           Vorschaufall{"Unveraendert", 100, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Vorschau, VerschobeneLinieLiegtAmNeuenOrt)
{
    const int32_t linie = neue_linie(10, 10, 90, 10);
    auswaehlen({linie});
    werkzeugcode = 119;
    auswahlvorschau_zeichnen(5, 5);
    EXPECT_TRUE(gesetzt(50, 15));
    EXPECT_FALSE(gesetzt(50, 10));
}

TEST_F(Vorschau, AusgewaehlteHilfslinieFolgtDemCursor)
{
    // Construction lines that move with the selection are previewed where they will go.
    const int32_t hilfslinie = neue_linie(10, 10, 90, 10, 55);
    auswaehlen({hilfslinie});
    werkzeugcode = 119;
    auswahlvorschau_zeichnen(0, 20);
    EXPECT_TRUE(gesetzt(50, 30));
    EXPECT_FALSE(gesetzt(50, 10));
}

TEST_F(Vorschau, BildBehaeltBeimSpiegelnSeineLage)
{
    const int32_t bitmap = neue_bitmap(10, 110, 90, 110, 10, 190);
    auswaehlen({bitmap});
    werkzeugcode = 601;
    spiegelachsex1 = 500, spiegelachsey1 = 0, spiegelachsex2 = 500, spiegelachsey2 = 400;
    auswahlvorschau_zeichnen(0, 0);
    EXPECT_TRUE(gesetzt(10, 150));
    EXPECT_FALSE(gesetzt(990, 150));
}

TEST_F(Vorschau, BemassungBehaeltBeimSkalierenIhreGroesse)
{
    const int32_t mass = neue_bemassung(0, 100, 100, 200, 100, 100, 120, 200, 120);
    auswaehlen({mass});
    werkzeugcode = 609;
    skalierfaktorx = skalierfaktory = 2;
    auswahlvorschau_zeichnen(0, 0);
    EXPECT_TRUE(gesetzt(150, 100));
    EXPECT_FALSE(gesetzt(300, 200));
}

TEST_F(Vorschau, DrehungGegenDenUhrzeigersinn)
{
    // The rotate panel keeps the negated field: -90 turns the preview a quarter to the left.
    const int32_t linie = neue_linie(300, 200, 380, 200);
    auswaehlen({linie});
    werkzeugcode = 600;
    drehpunktx = 300, drehpunkty = 200, drehwinkel = -90;
    auswahlvorschau_zeichnen(0, 0);
    EXPECT_TRUE(gesetzt(300, 150)); // above the centre
    EXPECT_FALSE(gesetzt(340, 200));
}

TEST_F(Vorschau, TeilverschiebenBewegtNurPunkteImRahmen)
{
    const int32_t linie = neue_linie(10, 10, 90, 10);
    teilmarke_setzen(linie, 1);
    teilverschieben = 1;
    werkzeugcode = 119;
    auswahlrechteck = {50, 0, 100, 20};
    auswahlvorschau_zeichnen(0, 50);
    // The start stays, the end inside the frame moved down by 50.
    EXPECT_TRUE(gesetzt(10, 10));
    EXPECT_TRUE(gesetzt(89, 59));
}

TEST_F(Vorschau, MessdurchlaufZeichnetNichtsUndEndetNach150ms)
{
    for (int k = 0; k < 50; ++k)
        neue_linie(10, 10 + k, 90, 10 + k);
    alles_markieren();
    uint32_t uhr = 1000;
    int abfragen = 0;
    uhr_setzen([&] {
        ++abfragen;
        return uhr += 40;
    });
    vorschaumessung = 1;
    auswahlvorschau_zeichnen(0, 0);
    vorschaumessung = 0;
    EXPECT_EQ(geaendert(), 0);
    EXPECT_EQ(gezeigt, 0);
    EXPECT_LT(abfragen, 10); // stopped after the first element past 150 ms
}

TEST_F(Vorschau, LangsamerMessdurchlaufWaehltDenUmriss)
{
    neue_linie(10, 10, 90, 10);
    alles_markieren();
    auswahlhaken.auswahlvorschau_zeichnen = auswahlvorschau_zeichnen;
    uint32_t uhr = 1000;
    uhr_setzen([&] { return uhr += 101; });
    auswahl_aktualisieren();
    EXPECT_EQ(umrissvorschau, 1);
    EXPECT_EQ(umrissvorschaudrehen, 1);
    EXPECT_EQ(umrissvorschauspiegeln, 1);
    EXPECT_EQ(geaendert(), 0);
    uhr_setzen([&] { return uhr; });
    auswahl_aktualisieren();
    EXPECT_EQ(umrissvorschau, 0);
}

TEST_F(Vorschau, UmrissDesVerschiebepanels)
{
    neue_linie(10, 10, 90, 50);
    alles_markieren();
    auswahl_aktualisieren();
    werkzeugcode = 608;
    verschiebungx = 100;
    verschiebungy = 100;
    auswahlumriss_zeichnen();
    EXPECT_TRUE(gesetzt(150, 110));  // top edge of the moved box
    EXPECT_TRUE(gesetzt(110, 130));  // its left edge
    EXPECT_FALSE(gesetzt(50, 10));
    auswahlumriss_zeichnen();
    EXPECT_EQ(geaendert(), 0);
}

TEST_F(Vorschau, KurvenLassenDiePunktlisteStehen)
{
    neuer_spline({{100, 100}, {150, 50}, {200, 100}, {250, 50}});
    neue_bezier(300, 100, 320, 20, 380, 20, 400, 100);
    neues_polygon({{500, 100}, {600, 100}, {550, 50}});
    alles_markieren();
    punktlistex[0] = 4711;
    punktlistey[3] = 815;
    werkzeugcode = 119;
    auswahlvorschau_zeichnen(3, 3);
    EXPECT_GT(geaendert(), 100);
    EXPECT_EQ(punktlistex[0], 4711);
    EXPECT_EQ(punktlistey[3], 815);
}

} // namespace
