// Pictures and metafiles on the canvas: straight, turned, masked, see-through, tinted when
// selected and faded on inactive layers, on images, the printer's tiles and a PDF.
#include "bildorakel.h"
#include "metafileschreiber.h"
#include "rendertest.h"

#include "editing/auswahl.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/bildspeicher.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "platform/drucker.h"
#include "render/bitmaps.h"
#include "render/metafile.h"
#include "render/renderer.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

QImage einfarbig(int w, int h, QRgb farbe)
{
    QImage b(w, h, QImage::Format_RGB888);
    b.fill(farbe);
    return b;
}

QRgb px(const QImage &b, double x, double y)
{
    return b.pixel(int(std::lround(x)), int(std::lround(y))) & 0xFFFFFF;
}

int nah(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

class Bitmaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderzustand_zuruecksetzen();
        bitmapfunktionenaktiv = 0;
    }
    void TearDown() override { bitmapfunktionenaktiv = 0; }
    // The whole store onto a screen back buffer of the size.
    QImage bildschirm(int w = 300, int h = 300)
    {
        QImage bild = weisses_bild(w, h);
        TCanvas c(&bild);
        zeichenziele.bildpuffer = &c;
        objekte_zeichnen(c, 0, objektanzahl, 0, 0, w, h, 0, 0, w, h, 1.0, 100);
        zeichenziele.bildpuffer = nullptr;
        c.End();
        return bild;
    }
    int32_t bitmap(const QImage &b, double x1, double y1, double x2, double y2, double x3,
                   double y3, uint8_t transparent = 0)
    {
        bitmap_anlegen(0, b, x1, y1, x2, y2, x3, y3, transparent);
        return lebendig(objektanzahl);
    }
};

// Corners of a w x h rectangle centred on (cx, cy), turned by w degrees counter-clockwise.
void gedreht(double cx, double cy, double b, double h, double grad, double e[6])
{
    const double r = grad * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
    auto p = [&](double x, double y, double &ax, double &ay) {
        ax = cx + x * c + y * s;
        ay = cy - x * s + y * c;
    };
    p(-b / 2, -h / 2, e[0], e[1]);
    p(b / 2, -h / 2, e[2], e[3]);
    p(-b / 2, h / 2, e[4], e[5]);
}

QPointF innen(const double e[6], double u, double v)
{
    return QPointF(e[0] + u * (e[2] - e[0]) + v * (e[4] - e[0]), e[1] + u * (e[3] - e[1]) + v * (e[5] - e[1]));
}

// Pixels drawn outside the parallelogram, the back buffer's frame left aside.
int ausserhalb(const QImage &b, const double e[6])
{
    const QPolygonF p({QPointF(e[0], e[1]), QPointF(e[2], e[3]),
                       QPointF(e[2] - e[0] + e[4], e[3] - e[1] + e[5]), QPointF(e[4], e[5])});
    int n = 0;
    for (int y = 1; y < b.height() - 1; ++y)
        for (int x = 1; x < b.width() - 1; ++x)
            if ((b.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                bool drin = false;
                for (int d = 0; d < 9 && !drin; ++d)
                    drin = p.containsPoint(QPointF(x + 0.5 + d % 3 - 1, y + 0.5 + d / 3 - 1), Qt::OddEvenFill);
                n += !drin;
            }
    return n;
}

// A printer whose large-bitmap capability the test chooses.
class TKachelndrucker : public TDrucker {
public:
    bool gross = true;
    QStringList Printers() override { return {QStringLiteral("Testdrucker")}; }
    int PrinterIndex() override { return 0; }
    void SetPrinterIndex(int) override {}
    bool Querformat() override { return false; }
    void SetQuerformat(bool) override {}
    TDruckergeraet Geraet() override
    {
        TDruckergeraet g;
        g.bitmap64 = gross;
        return g;
    }
};

// A print band 4800 x 300 pixels: 38 x 3 tiles with a last column of 64 on a printer without
// large bitmaps, one transfer on a printer with them.
TEST_F(Bitmaps, DruckbandInKacheln)
{
    auto eigener = std::make_unique<TKachelndrucker>();
    TKachelndrucker *drucker = eigener.get();
    drucker_setzen(std::move(eigener));
    for (const bool gross : {false, true}) {
        drucker->gross = gross;
        TRecordingCanvas drucker;
        zeichenziele.drucker = &drucker;
        QImage band = einfarbig(4800, 300, qRgb(10, 20, 30));
        bitmap_zeichnen(drucker, 0, 100, 50, 100 + 9600, 50, 100, 50 + 600, band, 0, clWhite);
        const auto kacheln = drucker.befehle("StretchDraw");
        if (gross) {
            ASSERT_EQ(kacheln.size(), 1u);
            EXPECT_EQ(kacheln[0].bildgroesse, QSize(4800, 300));
            continue;
        }
        ASSERT_EQ(kacheln.size(), 38u * 3u);
        EXPECT_EQ(kacheln[37].bildgroesse, QSize(64, 128));
        EXPECT_EQ(kacheln.back().bildgroesse, QSize(64, 44));
        // Column 37 starts at 37 x 128 source pixels, twice as wide on the page.
        EXPECT_EQ(kacheln[37].punkte[0], Point(100 + 37 * 256, 50));
        EXPECT_EQ(kacheln[37].punkte[1], Point(100 + 9600, 50 + 256));
        zeichenziele.drucker = nullptr;
    }
    zeichenziele.drucker = nullptr;
    drucker_setzen(nullptr);
}

// bitmap_einblenden places image column 0 at x for x <= 0 and at x + 1 otherwise, and mixes by
// Round((a p + (255 - a) t) / 256).
TEST_F(Bitmaps, EinblendenPlatzierung)
{
    QImage drei(3, 1, QImage::Format_RGB32);
    drei.setPixel(0, 0, qRgb(255, 0, 0));
    drei.setPixel(1, 0, qRgb(0, 255, 0));
    drei.setPixel(2, 0, qRgb(0, 0, 255));
    QImage maske(3, 1, QImage::Format_RGB32);
    maske.fill(qRgb(255, 255, 255));
    maske.setPixel(2, 0, qRgb(128, 128, 128));
    const struct {
        int x, spalte;
    } faelle[] = {{0, 0}, {5, 6}, {-1, -1}, {1, 2}};
    for (const auto &f : faelle) {
        QImage ziel = weisses_bild(20, 2);
        TCanvas c(&ziel);
        bitmap_einblenden(c, f.x, 0, drei, maske);
        c.End();
        SCOPED_TRACE(f.x);
        if (f.spalte >= 0)
            EXPECT_EQ(px(ziel, f.spalte, 0), qRgb(254, 0, 0) & 0xFFFFFF);
        EXPECT_EQ(px(ziel, f.spalte + 1, 0), qRgb(0, 254, 0) & 0xFFFFFF);
        // 128 of blue over white: Round((128 x 255 + 127 x 255) / 256) = 254 and 127 x 255 / 256.
        EXPECT_EQ(px(ziel, f.spalte + 2, 0), qRgb(127, 127, 254) & 0xFFFFFF);
        EXPECT_EQ(px(ziel, f.spalte + 3, 0), 0xFFFFFFu);
        EXPECT_EQ(px(ziel, 0, 1), 0xFFFFFFu);
    }
}

// A straight picture with a mask: drawn through it while its transparency byte is 1, drawn
// whole at 0.
TEST_F(Bitmaps, MaskeNurMitTransparenz)
{
    const int32_t i = bitmap(einfarbig(10, 10, qRgb(0, 0, 200)), 20, 20, 120, 20, 20, 120);
    QImage maske(10, 10, QImage::Format_RGB888);
    maske.fill(Qt::black);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            maske.setPixel(x, y, qRgb(255, 255, 255));
    bitmapmaske_setzen(i, &maske);
    QImage b = bildschirm();
    // The mixing divides by 256: opaque and see-through pixels may lose 1.
    EXPECT_LE(nah(px(b, 40, 70), qRgb(0, 0, 200)), 1);
    EXPECT_LE(nah(px(b, 100, 70), qRgb(255, 255, 255)), 1);
    bitmaptransparenz_setzen(i, 0);
    b = bildschirm();
    EXPECT_EQ(px(b, 40, 70), qRgb(0, 0, 200) & 0xFFFFFF);
    EXPECT_EQ(px(b, 100, 70), qRgb(0, 0, 200) & 0xFFFFFF);
}

// Turned by 30 degrees: inside the parallelogram the picture, its see-through colour (the
// bottom-left pixel's) showing what lies below, nothing outside.
TEST_F(Bitmaps, GedrehtMitDurchsichtigerFarbe)
{
    QImage b = einfarbig(40, 20, qRgb(0, 150, 0));
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            b.setPixel(x, y, qRgb(250, 250, 0));
    double e[6];
    gedreht(150, 150, 160, 80, 30, e);
    bitmap(b, e[0], e[1], e[2], e[3], e[4], e[5], 1);
    const QImage s = bildschirm();
    EXPECT_EQ(px(s, innen(e, 0.5, 0.25).x(), innen(e, 0.5, 0.25).y()), qRgb(0, 150, 0) & 0xFFFFFF);
    EXPECT_EQ(px(s, innen(e, 0.5, 0.75).x(), innen(e, 0.5, 0.75).y()), 0xFFFFFFu);
    EXPECT_EQ(ausserhalb(s, e), 0);
}

// A turned picture through its mask: grey 128 mixes half, within 1 of the formula.
TEST_F(Bitmaps, GedrehtDurchDieMaske)
{
    double e[6];
    gedreht(150, 150, 200, 100, 30, e);
    const int32_t i = bitmap(einfarbig(20, 10, qRgb(0, 0, 0)), e[0], e[1], e[2], e[3], e[4], e[5]);
    QImage maske(20, 10, QImage::Format_RGB888);
    maske.fill(qRgb(128, 128, 128));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            maske.setPixel(x, y, qRgb(255, 255, 255));
    bitmapmaske_setzen(i, &maske);
    const QImage s = bildschirm();
    const int erwartet = (127 * 255 + 128) / 256; // Round((128 x 0 + 127 x 255) / 256)
    EXPECT_LE(nah(px(s, innen(e, 0.25, 0.5).x(), innen(e, 0.25, 0.5).y()), qRgb(erwartet, erwartet, erwartet)), 1);
    EXPECT_LE(nah(px(s, innen(e, 0.75, 0.5).x(), innen(e, 0.75, 0.5).y()), qRgb(0, 0, 0)), 1);
    EXPECT_EQ(ausserhalb(s, e), 0);
}

// One selected picture keeps its colours; several are tinted in the selection colour; a
// picture of an inactive layer is faded.
TEST_F(Bitmaps, EinfaerbenUndAufhellen)
{
    const QRgb blau = qRgb(0, 0, 255); // luma 27
    const int32_t a = bitmap(einfarbig(10, 10, blau), 10, 10, 60, 10, 10, 60);
    const int32_t b = bitmap(einfarbig(10, 10, blau), 100, 10, 150, 10, 100, 60);
    auswahlmarken[size_t(a)] = 1;
    auswahlvorhanden = 1;
    bitmapfunktionenaktiv = 1;
    QImage s = bildschirm();
    EXPECT_EQ(px(s, 35, 35), blau & 0xFFFFFF);
    auswahlmarken[size_t(b)] = 1;
    bitmapfunktionenaktiv = 0;
    s = bildschirm();
    EXPECT_EQ(px(s, 35, 35), qRgb(54, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(px(s, 125, 35), qRgb(54, 0, 0) & 0xFFFFFF);
    markierungsfarbmodus = 2;
    EXPECT_EQ(px(bildschirm(), 35, 35), qRgb(0, 0, 54) & 0xFFFFFF);
    markierungsfarbmodus = 3;
    EXPECT_EQ(px(bildschirm(), 35, 35), blau & 0xFFFFFF);
    // Off the screen the picture keeps its colours.
    markierungsfarbmodus = 0;
    QImage bild = weisses_bild(300, 300);
    TCanvas c(&bild);
    objekte_zeichnen(c, 0, objektanzahl, 0, 0, 300, 300, 0, 0, 300, 300, 1.0, 100);
    c.End();
    EXPECT_EQ(px(bild, 35, 35), blau & 0xFFFFFF);

    auswahlmarken[size_t(a)] = auswahlmarken[size_t(b)] = 0;
    auswahlvorhanden = 0;
    bitmapliste[datensatznummern[size_t(b)]]->ebene = 2;
    ebenengrau = 1;
    s = bildschirm();
    // Round(27 / 2) + 127 = 141 (13.5 to even: 14).
    EXPECT_EQ(px(s, 125, 35), qRgb(141, 141, 141) & 0xFFFFFF);
    EXPECT_EQ(px(s, 35, 35), blau & 0xFFFFFF);
}

// A picture whose header tells more than 40 million pixels is not decoded and not drawn.
TEST_F(Bitmaps, RiesigesPngBleibtUngezeichnet)
{
    QImage riesig(8000, 5001, QImage::Format_Mono);
    riesig.fill(0);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(riesig.save(&puffer, "PNG"));
    EXPECT_TRUE(bild_aus_daten(png).isNull());
    bitmapstrom_anlegen(0, png, 10, 10, 100, 10, 10, 100, 0);
    lebendig(objektanzahl);
    const QImage s = bildschirm();
    EXPECT_EQ(gefaerbte_pixel(s.copy(1, 1, s.width() - 2, s.height() - 2)), 0);
    QImage klein(100, 50, QImage::Format_Mono);
    klein.fill(0);
    QByteArray png2;
    QBuffer puffer2(&png2);
    puffer2.open(QIODevice::WriteOnly);
    klein.save(&puffer2, "PNG");
    EXPECT_EQ(bild_aus_daten(png2).size(), QSize(100, 50));

    // The same holds for a mask: the element is drawn without it, nothing is decoded.
    bitmapstrom_anlegen(0, png2, 10, 10, 100, 10, 10, 100, 0);
    const int32_t i = lebendig(objektanzahl);
    Tbitmapdaten &b = *bitmapliste[datensatznummern[size_t(i)]];
    b.maske = png;
    b.maskevorhanden = 1;
    b.transparent = 1;
    QImage maske;
    bitmapmaske(i, maske);
    EXPECT_TRUE(maske.isNull());
    bildschirm();
}

// A metafile element straight, turned by 30 degrees and selected.
TEST_F(Bitmaps, MetafileGeradeGedrehtAusgewaehlt)
{
    TEmfSchreiber e(100, 100);
    e.pinsel(1, 0, 0x0000FF).waehlen(1).rechteck(0, 0, 50, 100);
    e.pinsel(2, 0, 0xFF0000).waehlen(2).rechteck(50, 0, 100, 100);
    metafile_anlegen(0, e.fertig(), 20, 20, 120, 20, 20, 120);
    const int32_t m = lebendig(objektanzahl);
    double d[6];
    gedreht(200, 200, 100, 100, 30, d);
    metafile_anlegen(0, e.fertig(), d[0], d[1], d[2], d[3], d[4], d[5]);
    lebendig(objektanzahl);
    QImage s = bildschirm();
    EXPECT_EQ(px(s, 45, 70), 0xFF0000u);
    EXPECT_EQ(px(s, 95, 70), 0x0000FFu);
    EXPECT_EQ(px(s, innen(d, 0.25, 0.5).x(), innen(d, 0.25, 0.5).y()), 0xFF0000u);
    EXPECT_EQ(px(s, innen(d, 0.75, 0.5).x(), innen(d, 0.75, 0.5).y()), 0x0000FFu);
    // Selected: tinted in the selection colour (blue's luma 27 gives red 54).
    auswahlmarken[size_t(m)] = 1;
    auswahlvorhanden = 1;
    s = bildschirm();
    EXPECT_EQ(px(s, 95, 70), qRgb(54, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(px(s, 45, 70), qRgb(152, 0, 0) & 0xFFFFFF); // red's luma 76
    EXPECT_EQ(px(s, innen(d, 0.75, 0.5).x(), innen(d, 0.75, 0.5).y()), 0x0000FFu);
}

// A metafile that creates 70,000 objects and deletes one: the object the next creation
// makes takes the freed slot, the lowest; those beyond the table are left out. The screen
// plays it once and lays the kept picture down on redraws and pans, pixel for pixel as
// played; a change of the element plays it anew.
TEST_F(Bitmaps, MetafileOfManyObjectsIsPlayedOnceForTheScreen)
{
    TWmfSchreiber w(0, 0, 100, 100);
    w.fenster(0, 0, 100, 100);
    for (int k = 0; k < 70000; ++k)
        w.stift(0, 1, 0x000000);
    w.loeschen(7).pinsel(0, 0x0000FF).waehlen(7).rechteck(0, 0, 50, 100);
    w.pinsel(0, 0xFF0000).waehlen(65534).rechteck(50, 0, 100, 100);
    const QByteArray daten = w.fertig(65535);
    ASSERT_GT(daten.size(), 1000000);
    metafile_anlegen(0, daten, 20.25, 20.5, 120.25, 20.5, 20.25, 120.5);
    const int32_t m = lebendig(objektanzahl);
    double d[6];
    gedreht(200, 200, 100, 100, 30, d);
    metafile_anlegen(0, daten, d[0], d[1], d[2], d[3], d[4], d[5]);
    lebendig(objektanzahl);

    // Played straight onto a canvas that is no screen: the reference.
    QImage direkt = weisses_bild(300, 300);
    {
        TCanvas c(&direkt);
        objekte_zeichnen(c, 0, objektanzahl, 0, 0, 300, 300, 0, 0, 300, 300, 1.0, 100);
    }
    EXPECT_EQ(px(direkt, 45, 70), 0xFF0000u);
    EXPECT_EQ(px(direkt, 95, 70), 0xFF0000u); // no slot for the blue brush: red stays
    EXPECT_EQ(px(direkt, innen(d, 0.25, 0.5).x(), innen(d, 0.25, 0.5).y()), 0xFF0000u);

    int64_t vorher = metafile_abspielungen;
    const QImage erstes = bildschirm();
    EXPECT_EQ(metafile_abspielungen - vorher, 2);
    // The screen's frame (the outermost pixels) aside.
    EXPECT_EQ(erstes.copy(1, 1, 298, 298), direkt.copy(1, 1, 298, 298));
    vorher = metafile_abspielungen;
    EXPECT_EQ(bildschirm(), erstes);
    EXPECT_EQ(metafile_abspielungen, vorher);

    // A pan by whole pixels.
    QImage verschoben = weisses_bild(300, 300);
    {
        TCanvas c(&verschoben);
        zeichenziele.bildpuffer = &c;
        objekte_zeichnen(c, 0, objektanzahl, 7, -3, 300, 300, 0, 0, 300, 300, 1.0, 100);
        zeichenziele.bildpuffer = nullptr;
    }
    EXPECT_EQ(metafile_abspielungen, vorher);
    QImage direktverschoben = weisses_bild(300, 300);
    {
        TCanvas c(&direktverschoben);
        objekte_zeichnen(c, 0, objektanzahl, 7, -3, 300, 300, 0, 0, 300, 300, 1.0, 100);
    }
    vorher = metafile_abspielungen;
    // The pictures' part, the sheet's frame aside.
    EXPECT_EQ(verschoben.copy(10, 10, 280, 280), direktverschoben.copy(10, 10, 280, 280));
    EXPECT_EQ(px(verschoben, 38, 73), 0xFF0000u);

    // Selected: tinted from the kept picture.
    auswahlmarken[size_t(m)] = 1;
    auswahlvorhanden = 1;
    EXPECT_EQ(px(bildschirm(), 45, 70), qRgb(152, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(metafile_abspielungen, vorher);
    auswahlmarken[size_t(m)] = 0;

    // Moved by whole pixels it is laid down elsewhere; widened, it is played again.
    metafileecken_setzen(m, 30.25, 20.5, 130.25, 20.5, 30.25, 120.5);
    EXPECT_EQ(px(bildschirm(), 125, 70), 0xFF0000u);
    EXPECT_EQ(metafile_abspielungen, vorher);
    metafileecken_setzen(m, 20.25, 20.5, 150.25, 20.5, 20.25, 120.5);
    EXPECT_EQ(px(bildschirm(), 145, 70), 0xFF0000u);
    EXPECT_EQ(metafile_abspielungen - vorher, 1);
}

// Onto a PDF printer: the picture and the metafile land where they belong on the page.
TEST_F(Bitmaps, AufEinenPdfDrucker)
{
    ORAKEL(pdftoppm, "pdftoppm");
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("seite.pdf"));
    TEmfSchreiber e(100, 100);
    e.pinsel(1, 0, 0x0000FF).waehlen(1).rechteck(0, 0, 100, 100);
    TWmfSchreiber w(0, 0, 100, 100);
    w.fenster(0, 0, 100, 100).pinsel(0, 0x00FF00).waehlen(0).rechteck(0, 0, 100, 100);
    metafile_anlegen(0, e.fertig(), 50, 50, 250, 50, 50, 250);
    lebendig(objektanzahl);
    double d[6];
    gedreht(450, 150, 200, 200, 30, d);
    metafile_anlegen(0, w.fertig(), d[0], d[1], d[2], d[3], d[4], d[5]);
    lebendig(objektanzahl);
    bitmap(einfarbig(10, 10, qRgb(0, 0, 255)), 50, 350, 250, 350, 50, 550);
    {
        QPdfWriter schreiber(pdf);
        schreiber.setResolution(72);
        schreiber.setPageSize(QPageSize(QSize(600, 600), QPageSize::Point));
        schreiber.setPageMargins(QMarginsF(0, 0, 0, 0));
        TCanvas c(&schreiber);
        zeichenziele.drucker = &c;
        objekte_zeichnen(c, 0, objektanzahl, 0, 0, 600, 600, 0, 0, 600, 600, 1.0, 100);
        zeichenziele.drucker = nullptr;
    }
    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, ordner.filePath(QStringLiteral("seite"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage seite(ordner.filePath(QStringLiteral("seite.png")));
    ASSERT_FALSE(seite.isNull());
    EXPECT_LE(nah(px(seite, 150, 150), qRgb(255, 0, 0)), 8);
    EXPECT_LE(nah(px(seite, innen(d, 0.5, 0.5).x(), innen(d, 0.5, 0.5).y()), qRgb(0, 255, 0)), 8);
    EXPECT_LE(nah(px(seite, 150, 450), qRgb(0, 0, 255)), 8);
    EXPECT_LE(nah(px(seite, 400, 450), qRgb(255, 255, 255)), 8);
}

} // namespace
