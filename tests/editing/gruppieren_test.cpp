// Element order and groups: send to back against a plain transcription of its walk, ungrouping
// one or all levels, wall groups.
#include "auswahltest.h"

#include "editing/auswahl.h"
#include "editing/gruppieren.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"

#include <random>

namespace {

// Ordnung adds nothing to AuswahlTest; it only gives the tests of this file their own suite name.
class Ordnung : public AuswahlTest {};

// Each element's own record slot names it.
std::vector<int32_t> reihenfolge()
{
    // Elements are numbered from 1, so slot 0 of datensatznummern is skipped; the result is the
    // record numbers in store order.
    std::vector<int32_t> r;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        r.push_back(datensatznummern[size_t(i)]);
    return r;
}

// Any kind other than art_mauerlinie makes a wall edge; the new element is the last one, which is
// why objektanzahl is its index.
int32_t mauerteil(TObjektart art)
{
    if (art == art_mauerlinie)
        mauerlinie_anlegen(0, 0, 0, 10, 0);
    else
        mauerkante_anlegen(0, 0, 5, 10, 5);
    undozustand_setzen(objektanzahl, undostufe);
    return objektanzahl;
}

std::vector<TObjektart> arten()
{
    std::vector<TObjektart> a;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        a.push_back(objektart(i));
    return a;
}

} // namespace

// Elements 2 and 5 go to the front in their old order and the rest follow unchanged: 2, 5, 1, 3,
// 4, 6, which is namen indices 1, 4, 0, 2, 3, 5.
TEST_F(Ordnung, NachHintenZweiUndFuenfVonSechs)
{
    for (int k = 0; k < 6; ++k)
        neue_linie(k, 0, k, 1);
    const auto namen = reihenfolge();
    auswaehlen({2, 5});
    nachhinten_bringen();
    EXPECT_EQ(reihenfolge(), (std::vector<int32_t>{namen[1], namen[4], namen[0], namen[2],
                                                   namen[3], namen[5]}));
}

// Element 1 is already first, so taking it out and putting it first leaves the order as it was.
TEST_F(Ordnung, DasErsteNachHintenAendertNichts)
{
    for (int k = 0; k < 4; ++k)
        neue_linie(k, 0, k, 1);
    const auto namen = reihenfolge();
    auswaehlen({1});
    nachhinten_bringen();
    EXPECT_EQ(reihenfolge(), namen);
}

// The walk as written: from the end, each selected element is taken out and put first.
TEST_F(Ordnung, NachHintenGleichtDemSchrittweisenWegAufZufallszeichnungen)
{
    // Mirrors the five values per element that the walk changes and the test compares afterwards.
    struct Eintrag {
        int32_t satz;
        uint8_t auswahl, fix;
        int8_t zustand, partner;
    };
    std::mt19937 zufall(20240521);
    for (int durchlauf = 0; durchlauf < 20; ++durchlauf) {
        auswahl_zuruecksetzen_fuer_test();
        undostufe = 3;
        // 1 to 300 lines, about a third of them selected, with random fix, undo and swap values so
        // that the ones the walk overwrites show up.
        const int n = 1 + int(zufall() % 300);
        std::vector<Eintrag> modell;
        for (int k = 0; k < n; ++k) {
            neue_linie(k, 0, k, 1);
            const uint8_t a = zufall() % 3 == 0 ? 1 : 0;
            auswahlmarken[size_t(objektanzahl)] = a;
            fixiermarke_setzen(objektanzahl, uint8_t(zufall() % 2));
            undozustand_setzen(objektanzahl, int8_t(1 + zufall() % 3));
            undotauschzustand_setzen(objektanzahl, int8_t(-int(zufall() % 3)));
            modell.push_back({datensatznummern[size_t(objektanzahl)], a, fixiermarke(objektanzahl),
                              undozustand(objektanzahl), undotauschzustand(objektanzahl)});
        }
        // p is the 1-based position under test, gesetzt one more than the number moved so far.
        // After a move the element before p has slid into p, so p stays put; the loop ends once p
        // falls below the moved block. With 2 and 5 of 6 selected: p=6 skips, 5 moves, p stays 5
        // and falls to 3, 2 moves, p=2 < gesetzt=3 stops.
        int32_t p = n, gesetzt = 1;
        while (gesetzt <= p) {
            if (modell[size_t(p - 1)].auswahl != 0) {
                Eintrag e = modell[size_t(p - 1)];
                modell.erase(modell.begin() + (p - 1));
                // A moved element ends selected, unfixed, at the current undo level (3 here) and
                // without a swap partner; unmoved ones keep all their values.
                e.auswahl = 1;
                e.fix = 0;
                e.zustand = int8_t(undostufe);
                e.partner = 0;
                modell.insert(modell.begin(), e);
                ++gesetzt;
            } else {
                --p;
            }
        }
        nachhinten_bringen();
        ASSERT_EQ(objektanzahl, n);
        for (int32_t i = 1; i <= n; ++i) {
            const Eintrag &e = modell[size_t(i - 1)];
            ASSERT_EQ(datensatznummern[size_t(i)], e.satz) << durchlauf << ": " << i;
            ASSERT_EQ(auswahlmarke(i), e.auswahl) << i;
            ASSERT_EQ(fixiermarke(i), e.fix) << i;
            ASSERT_EQ(undozustand(i), e.zustand) << i;
            ASSERT_EQ(undotauschzustand(i), e.partner) << i;
        }
    }
}

// Two nested groups make six elements; with gruppeaufloesenuntergruppen 0 only the outer pair of
// brackets goes, with 1 every level goes and only the two lines remain.
TEST_F(Ordnung, AufloesenNimmtNurDieAeussereGruppeInklusiveAlle)
{
    for (uint8_t alle : {0, 1}) {
        auswahl_zuruecksetzen_fuer_test();
        neuer_gruppenanfang();
        neue_linie(0, 0, 1, 1);
        neuer_gruppenanfang();
        neue_linie(2, 2, 3, 3);
        neues_gruppenende();
        neues_gruppenende();
        auswaehlen({1, 2, 3, 4, 5, 6});
        gruppeaufloesenuntergruppen = alle;
        gruppe_aufloesen();
        if (alle)
            EXPECT_EQ(arten(), (std::vector<TObjektart>{art_linie, art_linie}));
        else
            EXPECT_EQ(arten(), (std::vector<TObjektart>{art_linie, art_gruppenanfang, art_linie,
                                                        art_gruppenende}));
        EXPECT_EQ(auswahlvorhanden, 0);
        EXPECT_EQ(objektanzahlgesamt, objektanzahl);
    }
    // Restores the switch so later tests start with only the outer level being removed.
    gruppeaufloesenuntergruppen = 0;
}

// Three wall parts inside one group come out as two plain lines and no group brackets.
TEST_F(Ordnung, WandgruppeWirdZuLinien)
{
    neuer_gruppenanfang();
    mauerteil(art_mauerlinie);
    mauerteil(art_mauerkante);
    mauerteil(art_mauerkante);
    neues_gruppenende();
    auswaehlen({1, 2, 3, 4, 5});
    gruppe_aufloesen();
    EXPECT_EQ(arten(), (std::vector<TObjektart>{art_linie, art_linie}));
}

TEST_F(Ordnung, AufloesenOhneAuswahlAendertNichts)
{
    neuer_gruppenanfang();
    neue_linie(0, 0, 1, 1);
    neues_gruppenende();
    // With the flag cleared gruppe_aufloesen does nothing, so all three elements stay.
    auswahlvorhanden = 0;
    gruppe_aufloesen();
    EXPECT_EQ(objektanzahl, 3);
}
