// The canvas: platform pixel rules, raster operations, text, clip, blits.
#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QPdfWriter>
#include <QPixmap>
#include <QRegion>
#include <QtMessageHandler>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Opaque white as QImage::pixel returns it, alpha byte included.
constexpr QRgb WEISS = 0xFFFFFFFFu;

// A white picture of the given size and format, the blank that nichtWeiss compares against.
QImage weissesBild(int w = 120, int h = 100, QImage::Format f = QImage::Format_RGB32)
{
    QImage bild(w, h, f);
    bild.fill(Qt::white);
    return bild;
}

// A background where every pixel differs from its neighbours, so no raster operation can
// restore it by accident.
QImage gemustertesBild(int w, int h, QImage::Format f)
{
    // Generated in RGB32 and converted at the end, so every format holds the same colours.
    QImage bild(w, h, QImage::Format_RGB32);
    uint32_t s = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A linear congruential step; the fixed seed gives the same background on every run.
            s = s * 1103515245u + 12345u;
            // The top 24 bits of the state become the colour, with the alpha byte forced opaque.
            bild.setPixel(x, y, 0xFF000000u | (s >> 8));
        }
    return bild.convertToFormat(f);
}

using Punkt = std::pair<int, int>;

// The set of coordinates whose pixel differs; both pictures must have the same size, since only
// vorher's is walked.
std::set<Punkt> geaendert(const QImage &vorher, const QImage &nachher)
{
    std::set<Punkt> p;
    for (int y = 0; y < vorher.height(); ++y)
        for (int x = 0; x < vorher.width(); ++x)
            if (vorher.pixel(x, y) != nachher.pixel(x, y))
                p.insert({x, y});
    return p;
}

// The blank is made in the picture's own format, so white in a 24-bit picture compares equal to
// white.
std::set<Punkt> nichtWeiss(const QImage &bild) { return geaendert(weissesBild(bild.width(), bild.height(), bild.format()), bild); }

// The bounding QRect of the points; an empty set gives a null rectangle.
QRect huelle(const std::set<Punkt> &punkte)
{
    QRect r;
    for (auto [x, y] : punkte)
        r |= QRect(x, y, 1, 1);
    return r;
}

// Draws one figure with the canvas's default pen and brush on a white picture and returns the
// pixels it changed.
std::set<Punkt> zeichnen(const std::function<void(TCanvas &)> &figur, int w = 120, int h = 100)
{
    QImage bild = weissesBild(w, h);
    {
        // The braces end the canvas's life before the image is compared.
        TCanvas c(&bild);
        figur(c);
    }
    return nichtWeiss(bild);
}

struct Figur {
    const char *name;
    std::function<void(TCanvas &)> zeichnen;
};

const std::vector<Figur> &figuren()
{
    // Built once and shared by several tests. Each figure sets its own style, width, brush and
    // clip but not the pen colour or mode, which the caller chooses; what it sets stays on the
    // canvas. The text figures turn on TextMitStiftmodus because text otherwise ignores the pen
    // mode, as TextIgnoriertStiftmodusUndFuelltZelleMitPinsel shows, and self-inverting drawing
    // needs it. Some points lie outside the 120 x 100 picture, such as the Bézier's control points
    // and the clipped line's ends.
    static const std::vector<Figur> liste = {
        {"flache Linie", [](TCanvas &c) { c.MoveTo(3, 7); c.LineTo(110, 40); }},
        {"steile Linie rückwärts", [](TCanvas &c) { c.MoveTo(80, 95); c.LineTo(60, 2); }},
        {"Linienzug mit LineTo", [](TCanvas &c) { c.MoveTo(10, 10); c.LineTo(90, 10); c.LineTo(90, 60); c.LineTo(10, 60); c.LineTo(10, 10); }},
        {"Polyline Stern", [](TCanvas &c) { const TPoint p[] = {{60, 5}, {85, 90}, {10, 35}, {110, 35}, {35, 90}, {60, 5}}; c.Polyline(p); }},
        {"Rechteck hohl", [](TCanvas &c) { c.Brush.Style = bsClear; c.Rectangle(5, 5, 70, 50); }},
        {"Rechteck gefüllt", [](TCanvas &c) { c.Brush.Color = clRed; c.Rectangle(5, 5, 70, 50); }},
        {"Ellipse hohl", [](TCanvas &c) { c.Brush.Style = bsClear; c.Ellipse(4, 8, 111, 77); }},
        {"kleine Ellipse", [](TCanvas &c) { c.Brush.Style = bsClear; c.Ellipse(50, 50, 57, 54); }},
        {"RoundRect", [](TCanvas &c) { c.Brush.Style = bsClear; c.RoundRect(5, 5, 100, 70, 20, 12); }},
        {"Arc", [](TCanvas &c) { c.Arc(5, 5, 105, 85, 100, 20, 10, 80); }},
        {"Pie hohl", [](TCanvas &c) { c.Brush.Style = bsClear; c.Pie(5, 5, 105, 85, 100, 20, 10, 80); }},
        {"Chord hohl", [](TCanvas &c) { c.Brush.Style = bsClear; c.Chord(5, 5, 105, 85, 100, 20, 10, 80); }},
        {"Polygon hohl", [](TCanvas &c) { c.Brush.Style = bsClear; const TPoint p[] = {{10, 10}, {100, 20}, {70, 90}, {5, 60}}; c.Polygon(p); }},
        {"PolyBezier", [](TCanvas &c) { const TPoint p[] = {{5, 90}, {30, -20}, {90, 150}, {115, 10}}; c.PolyBezier(p); }},
        {"gestrichelt mit Lückenfarbe", [](TCanvas &c) { c.Pen.Style = psDashDot; c.Brush.Color = clYellow; c.MoveTo(2, 3); c.LineTo(117, 90); }},
        {"breiter Stift", [](TCanvas &c) { c.Pen.Width = 5; const TPoint p[] = {{10, 10}, {100, 30}, {40, 90}}; c.Polyline(p); }},
        {"geclippte Linie", [](TCanvas &c) { c.SetClipRect(Rect(20, 20, 80, 70)); c.MoveTo(-1000, -380); c.LineTo(2000, 820); }},
        {"Text", [](TCanvas &c) { c.TextMitStiftmodus = true; c.Brush.Style = bsClear; c.Font.Height = -24; c.TextOut(5, 20, QStringLiteral("Hgäß 1,5")); }},
        {"gedrehter Text", [](TCanvas &c) { c.TextMitStiftmodus = true; c.Brush.Style = bsClear; c.Font.Height = -18; c.Font.Orientation = 300; c.TextOut(10, 90, QStringLiteral("Schräg")); }},
    };
    return liste;
}

} // namespace

// Rubber bands, markers and frames erase themselves by being drawn a second time.
TEST(TCanvasRasterop, SelbstinvertierendeFigurenStellenDasBildWiederHer)
{
    // Each mode undoes itself when applied twice: XOR with the pen returns d, NOT twice returns d,
    // and NotXor gives ~(s ^ ~(s ^ d)) = d.
    const TPenMode modi[] = {pmXor, pmNot, pmNotXor};
    const QImage::Format formate[] = {QImage::Format_RGB32, QImage::Format_BGR888};
    for (QImage::Format format : formate)
        for (TPenMode modus : modi)
            for (const Figur &f : figuren()) {
                SCOPED_TRACE(std::string(f.name) + " Modus " + std::to_string(modus) + " Format " +
                             std::to_string(int(format)));
                const QImage vorher = gemustertesBild(120, 100, format);
                QImage bild = vorher;
                TCanvas c(&bild);
                c.Pen.Color = RGB(200, 120, 40);
                c.Font.Color = RGB(30, 200, 90);
                c.Pen.Mode = modus;
                f.zeichnen(c);
                // Guards against a figure that draws nothing, which would pass the second
                // comparison trivially.
                EXPECT_NE(bild, vorher) << "die Figur hat nichts gezeichnet";
                c.Pen.Color = RGB(200, 120, 40);
                // The same figure again, which in these modes must restore every pixel, text
                // included.
                f.zeichnen(c);
                EXPECT_EQ(bild, vorher);
            }
}

// Solid one-pixel lines on 32-bit and 24-bit images are written pixel by pixel, on other
// formats in runs through the painter: random lines, also from far outside and through a
// clip, give the same pixels all three ways; in XOR the two written ways agree. Pen, dash,
// gap colour and clip change from line to line, so a raster target kept from the line
// before must follow each change.
TEST(TCanvasRasterop, DurchgehendeLinienPixelweiseWieInLaeufen)
{
    for (const TPenMode modus : {pmCopy, pmXor}) {
        std::vector<QImage> bilder;
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_BGR888, QImage::Format_RGB888}) {
            // RGB888 is drawn through the painter in runs; in XOR only the two pixel-written
            // formats are compared.
            if (modus == pmXor && format == QImage::Format_RGB888)
                continue;
            QImage bild = gemustertesBild(90, 70, format);
            TCanvas c(&bild);
            // The seed restarts for each format, so every format gets the same lines and settings
            // in the same order.
            uint32_t s = 99;
            // A value in [a, b], both ends included, taken from bit 8 upwards of the state.
            auto zufall = [&](int32_t a, int32_t b) {
                s = s * 1103515245u + 12345u;
                return a + int32_t((s >> 8) % uint32_t(b - a + 1));
            };
            for (int k = 0; k < 400; ++k) {
                // Every fifth line reaches 200000 pixels out, every seventh of the rest 2^28, the
                // others stay near the picture; k = 35 is a multiple of 5 and gets 200000.
                const int32_t weit = k % 5 == 0 ? 200000 : (k % 7 == 0 ? (1 << 28) : 120);
                // The second point lies near or within the 90 x 70 picture, so most lines cross
                // it.
                TPoint p[2] = {{zufall(-weit, weit), zufall(-weit, weit)}, {zufall(-20, 110), zufall(-20, 90)}};
                // Odd lines swap the ends, so far points are tried as start and as end.
                if (k % 2)
                    std::swap(p[0], p[1]);
                // Two lines in three use the whole picture as clip, the third a random rectangle;
                // either is applied only when k is a multiple of 4 and not of 9.
                const TRect clip = k % 3 ? Rect(0, 0, 90, 70)
                                         : Rect(zufall(0, 40), zufall(0, 30), zufall(45, 90), zufall(35, 70));
                // Each setting changes now and then, alone or with others.
                if (zufall(0, 3) == 0)
                    c.Pen.Mode = zufall(0, 3) == 0 ? pmWhite : modus;
                if (zufall(0, 1) == 0)
                    c.Pen.Color = TColor(zufall(0, 0xFFFFFF));
                if (zufall(0, 3) == 0)
                    c.Pen.Style = zufall(0, 1) ? psSolid : (zufall(0, 1) ? psDash : psDot);
                if (zufall(0, 3) == 0)
                    c.Brush.Style = zufall(0, 1) ? bsSolid : bsClear;
                if (zufall(0, 3) == 0)
                    c.Brush.Color = TColor(zufall(0, 0xFFFFFF));
                // Multiples of 9 clear the clip; k = 36 clears rather than sets it.
                if (k % 9 == 0)
                    c.ClearClip();
                else if (k % 4 == 0) // else the clip of the line before stays
                    c.SetClipRect(clip);
                c.Polyline(p, 2);
            }
            // Converted to one format so the pictures compare with operator==.
            bilder.push_back(bild.convertToFormat(QImage::Format_RGB32));
        }
        // Each later format against the first, RGB32.
        for (size_t k = 1; k < bilder.size(); ++k)
            EXPECT_EQ(bilder[k], bilder[0]) << int(modus) << " format " << k;
    }
}

// Counts the ellipses the painter draws one by one.
struct Ellipsenzaehler : TCanvas {
    explicit Ellipsenzaehler(QImage *bild) : TCanvas(bild) {}
    int einzelne = 0;
    void ellipse_zeichnen(const TRect &r) override
    {
        ++einzelne;
        TCanvas::ellipse_zeichnen(r);
    }
};

// Dots of a colour pattern brush without pen, stamped on 32- and 24-bit images, have the pixels
// the painter gives each ellipse drawn on its own: every size up to the largest stamped and
// beyond, corners across the image and outside it, far to the right, through clips and with
// patterns of other sizes; with a pen, another mode or a region clip the painter draws them.
TEST(TCanvasPinsel, GestempelteTupfenWieEinzelneEllipsen)
{
    uint32_t s = 4711;
    auto zufall = [&](int32_t a, int32_t b) {
        s = s * 1103515245u + 12345u;
        return a + int32_t((s >> 8) % uint32_t(b - a + 1));
    };
    // A random RGB32 pattern of w x h, used as the brush bitmap.
    auto muster = [&](int w, int h) {
        QImage m(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                m.setPixel(x, y, 0xFF000000u | uint32_t(zufall(0, 0xFFFFFF)));
        return m;
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_BGR888}) {
        for (int runde = 0; runde < 60; ++runde) {
            // Rounds 0 to 39 try sizes 1 to 40, rounds 40 to 54 random sizes 41 to 256, the last
            // five sizes 257 to 300.
            const int32_t d = runde < 40 ? runde + 1 : (runde < 55 ? zufall(41, 256) : zufall(257, 300));
            const bool breit = runde % 4 == 3; // a long strip: corners far from the origin
            // Every fourth round the picture is 4200 x 40.
            const int w = breit ? 4200 : 160, h = breit ? 40 : 120;
            QImage gestempelt = gemustertesBild(w, h, format), einzeln = gestempelt;
            Ellipsenzaehler a(&gestempelt);
            TCanvas b(&einzeln);
            // Every third round an 8 x 8 pattern, otherwise a random size of 1 to 11 each way.
            const QImage m = runde % 3 == 0 ? muster(8, 8) : muster(zufall(1, 11), zufall(1, 11));
            const int art = zufall(0, 9); // 0: pen, 1: XOR, 2: region clip, 3, 4: clip rectangle
            const TRect clip = Rect(zufall(-5, 60), zufall(-5, 50), zufall(70, w + 5), zufall(55, h + 5));
            // Both canvases get identical settings, so any difference comes from stamping.
            for (TCanvas *c : {static_cast<TCanvas *>(&a), &b}) {
                c->Brush.Bitmap = m;
                c->Pen.Style = art == 0 ? psSolid : psClear;
                c->Pen.Mode = art == 1 ? pmXor : pmCopy;
                if (art == 2)
                    c->SetClipRegion(QRegion(10, 10, 50, 40) + QRegion(70, 30, 40, 60));
                else if (art == 3 || art == 4)
                    c->SetClipRect(clip);
            }
            std::vector<TPoint> ecken;
            for (int k = 0; k < 40; ++k)
                ecken.push_back({zufall(-d - 3, w + 2), zufall(-d - 3, h + 2)});
            // Ellipsen draws all 40 dots of diameter d in one call; the other canvas draws them
            // one by one.
            a.Ellipsen(ecken, d);
            for (const TPoint &e : ecken)
                b.Ellipse(e.x, e.y, e.x + d, e.y + d);
            ASSERT_EQ(gestempelt, einzeln) << "format " << int(format) << " size " << d << " kind " << art;
            // Stamping is expected only for kinds 3 to 9, which have no pen, copy mode and no
            // region clip, and only for sizes up to 256 except 3; otherwise all 40 dots go through
            // ellipse_zeichnen.
            const bool gestempelt_erwartet = art > 2 && d <= 256 && d != 3;
            EXPECT_EQ(a.einzelne, gestempelt_erwartet ? 0 : 40) << "size " << d << " kind " << art;
        }
    }
}

// The canvas of a bitmap that changes its size draws into the new picture.
TEST(TCanvasRasterop, LinieNachGroessenwechselImNeuenBild)
{
    for (const TPixelFormat format : {pf24bit, pf32bit}) {
        TBitmap b(40, 30, format);
        b.Canvas().MoveTo(0, 5);
        b.Canvas().LineTo(40, 5);
        // Doubles the size; the next line lies below the old height.
        b.SetSize(80, 60);
        b.Canvas().MoveTo(0, 50);
        b.Canvas().LineTo(80, 50);
        // x = 70 is beyond the old width of 40, so black there shows the canvas draws into the
        // resized picture.
        EXPECT_EQ(b.Bild().pixel(70, 50), 0xFF000000u) << int(format);
        // The old line's pixel survives the resize.
        EXPECT_EQ(b.Bild().pixel(30, 5), 0xFF000000u) << int(format);
        // The new area is white; the old line was not extended.
        EXPECT_EQ(b.Bild().pixel(70, 5), WEISS) << int(format);
    }
}

// An XOR outline touches every pixel of the copy-mode outline exactly once: no corner of a
// frame or rubber band cancels itself out.
TEST(TCanvasRasterop, XorUmrissHatDieselbenPixelWieKopie)
{
    for (const Figur &f : figuren()) {
        const std::string name = f.name;
        // Figures whose outlines cross themselves or are filled are skipped, since their pixels
        // are drawn twice by nature.
        if (name.find("Text") != std::string::npos || name.find("gefüllt") != std::string::npos ||
            name == "Polyline Stern" || name == "breiter Stift" || name == "PolyBezier")
            continue; // overlapping by nature
        SCOPED_TRACE(name);
        const auto kopie = zeichnen([&](TCanvas &c) { c.Pen.Color = clBlack; f.zeichnen(c); });
        // White XOR white is black, and a pixel hit twice turns white again; so the XOR set equals
        // the copy set only if each pixel is hit once.
        const auto mitXor = zeichnen([&](TCanvas &c) { c.Pen.Color = clWhite; c.Pen.Mode = pmXor; f.zeichnen(c); });
        EXPECT_EQ(mitXor, kopie);
    }
}

TEST(TCanvasLinie, LineToLaesstDenLetztenPixelAus)
{
    struct Fall {
        TPoint von, bis;
    };
    const Fall faelle[] = {
        {{10, 10}, {30, 10}}, {{30, 10}, {10, 10}}, {{10, 10}, {10, 30}}, {{10, 30}, {10, 10}},
        {{10, 10}, {30, 30}}, {{30, 30}, {10, 10}}, {{10, 30}, {30, 10}}, {{30, 10}, {10, 30}},
        {{5, 5}, {40, 17}},   {{40, 17}, {5, 5}},   {{5, 40}, {17, 5}},   {{17, 5}, {5, 40}},
        {{20, 20}, {21, 21}}, {{20, 20}, {20, 20}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "(" << f.von.x << "," << f.von.y << ") -> (" << f.bis.x << "," << f.bis.y << ")");
        const auto pixel = zeichnen([&](TCanvas &c) { c.MoveTo(f.von.x, f.von.y); c.LineTo(f.bis.x, f.bis.y); }, 50, 50);
        // The pixel count equals the larger of the two distances: (5, 5) to (40, 17) draws 35
        // pixels, a zero-length line none.
        const int laenge = std::max(std::abs(f.bis.x - f.von.x), std::abs(f.bis.y - f.von.y));
        EXPECT_EQ(int(pixel.size()), laenge);
        // For zero length start and end coincide, so neither membership check applies.
        if (laenge > 0) {
            EXPECT_TRUE(pixel.count({f.von.x, f.von.y}));
            EXPECT_FALSE(pixel.count({f.bis.x, f.bis.y}));
        }
    }
}

TEST(TCanvasLinie, PolylineZeichnetEckenEinmalUndLaesstDasEndeAus)
{
    const TPoint p[] = {{5, 5}, {25, 5}, {25, 20}, {5, 20}};
    const auto pixel = zeichnen([&](TCanvas &c) { c.Polyline(p); }, 40, 30);
    // Three segments of 20, 15 and 20 pixels; each leaves out its end, which the next draws as its
    // start, so each corner appears once.
    EXPECT_EQ(pixel.size(), size_t(20 + 15 + 20));
    EXPECT_TRUE(pixel.count({25, 5}));
    EXPECT_TRUE(pixel.count({25, 20}));
    // The last point ends the polyline and is left out.
    EXPECT_FALSE(pixel.count({5, 20}));
    // PolyPolyline draws each part as a polyline of its own.
    const int anzahlen[] = {2, 2};
    const auto zwei = zeichnen([&](TCanvas &c) { c.PolyPolyline(p, anzahlen); }, 40, 30);
    // Points 0-1 and 2-3: the top and bottom edges, 20 pixels each.
    EXPECT_EQ(zwei.size(), size_t(20 + 20));
    // A count beyond the points ends the call instead of reading past them.
    const int zuviele[] = {2, 5};
    const auto eine = zeichnen([&](TCanvas &c) { c.PolyPolyline(p, zuviele); }, 40, 30);
    // The second part asks for 5 points where 2 remain, so only the first part's 20 pixels are
    // drawn.
    EXPECT_EQ(eine.size(), size_t(20));
}

// The pixels of a line do not depend on the clip: clipping only removes pixels. Far-off end
// points (as a zoomed-in view produces) are drawn without walking the invisible part.
TEST(TCanvasLinie, ClipEntferntNurPixel)
{
    // Two lines reach ±300000000 and ±2000000000; in the latter the x distance of 4000000000 is
    // beyond the 32-bit signed range. The last line lies wholly outside, so both its sets are
    // empty.
    const std::pair<TPoint, TPoint> linien[] = {
        {{-50, -20}, {170, 130}}, {{170, 3}, {-40, 97}},  {{60, -500}, {61, 900}},
        {{-7, 33}, {300, 34}},    {{119, 99}, {0, 0}},     {{-300000000, 50}, {300000000, 51}},
        {{-2000000000, -1999999000}, {2000000000, 2000001000}}, {{500, 500}, {900, 700}},
    };
    // Left and top are included, right and bottom excluded, as the filter below applies.
    const TRect clip = Rect(17, 11, 83, 64);
    for (const auto &[a, b] : linien) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " -> " << b.x << "," << b.y);
        const auto frei = zeichnen([&](TCanvas &c) { c.MoveTo(a.x, a.y); c.LineTo(b.x, b.y); });
        const auto geclippt = zeichnen([&](TCanvas &c) { c.SetClipRect(clip); c.MoveTo(a.x, a.y); c.LineTo(b.x, b.y); });
        // The unclipped pixels inside the clip are exactly what the clipped line must draw.
        std::set<Punkt> erwartet;
        for (auto [x, y] : frei)
            if (x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom)
                erwartet.insert({x, y});
        EXPECT_EQ(geclippt, erwartet);
    }
}

TEST(TCanvasFigur, KastenSchliesstRechtsUndUntenAus)
{
    struct Fall {
        const char *name;
        std::function<void(TCanvas &)> figur;
        QRect huelle;
        size_t pixel; // 0: not checked
    };
    // Hulls are QRect(x, y, width, height). A 10 x 10 outline has 4 * 10 - 4 = 36 pixels; without
    // a pen the fill covers only 9 x 9 = 81, one less right and below; the one-row box from 2 to 9
    // covers 7; a pie whose start and end rays coincide is a full ellipse.
    const Fall faelle[] = {
        {"Rectangle", [](TCanvas &c) { c.Rectangle(0, 0, 10, 10); }, QRect(0, 0, 10, 10), 0},
        {"Rectangle hohl", [](TCanvas &c) { c.Brush.Style = bsClear; c.Rectangle(0, 0, 10, 10); }, QRect(0, 0, 10, 10), 36},
        {"Rectangle verkehrt", [](TCanvas &c) { c.Brush.Style = bsClear; c.Rectangle(10, 10, 0, 0); }, QRect(0, 0, 10, 10), 36},
        {"Rectangle ohne Stift", [](TCanvas &c) { c.Pen.Style = psClear; c.Brush.Color = clRed; c.Rectangle(0, 0, 10, 10); }, QRect(0, 0, 9, 9), 81},
        {"Rectangle eine Zeile", [](TCanvas &c) { c.Rectangle(2, 3, 9, 4); }, QRect(2, 3, 7, 1), 7},
        {"Ellipse", [](TCanvas &c) { c.Brush.Style = bsClear; c.Ellipse(0, 0, 10, 10); }, QRect(0, 0, 10, 10), 0},
        {"Ellipse breit", [](TCanvas &c) { c.Ellipse(3, 4, 41, 17); }, QRect(3, 4, 38, 13), 0},
        {"RoundRect", [](TCanvas &c) { c.RoundRect(0, 0, 30, 20, 8, 8); }, QRect(0, 0, 30, 20), 0},
        {"FillRect", [](TCanvas &c) { c.Brush.Color = clBlue; c.FillRect(Rect(0, 0, 10, 10)); }, QRect(0, 0, 10, 10), 100},
        {"FrameRect", [](TCanvas &c) { c.Brush.Color = clBlue; c.FrameRect(Rect(0, 0, 10, 10)); }, QRect(0, 0, 10, 10), 36},
        {"Pie ganz", [](TCanvas &c) { c.Pie(0, 0, 20, 20, 19, 10, 19, 10); }, QRect(0, 0, 20, 20), 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The brush RGB(1, 2, 3) differs from white, so filled pixels count as drawn.
        const auto pixel = zeichnen([&](TCanvas &c) { c.Pen.Color = clBlack; c.Brush.Color = RGB(1, 2, 3); f.figur(c); }, 50, 40);
        EXPECT_EQ(huelle(pixel), f.huelle);
        if (f.pixel)
            EXPECT_EQ(pixel.size(), f.pixel);
    }
}

TEST(TCanvasFigur, PolygonFuelltAbwechselnd)
{
    QImage bild = weissesBild(100, 100);
    TCanvas c(&bild);
    c.Pen.Color = clBlack;
    c.Brush.Color = clRed;
    const TPoint stern[] = {{50, 2}, {79, 95}, {2, 35}, {98, 35}, {21, 95}};
    // A five-pointed star as one self-crossing polygon: the centre is enclosed twice, the tips
    // once.
    c.Polygon(stern);
    EXPECT_EQ(bild.pixel(50, 50), WEISS) << "the overlapped centre stays empty";
    EXPECT_EQ(bild.pixel(50, 20), farbe_zu_qrgb(clRed)) << "a tip is filled";
    EXPECT_EQ(bild.pixel(50, 2), farbe_zu_qrgb(clBlack)) << "the outline is closed by the pen";
    EXPECT_EQ(bild.pixel(21, 95), farbe_zu_qrgb(clBlack)) << "the closing edge is drawn";
}

TEST(TCanvasFigur, BogenLaeuftGegenDenUhrzeigerVomStartZumEndstrahl)
{
    // Box 0..100, centre (50, 50); rays right (100, 50) and up (50, 0).
    const auto viertel = zeichnen([](TCanvas &c) { c.Arc(0, 0, 101, 101, 100, 50, 50, 0); }, 110, 110);
    // Swapping the rays gives the other three quarters, again counterclockwise from start to end.
    const auto dreiviertel = zeichnen([](TCanvas &c) { c.Arc(0, 0, 101, 101, 50, 0, 100, 50); }, 110, 110);
    auto quadranten = [](const std::set<Punkt> &p) {
        int q[4] = {0, 0, 0, 0}; // top right, top left, bottom left, bottom right
        for (auto [x, y] : p) {
            // A band of pixels around each axis is ignored, so arc pixels at the rays do not count
            // for the neighbouring quadrant.
            if (x > 52 && y < 48) ++q[0];
            if (x < 48 && y < 48) ++q[1];
            if (x < 48 && y > 52) ++q[2];
            if (x > 52 && y > 52) ++q[3];
        }
        return std::vector<bool>{q[0] > 0, q[1] > 0, q[2] > 0, q[3] > 0};
    };
    EXPECT_EQ(quadranten(viertel), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(quadranten(dreiviertel), (std::vector<bool>{false, true, true, true}));

    // On a flat ellipse the arc starts where the ray through the start point meets it, not at
    // the ellipse parameter of the ray's angle.
    const auto flach = zeichnen([](TCanvas &c) { c.Arc(0, 0, 201, 101, 200, 0, 100, 0); }, 210, 110);
    // Starts left of the picture so any pixel replaces it; the rightmost pixel found is the arc's
    // start.
    Punkt rechts{-1, 0};
    for (const Punkt &p : flach)
        if (p.first > rechts.first)
            rechts = p;
    // Centre (100, 50), half axes 100 and 50; the ray towards (200, 0) runs along (100, -50) and
    // meets the ellipse at t = 0.707, at (170.7, 14.6). The ellipse parameter of the ray's angle,
    // 26.6 degrees, would instead give (189, 28).
    EXPECT_NEAR(rechts.first, 171, 2);
    EXPECT_NEAR(rechts.second, 15, 2);
}

TEST(TCanvasStift, BreitenUndStile)
{
    for (int breite : {0, 1, 2, 3, 5, 8}) {
        SCOPED_TRACE(breite);
        const auto pixel = zeichnen([&](TCanvas &c) { c.Pen.Width = breite; c.MoveTo(20, 30); c.LineTo(80, 30); });
        int dicke = 0;
        for (auto [x, y] : pixel)
            dicke += x == 50;
        // Width 0 still draws one pixel, like width 1.
        EXPECT_EQ(dicke, std::max(breite, 1));
        const QRect h = huelle(pixel);
        if (breite > 2) { // round caps reach beyond both end points
            EXPECT_LT(h.left(), 20);
            EXPECT_GT(h.right(), 80);
        }
    }

    struct Stil {
        TPenStyle stil;
        int an; // pixels drawn of 48
    };
    // Counts of the 48 pixels from x = 2 to 49; psInsideFrame draws like a solid line.
    const Stil stile[] = {{psSolid, 48}, {psDash, 36}, {psDot, 24}, {psDashDot, 24}, {psDashDotDot, 30}, {psClear, 0}, {psInsideFrame, 48}};
    for (const Stil &s : stile) {
        SCOPED_TRACE(int(s.stil));
        QImage bild = weissesBild(60, 10);
        TCanvas c(&bild);
        c.Pen.Style = s.stil;
        c.Pen.Color = clBlack;
        c.Brush.Style = bsClear;
        c.MoveTo(2, 5);
        c.LineTo(50, 5);
        // Only row 5 is drawn so far, so the non-white count is the pen's alone.
        EXPECT_EQ(int(nichtWeiss(bild).size()), s.an);
        // With a solid brush the gaps take the brush colour.
        c.Brush.Style = bsSolid;
        c.Brush.Color = clRed;
        c.MoveTo(2, 7);
        c.LineTo(50, 7);
        int rot = 0, schwarz = 0;
        for (int x = 0; x < 60; ++x) {
            rot += bild.pixel(x, 7) == farbe_zu_qrgb(clRed);
            schwarz += bild.pixel(x, 7) == farbe_zu_qrgb(clBlack);
        }
        // Row 7 holds only the second line: pen pixels black, gaps red.
        EXPECT_EQ(schwarz, s.an);
        // psClear draws nothing, so no gaps are filled either.
        EXPECT_EQ(rot, s.stil == psClear ? 0 : 48 - s.an);
    }
}

// The pen modes give the same pixels on every path: the canvas's own rasteriser on 32- and
// 24-bit images, and QPainter where a clip region forces it.
TEST(TCanvasStift, StiftmodiAufAllenWegenGleich)
{
    const TColor hintergrund = RGB(0x35, 0xA6, 0x5C), stift = RGB(0xC3, 0x1F, 0x99);
    // Draws a line from x 2 to 8 and returns the pixel at (4, 5), one drawn pixel per mode and
    // path.
    auto pixel = [&](TPenMode modus, QImage::Format format, bool region) {
        QImage bild(20, 10, format);
        bild.fill(farbe_zu_qcolor(hintergrund));
        TCanvas c(&bild);
        if (region)
            c.SetClipRegion(QRegion(0, 0, 20, 10) - QRegion(15, 0, 5, 10));
        c.Pen.Color = stift;
        c.Pen.Mode = modus;
        c.MoveTo(2, 5);
        c.LineTo(9, 5);
        return qrgb_zu_farbe(bild.pixel(4, 5));
    };
    // The expected values are bitwise operations on the two colours as integers.
    const uint32_t s = uint32_t(stift), d = uint32_t(hintergrund);
    const std::pair<TPenMode, uint32_t> erwartet[] = {
        {pmBlack, 0}, {pmWhite, 0xFFFFFF}, {pmNop, d}, {pmNot, ~d}, {pmCopy, s}, {pmNotCopy, ~s},
        {pmMergePenNot, s | ~d}, {pmMaskPenNot, s & ~d}, {pmMergeNotPen, ~s | d}, {pmMaskNotPen, ~s & d},
        {pmMerge, s | d}, {pmNotMerge, ~(s | d)}, {pmMask, s & d}, {pmNotMask, ~(s & d)},
        {pmXor, s ^ d}, {pmNotXor, ~(s ^ d)},
    };
    for (const auto &[modus, wert] : erwartet) {
        SCOPED_TRACE(int(modus));
        // ~ also sets the top byte, so only the low 24 bits are compared.
        const TColor soll = TColor(wert & 0xFFFFFF);
        EXPECT_EQ(pixel(modus, QImage::Format_RGB32, false), soll);
        EXPECT_EQ(pixel(modus, QImage::Format_BGR888, false), soll);
        EXPECT_EQ(pixel(modus, QImage::Format_RGB32, true), soll);
    }
}

TEST(TCanvasPinsel, BitmapMusterIstAmGeraeteursprungAusgerichtet)
{
    QImage muster(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            muster.setPixel(x, y, qRgb(x * 30, y * 30, (x * y) % 256));
    QImage bild = weissesBild(40, 40);
    TCanvas c(&bild);
    c.Brush.Bitmap = muster;
    c.Brush.Color = clRed; // replaced by the bitmap
    // Pixel (x, y) takes pattern pixel (x % 8, y % 8), counted from the picture's origin, not the
    // rectangle's: (3, 5) takes pattern pixel (3, 5), not (0, 0).
    c.FillRect(Rect(3, 5, 37, 33));
    for (int y = 5; y < 33; ++y)
        for (int x = 3; x < 37; ++x)
            ASSERT_EQ(bild.pixel(x, y), muster.pixel(x % 8, y % 8)) << x << "," << y;
    EXPECT_EQ(bild.pixel(2, 5), WEISS);
    // The right edge 37 is excluded, and the left neighbour 2 lies outside.
    EXPECT_EQ(bild.pixel(37, 5), WEISS);

    // Removing the bitmap brings the solid colour back.
    c.Brush.Bitmap = QImage();
    // A fill after removing the bitmap shows the brush colour again.
    c.FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(bild.pixel(0, 0), farbe_zu_qrgb(clRed));
}

TEST(TCanvasPinsel, SchraffurenLassenDenHintergrundStehen)
{
    struct Fall {
        TBrushStyle stil;
        int proZelle; // coloured pixels per 8 x 8 cell
    };
    // Counts per 8 x 8 cell: a cross shares one pixel between its lines, 8 + 8 - 1 = 15; the two
    // diagonals of an even-sized cell never share one, 8 + 8 = 16.
    const Fall faelle[] = {{bsHorizontal, 8}, {bsVertical, 8}, {bsFDiagonal, 8}, {bsBDiagonal, 8}, {bsCross, 15}, {bsDiagCross, 16}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(int(f.stil));
        const auto pixel = zeichnen([&](TCanvas &c) { c.Brush.Style = f.stil; c.Brush.Color = clBlue; c.FillRect(Rect(0, 0, 32, 32)); });
        // A 32 x 32 fill holds 16 cells.
        EXPECT_EQ(int(pixel.size()), 16 * f.proZelle);
        if (f.stil == bsFDiagonal) { // falling from left to right
            // The hatch pixel in row 0; falling means row 1 has it one to the right, wrapping at
            // 8.
            const int x0 = [&] { for (int x = 0; x < 8; ++x) if (pixel.count({x, 0})) return x; return -1; }();
            ASSERT_GE(x0, 0);
            EXPECT_TRUE(pixel.count({(x0 + 1) % 8, 1}));
        }
        if (f.stil == bsBDiagonal) { // rising from left to right
            // Rising means row 0 has its pixel one to the right of row 1's.
            const int x0 = [&] { for (int x = 0; x < 8; ++x) if (pixel.count({x, 1})) return x; return -1; }();
            ASSERT_GE(x0, 0);
            EXPECT_TRUE(pixel.count({(x0 + 1) % 8, 0}));
        }
    }
}

TEST(TCanvasText, ArialIstLiberationSans)
{
    TCanvas c;
    c.Font.Name = QStringLiteral("Arial");
    // QFontInfo reports the family actually matched, not the one asked for.
    EXPECT_EQ(QFontInfo(c.QtSchrift()).family(), QStringLiteral("Liberation Sans"));
}

TEST(TCanvasText, SchrifthoeheWieImFontRecord)
{
    TCanvas c;
    TLogFont lf;
    lf.lfFaceName = QStringLiteral("Arial");
    lf.lfHeight = -40; // character height
    c.Font.Assign(lf);
    EXPECT_EQ(c.QtSchrift().pixelSize(), 40);
    const int zeichenhoehe = c.TextHeight(QStringLiteral("Hg"));
    // A negative height sets the pixel size directly, so the text height, covering H and the
    // descender of g, exceeds 40.
    EXPECT_GT(zeichenhoehe, 40);
    lf.lfHeight = 40; // cell height
    c.Font.Assign(lf);
    // A positive height is the whole cell, so the measured text height is 40 and the pixel size
    // below it.
    EXPECT_NEAR(c.TextHeight(QStringLiteral("Hg")), 40, 1);
    EXPECT_LT(c.QtSchrift().pixelSize(), 40);

    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfEscapement = 450;
    c.Font.Assign(lf);
    // The weight and italic flag become the style, the escapement becomes the orientation, and
    // LogFont gives it back.
    EXPECT_EQ(c.Font.Style(), TFontStyles(fsBold | fsItalic));
    EXPECT_EQ(c.Font.Orientation, 450);
    EXPECT_EQ(c.Font.LogFont().lfEscapement, 450);
    c.Font.SetSize(8);
    // SetSize stores a negative Height, and Size reads back the same 8.
    EXPECT_EQ(c.Font.Height, -11);
    EXPECT_EQ(c.Font.Size(), 8);

    // A damaged record cannot ask for an absurd font.
    lf.lfHeight = -2000000000;
    c.Font.Assign(lf);
    // A huge character height is capped at a pixel size of 16384.
    EXPECT_LE(c.QtSchrift().pixelSize(), 16384);
    // An empty string is 0 wide.
    EXPECT_EQ(c.TextWidth(QString()), 0);
}

TEST(TCanvasText, EscapementDrehtGegenDenUhrzeiger)
{
    struct Fall {
        int escapement;
        std::function<void(const QRect &, int lang, int hoch)> pruefen;
    };
    // Escapement counts tenths of a degree counterclockwise: at 900 the text rises above the
    // reference point (100, 100), at 1800 it runs left, at 2700 downwards; 450 reaches up and to
    // the right.
    const Fall faelle[] = {
        {0, [](const QRect &h, int, int) { EXPECT_GE(h.left(), 100); EXPECT_GE(h.top(), 100); EXPECT_GT(h.width(), h.height()); }},
        {900, [](const QRect &h, int, int) { EXPECT_LE(h.bottom(), 101); EXPECT_GE(h.left(), 99); EXPECT_GT(h.height(), h.width()); }},
        {1800, [](const QRect &h, int, int) { EXPECT_LE(h.right(), 101); EXPECT_LE(h.bottom(), 101); EXPECT_GT(h.width(), h.height()); }},
        {2700, [](const QRect &h, int, int) { EXPECT_GE(h.top(), 99); EXPECT_LE(h.right(), 101); EXPECT_GT(h.height(), h.width()); }},
        {450, [](const QRect &h, int, int) { EXPECT_LT(h.top(), 60); EXPECT_GT(h.right(), 140); EXPECT_LE(h.bottom(), 125); }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.escapement);
        const auto pixel = zeichnen([&](TCanvas &c) {
            c.Brush.Style = bsClear;
            c.Font.Height = -20;
            c.Font.Orientation = f.escapement;
            // A long word makes the bounding box clearly wider than high when horizontal.
            c.TextOut(100, 100, QStringLiteral("HHHHHHHH"));
        }, 200, 200);
        ASSERT_FALSE(pixel.empty());
        f.pruefen(huelle(pixel), 0, 0);
    }
}

TEST(TCanvasText, AusrichtungBezugspunkt)
{
    struct Fall {
        uint32_t ausrichtung;
        std::function<void(const QRect &)> pruefen;
    };
    // The reference point is (100, 50). TA_RIGHT puts the text left of it, TA_BOTTOM above it;
    // TA_BASELINE puts the capitals above and the descenders of g, j and y below, by less than 8
    // pixels.
    const Fall faelle[] = {
        {TA_LEFT | TA_TOP, [](const QRect &h) { EXPECT_GE(h.left(), 100); EXPECT_GE(h.top(), 50); }},
        {TA_RIGHT | TA_TOP, [](const QRect &h) { EXPECT_LT(h.right(), 100); EXPECT_GE(h.top(), 50); }},
        {TA_CENTER | TA_TOP, [](const QRect &h) { EXPECT_NEAR(h.center().x(), 100, 3); }},
        {TA_LEFT | TA_BOTTOM, [](const QRect &h) { EXPECT_LT(h.bottom(), 50); }},
        {TA_LEFT | TA_BASELINE, [](const QRect &h) { EXPECT_LT(h.top(), 40); EXPECT_GT(h.bottom(), 50); EXPECT_LT(h.bottom(), 58); }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.ausrichtung);
        const auto pixel = zeichnen([&](TCanvas &c) {
            c.Brush.Style = bsClear;
            c.Font.Height = -20;
            // SetTextAlign returns the setting it replaces; a new canvas starts at TA_LEFT |
            // TA_TOP.
            const uint32_t vorher = c.SetTextAlign(f.ausrichtung);
            EXPECT_EQ(vorher, TA_LEFT | TA_TOP);
            c.TextOut(100, 50, QStringLiteral("Hgjy"));
        }, 200, 100);
        ASSERT_FALSE(pixel.empty());
        f.pruefen(huelle(pixel));
    }

    // With TA_UPDATECP the pen position is the reference and moves on by the text's width.
    QImage bild = weissesBild(200, 100);
    // A canvas made without a picture and attached with Begin.
    TCanvas c;
    c.Begin(&bild);
    c.SetTextAlign(TA_UPDATECP);
    c.MoveTo(10, 10);
    // The 0, 0 passed here do not enter the resulting pen position.
    c.TextOut(0, 0, QStringLiteral("abc"));
    EXPECT_EQ(c.PenPos, Point(10 + c.TextWidth(QStringLiteral("abc")), 10));
}

TEST(TCanvasText, TextIgnoriertStiftmodusUndFuelltZelleMitPinsel)
{
    QImage bild = weissesBild(200, 60);
    TCanvas c(&bild);
    c.Font.Height = -24;
    c.Font.Color = clBlue;
    c.Pen.Mode = pmXor;
    c.Brush.Style = bsClear;
    // Drawn twice in XOR mode: if text followed the pen mode the second pass would erase the
    // first; instead every text pixel stays blue.
    c.TextOut(5, 5, QStringLiteral("HHH"));
    c.TextOut(5, 5, QStringLiteral("HHH"));
    const auto pixel = nichtWeiss(bild);
    ASSERT_FALSE(pixel.empty());
    for (auto [x, y] : pixel)
        ASSERT_EQ(bild.pixel(x, y), farbe_zu_qrgb(clBlue));

    // Solid brush: the text cell is filled.
    c.Brush.Style = bsSolid;
    c.Brush.Color = clYellow;
    c.TextOut(100, 5, QStringLiteral("HHH"));
    const TSize groesse = c.TextExtent(QStringLiteral("HHH"));
    EXPECT_EQ(bild.pixel(100, 5), farbe_zu_qrgb(clYellow));
    // The filled cell spans TextExtent from the reference point: its last pixel lies inside, the
    // next one right or below outside.
    EXPECT_EQ(bild.pixel(100 + groesse.cx - 1, 5 + groesse.cy - 1), farbe_zu_qrgb(clYellow));
    EXPECT_EQ(bild.pixel(100 + groesse.cx, 5), WEISS);
    EXPECT_EQ(bild.pixel(100, 5 + groesse.cy), WEISS);
}

TEST(TCanvasClip, RechteckPolygonUndAufheben)
{
    QImage bild = weissesBild(60, 60);
    TCanvas c(&bild);
    c.Brush.Color = clRed;
    // Rect(left, top, right, bottom) is 10 wide and 15 high, so the full fill changes 150 pixels.
    c.SetClipRect(Rect(10, 10, 20, 25));
    EXPECT_TRUE(c.HatClip());
    EXPECT_EQ(c.ClipRect(), Rect(10, 10, 20, 25));
    c.FillRect(Rect(0, 0, 60, 60));
    EXPECT_EQ(nichtWeiss(bild).size(), size_t(150));
    EXPECT_EQ(c.Pixels(5, 5), CLR_INVALID) << "outside the clip nothing can be read";
    // Writing outside the clip is ignored as well.
    c.SetPixels(5, 5, clBlue);
    EXPECT_EQ(bild.pixel(5, 5), WEISS);

    bild.fill(Qt::white);
    const TPoint dreieck[] = {{0, 0}, {40, 0}, {0, 40}};
    c.SetClipPolygon(dreieck);
    // ClipRect reports the polygon's bounding box.
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 40, 40));
    c.Pen.Color = clBlack;
    c.MoveTo(0, 30);
    c.LineTo(59, 30); // crosses the slanted edge
    c.FillRect(Rect(0, 0, 60, 60));
    EXPECT_EQ(bild.pixel(5, 5), farbe_zu_qrgb(clRed));
    // (30, 30) lies beyond the slanted edge x + y = 40, so neither the line nor the fill reaches
    // it.
    EXPECT_EQ(bild.pixel(30, 30), WEISS);
    EXPECT_EQ(bild.pixel(35, 35), WEISS);
    EXPECT_EQ(bild.pixel(50, 30), WEISS);

    c.ClearClip();
    EXPECT_FALSE(c.HatClip());
    // Without a clip, ClipRect is the whole picture.
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 60, 60));
    c.FillRect(Rect(0, 0, 60, 60));
    EXPECT_EQ(bild.pixel(59, 59), farbe_zu_qrgb(clRed));
}

TEST(TCanvasBlit, BitBltRasteroperationen)
{
    // Source and destination colours with opaque alpha; the expected values combine them bitwise.
    const QRgb s = 0xFF3CA5F0u, d = 0xFF9A5A17u;
    QImage quelle(4, 4, QImage::Format_RGB32);
    quelle.fill(s);
    const std::pair<uint32_t, QRgb> faelle[] = {
        {SRCCOPY, s}, {SRCINVERT, s ^ d}, {SRCAND, s & d}, {SRCPAINT, s | d}, {NOTSRCCOPY, ~s},
        {DSTINVERT, ~d}, {SRCERASE, s & ~d}, {NOTSRCERASE, ~(s | d)}, {MERGEPAINT, ~s | d},
        {BLACKNESS, 0}, {WHITENESS, 0xFFFFFF},
    };
    for (const auto &[rop, erwartet] : faelle) {
        SCOPED_TRACE(rop);
        QImage bild(10, 10, QImage::Format_RGB32);
        bild.fill(d);
        TCanvas c(&bild);
        // A 4 x 4 block at (2, 3) covers x 2 to 5 and y 3 to 6; (3, 4) lies inside, (1, 3) and (6,
        // 3) just outside.
        c.BitBlt(2, 3, 4, 4, quelle, 0, 0, rop);
        // ~s and the like also flip the alpha byte, so the alpha is set again before comparing.
        EXPECT_EQ(bild.pixel(3, 4), erwartet | 0xFF000000u);
        EXPECT_EQ(bild.pixel(1, 3), d);
        EXPECT_EQ(bild.pixel(6, 3), d);
    }
}

TEST(TCanvasBlit, KopieInsEigeneBildUeberlappend)
{
    QImage bild = weissesBild(20, 5);
    for (int x = 0; x < 20; ++x)
        bild.setPixel(x, 2, qRgb(x * 10, 0, 0));
    TCanvas c(&bild);
    // A scroll to the right within one picture: copied left to right pixel by pixel, pixel 0 would
    // spread over the whole row; each pixel must end with its left neighbour's old value.
    c.BitBlt(1, 0, 19, 5, c, 0, 0); // scroll right by one pixel
    for (int x = 1; x < 20; ++x)
        ASSERT_EQ(bild.pixel(x, 2), qRgb((x - 1) * 10, 0, 0)) << x;
}

TEST(TCanvasBlit, StretchSpiegelnTransparenzParallelogramm)
{
    QImage quelle(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            quelle.setPixel(x, y, qRgb(50 * x + 1, 100 * y + 1, 7));
    QImage bild = weissesBild(40, 40);
    TCanvas c(&bild);

    // Each source pixel becomes a 2 x 2 block: target (x, y) takes source (x / 2, y / 2).
    c.StretchBlt(0, 0, 6, 4, quelle, 0, 0, 3, 2); // doubled
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(bild.pixel(x, y), quelle.pixel(x / 2, y / 2)) << x << "," << y;

    // A negative width runs from x = 13 leftwards over 10 to 12, mirroring the source.
    c.StretchBlt(10 + 3, 0, -3, 2, quelle, 0, 0, 3, 2); // mirrored left to right
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(bild.pixel(10 + x, 0), quelle.pixel(2 - x, 0));

    bild.fill(Qt::white);
    QImage mitSchluessel = quelle;
    mitSchluessel.setPixel(1, 1, qRgb(255, 0, 255));
    // The target box 20..23 x 20..22 has the source's own 3 x 2 size; the fuchsia pixel at (1, 1)
    // is left out, so (21, 21) stays white.
    c.StretchDraw(Rect(20, 20, 23, 22), mitSchluessel, clFuchsia);
    EXPECT_EQ(bild.pixel(21, 21), WEISS);
    EXPECT_EQ(bild.pixel(20, 21), quelle.pixel(0, 1));
    // Draw copies unscaled: (32, 31) is source pixel (2, 1).
    c.Draw(30, 30, quelle);
    EXPECT_EQ(bild.pixel(32, 31), quelle.pixel(2, 1));

    // Turned a quarter: the source's top-left to (h, 0), top-right to (h, w), bottom-left to (0, 0).
    bild.fill(Qt::white);
    const int w = 3, h = 2;
    // The three corners say where the source's top-left, top-right and bottom-left go.
    const TPoint ecken[3] = {{h, 0}, {h, w}, {0, 0}};
    c.PlgBlt(ecken, quelle, 0, 0, w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            EXPECT_EQ(bild.pixel(h - 1 - j, i), quelle.pixel(i, j)) << i << "," << j;
    // The corner point (h, 0) itself lies outside the drawn area.
    EXPECT_EQ(bild.pixel(h, 0), WEISS);

    // A black mask pixel leaves the target.
    bild.fill(Qt::white);
    QImage maske(w, h, QImage::Format_RGB32);
    maske.fill(Qt::white);
    // Only source pixel (0, 0) is masked, and it maps to (1, 0).
    maske.setPixel(0, 0, qRgb(0, 0, 0));
    c.PlgBlt(ecken, quelle, 0, 0, w, h, &maske);
    EXPECT_EQ(bild.pixel(h - 1, 0), WEISS);
    EXPECT_EQ(bild.pixel(h - 1, 1), quelle.pixel(1, 0));
}

TEST(TCanvasBild, ScanLineUndPixelIn24Und32Bit)
{
    struct Fall {
        TPixelFormat format;
        int bytes;
    };
    // Both depths with their bytes per pixel; a pixel's bytes lie blue, green, red.
    for (const Fall f : {Fall{pf24bit, 3}, Fall{pf32bit, 4}}) {
        SCOPED_TRACE(f.bytes);
        TBitmap bmp(10, 4, f.format);
        TCanvas &c = bmp.Canvas();
        c.SetPixels(2, 1, RGB(10, 20, 30));
        const uchar *zeile = bmp.ScanLine(1);
        ASSERT_NE(zeile, nullptr);
        EXPECT_EQ(zeile[2 * f.bytes + 0], 30); // blue
        EXPECT_EQ(zeile[2 * f.bytes + 1], 20); // green
        EXPECT_EQ(zeile[2 * f.bytes + 2], 10); // red
        // A row written through the canvas reads back as a colour: bytes 1, 2, 3 are blue, green,
        // red, so RGB(3, 2, 1).
        uchar *schreiben = c.ScanLine(3);
        schreiben[0] = 1;
        schreiben[1] = 2;
        schreiben[2] = 3;
        EXPECT_EQ(c.Pixels(0, 3), RGB(3, 2, 1));
        // Row 4 of a 4-row bitmap and row -1 have no scan line; x = 10 of a 10-wide bitmap has no
        // pixel.
        EXPECT_EQ(c.ScanLine(4), nullptr);
        EXPECT_EQ(c.ScanLine(-1), nullptr);
        EXPECT_EQ(c.Pixels(10, 0), CLR_INVALID);
        // Lines keep working on the bitmap after direct writes.
        c.Pen.Color = clRed;
        c.MoveTo(0, 0);
        c.LineTo(5, 0);
        // The right end x = 5 is left out, so x = 4 is the last red pixel.
        EXPECT_EQ(c.Pixels(4, 0), clRed);
    }
}

TEST(TCanvasBild, BitmapVergroessernBehaeltInhaltUndZustand)
{
    TBitmap bmp(10, 10, pf24bit);
    bmp.Canvas().Pen.Color = clRed;
    bmp.Canvas().SetPixels(3, 4, clBlue);
    // Enlarging keeps the old pixels and the canvas's pen; the new area is white.
    bmp.SetSize(30, 20);
    EXPECT_EQ(bmp.Canvas().Pixels(3, 4), clBlue);
    EXPECT_EQ(bmp.Canvas().Pixels(25, 15), clWhite);
    EXPECT_EQ(bmp.Canvas().Pen.Color, clRed);
    bmp.Canvas().MoveTo(0, 19);
    bmp.Canvas().LineTo(30, 19);
    EXPECT_EQ(bmp.Canvas().Pixels(29, 19), clRed);
    // After the red line along row 19, the bottom-left pixel (0, 19) is red.
    EXPECT_EQ(bmp.Transparenzfarbe(), clRed) << "the bottom-left pixel";
    bmp.SetSize(0, 0);
    // An empty size leaves the canvas without a picture.
    EXPECT_FALSE(bmp.Canvas().Aktiv());
    bmp.Canvas().LineTo(5, 5); // harmless without a picture
}

TEST(TRecordingCanvas, ProtokolliertPrimitiveMitZustand)
{
    TRecordingCanvas c;
    c.Pen.Color = clRed;
    c.Pen.Width = 3;
    c.Pen.Style = psDash;
    c.Pen.Mode = pmXor;
    c.MoveTo(1, 2);
    c.LineTo(30, 40);
    c.Pen.Color = clBlue;
    c.LineTo(5, 6);
    c.Brush.Style = bsClear;
    c.Rectangle(10, 20, 3, 4);
    c.SetClipRect(Rect(0, 0, 50, 60));
    c.Font.Name = QStringLiteral("Verdana");
    c.Font.Height = -12;
    c.Font.Orientation = 900;
    c.SetTextAlign(TA_BASELINE);
    c.TextOut(7, 8, QStringLiteral("Maß"));
    c.Arc(0, 0, 10, 10, 9, 5, 5, 0);

    const auto &b = c.befehle();
    // MoveTo, property changes and SetTextAlign leave no entry; six calls draw or clip: two
    // LineTo, Rectangle, ClipRect, TextOut and Arc.
    ASSERT_EQ(b.size(), size_t(6));
    EXPECT_EQ(b[0].art, "LineTo");
    // MoveTo's position becomes the first point of the first LineTo.
    EXPECT_EQ(b[0].punkte, (std::vector<TPoint>{{1, 2}, {30, 40}}));
    // Each entry keeps the pen as it was when the call was made.
    EXPECT_EQ(b[0].stift, (TPen{clRed, 3, psDash, pmXor}));
    // The second LineTo starts where the first ended and carries the blue pen set in between.
    EXPECT_EQ(b[1].punkte, (std::vector<TPoint>{{30, 40}, {5, 6}}));
    EXPECT_EQ(b[1].stift.Color, clBlue);
    EXPECT_EQ(b[2].art, "Rectangle");
    EXPECT_EQ(b[2].punkte, (std::vector<TPoint>{{3, 4}, {10, 20}})) << "normalised box";
    EXPECT_EQ(b[2].pinsel.Style, bsClear);
    // The clip was set after the rectangle, so the rectangle's entry has none.
    EXPECT_FALSE(b[2].hatclip);
    EXPECT_EQ(b[3].art, "ClipRect");
    EXPECT_EQ(b[4].art, "TextOut");
    EXPECT_EQ(b[4].text, QStringLiteral("Maß"));
    EXPECT_EQ(b[4].punkte, (std::vector<TPoint>{{7, 8}}));
    EXPECT_EQ(b[4].schrift.Name, QStringLiteral("Verdana"));
    EXPECT_EQ(b[4].schrift.Orientation, 900);
    EXPECT_EQ(b[4].textausrichtung, uint32_t(TA_BASELINE));
    EXPECT_TRUE(b[4].hatclip);
    EXPECT_EQ(b[4].clip, Rect(0, 0, 50, 60));
    EXPECT_EQ(b[5].art, "Arc");
    // An Arc keeps its two box corners and its two ray points.
    EXPECT_EQ(b[5].punkte.size(), size_t(4));
    // befehle with a name returns only the entries of that art.
    EXPECT_EQ(c.befehle("LineTo").size(), size_t(2));
}

TEST(TRecordingCanvas, ZeichnetAufWunschWieDieCanvas)
{
    auto szene = [](TCanvas &c) {
        c.Pen.Color = clNavy;
        c.Brush.Color = clLime;
        c.Rectangle(5, 5, 50, 40);
        c.Pen.Mode = pmXor;
        c.Pen.Color = clWhite;
        c.Ellipse(10, 10, 70, 60);
        c.Font.Height = -14;
        c.TextOut(3, 60, QStringLiteral("Probe"));
    };
    QImage a = weissesBild(), b = weissesBild();
    {
        TCanvas c(&a);
        szene(c);
    }
    {
        // Given a picture, the recording canvas draws as well as records.
        TRecordingCanvas r(&b);
        szene(r);
        // Rectangle, Ellipse and TextOut only: pen, brush and font changes make no entries.
        EXPECT_EQ(r.befehle().size(), size_t(3));
    }
    // The recorded scene gives the same pixels as the plain canvas.
    EXPECT_EQ(a, b);
}

TEST(TCanvasOhneGeraet, AllesHarmlos)
{
    TCanvas c;
    EXPECT_FALSE(c.Aktiv());
    c.MoveTo(0, 0);
    c.LineTo(10, 10);
    c.Rectangle(0, 0, 5, 5);
    c.TextOut(0, 0, QStringLiteral("x"));
    c.BitBlt(0, 0, 5, 5, QImage(), 0, 0);
    EXPECT_EQ(c.Pixels(0, 0), CLR_INVALID);
    EXPECT_EQ(c.ScanLine(0), nullptr);
    // LineTo still moves the pen position without a device.
    EXPECT_EQ(c.PenPos, Point(10, 10));
    EXPECT_GT(c.TextWidth(QStringLiteral("Breite")), 0) << "measuring needs no device";
    QImage leer;
    // A null image cannot be attached.
    EXPECT_FALSE(c.Begin(&leer));
}

namespace {
// Global because a QtMessageHandler is a plain function pointer and carries no state of its own.
QStringList qtWarnungen;
void warnungMerken(QtMsgType typ, const QMessageLogContext &, const QString &text)
{
    // Debug and info messages are ignored; warnings and worse are kept.
    if (typ != QtDebugMsg && typ != QtInfoMsg)
        qtWarnungen << text;
}
} // namespace

// Printers and PDF know no raster operations: XOR figures are drawn plainly, without warnings.
TEST(TCanvasGeraet, PdfUndPixmap)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    qtWarnungen.clear();
    // The previous handler is kept to be put back after the PDF part.
    const QtMessageHandler vorher = qInstallMessageHandler(warnungMerken);
    {
        QPdfWriter pdf(&puffer);
        TCanvas c(&pdf);
        ASSERT_TRUE(c.Aktiv());
        // A PDF canvas has no image behind it, yet a width.
        EXPECT_EQ(c.Bild(), nullptr);
        EXPECT_GT(c.Breite(), 0);
        QImage quelle(4, 4, QImage::Format_RGB32);
        quelle.fill(Qt::red);
        // All figures in copy and two raster modes; the PDF device must draw them without any Qt
        // warning.
        for (TPenMode modus : {pmCopy, pmXor, pmNot}) {
            c.Pen.Mode = modus;
            for (const Figur &f : figuren())
                f.zeichnen(c);
        }
        c.BitBlt(0, 0, 4, 4, quelle, 0, 0, SRCINVERT);
        c.BitBlt(0, 0, 4, 4, quelle, 0, 0, SRCCOPY);
        // No pixel can be read from a PDF.
        EXPECT_EQ(c.Pixels(1, 1), CLR_INVALID);
    }
    // Restored before the checks, so later messages go to the usual handler.
    qInstallMessageHandler(vorher);
    EXPECT_TRUE(qtWarnungen.isEmpty()) << qtWarnungen.join(QLatin1Char('\n')).toStdString();
    // Writer and canvas are gone before the buffer is checked; it must begin with the PDF header.
    EXPECT_TRUE(puffer.data().startsWith("%PDF"));

    QPixmap pixmap(40, 30);
    pixmap.fill(Qt::white);
    {
        TCanvas c(&pixmap);
        c.Brush.Style = bsClear;
        c.Rectangle(5, 5, 20, 15);
    }
    const QImage bild = pixmap.toImage();
    // The hollow rectangle 5..20 x 5..15 covers 15 x 10 pixels, right and bottom excluded, on a
    // pixmap as on an image.
    EXPECT_EQ(huelle(nichtWeiss(bild.convertToFormat(QImage::Format_RGB32))), QRect(5, 5, 15, 10));
}
