// Pictures of the style dialogs, for a look at them: runs only when KORVIDA_DIALOGFOTOS names a
// folder (under a display server, e.g. xvfb-run), and writes one PNG per dialog there, each
// opened through its menu command.
#include "fenstertest.h"
#include "modalhilfe.h"

#include "editing/auswahl.h"
#include "kernel/fensterdienste.h"
#include "kernel/objektverwaltung.h"
#include "kernel/global.h"
#include "layers/ordnereinstellungen.h"
#include "mainwindow/formulare.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

TEST_F(FensterTest, DialogfotosDerStildialoge)
{
    const QString ordner = qEnvironmentVariable("KORVIDA_DIALOGFOTOS");
    if (ordner.isEmpty())
        GTEST_SKIP() << "KORVIDA_DIALOGFOTOS is not set";
    // mkpath creates the folder, with any missing parents, if it is not there yet.
    QDir().mkpath(ordner);
    // The dialogs are created here when schraffur_dlg shows they were not created earlier.
    if (!schraffur_dlg)
        formulare_anlegen();
    QTemporaryDir texturen;
    const Qt::GlobalColor farben[] = {Qt::darkRed, Qt::darkGreen, Qt::darkYellow, Qt::gray};
    const char *namen[] = {"ziegel_rot_glasiert.png", "rasen.png", "sand_fein.jpg", "beton.bmp"};
    // Four textures of widths 64, 96, 128 and 160 in PNG, JPEG and BMP, each one colour with a
    // white row every eighth line.
    for (int k = 0; k < 4; ++k) {
        QImage bild(64 + 32 * k, 64, QImage::Format_RGB32);
        bild.fill(farben[k]);
        for (int y = 0; y < bild.height(); y += 8)
            for (int x = 0; x < bild.width(); ++x)
                bild.setPixel(x, y, 0xFFFFFF);
        bild.save(texturen.filePath(QString::fromLatin1(namen[k])));
    }
    const QString altordner = texturverzeichnis;
    // texturverzeichnis points at the temporary folder, with a trailing slash, and the list is
    // reread so the texture dialog shows these four; the old folder is put back at the end.
    texturverzeichnis = texturen.path() + QLatin1Char('/');
    fensterdienste().refreshtexturen();
    // The texture command works on a selection.
    const int32_t flaeche = polygon({{10, 10}, {100, 10}, {100, 100}, {10, 10}}, 0, -1);
    // The new polygon's mark is set and the selection recomputed, since the texture command needs
    // a selection.
    auswahlmarken[size_t(flaeche)] = 1;
    auswahl_aktualisieren();
    fenster->move(0, 0);
    const char *befehle[][2] = {{"Schraffur1", "schraffuren"}, {"Texturen1", "texturen"}};
    for (const auto &b : befehle) {
        const QString datei = ordner + QLatin1Char('/') + QString::fromLatin1(b[1]) + QStringLiteral(".png");
        bool gesehen = false;
        // Each dialog is sized to its content, placed at (40,40) and given 300 ms to paint before
        // it is grabbed and rejected; rejecting lets trigger return.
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
    // The line-style form is reached through linien_form after its command; its first page is
    // grabbed, then page 1, and OK closes it.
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
