// The picture writers: every format and option written to a file, read back by Qt and checked by
// the outside tools; colour reduction; devices that refuse bytes.
#include "platform/bildschreiber.h"

#include "bildorakel.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// A drawing-like picture of five colours, its width no multiple of 4 or 8 (row padding).
QImage zeichnung(int w = 61, int h = 37)
{
    // Rows of 61 BGR pixels take 183 bytes, which a BMP pads to 184; the same odd width leaves
    // part-filled bytes at the ends of 4-bit and 1-bit rows.
    QImage b(w, h, QImage::Format_BGR888);
    b.fill(Qt::white);
    // No render hint is set, so the painter draws without antialiasing and adds no blended
    // colours: the picture holds white, red, blue, the green block and black, which fits even a
    // 16-colour palette.
    QPainter p(&b);
    p.setPen(QColor(255, 0, 0));
    p.drawLine(0, 3, w - 1, 3);
    p.setPen(QColor(0, 0, 255));
    p.drawLine(5, 0, 5, h - 1);
    p.fillRect(20, 10, 15, 12, QColor(0, 128, 0));
    p.setPen(Qt::black);
    // The black diagonal is drawn last and crosses the red line, the blue line and the green
    // block, so pixels of every colour border on one another.
    p.drawLine(0, 0, w - 1, h - 1);
    return b;
}

// Exactly n different colours, each a block of pixels.
QImage farbig(int n)
{
    // Two pixels per colour need 2n pixels; the height rounds n up to whole 64-pixel rows and
    // doubles that. For n = 257: (257 + 63) / 64 = 5, times 2 gives 10 rows, 640 pixels.
    QImage b(64, (n + 63) / 64 * 2, QImage::Format_RGB888);
    b.fill(QColor(0, 0, 0));
    for (int i = 0; i < b.width() * b.height(); ++i) {
        // Pixel i gets colour i / 2, so colour k fills pixels 2k and 2k + 1; from pixel 2(n - 1)
        // on, the last colour fills the rest, and the count stays exactly n.
        const int k = std::min(i / 2, n - 1);
        // Colour k splits into k % 7, k / 7 % 7 and k / 49, which together determine k, so no two
        // colours coincide; k = 50 gives (36, 0, 40). Blue stays within 255 up to k = 342.
        b.setPixelColor(i % b.width(), i / b.width(), QColor(k % 7 * 36, k / 7 % 7 * 36, k / 49 * 40));
    }
    return b;
}

// Smooth, with far more than 256 colours.
QImage verlauf(int w = 200, int h = 150)
{
    QImage b(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixelColor(x, y, QColor(x * 255 / w, y * 255 / h, (x + y) * 255 / (w + h)));
    return b;
}

// Pseudo-random colours, which no encoder packs small.
QImage rauschen(int w, int h)
{
    QImage b(w, h, QImage::Format_BGR888);
    // A fixed seed makes the noise the same on every run, so a failure can be reproduced.
    uint32_t z = 12345;
    for (int y = 0; y < h; ++y) {
        // Bytes go straight into each scan line, w * 3 of them, so every channel of every pixel is
        // drawn from the generator.
        uchar *p = b.scanLine(y);
        for (int i = 0; i < w * 3; ++i) {
            // One step of a linear congruential generator with 32-bit wrap-around; only the top
            // byte is used, since the low bits of such a generator repeat with short periods.
            z = z * 1103515245u + 12345u;
            p[i] = uchar(z >> 24);
        }
    }
    return b;
}

int farbanzahl(const QImage &b)
{
    // A set keeps each QRgb once, so its size is the number of distinct colours; for an indexed
    // picture pixel() gives the palette colour, so palette entries that repeat a colour count
    // once.
    std::set<QRgb> f;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            f.insert(b.pixel(x, y));
    return int(f.size());
}

using Schreiber = std::function<bool(QIODevice &, const QImage &)>;

// The temporary directory is created for each test and removed with the fixture, so files from one
// test never reach another.
class Bildschreiber : public ::testing::Test {
protected:
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void; a failed open still returns the path, and reading it back then fails in the
    // caller.
    QString schreiben(const Schreiber &s, const QImage &bild, const QString &name)
    {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(s(f, bild)) << name.toStdString();
        // The QFile closes when the method returns, so the written bytes are in the file before
        // the caller reads the path.
        return pfad;
    }
    QTemporaryDir ordner;
};

// One writer under test: the file name, whose suffix also guides QImage's reader, the call with
// its fixed options, and whether pixels must match.
struct Formatfall {
    const char *name;
    Schreiber schreiber;
    bool genau; // pixels equal on a picture of few colours
};

// The 4-bit BMP and the GIF can count as exact only because the test pictures have at most 16
// colours; JPEG is lossy and is held to a psnr bound instead.
const Formatfall formatfaelle[] = {
    {"a.bmp", [](QIODevice &d, const QImage &b) { return bmp_schreiben(d, b, 24); }, true},
    {"b.bmp", [](QIODevice &d, const QImage &b) { return bmp_schreiben(d, b, 8); }, true},
    {"c.bmp", [](QIODevice &d, const QImage &b) { return bmp_schreiben(d, b, 4); }, true},
    {"a.png", [](QIODevice &d, const QImage &b) { return png_schreiben(d, b, 1); }, true},
    {"b.png", [](QIODevice &d, const QImage &b) { return png_schreiben(d, b, 9); }, true},
    {"a.tif", [](QIODevice &d, const QImage &b) { return tiff_schreiben(d, b); }, true},
    {"a.gif", [](QIODevice &d, const QImage &b) { return gif_schreiben(d, b); }, true},
    {"a.jpg", [](QIODevice &d, const QImage &b) { return jpeg_schreiben(d, b, 90, false); }, false},
};

} // namespace

// Every writer's file reads back as the picture: exactly where no colour is lost, within a
// bound for JPEG. The source's pixel order (BGR, RGB, 32 bit) does not matter.
TEST_F(Bildschreiber, DateienGebenDasBildZurueck)
{
    // The same drawing in three pixel layouts; each writer must read back as the same picture from
    // all of them.
    for (const QImage::Format format : {QImage::Format_BGR888, QImage::Format_RGB888, QImage::Format_RGB32}) {
        const QImage bild = zeichnung().convertToFormat(format);
        for (const Formatfall &f : formatfaelle) {
            const QString pfad = schreiben(f.schreiber, bild, QString::fromLatin1(f.name));
            // QImage reads the file on its own, without the writer's help, so the check covers
            // what any reader of the format sees.
            const QImage gelesen(pfad);
            // ASSERT ends the test here, since comparing size or pixels of a null image would only
            // add more failures.
            ASSERT_FALSE(gelesen.isNull()) << f.name;
            EXPECT_EQ(gelesen.size(), bild.size()) << f.name;
            if (f.genau)
                EXPECT_TRUE(gleiche_pixel(gelesen, bild)) << f.name << " " << format;
            else
                EXPECT_GT(psnr(gelesen, bild), 20) << f.name << " " << format;
        }
    }
}

// One pixel is a picture too.
TEST_F(Bildschreiber, EinPixel)
{
    // A 1 x 1 picture gives the smallest rows: one 24-bit pixel is 3 bytes, padded to 4 in a BMP.
    QImage bild(1, 1, QImage::Format_BGR888);
    bild.fill(QColor(10, 20, 30));
    for (const Formatfall &f : formatfaelle) {
        const QImage gelesen(schreiben(f.schreiber, bild, QString::fromLatin1(f.name)));
        // Only the size is checked for JPEG, whose single pixel may shift in colour.
        ASSERT_EQ(gelesen.size(), QSize(1, 1)) << f.name;
        if (f.genau)
            EXPECT_TRUE(gleiche_pixel(gelesen, bild)) << f.name;
    }
}

// 256 and 16 colours: a picture of no more keeps them exactly; beyond that the palette is
// chosen and the picture stays close.
TEST_F(Bildschreiber, PaletteGenauOderGewaehlt)
{
    struct Fall {
        int farben, grenze;
        bool genau;
    } faelle[] = {{256, 256, true}, {257, 256, false}, {16, 16, true}, {17, 16, false}, {2, 16, true}};
    for (const Fall &f : faelle) {
        const QImage bild = farbig(f.farben);
        // Guards the helper: if farbig gave fewer colours, the exact cases would prove nothing.
        ASSERT_EQ(farbanzahl(bild), f.farben);
        const QImage index = palettenbild(bild, f.grenze);
        ASSERT_EQ(index.format(), QImage::Format_Indexed8);
        EXPECT_LE(index.colorCount(), f.grenze);
        EXPECT_EQ(gleiche_pixel(index, bild), f.genau) << f.farben;
        // Even a chosen palette must stay close, psnr above 20 in every case.
        EXPECT_GT(psnr(index, bild), 20) << f.farben;
    }
    const QImage glatt = verlauf();
    // The gradient has far more than 256 colours, so only the palette choice is checked, with a
    // stricter bound of 30.
    EXPECT_GT(psnr(palettenbild(glatt, 256), glatt), 30);
}

// Black below luma 128 of (77 R + 151 G + 28 B) div 256.
TEST_F(Bildschreiber, SchwarzweissNachLuma)
{
    struct Fall {
        QColor farbe;
        bool schwarz;
    } faelle[] = {{QColor(127, 127, 127), true}, {QColor(128, 128, 128), false},
                  {QColor(255, 0, 0), true},     {QColor(0, 255, 0), false},
                  {QColor(0, 0, 255), true},     {QColor(255, 255, 0), false},
                  {QColor(0, 0, 0), true},       {QColor(255, 255, 255), false}};
    // One pixel per case in a single row. Through the formula: grey 127 gives 256 * 127 / 256 =
    // 127, black; grey 128 gives 128, white; red gives 77 * 255 / 256 = 76, green 150, blue 27,
    // yellow 227.
    QImage bild(int(std::size(faelle)), 1, QImage::Format_BGR888);
    for (int i = 0; i < bild.width(); ++i)
        bild.setPixelColor(i, 0, faelle[i].farbe);
    const QImage sw = schwarzweissbild(bild);
    // The BMP is written from the colour picture, not from sw, so the 1-bit writer must apply the
    // same threshold by itself.
    const QImage gelesen(schreiben([](QIODevice &d, const QImage &b) { return bmp_schreiben(d, b, 1); },
                                   bild, QStringLiteral("sw.bmp")));
    ASSERT_EQ(gelesen.width(), bild.width());
    for (int i = 0; i < bild.width(); ++i) {
        const QRgb erwartet = faelle[i].schwarz ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        EXPECT_EQ(sw.pixel(i, 0), erwartet) << i;
        EXPECT_EQ(gelesen.pixel(i, 0), erwartet) << i;
    }
}

// identify: size, class and depth of each BMP; the monochrome one has the two-entry palette.
TEST_F(Bildschreiber, BmpTiefenLautIdentify)
{
    // The text orakel returns for identify -verbose is searched for the expected lines.
    ORAKEL(identify, "identify");
    const QImage bild = zeichnung();
    struct Fall {
        int bits;
        const char *klasse, *tiefe;
    } faelle[] = {{24, "Class: DirectClass", "Depth: 8-bit"},
                  {8, "Class: PseudoClass", "Depth: 8"},
                  {4, "Class: PseudoClass", "Depth: 4"},
                  {1, "Type: Bilevel", "Depth: 1-bit"}};
    for (const Fall &f : faelle) {
        const QString pfad = schreiben([&](QIODevice &d, const QImage &b) { return bmp_schreiben(d, b, f.bits); },
                                       bild, QStringLiteral("t%1.bmp").arg(f.bits));
        const QString aus = orakel(identify, {QStringLiteral("-verbose"), pfad});
        // 61x37 is the default size of zeichnung.
        for (const char *zeile : {"Geometry: 61x37+0+0", f.klasse, f.tiefe})
            EXPECT_TRUE(aus.contains(QLatin1String(zeile))) << f.bits << " " << zeile << "\n" << aus.toStdString();
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // 54 bytes are the 14-byte file header and the 40-byte info header; offset 28 is the info
        // header's bit count, at 14 + 14.
        const QByteArray kopf = datei.read(54);
        // All four depths fit the low byte, so one byte of the two-byte field suffices.
        EXPECT_EQ(uchar(kopf[28]), f.bits);
        if (f.bits == 1) {
            // The 1-bit palette is checked in order: entry 0 black, entry 1 white.
            for (const char *zeile : {"Colormap entries: 2", "0: (0,0,0)", "1: (255,255,255)"})
                EXPECT_TRUE(aus.contains(QLatin1String(zeile))) << zeile << "\n" << aus.toStdString();
        }
    }
}

// pngcheck: a valid file, and zlib's level class in the stream header.
TEST_F(Bildschreiber, PngStufenLautPngcheck)
{
    ORAKEL(pngcheck, "pngcheck");
    struct Fall {
        int stufe;
        const char *klasse;
    } faelle[] = {{1, "superfast compression"}, {5, "fast compression"}, {9, "maximum compression"}};
    for (const Fall &f : faelle) {
        const QString pfad = schreiben([&](QIODevice &d, const QImage &b) { return png_schreiben(d, b, f.stufe); },
                                       verlauf(), QStringLiteral("s%1.png").arg(f.stufe));
        const QString aus = orakel(pngcheck, {QStringLiteral("-v"), pfad});
        EXPECT_TRUE(aus.contains(QStringLiteral("No errors detected"))) << aus.toStdString();
        EXPECT_TRUE(aus.contains(QLatin1String(f.klasse))) << f.stufe << aus.toStdString();
        // verlauf has no alpha, so the file holds three 8-bit channels.
        EXPECT_TRUE(aus.contains(QStringLiteral("200 x 150 image, 24-bit RGB"))) << aus.toStdString();
    }
}

// identify estimates the quality from the tables; greyscale is one Gray component.
TEST_F(Bildschreiber, JpegQualitaetUndGraustufen)
{
    ORAKEL(identify, "identify");
    const QImage bild = verlauf();
    // Starts high so the first colour quality passes the falling-psnr check.
    double vorher = 1e9;
    // Qualities descend, so each psnr must be no higher than the one before.
    for (const int q : {100, 90, 80, 60, 30}) {
        for (const bool grau : {false, true}) {
            const QString pfad = schreiben([&](QIODevice &d, const QImage &b) { return jpeg_schreiben(d, b, q, grau); },
                                           bild, QStringLiteral("q%1%2.jpg").arg(q).arg(grau));
            // ImageMagick format escapes: estimated quality, colour space, channels and size on
            // one line.
            const QString aus = orakel(identify, {QStringLiteral("-format"), QStringLiteral("%Q %[colorspace] %[channels] %wx%h"), pfad});
            // A grey file must name Gray and gray, a colour file sRGB and srgb, and identify's
            // estimate must equal the quality written.
            EXPECT_EQ(aus.trimmed(), QStringLiteral("%1 %2 200x150").arg(q).arg(grau ? QStringLiteral("Gray gray")
                                                                                       : QStringLiteral("sRGB srgb")));
            QImageReader leser(pfad);
            const QImage gelesen = leser.read();
            EXPECT_EQ(gelesen.isGrayscale(), grau);
            // Only colour files are compared with the colour source; a grey file has dropped the
            // colour, which psnr against that source would count as loss.
            if (!grau) {
                const double p = psnr(gelesen, bild);
                EXPECT_GT(p, 30) << q;
                EXPECT_LE(p, vorher) << q; // less quality, more loss
                vorher = p;
            }
        }
    }
}

// tiffinfo must name 200 x 150, LZW and three 8-bit RGB samples in one plane; the file must also
// read back pixel for pixel, as LZW loses nothing.
TEST_F(Bildschreiber, TiffLautTiffinfo)
{
    ORAKEL(tiffinfo, "tiffinfo");
    const QString pfad = schreiben([](QIODevice &d, const QImage &b) { return tiff_schreiben(d, b); },
                                   verlauf(), QStringLiteral("a.tif"));
    const QString aus = orakel(tiffinfo, {pfad});
    for (const char *zeile : {"Image Width: 200 Image Length: 150", "Bits/Sample: 8", "Compression Scheme: LZW",
                              "Photometric Interpretation: RGB color", "Samples/Pixel: 3",
                              "Planar Configuration: single image plane"})
        EXPECT_TRUE(aus.contains(QLatin1String(zeile))) << zeile << "\n" << aus.toStdString();
    // Any line of tiffinfo containing Error fails the test.
    EXPECT_FALSE(aus.contains(QStringLiteral("Error"))) << aus.toStdString();
    // verlauf is deterministic, so a second call gives the same picture to compare with.
    EXPECT_TRUE(gleiche_pixel(QImage(pfad), verlauf()));
}

// giftext: one image with a global colour map of at most 256 entries (2^BitsPerPixel), also for
// many colours.
TEST_F(Bildschreiber, GifLautGiftext)
{
    ORAKEL(giftext, "giftext");
    // Five colours and a gradient: the second makes the writer choose a palette.
    for (const auto &[name, bild] : {std::pair{"wenig.gif", zeichnung()}, std::pair{"viel.gif", verlauf()}}) {
        const QString pfad = schreiben([](QIODevice &d, const QImage &b) { return gif_schreiben(d, b); }, bild,
                                       QString::fromLatin1(name));
        const QString aus = orakel(giftext, {pfad});
        // BitsPerPixel n means a global colour map of 2^n entries; at most 8 keeps it within 256.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("BitsPerPixel = (\\d+)")).match(aus);
        EXPECT_TRUE(aus.contains(QStringLiteral("Width = %1, Height = %2").arg(bild.width()).arg(bild.height())))
            << aus.toStdString();
        ASSERT_TRUE(m.hasMatch()) << aus.toStdString();
        EXPECT_LE(m.captured(1).toInt(), 8);
        EXPECT_TRUE(aus.contains(QStringLiteral("Has Global Color Map"))) << aus.toStdString();
        EXPECT_TRUE(aus.contains(QStringLiteral("GIF file terminated normally"))) << aus.toStdString();
        const QImage gelesen(pfad);
        // Whatever Qt reads back fits in the one map.
        EXPECT_LE(farbanzahl(gelesen), 256);
        // The gradient must stay close even after reduction to at most 256 colours.
        EXPECT_GT(psnr(gelesen, bild), 30) << name;
    }
}

// The resolution each writer states, as Qt's readers take it back: 300 DPI is 11811 pixels
// per metre; without one, BMP and PNG state none (Qt then reads its own default).
TEST_F(Bildschreiber, AufloesungImKopf)
{
    // A small picture; only the resolution in the header matters here.
    const QImage bild = rauschen(40, 30);
    // Qt's default resolution for a new image; a file stating none must read back with this value.
    const int standard = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    const struct {
        const char *name;
        std::function<bool(QIODevice &, const QImage &, double)> schreiber;
    } faelle[] = {
        {"a.bmp", [](QIODevice &d, const QImage &b, double dpi) { return bmp_schreiben(d, b, 24, dpi); }},
        {"b.bmp", [](QIODevice &d, const QImage &b, double dpi) { return bmp_schreiben(d, b, 1, dpi); }},
        {"a.png", [](QIODevice &d, const QImage &b, double dpi) { return png_schreiben(d, b, 5, dpi); }},
        {"a.jpg", [](QIODevice &d, const QImage &b, double dpi) { return jpeg_schreiben(d, b, 90, true, dpi); }},
        {"a.tif", [](QIODevice &d, const QImage &b, double dpi) { return tiff_schreiben(d, b, dpi); }},
    };
    for (const auto &f : faelle) {
        // 300 DPI is 300 / 0.0254 = 11811.02 pixels per metre, 72 DPI is 2834.6; Qt returns whole
        // numbers, hence the tolerance of 1.
        for (const double dpi : {300.0, 72.0}) {
            const QImage gelesen(schreiben([&](QIODevice &d, const QImage &b) { return f.schreiber(d, b, dpi); }, bild,
                                           QString::fromLatin1(f.name)));
            EXPECT_NEAR(gelesen.dotsPerMeterX(), dpi / 0.0254, 1) << f.name << " " << dpi;
            EXPECT_NEAR(gelesen.dotsPerMeterY(), dpi / 0.0254, 1) << f.name << " " << dpi;
        }
    }
    for (const char *name : {"c.bmp", "c.png"}) {
        const QImage gelesen(schreiben([&](QIODevice &d, const QImage &b) {
            // The two writers are picked by suffix inside one lambda, both called without the
            // resolution argument.
            return QByteArray(name).endsWith("bmp") ? bmp_schreiben(d, b, 24) : png_schreiben(d, b, 5);
        }, bild, QString::fromLatin1(name)));
        EXPECT_EQ(gelesen.dotsPerMeterX(), standard) << name;
    }
}

// A device that refuses bytes, at once or midway, makes every writer fail cleanly.
TEST_F(Bildschreiber, GeraetVerweigert)
{
    // A write-only device with a fixed allowance of bytes, shared by all writes to it.
    class Begrenzt : public QIODevice {
    public:
        // Opened in the constructor, so writers see an open device and their writes reach
        // writeData.
        explicit Begrenzt(qint64 platz) : platz_(platz) { open(QIODevice::WriteOnly); }

    protected:
        // Reading is refused; the device is only written to.
        qint64 readData(char *, qint64) override { return -1; }
        qint64 writeData(const char *, qint64 n) override
        {
            // A write that does not fit whole is refused entirely with -1, not taken in part: with
            // 100 bytes left, a 120-byte write fails and none of it counts.
            if (n > platz_)
                return -1;
            platz_ -= n;
            return n;
        }

    private:
        qint64 platz_;
    };
    // Each format once; the order gives k in the failure message.
    const Schreiber alle[] = {
        [](QIODevice &d, const QImage &b) { return bmp_schreiben(d, b, 24); },
        [](QIODevice &d, const QImage &b) { return bmp_schreiben(d, b, 8); },
        [](QIODevice &d, const QImage &b) { return png_schreiben(d, b, 9); },
        [](QIODevice &d, const QImage &b) { return jpeg_schreiben(d, b, 100, false); },
        [](QIODevice &d, const QImage &b) { return gif_schreiben(d, b); },
        [](QIODevice &d, const QImage &b) { return tiff_schreiben(d, b); },
    };
    // 200 x 150 noise is 90000 bytes of raw pixels.
    const QImage bild = rauschen(200, 150);
    // 0 refuses the first byte; 100 and 20000 let writes through until the allowance runs out, so
    // failures midway are reached.
    for (const qint64 platz : {qint64(0), qint64(100), qint64(20000)}) {
        int k = 0;
        for (const Schreiber &s : alle) {
            // A new device for each writer, so each starts with the full allowance.
            Begrenzt geraet(platz);
            EXPECT_FALSE(s(geraet, bild)) << k << " " << platz;
            ++k;
        }
    }
    // A null picture writes nothing.
    QBuffer puffer;
    // The buffer accepts everything, so a failure here comes from the null picture, not the
    // device.
    puffer.open(QIODevice::WriteOnly);
    for (const Schreiber &s : alle)
        EXPECT_FALSE(s(puffer, QImage()));
    // The BMP writer must refuse a depth of 16 bits.
    EXPECT_FALSE(bmp_schreiben(puffer, bild, 16));
}
