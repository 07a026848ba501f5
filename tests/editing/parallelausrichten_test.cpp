// Turning the picked line parallel to a reference line.
#include "speichertest.h"

#include "editing/transformationen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"

#include <cmath>

namespace {

class Parallelausrichten : public SpeicherTest {
protected:
    void TearDown() override
    {
        koordinatensystemwinkel = 0;
        SpeicherTest::TearDown();
    }
};

TEST_F(Parallelausrichten, DrehtAnDieBezugslinie)
{
    int neu = 0, pfeil = 0;
    struct Fall {
        double klickx;
        float drehung;
        double endex; // where the far end of the turned line lies
    };
    // The line to turn leaves (50, 100) at 45 degrees, 30 * sqrt(2) long; the reference is
    // y = 100. A click towards the reference's right end turns it onto the right, towards its
    // left end onto the left; a turned user coordinate system changes nothing.
    const double laenge = 30 * std::sqrt(2.0);
    const Fall faelle[] = {{150, 0, 50 + laenge}, {10, 0, 50 - laenge}, {150, 30, 50 + laenge}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.klickx << ", Drehung " << f.drehung);
        speicher_zuruecksetzen();
        const int32_t drehen = testlinie(50, 100, 80, 70);
        const int32_t referenz = testlinie(0, 100, 200, 100);
        auswahlmarke_setzen(drehen, 1);
        auswahlvorhanden = 1;
        gefundenesobjekt = drehen;
        zweitesobjekt = referenz;
        fenster.beim.Figurzeichnen = [&] { ++neu; };
        fenster.beim.pfeilaktiv = [&] {
            EXPECT_EQ(werkzeugcode, 100);
            ++pfeil;
        };
        koordinatensystemwinkel = f.drehung;
        werkzeugcode = 142;
        teilneuzeichnen = 1;
        neu = 0;
        pfeil = 0;
        const int8_t stufe = undostufe;
        parallel_ausrichten(f.klickx, 103);
        EXPECT_EQ(undostufe, stufe + 1);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(drehen, x1, y1, x2, y2);
        EXPECT_NEAR(x1, 50, 1e-6);
        EXPECT_NEAR(y1, 100, 1e-6);
        EXPECT_NEAR(x2, f.endex, 1e-4);
        EXPECT_NEAR(y2, 100, 1e-4);
        EXPECT_EQ(teilneuzeichnen, 0);
        EXPECT_EQ(neu, 1);
        EXPECT_EQ(pfeil, 1);
    }
    // Parallel lines: nothing happens.
    speicher_zuruecksetzen();
    gefundenesobjekt = testlinie(0, 50, 200, 50);
    zweitesobjekt = testlinie(0, 100, 200, 100);
    auswahlmarke_setzen(gefundenesobjekt, 1);
    neu = 0;
    parallel_ausrichten(150, 103);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienpunkte(gefundenesobjekt, x1, y1, x2, y2);
    EXPECT_EQ(y1, 50);
    EXPECT_EQ(y2, 50);
    EXPECT_EQ(neu, 0);
}

} // namespace
