// The metafile player on images and the recording canvas: figures at known places, straight,
// scaled and turned; the device context's rules; damaged and hostile files.
#include "metafileschreiber.h"
#include "rendertest.h"

#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "render/metafile.h"

#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr uint32_t rot = 0x0000FF, gruen = 0x00FF00, blau = 0xFF0000, grau = 0x808080;

QRgb px(const QImage &b, double x, double y) { return b.pixel(int(std::lround(x)), int(std::lround(y))) & 0xFFFFFF; }
constexpr QRgb q_rot = 0xFF0000, q_gruen = 0x00FF00, q_blau = 0x0000FF, q_weiss = 0xFFFFFF,
               q_schwarz = 0x000000, q_grau = 0x808080;

// Red rectangle (10,10)-(50,40), blue ellipse (60,10)-(90,40), green triangle, all with a black
// 1-pixel outline, in a frame of 100 x 100.
QByteArray emf_figuren()
{
    TEmfSchreiber e(100, 100);
    e.pinsel(1, 0, rot).waehlen(1).rechteck(10, 10, 50, 40);
    e.pinsel(2, 0, blau).waehlen(2).ellipse(60, 10, 90, 40);
    e.pinsel(3, 0, gruen).waehlen(3).poly(3, {{10, 60}, {50, 60}, {30, 95}});
    return e.fertig();
}

QByteArray wmf_figuren()
{
    TWmfSchreiber w(0, 0, 100, 100);
    w.fenster(0, 0, 100, 100);
    w.pinsel(0, rot).waehlen(0).rechteck(10, 10, 50, 40);
    w.pinsel(0, blau).waehlen(1).ellipse(60, 10, 90, 40);
    w.pinsel(0, gruen).waehlen(2).polygon({{10, 60}, {50, 60}, {30, 95}});
    return w.fertig();
}

// The target point of logical (x, y) in a 100 x 100 frame played into the corners.
QPointF abgebildet(const double e[6], double x, double y)
{
    return QPointF(e[0] + x / 100 * (e[2] - e[0]) + y / 100 * (e[4] - e[0]),
                   e[1] + x / 100 * (e[3] - e[1]) + y / 100 * (e[5] - e[1]));
}

// The corners of a square of side s centred on (cx, cy), turned by w degrees
// counter-clockwise on the screen.
void gedreht(double cx, double cy, double s, double w, double e[6])
{
    const double r = w * std::numbers::pi / 180, c = std::cos(r), n = std::sin(r);
    auto punkt = [&](double x, double y, double &ax, double &ay) {
        ax = cx + x * c + y * n;
        ay = cy - x * n + y * c;
    };
    punkt(-s / 2, -s / 2, e[0], e[1]);
    punkt(s / 2, -s / 2, e[2], e[3]);
    punkt(-s / 2, s / 2, e[4], e[5]);
}

QImage spielen(const QByteArray &daten, const double e[6], TMetafilebericht *b = nullptr, int groesse = 300)
{
    QImage bild = weisses_bild(groesse, groesse);
    TCanvas c(&bild);
    EXPECT_TRUE(metafile_abspielen(c, daten, e[0], e[1], e[2], e[3], e[4], e[5], b));
    c.End();
    return bild;
}

// Every pixel outside the parallelogram (one pixel of slack) is still white.
int pixel_ausserhalb(const QImage &b, const double e[6])
{
    const QPolygonF p({QPointF(e[0], e[1]), QPointF(e[2], e[3]),
                       QPointF(e[2] - e[0] + e[4], e[3] - e[1] + e[5]), QPointF(e[4], e[5])});
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            if ((b.pixel(x, y) & 0xFFFFFF) == q_weiss)
                continue;
            bool nah = false;
            for (int dy = -1; dy <= 1 && !nah; ++dy)
                for (int dx = -1; dx <= 1 && !nah; ++dx)
                    nah = p.containsPoint(QPointF(x + 0.5 + dx, y + 0.5 + dy), Qt::OddEvenFill);
            if (!nah)
                ++n;
        }
    return n;
}

struct Lage {
    const char *name;
    double e[6];
};

class Figuren : public ::testing::TestWithParam<Lage> {};

// Straight and doubled: each figure's inside has its colour, its edge the
// pen, and nothing lands outside the parallelogram.
TEST_P(Figuren, EmfUndWmfAnBekanntenStellen)
{
    const Lage &l = GetParam();
    for (const QByteArray &daten : {emf_figuren(), wmf_figuren()}) {
        SCOPED_TRACE(l.name);
        TMetafilebericht b;
        const QImage bild = spielen(daten, l.e, &b);
        EXPECT_EQ(b.uebersprungen, 0);
        EXPECT_FALSE(b.abgebrochen);
        EXPECT_EQ(px(bild, abgebildet(l.e, 30, 25).x(), abgebildet(l.e, 30, 25).y()), q_rot);
        EXPECT_EQ(px(bild, abgebildet(l.e, 75, 25).x(), abgebildet(l.e, 75, 25).y()), q_blau);
        EXPECT_EQ(px(bild, abgebildet(l.e, 30, 72).x(), abgebildet(l.e, 30, 72).y()), q_gruen);
        // Between the figures the picture keeps what lay below.
        EXPECT_EQ(px(bild, abgebildet(l.e, 55, 50).x(), abgebildet(l.e, 55, 50).y()), q_weiss);
        EXPECT_EQ(pixel_ausserhalb(bild, l.e), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lagen, Figuren,
    ::testing::Values(Lage{"gerade", {100, 100, 200, 100, 100, 200}},
                      Lage{"doppelt", {20, 20, 220, 20, 20, 220}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(Metafile, GeradeEinsZuEinsPixelgenau)
{
    const double e[6] = {100, 100, 200, 100, 100, 200};
    const QImage bild = spielen(emf_figuren(), e);
    // The rectangle's box excludes right and bottom: pen on 10..49 and 10..39.
    EXPECT_EQ(px(bild, 110, 110), q_schwarz);
    EXPECT_EQ(px(bild, 149, 139), q_schwarz);
    EXPECT_EQ(px(bild, 150, 125), q_weiss);
    EXPECT_EQ(px(bild, 111, 111), q_rot);
    EXPECT_EQ(px(bild, 148, 138), q_rot);
}

TEST(Metafile, GedrehtUmDreissigGrad)
{
    double e[6];
    gedreht(150, 150, 120, 30, e);
    for (const QByteArray &daten : {emf_figuren(), wmf_figuren()}) {
        const QImage bild = spielen(daten, e);
        EXPECT_EQ(px(bild, abgebildet(e, 30, 25).x(), abgebildet(e, 30, 25).y()), q_rot);
        EXPECT_EQ(px(bild, abgebildet(e, 75, 25).x(), abgebildet(e, 75, 25).y()), q_blau);
        EXPECT_EQ(px(bild, abgebildet(e, 30, 72).x(), abgebildet(e, 30, 72).y()), q_gruen);
        EXPECT_EQ(px(bild, abgebildet(e, 80, 80).x(), abgebildet(e, 80, 80).y()), q_weiss);
        EXPECT_EQ(pixel_ausserhalb(bild, e), 0);
        // The rectangle's corner lies on the turned edge, not where the straight one would be.
        EXPECT_EQ(px(bild, 100 + 12, 100 + 12), q_weiss);
    }
}

// A figure far larger than the frame is cut to the parallelogram, straight and turned.
TEST(Metafile, NichtsAusserhalbDesParallelogramms)
{
    TEmfSchreiber e(100, 100);
    e.pinsel(1, 0, grau).waehlen(1).rechteck(-100000, -100000, 100000, 100000);
    e.bewegen(-50000, 50).linie(50000, 50);
    TWmfSchreiber w(0, 0, 100, 100);
    w.fenster(0, 0, 100, 100).pinsel(0, grau).waehlen(0).rechteck(-32000, -32000, 32000, 32000);
    w.bewegen(-32000, 50).linie(32000, 50);
    double gerade[6] = {50, 60, 150, 60, 50, 160}, schraeg[6];
    gedreht(150, 150, 100, 30, schraeg);
    for (const QByteArray &daten : {e.fertig(), w.fertig()})
        for (const double *lage : {gerade, schraeg}) {
            const QImage bild = spielen(daten, lage);
            EXPECT_EQ(pixel_ausserhalb(bild, lage), 0);
            EXPECT_EQ(px(bild, abgebildet(lage, 20, 20).x(), abgebildet(lage, 20, 20).y()), q_grau);
        }
}

// The canvas's own clip holds as well: a partial repaint stays within its rectangle.
TEST(Metafile, AlterClipBleibtGrenze)
{
    QImage bild = weisses_bild(200, 200);
    TCanvas c(&bild);
    c.SetClipRect(Rect(0, 0, 60, 200));
    c.Pen.Color = clLime;
    TEmfSchreiber e(100, 100);
    e.pinsel(1, 0, grau).waehlen(1).rechteck(0, 0, 100, 100);
    metafile_abspielen(c, e.fertig(), 0, 0, 100, 0, 0, 100);
    // The canvas's state is back.
    EXPECT_TRUE(c.HatClip());
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 60, 200));
    EXPECT_EQ(c.Pen.Color, clLime);
    c.End();
    EXPECT_EQ(px(bild, 30, 50), q_grau);
    EXPECT_EQ(px(bild, 80, 50), q_weiss);
}

// Map modes, window and viewport, the world transform, saved states.
TEST(Metafile, AbbildungUndZustand)
{
    const double e[6] = {0, 0, 100, 0, 0, 100};
    {
        // 0.01 mm in y-up coordinates: 10 pixels per mm, so 500 units are 50 pixels.
        TEmfSchreiber s(100, 100);
        s.werte(17, {3}).pinsel(1, 0, rot).waehlen(1).rechteck(0, 0, 500, -500);
        const QImage b = spielen(s.fertig(), e);
        EXPECT_EQ(px(b, 25, 25), q_rot);
        EXPECT_EQ(px(b, 75, 75), q_weiss);
    }
    {
        // Anisotropic: a window of 10 x 10 units on a viewport of 100 x 50 pixels.
        TEmfSchreiber s(100, 100);
        s.werte(17, {8}).werte(9, {10, 10}).werte(11, {100, 50});
        s.pinsel(1, 0, rot).waehlen(1).rechteck(5, 5, 10, 10);
        const QImage b = spielen(s.fertig(), e);
        EXPECT_EQ(px(b, 75, 37), q_rot);
        EXPECT_EQ(px(b, 75, 60), q_weiss);
        EXPECT_EQ(px(b, 25, 37), q_weiss);
    }
    {
        // World transform: twice as large.
        TEmfSchreiber s(100, 100);
        TBytes x;
        x.f32(2).f32(0).f32(0).f32(2).f32(0).f32(0);
        s.satz(35, x.daten()).pinsel(1, 0, rot).waehlen(1).rechteck(0, 0, 25, 25);
        const QImage b = spielen(s.fertig(), e);
        EXPECT_EQ(px(b, 40, 40), q_rot);
        EXPECT_EQ(px(b, 60, 60), q_weiss);
    }
    {
        // Save, change, restore: the red brush is back.
        TEmfSchreiber s(100, 100);
        s.pinsel(1, 0, rot).pinsel(2, 0, blau).waehlen(1).satz(33, {}).waehlen(2).werte(34, {-1});
        s.rechteck(0, 0, 50, 50);
        EXPECT_EQ(px(spielen(s.fertig(), e), 25, 25), q_rot);
    }
    {
        // A WMF window turned upside down shows its top at the bottom.
        TWmfSchreiber w(0, 0, 100, 100, false);
        w.fenster(0, 100, 100, -100).pinsel(0, rot).waehlen(0).rechteck(0, 0, 100, 30);
        const QImage b = spielen(w.fertig(), e);
        EXPECT_EQ(px(b, 50, 85), q_rot);
        EXPECT_EQ(px(b, 50, 15), q_weiss);
    }
    {
        // Clip rectangle: only its inside is filled.
        TEmfSchreiber s(100, 100);
        s.werte(30, {0, 0, 50, 100}).pinsel(1, 0, rot).waehlen(1).rechteck(0, 0, 100, 100);
        const QImage b = spielen(s.fertig(), e);
        EXPECT_EQ(px(b, 25, 50), q_rot);
        EXPECT_EQ(px(b, 75, 50), q_weiss);
    }
}

// The lowest free slot of a WMF takes the next object, also after a deletion.
TEST(Metafile, WmfObjektplaetze)
{
    TWmfSchreiber w(0, 0, 100, 100);
    w.fenster(0, 0, 100, 100);
    w.stift(0, 1, 0x000000).pinsel(0, rot).loeschen(0).pinsel(0, blau);
    w.waehlen(0).rechteck(0, 0, 50, 50).waehlen(1).rechteck(50, 50, 100, 100);
    const double e[6] = {0, 0, 100, 0, 0, 100};
    const QImage b = spielen(w.fertig(), e);
    EXPECT_EQ(px(b, 25, 25), q_blau);
    EXPECT_EQ(px(b, 75, 75), q_rot);
}

TEST(Metafile, BitmapUndText)
{
    QImage vier(2, 2, QImage::Format_RGB32);
    vier.setPixel(0, 0, qRgb(255, 0, 0));
    vier.setPixel(1, 0, qRgb(0, 255, 0));
    vier.setPixel(0, 1, qRgb(0, 0, 255));
    vier.setPixel(1, 1, qRgb(0, 0, 0));
    const double e[6] = {0, 0, 100, 0, 0, 100};
    TEmfSchreiber s(100, 100);
    s.bild(0, 0, 100, 100, vier);
    TWmfSchreiber w(0, 0, 100, 100);
    w.fenster(0, 0, 100, 100).bild(0, 0, 100, 100, vier);
    for (const QByteArray &d : {s.fertig(), w.fertig()}) {
        const QImage b = spielen(d, e);
        EXPECT_EQ(px(b, 25, 25), q_rot);
        EXPECT_EQ(px(b, 75, 25), q_gruen);
        EXPECT_EQ(px(b, 25, 75), q_blau);
        EXPECT_EQ(px(b, 75, 75), q_schwarz);
    }
    TEmfSchreiber t(100, 100);
    t.schrift(1, -30, QStringLiteral("Arial")).waehlen(1).werte(18, {1}).text(5, 30, QStringLiteral("HHH"));
    TWmfSchreiber u(0, 0, 100, 100);
    u.fenster(0, 0, 100, 100).schrift(-30, "Arial").waehlen(0).satz(0x0102, {1}).text(5, 30, "HHH");
    for (const QByteArray &d : {t.fertig(), u.fertig()}) {
        const QImage b = spielen(d, e);
        int schwarz = 0;
        for (int y = 30; y < 65; ++y)
            for (int x = 0; x < 100; ++x)
                schwarz += (b.pixel(x, y) & 0xFFFFFF) == 0;
        EXPECT_GT(schwarz, 60);
        EXPECT_EQ(gefaerbte_pixel(b.copy(0, 70, 300, 230)), 0);
    }
}

// On the recording canvas the primitives arrive with their mapped coordinates, unclipped.
TEST(Metafile, AufzeichnungGibtPrimitive)
{
    TRecordingCanvas c;
    TEmfSchreiber e(100, 100);
    e.pinsel(1, 0, rot).waehlen(1).rechteck(10, 10, 50, 40).bewegen(0, 0).linie(100, 100);
    ASSERT_TRUE(metafile_abspielen(c, e.fertig(), 0, 0, 200, 0, 0, 200));
    const auto r = c.befehle("Rectangle");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].punkte[0], Point(20, 20));
    EXPECT_EQ(r[0].punkte[1], Point(100, 80));
    EXPECT_EQ(r[0].pinsel.Color, TColor(rot));
    const auto l = c.befehle("LineTo");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].punkte[1], Point(200, 200));
    EXPECT_TRUE(c.befehle("ClipRegion").empty());
}

struct Kopf {
    const char *name;
    QByteArray daten;
    TMetafileformat format;
    double breite, hoehe; // 0.01 mm; 0 none
};

TEST(Metafile, FormatUndGroesseAusDemKopf)
{
    const Kopf faelle[] = {
        {"emf", TEmfSchreiber(200, 100).fertig(), TMetafileformat::emf, 2000, 1000},
        // 1440 units per inch: 720 units are 12.7 mm.
        {"wmf platzierbar", TWmfSchreiber(0, 0, 720, 1440).fertig(), TMetafileformat::wmf, 1270, 2540},
        {"wmf schlicht", TWmfSchreiber(0, 0, 10, 10, false).fertig(), TMetafileformat::wmf, 0, 0},
        {"png", QByteArray("\x89PNG\r\n\x1a\n0000000000000000000000000000000000000000", 48),
         TMetafileformat::keins, 0, 0},
        {"leer", QByteArray(), TMetafileformat::keins, 0, 0},
    };
    for (const Kopf &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(metafileformat(f.daten), f.format);
        double b = 0, h = 0;
        EXPECT_EQ(metafilegroesse(f.daten, b, h), f.breite > 0);
        if (f.breite > 0) {
            EXPECT_NEAR(b, f.breite, 1e-6);
            EXPECT_NEAR(h, f.hoehe, 1e-6);
        }
    }
    // A plain WMF's frame: its first window, else the box of what it draws.
    QRectF r;
    TWmfSchreiber mitfenster(0, 0, 0, 0, false);
    mitfenster.fenster(5, 6, 70, 80).rechteck(0, 0, 10, 10);
    ASSERT_TRUE(metafilerahmen(mitfenster.fertig(), r));
    EXPECT_EQ(r, QRectF(5, 6, 70, 80));
    TWmfSchreiber ohnefenster(0, 0, 0, 0, false);
    ohnefenster.rechteck(10, 20, 110, 70).linie(200, 30);
    ASSERT_TRUE(metafilerahmen(ohnefenster.fertig(), r));
    EXPECT_EQ(r, QRectF(0, 0, 200, 70));
}

// ---------------------------------------------------------------------------------------------
// Damaged and hostile files: the intact part is drawn, nothing outside the frame, no hang.

TEST(MetafileFeindlich, AbgeschnitteneDateien)
{
    const double e[6] = {0, 0, 100, 0, 0, 100};
    for (const QByteArray &voll : {emf_figuren(), wmf_figuren()}) {
        for (int n = 0; n < voll.size(); n += 7) {
            QImage bild = weisses_bild(100, 100);
            TCanvas c(&bild);
            TMetafilebericht b;
            metafile_abspielen(c, voll.left(n), e[0], e[1], e[2], e[3], e[4], e[5], &b);
        }
    }
    // Cut inside the third figure: the first two are there.
    const QByteArray d = emf_figuren();
    const QImage bild = spielen(d.left(d.size() - 40), e);
    EXPECT_EQ(px(bild, 30, 25), q_rot);
    EXPECT_EQ(px(bild, 75, 25), q_blau);
}

TEST(MetafileFeindlich, GrosseZahlenUndFalscheIndizes)
{
    const double e[6] = {0, 0, 100, 0, 0, 100};
    TEmfSchreiber s(100, 100);
    // A polygon that claims 2^31 points, a poly-polygon whose counts run past its points.
    s.werte(3, {0, 0, 0, 0, 0x7FFFFFFF, 1, 2});
    s.werte(8, {0, 0, 0, 0, 1000000, 5, 3, 3, 4, 5});
    // Objects beyond the header's count, the metafile's own slot, unknown stock objects.
    s.pinsel(50, 0, blau).waehlen(50).loeschen(50).pinsel(0, 0, blau).waehlen(0).waehlen(0x80000063);
    // A window of zero size and a world transform that is not finite.
    s.werte(17, {8}).werte(9, {0, 0});
    TBytes x;
    x.f32(std::numeric_limits<float>::quiet_NaN()).f32(0).f32(0).f32(1).f32(0).f32(0);
    s.satz(35, x.daten());
    TBytes y;
    y.f32(0).f32(0).f32(0).f32(0).f32(0).f32(0);
    s.satz(35, y.daten());
    // Text whose characters lie beyond the record.
    TBytes t;
    t.i32(0).i32(0).i32(0).i32(0).u32(1).f32(1).f32(1).i32(0).i32(0).u32(1000000).u32(76).u32(0);
    t.i32(0).i32(0).i32(0).i32(0).u32(0);
    s.satz(84, t.daten());
    s.pinsel(1, 0, rot).waehlen(1).rechteck(10, 10, 50, 50);
    TMetafilebericht b;
    const QImage bild = spielen(s.fertig(4), e, &b);
    EXPECT_GE(b.uebersprungen, 8);
    EXPECT_FALSE(b.abgebrochen);
    EXPECT_EQ(px(bild, 30, 30), q_rot);
    EXPECT_EQ(pixel_ausserhalb(bild, e), 0);

    TWmfSchreiber w(0, 0, 100, 100);
    w.fenster(0, 0, 100, 100);
    w.satz(0x0324, {32000, 1, 2}).satz(0x0538, {3, 30000, 30000, 30000});
    w.waehlen(7).loeschen(300).pinsel(0, rot).waehlen(0).rechteck(10, 10, 50, 50);
    const QImage wb = spielen(w.fertig(1), e, &b);
    EXPECT_EQ(px(wb, 30, 30), q_rot);
    EXPECT_GE(b.uebersprungen, 3);
}

TEST(MetafileFeindlich, EineMillionWinzigeSaetze)
{
    TEmfSchreiber s(100, 100);
    for (int i = 0; i < 1000010; ++i)
        s.werte(18, {1});
    TMetafilebericht b;
    const double e[6] = {0, 0, 100, 0, 0, 100};
    spielen(s.fertig(), e, &b);
    EXPECT_EQ(b.datensaetze, metafile_hoechstdatensaetze);
    EXPECT_TRUE(b.abgebrochen);
}

TEST(MetafileFeindlich, RiesigeBitmapsUndTiefeSpeicherung)
{
    const double e[6] = {0, 0, 100, 0, 0, 100};
    // A bitmap header of 100000 x 100000 pixels with a few bytes behind it.
    TBytes kopf;
    kopf.u32(40).i32(100000).i32(100000).u16(1).u16(24).u32(0).u32(0).i32(0).i32(0).u32(0).u32(0);
    TBytes r;
    r.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(100000).i32(100000);
    r.u32(80).u32(40).u32(120).u32(16).u32(0).u32(0x00CC0020).i32(100).i32(100);
    r.bytes(kopf.daten()).bytes(QByteArray(16, '\x55'));
    TEmfSchreiber s(100, 100);
    s.satz(81, r.daten());
    // Within the pixel limit but without the rows it claims.
    TBytes kopf2;
    kopf2.u32(40).i32(5000).i32(5000).u16(1).u16(32).u32(0).u32(0).i32(0).i32(0).u32(0).u32(0);
    TBytes r2;
    r2.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(5000).i32(5000);
    r2.u32(80).u32(40).u32(120).u32(100000).u32(0).u32(0x00CC0020).i32(100).i32(100);
    r2.bytes(kopf2.daten()).bytes(QByteArray(100000, '\x10'));
    s.satz(81, r2.daten());
    for (int i = 0; i < 3000; ++i)
        s.satz(33, {});
    s.werte(34, {1}).werte(34, {5000}).werte(34, {-4000});
    TMetafilebericht b;
    const QImage bild = spielen(s.fertig(), e, &b);
    EXPECT_EQ(gefaerbte_pixel(bild), 0);
    EXPECT_GE(b.uebersprungen, 2 + 2000 + 2);
}
