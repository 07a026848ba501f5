// Pictures of the print dialogs, the view tabs and a printed page, for a look at them. With
// KORVIDA_DRUCKQUEUE naming a system queue, the sheet is also printed there as a user would.
#include "fotoziel.h"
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

TEST_F(Blaetter, FotosUndWarteschlange)
{
    const QString ordner = fotoordner();
    // Two sheets are set up, 420×297 and 297×210 as given, and the sheet borders are shown.
    blaetter({{420, 297, 0, 0}, {297, 210, 0, 0}});
    blattrandanzeigen = 1;
    // Twelve lines start 15 apart from x 4800; each runs 40 across and from 4870 to 5100, and a
    // circle is added at (5000, 5000).
    for (int k = 0; k < 12; ++k)
        linie(4800 + k * 15, 4870, 4800 + k * 15 + 40, 5100, 0);
    kreis(5000, 5000, 60, 0);
    // pixelgroesse changes between the first and second call to ansicht, so views 2 and 3 are made
    // after it is 0.5.
    ansicht(1, QStringLiteral("Grundriss"));
    pixelgroesse = 0.5;
    ansicht(2, QStringLiteral("Detail Treppe"));
    ansicht(3, QStringLiteral("Schnitt A-A"));
    fenster->blaetter_zeigen();
    fenster->move(0, 0);
    ansichtaufrufen(1);
    QTest::qWait(300);
    fenster->grab().save(ordner + QStringLiteral("/hauptfenster_ansichten.png"));
    // The optional vorher step runs before the resize and the grab. The handler is set up before
    // klicken, so it is waiting for the modal dialog the command opens.
    auto foto = [&](const char *befehl, const QString &name, std::function<void(QDialog &)> vorher) {
        bei_dialog<QDialog>([&](QDialog &d) {
            if (vorher)
                vorher(d);
            d.adjustSize();
            QTest::qWait(200);
            d.grab().save(ordner + QLatin1Char('/') + name);
            d.reject();
        });
        klicken(befehl);
    };
    foto("Ansichtendrucken1", QStringLiteral("ansichten_drucken.png"), nullptr);
    // Each print command is preceded by the druckmethode it should show: 2 for Drucken2 here, 1
    // for Drucken1 below.
    druckmethode = 2;
    foto("Drucken2", QStringLiteral("druckeinstellungen.png"), nullptr);
    // The project manager is grabbed and rejected directly after its command, without a dialog
    // handler.
    klicken("Ansichtmerken1");
    QTest::qWait(200);
    Projektmanager->grab().save(ordner + QStringLiteral("/ansicht_definieren.png"));
    Projektmanager->reject();
    // This handler waits only for TProjektoptionen, the dialog that NeuesBlatt1 opens.
    bei_dialog<TProjektoptionen>([&](TProjektoptionen &d) {
        QTest::qWait(200);
        d.grab().save(ordner + QStringLiteral("/blattoptionen.png"));
        d.reject();
    });
    klicken("NeuesBlatt1");
    // The printed pages: A3 1:1 on the picture printer at 100 dpi (A4 tiles with cut marks).
    drucker_setzen(std::make_unique<TBilddrucker>(TDruckergeraet{100, 100, 827, 1169, 827, 1169, 0, 0}));
    // The cast holds because the printer installed on the line above is a TBilddrucker.
    auto *bilder = static_cast<TBilddrucker *>(&Printer());
    // The hook fills in the print dialog itself: only page 1 is printed, and returning true lets
    // the job go on.
    druckdialoghaken_setzen([](TDruckdialog &d) {
        d.bereich = TDruckdialog::seiten;
        d.von = d.bis = 1;
        return true;
    });
    // Any message box shown during the print is answered with mrYes.
    MeldungsRecorder meldungen(mrYes);
    druckmethode = 1;
    klicken("Drucken1");
    // Each page the picture printer received is saved as seite1.png, seite2.png and so on.
    for (size_t k = 0; k < bilder->seiten.size(); ++k)
        bilder->seiten[k].save(ordner + QStringLiteral("/seite%1.png").arg(k + 1));
    // The same into a PDF file, and onto the system queue when one is named.
    drucker_setzen(nullptr);
    const QString queue = qEnvironmentVariable("KORVIDA_DRUCKQUEUE");
    // indexOf gives -1 for an unknown name; the assertion checks it only when a queue is named.
    const int nummer = int(Printer().Printers().indexOf(queue));
    if (!queue.isEmpty()) {
        ASSERT_GE(nummer, 0) << queue.toStdString();
        Printer().SetPrinterIndex(nummer);
        Printer().SetPapierformat(QPageSize(QPageSize::A4));
        angepasstdrucken = 1;
        EXPECT_TRUE(drucken(1, 1));
    }
    // A third printer setup writes the same command to blatt1.pdf at 300 dpi.
    drucker_setzen(std::make_unique<TDruckerliste>(nullptr));
    Printer().SetAufloesung(300);
    Printer().SetAusgabedatei(ordner + QStringLiteral("/blatt1.pdf"));
    klicken("Drucken1");
}

