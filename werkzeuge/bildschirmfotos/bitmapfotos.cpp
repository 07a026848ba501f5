// Pictures on the real window as the commands of the menu "Bitmaps" leave them, for a look.
#include "fotoziel.h"
#include "bitmapmenuetest.h"

#include "metafileschreiber.h"
#include "farbmuster.h"
#include "oberflaechentest.h"
#include "exchange/rasteroperationen.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"
#include <QAction>
#include <QMenu>
#include <QSlider>
#include <cmath>
#include <tuple>

TEST_F(Bitmapmenue, BildschirmfotoDerBilder)
{
    const QString datei = fotodatei(QStringLiteral("bitmaps.png"));
    fenster->move(0, 0);
    const QImage b = farbmuster(160, 120);
    // The 160×120 pattern is placed at (x, y) and turned by grad degrees: the second corner is 160
    // along the turned x axis, with y falling for positive angles, and the third is 120 along the
    // perpendicular. For grad 30 at (260, 90) the corners are (398.6, 10) and (320, 193.9). The
    // lambda returns what element_dazu gives for the newest object.
    const auto bild_bei = [&](double x, double y, double grad) {
        const double c = std::cos(grad * M_PI / 180), s = std::sin(grad * M_PI / 180);
        bitmap_anlegen(0, b, x, y, x + 160 * c, y - 160 * s, x + 120 * s, y + 120 * c, 0);
        return element_dazu(objektanzahl);
    };
    bild_bei(30, 60, 0);
    bild_bei(260, 90, 30);
    const int32_t weich = bild_bei(470, 60, 0);
    // The mask starts plain white, and weicher_rand with 40 is applied to it before it is set on
    // the third picture.
    QImage maske(160, 120, QImage::Format_RGB888);
    maske.fill(Qt::white);
    weicher_rand(maske, 40);
    bitmapmaske_setzen(weich, &maske);
    const int32_t a = bild_bei(30, 300, 0), c = bild_bei(230, 300, -15);

    // Both metafiles are built in memory: a 200×150 EMF, and a WMF whose window spans 2000×1500.
    // Each draws a rectangle and an ellipse, and then a line or a polygon.
    TEmfSchreiber emf(200, 150);
    emf.stift(1, 0, 3, 0x0000C0).waehlen(1).pinsel(2, 0, 0x40C040).waehlen(2);
    emf.rechteck(10, 10, 120, 80).ellipse(90, 50, 190, 140).bewegen(0, 149).linie(199, 0);
    TWmfSchreiber wmf(0, 0, 2000, 1500);
    wmf.fenster(0, 0, 2000, 1500).stift(0, 30, 0xC00000).waehlen(0).pinsel(0, 0x00C0FF).waehlen(1);
    wmf.rechteck(100, 100, 1200, 800).ellipse(900, 500, 1900, 1400).polygon({{100, 1400}, {700, 900}, {1000, 1400}});
    const QByteArray e = emf.fertig(), w = wmf.fertig();
    // Each metafile is placed twice, once upright and once turned by 20 degrees, as a 200×150 box
    // with the same corner formula as bild_bei.
    for (const auto &[daten, x, y, grad] : {std::tuple{e, 470.0, 300.0, 0.0}, std::tuple{e, 480.0, 530.0, 20.0},
                                            std::tuple{w, 700.0, 60.0, 0.0}, std::tuple{w, 710.0, 400.0, 20.0}}) {
        const double cw = std::cos(grad * M_PI / 180), sw = std::sin(grad * M_PI / 180);
        metafile_anlegen(0, daten, x, y, x + 200 * cw, y - 200 * sw, x + 150 * sw, y + 150 * cw);
        element_dazu(objektanzahl);
    }
    // Pictures a and c are selected before the two buttons are pressed. Figurzeichnen and
    // processEvents finish the drawing before the grab.
    waehlen({a, c});
    knopf("Toolbutton35");
    knopf("ToolButton177");
    fenster->Figurzeichnen();
    QApplication::processEvents();
    ASSERT_TRUE(fenster->grab().save(datei));
}
