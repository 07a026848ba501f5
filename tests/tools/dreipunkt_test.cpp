// The rubber band of the three-point tools: the circle, or the arc with its radii or chord, on
// the drawing surface, and nothing while a point is typed.
#include "kernel/ansicht.h"
#include "kernel/eingabepunkte.h"
#include "kernel/geometrie.h"
#include "kernel/werkzeug.h"
#include "platform/zeichenflaeche.h"
#include "tools/werkzeughilfen.h"
#include "view/ansichtsziele.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Dreipunkt : public ::testing::Test {
protected:
    void SetUp() override
    {
        flaeche.resize(300, 300);
        ansichtsziele.Zeichenflaeche = &flaeche;
        pixelgroesse = 1;
        ansichtlinks = ansichtoben = 0;
    }
    void TearDown() override
    {
        ansichtsziele = TAnsichtsziele{};
        werkzeugcode = 0;
        koordinateneingabeaktiv = 0;
        vorschaumodus = 0;
    }
    void leeren()
    {
        TCanvas &c = flaeche.Canvas();
        c.Pen.Mode = pmCopy;
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.FillRect(Rect(0, 0, 300, 300));
        c.Pen.Color = clWhite;
        c.Pen.Mode = pmXor;
        c.Brush.Style = bsClear;
    }
    bool gesetzt(int x, int y) { return flaeche.Bildschirm().pixel(x, y) != qRgb(255, 255, 255); }
    int gesetzte()
    {
        int n = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                n += gesetzt(x, y);
        return n;
    }
    TZeichenflaeche flaeche;
};

// Points (100, 100), (110, 110), (120, 100): the circle round (110, 100) with radius 10; the
// arc runs through its lower half (y grows downwards).
TEST_F(Dreipunkt, KreisBogenRadienUndSehne)
{
    struct Fall {
        int werkzeug;
        uint8_t eingabe;
        bool oben, unten, sehne;
    };
    const Fall faelle[] = {
        {15, 0, true, true, false}, {30, 0, true, true, false}, {15, 1, false, false, false},
        {5, 0, false, true, false}, {31, 0, false, true, true},  {38, 0, false, true, true},
        {31, 1, false, false, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "Werkzeug " << f.werkzeug << ", Eingabe " << int(f.eingabe));
        leeren();
        werkzeugcode = TWerkzeugcode(f.werkzeug);
        koordinateneingabeaktiv = f.eingabe;
        vorschaumodus = 0;
        dreipunktkreis(100, 100, 110, 110, 120, 100);
        EXPECT_NEAR(kreismittex, 110, 1e-12);
        EXPECT_NEAR(kreismittey, 100, 1e-12);
        EXPECT_NEAR(abstand, 10, 1e-12);
        EXPECT_EQ(gesetzt(110, 90) || gesetzt(110, 91), f.oben);
        EXPECT_EQ(gesetzt(110, 110) || gesetzt(110, 109), f.unten);
        EXPECT_EQ(gesetzt(105, 100), f.sehne);
        if (f.oben || f.unten) {
            // Drawn again with the same inputs, the rubber band is gone.
            dreipunktkreis(100, 100, 110, 110, 120, 100);
            EXPECT_EQ(gesetzte(), 0);
        } else {
            EXPECT_EQ(gesetzte(), 0);
        }
    }
}

TEST_F(Dreipunkt, AufEinerGeradenNichts)
{
    leeren();
    werkzeugcode = 5;
    kreismittex = -7;
    dreipunktkreis(0, 0, 10, 0, 20, 0);
    EXPECT_EQ(kreismittex, -7);
    EXPECT_EQ(gesetzte(), 0);
}

} // namespace
