// CAD drawings as pictures: the extents of what is drawn, the picture on an image against the
// model's geometry, the same picture through an EMF and the metafile player, and the render
// size the picture import asks for.
#include "exchange/cadbild.h"
#include "platform/canvas.h"
#include "render/metafile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

QByteArray dxf(const QByteArray &elemente, const QByteArray &tabellen = {}, const QByteArray &bloecke = {})
{
    return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n" + tabellen + "0\nENDTAB\n0\nENDSEC\n" +
           "0\nSECTION\n2\nBLOCKS\n" + bloecke + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + elemente +
           "0\nENDSEC\n0\nEOF\n";
}

bool bild_aus(const QByteArray &daten, TCadbild &bild, QString &fehler)
{
    TDxfZeichnung z;
    if (!dxf_lesen(daten, z, fehler))
        return false;
    return bild.uebernehmen(std::move(z), fehler);
}

// The extents are those of what is drawn: arcs by their sweep, bulges by their arcs, layers
// that are off or frozen left out, inserts with their transform.
TEST(Cadbild, AusdehnungDesGezeichneten)
{
    const struct {
        const char *name;
        QByteArray elemente;
        double minx, miny, maxx, maxy;
        QByteArray bloecke;
    } faelle[] = {
        {"Linie", "0\nLINE\n8\n0\n10\n1\n20\n2\n11\n5\n21\n-3\n", 1, -3, 5, 2, {}},
        {"Kreis", "0\nCIRCLE\n8\n0\n10\n10\n20\n10\n40\n4\n", 6, 6, 14, 14, {}},
        // 30 to 120 degrees: the top lies inside the sweep, the right end is the start point.
        {"Bogen", "0\nARC\n8\n0\n10\n0\n20\n0\n40\n10\n50\n30\n51\n120\n", 10 * std::cos(2 * pi / 3), 5,
         10 * std::cos(pi / 6), 10, {}},
        {"Bogen über 0 Grad", "0\nARC\n8\n0\n10\n0\n20\n0\n40\n10\n50\n300\n51\n60\n", 5, -10 * std::sin(pi / 3), 10,
         10 * std::sin(pi / 3), {}},
        // A half circle below the chord from (0, 0) to (20, 0).
        {"Wölbung", "0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n0\n20\n0\n42\n1\n10\n20\n20\n0\n", 0, -10, 20, 0, {}},
        {"Ellipse gedreht", "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n10\n40\n0.5\n41\n0\n42\n6.283185307179586\n", -5,
         -10, 5, 10, {}},
        {"Fläche", "0\nSOLID\n8\n0\n10\n0\n20\n0\n11\n4\n21\n0\n12\n0\n22\n3\n13\n4\n23\n3\n", 0, 0, 4, 3, {}},
        {"Ebene aus und gefroren",
         "0\nLINE\n8\nAUS\n10\n-100\n20\n-100\n11\n100\n21\n100\n0\nLINE\n8\nEIS\n10\n-50\n20\n0\n11\n0\n21\n0\n"
         "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n",
         0, 0, 1, 1, {}},
        {"Einfügung skaliert", "0\nINSERT\n8\n0\n2\nB\n10\n100\n20\n0\n41\n2\n42\n3\n", 100, 0, 102, 3,
         "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n"},
    };
    const QByteArray ebenen = "0\nLAYER\n2\nAUS\n70\n0\n62\n-7\n6\nCONTINUOUS\n"
                              "0\nLAYER\n2\nEIS\n70\n1\n62\n7\n6\nCONTINUOUS\n";
    for (const auto &f : faelle) {
        TCadbild bild;
        QString fehler;
        ASSERT_TRUE(bild_aus(dxf(f.elemente, ebenen, f.bloecke), bild, fehler)) << f.name << fehler.toStdString();
        EXPECT_NEAR(bild.Minimum().x, f.minx, 1e-9) << f.name;
        EXPECT_NEAR(bild.Minimum().y, f.miny, 1e-9) << f.name;
        EXPECT_NEAR(bild.Maximum().x, f.maxx, 1e-9) << f.name;
        EXPECT_NEAR(bild.Maximum().y, f.maxy, 1e-9) << f.name;
    }
}

// A drawing of every kind, 100 x 100 mm from (0, 0), drawn 2 pixels per millimetre.
const QByteArray probe = dxf(
    // red base line, green circle, blue arc from 0 to 90 degrees
    "0\nLINE\n8\n0\n62\n1\n10\n0\n20\n0\n11\n100\n21\n0\n"
    "0\nCIRCLE\n8\n0\n62\n3\n10\n30\n20\n30\n40\n15\n"
    "0\nARC\n8\n0\n62\n5\n10\n50\n20\n50\n40\n40\n50\n0\n51\n90\n"
    // a magenta polyline with a half circle bulging down from (60, 100) to (100, 100)
    "0\nLWPOLYLINE\n8\n0\n62\n6\n90\n3\n70\n0\n10\n0\n20\n100\n10\n60\n20\n100\n42\n1\n10\n100\n20\n100\n"
    // a filled red square given in the order 1, 2, 4, 3
    "0\nSOLID\n8\n0\n62\n1\n10\n60\n20\n10\n11\n80\n21\n10\n12\n60\n22\n30\n13\n80\n23\n30\n");

using TFormel = std::function<TDxfPunkt(double)>;

// Whether a pixel of the colour lies within d pixels of (x, y).
bool farbe_nahe(const QImage &b, double x, double y, QRgb farbe, int d)
{
    for (int dy = -d; dy <= d; ++dy)
        for (int dx = -d; dx <= d; ++dx) {
            const int px = int(std::lround(x)) + dx, py = int(std::lround(y)) + dy;
            if (b.rect().contains(px, py) && (b.pixel(px, py) & 0xFFFFFF) == (farbe & 0xFFFFFF))
                return true;
        }
    return false;
}

QImage auf_bild(const TCadbild &bild, int seite)
{
    QImage b(seite + 1, seite + 1, QImage::Format_RGB32);
    b.fill(Qt::white);
    TCanvas c(&b);
    bild.zeichnen(c, 0, 0, seite, seite);
    c.End();
    return b;
}

// Every curve of the model, sampled, has its colour on the picture where the geometry puts
// it; the arc's missing quarters, the bulge's other side and the square's outside stay white.
void wie_das_modell(const QImage &b, double o, double s, int toleranz, const std::string &was)
{
    auto px = [&](TDxfPunkt p) { return TDxfPunkt{o + p.x * s, o + (100 - p.y) * s}; };
    const struct {
        const char *name;
        TFormel kurve;
        double t0, t1;
        QRgb farbe;
    } kurven[] = {
        {"Linie", [](double t) { return TDxfPunkt{t, 0}; }, 0, 99, qRgb(255, 0, 0)},
        {"Kreis", [](double t) { return TDxfPunkt{30 + 15 * std::cos(t), 30 + 15 * std::sin(t)}; }, 0, 2 * pi,
         qRgb(0, 255, 0)},
        {"Bogen", [](double t) { return TDxfPunkt{50 + 40 * std::cos(t), 50 + 40 * std::sin(t)}; }, 0.02, pi / 2 - 0.02,
         qRgb(0, 0, 255)},
        {"Polylinie", [](double t) { return TDxfPunkt{t, 100}; }, 0.5, 59.5, qRgb(255, 0, 255)},
        {"Wölbung", [](double t) { return TDxfPunkt{80 + 20 * std::cos(t), 100 + 20 * std::sin(t)}; }, pi + 0.02,
         2 * pi - 0.02, qRgb(255, 0, 255)},
    };
    for (const auto &k : kurven)
        for (int i = 0; i <= 200; ++i) {
            const TDxfPunkt p = px(k.kurve(k.t0 + (k.t1 - k.t0) * i / 200));
            ASSERT_TRUE(farbe_nahe(b, p.x, p.y, k.farbe, toleranz)) << was << " " << k.name << " bei " << p.x << ", " << p.y;
        }
    const QRgb weiss = qRgb(255, 255, 255);
    const TDxfPunkt leer[] = {{50 - 28.28, 50 + 28.28}, {30, 30}, {80, 95}, {55, 20}, {85, 20}, {70, 35}};
    for (const TDxfPunkt &p : leer) {
        const TDxfPunkt q = px(p);
        EXPECT_EQ(b.pixel(int(q.x), int(q.y)), weiss) << was << " frei bei " << p.x << ", " << p.y;
    }
    const TDxfPunkt innen = px({70, 20});
    EXPECT_EQ(b.pixel(int(innen.x), int(innen.y)), qRgb(255, 0, 0)) << was << " Fläche";
}

TEST(Cadbild, AufDemBildWieImModell)
{
    TCadbild bild;
    QString fehler;
    ASSERT_TRUE(bild_aus(probe, bild, fehler)) << fehler.toStdString();
    ASSERT_NEAR(bild.Breite(), 100, 1e-9);
    ASSERT_NEAR(bild.Hoehe(), 100, 1e-9);
    wie_das_modell(auf_bild(bild, 200), 0, 2, 1, "direkt");
}

// Solids and 3D faces as the import makes them: an arrowhead of three corners (its first and
// third sharing x) filled, a 3D face as its edges only, the hidden one left out.
TEST(Cadbild, FlaechenWieDerImport)
{
    TCadbild bild;
    QString fehler;
    ASSERT_TRUE(bild_aus(dxf("0\nSOLID\n8\n0\n62\n1\n10\n30\n20\n40\n11\n0\n21\n50\n12\n30\n22\n60\n13\n30\n23\n60\n"
                             "0\n3DFACE\n8\n0\n62\n5\n10\n50\n20\n10\n11\n90\n21\n10\n12\n90\n22\n50\n13\n50\n23\n50\n"
                             "70\n8\n"),
                         bild, fehler))
        << fehler.toStdString();
    ASSERT_NEAR(bild.Breite(), 90, 1e-9);
    const QImage b = auf_bild(bild, 180);
    auto farbe = [&](double x, double y) { return b.pixel(int(std::lround(x * 2)), int(std::lround((60 - y) * 2))); };
    const QRgb rot = qRgb(255, 0, 0), blau = qRgb(0, 0, 255), weiss = qRgb(255, 255, 255);
    EXPECT_EQ(farbe(20, 50), rot);
    EXPECT_EQ(farbe(70, 30), weiss) << "Innen der 3D-Fläche";
    for (const auto &[x, y] : {std::pair{70.0, 10.0}, std::pair{90.0, 30.0}, std::pair{70.0, 50.0}})
        EXPECT_TRUE(farbe_nahe(b, x * 2, (60 - y) * 2, blau, 1)) << x << ", " << y;
    EXPECT_FALSE(farbe_nahe(b, 50 * 2, (60 - 30) * 2, blau, 1)) << "verdeckte Kante";
}

// The EMF of the picture holds its frame at 96 dpi and, played by the metafile player, gives
// the same picture as drawing it directly, lines on the extents included.
TEST(Cadbild, EmfGibtDasselbeBild)
{
    TCadbild bild;
    QString fehler;
    ASSERT_TRUE(bild_aus(probe, bild, fehler)) << fehler.toStdString();
    const QByteArray emf = bild.emf(800000, 800000);
    ASSERT_EQ(metafileformat(emf), TMetafileformat::emf);
    double b = 0, h = 0;
    ASSERT_TRUE(metafilegroesse(emf, b, h));
    EXPECT_NEAR(b, 800000 * 2540.0 / 96, 1);
    EXPECT_NEAR(h, 800000 * 2540.0 / 96, 1);

    QImage ziel(201, 201, QImage::Format_RGB32);
    ziel.fill(Qt::white);
    TCanvas c(&ziel);
    TMetafilebericht bericht;
    ASSERT_TRUE(metafile_abspielen(c, emf, 0, 0, 200, 0, 0, 200, &bericht));
    c.End();
    EXPECT_EQ(bericht.uebersprungen, 0);
    EXPECT_FALSE(bericht.abgebrochen);
    // Within the frame's rim of half a percent; circles are boxes rounded at both scales.
    wie_das_modell(ziel, 200 * 0.005, 200 * (0.99 - 1 / 800000.0) / 100, 2, "EMF");

    EXPECT_TRUE(bild.emf(0, 10).isEmpty());
}

// Texts stand where their alignment puts them: a left-aligned text right of its point, a
// right-aligned one left of it, a vertical one above it.
TEST(Cadbild, TexteNachAusrichtung)
{
    const QByteArray elemente =
        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n100\n"
        "0\nTEXT\n8\n0\n62\n1\n10\n10\n20\n80\n40\n5\n1\nLINKS\n"
        "0\nTEXT\n8\n0\n62\n5\n10\n0\n20\n0\n40\n5\n1\nRECHTS\n72\n2\n11\n90\n21\n60\n"
        "0\nTEXT\n8\n0\n62\n3\n10\n20\n20\n10\n40\n5\n50\n90\n1\nHOCH\n";
    TCadbild bild;
    QString fehler;
    ASSERT_TRUE(bild_aus(dxf(elemente), bild, fehler)) << fehler.toStdString();
    const QImage b = auf_bild(bild, 200);
    // Box of the pixels of a colour.
    auto kasten = [&b](QRgb farbe) {
        QRect r;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) == farbe)
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect links = kasten(qRgb(255, 0, 0)), rechts = kasten(qRgb(0, 0, 255)), hoch = kasten(qRgb(0, 255, 0));
    ASSERT_FALSE(links.isEmpty());
    ASSERT_FALSE(rechts.isEmpty());
    ASSERT_FALSE(hoch.isEmpty());
    // Capitals 5 mm high: 10 pixels, the baseline at the point.
    EXPECT_NEAR(links.left(), 20, 2);
    EXPECT_NEAR(links.bottom(), 40, 2);
    EXPECT_NEAR(links.height(), 10, 2);
    EXPECT_GT(links.width(), 40);
    EXPECT_NEAR(rechts.right(), 180, 2);
    EXPECT_NEAR(rechts.bottom(), 80, 2);
    EXPECT_NEAR(hoch.bottom(), 180, 2);
    EXPECT_NEAR(hoch.right(), 40, 2);
    EXPECT_GT(hoch.height(), hoch.width());
}

// A multi-line text wraps at its box: 40 mm wide, its red pixels stay within the box and one
// glyph, in several lines; without a width it runs on in one line.
TEST(Cadbild, MehrzeiligerTextBrichtAmKastenUm)
{
    const QByteArray text = "Ein langer Absatz, der in einem Kasten von vierzig Millimetern Breite "
                            "auf mehrere Zeilen umbrochen werden muss.";
    for (const double breite : {40.0, 0.0}) {
        SCOPED_TRACE(breite);
        const QByteArray elemente = "0\nLINE\n8\n0\n62\n5\n10\n0\n20\n0\n11\n100\n21\n100\n"
                                    "0\nMTEXT\n8\n0\n62\n1\n10\n0\n20\n90\n40\n2.5\n41\n" +
                                    QByteArray::number(breite) + "\n71\n1\n1\n" + text + "\n";
        TCadbild bild;
        QString fehler;
        ASSERT_TRUE(bild_aus(dxf(elemente), bild, fehler)) << fehler.toStdString();
        const QImage b = auf_bild(bild, 400); // 4 pixels a millimetre
        QRect rot;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) == qRgb(255, 0, 0))
                    rot |= QRect(x, y, 1, 1);
        ASSERT_FALSE(rot.isEmpty());
        if (breite > 0) {
            EXPECT_LE(rot.right(), (40 + 2.5) * 4);
            EXPECT_GT(rot.height(), 3 * 2.5 * 4);
        } else {
            EXPECT_GT(rot.right(), 60 * 4);
            EXPECT_LT(rot.height(), 2 * 2.5 * 4);
        }
    }
}

// What cannot become a picture says so in German: nothing drawable, inserts beyond the bound,
// an unreadable file. A file of no import format gives no message.
TEST(Cadbild, NichtsZuZeigenMeldet)
{
    const QByteArray viele = dxf("0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n70\n100000\n71\n1000\n44\n1\n45\n1\n", {},
                                 "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
                                 "0\nENDBLK\n");
    const struct {
        const char *name;
        QByteArray daten;
    } faelle[] = {
        {"leer", dxf({})},
        {"nur unsichtbar", dxf("0\nLINE\n8\nAUS\n10\n0\n20\n0\n11\n1\n21\n1\n", "0\nLAYER\n2\nAUS\n70\n0\n62\n-1\n")},
        {"zu viele Einfügungen", viele},
        {"kaputt", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n"},
    };
    QTemporaryDir ordner;
    for (const auto &f : faelle) {
        const QString datei = ordner.filePath(QStringLiteral("probe.DXF"));
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(f.daten);
        d.close();
        TCadbild bild;
        QString fehler;
        EXPECT_FALSE(bild.laden(datei, fehler)) << f.name;
        EXPECT_FALSE(fehler.isEmpty()) << f.name;
        EXPECT_EQ(bild.Breite(), 0) << f.name;
        EXPECT_TRUE(bild.emf(100, 100).isEmpty()) << f.name;
    }
    TCadbild bild;
    QString fehler;
    EXPECT_FALSE(bild.laden(ordner.filePath(QStringLiteral("notiz.txt")), fehler));
    EXPECT_TRUE(fehler.isEmpty());
}

// The longer side becomes the render size, the other keeps the proportion; a side that would
// round to nothing gives no size at all.
TEST(Cadbild, Rendergroesse)
{
    const struct {
        double w, h;
        int32_t breite, hoehe;
    } faelle[] = {
        {1200, 600, 800000, 400000}, {600, 1200, 400000, 800000}, {1, 1, 800000, 800000},
        {297, 210, 800000, 565657},  {0, 5, 0, 0},                {5, 0, 0, 0},
        {1, 1e-7, 0, 0},             {-3, 2, 0, 0},               {NAN, 1, 0, 0},
    };
    for (const auto &f : faelle) {
        int32_t b = -1, h = -1;
        cadbild_rendergroesse(f.w, f.h, 800000, b, h);
        EXPECT_EQ(b, f.breite) << f.w << " x " << f.h;
        EXPECT_EQ(h, f.hoehe) << f.w << " x " << f.h;
    }
}

// The shrink factor: 1 while a third of the pixels fits the sheet's millimetres, else the
// larger overshoot.
TEST(Cadbild, Schrumpffaktor)
{
    const struct {
        double breite, hoehe, f;
    } faelle[] = {
        {600, 300, 1},
        {1800, 300, 1800.0 / 3 / 297},
        {300, 900, 900.0 / 3 / 210},
        {891, 630, 1},
        {800000, 400000, 800000.0 / 3 / 297},
        {400000, 800000, 800000.0 / 3 / 210},
    };
    for (const auto &f : faelle)
        EXPECT_DOUBLE_EQ(cadbild_schrumpffaktor(f.breite, f.hoehe, 297, 210), f.f) << f.breite << " x " << f.hoehe;
}

// The box of the pixels that are not white.
QRect tinte(const QImage &b)
{
    QRect r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((b.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                r |= QRect(x, y, 1, 1);
    return r;
}

// How many ink pixels of a have no ink of b within d pixels.
int ohne_gegenstueck(const QImage &a, const QImage &b, int d)
{
    int fehlend = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                continue;
            bool da = false;
            for (int dy = -d; dy <= d && !da; ++dy)
                for (int dx = -d; dx <= d && !da; ++dx)
                    da = b.rect().contains(x + dx, y + dy) && (b.pixel(x + dx, y + dy) & 0xFFFFFF) != 0xFFFFFF;
            fehlend += !da;
        }
    return fehlend;
}

// The oracle's picture of the file (programm with its arguments writes it to png), and the
// file drawn as a picture with its extents on the box of the oracle's ink: every ink pixel of
// each has ink of the other within 2 pixels.
void wie_vorbild(const QString &programm, const QStringList &argumente, const QString &png, const QString &datei,
                 TCadformat format)
{
    QProcess p;
    p.start(programm, argumente);
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage vorbild = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(vorbild.isNull());
    const QRect box = tinte(vorbild);
    ASSERT_FALSE(box.isEmpty());

    TCadbild bild;
    QString fehler;
    ASSERT_TRUE(bild.laden(datei, format, fehler)) << fehler.toStdString();
    QImage eigen(vorbild.size(), QImage::Format_RGB32);
    eigen.fill(Qt::white);
    TCanvas c(&eigen);
    bild.zeichnen(c, box.left(), box.top(), box.width() - 1, box.height() - 1);
    c.End();
    EXPECT_EQ(ohne_gegenstueck(vorbild, eigen, 2), 0);
    EXPECT_EQ(ohne_gegenstueck(eigen, vorbild, 2), 0);
}

// A plot drawn as a picture lies within 2 pixels of the PNG hp2xx makes of it, both ways:
// the picture's extents put onto the box of hp2xx's ink.
TEST(Cadbild, PlotWieHp2xx)
{
    const QString hp2xx = QStandardPaths::findExecutable(QStringLiteral("hp2xx"));
    if (hp2xx.isEmpty())
        GTEST_SKIP() << "hp2xx fehlt";
    auto testplot = [](const char *name) {
        QFile f(QStringLiteral("/usr/share/doc/hp2xx/hp-tests/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Thin pens only: hp2xx draws pen widths in its device's millimetres whatever the scale.
    const struct {
        const char *name;
        QByteArray plot;
    } faelle[] = {
        {"Linien, Kreis, Bogen", "IN;SP1;PU0,0;PD4000,0,4000,2000,0,2000,0,0;PU2000,1000;CI800;PU0,0;PD4000,2000;"
                                 "PU1000,1500;AA1000,1000,120;PU3000,200;PD3500,600,3200,1800;SP0;"},
        {"at.hpg", testplot("at.hpg")},
        // HP-GL/2's default pen is 0.35 mm wide, hp2xx's 0.1 mm (its -p), and hp2xx takes no
        // PW: the plot gets hp2xx's width for the comparison.
        {"colors.hp", testplot("colors.hp").replace("IN;", "IN;PW0.1;")},
    };
    QTemporaryDir ordner;
    for (const auto &fall : faelle) {
        if (fall.plot.isEmpty())
            continue;
        SCOPED_TRACE(fall.name);
        const QString plot = ordner.filePath(QStringLiteral("plot.hp")), png = ordner.filePath(QStringLiteral("plot.png"));
        QFile f(plot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(fall.plot);
        f.close();
        wie_vorbild(hp2xx, {QStringLiteral("-m"), QStringLiteral("png"), QStringLiteral("-f"), png, plot}, png, plot,
                    TCadformat::hpgl);
    }
}

// An SVG drawn as a picture lies within 2 pixels of what rsvg-convert makes of it, both ways.
TEST(Cadbild, SvgWieRsvg)
{
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert fehlt";
    const QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\" viewBox=\"0 0 400 300\">"
        "<rect x=\"20\" y=\"20\" width=\"360\" height=\"260\" fill=\"none\" stroke=\"#000\"/>"
        "<circle cx=\"200\" cy=\"150\" r=\"80\" fill=\"none\" stroke=\"#f00\"/>"
        "<line x1=\"20\" y1=\"280\" x2=\"380\" y2=\"20\" stroke=\"#00f\"/>"
        "<path d=\"M 40 60 Q 120 10 200 60 T 360 60\" fill=\"none\" stroke=\"#080\"/>"
        "<polygon points=\"300,200 360,200 330,250\" fill=\"#fc0\"/>"
        "</svg>";
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("bild.svg")), png = ordner.filePath(QStringLiteral("bild.png"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(svg);
    f.close();
    wie_vorbild(rsvg, {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), png, datei}, png, datei,
                TCadformat::svg);
}

} // namespace
