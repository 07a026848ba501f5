// Pictures of the settings dialogs, for a look at them: runs only when KORVIDA_DIALOGFOTOS
// names a folder (under a display server, e.g. xvfb-run), and writes one PNG per dialog there,
// each shown over the main window through its menu command.
#include "fenstertest.h"
#include "modalhilfe.h"

#include "mainwindow/formulare.h"
#include "platform/druckereinstellung.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

TEST_F(FensterTest, DialogfotosDerEinstellungen)
{
    const QString ordner = qEnvironmentVariable("KORVIDA_DIALOGFOTOS");
    if (ordner.isEmpty())
        GTEST_SKIP() << "KORVIDA_DIALOGFOTOS is not set";
    QDir().mkpath(ordner);
    if (!Darstellung)
        formulare_anlegen();
    umgebung->mit_pdfdrucker();
    umgebung->drucker->namen = {QStringLiteral("Laser im Flur"), QStringLiteral("Plotter A0")};
    umgebung->drucker->index = 0;
    umgebung->drucker->formate = {QPageSize(QPageSize::A4), QPageSize(QPageSize::A3)};
    umgebung->drucker->format = QPageSize(QPageSize::A4);
    umgebung->drucker->hochformat = {600, 600, 4772, 6826, 4960, 7016, 94, 95};
    fenster->move(0, 0);
    const char *befehle[][2] = {
        {"Projektoptionen1", "zeichnungsoptionen"}, {"Zeichenstifte1", "stifte"},
        {"Fangen2", "fangen"},                      {"Raster2", "raster"},
        {"Darstellung1", "darstellung"},            {"Zwischenablage1", "zwischenablage"},
        {"Auswahl2", "auswahl"},                    {"DruckerInstallation1", "drucker"},
    };
    for (const auto &b : befehle) {
        const QString datei = ordner + QLatin1Char('/') + QString::fromLatin1(b[1]) + QStringLiteral(".png");
        bool gesehen = false;
        bei_dialog<QDialog>([&](QDialog &d) {
            gesehen = true;
            d.adjustSize();
            d.move(40, 40);
            QTest::qWait(300);
            d.grab().save(datei);
            d.reject();
        });
        fenster->findChild<QAction *>(QString::fromLatin1(b[0]))->trigger();
        EXPECT_TRUE(gesehen) << b[0];
    }
}
