// The settings dialogs opened as a user opens them: through their menu commands, the right
// mouse button on tool buttons and, in context-help mode, not at all; what they change is
// looked at in the variables, the elements, the main window's controls, the settings file and
// in the next run of the program.
#include "fenstertest.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahloptionen.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fangoptionen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/raster.h"
#include "kernel/stifte.h"
#include "kernel/zwischenablageformat.h"
#include "kernel/darstellungsfarben.h"
#include "layers/stifteinstellungen.h"
#include "mainwindow/formulare.h"
#include "mainwindow/programmstart.h"
#include "platform/druckereinstellung.h"
#include "platform/farbauswahl.h"
#include "platform/inidatei.h"
#include "platform/radiogruppe.h"
#include "platform/shape.h"
#include "platform/zahlenformat.h"
#include "view/druckerseite.h"
#include "platform/fspinedit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// A click on the caption, as a user makes it.
void klicken(QAbstractButton *knopf)
{
    // Clicked 6 pixels from the left edge at half the height, so whatever the button's width the
    // click lands at the start of its caption.
    QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2));
}

// Runs ausloesen; the modal dialog it opens must be of the class named and is worked by
// schritte, which closes it. A dialog that does not come, or stays open, fails the test.
void mit_dialog(const char *klasse, const std::function<void(QDialog &)> &schritte,
                const std::function<void()> &ausloesen)
{
    // Tells, once ausloesen has returned, whether the handler ran at all; a command that opens
    // nothing leaves it false, and the check at the end fails.
    bool gesehen = false;
    bei_dialog<QDialog>([&](QDialog &d) {
        gesehen = true;
        EXPECT_STREQ(d.metaObject()->className(), klasse);
        // The dialog is made the active window and pending events run before the steps, so focus,
        // key input and shortcut handling see it as a user would. The Delete-key test relies on
        // the dialog being active.
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        schritte(d);
        // The steps are expected to close the dialog themselves. One still visible is reported and
        // rejected, so its modal loop ends and ausloesen can return.
        if (d.isVisible()) {
            ADD_FAILURE() << klasse << " blieb offen";
            d.reject();
        }
    });
    // The handler is registered first, because a modal dialog opened here keeps ausloesen from
    // returning until it is closed.
    ausloesen();
    EXPECT_TRUE(gesehen) << klasse;
}

void abbrechen(QDialog &d) { d.reject(); }

// Runs ausloesen, which must open no dialog at all.
void ohne_dialog(const std::function<void()> &ausloesen)
{
    // A zero timer fires at the next turn of any event loop. If ausloesen opens a modal dialog,
    // that dialog's own loop runs the timer, which reports the dialog and closes it. If no dialog
    // opens, the processEvents below runs the timer with no modal widget present.
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unerwarteter Dialog " << w->metaObject()->className();
            w->close();
        }
    });
    ausloesen();
    QApplication::processEvents();
}

class Optionsbefehle : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // Forms are created only while Darstellung is null, so later tests go on with those
        // already made.
        if (!Darstellung)
            formulare_anlegen();
        // Drawing aids and pen tables are saved before any dialog can change them. TearDown writes
        // them back, so an OK click in one test does not reach the next.
        hilfen = zeichenhilfen_sammeln();
        breiten = stiftbreiten;
        farben = stiftfarben;
        norm = normbreite;
    }
    void TearDown() override
    {
        farbauswahlhaken_setzen(nullptr);
        zeichenhilfen_anwenden(hilfen);
        stiftbreiten = breiten;
        stiftfarben = farben;
        normbreite = norm;
        // The scale is not saved but set back to 100, since the drawing-options test changes it.
        zeichnungsmassstab = 100;
        FensterTest::TearDown();
    }
    // Looks up a menu action by object name and gives nullptr when there is none, which the tests
    // check before triggering.
    QAction *punkt(const char *name) { return fenster->findChild<QAction *>(QString::fromLatin1(name)); }
    TZeichenhilfen hilfen;
    std::array<int64_t, 25> breiten;
    std::array<int32_t, 25> farben;
    uint8_t norm = 0;
};

} // namespace

TEST_F(Optionsbefehle, JederBefehlOeffnetSeinenDialog)
{
    const struct {
        const char *punkt, *klasse;
    } befehle[] = {
        {"Projektoptionen1", "TProjektoptionen"}, {"Zeichenstifte1", "TStifte"},
        {"Fangen2", "TFangendialog"},             {"Raster2", "TRasterdialog"},
        {"Darstellung1", "TDarstellung"},         {"Zwischenablage1", "Tzwischenablage"},
        {"Auswahl2", "TAuswahldialog"},           {"DruckerInstallation1", "TDruckereinstellung"},
        {"Speichern1", "TSpeicherung"},           {"Linienstilbearbeiten1", "Tfreihand_form"},
    };
    // Each command's dialog is cancelled at once, so only its class is checked. An ASSERT on a
    // missing action ends the whole test at that entry.
    for (const auto &b : befehle) {
        SCOPED_TRACE(b.punkt);
        QAction *a = punkt(b.punkt);
        ASSERT_NE(a, nullptr);
        mit_dialog(b.klasse, abbrechen, [a] { a->trigger(); });
    }
    // The on-demand dialogs take the place of the one before.
    EXPECT_EQ(Fangendialog, nullptr);
}

TEST_F(Optionsbefehle, ImHilfemodusNurDasHilfethema)
{
    hilfeseiten({526, 530, 507, 527, 505, 536, 539, 511, 10113});
    const struct {
        const char *punkt;
        int thema;
    } befehle[] = {
        {"Projektoptionen1", 526}, {"Zeichenstifte1", 530}, {"Fangen2", 507},
        {"Raster2", 527},          {"Darstellung1", 505},   {"Zwischenablage1", 536},
        {"Auswahl2", 539},         {"Linienstilbearbeiten1", 511}, {"DruckerInstallation1", 10113},
    };
    auto *hilfe = fenster->findChild<QAbstractButton *>(QStringLiteral("ToolButton50"));
    ASSERT_NE(hilfe, nullptr);
    // Each round clicks the help button again, because a command used in help mode must end that
    // mode, as the round's last check requires. The command must open no dialog and show its own
    // topic.
    for (const auto &b : befehle) {
        SCOPED_TRACE(b.punkt);
        hilfe->click();
        ASSERT_TRUE(fenster->hilfemodus());
        ohne_dialog([&] { punkt(b.punkt)->trigger(); });
        ASSERT_FALSE(gezeigte_themen.empty());
        EXPECT_EQ(gezeigte_themen.back(), b.thema);
        EXPECT_FALSE(fenster->hilfemodus());
    }
    // The variants without the help test open their dialog in help mode as well.
    hilfe->click();
    // Help mode was entered just before. The click below can turn it off only if both direct
    // handlers opened their dialogs without leaving the mode.
    mit_dialog("TFangendialog", abbrechen, [this] { fenster->Fangen4Click(); });
    mit_dialog("TRasterdialog", abbrechen, [this] { fenster->Raster5Click(); });
    hilfe->click();
    EXPECT_FALSE(fenster->hilfemodus());
}

TEST_F(Optionsbefehle, DieRechteMaustasteAufWerkzeugknoepfen)
{
    const struct {
        const char *knopf, *klasse;
    } knoepfe[] = {
        {"ToolButton1", "TProjektoptionen"},  {"toolbutton3", "TSpeicherung"},
        {"ToolButton4", "TDruckereinstellung"}, {"ToolButton11", "TRasterdialog"},
        {"ToolButton185", "TRasterdialog"},   {"Toolbutton158", "TAuswahldialog"},
        {"ToolButton138", "Tzwischenablage"}, {"ToolButton139", "Tzwischenablage"},
        {"ToolButton140", "Tzwischenablage"}, {"ToolButton24", "TFangendialog"},
        {"ToolButton47", "TFangendialog"},
    };
    // The right press opens the dialog while the button is still pressed. mit_dialog closes it
    // within that press, so the release is sent only after the dialog is gone.
    for (const auto &k : knoepfe) {
        SCOPED_TRACE(k.knopf);
        auto *b = fenster->findChild<QAbstractButton *>(QString::fromLatin1(k.knopf));
        ASSERT_NE(b, nullptr);
        // The checked state before the press, for comparison once the release has been sent.
        const bool unten = b->isChecked();
        mit_dialog(k.klasse, abbrechen, [b] { QTest::mousePress(b, Qt::RightButton); });
        QTest::mouseRelease(b, Qt::RightButton);
        // The right button does not work the button itself.
        EXPECT_EQ(b->isChecked(), unten);
    }
    // The snap buttons of polygon edges have no settings behind them.
    auto *b = fenster->findChild<QAbstractButton *>(QStringLiteral("ToolButton194"));
    ASSERT_NE(b, nullptr);
    ohne_dialog([b] { QTest::mousePress(b, Qt::RightButton); });
}

TEST_F(Optionsbefehle, ZeichnungsoptionenSkalierenUndMarkierenDieZeichnungAlsGeaendert)
{
    zeichnungsmassstab = 100;
    // The scale starts at 100, and the line is 50 long, from x 10 to x 60.
    const int32_t l = linie(10, 10, 60, 10, RGB(0, 0, 0));
    zeichnunggeaendert = 0;
    mit_dialog("TProjektoptionen",
               [](QDialog &d) {
                   auto &p = static_cast<TProjektoptionen &>(d);
                   klicken(p.RadioButton2); // 1:50
                   QTest::mouseClick(p.Button1, Qt::LeftButton);
               },
               [this] { punkt("Projektoptionen1")->trigger(); });
    // With OK at 1:50, the line grows by old over new scale: 50 * 100 / 50 = 100. The drawing is
    // marked as changed.
    EXPECT_EQ(zeichnungsmassstab, 50);
    EXPECT_EQ(zeichnunggeaendert, 1);
    double x1, y1, x2, y2;
    linienpunkte(l, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x2 - x1, 100);

    // Cancelled, the drawing stays unchanged and unmarked.
    zeichnunggeaendert = 0;
    mit_dialog("TProjektoptionen",
               [](QDialog &d) {
                   auto &p = static_cast<TProjektoptionen &>(d);
                   // RadioButton3 is chosen but Button2 cancels, so the scale stays at the 50 set
                   // above and the line keeps its length of 100.
                   klicken(p.RadioButton3);
                   QTest::mouseClick(p.Button2, Qt::LeftButton);
               },
               [this] { punkt("Projektoptionen1")->trigger(); });
    EXPECT_EQ(zeichnungsmassstab, 50);
    EXPECT_EQ(zeichnunggeaendert, 0);
    linienpunkte(l, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x2 - x1, 100);
}

TEST_F(Optionsbefehle, StifteFuellenDieStiftlistenUndDieEntfTaste)
{
    QAction *loeschen = punkt("MarkiertenBereich1");
    ASSERT_NE(loeschen, nullptr);
    normbreite = 0;
    // A selected line with auswahlvorhanden set means that the Delete shortcut, had it stayed
    // active in the dialog, would remove something; the line must survive.
    const int32_t markiert = linie(20, 40, 200, 40, RGB(0, 0, 0));
    auswahlmarken[size_t(markiert)] = 1;
    auswahlvorhanden = 1;
    const QKeySequence entf = loeschen->shortcut();
    ASSERT_FALSE(entf.isEmpty());
    mit_dialog("TStifte",
               [&](QDialog &d) {
                   auto &s = static_cast<TStifte &>(d);
                   // The Delete key edits the fields while the dialog is active.
                   EXPECT_TRUE(loeschen->shortcut().isEmpty());
                   s.edit[3]->setFocus();
                   s.edit[3]->setText(QStringLiteral("0,355"));
                   // With "0,355" and the cursor at 4, the cursor stands before the last 5, so
                   // Delete removes it and leaves "0,35". Return then takes the entry and closes
                   // the dialog.
                   s.edit[3]->setCursorPosition(4);
                   QTest::keyClick(s.edit[3], Qt::Key_Delete);
                   EXPECT_EQ(s.edit[3]->text(), QStringLiteral("0,35"));
                   QTest::keyClick(s.edit[3], Qt::Key_Return);
               },
               [this] { punkt("Zeichenstifte1")->trigger(); });
    // After the dialog the shortcut is back and the line still exists. The width 0,35 mm is kept
    // as 3500, that is ten thousand units per millimetre.
    EXPECT_EQ(loeschen->shortcut(), entf);
    EXPECT_TRUE(objekt_lebt(markiert));
    EXPECT_EQ(stiftbreiten[3], 3500);
    // The main window's pen lists are refilled from the new widths: ComboBox9 and the six others
    // must all show the same text for pen 3.
    auto *liste = fenster->findChild<QComboBox *>(QStringLiteral("ComboBox9"));
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->itemText(0), QStringLiteral("Haarlinie"));
    EXPECT_EQ(liste->itemText(3), QStringLiteral("Stift 3   0,35 mm"));
    for (const char *name : {"ComboBox4", "ComboBox10", "ComboBox12", "ComboBox15", "ComboBox19", "ComboBox34"}) {
        auto *andere = fenster->findChild<QComboBox *>(QString::fromLatin1(name));
        ASSERT_NE(andere, nullptr) << name;
        EXPECT_EQ(andere->itemText(3), liste->itemText(3)) << name;
    }
}

TEST_F(Optionsbefehle, FreihandlinienZeichnenNeuWasAuchImmerDasFensterSagt)
{
    const int32_t l = linie(20, 40, 200, 40, RGB(0, 0, 0));
    fenster->Figurzeichnen();
    ASSERT_TRUE(farbe_nahe(bildschirm(), 100, 40, RGB(0, 0, 0)));
    // Changed behind the window's back: only a repaint shows it.
    objektfarbe_setzen(l, RGB(255, 0, 0));
    // The dialog is cancelled, yet the screen then shows red, so opening it repaints the drawing
    // whatever the dialog returns.
    mit_dialog("Tfreihand_form", abbrechen, [this] { punkt("Linienstilbearbeiten1")->trigger(); });
    EXPECT_TRUE(farbe_nahe(bildschirm(), 100, 40, RGB(255, 0, 0)));
}

TEST_F(Optionsbefehle, DruckerEinrichtenUndDieDruckerseiteAlsBlatt)
{
    // A PDF printer is added to the environment beside one printer named Laser, which starts as
    // the current one.
    umgebung->mit_pdfdrucker();
    umgebung->drucker->namen = {QStringLiteral("Laser")};
    umgebung->drucker->index = 0;
    umgebung->drucker->hochformat = {600, 600, 4960, 7016, 4960, 7016, 0, 0};
    mit_dialog("TDruckereinstellung",
               [](QDialog &d) {
                   auto &e = static_cast<TDruckereinstellung &>(d);
                   e.Druckerliste->setCurrentIndex(e.Druckerliste->findText(QStringLiteral("PDF-Datei")));
                   e.Papierliste->setCurrentIndex(e.Papierliste->findText(QPageSize(QPageSize::A3).name()));
                   klicken(e.Querformat);
                   QTest::mouseClick(e.Button1, Qt::LeftButton);
               },
               [this] { punkt("DruckerInstallation1")->trigger(); });
    // The settings file is read afresh, so the check sees what the dialog wrote under that section
    // and key.
    TIniFile ini(umgebung->datei());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Druckereinstellungen"), QStringLiteral("Aktiver Drucker)"), QString()),
              QStringLiteral("PDF-Datei"));

    // The drawing options take its page: A3 landscape less 2 mm each way.
    mit_dialog("TProjektoptionen",
               [](QDialog &d) {
                   auto &p = static_cast<TProjektoptionen &>(d);
                   // RadioButton13 takes the sheet from the printer page. A3 is 420 by 297 mm, so
                   // less 2 mm that gives 418 by 295, which the edits show multiplied by
                   // einheitenfaktor.
                   klicken(p.RadioButton13);
                   EXPECT_EQ(p.edit2->text(), FloatToStr(418 * einheitenfaktor));
                   EXPECT_EQ(p.edit3->text(), FloatToStr(295 * einheitenfaktor));
                   QTest::mouseClick(p.Button1, Qt::LeftButton);
               },
               [this] { punkt("Projektoptionen1")->trigger(); });
    EXPECT_EQ(blattbreite, 418);
    EXPECT_EQ(blatthoehe, 295);
    EXPECT_EQ(blattvomdrucker, 1);
    // TearDown does not restore blattvomdrucker, so the test clears it itself.
    blattvomdrucker = 0;
}
