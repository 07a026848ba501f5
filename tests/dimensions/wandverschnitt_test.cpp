// The wall intersection on pieces made in the store.
#include "wandfixtur.h"

#include "dimensions/wandverschnitt.h"
#include "kernel/ebenenmodell.h"
#include "kernel/integritaet.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/dienste.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Linien = std::vector<std::vector<std::pair<double, double>>>;

// Fixture for the wall intersection: SetUp empties the drawing through the wall fixture. TearDown
// puts back the globals that single tests change: the clock hook, the index switch and the
// thickness.
class Wandverschnitt : public ::testing::Test {
protected:
    void SetUp() override { wandzeichnung_leeren(); }
    void TearDown() override
    {
        uhr_setzen(nullptr);
        wandindex_aktiv = 1;
        wandstaerke = 0;
    }

    // Compares the live edges of layer 1 with shapely's outline within 1e-6. An empty oracle
    // result means the oracle could not run, and the ASSERT stops there with its message.
    static void pruefe_gegen_shapely(const Linien &linien, double dicke)
    {
        QString fehler;
        const auto soll = shapely_umriss(linien, dicke, fehler);
        ASSERT_FALSE(soll.empty()) << fehler.toStdString();
        QString abweichung;
        EXPECT_TRUE(umrisse_gleich(wandkanten(), soll, 1e-6, abweichung))
            << abweichung.toStdString();
    }

    // Counts wall edges with style 127 or higher; the tests expect none to be left after a run.
    static int32_t kanten_mit_stil_ab_127()
    {
        int32_t n = 0;
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            int16_t stil = 0;
            objektlinienstil(i, stil);
            // The comparison adds as 0 or 1.
            n += objektart(i) == art_mauerkante && stil >= 127;
        }
        return n;
    }
};

// A free piece 100 long and 10 thick: four edges, 2·100 + 2·10 = 220, and a polygon closed by a
// seventh point.
TEST_F(Wandverschnitt, FreiesStueckBekommtKappenUndSiebenPunkte)
{
    const int32_t g = wandstueck(100, 100, 200, 100, 10);
    waendeverschneiden(1);
    const auto k = wandkanten();
    EXPECT_EQ(k.size(), 4u);
    EXPECT_DOUBLE_EQ(kantenlaenge(k), 220);
    // The edges stand inside the group, behind the polygon.
    for (int32_t i = g + 5; i < g + 9; ++i)
        EXPECT_EQ(objektart(i), art_mauerkante);
    // Layout of the group: begin g, faces g+1 to g+3, polygon g+4, edges g+5 to g+8, end g+9.
    EXPECT_EQ(objektart(g + 9), art_gruppenende);
    uint16_t n = 0;
    polygonpunkte(g + 4, n);
    ASSERT_EQ(n, 7);
    // Point 2 is the far centre end (200, 100) and point 5 the near one (100, 100): the caps pass
    // through the centre line's ends.
    EXPECT_DOUBLE_EQ(punktlistex[2], 200);
    EXPECT_DOUBLE_EQ(punktlistey[2], 100);
    EXPECT_DOUBLE_EQ(punktlistex[5], 100);
    EXPECT_DOUBLE_EQ(punktlistey[5], 100);
    EXPECT_EQ(punktlistex[6], punktlistex[0]);
    EXPECT_EQ(punktlistey[6], punktlistey[0]);
    pruefe_gegen_shapely({{{100, 100}, {200, 100}}}, 10);
}

// Each case is drawn as chains of pieces 12 thick, and the outline must equal the union shapely
// computes.
TEST_F(Wandverschnitt, UmrissGleichDerVereinigung)
{
    struct Fall {
        const char *name;
        Linien zuege;    // each drawn as a chain of pieces
        Linien oracle;   // the centre polylines for shapely
    };
    const Fall faelle[] = {
        {"L", {{{100, 100}, {200, 100}, {200, 200}}}, {{{100, 100}, {200, 100}, {200, 200}}}},
        {"chain", {{{100, 100}, {200, 100}, {260, 180}, {180, 260}}},
         {{{100, 100}, {200, 100}, {260, 180}, {180, 260}}}},
        {"T", {{{100, 100}, {300, 100}}, {{200, 100}, {200, 250}}},
         {{{100, 100}, {300, 100}}, {{200, 100}, {200, 250}}}},
        {"X", {{{100, 200}, {300, 200}}, {{200, 100}, {200, 300}}},
         {{{100, 200}, {300, 200}}, {{200, 100}, {200, 300}}}},
        {"crossing slanted", {{{100, 100}, {300, 260}}, {{100, 260}, {300, 100}}},
         {{{100, 100}, {300, 260}}, {{100, 260}, {300, 100}}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // All cases run in one test, so each starts on a fresh drawing.
        wandzeichnung_leeren();
        for (const auto &z : f.zuege)
            wandzug(z, 12);
        waendeverschneiden(1);
        pruefe_gegen_shapely(f.oracle, 12);
        EXPECT_EQ(kanten_mit_stil_ab_127(), 0);
    }
}

TEST_F(Wandverschnitt, StossKurzVorDerWand)
{
    // The stem ends 0.2·T short of the bar's face: it is drawn on to that face.
    wandstueck(100, 100, 300, 100, 5);
    // The bar's face lies at 102.5 (T = 5), so the stem ends 1.0 = 0.2·T short; the oracle gets
    // the stem already ending at 102.5.
    wandstueck(200, 250, 200, 103.5, 5);
    waendeverschneiden(1);
    QString fehler;
    const auto soll = shapely_umriss({{{100, 100}, {300, 100}}, {{200, 250}, {200, 102.5}}}, 5, fehler);
    ASSERT_FALSE(soll.empty()) << fehler.toStdString();
    QString abweichung;
    EXPECT_TRUE(umrisse_gleich(wandkanten(), soll, 1e-6, abweichung)) << abweichung.toStdString();
}

TEST_F(Wandverschnitt, ZweiStueckeAusEinemPunkt)
{
    // Like ends meet: the outer faces meet each other, the inner faces each other.
    wandstueck(200, 200, 300, 200, 10);
    wandstueck(200, 200, 200, 300, 10);
    waendeverschneiden(1);
    // The oracle treats the two pieces as one polyline through their shared start point (200,
    // 200).
    pruefe_gegen_shapely({{{300, 200}, {200, 200}, {200, 300}}}, 10);
}

TEST_F(Wandverschnitt, SpitzeEckeWirdAbgeschraegt)
{
    const int32_t g1 = wandstueck(100, 100, 300, 100, 10);
    // The second piece turns back to (100, 130), which makes an acute corner at (300, 100).
    wandstueck(300, 100, 100, 130, 10);
    waendeverschneiden(1);
    // The inner faces meet near x = 233, the full mitre would reach x = 367; the bevel cuts
    // 2·T beyond the inner corner, and the first piece's far tip moves there.
    uint16_t n = 0;
    polygonpunkte(g1 + 4, n);
    ASSERT_EQ(n, 7);
    // The tip is checked at x = 250 ± 10.
    EXPECT_GT(punktlistex[2], 240);
    EXPECT_LT(punktlistex[2], 260);
    const auto k = wandkanten();
    EXPECT_EQ(kanten_mit_stil_ab_127(), 0);
    double weitester = 0;
    for (const Wandkante &e : k)
        weitester = std::max({weitester, e.x1, e.x2});
    EXPECT_GT(weitester, 240);
    EXPECT_LT(weitester, 260);
    // The outline is closed: every end point is shared by two edges.
    for (const Wandkante &e : k)
        for (const auto &[x, y] : {std::pair{e.x1, e.y1}, std::pair{e.x2, e.y2}}) {
            // Counts the edge ends that coincide with this point, its own included; exactly 2
            // means that every vertex joins two edges.
            int treffer = 0;
            for (const Wandkante &o : k)
                treffer += (std::hypot(o.x1 - x, o.y1 - y) < 1e-9) + (std::hypot(o.x2 - x, o.y2 - y) < 1e-9);
            EXPECT_EQ(treffer, 2) << x << " " << y;
        }
}

TEST_F(Wandverschnitt, ParalleleStueckeBleibenFrei)
{
    wandstueck(100, 100, 300, 100, 10);
    wandstueck(100, 130, 300, 130, 10);
    waendeverschneiden(1);
    // The centres are 30 apart, so the faces stay 20 apart: no join, two rectangles of 420 each.
    EXPECT_DOUBLE_EQ(kantenlaenge(wandkanten()), 2 * 420);
}

TEST_F(Wandverschnitt, ZweimalWieEinmal)
{
    wandzug({{100, 100}, {200, 100}, {200, 200}}, 10);
    wandstueck(150, 300, 150, 100, 10);
    waendeverschneiden(1);
    const auto einmal = wandkanten();
    // A second run must neither add nor remove objects and must yield the same edges in the same
    // order; x1 and y2 serve as the sample.
    const int32_t anzahl = objektanzahl;
    waendeverschneiden(1);
    const auto zweimal = wandkanten();
    EXPECT_EQ(objektanzahl, anzahl);
    ASSERT_EQ(einmal.size(), zweimal.size());
    for (size_t i = 0; i < einmal.size(); ++i) {
        EXPECT_EQ(einmal[i].x1, zweimal[i].x1);
        EXPECT_EQ(einmal[i].y2, zweimal[i].y2);
    }
}

TEST_F(Wandverschnitt, AndereGruppennamenUndSchichten)
{
    wandstueck(100, 100, 200, 100, 10, 1, QStringLiteral("mauerlinien"));
    wandstueck(100, 300, 200, 300, 10, 2);
    const int32_t vorher = objektanzahl;
    waendeverschneiden(1);
    // Not a piece: its provisional edges went with step 3 and no new ones came.
    EXPECT_TRUE(wandkanten(1).empty());
    EXPECT_EQ(wandkanten(2).size(), 4u);
    EXPECT_EQ(objektanzahl, vorher - 4);
}

TEST_F(Wandverschnitt, BeschaedigteGruppenBleibenUnberuehrt)
{
    // A "Mauerlinien" group of only two wall lines and a polygon-less one: left alone.
    const int32_t g = wandstueck(100, 100, 200, 100, 10);
    // The polygon becomes a wall line, so this group has no polygon.
    objektart_setzen(g + 4, art_mauerlinie);
    const int32_t h = wandstueck(100, 200, 200, 200, 10);
    // The second face moves to layer 3.
    ebene_setzen(h + 2, 3);
    const int32_t ok = wandstueck(100, 300, 200, 300, 10);
    waendeverschneiden(1);
    // The flag is reset so the integrity check reports again; the recorder catches every message.
    strukturfehlergemeldet = 0;
    MeldungsRecorder meldungen;
    datenstruktur_pruefen();
    EXPECT_TRUE(meldungen.meldungen().empty());
    EXPECT_EQ(wandkanten().size(), 4u);
    // The two damaged groups lost 4 edges each, so ok's group begin now sits at ok - 8 and its
    // edges start 5 behind it.
    EXPECT_EQ(objektart(ok - 8 + 5), art_mauerkante); // the damaged groups lost their edges
    // With its edges gone, g + 5 is now g's group end.
    EXPECT_EQ(objektart(g + 5), art_gruppenende);
}

// The new edges copy the undo state, swap state, style, pen and sub-layer of the first face g+1,
// not the current globals. The run then leaves colour, style and layer as they were and clears its
// busy flag.
TEST_F(Wandverschnitt, NeueKantenTragenDenUndostandDerErstenFlaeche)
{
    undostufe = 3;
    hoechsteundostufe = 3;
    const int32_t g = wandstueck(100, 100, 200, 100, 10);
    undozustand_setzen(g + 1, 2);
    undotauschzustand_setzen(g + 1, -3);
    linienstil_setzen(g + 1, 4);
    stift_setzen(g + 1, 6);
    unterebene_setzen(g + 1, 5);
    zeichenfarbe = 77;
    linienstil = 9;
    waendeverschneiden(1);
    for (int32_t i = g + 5; i < g + 9; ++i) {
        ASSERT_EQ(objektart(i), art_mauerkante);
        EXPECT_EQ(undozustand(i), 2);
        EXPECT_EQ(undotauschzustand(i), -3);
        int16_t stil = 0;
        uint8_t st = 0, u = 0;
        objektlinienstil(i, stil);
        stift(i, st);
        unterebene(i, u);
        EXPECT_EQ(stil, 4);
        EXPECT_EQ(st, 6);
        EXPECT_EQ(u, 5);
    }
    EXPECT_EQ(zeichenfarbe, 77);
    EXPECT_EQ(linienstil, 9);
    EXPECT_EQ(aktiveebene, 1);
    EXPECT_EQ(waendeverschneidenaktiv, 0);
}

TEST_F(Wandverschnitt, RueckgaengigUndWiederherstellenEinerWand)
{
    wandstueck(100, 100, 300, 100, 10);
    waendeverschneiden(1);
    const double allein = kantenlaenge(wandkanten());
    undoschritt_beginnen();
    wandstueck(200, 250, 200, 100, 10); // a T-join onto the first
    waendeverschneiden(1);
    const double mit = kantenlaenge(wandkanten());
    // The T-join's step is read before the undo and passed to the recomputation.
    const int32_t stufe = undostufe;
    rueckgaengig();
    waende_nach_schritt(stufe);
    EXPECT_DOUBLE_EQ(kantenlaenge(wandkanten()), allein);
    wiederherstellen();
    waende_nach_schritt(undostufe);
    EXPECT_NEAR(kantenlaenge(wandkanten()), mit, 1e-9);
}

TEST_F(Wandverschnitt, ZeitbudgetAbgelaufenLaesstKeineSchnittkanten)
{
    wandstueck(100, 200, 300, 200, 10);
    wandstueck(200, 100, 200, 300, 10);
    uint32_t jetzt = 0;
    // Each call returns 5000 more than the last, so the time budget runs out at once.
    uhr_setzen([&] { return jetzt += 5000; });
    waendeverschneiden(1);
    EXPECT_EQ(kanten_mit_stil_ab_127(), 0);
    // The crossing stays uncut: two whole rectangles.
    EXPECT_DOUBLE_EQ(kantenlaenge(wandkanten()), 2 * 420);
}

TEST_F(Wandverschnitt, WaendeBerechnenNurGeflaggteEbenenMitWandlinien)
{
    wandstueck(100, 100, 200, 100, 10, 2);
    wandstueck(100, 300, 200, 300, 10, 3);
    // Provisional edges left from the tool: four each; a run replaces them by four.
    wandebenen.fill(0);
    wandebenen[2] = 1;
    wandebenen[5] = 1;
    waendeberechnen();
    for (uint8_t l = 0; l <= 64; ++l)
        EXPECT_EQ(wandebenen[l], 0);
    EXPECT_EQ(wandkanten(2).size(), 4u);
    EXPECT_EQ(wandkanten(3).size(), 4u);
}

// Random pieces are intersected once with a full search and once with the index; the edges must
// match exactly and in the same order.
TEST_F(Wandverschnitt, IndexUndVolleSucheGleich)
{
    std::mt19937 zufall(3);
    std::uniform_real_distribution<double> ort(0, 600);
    std::uniform_int_distribution<int> gerade(0, 3);
    for (int runde = 0; runde < 6; ++runde) {
        wandzeichnung_leeren();
        for (int i = 0; i < 40; ++i) {
            double x1 = ort(zufall), y1 = ort(zufall), x2 = ort(zufall), y2 = ort(zufall);
            // Many axis-parallel pieces and shared points, so that joins and crossings occur.
            if (gerade(zufall) == 0)
                y2 = y1;
            else if (gerade(zufall) == 1)
                x2 = x1;
            // The start snaps to a 50 grid so that shared points occur; the end stays random apart
            // from the axis-parallel cases.
            x1 = std::round(x1 / 50) * 50;
            y1 = std::round(y1 / 50) * 50;
            // Pieces shorter than 20 are skipped.
            if (std::hypot(x2 - x1, y2 - y1) < 20)
                continue;
            // The thickness cycles through 8, 12 and 16.
            wandstueck(x1, y1, x2, y2, 8 + double(i % 3) * 4);
        }
        wandindex_aktiv = 0;
        waendeverschneiden(1);
        const auto voll = wandkanten();
        wandindex_aktiv = 1;
        // The second run works on the drawing the first one left; ZweimalWieEinmal shows that a
        // repeated run changes nothing.
        waendeverschneiden(1);
        const auto index = wandkanten();
        ASSERT_EQ(voll.size(), index.size()) << runde;
        for (size_t i = 0; i < voll.size(); ++i) {
            ASSERT_EQ(voll[i].x1, index[i].x1) << runde << " " << i;
            ASSERT_EQ(voll[i].y1, index[i].y1);
            ASSERT_EQ(voll[i].x2, index[i].x2);
            ASSERT_EQ(voll[i].y2, index[i].y2);
        }
    }
}

} // namespace
