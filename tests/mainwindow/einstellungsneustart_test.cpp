// The settings chosen in the dialogs survive the end of the program: set through the menu
// commands in one run, ended with "&Beenden", they are there in the next run.
#include "einstellungshilfen.h"
#include "fenstertest.h"
#include "modalhilfe.h"
#include "testhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahloptionen.h"
#include "kernel/fangoptionen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/raster.h"
#include "kernel/stifte.h"
#include "kernel/zwischenablageformat.h"
#include "kernel/darstellungsfarben.h"
#include "mainwindow/formulare.h"
#include "mainwindow/programmstart.h"
#include "platform/druckereinstellung.h"
#include "platform/farbauswahl.h"
#include "platform/radiogruppe.h"
#include "platform/shape.h"
#include "platform/fspinedit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// A run as the program entry starts it, with the forms that exist from the start.
std::unique_ptr<TFenster> starten() { return programmlauf_starten(); }

void klicken(QAbstractButton *knopf)
{
    // Clicks six pixels in from the left edge at half height instead of QTest's default centre, so
    // a check box or radio button is hit at its left end.
    QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2));
}

// The menu command opens its dialog, which schritte works and closes.
template <class T>
void bedienen(TFenster &fenster, const char *punkt, const std::function<void(T &)> &schritte)
{
    // Set by the hook; if it stays false, the menu command opened no dialog of type T.
    bool gesehen = false;
    // Registered before the trigger, because the dialog opens and runs while trigger() is
    // executing.
    bei_dialog<T>([&](T &d) {
        gesehen = true;
        schritte(d);
        // The steps are expected to close the dialog themselves. If they did not, the failure is
        // recorded and reject() closes the dialog so that trigger() can return.
        if (d.isVisible()) {
            ADD_FAILURE() << punkt << ": der Dialog blieb offen";
            d.reject();
        }
    });
    QAction *a = fenster.findChild<QAction *>(QString::fromLatin1(punkt));
    // ASSERT_NE only returns from bedienen; the calling test goes on with its next dialog.
    ASSERT_NE(a, nullptr) << punkt;
    a->trigger();
    EXPECT_TRUE(gesehen) << punkt;
}

} // namespace

TEST(Einstellungsneustart, WasDieDialogeSetzenGiltImNaechstenLauf)
{
    // Kept for the whole test, so both runs share the same settings storage.
    TEinstellungsumgebung umgebung(false);
    // One named printer plus the PDF printer. The later dialog switches from index 0 to
    // "PDF-Datei", and the second run must restore that choice.
    umgebung.mit_pdfdrucker();
    umgebung.drucker->namen = {QStringLiteral("Laser")};
    umgebung.drucker->index = 0;
    umgebung.drucker->hochformat = {600, 600, 4960, 7016, 4960, 7016, 0, 0};
    programmende_ersetzen([] {});
    // Every colour choice is answered as accepted with RGB(10, 20, 30), which is the value
    // expected later for markierungsfarbe and stiftfarben[5].
    farbauswahlhaken_setzen([](TColor) { return TFarbantwort{true, RGB(10, 20, 30)}; });
    {
        // The first run has its own scope, so its window is destroyed before the second run
        // starts.
        auto fenster = starten();
        bedienen<TFangendialog>(*fenster, "Fangen2", [](TFangendialog &d) {
            klicken(d.RadioButton1);
            d.edit1->setText(QStringLiteral("12"));
            d.CheckBox1->setChecked(false);
            d.CheckBox3->setChecked(true);
            // Return in the edit confirms the dialog, which bedienen then checks is closed.
            QTest::keyClick(d.edit1, Qt::Key_Return);
        });
        bedienen<TRasterdialog>(*fenster, "Raster2", [](TRasterdialog &d) {
            // Each check box is clicked only when needed, so it ends in a fixed state whatever the
            // settings start with: CheckBox1 and CheckBox7 off, CheckBox2 and CheckBox3 on.
            if (d.CheckBox1->isChecked())
                klicken(d.CheckBox1);
            if (d.CheckBox7->isChecked())
                klicken(d.CheckBox7);
            d.edit2->setText(QStringLiteral("25"));
            // Typed with a decimal comma and read back as 12.5 for yrasterabstand.
            d.edit4->setText(QStringLiteral("12,5"));
            if (!d.CheckBox2->isChecked())
                klicken(d.CheckBox2);
            d.edit1->setText(QStringLiteral("15"));
            if (!d.CheckBox3->isChecked())
                klicken(d.CheckBox3);
            d.edit3->setText(QStringLiteral("30"));
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
        bedienen<TAuswahldialog>(*fenster, "Auswahl2", [](TAuswahldialog &d) {
            d.CheckBox1->setChecked(false);
            d.CheckBox3->setChecked(true);
            d.CheckBox5->setChecked(true);
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
        bedienen<TDarstellung>(*fenster, "Darstellung1", [](TDarstellung &d) {
            klicken(d.RadioGroup1->Button(1));
            klicken(d.RadioGroup4->Button(2));
            klicken(d.RadioButton2);
            // Pressing the shape asks the colour hook, which answers with RGB(10, 20, 30).
            QTest::mousePress(d.Shape1, Qt::LeftButton);
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
        bedienen<Tzwischenablage>(*fenster, "Zwischenablage1", [](Tzwischenablage &d) {
            klicken(d.RadioGroup1->Button(2));
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
        bedienen<TStifte>(*fenster, "Zeichenstifte1", [](TStifte &d) {
            if (d.CheckBox1->isChecked())
                klicken(d.CheckBox1);
            // A width of 0,9 typed here comes back as 9000 in stiftbreiten[5] in the next run.
            d.edit[5]->setText(QStringLiteral("0,9"));
            QTest::mousePress(d.Shape[5], Qt::LeftButton);
            QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
        });
        bedienen<TDruckereinstellung>(*fenster, "DruckerInstallation1", [](TDruckereinstellung &d) {
            // Selected by name, because the index of the PDF printer in the list is not fixed
            // here.
            d.Druckerliste->setCurrentIndex(d.Druckerliste->findText(QStringLiteral("PDF-Datei")));
            QTest::mouseClick(d.Button1, Qt::LeftButton);
        });
        bedienen<TProjektoptionen>(*fenster, "Projektoptionen1", [](TProjektoptionen &d) {
            klicken(d.RadioButton8);              // A3 landscape
            klicken(d.RadioGroup1->Button(1));    // cm
            klicken(d.RadioButton2);              // 1:50
            QTest::mouseClick(d.Button1, Qt::LeftButton);
        });
        // The drawing counts as changed by the new options; it is not saved.
        MeldungsRecorder meldungen(mrNo);
        fenster->findChild<QAction *>(QStringLiteral("Beenden1"))->trigger();
        // Only hidden at this point; the window is destroyed at the end of the scope.
        EXPECT_FALSE(fenster->isVisible());
    }

    // Nothing of the first run stays in memory.
    fangaktiv = 1;
    fangradius = 5;
    fangaktiveunterebene = 1;
    fangalleebenen = 0;
    rasterabstand = yrasterabstand = 10;
    rasterwinkel = 0;
    winkelraster = 0;
    winkelschritt = 15;
    auswahlaktiveunterebene = 1;
    auswahlalleebenen = 0;
    auswahlausnahmealles = 0;
    fadenkreuzfarbe = 0;
    markierungsfarbmodus = 0;
    auswahlblinkend = 1;
    markierungsfarbe = 0;
    zwischenablageformat = 0;
    stiftbreiten[5] = 0;
    stiftfarben[5] = 0;
    blattbreite = blatthoehe = 0;
    einheit = 1;
    zeichnungsmassstab = 1;
    // Back to "Laser", so "PDF-Datei" can only come from the stored settings.
    umgebung.drucker->index = 0;
    {
        auto fenster = starten();
        EXPECT_EQ(fangaktiv, 0);
        EXPECT_EQ(fangradius, 12);
        EXPECT_EQ(fangaktiveunterebene, 0);
        EXPECT_EQ(fangalleebenen, 1);
        EXPECT_EQ(rastermassstabsunabhaengig, 1);
        EXPECT_DOUBLE_EQ(rasterabstand, 25);
        EXPECT_DOUBLE_EQ(yrasterabstand, 12.5);
        // The grid's rotation belongs to the drawing: a new one starts unturned.
        EXPECT_DOUBLE_EQ(rasterwinkel, 0);
        EXPECT_EQ(winkelraster, 1);
        EXPECT_DOUBLE_EQ(winkelschritt, 30);
        EXPECT_EQ(auswahlaktiveunterebene, 0);
        EXPECT_EQ(auswahlalleebenen, 1);
        EXPECT_EQ(auswahlausnahmealles, 1);
        EXPECT_EQ(fadenkreuzfarbe, 1);
        EXPECT_EQ(markierungsfarbmodus, 2);
        EXPECT_EQ(auswahlblinkend, 0);
        EXPECT_EQ(markierungsfarbe, RGB(10, 20, 30));
        EXPECT_EQ(zwischenablageformat, 2);
        // 0,9 times 10000.
        EXPECT_EQ(stiftbreiten[5], 9000);
        EXPECT_EQ(stiftfarben[5], RGB(10, 20, 30));
        // Sheet size after A3 landscape: 420 wide, 297 high.
        EXPECT_EQ(blattbreite, 420);
        EXPECT_EQ(blatthoehe, 297);
        EXPECT_EQ(einheit, 2);
        EXPECT_EQ(einheitenname, QStringLiteral("cm"));
        EXPECT_EQ(zeichnungsmassstab, 50);
        TDrucker &d = Printer();
        // The stored choice is compared by name, at the index the printer reports.
        EXPECT_EQ(d.Printers()[d.PrinterIndex()], QStringLiteral("PDF-Datei"));
        MeldungsRecorder meldungen(mrNo);
        // The recorder answers any question on close with No, so close() succeeds.
        EXPECT_TRUE(fenster->close());
    }
    // The hooks are reset so later tests in the executable get the normal behaviour.
    farbauswahlhaken_setzen(nullptr);
    befehlszeile_setzen({});
    programmende_ersetzen(nullptr);
}

// A settings file damaged by hand: whatever the start-up takes from it, every dialog opens
// with values in its ranges and OK leaves values in range, without a message.
TEST(Einstellungsneustart, BeschaedigteEinstellungsdatei)
{
    TEinstellungsumgebung umgebung(false);
    // The file mixes out-of-range numbers, non-numbers, negatives and an overflowing 1e300 across
    // every section the dialogs read.
    umgebung.von_hand(QString::fromUtf8(
        "[Zeichenhilfen]\nFangradius=99\nRasterabstand=-5\nYRasterabstand=1e300\nRasterwinkel=9999\n"
        "Schrittweite=720\nWinkelRaster=1\nFangaktiv=1\n"
        "[Darstellung]\nFadenkreuz=99\nReferenzpunkt=-3\nObjekte=abc\nMarkierung=250\n"
        "[Clipboard]\nClipboardexport=77\n"
        "[Stiftbreiten]\nStiftBreite1=1000000000\nStiftBreite2=-7\nStiftBreite3=abc\n"
        "[Projektoptionen]\nvarBlattformatBreite:=0\nvarBlattformatHöhe:=-40\nEinheit=0\nFaktor=0\n"
        "Maßstab=0\n"));
    programmende_ersetzen([] {});
    auto fenster = starten();
    bedienen<TFangendialog>(*fenster, "Fangen2", [](TFangendialog &d) {
        // The dialog's own range is checked before the dialog is confirmed.
        EXPECT_TRUE(d.edit1->Value() >= 1 && d.edit1->Value() <= 20);
        QTest::keyClick(d.edit1, Qt::Key_Return);
    });
    // After confirming, the global lies in the same range even though the file asked for 99.
    EXPECT_TRUE(fangradius >= 1 && fangradius <= 20);
    bedienen<TRasterdialog>(*fenster, "Raster2", [](TRasterdialog &d) {
        for (TFSpinEdit *e : {d.edit1, d.edit2, d.edit3, d.edit4})
            EXPECT_TRUE(e->Value() >= e->MinValue() && e->Value() <= e->MaxValue()) << e->objectName().toStdString();
        QTest::keyClick(d.edit2, Qt::Key_Return);
    });
    // Positive and finite, although the file gives -5 and 1e300.
    EXPECT_TRUE(rasterabstand > 0 && std::isfinite(rasterabstand));
    EXPECT_TRUE(yrasterabstand > 0 && std::isfinite(yrasterabstand));
    EXPECT_TRUE(rasterwinkel >= -180 && rasterwinkel <= 180);
    EXPECT_TRUE(winkelschritt >= 0 && winkelschritt <= 90);
    bedienen<TDarstellung>(*fenster, "Darstellung1", [](TDarstellung &d) {
        for (TRadioGroup *g : {d.RadioGroup1, d.RadioGroup2, d.RadioGroup3, d.RadioGroup4})
            EXPECT_GE(g->ItemIndex(), 0) << g->objectName().toStdString();
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    // The values are uint8_t, so only the upper bound needs checking.
    for (uint8_t wert : {fadenkreuzfarbe, referenzpunktfarbe, objektfarbmodus, markierungsfarbmodus})
        EXPECT_LE(wert, 3);
    bedienen<Tzwischenablage>(*fenster, "Zwischenablage1", [](Tzwischenablage &d) {
        EXPECT_GE(d.RadioGroup1->ItemIndex(), 0);
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    // At most 2, although the file gives 77.
    EXPECT_LE(zwischenablageformat, 2);
    bedienen<TStifte>(*fenster, "Zeichenstifte1", [](TStifte &d) {
        if (d.CheckBox1->isChecked())
            klicken(d.CheckBox1);
        // Return in one pen's edit confirms the whole dialog, taking in every pen width loaded
        // from the file.
        QTest::keyClick(d.edit[12], Qt::Key_Return);
    });
    // Pens 1 to 24 all lie in 0..100000, including those given 1000000000, -7 and "abc".
    for (size_t n = 1; n <= 24; ++n)
        EXPECT_TRUE(stiftbreiten[n] >= 0 && stiftbreiten[n] <= 100000) << n;
    bedienen<TProjektoptionen>(*fenster, "Projektoptionen1", [](TProjektoptionen &d) {
        EXPECT_TRUE(std::isfinite(d.edit2->Value()));
        QTest::keyClick(d.edit2, Qt::Key_Return);
    });
    // Each sheet side lies between 50 and 3000, although the file gives 0 and -40.
    EXPECT_TRUE(blattbreite >= 50 && blattbreite <= 3000) << blattbreite;
    EXPECT_TRUE(blatthoehe >= 50 && blatthoehe <= 3000) << blatthoehe;
    // Positive and finite, although both factors are 0 in the file.
    EXPECT_TRUE(einheitenfaktor > 0 && std::isfinite(einheitenfaktor));
    EXPECT_TRUE(zeichnungsmassstab > 0 && std::isfinite(zeichnungsmassstab));
    // Any question on close is answered with No, so close() can succeed without saving.
    MeldungsRecorder meldungen(mrNo);
    EXPECT_TRUE(fenster->close());
    programmende_ersetzen(nullptr);
    befehlszeile_setzen({});
}
