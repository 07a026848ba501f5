// The pick with the spatial index against the plain walk over the whole drawing: random
// drawings of every kind, random views and clicks, and edits, undo, redo and purges between
// the clicks give the same element, candidates, selection and active layer.
#include "trefferzeichnung.h"

#include "editing/auswahl.h"
#include "editing/trefferpruefung.h"
#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fangoptionen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/raumindex.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"

#include <ostream>
#include <random>
#include <vector>

namespace {

class Trefferindex : public TrefferTest {
protected:
    void TearDown() override
    {
        raumindexaus = 0;
        TrefferTest::TearDown();
    }
};

struct TKlick {
    int32_t nr = 0;
    std::vector<int32_t> kandidaten;
    std::vector<uint8_t> auswahl;
    uint8_t ebene = 0;
    bool operator==(const TKlick &) const = default;
};

void PrintTo(const TKlick &k, std::ostream *os)
{
    *os << "nr " << k.nr << ", " << k.kandidaten.size() << " Kandidaten, Ebene " << int(k.ebene);
}

// One run: the same drawing and the same clicks and edits for the same seed.
std::vector<TKlick> lauf(uint8_t aus, unsigned saat)
{
    auswahl_zuruecksetzen_fuer_test();
    treffer_zuruecksetzen_fuer_test();
    raumindexaus = aus;
    std::mt19937 z(saat);
    zufaellige_elemente(z, 400);
    std::vector<TKlick> r;
    for (int k = 0; k < 240; ++k) {
        if (k % 40 == 0)
            zufaellige_ansicht(z);
        if (k % 30 == 29) {
            switch (z() % 4) {
            case 0: // the selection moved in place after copy-on-modify
                undoschritt_beginnen();
                aenderung_vorbereiten();
                for (int32_t i = 1; i <= objektanzahl; ++i)
                    if (auswahlmarke(i) == 1)
                        objektpunkte_besuchen(i, [](double &x, double &y) {
                            x += 13;
                            y -= 7;
                        });
                break;
            case 1: auswahl_loeschen(); break;
            case 2: rueckgaengig(); break;
            default:
                wiederherstellen();
                undoschritt_beginnen();
                break;
            }
        }
        werkzeugcode = (k % 7 == 0) ? 316 : 100;
        TKlick e;
        const int32_t x = int32_t(z() % 900) - 50, y = int32_t(z() % 900) - 50;
        objekt_finden(x, y, e.nr);
        e.kandidaten.assign(trefferliste.begin() + 1, trefferliste.begin() + trefferanzahl);
        e.auswahl.assign(auswahlmarken.begin(), auswahlmarken.begin() + objektanzahlgesamt + 1);
        e.ebene = aktiveebene;
        r.push_back(std::move(e));
    }
    return r;
}

TEST_F(Trefferindex, GleichDemVollenDurchlauf)
{
    for (unsigned saat : {1u, 22u, 333u}) {
        const std::vector<TKlick> voll = lauf(1, saat);
        const std::vector<TKlick> mitindex = lauf(0, saat);
        ASSERT_EQ(voll.size(), mitindex.size());
        int gefunden = 0;
        for (size_t k = 0; k < voll.size(); ++k) {
            ASSERT_EQ(voll[k], mitindex[k]) << "Saat " << saat << ", Klick " << k;
            gefunden += voll[k].nr != 0;
        }
        // The runs must pick something, or they compare nothing.
        EXPECT_GT(gefunden, 20) << "Saat " << saat;
    }
}

} // namespace
