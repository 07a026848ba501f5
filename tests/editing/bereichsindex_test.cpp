// Window, crossing and fence selection with the spatial index against the plain walk over the
// whole drawing: random drawings of every kind with groups, random views, frames, fences and
// selections made before give the same selection and part marks.
#include "trefferzeichnung.h"

#include "editing/auswahl.h"
#include "editing/fensterauswahl.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/raumindex.h"
#include "kernel/werkzeug.h"
#include "render/objektfang.h"

#include <array>
#include <random>
#include <vector>

namespace {

// Saves the snap kinds, which the test sets to all 1, and puts them back along with the index
// switch, tool, fence flag and found object.
class Bereichsindex : public TrefferTest {
protected:
    void SetUp() override
    {
        TrefferTest::SetUp();
        fangartenvorher = fangarten;
    }
    void TearDown() override
    {
        fangarten = fangartenvorher;
        raumindexaus = 0;
        werkzeugcode = 0;
        zaungezeichnet = 0;
        gefundenesobjekt = 0;
        TrefferTest::TearDown();
    }
    std::array<uint8_t, 9> fangartenvorher{};
};

// The kinds and shapes the shared random drawing lacks: gradient areas, splines, texts,
// nested groups, long lines.
void weitere_arten(std::mt19937 &z)
{
    // Positions between -50 and 850 and offsets of up to 40; the default case makes lines up to
    // 400 long in x.
    std::uniform_real_distribution<double> ort(-50, 850), d(-40, 40);
    for (int k = 0; k < 80; ++k) {
        const double x = ort(z), y = ort(z);
        switch (z() % 5) {
        case 0: neuer_verlauf({{x, y}, {x + d(z), y}, {x + d(z), y + d(z)}, {x, y}}, uint8_t(1 + z() % 3)); break;
        case 1: neuer_spline({{x, y}, {x + d(z), y + d(z)}, {x + d(z), y}, {x, y + d(z)}}, z() % 2 ? 1 : -1); break;
        case 2: neuer_text_bei(x, y, 8); break;
        case 3:
            neuer_gruppenanfang();
            neue_linie(x, y, x + d(z), y + d(z));
            neuer_gruppenanfang();
            neue_linie(x, y, x + 3 * d(z), y + d(z));
            neues_gruppenende();
            neues_gruppenende();
            break;
        default: neue_linie(x, y, x + 10 * d(z), y + d(z)); break;
        }
    }
}

// The selection and part marks of elements 0 to objektanzahlgesamt; the defaulted == compares both
// vectors element by element.
struct TErgebnis {
    std::vector<uint8_t> auswahl, teile;
    bool operator==(const TErgebnis &) const = default;
};

enum class Art { fenster, kreuzung, zaun };

// Runs one selection with the index off (aus = 1) or on (aus = 0) from the same earlier selection
// and cleared part marks, then copies out the marks; the index is always left on afterwards.
TErgebnis auswaehlen(uint8_t aus, Art art, const std::vector<uint8_t> &vorher, const std::vector<double> &p)
{
    const size_t n = size_t(objektanzahlgesamt) + 1;
    std::copy(vorher.begin(), vorher.end(), auswahlmarken.begin());
    std::fill(teilmarken.begin(), teilmarken.begin() + std::ptrdiff_t(n), uint8_t(0));
    raumindexaus = aus;
    switch (art) {
    case Art::fenster: fensterauswahl(p[0], p[1], p[2], p[3]); break;
    case Art::kreuzung: kreuzauswahl(p[0], p[1], p[2], p[3]); break;
    // For a fence, p holds x, y pairs that go into the global point list; zaunauswahl also gets
    // the first two points, so p needs at least two pairs.
    case Art::zaun:
        for (size_t k = 0; k < p.size() / 2; ++k) {
            punktlistex[k] = p[2 * k];
            punktlistey[k] = p[2 * k + 1];
        }
        punktanzahl = uint16_t(p.size() / 2);
        zaunauswahl(p[0], p[1], p[2], p[3]);
        break;
    }
    raumindexaus = 0;
    return {std::vector<uint8_t>(auswahlmarken.begin(), auswahlmarken.begin() + std::ptrdiff_t(n)),
            std::vector<uint8_t>(teilmarken.begin(), teilmarken.begin() + std::ptrdiff_t(n))};
}

TEST_F(Bereichsindex, GleichDemVollenDurchlauf)
{
    int getroffen = 0;
    // Three seeds, 90 selections each. The view changes every 10th selection and the kind cycles
    // window, crossing, fence.
    for (const unsigned saat : {5u, 66u, 777u}) {
        auswahl_zuruecksetzen_fuer_test();
        treffer_zuruecksetzen_fuer_test();
        std::mt19937 z(saat);
        zufaellige_elemente(z, 300);
        weitere_arten(z);
        for (int k = 0; k < 90; ++k) {
            if (k % 10 == 0)
                zufaellige_ansicht(z);
            std::vector<uint8_t> vorher(size_t(objektanzahlgesamt) + 1, 0);
            for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
                vorher[size_t(i)] = z() % 25 == 0;
            const Art art = Art(k % 3);
            std::vector<double> p;
            const int ecken = art == Art::zaun ? 3 + int(z() % 4) : 2;
            const double mx = double(z() % 900) - 50, my = double(z() % 900) - 50;
            // One frame in four reaches 600 from its centre, the others 120.
            const double weite = z() % 4 == 0 ? 600 : 120;
            for (int e = 0; e < ecken; ++e) {
                p.push_back(mx + std::uniform_real_distribution<double>(-weite, weite)(z));
                p.push_back(my + std::uniform_real_distribution<double>(-weite, weite)(z));
            }
            // The line under point edit with the edge snap now and then.
            const bool gebunden = art == Art::zaun && z() % 3 == 0;
            werkzeugcode = gebunden ? 606 : 0;
            zaungezeichnet = gebunden ? 1 : 0;
            fangarten.fill(1);
            // A random live element number from 1 to objektanzahl becomes the found object.
            const int32_t gefunden = gebunden ? 1 + int32_t(z() % uint32_t(objektanzahl)) : 0;
            gefundenesobjekt = gefunden;
            const TErgebnis voll = auswaehlen(1, art, vorher, p);
            // Set again before the second run, so both runs start from the same value even if the
            // first one changes it.
            gefundenesobjekt = gefunden;
            const TErgebnis mitindex = auswaehlen(0, art, vorher, p);
            ASSERT_TRUE(voll == mitindex) << "Saat " << saat << ", Auswahl " << k << ", Art " << int(art);
            // Counts elements whose mark changed or that got a part mark, so the final check shows
            // the comparison was not between two empty results.
            for (size_t i = 1; i < voll.auswahl.size(); ++i)
                getroffen += voll.auswahl[i] != vorher[i] || voll.teile[i] != 0;
        }
    }
    EXPECT_GT(getroffen, 200) << "the selections must select something";
}

} // namespace
