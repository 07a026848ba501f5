// The sorting dialogs, the layer manager and the drawing information, opened through their
// menu commands and worked through their controls.
#include "ebenentesthilfen.h"
#include "fenstertest.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "kernel/anzeigeoptionen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/startwerte.h"
#include "kernel/zeichnungsinfo.h"
#include "layers/ansichten.h"
#include "layers/ebenenstruktur.h"
#include "mainwindow/formulare.h"
#include "platform/inidatei.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// Selects exactly the given rows, as clicks with Ctrl would.
void zeilen_waehlen(QListWidget *liste, std::initializer_list<int> zeilen)
{
    liste->clearSelection();
    for (int z : zeilen)
        liste->item(z)->setSelected(true);
}

// Row texts from top to bottom, for comparing list order.
QStringList zeilen(QListWidget *liste)
{
    QStringList t;
    for (int p = 0; p < liste->count(); ++p)
        t << liste->item(p)->text();
    return t;
}

// Points XDG_CONFIG_HOME at a temporary folder, so the settings the manager window writes land
// there. TearDown restores the old value, or unsets the variable when it was unset before.
class Ebenenfenster : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // The forms are created only while Ebenensortieren is still null.
        if (!Ebenensortieren)
            formulare_anlegen();
        xdg_gesetzt = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        xdg_vorher = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", konfig.path().toLocal8Bit());
        ebenennamen_leeren();
        // All views and view names are reset, because the view sorting test expects only the one
        // it names.
        for (auto &a : ansichten)
            a = TAnsichtdaten{};
        for (QString &n : ansichtsnamen)
            n.clear();
    }
    void TearDown() override
    {
        // The manager is a separate window that stays open across calls. Hiding it keeps a later
        // test from finding it visible.
        if (formPlanverwaltung)
            formPlanverwaltung->hide();
        if (xdg_gesetzt)
            qputenv("XDG_CONFIG_HOME", xdg_vorher);
        else
            qunsetenv("XDG_CONFIG_HOME");
        FensterTest::TearDown();
    }
    void ebenen(int n, int m) { ebenen_anlegen(n, m); }
    QAction *punkt(const char *name) { return fenster->findChild<QAction *>(QString::fromLatin1(name)); }
    // Its folder exists before SetUp reads its path and is removed when the fixture is destroyed.
    QTemporaryDir konfig;
    QByteArray xdg_vorher;
    bool xdg_gesetzt = false;
};

TEST_F(Ebenenfenster, SortingLayersSwapsAndMovesWithButtonStates)
{
    ebenen(4, 1);
    aktiveebene = 2;
    const int32_t a = linie(0, 0, 10, 0, 1);
    ebene_setzen(a, 4);
    // Cleared so that the check after the dialog shows the sort set it.
    zeichnunggeaendert = 0;
    mit_dialog("TEbenensortieren", [](QDialog &d) {
        auto *liste = kind<QListWidget>(d, "ListBox1");
        auto *tauschen = kind<QPushButton>(d, "Button4");
        auto *oben = kind<QPushButton>(d, "Button5");
        auto *unten = kind<QPushButton>(d, "Button6");
        // Swap needs exactly two rows: it is disabled with none, one or three selected. Up and
        // down need exactly one row.
        EXPECT_FALSE(tauschen->isEnabled());
        zeilen_waehlen(liste, {1});
        EXPECT_FALSE(tauschen->isEnabled());
        EXPECT_TRUE(oben->isEnabled());
        EXPECT_TRUE(unten->isEnabled());
        zeilen_waehlen(liste, {0, 1, 2});
        EXPECT_FALSE(tauschen->isEnabled());
        EXPECT_FALSE(oben->isEnabled());
        EXPECT_FALSE(unten->isEnabled());
        zeilen_waehlen(liste, {1, 3});
        ASSERT_TRUE(tauschen->isEnabled());
        tauschen->click(); // layers 2 and 4
        EXPECT_EQ(zeilen(liste), QStringList({"E1", "E4", "E3", "E2"}));
        EXPECT_EQ(liste->selectedItems().size(), 2);
        zeilen_waehlen(liste, {1});
        oben->click(); // "E4" to the first place
        EXPECT_EQ(zeilen(liste), QStringList({"E4", "E1", "E3", "E2"}));
        // Up is disabled on the first row, and down on the last.
        EXPECT_FALSE(oben->isEnabled());
        zeilen_waehlen(liste, {2});
        unten->click();
        EXPECT_EQ(zeilen(liste), QStringList({"E4", "E1", "E2", "E3"}));
        EXPECT_FALSE(unten->isEnabled());
        // OK applies the final order E4, E1, E2, E3 as layer numbers 1 to 4. Elements, the active
        // layer and the menu follow their names.
        kind<QPushButton>(d, "Button1")->click();
    }, [&] { punkt("Ebenensortieren1")->trigger(); });
    EXPECT_EQ(zeichnunggeaendert, 1);
    // The element of "E4" lies on the layer of that name, now number 1.
    uint8_t l = 0;
    ebene(a, l);
    EXPECT_EQ(ebenennamen[l], QStringLiteral("E4"));
    EXPECT_EQ(l, 1);
    // The active layer "E2" moved to number 3.
    EXPECT_EQ(ebenennamen[aktiveebene], QStringLiteral("E2"));
    EXPECT_TRUE(fenster->ebenenmenue[aktiveebene]->isChecked());
    EXPECT_EQ(fenster->ebenenmenue[1]->text(), QStringLiteral("E4"));
}

TEST_F(Ebenenfenster, SortingSubLayersAndViews)
{
    ebenen(1, 3);
    mit_dialog("TUnterebenensortieren", [](QDialog &d) {
        auto *liste = kind<QListWidget>(d, "ListBox1");
        zeilen_waehlen(liste, {2});
        // Button5 moves the selected row 2 ("E1/3") up one place.
        kind<QPushButton>(d, "Button5")->click();
        EXPECT_EQ(zeilen(liste), QStringList({"E1/1", "E1/3", "E1/2"}));
        kind<QPushButton>(d, "Button1")->click();
    }, [&] { punkt("Unterebenensortieren1")->trigger(); });
    EXPECT_EQ(unterebenennamen[1][2], QStringLiteral("E1/3"));

    ansichtsnamen[1] = QStringLiteral("Grundriss");
    ansichten[1].links = 77;
    mit_dialog("Tansichtensortieren", [](QDialog &d) {
        auto *liste = kind<QListWidget>(d, "ListBox1");
        // There are 24 rows here, and the unnamed view 6 shows as a single space.
        ASSERT_EQ(liste->count(), 24);
        EXPECT_EQ(liste->item(5)->text(), QStringLiteral(" "));
        // Swapping rows 0 and 5 moves view 1, its name and its data (links 77), to place 6.
        zeilen_waehlen(liste, {0, 5});
        kind<QPushButton>(d, "Button4")->click();
        zeilen_waehlen(liste, {22});
        kind<QPushButton>(d, "Button6")->click();
        // Moving row 22 down reaches row 23, the last of the 24 places, where down is disabled.
        EXPECT_FALSE(kind<QPushButton>(d, "Button6")->isEnabled()); // place 24
        kind<QPushButton>(d, "Button1")->click();
    }, [&] { punkt("Ansichtensortieren1")->trigger(); });
    EXPECT_EQ(ansichtsnamen[6], QStringLiteral("Grundriss"));
    EXPECT_EQ(ansichten[6].links, 77);
    EXPECT_TRUE(ansichtsnamen[1].isEmpty());
}

TEST_F(Ebenenfenster, SortingAFileWithGapsInItsLayerNamesSwapsTheNamedLayers)
{
    ebenennamen[1] = QStringLiteral("A");
    ebenennamen[3] = QStringLiteral("C");
    // Only slots 1 and 3 are named. The list has 2 rows, and reordering them swaps the names of
    // slots 1 and 3 while slot 2 stays empty.
    ebenenmenue_abgleichen();
    mit_dialog("TEbenensortieren", [](QDialog &d) {
        auto *liste = kind<QListWidget>(d, "ListBox1");
        ASSERT_EQ(liste->count(), 2);
        zeilen_waehlen(liste, {1});
        kind<QPushButton>(d, "Button5")->click();
        EXPECT_EQ(zeilen(liste), QStringList({"C", "A"}));
        kind<QPushButton>(d, "Button1")->click();
    }, [&] { fenster->Ebenensortieren1Click(); });
    EXPECT_EQ(ebenennamen[1], QStringLiteral("C"));
    EXPECT_EQ(ebenennamen[3], QStringLiteral("A"));
    EXPECT_TRUE(ebenennamen[2].isEmpty());
}

// Returns the first item anywhere in the tree whose text matches exactly, or null.
QTreeWidgetItem *knoten(QTreeWidget *baum, const QString &text)
{
    const QList<QTreeWidgetItem *> t = baum->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return t.isEmpty() ? nullptr : t.first();
}

void bild_klicken(QTreeWidget *baum, QTreeWidgetItem *k)
{
    // Clicks 4 pixels into the row, on the state image. namen_klicken clicks 40 pixels in, on the
    // name.
    const QRect r = baum->visualItemRect(k);
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 4, r.center().y()));
}

void namen_klicken(QTreeWidget *baum, QTreeWidgetItem *k)
{
    const QRect r = baum->visualItemRect(k);
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 40, r.center().y()));
}

TEST_F(Ebenenfenster, ManagerTreeShowsStatesTogglesAndRenames)
{
    ebenen(2, 3);
    unterebenennamen[2][2].clear(); // layer 2 has a single sub-layer: no child nodes
    unterebenennamen[2][3].clear();
    aktiveebene = 1;
    aktiveunterebenen[1] = 2;
    punkt("menPlanteilverwaltung")->trigger();
    ASSERT_TRUE(formPlanverwaltung->isVisible());
    auto *baum = formPlanverwaltung->tvPlanteile;
    ASSERT_EQ(baum->topLevelItemCount(), 2);
    EXPECT_EQ(baum->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(baum->topLevelItem(1)->childCount(), 0);
    QTreeWidgetItem *e1 = baum->topLevelItem(0);
    // The active layer and its active sub-layer show state 3, and another sub-layer shows 1. A
    // click on the image turns 3 into 4 and sets visibility 0, and a second click reverses both.
    EXPECT_EQ(TformPlanverwaltung::zustand(e1), 3);
    EXPECT_EQ(TformPlanverwaltung::zustand(e1->child(1)), 3);
    EXPECT_EQ(TformPlanverwaltung::zustand(e1->child(0)), 1);
    bild_klicken(baum, e1);
    EXPECT_EQ(TformPlanverwaltung::zustand(e1), 4);
    EXPECT_EQ(ebenensichtbarkeit[0][1], 0);
    bild_klicken(baum, e1);
    EXPECT_EQ(TformPlanverwaltung::zustand(e1), 3);
    EXPECT_EQ(ebenensichtbarkeit[0][1], 1);
    // Hiding all sub-layers of a layer keeps the active one's marking.
    baum->setCurrentItem(e1);
    // The command acts on the current node's layer: all three sub-layers get visibility 0. The
    // active one shows state 4.
    formPlanverwaltung->menFolienAus->trigger();
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(ebenensichtbarkeit[1][size_t(s)], 0);
    EXPECT_EQ(TformPlanverwaltung::zustand(e1->child(1)), 4);
    // Renaming a sub-layer to nothing gives its default name.
    e1->child(2)->setText(0, QString());
    EXPECT_EQ(unterebenennamen[1][3], QStringLiteral("Unterebene 3"));
    EXPECT_EQ(e1->child(2)->text(0), QStringLiteral("Unterebene 3"));
    EXPECT_EQ(fenster->unterebenenmenue[3]->text(), QStringLiteral("Unterebene 3"));
    baum->topLevelItem(1)->setText(0, QStringLiteral("Dach"));
    EXPECT_EQ(ebenennamen[2], QStringLiteral("Dach"));
    EXPECT_EQ(fenster->ebenenmenue[2]->text(), QStringLiteral("Dach"));
}

TEST_F(Ebenenfenster, ManagerNodeOfAnotherLayerAddressesItsOwnLayerAndSubLayer)
{
    ebenen(2, 3);
    aktiveebene = 1;
    aktiveunterebene = 1;
    fenster->menPlanteilverwaltungClick();
    auto *baum = formPlanverwaltung->tvPlanteile;
    // Sub-layer 3 of layer 2, while layer 1 is active.
    QTreeWidgetItem *ziel = knoten(baum, QStringLiteral("E2/3"));
    ASSERT_NE(ziel, nullptr);
    namen_klicken(baum, ziel);
    EXPECT_EQ(aktiveebene, 2);
    EXPECT_EQ(aktiveunterebene, 3);
    EXPECT_TRUE(fenster->unterebenenmenue[3]->isChecked());
    // The tree shows the new marks at once.
    EXPECT_EQ(TformPlanverwaltung::zustand(knoten(baum, QStringLiteral("E2"))), 3);
    EXPECT_EQ(TformPlanverwaltung::zustand(knoten(baum, QStringLiteral("E1"))), 1);
    EXPECT_EQ(TformPlanverwaltung::zustand(knoten(baum, QStringLiteral("E2/3"))), 3);
    // Renaming a node of another layer renames that layer's sub-layer.
    knoten(baum, QStringLiteral("E1/2"))->setText(0, QStringLiteral("Möbel"));
    EXPECT_EQ(unterebenennamen[1][2], QStringLiteral("Möbel"));
    // Layer 2 is active now, so its sub-layer 2 and the sub-layer menu keep their names.
    EXPECT_EQ(unterebenennamen[2][2], QStringLiteral("E2/2"));
    EXPECT_EQ(fenster->unterebenenmenue[2]->text(), QStringLiteral("E2/2"));
}

TEST_F(Ebenenfenster, ManagerSettingsSurviveAndHostileValuesAreHeld)
{
    ebenen(1, 1);
    fenster->menPlanteilverwaltungClick();
    // Defaults with no settings file: width 220, opacity value 75, auto refresh on, and full
    // opacity until a transparency item is chosen.
    EXPECT_EQ(formPlanverwaltung->width(), 220);
    EXPECT_EQ(formPlanverwaltung->Alfa, 75);
    EXPECT_TRUE(formPlanverwaltung->AutoRefresh);
    EXPECT_FALSE(formPlanverwaltung->bRefresh->isVisible());
    EXPECT_DOUBLE_EQ(formPlanverwaltung->windowOpacity(), 1.0);
    // The men_trans45 item sets the value 45, which gives window opacity 0.45.
    for (QAction *a : formPlanverwaltung->MenuTransparenz->actions())
        if (a->objectName() == QLatin1String("men_trans45"))
            a->trigger();
    EXPECT_NEAR(formPlanverwaltung->windowOpacity(), 0.45, 0.01);
    formPlanverwaltung->menAutoRefresh->trigger();
    EXPECT_FALSE(formPlanverwaltung->AutoRefresh);
    formPlanverwaltung->hide();
    {
        // The file is read after hide, where all three values are expected to be stored.
        TIniFile ini(kennzahldatei());
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Planverwaltung"), QStringLiteral("Alfa"), 0), 45);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Planverwaltung"), QStringLiteral("AutoRefresh"), 1), 0);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Planverwaltung"), QStringLiteral("Transparent"), 0), 1);
    }
    fenster->menPlanteilverwaltungClick();
    EXPECT_EQ(formPlanverwaltung->Alfa, 45);
    EXPECT_TRUE(formPlanverwaltung->tbTransparent->isChecked());
    EXPECT_FALSE(formPlanverwaltung->AutoRefresh);
    formPlanverwaltung->hide();

    // Damaged values: opacity out of range, a window far off every screen, a huge size.
    struct TFall {
        const char *alfa, *links, *breite;
        int alfa_erwartet;
    };
    // Expected results: 10 and -7 become 20, 500 becomes 100, and a non-number gives the default
    // 75. A far-off position or an absurd width must still leave the window on some screen and at
    // most 4000 wide.
    const TFall faelle[] = {{"10", "0", "220", 20}, {"500", "0", "220", 100}, {"x", "-99999", "999999", 75},
                            {"-7", "2000000000", "-5", 20}};
    for (const TFall &f : faelle) {
        QFile datei(kennzahldatei());
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        // Each case rewrites the whole file with CRLF line ends, replacing the previous case.
        datei.write(QByteArray("[Planverwaltung]\r\nLeft=") + f.links + "\r\nTop=0\r\nWidth=" + f.breite +
                    "\r\nHeight=300\r\nAlfa=" + f.alfa + "\r\nTransparent=1\r\nPined=1\r\nAutoRefresh=1\r\n");
        datei.close();
        fenster->menPlanteilverwaltungClick();
        EXPECT_EQ(formPlanverwaltung->Alfa, f.alfa_erwartet) << f.alfa;
        // The opacity stays at about 0.2 or higher in every case.
        EXPECT_GE(formPlanverwaltung->windowOpacity(), 0.19);
        bool auf_bildschirm = false;
        for (QScreen *s : QGuiApplication::screens())
            auf_bildschirm = auf_bildschirm || s->availableGeometry().intersects(formPlanverwaltung->frameGeometry());
        EXPECT_TRUE(auf_bildschirm) << f.links;
        EXPECT_LE(formPlanverwaltung->width(), 4000);
        formPlanverwaltung->hide();
    }
}

TEST_F(Ebenenfenster, DrawingInformationShowsLocksChangesAndKeepsTheDateFormat)
{
    zeichnungsinfo.init();
    zeichnungsinfo.clear();
    zeichnungsinfo.wert(19) = QStringLiteral("Planer GmbH");
    zeichnungsinfo.wert(10) = QStringLiteral("01.02.2020");
    zeichnungsinfo.wert(35) = QStringLiteral("Meier");
    zeichnungsinfo.wert(37) = QStringLiteral("03.03.2021");
    // The stored CRLF shows as LF in the dialog and is written back as CRLF, as field 8 "a\r\nb"
    // shows.
    zeichnungsinfo.wert(18) = QStringLiteral("Zeile 1\r\nZeile 2");
    // Today's date in the same dd.MM.yyyy form the stored dates use.
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    mit_dialog("TProjektdaten", [&](QDialog &d) {
        EXPECT_FALSE(kind<QLineEdit>(d, "ArchName")->isEnabled());
        EXPECT_TRUE(kind<QLineEdit>(d, "BauhName")->isEnabled());
        EXPECT_EQ(kind<QLabel>(d, "ProjDatum")->text(), QStringLiteral("01.02.2020"));
        EXPECT_EQ(kind<QPlainTextEdit>(d, "ProjBem")->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
        // The first change is recorded: its name is locked and the second group shows.
        EXPECT_FALSE(kind<QLineEdit>(d, "ErsteAenderungName")->isEnabled());
        EXPECT_FALSE(kind<QGroupBox>(d, "Aenderung2")->isHidden());
        EXPECT_TRUE(kind<QGroupBox>(d, "Aenderung3")->isHidden());
        kind<QLineEdit>(d, "BauhName")->setText(QStringLiteral("Müller"));
        kind<QComboBox>(d, "BauhAnrede")->setCurrentText(QStringLiteral("Herr"));
        kind<QLineEdit>(d, "ZweiteAenderungName")->setText(QStringLiteral("Schulz"));
        kind<QPlainTextEdit>(d, "BauhBem")->setPlainText(QStringLiteral("a\nb"));
        kind<QPushButton>(d, "Button1")->click();
    }, [&] { punkt("Projektdatenbearbeiten1")->trigger(); });
    EXPECT_EQ(zeichnungsinfo.wert(0), QStringLiteral("Müller"));
    EXPECT_EQ(zeichnungsinfo.wert(1), QStringLiteral("Herr"));
    EXPECT_EQ(zeichnungsinfo.wert(8), QStringLiteral("a\r\nb"));
    EXPECT_EQ(zeichnungsinfo.wert(38), QStringLiteral("Schulz"));
    // Field 40 gets today's date together with the second change, while 37, the first change's
    // date, is kept.
    EXPECT_EQ(zeichnungsinfo.wert(40), heute);
    EXPECT_EQ(zeichnungsinfo.wert(37), QStringLiteral("03.03.2021"));
    // Fields 29 and 34, left empty, come back as placeholders after OK.
    EXPECT_EQ(zeichnungsinfo.wert(29), QStringLiteral("$GeschossName"));
    EXPECT_EQ(zeichnungsinfo.wert(34), QStringLiteral("$LetzteAenderungDatum"));
    EXPECT_EQ(zeichnungsinfo.wert(10), QStringLiteral("01.02.2020"));
    // Cancel copies nothing back but the date of the showing.
    mit_dialog("TProjektdaten", [&](QDialog &d) {
        kind<QLineEdit>(d, "BauhName")->setText(QStringLiteral("anders"));
        kind<QPushButton>(d, "Button2")->click();
    }, [&] { fenster->Projektdatenbearbeiten1Click(); });
    EXPECT_EQ(zeichnungsinfo.wert(0), QStringLiteral("Müller"));
    // After the cancel, field 34 holds today's date, set when the dialog was shown.
    EXPECT_EQ(zeichnungsinfo.wert(34), heute);
}

} // namespace
