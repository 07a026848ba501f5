// The layer and sub-layer commands of the menus with their dialogs, driven as a user drives
// them: menu items, dialog controls by name, confirmations answered by the message hook.
#include "ebenentesthilfen.h"
#include "fenstertest.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/ebenenschutz.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/raster.h"
#include "kernel/undo.h"
#include "kernel/werkzeugoptionen.h"
#include "editing/ebenendialoge.h"
#include "layers/ebenenstruktur.h"
#include "mainwindow/formulare.h"
#include "platform/radiogruppe.h"
#include "platform/fspinedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// Clicks the named control only if a button of that name is found under the dialog. A missing or
// renamed control makes this a silent no-op, so such a test fails only through its later
// expectations.
void klicken(QWidget &d, const char *name)
{
    if (auto *k = kind<QAbstractButton>(d, name))
        k->click();
}

// Every test of this fixture starts from the same state: empty layer names, all layer scales 0,
// drawing scale 100, origin at 0,0 and 100 undo steps. The expected names, numbers and lengths
// below depend on that.
class Ebenenbefehle : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // The forms are created only while Planteilaktivieren is still null, so later SetUp calls
        // reuse the forms made before.
        if (!Planteilaktivieren)
            formulare_anlegen();
        ebenennamen_leeren();
        ebenenmassstaebe.fill(0);
        zeichnungsmassstab = 100;
        koordinatenursprungx = koordinatenursprungy = 0;
        undostufen = 100;
    }
    void TearDown() override
    {
        // The drawing scale is put back to 100 because a test below sets it to 0.
        zeichnungsmassstab = 100;
        FensterTest::TearDown();
    }
    void ebenen(int n, int m) { ebenen_anlegen(n, m); }
    // The lookup returns null when no action has that object name, and the tests call trigger on
    // the result without a check.
    QAction *punkt(const char *name) { return fenster->findChild<QAction *>(QString::fromLatin1(name)); }
    // Gives the distance between the two end points, e.g. (0,0)-(100,0) gives 100. It shows how
    // far a scale change resized a line.
    static double laenge(int32_t i)
    {
        double x1, y1, x2, y2;
        linienpunkte(i, x1, y1, x2, y2);
        return std::hypot(x2 - x1, y2 - y1);
    }
    static uint8_t ebene_von(int32_t i)
    {
        // Starts at 0, so an element for which ebene writes nothing reads as layer 0.
        uint8_t l = 0;
        ebene(i, l);
        return l;
    }
};

TEST_F(Ebenenbefehle, NewLayerTakesTheFirstFreeNumberDefaultNamesScaleAndChainedSubLayers)
{
    ebenen(1, 1);
    // With one layer present, the dialog proposes the name of slot 2. The name field is then
    // cleared to check that an empty field falls back to that proposal.
    mit_dialog("Tplanteilneu", [](QDialog &d) {
        EXPECT_EQ(kind<QLineEdit>(d, "Edit1")->text(), QStringLiteral("Ebene 2"));
        // Shown: the radio button of the drawing scale, all off under "Zeichnungsmaßstab".
        EXPECT_TRUE(kind<QRadioButton>(d, "RadioButton3")->isChecked());
        EXPECT_FALSE(kind<QRadioButton>(d, "RadioButton3")->isEnabled());
        EXPECT_TRUE(kind<QCheckBox>(d, "CheckBox2")->isEnabled());
        EXPECT_FALSE(kind<QCheckBox>(d, "CheckBox3")->isEnabled());
        kind<QLineEdit>(d, "Edit1")->clear();
        klicken(d, "CheckBox1"); // drawing scale off
        // With the drawing-scale box off, RadioButton2 picks the layer scale that is checked as 50
        // below.
        klicken(d, "RadioButton2");
        klicken(d, "CheckBox2");
        klicken(d, "CheckBox3");
        // Edit5 is the name field of sub-layer 3, following the field order listed in the next
        // test. Sub-layers 1 and 2 keep their default names.
        kind<QLineEdit>(d, "Edit5")->setText(QStringLiteral("Möbel"));
        klicken(d, "Button1");
    }, [&] { punkt("NeuerPlanteil1")->trigger(); });
    // The new layer takes slot 2, the first one free after the single layer made above.
    EXPECT_EQ(ebenennamen[2], QStringLiteral("Ebene 2"));
    EXPECT_EQ(unterebenennamen[2][1], QStringLiteral("Unterebene 1"));
    EXPECT_EQ(unterebenennamen[2][2], QStringLiteral("Unterebene 2"));
    EXPECT_EQ(unterebenennamen[2][3], QStringLiteral("Möbel"));
    // Sub-layer 4 stays unnamed because its box was never ticked.
    EXPECT_TRUE(unterebenennamen[2][4].isEmpty());
    EXPECT_EQ(ebenenmassstaebe[2], 50);
    EXPECT_EQ(aktiveebene, 2);
    EXPECT_TRUE(fenster->ebenenmenue[2]->isVisible());
    EXPECT_TRUE(fenster->ebenenmenue[2]->isChecked());
    EXPECT_FALSE(fenster->ebenenmenue[1]->isChecked());
    // The change flag is exactly 1 after the dialog is confirmed.
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Ebenenbefehle, SubLayerBoxChainKeepsTheNumbersWithoutGaps)
{
    // Ticks (positive) and unticks (negative) of the box of sub-layer k; then the expected
    // checked and enabled states of the boxes of sub-layers 2..8 and the enabled edits.
    struct TFall {
        std::vector<int> klicks;
        const char *gehakt;  // '1' checked, per box 2..8
        const char *frei;    // '1' enabled
        const char *felder;  // '1' edit enabled, sub-layers 1..8
    };
    // Worked case {2,3,4,-3}: unticking box 3 also unticks box 4. Only box 2 stays checked, boxes
    // 2 and 3 stay enabled, and only the edits of sub-layers 1 and 2 stay enabled, so no gap can
    // appear.
    const TFall faelle[] = {
        {{}, "0000000", "1000000", "10000000"},
        {{2}, "1000000", "1100000", "11000000"},
        {{2, 3, 4}, "1110000", "1111000", "11110000"},
        {{2, 3, 4, -3}, "1000000", "1100000", "11000000"},
        {{2, 3, 4, 5, 6, 7, 8}, "1111111", "1111111", "11111111"},
        {{2, 3, 4, 5, 6, 7, 8, -2}, "0000000", "1000000", "10000000"},
    };
    // Index k-2 gives the box of sub-layer k. The box of sub-layer 8 is CheckBox9, not CheckBox8.
    const char *kaesten[] = {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7", "CheckBox9"};
    const char *felder[] = {"Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"};
    for (const TFall &f : faelle) {
        mit_dialog("Tplanteilneu", [&](QDialog &d) {
            // std::abs turns an untick entry back into its box index. Ticking and unticking are
            // both a single click, since a click toggles the box.
            for (int k : f.klicks)
                klicken(d, kaesten[std::abs(k) - 2]);
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(kind<QCheckBox>(d, kaesten[i])->isChecked(), f.gehakt[i] == '1') << kaesten[i];
                EXPECT_EQ(kind<QCheckBox>(d, kaesten[i])->isEnabled(), f.frei[i] == '1') << kaesten[i];
            }
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(kind<QWidget>(d, felder[i])->isEnabled(), f.felder[i] == '1') << felder[i];
            // Button2 cancels each case, which the check after the loop relies on.
            klicken(d, "Button2");
        }, [&] { fenster->NeuerPlanteil1Click(); });
    }
    EXPECT_TRUE(ebenennamen[1].isEmpty()); // cancelled every time
}

TEST_F(Ebenenbefehle, NewLayerWithDrawingScaleGetsZeroAndAFullModelOpensNoDialog)
{
    ebenen(1, 1);
    mit_dialog("Tplanteilneu", [](QDialog &d) {
        klicken(d, "CheckBox1");
        klicken(d, "RadioButton7");
        // Taken together, the clicks set the drawing scale as the choice, and it is stored as 0
        // for the new layer.
        klicken(d, "CheckBox1"); // back on: wins over the radio button
        klicken(d, "Button1");
    }, [&] { fenster->NeuerPlanteil1Click(); });
    EXPECT_EQ(ebenenmassstaebe[2], 0);
    // Filling all 64 layer names leaves no free slot, so the next command must not open any
    // dialog.
    for (int l = 1; l <= 64; ++l)
        ebenennamen[size_t(l)] = QStringLiteral("x");
    // The zero-time timer fires at the next event processing, which includes a modal dialog's own
    // loop. If a modal widget is up then, the test fails and closes it instead of hanging.
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected dialog";
            w->close();
        }
    });
    fenster->NeuerPlanteil1Click();
}

TEST_F(Ebenenbefehle, EditingALayerScaleRescalesLiveAndDeadEntriesAndNoUndoStep)
{
    ebenen(2, 1);
    ebenenmassstaebe[1] = 50;
    // The last argument is the colour, which tells the lines apart later: line a (colour 1) lies
    // on layer 1, and line b (colour 2) is moved to layer 2.
    const int32_t a = linie(0, 0, 100, 0, 1);
    const int32_t b = linie(0, 10, 40, 10, 2);
    ebene_setzen(b, 2);
    // Deleting line a inside an undo step leaves it as a dead entry that rueckgaengig can bring
    // back.
    undoschritt_beginnen();
    auswahlmarke_setzen(a, 1);
    auswahlvorhanden = 1;
    auswahl_loeschen(); // the 100-unit line is dead
    alles_abwaehlen();
    // The scale edit must not add an undo step, so undostufe is kept for comparison.
    const int stufe = undostufe;
    aktiveebene = 1;
    mit_dialog("Tplanteilneu1", [](QDialog &d) {
        EXPECT_TRUE(kind<QRadioButton>(d, "RadioButton2")->isChecked());
        EXPECT_EQ(kind<QLineEdit>(d, "Edit1")->text(), QStringLiteral("E1"));
        kind<QLineEdit>(d, "Edit1")->clear();
        // RadioButton3 picks scale 100, and the cleared name falls back to "Ebene 1".
        klicken(d, "RadioButton3");
        klicken(d, "Button1");
    }, [&] { punkt("AktuellenPlanteilbearbeiten1")->trigger(); });
    EXPECT_EQ(ebenenmassstaebe[1], 100);
    EXPECT_EQ(ebenennamen[1], QStringLiteral("Ebene 1"));
    EXPECT_EQ(undostufe, stufe);
    EXPECT_EQ(ebenenverschiebemodus, 0);
    // Undo revives the dead line, which must come back rescaled: 100 × 50 / 100 = 50. The line on
    // layer 2 keeps its 40.
    rueckgaengig();
    int32_t zurueck = 0;
    // Element indices run from 1 to objektanzahl, and dead entries are skipped by objekt_lebt.
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        int32_t f = 0;
        objektfarbe(i, f);
        if (objekt_lebt(i) && f == 1)
            zurueck = i;
        if (objekt_lebt(i) && f == 2)
            EXPECT_NEAR(laenge(i), 40, 1e-9); // another layer keeps its size
    }
    ASSERT_NE(zurueck, 0);
    EXPECT_NEAR(laenge(zurueck), 50, 1e-9);
}

TEST_F(Ebenenbefehle, EditingALayerWithAnEmptyArbitraryScaleSaysSoAndStaysOpen)
{
    ebenen(1, 1);
    // For scale 33 the dialog selects RadioButton4, whose value field edit2 is cleared next.
    ebenenmassstaebe[1] = 33;
    MeldungsRecorder meldungen;
    mit_dialog("Tplanteilneu1", [&](QDialog &d) {
        EXPECT_TRUE(kind<QRadioButton>(d, "RadioButton4")->isChecked());
        kind<QLineEdit>(d, "Edit1")->setText(QStringLiteral("neu"));
        kind<QLineEdit>(d, "edit2")->clear();
        // OK with an empty value shows exactly one message and leaves the dialog visible. Button2
        // then cancels, so neither the new name nor the scale is stored.
        klicken(d, "Button1");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(meldungen.meldungen().size(), 1u);
        klicken(d, "Button2");
    }, [&] { fenster->AktuellenPlanteilbearbeiten1Click(); });
    EXPECT_EQ(ebenennamen[1], QStringLiteral("E1"));
    EXPECT_EQ(ebenenmassstaebe[1], 33);
}

TEST_F(Ebenenbefehle, EditingASubLayerWithAnEmptyNameKeepsItAndProtectionDeselects)
{
    ebenen(1, 2);
    aktiveunterebene = 2;
    const int32_t a = linie(0, 0, 10, 0, 1);
    auswahlmarke_setzen(a, 1);
    auswahlvorhanden = 1;
    // A cleared name keeps the old one, while CheckBox1 sets protection on sub-layer 1/2.
    // Protecting it drops the selection of line a.
    mit_dialog("Tfolieneu1", [](QDialog &d) {
        EXPECT_EQ(kind<QLineEdit>(d, "Edit1")->text(), QStringLiteral("E1/2"));
        kind<QLineEdit>(d, "Edit1")->clear();
        klicken(d, "CheckBox1");
        klicken(d, "Button1");
    }, [&] { punkt("AktuelleFoliebearbeiten1")->trigger(); });
    EXPECT_EQ(unterebenennamen[1][2], QStringLiteral("E1/2"));
    EXPECT_EQ(ebenenschutz[1][2], 1);
    EXPECT_EQ(auswahlvorhanden, 0);
}

TEST_F(Ebenenbefehle, NewSubLayerTakesTheFirstFreeNumber)
{
    ebenen(1, 2);
    // Sub-layer 4 is taken while 3 is free, so the new sub-layer gets 3, the first gap, rather
    // than 5.
    unterebenennamen[1][4] = QStringLiteral("E1/4");
    mit_dialog("Tfolieneu", [](QDialog &d) {
        EXPECT_EQ(kind<QLineEdit>(d, "Edit1")->text(), QStringLiteral("Unterebene 3"));
        kind<QLineEdit>(d, "Edit1")->clear();
        klicken(d, "Button1");
    }, [&] { punkt("NeueFolie1")->trigger(); });
    EXPECT_EQ(unterebenennamen[1][3], QStringLiteral("Unterebene 3"));
    EXPECT_EQ(aktiveunterebene, 3);
    EXPECT_EQ(aktiveunterebenen[1], 3);
    EXPECT_TRUE(fenster->unterebenenmenue[3]->isChecked());
}

TEST_F(Ebenenbefehle, VisibleLayersListCarriesEachLayersNumberAcrossGaps)
{
    // A drawing file may leave layer 2 unnamed.
    ebenennamen[1] = QStringLiteral("Erdgeschoss");
    ebenennamen[3] = QStringLiteral("Dach");
    ebenensichtbarkeit[0][2] = 1;
    ebenensichtbarkeit[0][3] = 1;
    mit_dialog("TPlanteile", [](QDialog &d) {
        auto *liste = kind<QListWidget>(d, "ListBox1");
        // Only the two named layers are listed. Row 1 is "Dach", which is layer 3, so the rows
        // must map to layer numbers across the gap.
        ASSERT_EQ(liste->count(), 2);
        EXPECT_FALSE(liste->isEnabled()); // mode "aller Ebenen"
        klicken(d, "RadioButton3");
        EXPECT_TRUE(liste->isEnabled());
        liste->item(1)->setSelected(false); // "Dach"
        klicken(d, "Button1");
    }, [&] { punkt("SichtbarePlanteile1")->trigger(); });
    // Deselecting "Dach" clears layer 3 only. Layer 2, which is not listed, keeps its value.
    EXPECT_EQ(ebenenanzeigemodus, 2);
    EXPECT_EQ(ebenensichtbarkeit[0][3], 0);
    EXPECT_EQ(ebenensichtbarkeit[0][2], 1);
    EXPECT_EQ(ebenensichtbarkeit[0][1], 1);
}

TEST_F(Ebenenbefehle, ActivatingALayerWithoutSelectionAsksNothingAndRescalesGridAndDistances)
{
    ebenen(2, 2);
    ebenenmassstaebe[1] = 100;
    ebenenmassstaebe[2] = 50;
    aktiveunterebenen[2] = 2;
    // With the grid tied to the scale, moving from layer scale 100 to 50 doubles every spacing: 10
    // to 20, 20 to 40, and radius 5 to 10.
    rastermassstabsunabhaengig = 0;
    rasterabstand = 10;
    yrasterabstand = 20;
    abrundungsradius = 5;
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected dialog";
            w->close();
        }
    });
    fenster->ebenenmenue[2]->trigger();
    EXPECT_EQ(aktiveebene, 2);
    EXPECT_EQ(aktiveunterebene, 2);
    EXPECT_EQ(objekttransfermodus, 2);
    EXPECT_DOUBLE_EQ(rasterabstand, 20);
    EXPECT_DOUBLE_EQ(yrasterabstand, 40);
    EXPECT_DOUBLE_EQ(abrundungsradius, 10);
    EXPECT_TRUE(fenster->unterebenenmenue[2]->isChecked());
    // A layer without a usable scale changes no spacing.
    ebenenmassstaebe[1] = 0;
    zeichnungsmassstab = 0;
    fenster->ebenenmenue[1]->trigger();
    EXPECT_EQ(aktiveebene, 1);
    EXPECT_DOUBLE_EQ(rasterabstand, 20);
    EXPECT_DOUBLE_EQ(yrasterabstand, 40);
    EXPECT_TRUE(std::isfinite(abrundungsradius));
}

TEST_F(Ebenenbefehle, ActivatingALayerTakesTheSelectionAlongOrCancels)
{
    ebenen(2, 1);
    const int32_t a = linie(0, 0, 10, 0, 1);
    auswahlmarke_setzen(a, 1);
    auswahlvorhanden = 1;
    // With a selection present, switching layers asks first. Button1 cancels, so layer 1 stays
    // active and checked, with transfer mode 3.
    mit_dialog("TPlanteilaktivieren", [](QDialog &d) { klicken(d, "Button1"); },
               [&] { fenster->ebenenmenue[2]->trigger(); });
    EXPECT_EQ(objekttransfermodus, 3);
    EXPECT_EQ(aktiveebene, 1);
    EXPECT_TRUE(fenster->ebenenmenue[1]->isChecked());
    EXPECT_FALSE(fenster->ebenenmenue[2]->isChecked());
    // Second attempt: radio item 0 with both boxes off, then Button2 confirms. The one live line
    // ends up on layer 2 and the selection is gone.
    mit_dialog("TPlanteilaktivieren", [](QDialog &d) {
        kind<TRadioGroup>(d, "RadioGroup1")->SetItemIndex(0);
        kind<QCheckBox>(d, "CheckBox1")->setChecked(false);
        kind<QCheckBox>(d, "CheckBox2")->setChecked(false);
        klicken(d, "Button2");
    }, [&] { fenster->ebenenmenue[2]->trigger(); });
    EXPECT_EQ(aktiveebene, 2);
    int32_t lebende = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objekt_lebt(i)) {
            ++lebende;
            EXPECT_EQ(ebene_von(i), 2);
        }
    EXPECT_EQ(lebende, 1);
    EXPECT_EQ(auswahlvorhanden, 0);
}

TEST_F(Ebenenbefehle, ActivatingASubLayerAsksToMoveTheSelection)
{
    ebenen(1, 2);
    const int32_t a = linie(0, 0, 10, 0, 1);
    auswahlmarke_setzen(a, 1);
    auswahlvorhanden = 1;
    // The message hook answers Yes to the single question, so the selected line moves to sub-layer
    // 2.
    MeldungsRecorder meldungen(mrYes);
    fenster->unterebenenmenue[2]->trigger();
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text, systemtext60001);
    EXPECT_EQ(aktiveunterebene, 2);
    for (int32_t i = 1; i <= objektanzahl; ++i)
        if (objekt_lebt(i)) {
            uint8_t s = 0;
            unterebene(i, s);
            EXPECT_EQ(s, 2);
        }
}

TEST_F(Ebenenbefehle, DeletingTheActiveLayerAsksAndRenumbersTheLayersAbove)
{
    // A state tick may come before the layers are made, as it does when the start is slow.
    fenster->Timer6Timer();
    ebenen(5, 1);
    ebenenmassstaebe[4] = 20;
    aktiveebene = 3;
    const int32_t a = linie(0, 0, 10, 0, 1);
    ebene_setzen(a, 4);
    linie(0, 5, 10, 5, 2);
    ebene_setzen(objektanzahl, 3);
    // The state tick that runs before the user reaches the menu enables the item for the
    // layers now there, whatever a tick before them left.
    fenster->Timer6Timer();
    ASSERT_TRUE(punkt("AktuellenPlanteillschen1")->isEnabled());
    // The first answer is No, so layer 3 keeps its name. The same hook then answers Yes and the
    // delete goes ahead.
    MeldungsRecorder meldungen(mrNo);
    punkt("AktuellenPlanteillschen1")->trigger();
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text, systemtext60007 + systemtext60009 + systemtext60010);
    EXPECT_EQ(ebenennamen[3], QStringLiteral("E3"));
    meldungen.antwort_setzen(mrYes);
    punkt("AktuellenPlanteillschen1")->trigger();
    // Layer 4 moves down into slot 3 with its name and scale 20, and slot 5 is emptied and hidden.
    // Only the line on layer 4 survives, now on layer 3.
    EXPECT_EQ(ebenennamen[3], QStringLiteral("E4"));
    EXPECT_EQ(ebenenmassstaebe[3], 20);
    EXPECT_TRUE(ebenennamen[5].isEmpty());
    EXPECT_FALSE(fenster->ebenenmenue[5]->isVisible());
    EXPECT_EQ(aktiveebene, 3);
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(ebene_von(1), 3);
    // The last used layer: the one below becomes active.
    aktiveebene = 4;
    // Called directly with a null sender. The recorder is still in scope and answers Yes.
    fenster->AktuellenPlanteillschen1Click(nullptr);
    EXPECT_EQ(aktiveebene, 3);
    EXPECT_TRUE(fenster->ebenenmenue[3]->isChecked());
}

TEST_F(Ebenenbefehle, CyclingTheSubLayerModeThreeTimesReturns)
{
    ebenen(1, 2);
    // Three steps bring mode 1 back, so the cycle passes through three modes.
    unterebenenanzeigemodi[1] = 1;
    for (int i = 0; i < 3; ++i)
        punkt("Sichtbarkeitwechseln1")->trigger();
    EXPECT_EQ(unterebenenanzeigemodi[1], 1);
    punkt("Sichtbarkeitwechseln2")->trigger();
    EXPECT_EQ(ebenenanzeigemodus, 2);
}

TEST_F(Ebenenbefehle, NextAndPreviousLayer)
{
    ebenen(2, 1);
    punkt("NchsterPlanteil1")->trigger();
    EXPECT_EQ(aktiveebene, 2);
    punkt("NchsterPlanteil1")->trigger(); // the next slot is free
    EXPECT_EQ(aktiveebene, 2);
    punkt("VorherigerPlanteil1")->trigger();
    EXPECT_EQ(aktiveebene, 1);
    // Layer 1 is the lowest, so going back stays on it.
    punkt("VorherigerPlanteil1")->trigger();
    EXPECT_EQ(aktiveebene, 1);
}

} // namespace
