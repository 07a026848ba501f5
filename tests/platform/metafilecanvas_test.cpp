// The metafile canvas, WMF and EMF: what is drawn on it comes back, in place, when the
// metafile is played (by our player and by libwmf's wmf2svg); header, objects and bounds as
// the format wants.
#include "platform/canvas_aufzeichnung.h"
#include "platform/metafilecanvas.h"
#include "render/metafile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Reads a little-endian 16-bit value at byte offset i. doppelwort joins two such words, low word
// first, so the bytes D7 CD C6 9A give 0x9AC6CDD7.
uint16_t wort(const QByteArray &d, qsizetype i) { return uint16_t(uint8_t(d[i]) | (uint8_t(d[i + 1]) << 8)); }
uint32_t doppelwort(const QByteArray &d, qsizetype i) { return wort(d, i) | (uint32_t(wort(d, i + 2)) << 16); }

// Draws the figures several tests check against: a red line in two segments, a green-filled
// triangle outlined in blue, an ellipse and green text with non-ASCII letters. Changing a
// coordinate or colour here breaks the expectations in AbgespieltAmOrt and the "1:100" search in
// Wmf2svgLiestEs.
void zeichnen(TCanvas &c)
{
    c.Pen.Color = RGB(255, 0, 0);
    c.MoveTo(100, 200);
    c.LineTo(3000, 200);
    c.LineTo(3000, 1500);
    c.Pen.Color = RGB(0, 0, 255);
    c.Pen.Width = 20;
    const TPoint dreieck[] = {{500, 500}, {1500, 500}, {1000, 1400}};
    c.Brush.Color = RGB(0, 255, 0);
    c.Polygon(dreieck, 3);
    // With the brush clear, the ellipse is drawn as an outline only.
    c.Brush.Style = bsClear;
    c.Ellipse(2000, 2000, 2600, 2400);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Height = -120;
    c.Font.Color = RGB(0, 128, 0);
    c.TextOut(400, 2500, QStringLiteral("Maß 1:100 äöü"));
}

TEST(MetafileCanvas, KopfUndGroesse)
{
    // A 297 x 210 sheet: 32000 x 22626 units, 29700 x 21000 hundredths of a millimetre.
    TMetafileCanvas c(32000, 22626, 29700, 21000);
    c.abbildung_setzen(7, TSize{32000, 22626}, TSize{832, 588});
    zeichnen(c);
    const QByteArray d = c.Daten();
    // The first doubleword of the file is the key of the 22-byte header that comes before the
    // metafile proper.
    EXPECT_EQ(doppelwort(d, 0), 0x9AC6CDD7u);
    // The header holds the bounding box, and its right and bottom edges sit at offsets 10 and 12.
    // They must equal the canvas units, 32000 x 22626.
    EXPECT_EQ(wort(d, 10), 32000);
    EXPECT_EQ(wort(d, 12), 22626);
    // The checksum is the XOR of the ten words at offsets 0 to 18, and it is stored at offset 20.
    uint16_t summe = 0;
    for (int i = 0; i < 20; i += 2)
        summe ^= wort(d, i);
    EXPECT_EQ(wort(d, 20), summe);
    // The standard header starts at offset 22. Its type word is 1 and its header size is 9 words.
    EXPECT_EQ(wort(d, 22), 1);
    EXPECT_EQ(wort(d, 24), 9);
    // The metafile size is counted in words, so doubled it must equal every byte after the 22-byte
    // header.
    EXPECT_EQ(doppelwort(d, 28) * 2, uint32_t(d.size() - 22)); // size in words
    EXPECT_EQ(wort(d, d.size() - 2), 0);                        // end record
    EXPECT_EQ(metafileformat(d), TMetafileformat::wmf);
    double b = 0, h = 0;
    ASSERT_TRUE(metafilegroesse(d, b, h));
    // The size read back may differ from 29700 x 21000 by up to 20 hundredths of a millimetre.
    EXPECT_NEAR(b, 29700, 20);
    EXPECT_NEAR(h, 21000, 20);
}

class MetafileArten : public ::testing::TestWithParam<TMetafileart> {};

// Runs each parameterised test once for WMF and once for EMF, with "Wmf" or "Emf" as the name
// suffix.
INSTANTIATE_TEST_SUITE_P(, MetafileArten, ::testing::Values(TMetafileart::wmf, TMetafileart::emf),
                         [](const auto &info) {
                             return info.param == TMetafileart::wmf ? std::string("Wmf") : std::string("Emf");
                         });

// Played onto a target of the frame's own size, every figure is where it was drawn.
TEST_P(MetafileArten, AbgespieltAmOrt)
{
    TMetafileCanvas c(GetParam(), 4000, 3000);
    zeichnen(c);
    TRecordingCanvas ziel;
    TMetafilebericht bericht;
    // The target extent matches the 4000 x 3000 frame, so drawn and played coordinates should
    // agree to within 1.
    ASSERT_TRUE(metafile_abspielen(ziel, c.Daten(), 0, 0, 4000, 0, 0, 3000, &bericht));
    EXPECT_EQ(bericht.uebersprungen, 0);
    EXPECT_FALSE(bericht.abgebrochen);

    const auto linien = ziel.befehle("LineTo");
    // The two LineTo calls give two records. The first starts at the MoveTo point (100,200), and
    // the second ends at (3000,1500).
    ASSERT_EQ(linien.size(), 2u);
    EXPECT_NEAR(linien[0].punkte[0].x, 100, 1);
    EXPECT_NEAR(linien[0].punkte[0].y, 200, 1);
    EXPECT_NEAR(linien[1].punkte[1].x, 3000, 1);
    EXPECT_NEAR(linien[1].punkte[1].y, 1500, 1);
    EXPECT_EQ(linien[0].stift.Color, RGB(255, 0, 0));

    const auto polygone = ziel.befehle("Polygon");
    ASSERT_EQ(polygone.size(), 1u);
    EXPECT_EQ(polygone[0].punkte.size(), 3u);
    EXPECT_NEAR(polygone[0].punkte[2].x, 1000, 1);
    EXPECT_NEAR(polygone[0].punkte[2].y, 1400, 1);
    EXPECT_EQ(polygone[0].pinsel.Color, RGB(0, 255, 0));
    // The pen turned blue before the polygon was drawn, so its outline is blue while its fill is
    // green.
    EXPECT_EQ(polygone[0].stift.Color, RGB(0, 0, 255));

    const auto texte = ziel.befehle("TextOut");
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].text, QStringLiteral("Maß 1:100 äöü"));
    EXPECT_NEAR(texte[0].punkte[0].x, 400, 1);
    EXPECT_NEAR(texte[0].punkte[0].y, 2500, 1);
    EXPECT_EQ(texte[0].schrift.Color, RGB(0, 128, 0));
}

// Pens change many times: objects are replaced, never pile up.
TEST_P(MetafileArten, ObjekteWerdenErsetzt)
{
    TMetafileCanvas c(GetParam(), 1000, 1000);
    // Each loop pass changes both pen and brush, 1000 changes in all. If old objects were kept
    // instead of replaced, the object count in the header would grow far beyond 4.
    for (int i = 0; i < 500; ++i) {
        c.Pen.Color = RGB(i % 256, 0, 0);
        c.Brush.Color = RGB(0, i % 256, 0);
        c.Rectangle(i, i, i + 10, i + 10);
    }
    const QByteArray d = c.Daten();
    // Objects in the header (EMF counts the metafile's own handle too).
    EXPECT_LE(GetParam() == TMetafileart::wmf ? wort(d, 22 + 10) : wort(d, 56), 4);
    TRecordingCanvas ziel;
    TMetafilebericht bericht;
    ASSERT_TRUE(metafile_abspielen(ziel, d, 0, 0, 1000, 0, 0, 1000, &bericht));
    EXPECT_EQ(bericht.uebersprungen, 0);
    const auto rechtecke = ziel.befehle("Rectangle");
    ASSERT_EQ(rechtecke.size(), 500u);
    // The last rectangle must carry the last colours set: 499 % 256 = 243.
    EXPECT_EQ(rechtecke[499].stift.Color, RGB(499 % 256, 0, 0));
    EXPECT_EQ(rechtecke[499].pinsel.Color, RGB(0, 499 % 256, 0));
}

// A clip holds for what is drawn while it is set, and is gone after.
TEST_P(MetafileArten, ClipGiltBisZumLoeschen)
{
    TMetafileCanvas c(GetParam(), 100, 100);
    // With a clear pen no outline is drawn, so each pixel shows only the fills.
    c.Pen.Style = psClear;
    c.Brush.Color = RGB(0, 0, 255);
    // The blue rectangle reaches to 80, but the clip cuts it off at 50. So (40,40) is blue, while
    // (55,55) stays white because the red rectangle only starts at 60.
    c.SetClipRect(Rect(0, 0, 50, 50));
    c.Rectangle(0, 0, 80, 80);
    c.ClearClip();
    c.Brush.Color = RGB(255, 0, 0);
    c.Rectangle(60, 60, 90, 90);
    QImage bild(100, 100, QImage::Format_RGB32);
    bild.fill(Qt::white);
    TCanvas ziel(&bild);
    ASSERT_TRUE(metafile_abspielen(ziel, c.Daten(), 0, 0, 100, 0, 0, 100));
    ziel.End();
    EXPECT_EQ(bild.pixel(40, 40), qRgb(0, 0, 255));
    EXPECT_EQ(bild.pixel(55, 55), qRgb(255, 255, 255));
    // (75,75) is red only if ClearClip really lifted the 0..50 clip before the second rectangle
    // was drawn.
    EXPECT_EQ(bild.pixel(75, 75), qRgb(255, 0, 0));
}

// Every figure and picture the canvas writes is a record the player knows, and lands where
// it was drawn.
TEST_P(MetafileArten, JederSatzWirdGelesen)
{
    TMetafileCanvas c(GetParam(), 2000, 2000);
    c.Brush.Color = RGB(10, 20, 30);
    c.FillRect(Rect(10, 10, 50, 50));
    c.FrameRect(Rect(60, 60, 90, 90));
    const TPoint kurve[] = {{100, 100}, {200, 50}, {300, 150}, {400, 100}};
    c.PolyBezier(kurve);
    const TPoint linie[] = {{500, 500}, {600, 520}, {700, 480}};
    c.Polyline(linie);
    const TPoint zwei[] = {{0, 1000}, {100, 1000}, {100, 1100}, {200, 1000}, {300, 1000}, {300, 1100}};
    const int anzahlen[] = {3, 3};
    c.PolyPolygon(zwei, anzahlen);
    c.RoundRect(800, 800, 900, 900, 20, 20);
    c.Arc(1000, 1000, 1200, 1200, 1200, 1100, 1000, 1100);
    c.Pie(1300, 1000, 1500, 1200, 1500, 1100, 1300, 1100);
    c.SetPixels(1900, 1900, RGB(1, 2, 3));
    QImage bild(4, 2, QImage::Format_RGB32);
    bild.fill(qRgb(200, 100, 50));
    // The 4 x 2 image is stretched to 40 x 20 and played back as a PlgBlt. Its first point is the
    // upper-left corner at x 1600, and its third point lies on the bottom edge at y 1620.
    c.StretchDraw(Rect(1600, 1600, 1640, 1620), bild);
    TRecordingCanvas ziel;
    TMetafilebericht bericht;
    ASSERT_TRUE(metafile_abspielen(ziel, c.Daten(), 0, 0, 2000, 0, 0, 2000, &bericht));
    EXPECT_EQ(bericht.uebersprungen, 0);
    EXPECT_FALSE(bericht.abgebrochen);
    // Each figure kind drawn above must arrive as at least one command on the recording target.
    for (const char *befehl : {"Polyline", "PolyPolygon", "RoundRect", "Arc", "Pie", "SetPixel"})
        EXPECT_FALSE(ziel.befehle(befehl).empty()) << befehl;
    const auto linien = ziel.befehle("Polyline");
    ASSERT_FALSE(linien.empty());
    EXPECT_NEAR(linien.back().punkte.back().x, 700, 1);
    EXPECT_NEAR(linien.back().punkte.back().y, 480, 1);
    const auto bilder = ziel.befehle("PlgBlt");
    ASSERT_EQ(bilder.size(), 1u);
    EXPECT_NEAR(bilder[0].punkte[0].x, 1600, 1);
    EXPECT_NEAR(bilder[0].punkte[2].y, 1620, 1);
    const auto boegen = ziel.befehle("Arc");
    ASSERT_EQ(boegen.size(), 1u);
    EXPECT_NEAR(boegen[0].punkte[0].x, 1000, 1);
    EXPECT_NEAR(boegen[0].punkte[1].y, 1200, 1);
}

// An EMF's frame may be far larger than 16 bits: 800000 x 400000 pixels at 96 dpi, played
// onto a small target, keeps figures near the far corner in place.
TEST(MetafileCanvas, EmfMit32BitKoordinaten)
{
    const int32_t b = 800000, h = 400000;
    // Hundredths of a millimetre at 96 dpi are 800000 * 2540 / 96 = 21166666.67, rounded to
    // 21166667, and 400000 * 2540 / 96 = 10583333.33, rounded to 10583333. Both far exceed 16
    // bits.
    const int32_t mmb = int32_t(std::lround(b * 2540.0 / 96)), mmh = int32_t(std::lround(h * 2540.0 / 96));
    TMetafileCanvas c(TMetafileart::emf, b, h);
    c.MoveTo(0, 0);
    c.LineTo(799000, 399000);
    const TPoint dreieck[] = {{700000, 100000}, {790000, 100000}, {790000, 300000}};
    c.Polygon(dreieck, 3);
    const QByteArray d = c.Daten();
    EXPECT_EQ(metafileformat(d), TMetafileformat::emf);
    // An EMF starts with a record of type 1, the header. Its doubleword at offset 48 holds the
    // total byte count.
    EXPECT_EQ(doppelwort(d, 0), 1u);
    EXPECT_EQ(doppelwort(d, 48), uint32_t(d.size()));           // bytes
    // The end record is of type 14 and takes the last 20 bytes.
    EXPECT_EQ(doppelwort(d, d.size() - 20), 14u);               // end record
    double mb = 0, mh = 0;
    ASSERT_TRUE(metafilegroesse(d, mb, mh));
    EXPECT_EQ(mb, mmb);
    EXPECT_EQ(mh, mmh);
    QRectF rahmen;
    ASSERT_TRUE(metafilerahmen(d, rahmen));
    EXPECT_NEAR(rahmen.width(), b, 1);
    EXPECT_NEAR(rahmen.height(), h, 1);

    TRecordingCanvas ziel;
    TMetafilebericht bericht;
    // The 800 x 400 target shrinks the frame by 1000, so (799000,399000) lands near (799,399) and
    // (790000,300000) near (790,300).
    ASSERT_TRUE(metafile_abspielen(ziel, d, 0, 0, 800, 0, 0, 400, &bericht));
    EXPECT_EQ(bericht.uebersprungen, 0);
    EXPECT_FALSE(bericht.abgebrochen);
    const auto linien = ziel.befehle("LineTo");
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_NEAR(linien[0].punkte[1].x, 799, 1);
    EXPECT_NEAR(linien[0].punkte[1].y, 399, 1);
    const auto polygone = ziel.befehle("Polygon");
    ASSERT_EQ(polygone.size(), 1u);
    EXPECT_NEAR(polygone[0].punkte[2].x, 790, 1);
    EXPECT_NEAR(polygone[0].punkte[2].y, 300, 1);
}

// libwmf reads it too: the text and the line end up in the SVG it makes.
TEST(MetafileCanvas, Wmf2svgLiestEs)
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    // The test is skipped, not failed, where the libwmf tool is not installed.
    if (programm.isEmpty())
        GTEST_SKIP() << "wmf2svg (libwmf-bin) fehlt";
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("bild.wmf"));
    // The four-argument constructor makes a WMF with the placeable header, which is the form this
    // test hands to wmf2svg.
    TMetafileCanvas c(4000, 3000, 4000, 3000);
    zeichnen(c);
    ASSERT_TRUE(c.Speichern(datei));
    QProcess p;
    p.start(programm, {QStringLiteral("-o"), ordner.filePath(QStringLiteral("bild.svg")), datei});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile svg(ordner.filePath(QStringLiteral("bild.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(inhalt.contains(QStringLiteral("1:100"))) << inhalt.left(2000).toStdString();
    // Any of the three SVG elements counts as proof that wmf2svg converted a figure.
    EXPECT_TRUE(inhalt.contains(QStringLiteral("<polygon")) || inhalt.contains(QStringLiteral("<path")) ||
                inhalt.contains(QStringLiteral("<polyline")));
}

} // namespace
