// Undo and redo: beginning a step and its purges, undo, redo, deleting the selection and
// copy-on-modify.
#include "undotest.h"

#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/gruppenmarken.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/wandoptionen.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Cases print by their name in test failures.
template <class T>
    requires requires(const T &t) { t.name; }
// Googletest finds this printer through argument-dependent lookup for any parameter type in this
// namespace that has a name member, so a failing case prints as, say, RedozweigErzeugtes; Zustand
// and the size_t index of Artkopie have no name and keep the default printer.
void PrintTo(const T &fall, std::ostream *os)
{
    *os << fall.name;
}

using UndoGrundlagen = UndoTest;

// ---- Beginning a step: purges and the shift, as tables of states ----------------------------

struct Zustand {
    // As the tables use them, a positive value is the step an element was made or changed in, and
    // a negative value is the step it was deleted in; partner holds the other step of the pair, or
    // 0 for none.
    int zustand, partner;
};

// One row starts from undo position stufe, with hoechste as the highest step reached and stufen as
// the configured depth; hoechste above stufe means a redo branch exists.
struct Schrittbeginnfall {
    const char *name;
    int stufe, hoechste, stufen;
    std::vector<Zustand> vorher;
    int stufe_nachher, hoechste_nachher;
    // The elements left, by their number before, with their states afterwards.
    std::vector<std::pair<int, Zustand>> nachher;
};

// Example: in VerschiebungUm10, step 21 becomes 11 and element 3 goes from {15, 0} to {5, 0};
// element 4, {-5, 3}, is freed because its deletion ages out, so the later elements each move up
// one slot.
const Schrittbeginnfall schrittbeginnfaelle[] = {
    {"NichtsZuTun", 2, 2, 50, {{1, 0}, {2, 0}}, 3, 3, {{1, {1, 0}}, {2, {2, 0}}}},
    // Only the dead run goes; the deletions of step 3 can still be undone.
    {"ToterLaufVorSpaetererLoeschung", 3, 3, 50,
     {{-1, 1}, {-1, 1}, {-3, 2}, {-3, 2}, {2, 0}}, 4, 4,
     {{3, {-3, 2}}, {4, {-3, 2}}, {5, {2, 0}}}},
    {"ToteEinzelneZwischenLebenden", 2, 2, 50, {{1, 0}, {-1, 1}, {1, 0}, {-1, 1}, {2, 0}}, 3, 3,
     {{1, {1, 0}}, {3, {1, 0}}, {5, {2, 0}}}},
    // Created in step 2, undone: a new step 2 discards it.
    {"RedozweigErzeugtes", 1, 2, 50, {{1, 0}, {2, 0}}, 2, 2, {{1, {1, 0}}}},
    // Deleted in step 2, undone: the element keeps living without its redo deletion.
    {"RedozweigLoeschungVergessen", 1, 2, 50, {{1, -2}, {1, 0}}, 2, 2,
     {{1, {1, 0}}, {2, {1, 0}}}},
    {"RedozweigMehrereStufen", 1, 4, 50, {{1, 0}, {2, 0}, {1, -3}, {3, 0}, {4, -4}}, 2, 2,
     {{1, {1, 0}}, {3, {1, 0}}}},
    // Everything undone and the only element belongs to step 1.
    {"EinzigesElementVerworfen", 0, 1, 50, {{1, 0}}, 1, 1, {}},
    // The shift with 10 undo steps: step 21 moves everything down by 10. An aged-out partner
    // becomes 0, an aged-out deletion -1 (freed at once).
    {"VerschiebungUm10", 20, 20, 10,
     {{1, 0}, {10, 0}, {15, 0}, {-5, 3}, {5, -3}, {20, -20}, {-20, 4}, {-15, 12}}, 11, 11,
     {{1, {1, 0}}, {2, {1, 0}}, {3, {5, 0}}, {5, {1, 0}}, {6, {10, -10}}, {7, {-10, 1}},
      {8, {-5, 2}}}},
    // Above 100 the depth counts as 100, so the counter stays inside its byte.
    {"TiefeUeber100ZaehltAls100", 110, 110, 200, {{110, 0}}, 101, 101, {{1, {100, 0}}}},
    // The depth lowered from 100 to 50 during a session: shifted until it fits again.
    {"TiefeVerkleinert", 100, 100, 50, {{100, 0}, {55, 0}, {-95, 40}}, 51, 51,
     {{1, {50, 0}}, {2, {5, 0}}, {3, {-45, 1}}}},
};

class Schrittbeginn : public UndoTest, public ::testing::WithParamInterface<Schrittbeginnfall> {};

TEST_P(Schrittbeginn, ZustaendeDanach)
{
    // Element k of vorher becomes a line at x = k + 1, so linie_x tells each survivor's number
    // before the purge.
    const Schrittbeginnfall &f = GetParam();
    // The depth is set before the states are written.
    undostufen = uint8_t(f.stufen);
    for (size_t k = 0; k < f.vorher.size(); ++k) {
        const int32_t i = linie_bei(double(k + 1));
        undozustand_setzen(i, TUndomarke(f.vorher[k].zustand));
        undotauschzustand_setzen(i, TUndomarke(f.vorher[k].partner));
    }
    // Position and highest step are written directly, not reached through calls, so a row can
    // start anywhere, including inside a redo branch.
    undostufe = int8_t(f.stufe);
    hoechsteundostufe = uint8_t(f.hoechste);
    // Counted before the call, so the freed elements can be checked against the slots given back.
    const int32_t plaetze_vorher = belegte_plaetze();

    // The single call under test: it purges, shifts and opens the next step.
    undoschritt_beginnen();

    EXPECT_EQ(undostufe, f.stufe_nachher);
    EXPECT_EQ(hoechsteundostufe, f.hoechste_nachher);
    // ASSERT rather than EXPECT, because the loop below indexes nachher by element number.
    ASSERT_EQ(objektanzahl, int32_t(f.nachher.size()));
    // No insert mark is set here, so the total and the count must agree after the purge.
    EXPECT_EQ(objektanzahlgesamt, objektanzahl);
    for (size_t k = 0; k < f.nachher.size(); ++k) {
        const int32_t i = int32_t(k + 1);
        SCOPED_TRACE(i);
        EXPECT_EQ(linie_x(i), f.nachher[k].first);
        EXPECT_EQ(undozustand(i), f.nachher[k].second.zustand);
        EXPECT_EQ(undotauschzustand(i), f.nachher[k].second.partner);
    }
    // Freed elements give their slots back, and nothing behind the end is left over.
    EXPECT_EQ(belegte_plaetze(), plaetze_vorher - int32_t(f.vorher.size() - f.nachher.size()));
    // Checks from the new end up to one past the old one; in ToterLaufVorSpaetererLoeschung, for
    // example, that is slots 4 to 6.
    for (int32_t i = objektanzahl + 1; i <= int32_t(f.vorher.size()) + 1; ++i)
        EXPECT_TRUE(eintrag_leer(i)) << i;
    // After any new step, undo is on and redo is off, whatever branch was discarded.
    EXPECT_EQ(undo_an, 1);
    EXPECT_EQ(redo_an, 0);
}

// Each instance is named after its row, e.g.
// Faelle/Schrittbeginn.ZustaendeDanach/TiefeVerkleinert, so a single case can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Faelle, Schrittbeginn, ::testing::ValuesIn(schrittbeginnfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

// A changed element aged out by the shift keeps living when a later step discards a redo
// branch (a partner of 10 made the purge free it).
TEST_F(UndoGrundlagen, VerschobenerPartnerGibtKeinenTausch)
{
    // With a depth of 10, the 21st step is the first one that shifts.
    undostufen = 10;
    undoschritt_beginnen();
    // Line a at x = 5 belongs to step 1; the line at x = 6 belongs to step 2.
    const int32_t a = linie_bei(5);
    undoschritt_beginnen();
    linie_bei(6);
    waehle({a});
    aenderung_vorbereiten(); // step 3: a is 3 / -3, its copy -3 / 1
    // Line a is moved in place, so x = 50 marks the changed version and its old copy keeps x = 5.
    linienpunkte_setzen(a, 50, 0, 51, 1);
    // Empty steps until the position reaches 20, with the changes of step 3 still undoable.
    while (undostufe < 20)
        undoschritt_beginnen();
    undoschritt_beginnen(); // 21: the shift
    // 21 minus the depth of 10.
    ASSERT_EQ(undostufe, 11);
    // The partner -3 has aged out and is cleared to 0 rather than left pointing at a step that no
    // longer exists.
    EXPECT_EQ(undotauschzustand(a), 0);
    // Two undos bring the position to 9; the next step discards the branch above it.
    rueckgaengig();
    rueckgaengig();
    undoschritt_beginnen(); // step 10 again: the redo branch goes
    // Guards the lebt call against an index past the end.
    ASSERT_GE(objektanzahl, a);
    EXPECT_TRUE(lebt(a));
    EXPECT_EQ(linie_x(a), 50);
    // The test expects only a and the line at x = 6 to remain, since the old copy of a was freed
    // when its deletion aged out.
    EXPECT_EQ(objektanzahl, 2);
}

// ---- Undo, redo and the state of the two buttons, as scripts ------------------------------

// Script letters: n = new step creating one line, d<k> = new step deleting element k,
// s = empty new step, u = undo, r = redo.
struct Ablauffall {
    // Each row is a space-separated script run from a fresh fixture, followed by the expected live
    // pattern and button states.
    const char *name;
    const char *ablauf;
    // Element i is character i - 1, so the string is exactly as long as the element count after
    // the purges.
    const char *lebend; // '1' live, '0' not, per element afterwards
    int undo_an, redo_an;
};

// Example: "n n n d2 u" makes three lines in steps 1 to 3, deletes 2 in step 4 and undoes it,
// leaving "111" with both buttons on.
const Ablauffall ablauffaelle[] = {
    {"ErzeugenRueckgaengig", "n u", "0", 0, 1},
    {"ErzeugenWiederhergestellt", "n u r", "1", 1, 0},
    {"NeuerSchrittNachRueckgaengigGibtFrei", "n u s", "", 1, 0},
    {"LoeschenRueckgaengigBehaeltNummer", "n n n d2 u", "111", 1, 1},
    {"LoeschenWiederhergestellt", "n n n d2 u r", "101", 1, 0},
    {"SchrittEinsNichtMehrRueckgaengig", "n n u", "10", 0, 1},
    {"RueckgaengigBeiNullAendertNichts", "u", "", 0, 1},
    {"WiederherstellenOhneZweig", "n r", "1", 1, 0},
    {"ZweiZurueckEinsVor", "n n n u u r", "110", 1, 1},
};

class Ablauf : public UndoTest, public ::testing::WithParamInterface<Ablauffall> {};

TEST_P(Ablauf, LebendeElementeUndKnoepfe)
{
    const Ablauffall &f = GetParam();
    // The first character chooses the action; for d, the rest of the token is the element number.
    const QStringList schritte = QString::fromLatin1(f.ablauf).split(' ', Qt::SkipEmptyParts);
    for (const QString &s : schritte) {
        // The switch has no default, so a letter outside n, d, s, u and r is silently skipped.
        switch (s.at(0).toLatin1()) {
        case 'n':
            undoschritt_beginnen();
            // Each new line is placed at x equal to its element number, which the loop below uses
            // to catch any renumbering.
            linie_bei(objektanzahl + 1);
            break;
        case 'd':
            // "d2" yields 2, which is selected alone before the deletion.
            waehle({s.mid(1).toInt()});
            auswahl_loeschen();
            break;
        case 's':
            undoschritt_beginnen();
            break;
        case 'u':
            rueckgaengig();
            break;
        case 'r':
            wiederherstellen();
            break;
        }
    }
    QString lebend;
    // Elements freed by a purge are absent here, which is why NeuerSchrittNachRueckgaengigGibtFrei
    // expects an empty string.
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        lebend += lebt(i) ? '1' : '0';
        EXPECT_EQ(linie_x(i), i) << "Element " << i << " hat seine Nummer verloren";
    }
    EXPECT_EQ(lebend, QString::fromLatin1(f.lebend));
    EXPECT_EQ(undo_an, f.undo_an);
    EXPECT_EQ(redo_an, f.redo_an);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Ablauf, ::testing::ValuesIn(ablauffaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(UndoGrundlagen, ZuruecksetzenLeertAlleZustaende)
{
    undoschritt_beginnen();
    linie_bei(1);
    // States are written far beyond the one live element, so the reset has to clear the whole
    // array and not just up to objektanzahl.
    undozustand_setzen(50000, 4);
    undotauschzustand_setzen(objektkapazitaet, -3);
    undo_zuruecksetzen();
    EXPECT_EQ(undostufe, 0);
    EXPECT_EQ(hoechsteundostufe, 0);
    // The inclusive bound checks both slot 0 and slot objektkapazitaet; ASSERT stops at the first
    // leftover instead of reporting every slot.
    for (int32_t i = 0; i <= objektkapazitaet; ++i) {
        ASSERT_EQ(undozustand(i), 0) << i;
        ASSERT_EQ(undotauschzustand(i), 0) << i;
    }
    EXPECT_EQ(undo_an, 0);
    EXPECT_EQ(redo_an, 0);
}

TEST_F(UndoGrundlagen, PurgeGibtBeschaeftigtZurueck)
{
    undoschritt_beginnen();
    for (int k = 1; k <= 3; ++k)
        linie_bei(k);
    // Element 1 is marked as deleted in step 1, which the next step purges.
    undozustand_setzen(1, -1);
    // Already busy when the purge runs: the purge must leave the flag at 1 and not reset it to 0
    // behind the command.
    beschaeftigt = 1; // a long command begins its step
    undoschritt_beginnen();
    // One of three lines purged.
    EXPECT_EQ(objektanzahl, 2);
    EXPECT_EQ(beschaeftigt, 1);
    beschaeftigt = 0;
    // Again deleted in step 1, now with the flag off, to check that the purge also leaves 0
    // unchanged.
    undozustand_setzen(1, -1);
    undoschritt_beginnen();
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(beschaeftigt, 0);
}

// ---- Deleting the selection with empty groups ----------------------------------------------

struct Gruppenloeschfall {
    const char *name;
    const char *arten;  // 'b' group begin, 'e' group end, 'l' line
    // The elements to select, numbered from 1, in the same positions as their letters in arten.
    std::vector<int> auswahl;
    const char *lebend; // afterwards, per element
};

const Gruppenloeschfall gruppenloeschfaelle[] = {
    {"EinzigesMitgliedNimmtMarkenMit", "ble", {2}, "000"},
    {"GruppeMitRestBleibt", "blle", {2}, "1011"},
    {"InnereLeereGruppeGehtAeussereBleibt", "bblee", {3}, "10001"},
    {"SchonLeereGruppeGehtMit", "bel", {3}, "000"},
    {"GeloeschtesMitgliedZaehltNicht", "bxle", {3}, "0000"},
    {"ZweiGruppenNebeneinander", "blebleb", {2, 5}, "0000001"},
};

class Gruppenloeschen : public UndoTest,
                        public ::testing::WithParamInterface<Gruppenloeschfall> {};

TEST_P(Gruppenloeschen, LeereGruppenVerschwinden)
{
    const Gruppenloeschfall &f = GetParam();
    // Two calls leave the position at step 2, the step the marks and the x line below are stamped
    // with.
    undoschritt_beginnen();
    undoschritt_beginnen();
    for (const char *c = f.arten; *c; ++c) {
        switch (*c) {
        case 'b':
            gruppenanfang_anlegen();
            // The group mark is given the current step as its undo state, the value the later undo
            // works from.
            undozustand_setzen(objektanzahl, undostufe);
            break;
        case 'e':
            gruppenende_anlegen();
            undozustand_setzen(objektanzahl, undostufe);
            break;
        case 'l':
            linie_bei(objektanzahl + 1);
            break;
        case 'x': // a line deleted in an earlier step that can still be undone
            linie_bei(objektanzahl + 1);
            // The x line gets state -2 and partner 2, so it already counts as deleted and cannot
            // keep its group alive.
            undozustand_setzen(objektanzahl, -2);
            undotauschzustand_setzen(objektanzahl, 2);
            break;
        }
    }
    waehle(f.auswahl);
    // Deletes the selection and with it every group left without a live member.
    auswahl_loeschen();
    QString lebend;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        lebend += lebt(i) ? '1' : '0';
    EXPECT_EQ(lebend, QString::fromLatin1(f.lebend));
    // The deletion marks the drawing as changed.
    EXPECT_EQ(zeichnunggeaendert, 1);
    // No selection mark survives the deletion, not even on elements that stay.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        EXPECT_EQ(auswahlmarke(i), 0);
    // One undo brings back the whole deletion, group marks included.
    rueckgaengig();
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (f.arten[i - 1] != 'x')
            EXPECT_TRUE(lebt(i)) << i;
}

INSTANTIATE_TEST_SUITE_P(Faelle, Gruppenloeschen, ::testing::ValuesIn(gruppenloeschfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Copy-on-modify: where the copies go and how they are stamped -------------------------

struct Kopierfall {
    const char *name;
    const char *auswahl; // per line: 'x' selected
    const char *danach;  // per element afterwards: the line's number, ' for its old copy
};

const Kopierfall kopierfaelle[] = {
    {"Einzeln", "x", "1 1'"},
    {"Mitte", ".x.", "1 2 2' 3"},
    {"Lauf", "xx", "1 2 1' 2'"},
    {"ZweiLaeufe", "x.xx", "1 1' 2 3 4 3' 4'"},
    {"LaufAmAnfang", "xxx.", "1 2 3 1' 2' 3' 4"},
    {"Verstreut", ".x.x.x", "1 2 2' 3 4 4' 5 6 6'"},
    {"Alle", "xxxx", "1 2 3 4 1' 2' 3' 4'"},
    {"Keine", "...", "1 2 3"},
};

class Kopieren : public UndoTest, public ::testing::WithParamInterface<Kopierfall> {};

TEST_P(Kopieren, KopienHinterDenLaeufen)
{
    const Kopierfall &f = GetParam();
    // The lines belong to the step opened here, which becomes alt below.
    undoschritt_beginnen();
    std::vector<int32_t> auswahl;
    for (int k = 0; f.auswahl[k]; ++k) {
        const int32_t i = linie_bei(k + 1);
        // Alternating 0 and 1 lets the check below tell whether each element's fixier mark
        // followed its line: line n has 1 exactly when n is even.
        fixiermarke_setzen(i, uint8_t(k % 2));
        fangmarke_setzen(i, 1);
        if (f.auswahl[k] == 'x')
            auswahl.push_back(i);
    }
    waehle(auswahl);
    // Saved selection and part marks start equal to the selection, so the check can see them
    // cleared on the copies.
    gesicherteauswahl = auswahlmarken;
    teilmarken = auswahlmarken;
    // Read before the call, which opens step alt + 1.
    const int alt = undostufe;
    const int32_t plaetze = belegte_plaetze();

    aenderung_vorbereiten();

    const int s = alt + 1;
    EXPECT_EQ(undostufe, s);
    EXPECT_EQ(zeichnunggeaendert, 1);
    const QStringList erwartet = QString::fromLatin1(f.danach).split(' ');
    ASSERT_EQ(objektanzahl, erwartet.size());
    EXPECT_EQ(objektanzahlgesamt, objektanzahl);
    // One new slot per selected line, for its old copy.
    EXPECT_EQ(belegte_plaetze(), plaetze + int32_t(auswahl.size()));
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        SCOPED_TRACE(i);
        const QString &e = erwartet[i - 1];
        const int nummer = e.left(e.size() - (e.endsWith('\'') ? 1 : 0)).toInt();
        EXPECT_EQ(linie_x(i), nummer);
        EXPECT_EQ(fixiermarke(i), nummer % 2 == 0 ? 1 : 0);
        if (e.endsWith('\'')) { // the old version: deleted, unselected
            // Deleted in the new step, with the step it lived in before as partner, so undo can
            // revive it.
            EXPECT_EQ(undozustand(i), -s);
            EXPECT_EQ(undotauschzustand(i), alt);
            EXPECT_EQ(auswahlmarke(i), 0);
            EXPECT_EQ(gesicherteauswahl[size_t(i)], 0);
            EXPECT_EQ(teilmarke(i), 0);
        } else if (f.auswahl[nummer - 1] == 'x') { // changed in place, still selected
            // Changed in place: made in step s, with -s as partner for the deletion of its copy.
            EXPECT_EQ(undozustand(i), s);
            EXPECT_EQ(undotauschzustand(i), -s);
            EXPECT_EQ(auswahlmarke(i), 1);
        } else {
            // Untouched lines keep their state and have no partner.
            EXPECT_EQ(undozustand(i), alt);
            EXPECT_EQ(undotauschzustand(i), 0);
            EXPECT_EQ(auswahlmarke(i), 0);
        }
    }

    // The edit moves the selected lines; undo brings the old ones back, redo the new ones.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (auswahlmarke(i))
            linienpunkte_setzen(i, linie_x(i) + 100, 0, 0, 0);
    // Lists the x of live elements in element order; this matches the line order only because each
    // copy lies behind its run.
    auto lebende = [] {
        QString t;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (lebt(i))
                t += QString::number(linie_x(i)) + ' ';
        return t.trimmed();
    };
    QString vorher, nachher;
    // Example: "x." gives "1 2" before and "101 2" after the edit.
    for (int k = 0; f.auswahl[k]; ++k) {
        vorher += QString::number(k + 1) + ' ';
        nachher += QString::number(k + 1 + (f.auswahl[k] == 'x' ? 100 : 0)) + ' ';
    }
    EXPECT_EQ(lebende(), nachher.trimmed());
    // Undo revives the copies and kills the changed versions, so the old positions show again.
    rueckgaengig();
    EXPECT_EQ(lebende(), vorher.trimmed());
    wiederherstellen();
    EXPECT_EQ(lebende(), nachher.trimmed());
}

INSTANTIATE_TEST_SUITE_P(Faelle, Kopieren, ::testing::ValuesIn(kopierfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

// A polygon changed in step 4: undo shows the old points in the copy behind it.
TEST_F(UndoGrundlagen, PolygonAenderungRueckgaengig)
{
    // Three steps, so the change below opens step 4.
    for (int k = 0; k < 3; ++k)
        undoschritt_beginnen();
    linienstil = 1;
    // The polygon's points go through the global point list with punktanzahl.
    punktlistex[0] = 0, punktlistey[0] = 0;
    punktlistex[1] = 10, punktlistey[1] = 0;
    punktlistex[2] = 10, punktlistey[2] = 10;
    punktanzahl = 3;
    polygon_anlegen(0);
    // The polygon is stamped with step 3, the step it is made in.
    undozustand_setzen(objektanzahl, undostufe);
    const int32_t p = objektanzahl;
    // A line behind the polygon, so its copy must be inserted at p + 1, pushing the line to p + 2.
    linie_bei(20);
    waehle({p});
    aenderung_vorbereiten();
    ASSERT_EQ(undostufe, 4);
    // Only the first x changes; all three points are written back into p.
    punktlistex[0] = 5;
    polygonpunkte_setzen(p, 3);

    // After undo, p is dead and its copy at p + 1 holds the live points.
    rueckgaengig();
    EXPECT_FALSE(lebt(p));
    ASSERT_TRUE(lebt(p + 1));
    uint16_t n = 0;
    // The copy's points are read back into punktlistex, overwriting the 5 written above.
    polygonpunkte(p + 1, n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(punktlistex[0], 0);
    wiederherstellen();
    EXPECT_TRUE(lebt(p));
    EXPECT_FALSE(lebt(p + 1));
    // After redo, p is live again and still carries its changed point.
    polygonpunkte(p, n);
    EXPECT_EQ(punktlistex[0], 5);
}

struct Wiederholfall {
    const char *name;
    // The tools of the first and second calls, and the Ctrl state for the second one.
    int werkzeug_erst, werkzeug_dann, strg;
    // Expected new steps and new copies over both calls, not counting the step opened first.
    int schritte, kopien;
};

// Repeating tool 119 without Ctrl reuses the first step and its copy; with Ctrl, with another tool
// or after a switch, each call opens its own step and copies again.
const Wiederholfall wiederholfaelle[] = {
    {"Werkzeug119OhneStrg", 119, 119, 0, 1, 1},
    {"Werkzeug119MitStrg", 119, 119, 1, 2, 2},
    {"AnderesWerkzeug", 120, 120, 0, 2, 2},
    {"Wechsel", 120, 119, 0, 2, 2},
};

class Wiederholung : public UndoTest, public ::testing::WithParamInterface<Wiederholfall> {};

TEST_P(Wiederholung, EinSchrittProVorgang)
{
    const Wiederholfall &f = GetParam();
    undoschritt_beginnen();
    linie_bei(1);
    waehle({1});
    werkzeugcode = TWerkzeugcode(f.werkzeug_erst);
    aenderung_vorbereiten();
    // Cleared between the calls, so the check below sees what the second call did.
    zeichnunggeaendert = 0;
    werkzeugcode = TWerkzeugcode(f.werkzeug_dann);
    strgtaste = uint8_t(f.strg);
    aenderung_vorbereiten();
    // One step from the first undoschritt_beginnen plus those the two calls opened.
    EXPECT_EQ(undostufe, 1 + f.schritte);
    EXPECT_EQ(objektanzahl, 1 + f.kopien);
    EXPECT_EQ(zeichnunggeaendert, 1);
    // The last change code follows the second call's tool.
    EXPECT_EQ(letzteaenderungscode, f.werkzeug_dann);
    // Selecting anew prepares the copies again.
    auswahlmarke_setzen(1, 1);
    // Setting a selection mark resets the remembered tool to -1.
    EXPECT_EQ(aenderungswerkzeug, -1);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Wiederholung, ::testing::ValuesIn(wiederholfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(UndoGrundlagen, WartecursorUmDieKopien)
{
    std::vector<bool> cursor;
    // Records every switch of the wait cursor in order.
    fenster.beim.wartecursor = [&](bool an) { cursor.push_back(an); };
    undoschritt_beginnen();
    linie_bei(1);
    waehle({1});
    aenderung_vorbereiten();
    // Exactly one on and one off around the copying.
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
}

TEST_F(UndoGrundlagen, LeererSpeicherBeginntKeinenSchritt)
{
    // Nothing has been drawn: no step is opened, but the tool code and the changed flag are still
    // recorded.
    werkzeugcode = 130;
    aenderung_vorbereiten();
    EXPECT_EQ(undostufe, 0);
    EXPECT_EQ(letzteaenderungscode, 130);
    EXPECT_EQ(zeichnunggeaendert, 1);
}

struct Nummernfall {
    const char *name;
    // Element numbers held in the globals set below, where 0 means none.
    int gefunden, zweites, bild, text;
    int gefunden_nachher, zweites_nachher, bild_nachher, text_nachher;
};

// Lines 1..4 with 2 and 4 selected: afterwards the selected ones are 2 and 5.
const Nummernfall nummernfaelle[] = {
    {"NichtsGemerkt", 0, 0, 0, 0, 0, 0, 0, 0},
    {"GefundenesWirdErstes", 2, 0, 0, 0, 2, 5, 0, 0},
    {"ReihenfolgeBleibt", 4, 2, 0, 0, 5, 2, 0, 0},
    {"AufsteigendBleibt", 2, 4, 0, 0, 2, 5, 0, 0},
    {"BildUndText", 0, 0, 4, 4, 0, 0, 2, 2},
};

class Nummern : public UndoTest, public ::testing::WithParamInterface<Nummernfall> {};

TEST_P(Nummern, GemerkteNummernFolgenDerAuswahl)
{
    const Nummernfall &f = GetParam();
    undoschritt_beginnen();
    for (int k = 1; k <= 4; ++k)
        linie_bei(k);
    waehle({2, 4});
    gefundenesobjekt = f.gefunden;
    zweitesobjekt = f.zweites;
    auswahlbild = f.bild;
    textobjekt = f.text;
    aenderung_vorbereiten();
    EXPECT_EQ(gefundenesobjekt, f.gefunden_nachher);
    EXPECT_EQ(zweitesobjekt, f.zweites_nachher);
    EXPECT_EQ(auswahlbild, f.bild_nachher);
    EXPECT_EQ(textobjekt, f.text_nachher);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Nummern, ::testing::ValuesIn(nummernfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

// The purge at the beginning of a step closes gaps: the picked elements move with their
// elements, a purged one is no longer picked, and a kept count loses the entries freed at or
// below it. Lines 1..5; 2 (deleted in step 1 long ago) and 4 (made in the undone step 3) go.
struct Purgenummernfall {
    const char *name;
    std::vector<Zustand> zustaende;
    int gefunden, zweites, bild, text;
    // Values for kept counts that are built before the step and read back through wert()
    // afterwards.
    std::vector<int32_t> anzahlen;
    int gefunden_nachher, zweites_nachher, bild_nachher, text_nachher;
    std::vector<int32_t> anzahlen_nachher;
};

// In ZweiGehen, elements 2 and 4 go: found 3 becomes 2, second 5 becomes 3, picture 4 was purged
// and becomes 0, and count 4 loses both gaps to become 2.
const Purgenummernfall purgenummernfaelle[] = {
    {"ZweiGehen", {{1, 0}, {-1, 1}, {1, 0}, {3, 0}, {2, 0}}, 3, 5, 4, 1, {0, 1, 2, 3, 4, 5},
     2, 3, 0, 1, {0, 1, 1, 2, 2, 3}},
    {"NichtsGeht", {{1, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}}, 3, 5, 4, 1, {0, 3, 5},
     3, 5, 4, 1, {0, 3, 5}},
};

class Purgenummern : public UndoTest, public ::testing::WithParamInterface<Purgenummernfall> {};

TEST_P(Purgenummern, FolgenIhrenElementen)
{
    const Purgenummernfall &f = GetParam();
    for (size_t k = 0; k < f.zustaende.size(); ++k) {
        const int32_t i = linie_bei(double(k + 1));
        undozustand_setzen(i, TUndomarke(f.zustaende[k].zustand));
        undotauschzustand_setzen(i, TUndomarke(f.zustaende[k].partner));
    }
    // Position 2 with highest step 3: step 3 is a redo branch, which the new step discards.
    undostufe = 2;
    hoechsteundostufe = 3;
    gefundenesobjekt = f.gefunden;
    zweitesobjekt = f.zweites;
    auswahlbild = f.bild;
    textobjekt = f.text;
    // The counts live on the heap across the call; the test expects the purge to adjust each of
    // them.
    std::vector<std::unique_ptr<TGemerkteAnzahl>> anzahlen;
    for (int32_t a : f.anzahlen)
        anzahlen.push_back(std::make_unique<TGemerkteAnzahl>(a));
    // The purge runs inside this call, before the new step begins.
    undoschritt_beginnen();
    EXPECT_EQ(gefundenesobjekt, f.gefunden_nachher);
    EXPECT_EQ(zweitesobjekt, f.zweites_nachher);
    EXPECT_EQ(auswahlbild, f.bild_nachher);
    EXPECT_EQ(textobjekt, f.text_nachher);
    std::vector<int32_t> nachher;
    for (const auto &a : anzahlen)
        nachher.push_back(a->wert());
    EXPECT_EQ(nachher, f.anzahlen_nachher);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Purgenummern, ::testing::ValuesIn(purgenummernfaelle),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Copy-on-modify per kind: the old version is a full, independent copy -----------------

struct Artfall {
    const char *name;
    std::function<void()> anlegen;        // makes one element (the last)
    std::function<QString(int32_t)> bild; // everything that must survive in the copy
    std::function<void(int32_t)> aendern; // changes the element in place
};

// Formats each value with 12 significant digits and a trailing space, so pictures compare as
// strings; {1.5, 2} gives "1.5 2 ".
QString zahlen(std::initializer_list<double> werte)
{
    QString t;
    for (double w : werte)
        t += QString::number(w, 'g', 12) + ' ';
    return t;
}

// The attributes shared by every kind: kind, colour, layer, sub-layer, line style and pen, each
// tagged by a letter so that a shift between them shows.
QString gemeinsam(int32_t i)
{
    // Starts at -1, so a read that writes nothing still stands out.
    int32_t farbe = -1;
    objektfarbe(i, farbe);
    uint8_t e = 0, u = 0;
    ebene(i, e);
    unterebene(i, u);
    int16_t stil = 0;
    objektlinienstil(i, stil);
    uint8_t st = 0;
    stift(i, st);
    return QStringLiteral("k%1 f%2 e%3 u%4 s%5 p%6 ").arg(objektart(i)).arg(farbe).arg(e).arg(u)
        .arg(stil).arg(st);
}

// The fill attributes: hatch name, rotation, border, transparency, fill colour and texture.
QString flaeche(int32_t i)
{
    QString name;
    schraffurname(i, name);
    float dreh = 0;
    schraffurdrehung(i, dreh);
    uint8_t r = 0, t = 0, tg = 0;
    rand(i, r);
    transparenz(i, t);
    int32_t rf = 0;
    fuellfarbe(i, rf);
    int16_t tn = 0, td = 0;
    textur(i, tn, tg, td);
    return name + zahlen({dreh, double(r), double(t), double(rf), double(tn), double(tg), double(td)});
}

// Reads the points into the global lists and includes every one of them along with both counts, so
// a copy that drops or adds a point differs.
QString polygonbild(int32_t i)
{
    uint16_t n = 0, n2 = 0;
    polygonpunkte(i, n);
    polygonpunktzahl2(i, n2);
    QString t = gemeinsam(i) + flaeche(i) + zahlen({double(n), double(n2)});
    for (int k = 0; k < n; ++k)
        t += zahlen({punktlistex[size_t(k)], punktlistey[size_t(k)]});
    uint8_t sa = 0;
    splineart(i, sa);
    int32_t f1 = 0, f2 = 0;
    verlaufsfarben(i, f1, f2);
    uint8_t w = 0, g = 0, h = 0;
    verlaufsoptionen(i, w, g, h);
    // The last two values are the globals as they stand after the reads above.
    return t + zahlen({double(sa), double(f1), double(f2), double(w), double(g), double(h),
                       double(letztermauerhintergrund), double(letztemauerhintergrundfarbe)});
}

// Fills the global point lists from index 0 and sets punktanzahl to the number of pairs; three
// pairs give punktanzahl 3.
void punkte(std::initializer_list<std::pair<double, double>> p)
{
    int k = 0;
    for (auto [x, y] : p) {
        punktlistex[size_t(k)] = x;
        punktlistey[size_t(k)] = y;
        ++k;
    }
    punktanzahl = uint16_t(k);
}

// The 3D end points plus the two globals as they stand after the read.
QString linienbild(int32_t i)
{
    double x1, y1, z1, x2, y2, z2;
    linienpunkte3d(i, x1, y1, z1, x2, y2, z2);
    return gemeinsam(i) + zahlen({x1, y1, z1, x2, y2, z2, double(letzterlinienanfang),
                                  double(letzteslinienende)});
}

// Builds the case for one line kind: the line is made with ends 3 and 17 and pen 7, and the change
// moves its points.
Artfall linienfall(const char *name, TObjektart art)
{
    return {name,
            [art] {
                linienanfang = 3;
                linienende = 17;
                linie3d_anlegen(0x123456, 1, 2, 3, 4, 5, 6);
                objektart_setzen(objektanzahl, art);
                stift_setzen(objektanzahl, 7);
            },
            linienbild, [](int32_t i) { linienpunkte_setzen(i, 9, 9, 9, 9); }};
}

// A function-local static, built on first use, so the instantiation below, the name generator and
// each test body share one table.
const std::vector<Artfall> &artfaelle()
{
    static const std::vector<Artfall> faelle = {
        linienfall("Linie", art_linie),
        linienfall("Mauerlinie", art_mauerlinie),
        linienfall("Mauerkante", art_mauerkante),
        linienfall("Linie14", art_linie14),
        linienfall("Linie15", art_linie15),
        {"Bogen",
         [] {
             linienstil = -2;
             bogen_anlegen(0x00FF00, 10, 20, 5, 3, 30, 120, 15);
             // Fill attributes are set to values other than the defaults, so flaeche shows whether
             // the copy kept them.
             schraffurname_setzen(objektanzahl, QStringLiteral("Beton"));
             schraffurdrehung_setzen(objektanzahl, 45);
             rand_setzen(objektanzahl, 1);
             fuellfarbe_setzen(objektanzahl, 0x0000FF);
             textur_setzen(objektanzahl, 4, 50, 30);
             transparenz_setzen(objektanzahl, 128);
         },
         [](int32_t i) {
             double mx, my, rx, ry;
             float s, e, d;
             bogendaten(i, mx, my, rx, ry, s, e, d);
             return gemeinsam(i) + flaeche(i) + zahlen({mx, my, rx, ry, s, e, d});
         },
         [](int32_t i) {
             bogendaten_setzen(i, 1, 1, 1, 1, 0, 90, 0);
             // A different hatch name, to catch a copy that shares its name with the element.
             schraffurname_setzen(i, QStringLiteral("Ziegel"));
         }},
        {"Polygon",
         [] {
             linienstil = -1;
             mauerhintergrund = 1;
             mauerhintergrundfarbe = 0x445566;
             werkzeugcode = 701;
             punkte({{0, 0}, {10, 0}, {10, 10}});
             polygon_anlegen(0x111111);
             // Reset to 0, because aenderung_vorbereiten reads werkzeugcode (see Wiederholung) and
             // would otherwise see 701.
             werkzeugcode = 0;
             schraffurname_setzen(objektanzahl, QStringLiteral("Erde"));
             transparenz_setzen(objektanzahl, 9);
             ebene_setzen(objektanzahl, 7);
             unterebene_setzen(objektanzahl, 3);
         },
         polygonbild,
         [](int32_t i) {
             punkte({{1, 1}, {2, 2}});
             polygonpunkte_setzen(i, 2);
         }},
        // A polygon read from a file need not be closed; its old version must not gain a point.
        {"PolygonOffenGefuellt",
         [] {
             linienstil = 1;
             punkte({{0, 0}, {10, 0}, {10, 10}});
             polygon_anlegen(0x222222);
             // The style changes after creation, on the element itself.
             linienstil_setzen(objektanzahl, -1);
         },
         polygonbild, [](int32_t i) { objektfarbe_setzen(i, 5); }},
        {"Spline",
         [] {
             linienstil = 3;
             punkte({{0, 0}, {10, 5}, {20, 0}, {20, 0}});
             spline_anlegen(0x333333);
             splineart_setzen(objektanzahl, 2);
         },
         polygonbild,
         [](int32_t i) {
             punkte({{1, 1}, {2, 2}});
             polygonpunkte_setzen(i, 2);
         }},
        {"Verlauf",
         [] {
             punkte({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
             verlauf_anlegen(3, 0x0000FF, 0x00FF00, 1, 1);
             transparenz_setzen(objektanzahl, 40);
             ebene_setzen(objektanzahl, 5);
         },
         polygonbild, [](int32_t i) { verlaufsfarben_setzen(i, 1, 2); }},
        // Two outlines: the first three points, then the second outline.
        {"VerlaufZweiUmrisse",
         [] {
             punkte({{0, 0}, {10, 0}, {10, 10}, {2, 2}, {4, 2}, {4, 4}, {2, 4}});
             punktanzahl2 = 7;
             // Must follow punkte, which set punktanzahl to 7.
             punktanzahl = 3;
             verlauf_anlegen(7, 0x0000FF, 0x00FF00, 0, 0);
         },
         polygonbild,
         [](int32_t i) {
             punkte({{1, 1}, {2, 2}});
             polygonpunkte_setzen(i, 2);
         }},
        {"Bezier",
         [] {
             linienstil = -4;
             bezier_anlegen(0x444444, 0, 0, 1, 2, 3, 4, 5, 6);
             schraffurname_setzen(objektanzahl, QStringLiteral("Holz"));
         },
         [](int32_t i) {
             double p[8];
             bezierpunkte(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
             return gemeinsam(i) + flaeche(i) +
                    zahlen({p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]});
         },
         [](int32_t i) { bezierpunkte_setzen(i, 9, 9, 9, 9, 9, 9, 9, 9); }},
        {"Text",
         [] {
             text_anlegen(QStringLiteral("Hallo"), QStringLiteral("Arial"), 3, 4, 2.5f, 100,
                          30, 1, 0, 1, 7, 8, 9, 0x555555);
         },
         [](int32_t i) {
             double x, y;
             QString text, schrift;
             textposition(i, x, y, text);
             float h, w, wi;
             uint8_t a, b, c, d, e, f;
             textformat(i, schrift, h, w, wi, a, b, c, d, e, f);
             return gemeinsam(i) + text + schrift +
                    zahlen({x, y, h, w, wi, double(a), double(b), double(c), double(d), double(e),
                            double(f)});
         },
         [](int32_t i) { objektfarbe_setzen(i, 1); }},
        {"Fliesstext",
         [] {
             // Each format string is as long as its line: 11 characters for the first, 6 for the
             // second.
             textzeilen[1] = QStringLiteral("Erste Zeile");
             textformatzeilen[1] = QStringLiteral("00000000000");
             textzeilen[2] = QStringLiteral("Zweite");
             textformatzeilen[2] = QStringLiteral("111111");
             fliesstext_anlegen(QStringLiteral("Arial"), 2, 5, 6, -40, 3, 10, 1, 0x666666,
                                0x777777, 2, 3, 20, 150);
         },
         [](int32_t i) {
             double x, y;
             uint8_t n;
             // Line n is read before textzeilen is used below; since aendern leaves "anders" in
             // textzeilen[1], the later comparison holds only if reading the copy fills the lines
             // anew.
             fliesstextzeilen(i, x, y, n);
             QString schrift;
             float h, b, w;
             uint8_t a, tv, sr, sg, za;
             fliesstextformat(i, schrift, h, b, w, a, tv, sr, sg, za);
             int32_t f1 = 0, f2 = 0;
             verlaufsfarben(i, f1, f2);
             return gemeinsam(i) + schrift + textzeilen[1] + textformatzeilen[1] + textzeilen[2] +
                    textformatzeilen[2] +
                    zahlen({x, y, double(n), h, b, w, double(a), double(tv), double(sr),
                            double(sg), double(za), double(f1), double(f2)});
         },
         [](int32_t i) {
             textzeilen[1] = QStringLiteral("anders");
             fliesstext_setzen(i, QStringLiteral("Courier"), 1, 1, 10, 1, 0, 1, 0, 0, 0, 0, 0,
                               0, 0);
         }},
        {"Bitmap",
         [] {
             QImage bild(3, 2, QImage::Format_RGB32);
             bild.fill(0xFF0000);
             bitmap_anlegen(0x888888, bild, 1, 2, 3, 4, 5, 6, 1);
             ebene_setzen(objektanzahl, 9);
         },
         [](int32_t i) {
             double p[6];
             QByteArray png;
             uint8_t t;
             bitmapstrom(i, p[0], p[1], p[2], p[3], p[4], p[5], png, t);
             // The image data in hex, so the copy's pixels are compared and not just its corners.
             return gemeinsam(i) + QString::fromLatin1(png.toHex()) +
                    zahlen({p[0], p[1], p[2], p[3], p[4], p[5], double(t)});
         },
         [](int32_t i) {
             // A new 1 by 1 image in place of the 3 by 2 one.
             QImage bild(1, 1, QImage::Format_RGB32);
             bild.fill(0x00FF00);
             bitmapbild_setzen(i, bild);
         }},
        {"Flaechenfuellung",
         [] {
             QImage bild(2, 2, QImage::Format_RGB32);
             bild.fill(0x0000FF);
             bitmap_anlegen(0x999999, bild, 1, 2, 3, 4, 5, 6, 0);
             // The kind is switched after creation; the last argument is 0 here and 1 for Bitmap.
             objektart_setzen(objektanzahl, art_flaechenfuellung);
         },
         [](int32_t i) {
             double p[6];
             QByteArray png;
             uint8_t t;
             bitmapstrom(i, p[0], p[1], p[2], p[3], p[4], p[5], png, t);
             return gemeinsam(i) + QString::fromLatin1(png.toHex()) +
                    zahlen({p[0], p[1], p[2], p[3], p[4], p[5], double(t)});
         },
         [](int32_t i) { bitmapecken_setzen(i, 0, 0, 0, 0, 0, 0); }},
        // The old version of a metafile keeps its colour, layer and sub-layer.
        {"Metafile",
         [] {
             metafile_anlegen(0xABCDEF, QByteArray("\xD7\xCD\xC6\x9A metafile", 13), 1, 2, 3,
                              4, 5, 6);
             ebene_setzen(objektanzahl, 12);
             unterebene_setzen(objektanzahl, 5);
         },
         [](int32_t i) {
             double p[6];
             QByteArray daten;
             metafiledaten(i, p[0], p[1], p[2], p[3], p[4], p[5], daten);
             // The colour in the element's own metafile record, so the copy must carry a record of
             // its own.
             const int32_t farbe = metafileliste[datensatznummern[size_t(i)]]->farbe;
             return gemeinsam(i) + QString::fromLatin1(daten.toHex()) +
                    zahlen({p[0], p[1], p[2], p[3], p[4], p[5], double(farbe)});
         },
         [](int32_t i) { metafileecken_setzen(i, 0, 0, 0, 0, 0, 0); }},
        {"Bemassung",
         [] {
             // The dimension is built by hand: a free slot in bemassungsliste, a record, then an
             // element placed on it.
             const int32_t platz = bemassungsliste.freien_platz_suchen();
             auto d = std::make_unique<tmessdaten>();
             d->x1 = 1, d->y4 = 8, d->art = 5, d->masstext = QStringLiteral("12,5");
             d->schrift = QStringLiteral("Arial"), d->farbe = 0x010203, d->ebene = 4;
             bemassungsliste.einsetzen(platz, std::move(d));
             objekt_platzieren(art_bemassung, platz);
         },
         [](int32_t i) {
             const tmessdaten *d = bemassungsliste[datensatznummern[size_t(i)]];
             return gemeinsam(i) + d->masstext + d->schrift +
                    zahlen({d->x1, d->y4, double(d->art), double(d->farbe)});
         },
         [](int32_t i) { bemassungsliste[datensatznummern[size_t(i)]]->masstext = "x"; }},
        {"Gruppenanfang",
         [] {
             // Set before creation and taken up by gruppenanfang_anlegen.
             neuergruppenname = QStringLiteral("Tisch");
             gruppenanfang_anlegen();
             ebene_setzen(objektanzahl, 3);
         },
         [](int32_t i) {
             double x1, y1, x2, y2;
             gruppenrahmen(i, x1, y1, x2, y2);
             // objektgruppenname is read as it stands after gruppenrahmen.
             return gemeinsam(i) + objektgruppenname + zahlen({x1, y1, x2, y2});
         },
         [](int32_t i) { gruppenname_setzen(i, QStringLiteral("Stuhl")); }},
        {"Gruppenende", [] { gruppenende_anlegen(); },
         [](int32_t i) { return QString::number(objektart(i)) + QString::number(datensatznummern[size_t(i)]); },
         [](int32_t) {}},
    };
    return faelle;
}

// The parameter is an index into artfaelle; names come from the table.
class Artkopie : public UndoTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(Artkopie, AlteFassungIstVolleKopie)
{
    const Artfall &f = artfaelle()[GetParam()];
    // One step, so the element belongs to step 1 and the change opens step 2.
    undoschritt_beginnen();
    f.anlegen();
    const int32_t i = objektanzahl;
    ASSERT_GE(i, 1);
    // Stamped with the current step, as the other tests do before copying.
    undozustand_setzen(i, undostufe);
    const QString vorher = f.bild(i);
    // The current drawing colour, style and pen, which copying must leave as they were.
    const int32_t farbe = zeichenfarbe;
    const int16_t stil = linienstil;
    const uint8_t st = zeichenstift;
    waehle({i});
    aenderung_vorbereiten();
    // One copy, right behind the element.
    ASSERT_EQ(objektanzahl, i + 1);
    EXPECT_EQ(f.bild(i + 1), vorher);
    EXPECT_EQ(zeichenfarbe, farbe);
    EXPECT_EQ(linienstil, stil);
    EXPECT_EQ(zeichenstift, st);
    // Changes the original in place; the copy must keep its own data.
    f.aendern(i);
    EXPECT_EQ(f.bild(i + 1), vorher) << "the copy shares data with the changed element";
    // Undo revives the copy, which must still show the old picture.
    rueckgaengig();
    EXPECT_TRUE(lebt(i + 1));
    EXPECT_EQ(f.bild(i + 1), vorher);
}

// Range is evaluated at registration, which is why artfaelle builds its table on first call.
INSTANTIATE_TEST_SUITE_P(Arten, Artkopie, ::testing::Range(size_t(0), artfaelle().size()),
                         [](const auto &info) { return std::string(artfaelle()[info.param].name); });

// Copies in insert mode go behind their runs; the entries behind the insert mark move with
// them and the mark stays in front of them.
TEST_F(UndoGrundlagen, KopierenImEinfuegemodus)
{
    undoschritt_beginnen();
    for (int k = 1; k <= 5; ++k)
        linie_bei(k);
    objektanzahl = 3; // insert mark behind element 3
    waehle({2});
    aenderung_vorbereiten();
    // The copy of 2 goes in front of the mark, so the mark moves from 3 to 4 and the total grows
    // from 5 to 6.
    EXPECT_EQ(objektanzahl, 4);
    EXPECT_EQ(objektanzahlgesamt, 6);
    const double erwartet[] = {1, 2, 2, 3, 4, 5};
    for (int32_t i = 1; i <= 6; ++i)
        EXPECT_EQ(linie_x(i), erwartet[i - 1]) << i;
    // Element 3 is the copy, deleted in the current step.
    EXPECT_EQ(undozustand(3), -undostufe);
}

} // namespace

namespace {

// The purge moves every byte of an element with it, also behind an insert mark, and leaves
// nothing behind the new end.
TEST_F(UndoGrundlagen, PurgeBewegtGanzeEintraegeAuchImEinfuegemodus)
{
    undoschritt_beginnen();
    for (int k = 1; k <= 6; ++k)
        linie_bei(k);
    // Each byte field gets a value that depends on the element, so an entry whose fields were
    // moved apart shows.
    for (int32_t i = 1; i <= 6; ++i) {
        TEintrag e = eintrag(i);
        e.auswahl = e.gesichert = e.teil = e.fixiert = uint8_t(i % 2);
        e.gezeichnet = e.fang = e.schnitt = e.gruppenkopie = uint8_t(10 + i);
        eintrag_setzen(i, e);
    }
    // Elements 2 and 5 are deleted in step 1, so the next step purges them.
    undozustand_setzen(2, -1);
    undozustand_setzen(5, -1);
    // Snapshot of the survivors before the purge, for whole-entry comparison.
    std::vector<TEintrag> bleiben = {eintrag(1), eintrag(3), eintrag(4), eintrag(6)};
    // The mark behind element 4 has gap 2 in front of it and gap 5 behind it.
    objektanzahl = 4; // insert mark behind element 4
    undoschritt_beginnen();
    EXPECT_EQ(objektanzahlgesamt, 4);
    // Only gap 2 lies in front of the mark, so it goes from 4 to 3 while the total drops from 6 to
    // 4.
    EXPECT_EQ(objektanzahl, 3);
    for (int32_t i = 1; i <= 4; ++i)
        EXPECT_EQ(eintrag(i), bleiben[size_t(i - 1)]) << i;
    // Slots 5 and 6 are vacated, plus one past the old end.
    for (int32_t i = 5; i <= 7; ++i)
        EXPECT_TRUE(eintrag_leer(i)) << i;
}

} // namespace
