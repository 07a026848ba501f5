// Fixture of the picture export: a small drawing and the export dialog driven by its controls.
// The test and the picture tool share it.
#pragma once

#include "fenstertest.h"
#include "bildorakel.h"
#include "dateidialoghilfen.h"
#include "exchange/bilddialog.h"
#include "kernel/ansicht.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "layers/ordnereinstellungen.h"
#include "platform/canvas.h"
#include "platform/inidatei.h"
#include "render/exportbild.h"
#include "modalhilfe.h"
#include "testhilfen.h"
#include "exchange/bildexport.h"
#include "platform/fspinedit.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>


constexpr int32_t rot = RGB(255, 0, 0), blau = RGB(0, 0, 255), gruen = RGB(0, 128, 0);

inline QStringList eintraege(const QComboBox *box)
{
    QStringList t;
    for (int i = 0; i < box->count(); ++i)
        t << box->itemText(i);
    return t;
}

class BildexportTest : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        // An A4 sheet, upright, centred in the world; the view 1:1 at the origin.
        blattbreite = 210;
        blatthoehe = 297;
        blattlinks = 4895;
        blattoben = 4852;
        exportbreite = exporthoehe = 0;
        bildformat = 0;
    }

    // A few elements in view and on the sheet.
    void zeichnen()
    {
        linie(10, 10, 300, 10, rot);
        linie(10, 10, 10, 180, blau);
        kreis(150, 100, 60, gruen);
        linie(0, 0, 319, 199, 0);
        linie(blattlinks + 10, blattoben + 10, blattlinks + 200, blattoben + 10, rot);
        kreis(blattlinks + 105, blattoben + 148, 80, blau);
        fenster->Figurzeichnen();
    }

    // Opens the dialog through its menu item and runs the steps on it; they end it with OK or
    // "A&bbrechen". A dialog that does not come up, or stays open, fails the test.
    void bedienen(const std::function<void(TBilddialog &)> &schritte)
    {
        bool gesehen = false;
        bei_dialog<TBilddialog>([&](TBilddialog &d) {
            gesehen = true;
            QApplication::setActiveWindow(&d);
            schritte(d);
            if (QApplication::activeModalWidget() == &d) {
                ADD_FAILURE() << "der Dialog blieb offen";
                d.reject();
            }
        });
        QAction *punkt = fenster->findChild<QAction *>(QStringLiteral("AlsBildSpeichern1"));
        ASSERT_NE(punkt, nullptr);
        punkt->trigger();
        EXPECT_TRUE(gesehen) << "kein Bilddialog";
    }

    // A list entry chosen in the open list, as a user does: one choice, whatever lies between.
    static void waehlen(QComboBox *box, int index)
    {
        box->showPopup();
        QAbstractItemView *liste = box->view();
        liste->setCurrentIndex(box->model()->index(index, 0));
        QTest::keyClick(liste, Qt::Key_Return);
        ASSERT_EQ(box->currentIndex(), index);
        ASSERT_FALSE(liste->isVisible());
    }
    // Types into a size field and leaves it.
    static void tippen(TBilddialog &d, TFSpinEdit *feld, const QString &text)
    {
        feld->setFocus(Qt::TabFocusReason);
        feld->selectAll();
        QTest::keyClicks(feld, text);
        d.ComboBox1->setFocus(Qt::TabFocusReason);
    }

    QString pfad(const QString &name) const { return QDir(ordner.path()).filePath(name); }

    // The state the user works in.
    struct Ansicht {
        double ps, links, oben;
        QImage bild;
    };
    Ansicht ansicht() const { return {pixelgroesse, ansichtlinks, ansichtoben, bildschirm()}; }
    void unveraendert(const Ansicht &a)
    {
        EXPECT_EQ(pixelgroesse, a.ps);
        EXPECT_EQ(ansichtlinks, a.links);
        EXPECT_EQ(ansichtoben, a.oben);
        EXPECT_EQ(bildschirm(), a.bild);
        EXPECT_EQ(beschaeftigt, 0);
        // A repaint from the restored view gives the same picture.
        fenster->Figurzeichnen();
        EXPECT_EQ(bildschirm(), a.bild);
    }

    QTemporaryDir ordner;
    DateidialogRecorder dateidialoge;
    MeldungsRecorder meldungen;
};
