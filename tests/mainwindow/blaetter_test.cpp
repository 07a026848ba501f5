// Sheets, stored views and printing as the user drives them in the main window: the sheet
// menu and its dialog, view recall from the menu and the tab strip, the print commands with
// their dialogs, and undo across sheet switches and prints.
#include "blaettertest.h"
#include "fenstertest.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "layers/blattverschiebung.h"
#include "editing/transformationen.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/auswahlzustand.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "layers/ansichten.h"
#include "layers/projektmanager.h"
#include "editing/projektoptionen.h"
#include "kernel/blaetter.h"
#include "mainwindow/formulare.h"
#include "platform/dateidialog.h"
#include "platform/drucker.h"
#include "platform/druckdialog.h"
#include "platform/inidatei.h"
#include "platform/radiogruppe.h"
#include "render/druckeinstellungen.h"
#include "render/druckzustand.h"
#include "kernel/anzeigeschalter.h"
#include "windowfunctions/dateibefehle.h"
#include "windowfunctions/druckauftrag.h"
#include "windowfunctions/druckdialoge.h"
#include "kernel/raster.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <cstring>
#include <map>
#include <vector>

namespace {

// ---- Sheet commands.

TEST_F(Blaetter, NeuesBlattMitDemDialog)
{
    bool gesehen = false;
    // The handler runs when the sheet dialog opens during the click below; gesehen proves that the
    // dialog appeared.
    bei_dialog<TProjektoptionen>([&](TProjektoptionen &d) {
        gesehen = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Blattoptionen"));
        // The proposed name counts on from the existing sheets: with one sheet it offers "Blatt
        // 2".
        EXPECT_EQ(d.Edit4->text(), QStringLiteral("Blatt 2"));
        d.Edit4->setText(QStringLiteral("Ansichten"));
        d.RadioButton8->click(); // A3 landscape
        d.Button1->click();
    });
    klicken("NeuesBlatt1");
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(blattanzahl, 2);
    EXPECT_EQ(aktivesblatt, 2);
    EXPECT_EQ(blattnamen[2], QStringLiteral("Ansichten"));
    EXPECT_EQ(blatttabelle[2].breite, 420);
    EXPECT_EQ(blatttabelle[2].hoehe, 297);
    // A 420 wide sheet centred on 5000 starts at 5000 - 420/2 = 4790.
    EXPECT_EQ(blatttabelle[2].x, 5000 - 210);
    EXPECT_EQ(blatttabelle[1].breite, 210); // the first sheet keeps its size
    // The menu caption is the name, five spaces, then width * height.
    EXPECT_EQ(fenster->blattmenue[2]->text(), QStringLiteral("Ansichten     420 * 297"));
    EXPECT_TRUE(fenster->blattmenue[2]->isChecked());
    EXPECT_FALSE(fenster->blattmenue[1]->isChecked());
    EXPECT_TRUE(fenster->blattmenue[1]->isVisible());
    // With a second sheet present, the delete command becomes enabled.
    EXPECT_TRUE(fenster->findChild<QAction *>(QStringLiteral("AktuellesBlattlschen1"))->isEnabled());

    // Cancelled, nothing is created.
    bei_dialog<TProjektoptionen>([](TProjektoptionen &d) { d.Button2->click(); });
    // Button2 cancels, so no third sheet may appear and sheet 2 stays active with its width of
    // 420.
    klicken("NeuesBlatt1");
    EXPECT_EQ(blattanzahl, 2);
    EXPECT_EQ(blattbreite, 420);
}

TEST_F(Blaetter, VierundsechzigBlaetterSindGenug)
{
    // Slots 2 to 64 are filled with copies of sheet 1, so the count reaches its limit without
    // going through the dialog.
    for (int k = 2; k <= 64; ++k) {
        blattnamen[size_t(k)] = QStringLiteral("B");
        blatttabelle[size_t(k)] = blatttabelle[1];
    }
    blattanzahl = 64;
    MeldungsRecorder meldungen;
    klicken("NeuesBlatt1"); // no dialog may open
    EXPECT_EQ(blattanzahl, 64);
    // Instead of the dialog, exactly one message appears, and it names the limit.
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_TRUE(meldungen.meldungen()[0].text.contains(QStringLiteral("64")));
}

// Activating a sheet that lies off the centre moves the whole drawing, both origins, the pans
// of the named views (slot 0 too) and every sheet origin by the same amount.
TEST_F(Blaetter, AktivierenVerschiebtAlles)
{
    // Sheet 2 lies 100 left of and 40 below its centred place: x = 5000 - 210 - 100 = 4690, y =
    // 5000 - 148 + 40 = 4892.
    blaetter({{210, 297, 0, 0}, {420, 297, -100, 40}});
    const int32_t i = linie(5000, 5000, 5010, 5000, 0);
    koordinatenursprungx = 7;
    rasterursprungy = 9;
    ansicht(3, QStringLiteral("drei"));
    ansicht(17, QStringLiteral("siebzehn"));
    ansichten[17].links = 1000;
    // Slot 0 holds the current view; the test expects it to be shifted like the named ones.
    ansichtmerken(0);
    ansichten[5].links = 1234; // unnamed: stays
    const int32_t x1vorher = blatttabelle[1].x;
    // Sheet 2 is centred at 4790 - 100: it moves 100 to the right and 40 up... down by -40.
    fenster->blattaktivierenClick(fenster->blattmenue[2]);
    EXPECT_EQ(aktivesblatt, 2);
    EXPECT_EQ(blattlinks, 5000 - 210);
    // lround(4851.5) rounds half away from zero to 4852, so dy = 4852 - 4892 = -40 and dx = 4790 -
    // 4690 = 100.
    EXPECT_EQ(blattoben, int32_t(std::lround(5000 - 148.5)));
    const double dx = 100, dy = blattoben - (5000 - 148 + 40);
    double x = 0, y = 0;
    // Only the first point is kept; it starts at 5000, so the x == 0 test never catches a real
    // point.
    objektpunkte_besuchen(i, [&](double &px, double &py) {
        if (x == 0) {
            x = px;
            y = py;
        }
    });
    EXPECT_EQ(x, 5000 + dx);
    EXPECT_EQ(y, 5000 + dy);
    EXPECT_EQ(koordinatenursprungx, 7 + dx);
    EXPECT_EQ(rasterursprungy, 9 + dy);
    EXPECT_EQ(blatttabelle[1].x, x1vorher + dx);
    EXPECT_EQ(ansichten[17].links, 1000 + dx);
    EXPECT_EQ(ansichten[0].oben, int32_t(std::lround(ansichtoben + dy)));
    EXPECT_EQ(ansichten[5].links, 1234);
    EXPECT_TRUE(fenster->blattmenue[2]->isChecked());
    // Two sheets of one size, both centred: switching moves nothing.
    const QByteArray vorher = welt();
    fenster->blattaktivierenClick(fenster->blattmenue[1]);
    fenster->blattaktivierenClick(fenster->blattmenue[2]);
    EXPECT_EQ(welt(), vorher);
}

struct Loeschfall {
    // One deletion case: the sheet deleted, the sheet active afterwards, the names left, and the
    // sheet that view slot 4 refers to before and after.
    const char *name;
    int aktiv;           // the sheet deleted
    int neuaktiv;
    const char *namen;   // names left, joined by "|"
    int ansichtvorher, ansichtnachher;
};

// Deleting the first sheet moves sheets 2 and 3 down by one, so a view on sheet 3 ends on sheet 2;
// deleting the middle one leaves a view on it pointing at sheet 1.
const Loeschfall loeschfaelle[] = {
    {"the last of three", 3, 2, "Blatt 1|Blatt 2", 2, 2},
    {"the first of three", 1, 1, "Blatt 2|Blatt 3", 3, 2},
    {"the middle one", 2, 2, "Blatt 1|Blatt 3", 2, 1},
};

class BlattLoeschen : public Blaetter, public ::testing::WithParamInterface<Loeschfall> {};

TEST_P(BlattLoeschen, Fall)
{
    const Loeschfall &f = GetParam();
    blaetter({{210, 297, 0, 0}, {297, 210, 30, 0}, {420, 297, 0, -20}});
    // The sheet to be deleted is activated first, so it is shifted to the centre.
    fenster->blattaktivierenClick(fenster->blattmenue[size_t(f.aktiv)]);
    // aktivesblatt is set only for the capture, so slot 4 records ansichtvorher as its sheet; it
    // is then put back without shifting anything.
    aktivesblatt = f.ansichtvorher;
    ansicht(4, QStringLiteral("vier"));
    aktivesblatt = f.aktiv;
    // Answers yes to the question of whether a sheet used by a view should be deleted anyway.
    MeldungsRecorder meldungen(mrYes);
    klicken("AktuellesBlattlschen1");
    EXPECT_EQ(blattanzahl, 2);
    EXPECT_EQ(aktivesblatt, f.neuaktiv);
    EXPECT_EQ(blattnamen[1] + QLatin1Char('|') + blattnamen[2], QString::fromLatin1(f.namen));
    EXPECT_TRUE(blattnamen[3].isEmpty());
    EXPECT_EQ(ansichten[4].blatt, f.ansichtnachher);
    // The question is asked only when the deleted sheet is the one the view lies on.
    EXPECT_EQ(meldungen.meldungen().size(), f.ansichtvorher == f.aktiv ? 1u : 0u);
    EXPECT_FALSE(fenster->blattmenue[3]->isVisible());
    // The active sheet is centred again.
    EXPECT_EQ(blattlinks, int32_t(std::lround(5000 - blattbreite / 2)));
}

// The generator names cases by index, because the case names contain spaces, which Google Test
// does not allow in parameter names.
INSTANTIATE_TEST_SUITE_P(Blaetter, BlattLoeschen, ::testing::ValuesIn(loeschfaelle),
                         [](const auto &info) { return "Fall" + std::to_string(info.index); });

TEST_F(Blaetter, DasEinzigeBlattBleibt)
{
    // With a single sheet, deletion does nothing even though every question would be answered yes.
    MeldungsRecorder meldungen(mrYes);
    fenster->AktuellesBlattlschen1Click();
    EXPECT_EQ(blattanzahl, 1);
    EXPECT_EQ(blattnamen[1], QStringLiteral("Blatt 1"));
}

TEST_F(Blaetter, LoeschenEinesBenutztenBlattsFragt)
{
    blaetter({{210, 297, 0, 0}, {297, 210, 0, 0}});
    fenster->blattaktivierenClick(fenster->blattmenue[2]);
    ansicht(1, QStringLiteral("eins"));
    // The answer no declines the question, so both sheets remain.
    MeldungsRecorder meldungen(mrNo);
    fenster->AktuellesBlattlschen1Click();
    ASSERT_EQ(meldungen.meldungen().size(), 1u);
    EXPECT_EQ(meldungen.meldungen()[0].text, QString::fromUtf8("Das Blatt wird in einer Ansicht verwendet, trotzdem löschen?"));
    EXPECT_EQ(blattanzahl, 2);
}

// ---- Views.

TEST_F(Blaetter, ReiterUndMenueDerAnsichten)
{
    ansicht(2, QStringLiteral("zwei"));
    // Slot 2 was captured at the old zoom; slot 5 is captured with zoom 0.5 and left edge 4000.
    pixelgroesse = 0.5;
    ansichtlinks = 4000;
    ansicht(5, QStringLiteral("fünf"));
    fenster->ansichten_zeigen();
    auto *reiter = fenster->findChild<QTabBar *>(QStringLiteral("ansichtencontrol"));
    ASSERT_NE(reiter, nullptr);
    // Tab 0 is the free view, followed by one tab per named view in slot order: slots 2 and 5.
    ASSERT_EQ(reiter->count(), 3);
    EXPECT_EQ(reiter->tabText(0), QStringLiteral("Freie Ansicht"));
    EXPECT_EQ(reiter->tabText(2), QStringLiteral("fünf"));
    EXPECT_TRUE(fenster->findChild<QWidget *>(QStringLiteral("Ansichtenpanel"))->isVisible());
    EXPECT_TRUE(fenster->findChild<QAction *>(QStringLiteral("Ansichtendrucken1"))->isEnabled());
    QAction *fuenf = fenster->findChild<QAction *>(QStringLiteral("Ansicht5aufrufen1"));
    EXPECT_EQ(fuenf->text(), QStringLiteral("fünf"));
    EXPECT_TRUE(fuenf->isVisible());
    // Slot 1 has no name, so its menu item is hidden.
    EXPECT_FALSE(fenster->findChild<QAction *>(QStringLiteral("Ansicht1aufrufen1"))->isVisible());

    pixelgroesse = 1;
    ansichtlinks = 0;
    reiter->setCurrentIndex(2); // the second named view: slot 5
    // Changing the tab recalls the stored zoom and pan of that view.
    EXPECT_EQ(pixelgroesse, 0.5);
    EXPECT_EQ(ansichtlinks, 4000);
    reiter->setCurrentIndex(1);
    // Slot 2 was captured before the zoom was set to 0.5.
    EXPECT_EQ(pixelgroesse, 1);
    fuenf->trigger();
    // Triggering the menu item also moves the tab strip to the matching tab.
    EXPECT_EQ(reiter->currentIndex(), 2);
    EXPECT_EQ(ansichtlinks, 4000);

    // An unnamed slot changes nothing.
    ansichtlinks = 77;
    klicken("Ansicht7aufrufen1");
    EXPECT_EQ(ansichtlinks, 77);
    // All emptied: no panel, no view printing.
    ansichtenloeschen();
    EXPECT_FALSE(fenster->findChild<QWidget *>(QStringLiteral("Ansichtenpanel"))->isVisible());
    EXPECT_FALSE(fenster->findChild<QAction *>(QStringLiteral("Ansichtendrucken1"))->isEnabled());
}

struct Feindfall {
    const char *name;
    // Damages the fields of one stored view in place.
    void (*verderben)(TAnsichtdaten &);
};

const Feindfall feindfaelle[] = {
    {"zoom NaN", [](TAnsichtdaten &a) { a.pixelgroesse = std::nan(""); }},
    {"zoom 0", [](TAnsichtdaten &a) { a.pixelgroesse = 0; }},
    {"zoom negative", [](TAnsichtdaten &a) { a.pixelgroesse = -2; }},
    {"layer 200", [](TAnsichtdaten &a) { a.aktiveebene = 200; }},
    {"sub-layer 0 of layer 1", [](TAnsichtdaten &a) { a.aktiveunterebenen[0] = 0; a.aktiveunterebene = 99; }},
    {"mode 7", [](TAnsichtdaten &a) { a.ebenenanzeigemodus = 7; a.unterebenenanzeigemodi[0] = 9; }},
    {"sheet 99", [](TAnsichtdaten &a) { a.blatt = 99; }},
};

class FeindlicheAnsicht : public Blaetter, public ::testing::WithParamInterface<Feindfall> {};

// Values out of range are skipped; a sheet the drawing does not have reads as sheet 1.
TEST_P(FeindlicheAnsicht, WirdImRahmenAufgerufen)
{
    blaetter({{210, 297, 0, 0}, {420, 297, 50, 0}});
    // Sheet 2 is active and has an offset, so a recall that falls back to another sheet must
    // centre that sheet again.
    fenster->blattaktivierenClick(fenster->blattmenue[2]);
    ebenenanzeigemodus = 1;
    unterebenenanzeigemodi[1] = 1;
    ansicht(1, QStringLiteral("feind"));
    // The damage is applied after the capture, directly on the stored data of slot 1.
    GetParam().verderben(ansichten[1]);
    // The zoom is changed first, so the test can check that the recall does not leave a zero,
    // negative or NaN zoom.
    pixelgroesse = 0.75;
    ansichtaufrufen(1);
    EXPECT_TRUE(pixelgroesse > 0 && std::isfinite(pixelgroesse));
    EXPECT_GE(aktiveebene, 1);
    EXPECT_LE(aktiveebene, 64);
    EXPECT_GE(aktiveunterebene, 1);
    EXPECT_LE(aktiveunterebene, 64);
    EXPECT_GE(aktiveunterebenen[1], 1);
    EXPECT_LE(ebenenanzeigemodus, 2);
    EXPECT_LE(unterebenenanzeigemodi[1], 2);
    EXPECT_GE(aktivesblatt, 1);
    EXPECT_LE(aktivesblatt, blattanzahl);
    // Whichever sheet the recall settles on, it ends up centred.
    EXPECT_EQ(blattlinks, int32_t(std::lround(5000 - blattbreite / 2)));
}

INSTANTIATE_TEST_SUITE_P(Blaetter, FeindlicheAnsicht, ::testing::ValuesIn(feindfaelle),
                         [](const auto &info) { return "Fall" + std::to_string(info.index); });

// A drawing file whose views are hostile opens, recalls and prints the views in range.
TEST_F(Blaetter, FeindlicheAnsichtenAusDerDatei)
{
    linie(5000, 5000, 5050, 5050, 0);
    ansicht(1, QStringLiteral("nan"));
    ansichten[1].pixelgroesse = std::nan("");
    ansicht(2, QStringLiteral("ebene"));
    ansichten[2].aktiveebene = 200;
    ansichten[2].ebenenanzeigemodus = 7;
    ansicht(3, QStringLiteral("blatt"));
    ansichten[3].blatt = 99;
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("feind.kdz"));
    ASSERT_TRUE(zeichnungsdatei_schreiben(datei));
    // The drawing and the names are emptied, so whatever is found afterwards came from the file.
    zeichnung_leeren();
    ansichtsnamen.fill(QString());
    // Any question raised while the file is read is answered yes.
    MeldungsRecorder meldungen(mrYes);
    zeichnungsdatei_lesen(datei);
    ASSERT_EQ(ansichtsnamen[3], QStringLiteral("blatt"));
    for (int n = 1; n <= 3; ++n) {
        ansichtaufrufen(n);
        EXPECT_TRUE(pixelgroesse > 0 && std::isfinite(pixelgroesse));
        EXPECT_LE(ebenenanzeigemodus, 2);
        // All three views were taken on sheet 1, and the view claiming sheet 99 also falls back to
        // it.
        EXPECT_EQ(aktivesblatt, 1);
    }
    bei_dialog<TAnsichtendrucken>([](TAnsichtendrucken &d) {
        for (int n = 1; n <= 3; ++n)
            d.CheckBox[size_t(n)]->setChecked(true);
        // The box for the view on sheet 99 names Blatt 1.
        EXPECT_TRUE(d.CheckBox[3]->text().contains(QStringLiteral("Blatt 1")));
        d.Button25->click();
    });
    klicken("Ansichtendrucken1");
    // One document is printed per ticked view.
    EXPECT_EQ(drucker->dokumente.size(), 3u);
}

// "Ansicht definieren" names and captures; names changed while it is open are shown anew.
TEST_F(Blaetter, AnsichtDefinieren)
{
    // The manager is created once in SetUp and stays open after the click, so the test works on it
    // while it is visible.
    klicken("Ansichtmerken1");
    TProjektmanager *d = Projektmanager;
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isVisible());
    EXPECT_TRUE(d->RadioButton[1]->isChecked());
    // OK and the second name field stay disabled until slot 1 has a name.
    EXPECT_FALSE(d->Button25->isEnabled());
    EXPECT_FALSE(d->Edit[2]->isEnabled());
    QTest::keyClicks(d->Edit[1], QStringLiteral("Grundriss"));
    EXPECT_TRUE(d->Button25->isEnabled());
    pixelgroesse = 0.25;
    // The view is captured when OK is pressed, so it takes the zoom of 0.25 set just before.
    d->Button25->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(ansichtsnamen[1], QStringLiteral("Grundriss"));
    EXPECT_EQ(ansichten[1].pixelgroesse, 0.25);
    // Two tabs: the free view and Grundriss.
    EXPECT_EQ(fenster->findChild<QTabBar *>(QStringLiteral("ansichtencontrol"))->count(), 2);

    // Open again: the next free slot is chosen; a view named meanwhile (another drawing
    // opened) shows at once and survives OK.
    klicken("Ansichtmerken1");
    // Slot 1 is taken, so slot 2 is preselected.
    EXPECT_TRUE(d->RadioButton[2]->isChecked());
    ansichtsnamen[1] = QStringLiteral("anders");
    ansichtenanzeigen();
    EXPECT_EQ(d->Edit[1]->text(), QStringLiteral("anders"));
    // 300 characters are typed, and the stored name is cut to 255.
    QTest::keyClicks(d->Edit[2], QString(300, QLatin1Char('x')));
    d->Button25->click();
    EXPECT_EQ(ansichtsnamen[1], QStringLiteral("anders"));
    EXPECT_EQ(ansichtsnamen[2].size(), 255);
}

// ---- Print commands.

TEST_F(Blaetter, DruckdialogMitVoreinstellung)
{
    // The fixture's printer is replaced by a printer list, so its pointer is cleared instead of
    // pointing at the printer no longer in use.
    drucker_setzen(std::make_unique<TDruckerliste>(nullptr));
    drucker = nullptr;
    blaetter({{210, 297, 0, 0}, {297, 210, 0, 0}, {420, 297, 0, 0}});
    fenster->blattaktivierenClick(fenster->blattmenue[2]);
    bool gesehen = false;
    bei_dialog<QPrintDialog>([&](QPrintDialog &d) {
        gesehen = true;
        EXPECT_EQ(d.objectName(), QStringLiteral("PrintDialog1"));
        // The range is preset to the active sheet, 2 to 2, within pages 1 to 3.
        EXPECT_EQ(d.printRange(), QAbstractPrintDialog::PageRange);
        EXPECT_EQ(d.fromPage(), 2);
        EXPECT_EQ(d.toPage(), 2);
        EXPECT_EQ(d.minPage(), 1);
        EXPECT_EQ(d.maxPage(), 3);
        EXPECT_TRUE(d.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_TRUE(d.testOption(QAbstractPrintDialog::PrintToFile));
        EXPECT_FALSE(d.testOption(QAbstractPrintDialog::PrintSelection));
        d.reject();
    });
    klicken("Drucken1");
    EXPECT_TRUE(gesehen);

    auswahlvorhanden = 1;
    // With a selection present, the selection option is offered instead of a page range.
    bei_dialog<QPrintDialog>([&](QPrintDialog &d) {
        EXPECT_TRUE(d.testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_FALSE(d.testOption(QAbstractPrintDialog::PrintPageRange));
        d.reject();
    });
    klicken("Drucken1");
}

// All sheets printed: each activated in turn; afterwards the store, sheets, views and pan are
// as before, byte for byte.
TEST_F(Blaetter, AlleBlaetterDruckenGibtAllesZurueck)
{
    // Every sheet has its own offset, so each activation during printing shifts the whole drawing.
    blaetter({{210, 297, 0, 0}, {297, 210, 33, -12}, {420, 297, -70, 5}});
    fenster->blattaktivierenClick(fenster->blattmenue[2]);
    linie(5000, 5000, 5100, 5100, 0);
    linie(4900, 5000, 5000, 5100, 0);
    ansicht(6, QStringLiteral("sechs"));
    ansichtlinks = 4800;
    const std::vector<TEintrag> speicher = speicherbild();
    const QByteArray vorher = welt();
    // The hook makes the print dialog choose all sheets and accept, without showing it.
    druckdialoghaken_setzen([](TDruckdialog &d) {
        d.bereich = TDruckdialog::alles;
        return true;
    });
    MeldungsRecorder meldungen(mrYes);
    klicken("Drucken1");
    ASSERT_GE(drucker->seiten.size(), 3u);
    // The page count must be a non-zero multiple of the three sheets.
    EXPECT_EQ(drucker->seiten.size() % 3, 0u);
    EXPECT_EQ(speicherbild(), speicher);
    EXPECT_EQ(welt(), vorher);
    // Sheet 2, active before printing, is active again.
    EXPECT_EQ(aktivesblatt, 2);
}

// Randomised edits on sheets of different sizes with switches, recalls and prints; undo all,
// then redo all: the drawing at every step is as recorded.
TEST_F(Blaetter, ZufaelligeSchritteUndUndo)
{
    // The sizes and offsets differ, so every switch shifts the drawing by a different amount.
    blaetter({{210, 297, 0, 0}, {594, 420, 120, -80}, {297, 210, -40, 25}});
    druckdialoghaken_setzen([](TDruckdialog &d) {
        d.bereich = TDruckdialog::alles;
        return true;
    });
    MeldungsRecorder meldungen(mrYes);
    undostufen = 100; // every step below stays undoable
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    QRandomGenerator zufall(4711);
    // schritte[0] is the drawing before any step; one entry is added for each undoable step.
    std::vector<std::vector<std::vector<double>>> schritte{zeichnung()};
    std::string verlauf; // what each iteration did, for a failure message
    for (int n = 0; n < 60; ++n) {
        const int wahl = int(zufall.bounded(7));
        // The digit written is 0 when fewer than three objects force a new line to be drawn.
        verlauf += std::to_string(objektanzahl < 3 ? 0 : wahl);
        const double x = blattlinks + zufall.bounded(200), y = blattoben + zufall.bounded(200);
        if (wahl == 0 || objektanzahl < 3) {
            undoschritt_beginnen();
            linie(x, y, x + 10, y + 5, 0);
            fenster->Figurzeichnen();
        } else if (wahl == 1) {
            alles_abwaehlen();
            // The random index may hit a deleted object; the iteration is then skipped and no step
            // is recorded.
            const int32_t i = 1 + int32_t(zufall.bounded(uint32_t(objektanzahl)));
            if (!objekt_lebt(i))
                continue;
            auswahlmarken[size_t(i)] = 1;
            aenderung_vorbereiten(); // begins the step
            auswahl_verschieben(3, -2);
            alles_abwaehlen();
        } else if (wahl == 2) {
            alles_abwaehlen();
            const int32_t i = 1 + int32_t(zufall.bounded(uint32_t(objektanzahl)));
            if (!objekt_lebt(i))
                continue;
            auswahlmarken[size_t(i)] = 1;
            auswahl_loeschen();
            alles_abwaehlen();
        } else if (wahl == 3) {
            // A sheet switch shifts everything, but zeichnung() measures from sheet 1, so the
            // recorded drawing stays the same.
            fenster->blattaktivierenClick(fenster->blattmenue[1 + zufall.bounded(3)]);
            continue; // no new step
        } else if (wahl == 4) {
            // Recalls of views 1 to 24 may also change the sheet; like the switches above, they
            // add no undo step.
            const int v = 1 + int(zufall.bounded(24));
            if (ansichtsnamen[size_t(v)].isEmpty())
                ansicht(v, QStringLiteral("v%1").arg(v));
            else
                ansichtaufrufen(v);
            continue;
        } else if (wahl == 5) {
            const QByteArray vorher = welt();
            const std::vector<TEintrag> speicher = speicherbild();
            klicken("Drucken1");
            ASSERT_EQ(welt(), vorher) << "after print " << n;
            ASSERT_EQ(speicherbild(), speicher) << "after print " << n;
            continue;
        } else {
            continue;
        }
        schritte.push_back(zeichnung());
        verlauf += '*';
    }
    ASSERT_GT(schritte.size(), 10u);
    // The drawing is checked before each undo; every fifth step also switches sheets, so undo must
    // work across shifts.
    for (size_t k = schritte.size() - 1; k > 0; --k) {
        ASSERT_EQ(zeichnung(), schritte[k]) << "before undo " << k << " " << verlauf;
        if (k % 5 == 0)
            fenster->blattaktivierenClick(fenster->blattmenue[1 + (k / 5) % 3]);
        rueckgaengig();
    }
    EXPECT_EQ(zeichnung(), schritte[0]);
    for (size_t k = 1; k < schritte.size(); ++k) {
        wiederherstellen();
        // Redo also switches sheets, here every seventh step, and checks the drawing after each
        // step.
        if (k % 7 == 0)
            fenster->blattaktivierenClick(fenster->blattmenue[1 + (k / 7) % 3]);
        ASSERT_EQ(zeichnung(), schritte[k]) << "after redo " << k;
    }
}

// Printing views after a selection print still prints the whole sheets; into PDF one name is
// asked and one file per view written; the view shown before and its sheet come back, also
// when a job fails.
TEST_F(Blaetter, AnsichtenDruckenInPdf)
{
    drucker_setzen(std::make_unique<TDruckerliste>(nullptr));
    drucker = nullptr;
    Printer().SetAufloesung(50);
    blaetter({{210, 297, 0, 0}, {297, 210, 60, 0}});
    linie(5000, 5000, 5100, 5000, 0);
    ansicht(1, QStringLiteral("eins"));
    fenster->blattaktivierenClick(fenster->blattmenue[2]);
    ansicht(2, QStringLiteral("zwei"));
    ansichtlinks = 4321;
    ansichtmerken(0); // as the views printing will capture it
    const QByteArray vorher = welt();
    // These flags must not turn the view print into a selection print.
    nurauswahldrucken = blattunabhaengig = 1; // as a selection print left them
    QTemporaryDir ordner;
    int gefragt = 0;
    // The hook counts the file dialogs and answers with plan.pdf in the temporary folder.
    dateidialoghaken_setzen([&](const TDateianfrage &) {
        ++gefragt;
        return TDateiantwort{true, ordner.filePath(QStringLiteral("plan.pdf")), 1};
    });
    bei_dialog<TAnsichtendrucken>([](TAnsichtendrucken &d) {
        EXPECT_TRUE(d.CheckBox[1]->isVisible());
        // Slot 3 has no name, so its box is hidden.
        EXPECT_FALSE(d.CheckBox[3]->isVisible());
        // The box text is the view name, the sheet name and the size in mm, separated by five
        // spaces.
        EXPECT_EQ(d.CheckBox[2]->text(), QStringLiteral("zwei     Blatt 2     297 * 210 mm"));
        d.CheckBox[1]->setChecked(true);
        d.CheckBox[2]->setChecked(true);
        d.Button25->click();
    });
    MeldungsRecorder meldungen(mrYes);
    klicken("Ansichtendrucken1");
    EXPECT_EQ(gefragt, 1);
    // One file is written per view, with its number appended before .pdf.
    EXPECT_TRUE(QFileInfo::exists(ordner.filePath(QStringLiteral("plan-1.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(ordner.filePath(QStringLiteral("plan-2.pdf"))));
    EXPECT_EQ(welt(), vorher);
    // The view-print flag is cleared once the job ends.
    EXPECT_EQ(ansichtendruckaktiv, 0);

    // A folder that is not there: the message, and everything back all the same.
    dateidialoghaken_setzen([&](const TDateianfrage &) {
        // The folder does not exist, so writing the file fails.
        return TDateiantwort{true, ordner.filePath(QStringLiteral("fehlt/plan.pdf")), 1};
    });
    bei_dialog<TAnsichtendrucken>([](TAnsichtendrucken &d) {
        d.CheckBox[1]->setChecked(true);
        d.Button25->click();
    });
    klicken("Ansichtendrucken1");
    EXPECT_FALSE(meldungen.meldungen().empty());
    EXPECT_EQ(welt(), vorher);
}

TEST_F(Blaetter, DruckeinstellungenDialog)
{
    druckmethode = 1;
    segmentstufe = 1;
    pdfoptimieren = 1;
    texturgrenze = 0;
    bool gesehen = false;
    bei_dialog<TDruckeinstellungen>([&](TDruckeinstellungen &d) {
        gesehen = true;
        // With print method 1, Panel1 is shown; choosing item 2 swaps the panels.
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Panel2->isVisible());
        EXPECT_FALSE(d.CheckBox3->isChecked());
        d.RadioGroup1->Button(2)->click();
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_TRUE(d.Panel2->isVisible());
        EXPECT_TRUE(d.CheckBox2->isVisible());
        d.CheckBox2->click(); // off at once, even when cancelled
        // Button2 cancels, so the method stays 1 while the checkbox change has already taken
        // effect.
        d.Button2->click();
    });
    klicken("Drucken2");
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(pdfoptimieren, 0);
    EXPECT_EQ(druckmethode, 1);

    // Level 3 has no item: OK keeps it.
    segmentstufe = 3;
    bei_dialog<TDruckeinstellungen>([&](TDruckeinstellungen &d) {
        d.RadioGroup1->Button(2)->click();
        d.Button1->click();
    });
    // The same dialog opens through a second menu item.
    klicken("AlternativeDruckroutine1");
    EXPECT_EQ(druckmethode, 2);
    EXPECT_EQ(segmentstufe, 3);
    TIniFile ini(umgebung->datei());
    // OK writes the settings into the ini file under the Drucken section.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Drucken"), QStringLiteral("Funktion"), -1), 2);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Drucken"), QStringLiteral("Texturgrenze"), QString()), QStringLiteral("0"));
}

} // namespace
