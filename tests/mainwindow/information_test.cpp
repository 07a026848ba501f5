// The information command through the real main window: a double click with the select tool,
// the context menu's "Information..." and "Zusatzinformationen..." for a group.
#include "modalhilfe.h"
#include "oberflaechentest.h"

#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "kernel/auswahlzustand.h"
#include "kernel/objektanlegen.h"
#include "platform/dienste.h"
#include "properties/linieninfo.h"
#include "properties/symbolinfo.h"

#include <QAction>
#include <QPushButton>

namespace {

class Information : public OberflaechenTest {
protected:
    int32_t linie(double x1, double y1, double x2, double y2)
    {
        // The line becomes one undo step of its own and is marked as belonging to the current
        // stage; the new object is the last one, so objektanzahl is its index.
        undoschritt_beginnen();
        linie_anlegen(0, x1, y1, x2, y2);
        undozustand_setzen(objektanzahl, undostufe);
        return objektanzahl;
    }
};

TEST_F(Information, DoppelklickOeffnetDenDialogDerArt)
{
    // The clock is driven by hand: 50 between press and release and 50 more before the double
    // click, so the timing does not depend on the machine.
    uint32_t jetzt = 1000;
    uhr_setzen([&jetzt] { return jetzt; });
    linie(100, 100, 300, 100);
    fenster->Figurzeichnen();
    int gezeigt = 0;
    bewegen(200, 100);
    QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    jetzt += 50;
    QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    jetzt += 50;
    // Registered before the double click, since the dialog is modal; the line from (100, 100) to
    // (300, 100) must show a length of 200.
    bei_dialog<TLinieninformation>([&gezeigt](TLinieninformation &d) {
        ++gezeigt;
        EXPECT_DOUBLE_EQ(d.laenge->text().toDouble(), 200);
        d.findChild<QAbstractButton *>(QStringLiteral("BitBtn2"))->click();
    });
    QTest::mouseDClick(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    uhr_setzen(nullptr);
    EXPECT_EQ(gezeigt, 1);
    // After the dialog closes the select tool is still active and nothing is selected.
    EXPECT_EQ(werkzeugcode, 100);
    EXPECT_EQ(auswahlvorhanden, 0);
}

TEST_F(Information, KontextmenueInformationUndZusatzinformationen)
{
    const int32_t i = linie(10, 10, 50, 10);
    // gefundenesobjekt stands for the object under the context menu, so "Information..." opens the
    // dialog for this line.
    gefundenesobjekt = i;
    int gezeigt = 0;
    bei_dialog<TLinieninformation>([&gezeigt](TLinieninformation &d) {
        ++gezeigt;
        d.findChild<QAbstractButton *>(QStringLiteral("BitBtn2"))->click();
    });
    ASSERT_NE(fenster->findChild<QAction *>(QStringLiteral("Information1")), nullptr);
    fenster->findChild<QAction *>(QStringLiteral("Information1"))->trigger();
    EXPECT_EQ(gezeigt, 1);

    auswahlmarke_setzen(i, 1);
    auswahlvorhanden = 1;
    neuergruppenname = QStringLiteral("Schrank.kds");
    auswahl_gruppieren();
    // The group is found as the last object whose kind marks a group start; its name must reach
    // the info dialog unchanged.
    int32_t gruppe = 0;
    for (int32_t k = 1; k <= objektanzahl; ++k)
        if (objektart(k) == art_gruppenanfang)
            gruppe = k;
    ASSERT_GT(gruppe, 0);
    gefundenesobjekt = gruppe;
    QString gezeigterName;
    bei_dialog<TSymbolinfo>([&gezeigterName](TSymbolinfo &d) {
        gezeigterName = d.Panel1->text();
        d.Button2->click();
    });
    fenster->findChild<QAction *>(QStringLiteral("Zusatzinformationen1"))->trigger();
    EXPECT_EQ(gezeigterName, QStringLiteral("Schrank.kds"));
}

} // namespace
