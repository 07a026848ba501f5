// Small things a new user meets: the statistics form closes by its own button, the freehand
// overhang fields sit beside their choices, the selection panel's controls never overlap with
// a mixed selection, and the macro editor shows the run time only in debug mode.
#include "oberflaechentest.h"

#include "editing/zeichnungsstatistik.h"
#include "editing/auswahl.h"
#include "kernel/objektanlegen.h"
#include "kernel/undo.h"
#include "macros/makroeditor.h"
#include "platform/radiogruppe.h"
#include "tools/freihanddialog.h"
#include "platform/fspinedit.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

class KleinigkeitenTest : public OberflaechenTest {};

QRect im(const QWidget *w, const QWidget *bezug) { return QRect(w->mapTo(bezug, QPoint()), w->size()); }

} // namespace

TEST_F(KleinigkeitenTest, ZeichnungsstatistikSchliesstMitIhremKnopf)
{
    TZeichnungsstatistik d(fenster.get());
    d.show();
    QApplication::processEvents();
    auto *knopf = d.findChild<QPushButton *>(QStringLiteral("Schliessen"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_TRUE(knopf->isVisible());
    EXPECT_FALSE(knopf->icon().isNull());
    EXPECT_FALSE(im(knopf, &d).intersects(im(d.anzeige, &d)));
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(KleinigkeitenTest, FreihandfelderNebenIhrerWahl)
{
    Tfreihand_form d(fenster.get());
    d.show();
    QApplication::processEvents();
    const TFSpinEdit *felder[2] = {d.ueb_val, d.ueb_val2};
    for (int k = 0; k < 2; ++k) {
        const QRect knopf = im(d.freihandart_radiogrp->Button(k), &d);
        const QRect feld = im(felder[k], &d);
        EXPECT_TRUE(knopf.top() <= feld.center().y() && feld.center().y() <= knopf.bottom())
            << k << ": field at " << feld.center().y() << ", choice " << knopf.top() << ".." << knopf.bottom();
        EXPECT_GT(feld.left(), knopf.left());
    }
}

TEST_F(KleinigkeitenTest, AuswahlpanelOhneUeberlappung)
{
    // A line, a filled polygon and a text: a mixed selection with fill and hatch options.
    undoschritt_beginnen();
    linie_anlegen(0, 10, 10, 200, 10);
    undozustand_setzen(objektanzahl, undostufe);
    punktliste_platz(5);
    const double p[4][2] = {{20, 40}, {120, 40}, {120, 140}, {20, 140}};
    for (size_t k = 0; k < 4; ++k) {
        punktlistex[k] = p[k][0];
        punktlistey[k] = p[k][1];
    }
    punktanzahl = 4;
    polygon_anlegen(0x00ff00);
    undozustand_setzen(objektanzahl, undostufe);
    fenster->Figurzeichnen();
    knopf("Toolbutton158");
    // First the polygon alone, then everything, as frames drawn round them select: the
    // selection's options show, and stay shown for the second selection.
    fenster->findChild<QAction *>(QStringLiteral("Alles1"))->trigger();
    ASSERT_EQ(auswahlvorhanden, 1);
    auswahlmarke_setzen(1, 0);
    auswahl_aktualisieren();
    TFenster::bereichsfunktionen_aktiv();
    QApplication::processEvents();
    fenster->findChild<QAction *>(QStringLiteral("Alles1"))->trigger();
    TFenster::bereichsfunktionen_aktiv();
    QApplication::processEvents();
    QApplication::processEvents();
    const QWidget *panel = element("pfeilpanel");
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(element("Parameterpanel")->isVisible());
    // Every shown control of the panel, and of its panels inside, lies apart from the others,
    // also in a narrower window.
    for (const int breite : {1280, 1024}) {
        fenster->resize(breite, 800);
        QApplication::processEvents();
        QList<const QWidget *> teile;
        for (const QWidget *w : panel->findChildren<QWidget *>())
            if (w->isVisible() && (w->parentWidget() == panel || w->parentWidget()->parentWidget() == panel) &&
                !w->layout())
                teile << w;
        for (qsizetype a = 0; a < teile.size(); ++a) {
            EXPECT_TRUE(QRect(QPoint(), panel->size()).contains(im(teile[a], panel)))
                << breite << " " << teile[a]->objectName().toStdString();
            for (qsizetype b = a + 1; b < teile.size(); ++b)
                EXPECT_FALSE(im(teile[a], panel).intersects(im(teile[b], panel)))
                    << breite << " " << teile[a]->objectName().toStdString() << " / "
                    << teile[b]->objectName().toStdString();
        }
    }
}

TEST_F(KleinigkeitenTest, LaufzeitNurImDebugmodus)
{
    TMakroeditor editor(fenster.get());
    editor.show();
    QApplication::processEvents();
    ASSERT_NE(editor.Debugmodus, nullptr);
    EXPECT_FALSE(editor.Debugmodus->isChecked());
    EXPECT_FALSE(editor.Label9->isVisible());
    EXPECT_FALSE(editor.Label10->isVisible());
    editor.Debugmodus->click();
    EXPECT_TRUE(editor.Label9->isVisible());
    EXPECT_TRUE(editor.Label10->isVisible());
    editor.Debugmodus->click();
    EXPECT_FALSE(editor.Label9->isVisible());
    editor.close();
}
