// Pictures of the source choice and of a scan in the drawing, for a look at them.
#include "fotoziel.h"
#include "scannertest.h"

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

TEST_F(Scanner, Fotos)
{
    const QString ordner = fotoordner();
    fenster->move(0, 0);
    // The handler picks the second source in the list, row 1, and confirms with Button1.
    bei_dialog<TScannerquellen>([&](TScannerquellen &d) {
        d.adjustSize();
        d.move(40, 40);
        QTest::qWait(300);
        d.grab().save(ordner + QStringLiteral("/scannerquellen.png"));
        d.Geraeteliste->setCurrentRow(1);
        d.Button1->click();
    });
    ausloesen("Scannerauswhlen1");
    // SANE is set to colour at 75 dpi before the scan is started.
    sane_einrichten("mode Color\nresolution 75.0\n");
    // The whole sheet is shown so the scan's place on it is in the picture.
    gesamtesblattzeigen();
    ausloesen("Scannen1");
    QTest::qWait(300);
    fenster->grab().save(ordner + QStringLiteral("/scan_im_blatt.png"));
    // After the scan the drawing holds exactly one element.
    EXPECT_EQ(objektanzahl, 1);
}
