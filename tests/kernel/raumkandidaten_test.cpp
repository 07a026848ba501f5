// The index's answer with boxes: the same elements as raumindex_kandidaten, each with a box
// round the extents the index keeps for it, or an infinite one for an element without.
#include "kernel/raumindex.h"
#include "testhilfen.h"

#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Builds 4000 random elements over a wide area: full-circle arcs, group ends, lines with styles 60
// to 69 and plain lines. Each query then asks both raumindex_kasten_kandidaten and
// raumindex_kandidaten for the same box and limit.
TEST(Raumkandidaten, WieDieNummernMitUmschliessendemKasten)
{
    leere_zeichnung_fuer_test();
    std::mt19937 z(4242);
    std::uniform_real_distribution<double> ort(-3e5, 3e5), d(-900, 900);
    for (int k = 0; k < 4000; ++k) {
        const double x = ort(z), y = ort(z);
        switch (z() % 6) {
        case 0: bogen_anlegen(0, x, y, std::fabs(d(z)) + 1, std::fabs(d(z)) + 1, 0, 360, 0); break;
        case 1: objekt_platzieren(art_gruppenende, 0); break;
        case 2:
            linienstil = int16_t(60 + z() % 10);
            linie_anlegen(0, x, y, x + d(z), y + d(z));
            linienstil = 1;
            break;
        default: linie_anlegen(0, x + 0.1 * d(z), y, x + 0.37 * d(z), y + d(z)); break;
        }
        undozustand_setzen(objektanzahl, undostufe);
    }
    std::vector<TRaumkandidat> antwort;
    std::vector<int32_t> nummern;
    // Both values of raumindexaus are tried, and the two answers must agree under each.
    for (uint8_t aus : {0, 1}) {
        raumindexaus = aus;
        for (int k = 0; k < 60; ++k) {
            // Every sixth box is 4e5 wide, which covers most of the ±3e5 area. The box height is
            // always a third of its width.
            const double x = ort(z), y = ort(z), w = k % 6 == 0 ? 4e5 : std::fabs(d(z)) * 2;
            // Every fourth query uses a random limit from 0 to objektanzahl + 1, so limits of zero
            // and past the count are covered.
            const int32_t bis = k % 4 == 0 ? int32_t(z() % uint32_t(objektanzahl + 2)) : objektanzahl;
            raumindex_kasten_kandidaten(x, y, x + w, y + w / 3, bis, antwort);
            raumindex_kandidaten(x, y, x + w, y + w / 3, bis, nummern);
            std::vector<int32_t> mitkasten;
            for (const TRaumkandidat &e : antwort) {
                mitkasten.push_back(e.nr);
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                // An element with kept extents must get a box that encloses them. An element
                // without extents must get an infinite box running from negative to positive
                // infinity.
                if (raumindex_ausdehnung(e.nr, x1, y1, x2, y2)) {
                    EXPECT_TRUE(e.x1 <= x1 && e.y1 <= y1 && e.x2 >= x2 && e.y2 >= y2)
                        << "Element " << e.nr;
                } else {
                    EXPECT_TRUE(std::isinf(e.x1) && std::isinf(e.y1) && std::isinf(e.x2) &&
                                std::isinf(e.y2) && e.x1 < 0 && e.x2 > 0)
                        << "Element " << e.nr;
                }
            }
            // The box answer is sorted first, because only the set of numbers has to match the
            // number answer.
            std::sort(mitkasten.begin(), mitkasten.end());
            ASSERT_EQ(mitkasten, nummern) << "aus " << int(aus) << ", Abfrage " << k;
        }
    }
    raumindexaus = 0;
    leere_zeichnung_fuer_test();
}

} // namespace
