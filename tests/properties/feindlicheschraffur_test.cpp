// A drawing whose hatch has periods of 0, negative and NaN distances, on outlines of 10^5
// edges in all: it is saved with the hatch inside, opened again where the hatch is not
// installed, and drawn.
#include "testhilfen.h"

#include "files/zeichnungsdatei.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "render/renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Muster 1 period 0, Muster 2 a negative distance, Muster 3 NaN, Muster 4 two lines of 2 mm.
QByteArray feindliche_definition()
{
    QByteArray d = "0\r\n0;45;90;0;30;60;\r\n";
    const char *abstaende[6] = {"0,00;", "-5,00;", "nan;", "2,00;2,00;", "5,00;", "5,00;"};
    for (int m = 0; m < 6; ++m) {
        d += m < 4 ? "1;1;\r\n" : "0;\r\n";
        d += abstaende[m];
        d += "\r\n0;\r\n0;\r\n";
    }
    return d;
}

TEST(FeindlicheSchraffur, ZeichnungOeffnetUndZeichnet)
{
    QTemporaryDir ordner;
    const std::array<QString, 3> alt{schraffurpfad, zeichnungsschraffurverzeichnis, schraffurkennzahl};
    schraffurpfad = ordner.path() + QStringLiteral("/Standard/");
    zeichnungsschraffurverzeichnis = ordner.path() + QStringLiteral("/Zeichnung/");
    schraffurkennzahl = QStringLiteral("12345678");
    QDir().mkpath(schraffurpfad);
    const QString definition = schraffurpfad + QStringLiteral("Feindlich()12345678.KSC");
    {
        QFile f(definition);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(feindliche_definition());
    }

    leere_zeichnung_fuer_test();
    bildschraffurnamen.clear();
    ebenennamen[1] = QStringLiteral("Ebene 1");
    unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    aktiveebene = 1;
    aktiveunterebene = 1;
    // Four wavy rings of 25000 edges each.
    const int ringe = 4, punkte = 25000;
    for (int r = 0; r < ringe; ++r) {
        punktliste_platz(punkte + 2);
        const double cx = 150 + 300 * (r % 2), cy = 150 + 250 * (r / 2);
        for (int k = 0; k < punkte; ++k) {
            const double w = 2 * M_PI * k / punkte;
            const double radius = 100 + 15 * std::sin(w * 200);
            punktlistex[size_t(k)] = cx + radius * std::cos(w);
            punktlistey[size_t(k)] = cy + radius * std::sin(w);
        }
        punktanzahl = punkte;
        linienstil = -1;
        polygon_anlegen(0);
        linienstil = 1;
        undozustand_setzen(objektanzahl, undostufe);
        schraffurname_setzen(objektanzahl, QStringLiteral("Feindlich()12345678"));
    }
    const QString datei = ordner.path() + QStringLiteral("/feindlich.kdz");
    ASSERT_TRUE(zeichnungsdatei_schreiben(datei));

    // Opened where the hatch is not installed: the definition comes out of the drawing.
    ASSERT_TRUE(QFile::remove(definition));
    leere_zeichnung_fuer_test();
    bildschraffurnamen.clear();
    zeichnungsdatei_lesen(datei);
    ASSERT_EQ(ladenfehlgeschlagen, 0);
    ASSERT_EQ(objektanzahl, ringe);
    EXPECT_TRUE(QFileInfo(definition).isFile());
    TRWSchraffur s;
    ASSERT_TRUE(s.laden(QStringLiteral("Feindlich()12345678")));
    EXPECT_DOUBLE_EQ(s.muster[1].linien[0].linienabstand, 0);
    EXPECT_DOUBLE_EQ(s.muster[2].linien[0].linienabstand, 0);
    uint16_t n = 0;
    polygonpunkte(1, n);
    EXPECT_GE(n, punkte);

    // Drawn: only the lines of Muster 4 (2 pixels apart at 1 mm per pixel) show.
    QImage bild(800, 600, QImage::Format_RGB32);
    bild.fill(Qt::white);
    TCanvas c(&bild);
    objekte_zeichnen(c, 1, objektanzahl, 0, 0, 800, 600, 0, 0, 800, 600, 1, 100);
    int schwarz = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            schwarz += (bild.pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_GT(schwarz, 10000);

    schraffurpfad = alt[0];
    zeichnungsschraffurverzeichnis = alt[1];
    schraffurkennzahl = alt[2];
}

} // namespace
