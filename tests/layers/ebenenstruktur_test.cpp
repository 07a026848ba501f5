// Deleting, swapping and rescaling layers and sub-layers against the store with undo history:
// every entry, live or dead, follows, so undo and redo bring each element back on the layer of
// the same name at its real size.
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "editing/attributzuweisung.h"
#include "editing/ebenenloeschen.h"
#include "editing/massstabsumrechnung.h"
#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "layers/ansichten.h"
#include "layers/ebenenstruktur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace {

class Ebenenstruktur : public ::testing::Test {
protected:
    // Starts from an empty drawing with room for 100 undo steps, pixel size 1, origin 0 and
    // drawing scale 100. Every layer name and sub-layer name is cleared, every layer is visible
    // and unprotected, and each layer scale is 0. All views are reset, so a test sees only the
    // layers that ebenen() names. Layer 1, sub-layer 1 is active.
    void SetUp() override
    {
        leere_zeichnung_fuer_test();
        undostufen = 100;
        ansichtlinks = ansichtoben = 0;
        pixelgroesse = 1;
        koordinatenursprungx = koordinatenursprungy = 0;
        zeichnungsmassstab = 100;
        for (auto &z : unterebenennamen)
            for (QString &n : z)
                n.clear();
        for (QString &n : ebenennamen)
            n.clear();
        for (auto &z : ebenensichtbarkeit)
            z.fill(1);
        for (auto &z : ebenenschutz)
            z.fill(0);
        ebenenmassstaebe.fill(0);
        aktiveunterebenen.fill(1);
        unterebenenanzeigemodi.fill(1);
        for (auto &a : ansichten)
            a = TAnsichtdaten{};
        aktiveebene = 1;
        aktiveunterebene = 1;
    }

    // Layers named "E1".."En", each with sub-layers "Ek/1".."Ek/m".
    void ebenen(int n, int m)
    {
        // Layers and sub-layers are numbered from 1; slot 0 of the name tables is left empty.
        for (int l = 1; l <= n; ++l) {
            ebenennamen[size_t(l)] = QStringLiteral("E%1").arg(l);
            for (int s = 1; s <= m; ++s)
                unterebenennamen[size_t(l)][size_t(s)] = QStringLiteral("E%1/%2").arg(l).arg(s);
        }
    }

    // A line as one undo step, on layer l and sub-layer s, with its colour as its identity.
    int32_t linie(uint8_t l, uint8_t s, int32_t farbe, double laenge = 10)
    {
        // The line gets its own undo step, and its undo state is set to that step so it is live
        // from then on. Layer and sub-layer are set afterwards on the new last element,
        // objektanzahl.
        undoschritt_beginnen();
        linie_anlegen(farbe, 5, 5, 5 + laenge, 5);
        undozustand_setzen(objektanzahl, undostufe);
        ebene_setzen(objektanzahl, l);
        unterebene_setzen(objektanzahl, s);
        return objektanzahl;
    }

    // Returns the first live element of that colour, or 0 if there is none. Tests look elements up
    // by colour instead of keeping an index, because after a change the live copy may sit at
    // another index, as the random test's change step relies on.
    static int32_t finden(int32_t farbe)
    {
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            int32_t f = -1;
            objektfarbe(i, f);
            if (objekt_lebt(i) && f == farbe)
                return i;
        }
        return 0;
    }

    // Clears every selection mark before marking i, so a following deletion or transfer acts on i
    // alone.
    static void nur_waehlen(int32_t i)
    {
        alles_abwaehlen();
        auswahlmarke_setzen(i, 1);
        auswahlvorhanden = 1;
    }

    static uint8_t ebene_von(int32_t i)
    {
        uint8_t l = 0;
        ebene(i, l);
        return l;
    }
    static uint8_t unterebene_von(int32_t i)
    {
        uint8_t s = 0;
        unterebene(i, s);
        return s;
    }

    // Nothing carries the parking number or a number without a name.
    static void keine_verwaisten_nummern()
    {
        // Walks every entry, dead ones too, because undo can bring a dead entry back. A failing
        // ASSERT only leaves the lambda, so the loop goes on and reports each bad entry.
        for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
            datensatz_anwenden(i, [&](const auto &d) {
                ASSERT_NE(d.ebene, 255);
                ASSERT_NE(d.unterebene, 255);
            });
    }
};

TEST_F(Ebenenstruktur, DeletingALayerRemovesItsDeadEntriesSoUndoBringsNothingOntoTheNextLayer)
{
    ebenen(3, 1);
    const int32_t a = linie(2, 1, 101);
    linie(3, 1, 102);
    // The line of layer 2 is deleted undoably: its entry is dead, still numbered 2.
    nur_waehlen(a);
    auswahl_loeschen();
    ASSERT_EQ(finden(101), 0);
    aktiveebene = 2;
    // Layer 2 is active when it is removed.
    ASSERT_TRUE(ebene_entfernen(2));
    EXPECT_EQ(ebenennamen[2], QStringLiteral("E3"));
    EXPECT_TRUE(ebenennamen[3].isEmpty());
    EXPECT_EQ(ebene_von(finden(102)), 2);
    // Undoing the deletion brings nothing back: the layer it was on is gone.
    rueckgaengig();
    EXPECT_EQ(finden(101), 0);
    EXPECT_EQ(ebene_von(finden(102)), 2);
    keine_verwaisten_nummern();
}

// Each of the two refusals raises exactly one message, two in all, and the layer name and the line
// are left as they were.
TEST_F(Ebenenstruktur, DeletingTheOnlyLayerOrItsOnlySubLayerIsRefused)
{
    ebenen(1, 1);
    linie(1, 1, 7);
    MeldungsRecorder meldungen;
    EXPECT_FALSE(ebene_entfernen(1));
    EXPECT_FALSE(unterebene_entfernen(1));
    ASSERT_EQ(meldungen.meldungen().size(), 2u);
    EXPECT_EQ(ebenennamen[1], QStringLiteral("E1"));
    EXPECT_NE(finden(7), 0);
}

TEST_F(Ebenenstruktur, DeletingASubLayerRenumbersTheOnesAboveAndTheViews)
{
    ebenen(2, 3);
    aktiveebene = 1;
    aktiveunterebene = 3;
    linie(1, 2, 1);
    linie(1, 3, 2);
    linie(2, 3, 3);
    ansichten[5].sichtbarkeit[1][2] = 0; // sub-layer 3 of layer 1 hidden in view 5
    ansichten[5].aktiveunterebenen[0] = 3;
    // Sub-layer 2 is removed while layer 1 is active.
    ASSERT_TRUE(unterebene_entfernen(2));
    EXPECT_EQ(finden(1), 0);
    EXPECT_EQ(unterebene_von(finden(2)), 2);
    EXPECT_EQ(unterebene_von(finden(3)), 3); // another layer keeps its numbers
    EXPECT_EQ(unterebenennamen[1][2], QStringLiteral("E1/3"));
    EXPECT_EQ(aktiveunterebene, 2);
    EXPECT_EQ(ansichten[5].sichtbarkeit[1][1], 0);
    EXPECT_EQ(ansichten[5].aktiveunterebenen[0], 2);
}

// Layer 2 has one sub-layer, so removing it removes the whole layer with its line, and the active
// layer falls back to 1.
TEST_F(Ebenenstruktur, DeletingTheLastSubLayerDeletesTheLayer)
{
    ebenen(2, 1);
    aktiveebene = 2;
    linie(2, 1, 9);
    ASSERT_TRUE(unterebene_entfernen(1));
    EXPECT_TRUE(ebenennamen[2].isEmpty());
    EXPECT_EQ(aktiveebene, 1);
    EXPECT_EQ(finden(9), 0);
}

// Every setting held per layer moves with its layer: scale, protection column, visibility row,
// active sub-layer, display mode, and the view's visibility and active layer. The view's
// visibility index is zero-based, so column 1 is layer 2 and column 4 is layer 5. The active layer
// 3 is not part of the swap and stays 3.
TEST_F(Ebenenstruktur, SwappingLayersMovesEverythingOfThemAndEveryEntry)
{
    ebenen(5, 3);
    ebenenmassstaebe[2] = 50;
    ebenenschutz[0][5] = 1;
    ebenensichtbarkeit[2][3] = 0;
    aktiveunterebenen[5] = 3;
    unterebenenanzeigemodi[2] = 2;
    ansichten[1].sichtbarkeit[0][1] = 0; // layer 2 hidden in view 1
    ansichten[1].aktiveebene = 2;
    const int32_t a = linie(5, 3, 1);
    const int32_t b = linie(2, 1, 2);
    nur_waehlen(b);
    // b is now dead on layer 2, and its entry must still follow the swap, so undo brings it back
    // on layer 5.
    auswahl_loeschen(); // dead on layer 2
    (void)a;
    aktiveebene = 3;
    // Cleared first, so the check below shows that the swap itself marks the drawing as changed.
    zeichnunggeaendert = 0;
    ebenen_tauschen(2, 5);
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(aktiveebene, 3);
    EXPECT_EQ(ebenennamen[2], QStringLiteral("E5"));
    EXPECT_EQ(unterebenennamen[5][1], QStringLiteral("E2/1"));
    EXPECT_EQ(ebenenmassstaebe[5], 50);
    EXPECT_EQ(ebenenschutz[0][2], 1);
    EXPECT_EQ(ebenensichtbarkeit[5][3], 0);
    EXPECT_EQ(aktiveunterebenen[2], 3);
    EXPECT_EQ(unterebenenanzeigemodi[5], 2);
    EXPECT_EQ(ansichten[1].sichtbarkeit[0][4], 0);
    EXPECT_EQ(ansichten[1].aktiveebene, 5);
    EXPECT_EQ(ebene_von(finden(1)), 2);
    EXPECT_EQ(unterebene_von(finden(1)), 3);
    // Undoes b's deletion after the swap; the revived entry carries the new number 5, the same
    // layer it was on by name.
    rueckgaengig(); // the deleted element comes back on the moved layer
    ASSERT_NE(finden(2), 0);
    EXPECT_EQ(ebene_von(finden(2)), 5);
    keine_verwaisten_nummern();

    // When the active layer is one of the two swapped layers, it moves too: 2 becomes 5.
    aktiveebene = 2;
    ebenen_tauschen(2, 5);
    EXPECT_EQ(aktiveebene, 5);
}

// The swap acts on the active layer 2 only. Its sub-layers 1 and 3 trade names and lines, and the
// line on layer 1, sub-layer 1, keeps its number. The active sub-layer, view 3's active sub-layer
// (view 3 is on layer 2) and view 3's stored sub-layer of layer 2 all follow the swap.
TEST_F(Ebenenstruktur, SwappingSubLayersFollowsInTheViewsActiveSubLayerToo)
{
    ebenen(2, 3);
    aktiveebene = 2;
    aktiveunterebene = 1;
    linie(2, 1, 1);
    linie(1, 1, 2);
    ansichten[3].aktiveebene = 2;
    ansichten[3].aktiveunterebene = 3;
    ansichten[3].aktiveunterebenen[1] = 1;
    unterebenen_tauschen(1, 3);
    EXPECT_EQ(aktiveunterebene, 3);
    EXPECT_EQ(unterebenennamen[2][1], QStringLiteral("E2/3"));
    EXPECT_EQ(unterebene_von(finden(1)), 3);
    EXPECT_EQ(unterebene_von(finden(2)), 1);
    EXPECT_EQ(ansichten[3].aktiveunterebene, 1);
    EXPECT_EQ(ansichten[3].aktiveunterebenen[1], 3);
    keine_verwaisten_nummern();
}

// Random work across layers, then undo all and redo all: every step shows what it showed
// when it was done, less the elements of layers deleted since, each on the layer of the same
// name and at its real size.
TEST_F(Ebenenstruktur, RandomWorkThenUndoAndRedoKeepLayersAndRealSizes)
{
    using TBestand = std::vector<std::tuple<int32_t, QString, QString, long long>>;
    // Takes a snapshot of each live line as its colour, layer name, sub-layer name and real length
    // in thousandths, sorted so that index order does not matter. Names are used instead of
    // numbers so that swaps and renumbering leave it unchanged. Real length is drawn length times
    // the layer's effective scale: a 10-unit line at scale 50 gives 500, stored as 500000.
    const auto bestand = [] {
        TBestand b;
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            if (!objekt_lebt(i) || objektart(i) != art_linie)
                continue;
            int32_t f = 0;
            objektfarbe(i, f);
            uint8_t l = 0, s = 0;
            ebene(i, l);
            unterebene(i, s);
            double x1, y1, x2, y2;
            linienpunkte(i, x1, y1, x2, y2);
            const double echt = std::hypot(x2 - x1, y2 - y1) * wirksamer_massstab(l);
            b.emplace_back(f, ebenennamen[l], unterebenennamen[l][s], std::llround(echt * 1000));
        }
        std::sort(b.begin(), b.end());
        return b;
    };
    // Each seed starts again from SetUp, and every failure message names the seed that reproduces
    // it.
    for (unsigned saat : {1u, 2u, 3u, 4u}) {
        SetUp();
        ebenen(5, 2);
        ebenenmassstaebe[2] = 50;
        ebenenmassstaebe[3] = 20;
        std::mt19937 zufall(saat);
        // wurf(n) gives a number from 0 to n-1.
        const auto wurf = [&](int n) { return int(zufall() % unsigned(n)); };
        // stufen maps each undo step to the snapshot it should show; a later action that ends on
        // the same step overwrites the entry.
        std::map<int, TBestand> stufen;
        stufen[undostufe] = bestand();
        int32_t naechstefarbe = 1;
        std::vector<QString> geloescht;
        for (int schritt = 0; schritt < 60; ++schritt) {
            const int n = ebenenanzahl();
            const uint8_t l = uint8_t(1 + wurf(n));
            const uint8_t s = uint8_t(1 + wurf(2));
            // Picks the action: 0 to 3 adds a line (also when no line is live), 4 deletes, 5 moves
            // a line to layer l and sub-layer s, and 6 lengthens one by 3. 7 deletes layer l, 8
            // swaps two layers, and anything else rescales layer l. With a single layer, 7 and 8
            // fall through to the rescale.
            const int art = wurf(10);
            std::vector<int32_t> lebende;
            for (int32_t i = 1; i <= objektanzahl; ++i)
                if (objekt_lebt(i) && objektart(i) == art_linie)
                    lebende.push_back(i);
            if (art <= 3 || lebende.empty()) {
                linie(l, s, naechstefarbe++, 1 + wurf(50));
            } else if (art == 4) {
                nur_waehlen(lebende[size_t(wurf(int(lebende.size())))]);
                auswahl_loeschen();
            } else if (art == 5) {
                nur_waehlen(lebende[size_t(wurf(int(lebende.size())))]);
                aktiveebene = l;
                aktiveunterebene = s;
                // Moves the selected line onto the active layer and sub-layer set just above.
                auswahl_uebertragen(0);
            } else if (art == 6) {
                const int32_t i = lebende[size_t(wurf(int(lebende.size())))];
                nur_waehlen(i);
                // Prepares the undoable change first; the element to edit is then looked up again
                // by the colour of i.
                aenderung_vorbereiten();
                const int32_t j = finden([&] { int32_t f = 0; objektfarbe(i, f); return f; }());
                double x1, y1, x2, y2;
                linienpunkte(j, x1, y1, x2, y2);
                linienpunkte_setzen(j, x1, y1, x2 + 3, y2);
            } else if (art == 7 && n > 1) {
                // The name is saved before the removal, because afterwards ebenennamen[l] holds
                // the next layer's name.
                geloescht.push_back(ebenennamen[l]);
                aktiveebene = l;
                ASSERT_TRUE(ebene_entfernen(l));
                // Lines of the removed layer are dropped from every recorded step, since neither
                // undo nor redo may bring them back.
                for (auto &[stufe, b] : stufen)
                    b.erase(std::remove_if(b.begin(), b.end(),
                                           [&](const auto &e) { return std::get<1>(e) == geloescht.back(); }),
                            b.end());
            } else if (art == 8 && n > 1) {
                ebenen_tauschen(l, uint8_t(1 + wurf(n)));
            } else {
                const double alt = wirksamer_massstab(l);
                // Switches between 100 and 50. The stored layer scale is set only after
                // ebenenmassstab_umrechnen, so later snapshots use the new scale.
                const double neu = alt == 100 ? 50 : 100;
                ASSERT_TRUE(ebenenmassstab_umrechnen(l, alt, neu));
                ebenenmassstaebe[l] = neu;
            }
            // Clears the selection before the snapshot so the next action starts unselected.
            alles_abwaehlen();
            stufen[undostufe] = bestand();
            keine_verwaisten_nummern();
        }
        // Saves the top step so that redo can climb back to it.
        const int oben = undostufe;
        while (undostufe > 0) {
            rueckgaengig();
            // Undo checks only the steps that have a snapshot; redo then checks every step on the
            // way back up.
            if (stufen.count(undostufe))
                ASSERT_EQ(bestand(), stufen[undostufe]) << "undo to step " << int(undostufe) << ", seed " << saat;
        }
        while (undostufe < oben) {
            wiederherstellen();
            ASSERT_EQ(bestand(), stufen[undostufe]) << "redo to step " << int(undostufe) << ", seed " << saat;
        }
        keine_verwaisten_nummern();
    }
}

} // namespace
