// Tangent constructions.
#include "kernel/tangenten.h"

#include "tools/eingabepunkte.h"
#include "windowfunctions/koordinatensystem.h"

#include <gtest/gtest.h>

namespace {

TEST(Tangenten, Tangentenpunkt)
{
    struct Fall {
        const char *name;
        double mx, my, r, ex, ey, wahlx, wahly;
        bool gefunden;
        double tx, ty;
    };
    const Fall faelle[] = {
        {"oben gewaehlt", 0, 0, 5, 10, 0, 2, -5, true, 2.5, -4.330127},
        {"unten gewaehlt", 0, 0, 5, 10, 0, 2, 5, true, 2.5, 4.330127},
        {"verschoben", 100, 50, 5, 110, 50, 102, 45, true, 102.5, 45.669873},
        {"von oben", 0, 0, 5, 0, -10, -5, 0, true, -4.330127, -2.5},
        {"auf dem Kreis", 0, 0, 5, 5, 0, 0, 0, false, 0, 0},
        {"im Kreis", 0, 0, 5, 1, 1, 0, 0, false, 0, 0},
    };
    for (const float drehung : {0.0f, 45.0f}) {
        koordinatensystemwinkel = drehung; // plays no part
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.name);
            masspunktx1 = f.wahlx;
            masspunkty1 = f.wahly;
            double tx = -99, ty = -99;
            tangentenpunkt(tx, ty, f.mx, f.my, f.r, f.ex, f.ey);
            if (f.gefunden) {
                EXPECT_NEAR(tx, f.tx, 1e-5);
                EXPECT_NEAR(ty, f.ty, 1e-5);
            } else {
                EXPECT_EQ(tx, -99);
                EXPECT_EQ(ty, -99);
            }
        }
    }
    koordinatensystemwinkel = 0;
}

} // namespace
