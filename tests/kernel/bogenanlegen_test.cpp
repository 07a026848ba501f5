// Arcs through three points, and the measures and turns that need elements.
#include "speichertest.h"

#include "editing/auswahl.h"
#include "kernel/clipping.h"
#include "kernel/geometrie.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "layers/ebenenmodell.h"
#include "mainwindow/fensterzustand.h"
#include "mainwindow/werkzeug.h"
#include "palettes/zeichenattribute.h"
#include "tools/eingabepunkte.h"
#include "windowfunctions/ansicht.h"
#include "windowfunctions/koordinatensystem.h"

#include <cmath>
#include <vector>

namespace {

class Bogenanlegen : public SpeicherTest {
protected:
    void TearDown() override
    {
        inviewport_haken = nullptr;
        auswahl_drehen_haken = nullptr;
        ebenenmassstaebe.fill(0);
        zeichnungsmassstab = 1;
        einheitenfaktor = 1;
        koordinatensystemwinkel = 0;
        SpeicherTest::TearDown();
    }
};

void kreispunkt(double a, double &x, double &y, double mx = 100, double my = 100, double r = 20)
{
    x = mx + r * std::cos(a * M_PI / 180);
    y = my - r * std::sin(a * M_PI / 180);
}

TEST_F(Bogenanlegen, DreiPunkte)
{
    struct Fall {
        const char *name;
        double a1, a2, a3;
        bool rundung, import;
        float start, ende;
    };
    const Fall faelle[] = {
        {"Viertel", 0, 45, 90, true, true, 0, 90},
        {"im Uhrzeigersinn", 90, 45, 0, true, true, 0, 90},
        {"ueber null", 330, 0, 30, true, true, 330, 390},
        {"200 Grad", 10, 110, 210, true, false, 10, 210},
        {"genau 180 Grad", 0, 90, 180, true, false, 0, 180},
    };
    for (const Fall &f : faelle) {
        for (const bool import : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.name << (import ? ", Import" : ""));
            speicher_zuruecksetzen();
            pixelgroesse = 0.5;
            ansichtlinks = 10;
            ansichtoben = 20;
            zeichenfarbe = 0x123456;
            double x1, y1, x2, y2, x3, y3;
            kreispunkt(f.a1, x1, y1);
            kreispunkt(f.a2, x2, y2);
            kreispunkt(f.a3, x3, y3);
            if (import)
                dreipunktbogen_anlegen(x1, y1, x2, y2, x3, y3);
            else
                rundungsbogen_anlegen(x1, y1, x2, y2, x3, y3);
            const bool entsteht = import ? f.import : f.rundung;
            ASSERT_EQ(objektanzahl, entsteht ? 1 : 0);
            if (!entsteht)
                continue;
            double mx, my, rx, ry;
            float s, e, h;
            bogendaten(1, mx, my, rx, ry, s, e, h);
            EXPECT_NEAR(mx, 100, 1e-6);
            EXPECT_NEAR(my, 100, 1e-6);
            EXPECT_NEAR(rx, 20, 1e-6);
            EXPECT_NEAR(ry, 20, 1e-6);
            EXPECT_NEAR(s, f.start, 1e-3);
            EXPECT_NEAR(e, f.ende, 1e-3);
            EXPECT_EQ(h, 0);
            int32_t farbe = 0;
            objektfarbe(1, farbe);
            EXPECT_EQ(farbe, 0x123456);
        }
    }
}

TEST_F(Bogenanlegen, WinzigerBogenNurAlsRundung)
{
    double x1, y1, x2, y2, x3, y3;
    kreispunkt(10, x1, y1, 5000, 5000, 1000);
    kreispunkt(10.00002, x2, y2, 5000, 5000, 1000);
    kreispunkt(10.00004, x3, y3, 5000, 5000, 1000);
    dreipunktbogen_anlegen(x1, y1, x2, y2, x3, y3);
    EXPECT_EQ(objektanzahl, 0);
    rundungsbogen_anlegen(x1, y1, x2, y2, x3, y3);
    EXPECT_EQ(objektanzahl, 1);
}

TEST_F(Bogenanlegen, AufEinerGeradenNichts)
{
    rundungsbogen_anlegen(0, 5, 10, 5, 20, 5);
    dreipunktbogen_anlegen(3, 0, 3, 10, 3, 20);
    rundungsbogen_anlegen(7, 7, 7, 7, 7, 7); // a fillet of radius 0
    EXPECT_EQ(objektanzahl, 0);
}

TEST_F(Bogenanlegen, ImportfensterPrueftDreiPunkte)
{
    double x1, y1, x2, y2, x3, y3;
    kreispunkt(0, x1, y1);
    kreispunkt(45, x2, y2);
    kreispunkt(90, x3, y3);
    pixelgroesse = 0.5;
    ansichtlinks = 10;
    ansichtoben = 20;
    std::vector<std::pair<double, double>> gefragt;
    for (const int abgelehnt : {-1, 0, 1, 2}) {
        SCOPED_TRACE(abgelehnt);
        speicher_zuruecksetzen();
        pixelgroesse = 0.5;
        ansichtlinks = 10;
        ansichtoben = 20;
        gefragt.clear();
        inviewport_haken = [&](double x, double y) {
            gefragt.emplace_back(x, y);
            return int(gefragt.size()) - 1 != abgelehnt;
        };
        dreipunktbogen_anlegen(x1, y1, x2, y2, x3, y3);
        EXPECT_EQ(objektanzahl, abgelehnt < 0 ? 1 : 0);
        ASSERT_EQ(gefragt.size(), abgelehnt < 0 ? 3u : size_t(abgelehnt + 1));
        // Start, end and the middle angle, in view coordinates.
        const double erwartet[3][2] = {{(120 - 10) / 0.5, (100 - 20) / 0.5},
                                       {(100 - 10) / 0.5, (80 - 20) / 0.5},
                                       {(100 + 20 * std::sqrt(0.5) - 10) / 0.5, (100 - 20 * std::sqrt(0.5) - 20) / 0.5}};
        for (size_t k = 0; k < gefragt.size(); ++k) {
            EXPECT_NEAR(gefragt[k].first, erwartet[k][0], 1e-3);
            EXPECT_NEAR(gefragt[k].second, erwartet[k][1], 1e-3);
        }
    }
}

void quadrat_laden(double seite)
{
    const double xs[] = {0, seite, seite, 0}, ys[] = {0, 0, seite, seite};
    for (size_t k = 0; k < 4; ++k) {
        punktlistex[k] = xs[k];
        punktlistey[k] = ys[k];
    }
    punktanzahl = 4;
}

TEST_F(Bogenanlegen, FlaecheMitDemMassstabDesElements)
{
    ebenenmassstaebe[3] = 10;
    aktiveebene = 3;
    const int32_t aufebene3 = testlinie(0, 0, 1, 1);
    aktiveebene = 1;
    quadrat_laden(1);
    EXPECT_DOUBLE_EQ(polygonflaeche(aufebene3, 4), 100);
    quadrat_laden(1);
    EXPECT_DOUBLE_EQ(polygonlaenge(aufebene3, 4), 40);
    quadrat_laden(1);
    EXPECT_DOUBLE_EQ(polygonflaeche(0, 4), 1);
}

TEST_F(Bogenanlegen, Flaechenfaktor)
{
    const int32_t l = testlinie(0, 0, 1, 1);
    gefundenesobjekt = l;
    struct Fall {
        double seite, soll, faktor;
        double massstab;
    };
    const Fall faelle[] = {
        {2, 16, 2, 0}, {2, 1, 0.5, 0}, {2, 16, 1, 2}, {0, 16, 1, 0}, {2, -4, 1, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.seite << " -> " << f.soll);
        ebenenmassstaebe[1] = f.massstab;
        quadrat_laden(f.seite);
        double faktor = -1;
        flaechenfaktor(faktor, f.soll);
        EXPECT_DOUBLE_EQ(faktor, f.faktor);
        EXPECT_EQ(rohflaeche, 0);
    }
}

TEST_F(Bogenanlegen, ParallelAusrichten)
{
    struct Aufruf {
        uint8_t modus;
        double cx, cy, winkel;
    };
    std::vector<Aufruf> aufrufe;
    int neu = 0, pfeil = 0;
    struct Fall {
        double klickx;
        float drehung;
        double winkel;
    };
    // The line to turn leaves (50, 100) at 45 degrees; the reference is y = 100. A click
    // towards its right end turns by −45, towards its left end by +135.
    const Fall faelle[] = {{150, 0, -45}, {10, 0, 135}, {150, 30, -45}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.klickx << ", Drehung " << f.drehung);
        speicher_zuruecksetzen();
        const int32_t drehen = testlinie(50, 100, 80, 70);
        const int32_t referenz = testlinie(0, 100, 200, 100);
        auswahlmarke_setzen(drehen, 1);
        gefundenesobjekt = drehen;
        zweitesobjekt = referenz;
        auswahl_drehen_haken = [&](uint8_t m, double cx, double cy, double w) { aufrufe.push_back({m, cx, cy, w}); };
        fenster.beim.Figurzeichnen = [&] { ++neu; };
        fenster.beim.pfeilaktiv = [&] {
            EXPECT_EQ(werkzeugcode, 100);
            ++pfeil;
        };
        koordinatensystemwinkel = f.drehung;
        werkzeugcode = 142;
        aufrufe.clear();
        teilneuzeichnen = 1;
        neu = 0;
        pfeil = 0;
        const int8_t stufe = undostufe;
        parallel_ausrichten(f.klickx, 103);
        EXPECT_EQ(undostufe, stufe + 1);
        ASSERT_EQ(aufrufe.size(), 1u);
        EXPECT_EQ(aufrufe[0].modus, 0);
        EXPECT_NEAR(aufrufe[0].cx, 50, 1e-9);
        EXPECT_NEAR(aufrufe[0].cy, 100, 1e-9);
        EXPECT_NEAR(aufrufe[0].winkel, f.winkel, 1e-4);
        EXPECT_EQ(teilneuzeichnen, 0);
        EXPECT_EQ(neu, 1);
        EXPECT_EQ(pfeil, 1);
    }
    // Parallel lines: nothing happens.
    speicher_zuruecksetzen();
    gefundenesobjekt = testlinie(0, 50, 200, 50);
    zweitesobjekt = testlinie(0, 100, 200, 100);
    aufrufe.clear();
    neu = 0;
    parallel_ausrichten(150, 103);
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_EQ(neu, 0);
}

} // namespace
