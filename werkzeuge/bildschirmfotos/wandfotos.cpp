// Walls with corners, joins and openings on the real window, for a look.
#include "fotoziel.h"
#include "wandwerkzeugtest.h"

#include "oberflaechentest.h"
#include "wandfixtur.h"
#include "dimensions/architektureinstellungen.h"
#include "dimensions/oeffnungswerkzeuge.h"
#include "dimensions/wandverschnitt.h"
#include "dimensions/wandwerkzeuge.h"
#include "kernel/eingabepunkte.h"
#include "kernel/objektzugriff.h"
#include "kernel/stifte.h"
#include "kernel/wandoptionen.h"
#include "platform/bedienelemente.h"
#include "palettes/architekturpanel.h"
#include "platform/farbauswahl.h"
#include <QAction>
#include <QComboBox>
#include <cmath>
#include <map>

TEST_F(Wandwerkzeuge, FotoDerWaende)
{
    const QString datei = fotodatei(QStringLiteral("waende.png"));
    // Walls are 24 thick and filled grey.
    dicke("24");
    flaechenfarbe = 0xA0A0A0;
    // A chain with corners, a T-join and a crossing.
    knopf("ToolButton145");
    // A 400 by 300 chain of walls. The last click goes 12 px below the start, and a right click
    // ends the chain.
    for (const QPoint &p : {QPoint(100, 100), QPoint(500, 100), QPoint(500, 400), QPoint(100, 400)})
        klick(p.x(), p.y());
    klick(100, 112);
    rechtsklick(100, 112);
    // The vertical wall at x 300 meets the top and bottom walls, giving two T-joins. The
    // horizontal wall at y 250 crosses it and stops short of the side walls at 100 and 500.
    knopf("ToolButton135");
    klick(300, 100);
    klick(300, 400);
    klick(150, 250);
    klick(450, 250);
    // An acute corner.
    knopf("ToolButton145");
    // Going right to (900, 100) and then back to (600, 160) makes an acute corner at (900, 100).
    klick(600, 100);
    klick(900, 100);
    klick(600, 160);
    rechtsklick(600, 160);
    // Hatched walls.
    element<QAbstractButton>("RadioButton6")->click();
    knopf("ToolButton135");
    klick(600, 300);
    klick(900, 300);
    element<QAbstractButton>("RadioButton5")->click();
    // Door, window, niche and slot.
    element<QComboBox>("ComboBox16")->setEditText(QStringLiteral("60"));
    element<QComboBox>("ComboBox17")->setEditText(QStringLiteral("80"));
    // Each opening takes a click on a wall, a move, and a second click. They go on the bottom
    // wall, the right wall, the top wall, and twice on the wall at y 300.
    knopf("ToolButton157");
    klick(200, 412);
    bewegen(230, 420);
    klick(230, 420);
    knopf("ToolButton153");
    klick(500, 200);
    bewegen(512, 210);
    klick(512, 210);
    knopf("ToolButton168");
    klick(400, 88);
    bewegen(400, 88);
    klick(400, 88);
    knopf("ToolButton147");
    klick(650, 312);
    bewegen(700, 306);
    klick(700, 306);
    knopf("ToolButton148");
    klick(750, 312);
    bewegen(800, 280);
    klick(800, 280);
    // A full repaint and pending events come before the screen picture is taken.
    fenster->Figurzeichnen();
    QApplication::processEvents();
    EXPECT_TRUE(bildschirm().save(datei));
}

