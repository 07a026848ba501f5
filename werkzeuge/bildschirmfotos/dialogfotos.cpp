// Pictures of the settings and style dialogs, for a look at them: one PNG per dialog, each
// shown over the main window through its menu command.
#include "fotoziel.h"
#include "fenstertest.h"
#include "modalhilfe.h"

#include "editing/auswahl.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "layers/ordnereinstellungen.h"
#include "mainwindow/formulare.h"
#include "platform/druckereinstellung.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>

namespace {

// The modal dialog the menu command opens, saved as a picture and closed.
void dialogfoto(TFenster &fenster, const char *befehl, const QString &datei)
{
    // gesehen records whether the handler ran, so a command that opens no dialog fails the test
    // with its name.
    bool gesehen = false;
    // The handler is set up before the command is triggered, so it is waiting when the modal
    // dialog opens. reject then closes the dialog and lets the trigger return.
    bei_dialog<QDialog>([&](QDialog &d) {
        gesehen = true;
        // adjustSize and a fixed place at (40, 40) give every picture the same layout; the 300 ms
        // wait lets the dialog paint before the grab.
        d.adjustSize();
        d.move(40, 40);
        QTest::qWait(300);
        d.grab().save(datei);
        d.reject();
    });
    fenster.findChild<QAction *>(QString::fromLatin1(befehl))->trigger();
    EXPECT_TRUE(gesehen) << befehl;
}

} // namespace

TEST_F(FensterTest, DialogfotosDerEinstellungen)
{
    const QString ordner = fotoordner();
    // The forms are created only if Darstellung does not exist yet.
    if (!Darstellung)
        formulare_anlegen();
    // A PDF printer with two printer names, A4 and A3 formats and A4 selected gives the printer
    // dialog filled lists to show.
    umgebung->mit_pdfdrucker();
    umgebung->drucker->namen = {QStringLiteral("Laser im Flur"), QStringLiteral("Plotter A0")};
    umgebung->drucker->index = 0;
    umgebung->drucker->formate = {QPageSize(QPageSize::A4), QPageSize(QPageSize::A3)};
    umgebung->drucker->format = QPageSize(QPageSize::A4);
    umgebung->drucker->hochformat = {600, 600, 4772, 6826, 4960, 7016, 94, 95};
    fenster->move(0, 0);
    // Each row pairs a menu action's object name with the base name of its PNG.
    const char *befehle[][2] = {
        {"Projektoptionen1", "zeichnungsoptionen"}, {"Zeichenstifte1", "stifte"},
        {"Fangen2", "fangen"},                      {"Raster2", "raster"},
        {"Darstellung1", "darstellung"},            {"Zwischenablage1", "zwischenablage"},
        {"Auswahl2", "auswahl"},                    {"DruckerInstallation1", "drucker"},
    };
    for (const auto &b : befehle)
        dialogfoto(*fenster, b[0], ordner + QLatin1Char('/') + QString::fromLatin1(b[1]) + QStringLiteral(".png"));
}

TEST_F(FensterTest, DialogfotosDerStildialoge)
{
    const QString ordner = fotoordner();
    if (!schraffur_dlg)
        formulare_anlegen();
    // The four textures go into a temporary folder. Their widths are 64 + 32·k, that is 64, 96,
    // 128 and 160 pixels, all 64 high, and each has a white line on every eighth row (rows 0, 8 …
    // 56). They are saved as PNG, PNG, JPEG and BMP, so the dialog lists several file types.
    QTemporaryDir texturen;
    const Qt::GlobalColor farben[] = {Qt::darkRed, Qt::darkGreen, Qt::darkYellow, Qt::gray};
    const char *namen[] = {"ziegel_rot_glasiert.png", "rasen.png", "sand_fein.jpg", "beton.bmp"};
    for (int k = 0; k < 4; ++k) {
        QImage bild(64 + 32 * k, 64, QImage::Format_RGB32);
        bild.fill(farben[k]);
        for (int y = 0; y < bild.height(); y += 8)
            for (int x = 0; x < bild.width(); ++x)
                bild.setPixel(x, y, 0xFFFFFF);
        bild.save(texturen.filePath(QString::fromLatin1(namen[k])));
    }
    // The texture folder points at the temporary folder, with a trailing slash, while the textures
    // are reloaded; it is reset at the end.
    const QString altordner = texturverzeichnis;
    texturverzeichnis = texturen.path() + QLatin1Char('/');
    fensterdienste().refreshtexturen();
    // The texture command works on a selection.
    const int32_t flaeche = polygon({{10, 10}, {100, 10}, {100, 100}, {10, 10}}, 0, -1);
    auswahlmarken[size_t(flaeche)] = 1;
    auswahl_aktualisieren();
    fenster->move(0, 0);
    dialogfoto(*fenster, "Schraffur1", ordner + QStringLiteral("/schraffuren.png"));
    dialogfoto(*fenster, "Texturen1", ordner + QStringLiteral("/texturen.png"));
    // The line-style form is grabbed after the trigger, without a dialog handler. It is captured
    // on tab 0 and then on tab 1, and closed with OK.
    fenster->findChild<QAction *>(QStringLiteral("EigeneLinienstile1"))->trigger();
    ASSERT_TRUE(linien_form);
    linien_form->adjustSize();
    linien_form->move(40, 40);
    QTest::qWait(300);
    linien_form->grab().save(ordner + QStringLiteral("/linienstile_einfach.png"));
    linien_form->PageControl1->setCurrentIndex(1);
    QTest::qWait(300);
    linien_form->grab().save(ordner + QStringLiteral("/linienstile_komplex.png"));
    linien_form->OKButton->click();
    texturverzeichnis = altordner;
}
