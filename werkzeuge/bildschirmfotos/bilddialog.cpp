// The picture-export dialog with BMP "Monochrom" and with JPEG "Maximum", and both files,
// for a look at them.
#include "fotoziel.h"
#include "bildexporttest.h"

#include "fenstertest.h"
#include "bildorakel.h"
#include "dateidialoghilfen.h"
#include "exchange/bilddialog.h"
#include "kernel/ansicht.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "layers/ordnereinstellungen.h"
#include "platform/canvas.h"
#include "platform/inidatei.h"
#include "render/exportbild.h"
#include "testhilfen.h"
#include "exchange/bildexport.h"
#include "platform/fspinedit.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

TEST_F(BildexportTest, BildschirmfotoDesDialogs)
{
    const QString ziel = fotoordner();
    zeichnen();
    // Each case holds the combo-box indices for format, colour and quality, and a base name;
    // format 0 gives a .bmp file and any other format a .jpg, so "monochrom" becomes
    // monochrom.bmp.
    const struct {
        int format, farbe, qualitaet;
        const char *name;
    } faelle[] = {{0, 3, 0, "monochrom"}, {2, 0, 4, "jpeg_maximum"}};
    for (const auto &f : faelle) {
        const QString datei = QDir(ziel).filePath(QLatin1String(f.name) + (f.format ? QStringLiteral(".jpg") : QStringLiteral(".bmp")));
        // The file dialog gets its answer in advance, so the export writes straight to this path.
        dateidialoge.waehlen(datei);
        bedienen([&](TBilddialog &d) {
            d.resize(1000, 700);
            d.RadioButton[10]->click();
            waehlen(d.ComboBox1, f.format);
            waehlen(d.ComboBox2, f.farbe);
            // The quality is chosen only while its box is enabled.
            if (d.ComboBox3->isEnabled())
                waehlen(d.ComboBox3, f.qualitaet);
            // The wait lets the dialog redraw with the new choices before it is grabbed.
            QTest::qWait(200);
            d.grab().save(QDir(ziel).filePath(QLatin1String(f.name) + QStringLiteral("_dialog.png")));
            d.Button1->click();
        });
        // Button1 starts the export, so the file must exist afterwards.
        EXPECT_TRUE(QFile::exists(datei));
    }
    // A third run, with CheckBox1 ticked and ComboBox4 at index 4, only takes a picture and then
    // leaves through Button2.
    bedienen([&](TBilddialog &d) {
        d.resize(1000, 700);
        d.CheckBox1->click();
        waehlen(d.ComboBox4, 4);
        QTest::qWait(200);
        d.grab().save(QDir(ziel).filePath(QStringLiteral("blatt_300dpi_dialog.png")));
        d.Button2->click();
    });
}
