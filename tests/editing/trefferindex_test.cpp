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
#include "kernel/objektzugriff.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <utility>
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

TKlick klicken(int32_t x, int32_t y)
{
    TKlick e;
    objekt_finden(x, y, e.nr);
    e.kandidaten.assign(trefferliste.begin() + 1, trefferliste.begin() + trefferanzahl);
    e.auswahl.assign(auswahlmarken.begin(), auswahlmarken.begin() + objektanzahlgesamt + 1);
    e.ebene = aktiveebene;
    return e;
}

// The clicks of a run with the plain walk and with the index compared; how many picked
// something and how many found more than one candidate (-1 at the first difference).
std::pair<int, int> vergleichen(std::vector<TKlick> (*lauf)(uint8_t, unsigned), unsigned saat)
{
    const std::vector<TKlick> voll = lauf(1, saat);
    const std::vector<TKlick> mitindex = lauf(0, saat);
    EXPECT_EQ(voll.size(), mitindex.size());
    int gefunden = 0, mehrere = 0;
    for (size_t k = 0; k < std::min(voll.size(), mitindex.size()); ++k) {
        EXPECT_EQ(voll[k], mitindex[k]) << "Saat " << saat << ", Klick " << k;
        if (!(voll[k] == mitindex[k]))
            return {-1, -1};
        gefunden += voll[k].nr != 0;
        mehrere += voll[k].kandidaten.size() > 1;
    }
    return {gefunden, mehrere};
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
        const int32_t x = int32_t(z() % 900) - 50, y = int32_t(z() % 900) - 50;
        r.push_back(klicken(x, y));
    }
    return r;
}

TEST_F(Trefferindex, GleichDemVollenDurchlauf)
{
    // The runs must pick something, or they compare nothing.
    for (unsigned saat : {1u, 22u, 333u})
        EXPECT_GT(vergleichen(lauf, saat).first, 20) << "Saat " << saat;
}

// Dense lines of every direction: mostly short, some very long, level, upright, steep, of no
// length, wall lines and kinds 14 and 15 among them; views from very fine (end points beyond
// 2^22 pixels) to coarse; clicks on and just beside the lines. The plain walk applies the full
// segment test to every line, so the pick's short cuts must lose nothing.
std::vector<TKlick> dichter_lauf(uint8_t aus, unsigned saat)
{
    auswahl_zuruecksetzen_fuer_test();
    treffer_zuruecksetzen_fuer_test();
    raumindexaus = aus;
    std::mt19937 z(saat);
    std::uniform_real_distribution<double> ort(0, 400), eins(0, 1);
    const uint8_t arten[] = {art_linie, art_linie, art_linie, art_mauerkante, art_linie14,
                             art_mauerlinie, art_linie15};
    for (int k = 0; k < 600; ++k) {
        const double x = ort(z), y = ort(z);
        const double w = eins(z) * 6.283185307179586;
        double l = z() % 10 < 7 ? eins(z) * 20 : 100 + eins(z) * 3000;
        double dx = l * std::cos(w), dy = l * std::sin(w);
        switch (z() % 8) {
        case 0: dx = 0; break;
        case 1: dy = 0; break;
        case 2: dx = dy * 1e-7 * eins(z); break;
        case 3: dx = dy = 0; break;
        default: break;
        }
        neue_linienart(arten[z() % 7], x, y, x + dx, y + dy);
    }
    std::vector<TKlick> r;
    for (int k = 0; k < 400; ++k) {
        if (k % 25 == 0) {
            const double massstaebe[] = {0.0004, 0.013, 0.25, 1, 3.7};
            pixelgroesse = massstaebe[z() % 5];
            ansichtlinks = ort(z) - 450 * pixelgroesse;
            ansichtoben = ort(z) - 450 * pixelgroesse;
        }
        // A point of a random line, in pixels, moved by up to the radius and a bit.
        const int32_t i = int32_t(1 + z() % uint32_t(objektanzahl));
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(i, x1, y1, x2, y2);
        const double t = eins(z);
        const double px = (x1 + t * (x2 - x1) - ansichtlinks) / pixelgroesse,
                     py = (y1 + t * (y2 - y1) - ansichtoben) / pixelgroesse;
        const double versatz = (fangradius + 2.5) * (2 * eins(z) - 1);
        werkzeugcode = 100;
        r.push_back(klicken(int32_t(std::clamp(px + versatz, -5e6, 5e6)),
                            int32_t(std::clamp(py - versatz * eins(z), -5e6, 5e6))));
    }
    return r;
}

TEST_F(Trefferindex, DichteLinienWieDerVolleTest)
{
    for (unsigned saat : {5u, 55u}) {
        const auto [gefunden, mehrere] = vergleichen(dichter_lauf, saat);
        EXPECT_GT(gefunden, 150) << "Saat " << saat;
        EXPECT_GT(mehrere, 20) << "Saat " << saat;
    }
}

} // namespace
