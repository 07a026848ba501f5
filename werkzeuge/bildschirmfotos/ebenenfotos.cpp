// Pictures of the layer dialogs, the layer manager and the overview, for a look at them.
#include "fotoziel.h"
#include "fenstertest.h"
#include "modalhilfe.h"

#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "layers/ebenenstruktur.h"
#include "layers/uebersicht.h"
#include "mainwindow/formulare.h"
#include "platform/zeichenflaeche.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>

TEST_F(FensterTest, EbenenFotos)
{
    const QString ordner = fotoordner();
    if (!Uebersicht)
        formulare_anlegen();
    // Layers 1 to 3 each get a name and three sublayer names, all taken by index from the lists;
    // index 0 is left as it is.
    for (int l = 1; l <= 3; ++l) {
        ebenennamen[size_t(l)] = QStringList{"Erdgeschoss", "Obergeschoss", "Dach"}[l - 1];
        for (int s = 1; s <= 3; ++s)
            unterebenennamen[size_t(l)][size_t(s)] = QStringList{"Wände", "Möbel", "Bemaßung"}[s - 1];
    }
    // The layer menus are brought in line after the names, the scale and the visibility have
    // changed, so the dialogs show the new values.
    ebenenmassstaebe[2] = 50;
    ebenensichtbarkeit[0][3] = 0;
    ebenenmenue_abgleichen();
    unterebenenmenue_abgleichen();
    // The forty lines each start 60 further right and run down to y 2000 + 30·i, which gives the
    // overview something to show.
    for (int i = 0; i < 40; ++i)
        linie(100 + i * 60, 100, 400 + i * 60, 2000 + i * 30, 0);
    fenster->move(0, 0);
    // Each row pairs an action name with the base name of its picture.
    const char *befehle[][2] = {
        {"NeuerPlanteil1", "neue_ebene"},           {"AktuellenPlanteilbearbeiten1", "ebene_bearbeiten"},
        {"NeueFolie1", "neue_unterebene"},          {"AktuelleFoliebearbeiten1", "unterebene_bearbeiten"},
        {"SichtbarePlanteile1", "sichtbare_ebenen"}, {"SichtbareFolien1", "sichtbare_unterebenen"},
        {"Ebenensortieren1", "ebenen_sortieren"},   {"Ansichtensortieren1", "ansichten_sortieren"},
        {"Projektdatenbearbeiten1", "zeichnungsinformationen"},
    };
    // The same order as in the other picture tests: set up the handler, trigger the command, then
    // check that a dialog appeared.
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
    // The layer activation dialog is opened with exec directly, not through a menu, with its
    // handler set up first.
    bool gesehen = false;
    bei_dialog<QDialog>([&](QDialog &d) {
        gesehen = true;
        QTest::qWait(300);
        d.grab().save(ordner + QStringLiteral("/ebene_aktivieren.png"));
        d.reject();
    });
    Planteilaktivieren->exec();
    // The layer manager is shown after its command, grabbed after a wait and then hidden.
    fenster->findChild<QAction *>(QStringLiteral("menPlanteilverwaltung"))->trigger();
    QTest::qWait(300);
    formPlanverwaltung->grab().save(ordner + QStringLiteral("/ebenenmanager.png"));
    formPlanverwaltung->hide();
    fenster->findChild<QAction *>(QStringLiteral("GesamterPlan1"))->trigger();
    QTest::qWait(300);
    // The overview's paint routine is called directly before the grab, so the picture shows the
    // drawn plan.
    Uebersicht->PaintBox1Paint();
    QTest::qWait(100);
    Uebersicht->grab().save(ordner + QStringLiteral("/uebersicht.png"));
    Uebersicht->close();
}
