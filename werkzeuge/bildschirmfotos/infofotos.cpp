// Pictures of the about box and of the store debugger over a small drawing, for a look at them.
#include "fotoziel.h"
#include "fenstertest.h"
#include "modalhilfe.h"

#include "editing/gruppenmarken.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "mainwindow/formulare.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTest>

TEST_F(FensterTest, FotosVonInfoUndDebugger)
{
    const QString ordner = fotoordner();
    // The debugger window is made only if it does not exist yet. The ASSERT after the menu call
    // checks that it is there and visible.
    if (!sysdebugger)
        formulare_anlegen();
    fenster->move(0, 0);

    // gesehen proves that the Info menu item really brought up Tinfo and the handler ran.
    bool gesehen = false;
    bei_dialog<Tinfo>([&](Tinfo &d) {
        gesehen = true;
        QTest::qWait(300);
        d.grab().save(ordner + QStringLiteral("/info.png"));
        d.Button1->click();
    });
    fenster->menuepunkt_suchen(nullptr, QStringLiteral("&Info..."))->trigger();
    EXPECT_TRUE(gesehen);

    // A blue line, a group holding a line and a red circle, then a green line of width 3. Each
    // group marker is followed by its own undozustand_setzen.
    linie(100, 100, 300, 100, 255);
    gruppenanfang_anlegen();
    undozustand_setzen(objektanzahl, undostufe);
    linie(100, 150, 300, 150, 0);
    kreis(200, 250, 60, 0xFF0000);
    gruppenende_anlegen();
    undozustand_setzen(objektanzahl, undostufe);
    linie(100, 350, 300, 380, 0x00AA00, 3);
    // Marks the last element, the green line, so a selected element appears in the debugger
    // picture.
    auswahlmarken[size_t(objektanzahl)] = 1;
    fenster->menuepunkt_suchen(nullptr, QStringLiteral("Debugger"))->trigger();
    ASSERT_TRUE(sysdebugger && sysdebugger->isVisible());
    sysdebugger->move(40, 40);
    sysdebugger->FormActivate();
    QTest::qWait(300);
    sysdebugger->grab().save(ordner + QStringLiteral("/sysdebugger.png"));
    sysdebugger->close();
}
