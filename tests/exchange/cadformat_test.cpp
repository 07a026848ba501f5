/*
 * Checks that the file ending alone chooses the CAD reader, in any letter case and by the last
 * suffix only, and that loading fails with no reader (without a message) or with no file (with
 * one).
 */
#include "exchange/cadleser.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(Cadformat, EndungWaehltDenLeser)
{
    const struct {
        const char *datei;
        TCadformat format;
    } faelle[] = {
        {"plan.dxf", TCadformat::dxf},      {"/a/b/plan.DXF", TCadformat::dxf},
        {"teil.Dwg", TCadformat::dwg},      {"bild.svg", TCadformat::svg},
        {"graph.CGM", TCadformat::cgm},     {"plot.plt", TCadformat::hpgl},
        {"plot.hpgl2", TCadformat::hpgl},   {"plot.GL2", TCadformat::hpgl},
        {"plot.prn", TCadformat::hpgl},     {"notiz.txt", TCadformat::keins},
        {"ohneendung", TCadformat::keins},  {"plan.dxf.bak", TCadformat::keins},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(cad_format(QString::fromUtf8(f.datei)), f.format) << f.datei;
}

TEST(Cadformat, LadenOhneLeserOderDateiMeldetUndBleibtLeer)
{
    TDxfZeichnung z;
    QString fehler;
    EXPECT_FALSE(cad_laden(QStringLiteral("notiz.txt"), z, fehler));
    EXPECT_TRUE(fehler.isEmpty());

    QTemporaryDir ordner;
    // The SVG ending picks a reader but the file does not exist, so the message is filled and the
    // drawing gets no elements.
    EXPECT_FALSE(cad_laden(ordner.filePath(QStringLiteral("fehlt.svg")), z, fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(z.elemente.empty());
}
