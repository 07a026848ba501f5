// The object snap with the spatial index against the plain walk over the whole drawing:
// random drawings (groups, endless construction lines, other layers, undone elements), random
// views, cursors and snap kinds, and edits and purges between them give the same point, the
// same edge and the same candidates.
#include "render/objektfang.h"
#include "testhilfen.h"
#include "fangeinstellungen.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/artentabelle.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/raster.h"
#include "kernel/raumindex.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsziele.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

namespace {

class Fangindex : public ::testing::Test {
protected:
    void SetUp() override
    {
        flaeche = std::make_unique<TZeichenflaeche>();
        flaeche->resize(800, 600);
        ansichtsziele.Zeichenflaeche = flaeche.get();
        // The cursor stands still: the intersection passes run to their end.
        mauszeiger_ersetzen([] { return Point(0, 0); }, [](TPoint) {});
    }
    void TearDown() override
    {
        raumindexaus = 0;
        ansichtsziele = TAnsichtsziele{};
        flaeche.reset();
        mauszeiger_ersetzen(nullptr, nullptr);
        fangarten.fill(1);
        werkzeugcode = 0;
        gefundenesobjekt = 0;
        phase_setzen(1);
        leere_zeichnung_fuer_test();
    }
    std::unique_ptr<TZeichenflaeche> flaeche;
};

void einstellungen()
{
    fangeinstellungen_fuer_test();
    fangradius = 6;
    fangalleebenen = 0;
}

int32_t leben()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
    return objektanzahl;
}

void polygon(std::mt19937 &z, double x, double y, double d)
{
    std::uniform_real_distribution<double> w(-d, d);
    punktanzahl = 3 + int32_t(z() % 3);
    for (int32_t k = 0; k < punktanzahl; ++k) {
        punktlistex[size_t(k)] = x + w(z);
        punktlistey[size_t(k)] = y + w(z);
    }
    linienstil = z() % 2 ? 1 : -1;
    polygon_anlegen(0);
    linienstil = 1;
    leben();
}

void element(std::mt19937 &z)
{
    std::uniform_real_distribution<double> ort(0, 450), d(-30, 30);
    const double x = ort(z), y = ort(z);
    switch (z() % 10) {
    case 0: bogen_anlegen(0, x, y, std::fabs(d(z)) + 2, std::fabs(d(z)) + 2, float(z() % 360), 400, float(z() % 90)); leben(); break;
    case 1: polygon(z, x, y, 30); break;
    case 2: bezier_anlegen(0, x, y, x + d(z), y + d(z), x + d(z), y, x + d(z), y + d(z)); leben(); break;
    case 3:
        linienstil = int16_t(50 + z() % 20);
        linie_anlegen(0, x, y, x + d(z), y + d(z));
        linienstil = 1;
        leben();
        break;
    case 4:
        gruppenanfang_anlegen();
        leben();
        linie_anlegen(0, x, y, x + d(z), y + d(z));
        leben();
        bogen_anlegen(0, x, y, 8, 8, 0, 360, 0);
        leben();
        gruppenende_anlegen();
        gruppenausdehnung_aktualisieren(leben());
        break;
    case 5:
        linie_anlegen(0, x, y, x + d(z), y + d(z));
        ebene_setzen(leben(), uint8_t(1 + z() % 2));
        break;
    case 6: mauerkante_anlegen(0, x, y, x + d(z), y + d(z)); leben(); break;
    case 7: // undone
        linie_anlegen(0, x, y, x + d(z), y + d(z));
        undozustand_setzen(objektanzahl, int8_t(undostufe + 1));
        break;
    default: linie_anlegen(0, x, y, x + d(z), y + d(z)); leben(); break;
    }
}

struct TFang {
    double x = 0, y = 0;
    uint8_t gefangen = 0, kante = 0;
    double kx1 = 0, ky1 = 0, kx2 = 0, ky2 = 0;
    bool operator==(const TFang &) const = default;
};

void PrintTo(const TFang &f, std::ostream *os)
{
    *os << "(" << f.x << ", " << f.y << ") gefangen " << int(f.gefangen) << " Kante "
        << int(f.kante) << " (" << f.kx1 << ", " << f.ky1 << ")-(" << f.kx2 << ", " << f.ky2
        << ")";
}

TFang fangen(int32_t x, int32_t y)
{
    TFang f;
    punkt_fangen(x, y, f.x, f.y);
    f.gefangen = punktgefangen;
    f.kante = kantenbindung;
    // The last edge means something only when the point is bound to it.
    if (f.kante)
        f.kx1 = letztekantex1, f.ky1 = letztekantey1, f.kx2 = letztekantex2,
        f.ky2 = letztekantey2;
    return f;
}

// Runs with the plain walk and with the index, after a first run that leaves the snap's own
// state (the edge taken last and the like) as every later run finds it; how many snapped.
int vergleichen(std::vector<TFang> (*lauf)(uint8_t, unsigned), unsigned saat)
{
    lauf(1, saat);
    const std::vector<TFang> voll = lauf(1, saat);
    const std::vector<TFang> mitindex = lauf(0, saat);
    EXPECT_EQ(voll.size(), mitindex.size());
    int gefangen = 0;
    for (size_t k = 0; k < std::min(voll.size(), mitindex.size()); ++k) {
        EXPECT_EQ(voll[k], mitindex[k]) << "Saat " << saat << ", Zug " << k;
        if (voll[k] != mitindex[k])
            return -1;
        gefangen += voll[k].gefangen;
    }
    return gefangen;
}

std::vector<TFang> lauf(uint8_t aus, unsigned saat)
{
    leere_zeichnung_fuer_test();
    einstellungen();
    raumindexaus = aus;
    std::mt19937 z(saat);
    hoechsteundostufe = uint8_t(undostufe + 1);
    for (int k = 0; k < 600; ++k)
        element(z);
    std::vector<TFang> r;
    for (int k = 0; k < 300; ++k) {
        if (k % 50 == 0) {
            const double massstaebe[] = {0.5, 1, 1.7};
            pixelgroesse = massstaebe[z() % 3];
            ansichtlinks = double(int(z() % 100)) - 50;
            ansichtoben = double(int(z() % 100)) - 50;
            fangalleebenen = uint8_t(z() % 2);
        }
        if (k % 60 == 59) {
            const int32_t n = objektanzahl;
            switch (z() % 3) {
            case 0:
                for (int32_t i = 1 + int32_t(z() % 5); i <= n; i += 5)
                    objektpunkte_besuchen(i, [](double &x, double &y) {
                        x += 9;
                        y += 4;
                    });
                break;
            case 1: objekte_entfernen_wenn([](int32_t i) { return i % 13 == 0; }); break;
            default:
                for (int k2 = 0; k2 < 50; ++k2)
                    element(z);
                break;
            }
        }
        fangarten.fill(0);
        if (k % 3 == 0)
            fangarten.fill(1);
        else
            fangarten[z() % 9] = 1;
        gefundenesobjekt = (k % 11 == 0) ? int32_t(1 + z() % uint32_t(objektanzahl)) : 0;
        r.push_back(fangen(int32_t(z() % 700), int32_t(z() % 600)));
    }
    return r;
}

TEST_F(Fangindex, GleichDemVollenDurchlauf)
{
    // The runs must snap often, or they compare nothing.
    for (unsigned saat : {7u, 99u, 2026u})
        EXPECT_GT(vergleichen(lauf, saat), 30) << "Saat " << saat;
}

// Many lines through a small area, as in a dense drawing: hundreds cross near the cursor, some
// level, upright, steep or of no length, a few arcs and polygons, seen from very fine (end
// points beyond 2^22 pixels) to coarse. The plain walk measures every edge and intersects
// every pair, so the snap's short cuts must lose nothing.
std::vector<TFang> dichter_lauf(uint8_t aus, unsigned saat)
{
    leere_zeichnung_fuer_test();
    einstellungen();
    fangalleebenen = 1;
    raumindexaus = aus;
    hoechsteundostufe = undostufe;
    std::mt19937 z(saat);
    std::uniform_real_distribution<double> ort(0, 60), eins(0, 1);
    for (int k = 0; k < 500; ++k) {
        const double x = ort(z), y = ort(z), w = eins(z) * 6.283185307179586;
        const double l = z() % 4 == 0 ? 2 + eins(z) * 8 : 100 + eins(z) * 2000;
        double dx = l * std::cos(w), dy = l * std::sin(w);
        switch (z() % 60) {
        case 0: case 1: case 2: case 3: case 4: dx = 0; break;
        case 5: case 6: case 7: case 8: case 9: dy = 0; break;
        case 10: case 11: case 12: case 13: dx = dy * 1e-8 * eins(z); break;
        case 14: case 15: case 16: dx = dy = 0; break;
        case 17:
            bogen_anlegen(0, x, y, 1 + eins(z) * 20, 1 + eins(z) * 20, float(z() % 360), 300,
                          float(z() % 90));
            leben();
            continue;
        case 18: case 19: polygon(z, x, y, 40); continue;
        default: break;
        }
        linie_anlegen(0, x - dx / 2, y - dy / 2, x + dx / 2, y + dy / 2);
        leben();
    }
    std::vector<TFang> r;
    for (int k = 0; k < 150; ++k) {
        if (k % 15 == 0) {
            const double massstaebe[] = {0.0002, 0.02, 0.05, 0.3, 1.3};
            pixelgroesse = massstaebe[z() % 5];
            ansichtlinks = 25 + ort(z) / 6 - 350 * pixelgroesse;
            ansichtoben = 25 + ort(z) / 6 - 300 * pixelgroesse;
        }
        fangarten.fill(1);
        if (k % 4 == 1)
            fangarten[fa_endpunkte] = fangarten[fa_mittelpunkte] = 0;
        if (k % 4 == 2)
            fangarten[fa_kanten] = 0;
        r.push_back(fangen(int32_t(320 + z() % 60), int32_t(270 + z() % 60)));
    }
    return r;
}

TEST_F(Fangindex, DichteLinienWieDerVolleDurchlauf)
{
    for (unsigned saat : {3u, 33u})
        EXPECT_GT(vergleichen(dichter_lauf, saat), 25) << "Saat " << saat;
}

} // namespace
