// Arcs through three points, and the measures and turns that need elements.
#include "speichertest.h"

#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/clipping.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"

#include <cmath>
#include <vector>

namespace {

class Bogenanlegen : public SpeicherTest {
protected:
    void TearDown() override
    {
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
    // In view coordinates the start is (220, 160), the end (180, 120) and the middle of the
    // arc (208.3, 131.7); the viewport's bounds belong to it.
    struct Fall {
        const char *name;
        double links, oben, rechts, unten;
        bool angelegt;
    };
    const Fall faelle[] = {
        {"alle drei innen", 170, 110, 230, 170, true},
        {"auf den Raendern", 180, 120, 220, 160, true},
        {"Anfang draussen", 170, 110, 215, 170, false},
        {"Ende draussen", 185, 110, 230, 170, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        speicher_zuruecksetzen();
        pixelgroesse = 0.5;
        ansichtlinks = 10;
        ansichtoben = 20;
        importfenster = 1;
        importrahmen = {f.links, f.oben, f.rechts, f.unten};
        dreipunktbogen_anlegen(x1, y1, x2, y2, x3, y3);
        importfenster = 0;
        EXPECT_EQ(objektanzahl, f.angelegt ? 1 : 0);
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

} // namespace
