// Rescaling the layers that follow a changed scale: the paper size of their elements changes
// so that the real size (paper size times the layer's scale, measured from the coordinate
// origin) stays, for live elements and for the versions undo and redo bring back.
#include "testhilfen.h"
#include "trefferzeichnung.h"

#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "editing/massstabsumrechnung.h"
#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/laengentexte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"

#include <cmath>
#include <random>
#include <vector>

namespace {

class Massstabsumrechnung : public TrefferTest {
protected:
    void SetUp() override
    {
        TrefferTest::SetUp();
        ebenenmassstaebe.fill(0);
        zeichnungsmassstab = 100;
        koordinatenursprungx = 30;
        koordinatenursprungy = -20;
        texthoehenmassstabsabhaengig = 0;
        ebenenverschiebemodus = 0;
    }
    void TearDown() override
    {
        ebenenmassstaebe.fill(0);
        zeichnungsmassstab = 100;
        koordinatenursprungx = koordinatenursprungy = 0;
        texthoehenmassstabsabhaengig = 0;
        ebenenverschiebemodus = 0;
        TrefferTest::TearDown();
    }
};

// Every number of an element that has a real size, in real units: the defining points from
// the origin, radii and text heights, all times the scale of the element's layer.
std::vector<double> echte_masse(int32_t i)
{
    uint8_t l = 1;
    ebene(i, l);
    const double s = ebenenmassstab(l);
    std::vector<double> w;
    objektpunkte_besuchen(i, [&](double &x, double &y) {
        w.push_back((x - koordinatenursprungx) * s);
        w.push_back((y - koordinatenursprungy) * s);
    });
    datensatz_anwenden(i, ueberladen{
        [&](tbogendaten &b) { w.insert(w.end(), {b.rx * s, b.ry * s}); },
        [&](Ttextdaten &t) { w.push_back(double(t.hoehe) * s); },
        [](auto &) {},
    });
    return w;
}

// The live drawing in real units, element by element in store order.
std::vector<std::vector<double>> echte_zeichnung()
{
    std::vector<std::vector<double>> z;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objekt_lebt(i))
            z.push_back(echte_masse(i));
    return z;
}

// Equal up to the rounding of the scale factors (and the single precision of text heights).
::testing::AssertionResult gleich(const std::vector<std::vector<double>> &a,
                                  const std::vector<std::vector<double>> &b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " elements instead of " << b.size();
    for (size_t e = 0; e < a.size(); ++e) {
        if (a[e].size() != b[e].size())
            return ::testing::AssertionFailure() << "element " << e << " has other values";
        for (size_t k = 0; k < a[e].size(); ++k)
            if (std::fabs(a[e][k] - b[e][k]) > 1e-4 * (1 + std::fabs(b[e][k])))
                return ::testing::AssertionFailure()
                       << "element " << e << " value " << k << ": " << a[e][k] << " instead of " << b[e][k];
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(Massstabsumrechnung, VonHundertAufFuenfzigVerdoppeltDieEbenenOhneEigenenMassstab)
{
    koordinatenursprungx = 10;
    koordinatenursprungy = 20;
    ebenenmassstaebe[3] = 25;
    const int32_t folgt = neue_linie(20, 30, 60, 20);
    const int32_t kreis = neuer_bogen(40, 40, 5, 0, 360, 1);
    const int32_t text = neuer_text_bei(110, 120, 3);
    const int32_t eigen = neue_linie(20, 30, 60, 20);
    auf_ebene(eigen, 3, 1);
    const int32_t mass = neue_bemassung(1, 10, 20, 50, 20, 50, 30, 10, 30);
    tmessdaten *m = objektsatz<tmessdaten>(mass);
    m->texthoehe = 2.5f;

    ASSERT_TRUE(zeichnungsmassstab_umrechnen(100, 50));

    double x1, y1, x2, y2;
    linienpunkte(folgt, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 30);
    EXPECT_DOUBLE_EQ(y1, 40);
    EXPECT_DOUBLE_EQ(x2, 110);
    EXPECT_DOUBLE_EQ(y2, 20);
    double mx, my, rx, ry;
    float a, b, d;
    bogendaten(kreis, mx, my, rx, ry, a, b, d);
    EXPECT_DOUBLE_EQ(mx, 70);
    EXPECT_DOUBLE_EQ(my, 60);
    EXPECT_DOUBLE_EQ(rx, 10);
    EXPECT_DOUBLE_EQ(ry, 10);
    const Ttextdaten *t = objektsatz<Ttextdaten>(text);
    EXPECT_DOUBLE_EQ(t->x, 210);
    EXPECT_DOUBLE_EQ(t->y, 220);
    EXPECT_FLOAT_EQ(t->hoehe, 6);
    // A layer with a scale of its own keeps its elements.
    linienpunkte(eigen, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 20);
    EXPECT_DOUBLE_EQ(x2, 60);
    // Dimension points scale; their text size only with scale-dependent text heights.
    EXPECT_DOUBLE_EQ(m->x2, 90);
    EXPECT_FLOAT_EQ(m->texthoehe, 2.5f);
    texthoehenmassstabsabhaengig = 1;
    ASSERT_TRUE(zeichnungsmassstab_umrechnen(50, 100));
    EXPECT_DOUBLE_EQ(m->x2, 50);
    EXPECT_FLOAT_EQ(m->texthoehe, 1.25f);
}

TEST_F(Massstabsumrechnung, AuchToteEintraegeUndDieAuswahlBleibtUnberuehrt)
{
    const int32_t a = neue_linie(0, 0, 10, 0);
    const int32_t b = neue_linie(0, 10, 10, 10);
    // b changed in a step of its own: one version lives, the other stays behind for undo.
    auswaehlen({b});
    aenderung_vorbereiten();
    ASSERT_EQ(objektanzahl, 3);
    const int32_t lebend = objekt_lebt(b) ? b : 3, tot = lebend == b ? 3 : b;
    ASSERT_TRUE(objekt_lebt(lebend));
    ASSERT_FALSE(objekt_lebt(tot));
    linienpunkte_setzen(lebend, 0, 10, 20, 10);
    auswaehlen({a});
    ebenenverschiebemodus = 1;

    std::array<bool, 65> ebenen{};
    ebenen[1] = true;
    ASSERT_TRUE(ebenen_umrechnen(ebenen, 2));
    // About the origin (30, -20): x becomes 2x - 30, y becomes 2y + 20.
    double x1, y1, x2, y2;
    linienpunkte(tot, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, -30);
    EXPECT_DOUBLE_EQ(y1, 40);
    EXPECT_DOUBLE_EQ(x2, -10);
    linienpunkte(lebend, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x2, 10);
    linienpunkte(a, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(y1, 20);
    EXPECT_EQ(auswahlmarken[size_t(a)], 1);
    EXPECT_EQ(auswahlmarken[size_t(lebend)], 0);
    EXPECT_EQ(ebenenverschiebemodus, 1);
    EXPECT_EQ(ebenenumrechnung, 0);
}

TEST_F(Massstabsumrechnung, EinFaktorOhneWertMeldetSichUndAendertNichts)
{
    const int32_t l = neue_linie(1, 2, 3, 4);
    for (double faktor : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        MeldungsRecorder meldungen;
        std::array<bool, 65> ebenen{};
        ebenen.fill(true);
        EXPECT_FALSE(ebenen_umrechnen(ebenen, faktor));
        ASSERT_EQ(meldungen.meldungen().size(), 1u);
        EXPECT_EQ(meldungen.meldungen()[0].typ, mtError);
        double x1, y1, x2, y2;
        linienpunkte(l, x1, y1, x2, y2);
        EXPECT_DOUBLE_EQ(x1, 1);
        EXPECT_DOUBLE_EQ(y2, 4);
    }
}

TEST_F(Massstabsumrechnung, EineEbeneMitEigenemMassstab)
{
    ebenenmassstaebe[4] = 50;
    const int32_t l = neue_linie(130, 0, 130, 10);
    auf_ebene(l, 4, 2);
    const int32_t andere = neue_linie(130, 0, 130, 10);
    ASSERT_TRUE(ebenenmassstab_umrechnen(4, 50, 100));
    double x1, y1, x2, y2;
    linienpunkte(l, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 80);
    EXPECT_DOUBLE_EQ(y1, -10);
    EXPECT_DOUBLE_EQ(y2, -5);
    linienpunkte(andere, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 130);
}

// Random drawings on layers with and without a scale of their own, created, changed and
// deleted in undo steps, with changes of the drawing scale and of layer scales between them:
// undoing everything and redoing everything gives every step's drawing at its real size.
class MassstabZufall : public Massstabsumrechnung, public ::testing::WithParamInterface<unsigned> {
protected:
    std::mt19937 zufall;
    std::vector<std::vector<std::vector<double>>> verlauf; // index: undo step
    int wechsel = 0, rueckschritte = 0;

    int wuerfel(int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); }
    double zahl() { return std::uniform_real_distribution<double>(-200, 200)(zufall); }

    void schritt_merken()
    {
        verlauf.resize(size_t(undostufe));
        verlauf.push_back(echte_zeichnung());
    }

    void anlegen()
    {
        undoschritt_beginnen();
        const int anzahl = 1 + wuerfel(3);
        for (int k = 0; k < anzahl; ++k) {
            aktiveebene = uint8_t(1 + wuerfel(4));
            int32_t i = 0;
            switch (wuerfel(3)) {
            case 0: i = neue_linie(zahl(), zahl(), zahl(), zahl()); break;
            case 1: i = neuer_bogen(zahl(), zahl(), 1 + wuerfel(30), 0, 360, 1); break;
            default: i = neuer_text_bei(zahl(), zahl(), float(1 + wuerfel(5))); break;
            }
            auf_ebene(i, aktiveebene, 1);
        }
        aktiveebene = 1;
        schritt_merken();
    }

    std::vector<int32_t> lebende()
    {
        std::vector<int32_t> v;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (objekt_lebt(i))
                v.push_back(i);
        return v;
    }

    bool zufallsauswahl()
    {
        std::vector<int32_t> wahl;
        for (int32_t i : lebende())
            if (wuerfel(3) == 0)
                wahl.push_back(i);
        auswaehlen(wahl);
        return !wahl.empty();
    }

    void aendern()
    {
        if (!zufallsauswahl())
            return;
        aenderung_vorbereiten();
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (auswahlmarken[size_t(i)] != 0)
                objektpunkte_besuchen(i, [&](double &x, double &y) {
                    x += zahl() / 10;
                    y += zahl() / 10;
                });
        auswaehlen({});
        schritt_merken();
    }

    void loeschen()
    {
        if (!zufallsauswahl())
            return;
        auswahl_loeschen();
        auswaehlen({});
        schritt_merken();
    }

    void massstab_aendern()
    {
        static const double massstaebe[] = {1, 20, 50, 75, 100, 250, 1000, 0.5, 150};
        const double neu = massstaebe[wuerfel(9)];
        if (wuerfel(2) == 0) {
            const double alt = zeichnungsmassstab;
            ASSERT_TRUE(zeichnungsmassstab_umrechnen(alt, neu));
            zeichnungsmassstab = neu;
        } else {
            const uint8_t l = uint8_t(3 + wuerfel(2));
            const double alt = ebenenmassstaebe[l];
            ASSERT_TRUE(ebenenmassstab_umrechnen(l, alt, neu));
            ebenenmassstaebe[l] = neu;
        }
        ++wechsel;
        // Confirming while the layer-move mode is on changes nothing of this.
        ebenenverschiebemodus = uint8_t(wuerfel(2));
        // No undo step: the real drawing of every step stays what it was.
        ASSERT_TRUE(gleich(echte_zeichnung(), verlauf[size_t(undostufe)]));
    }

    int unterste_stufe() const { return hoechsteundostufe > 1 ? 1 : 0; }

    void alles_zurueck_und_vor()
    {
        const int stufe = undostufe;
        while (undostufe > unterste_stufe()) {
            rueckgaengig();
            ASSERT_TRUE(gleich(echte_zeichnung(), verlauf[size_t(undostufe)])) << "Stufe " << undostufe;
        }
        while (undostufe < hoechsteundostufe) {
            wiederherstellen();
            ASSERT_TRUE(gleich(echte_zeichnung(), verlauf[size_t(undostufe)])) << "Stufe " << undostufe;
        }
        while (undostufe > stufe)
            rueckgaengig();
    }
};

TEST_P(MassstabZufall, EchteGroessenBleibenUeberUndoUndRedo)
{
    zufall.seed(GetParam());
    undostufen = 100;
    ebenenmassstaebe[3] = 50;
    ebenenmassstaebe[4] = 200;
    verlauf = {echte_zeichnung(), echte_zeichnung()};
    for (int schritt = 0; schritt < 60; ++schritt) {
        SCOPED_TRACE(schritt);
        const int was = wuerfel(10);
        if (was < 3)
            anlegen();
        else if (was < 5)
            aendern();
        else if (was < 6)
            loeschen();
        else if (was < 8)
            massstab_aendern();
        else if (was < 9 && undostufe > unterste_stufe())
            rueckgaengig(), ++rueckschritte;
        else if (undostufe < hoechsteundostufe)
            wiederherstellen();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(gleich(echte_zeichnung(), verlauf[size_t(undostufe)]));
    }
    alles_zurueck_und_vor();
    EXPECT_GT(objektanzahl, 10);
    EXPECT_GT(wechsel, 5);
    EXPECT_GT(rueckschritte, 2);
}

INSTANTIATE_TEST_SUITE_P(Saaten, MassstabZufall, ::testing::Values(1u, 2u, 3u, 7u, 11u, 19u));
