// Fixture of the scanner commands over the test backend of SANE.
// The test and the picture tool share it.
#pragma once

#include "fenstertest.h"
#include "modalhilfe.h"
#include "saneumgebung.h"
#include "kernel/ansicht.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "platform/fortschrittsfenster.h"
#include "platform/scanner.h"
#include "view/zoom.h"
#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <utility>


// Fixture for the scanner tests: it starts the window, then sets up SANE with the defaults of
// sane_einrichten. ausloesen triggers a window action by its object name and fails the test if the
// action is missing; bedienbar reports whether the toolbar is enabled, which the tests expect to
// be false while a scanner dialog is open.
class Scanner : public FensterTest {
protected:
    void SetUp() override
    {
        FensterTest::SetUp();
        sane_einrichten();
    }
    void ausloesen(const char *name)
    {
        QAction *a = fenster->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    bool bedienbar() const
    {
        const QWidget *leiste = fenster->findChild<QWidget *>(QStringLiteral("ToolBar1"));
        return leiste && leiste->isEnabled();
    }
    // An element counts as present when its undo state lies in 1..undostufe. For example, state 3
    // with undostufe 2 gives false, and so does state 0.
    static bool lebt(int32_t i) { return undozustand(i) > 0 && undozustand(i) <= undostufe; }
};
