/*
 * Draws with integer coordinates on a QPaintDevice through one QPainter, keeping pen, brush, font,
 * pen mode and clip in public fields and pushing them to the painter only when a primitive needs
 * them. Begin opens the painter and marks every cached pen, brush, background, font and mode
 * stale, so each primitive reapplies its own state through stift_anwenden, pinsel_anwenden,
 * schrift_anwenden and modus_setzen, which skip painter calls when nothing changed. When the
 * device is a QImage, cosmetic lines and outlines bypass the painter: raster_vorbereiten caches
 * colours, dash pattern and visible box, and raster_linie walks Bresenham runs written straight
 * into 32-bit or BGR pixels, while equal dots with a bitmap brush are stamped from cached masks.
 * Other shapes go through QPainter with coordinates moved to pixel centres. TBitmap owns an image
 * with a canvas kept open on it, ending and restarting that canvas whenever the image is replaced.
 */
#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace {

// MulDiv of the platform: rounded, halves away from zero.
int32_t muldiv(int32_t a, int32_t b, int32_t c)
{
    // A zero divisor yields -1 without dividing. Otherwise the quotient is formed on magnitudes in
    // 64 bits, adding half the divisor before truncating, and the sign is restored afterwards; for
    // Height -15 in TFont::Size, p = -1080, q = (1080 + 48) / 96 = 11, the signs differ so -11,
    // and Size reports 11 points.
    if (c == 0)
        return -1;
    const int64_t p = int64_t(a) * b;
    const int64_t q = (std::llabs(p) + std::llabs(int64_t(c)) / 2) / std::llabs(int64_t(c));
    return int32_t(((p < 0) != (c < 0)) ? -q : q);
}

// Rounds toward minus infinity for negative a, where C++ division truncates toward zero:
// floor_div(-7, 2) = -((7 + 1) / 2) = -4, while -7 / 2 gives -3.
int64_t floor_div(int64_t a, int64_t b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Ceiling through the floor of the negation, so b must also be positive: ceil_div(7, 2) =
// -floor_div(-7, 2) = 4.
int64_t ceil_div(int64_t a, int64_t b) { return -floor_div(-a, b); }

// Orders the corners so Left <= Right and Top <= Bottom, turning a rectangle given from any corner
// into the same box.
TRect normalisiert(const TRect &r)
{
    return TRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                 std::max(r.Top, r.Bottom)};
}

// Maps a pen mode to the QPainter raster operation that computes the same bitwise result; pmCopy,
// pmBlack, pmWhite, pmNop and any other value fall to ordinary SourceOver.
QPainter::CompositionMode rasterop(TPenMode modus)
{
    switch (modus) {
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver; // copy; black and white replace the colour
    }
}

// Translates the supported block-transfer codes into a composition mode and reports whether the
// code was known; on false, modus keeps what the caller put in it.
bool block_rop(uint32_t rop, QPainter::CompositionMode &modus)
{
    switch (rop) {
    case SRCCOPY: modus = QPainter::CompositionMode_Source; return true;
    case SRCPAINT: modus = QPainter::RasterOp_SourceOrDestination; return true;
    case SRCAND: modus = QPainter::RasterOp_SourceAndDestination; return true;
    case SRCINVERT: modus = QPainter::RasterOp_SourceXorDestination; return true;
    case SRCERASE: modus = QPainter::RasterOp_SourceAndNotDestination; return true;
    case NOTSRCCOPY: modus = QPainter::RasterOp_NotSource; return true;
    case NOTSRCERASE: modus = QPainter::RasterOp_NotSourceAndNotDestination; return true;
    case MERGEPAINT: modus = QPainter::RasterOp_NotSourceOrDestination; return true;
    }
    return false;
}

// Dash patterns of the cosmetic pens in pixels: bit i set = pixel i drawn with the pen.
struct Muster {
    // Pattern bits read from bit 0 upwards, one per pixel along the line.
    uint32_t bits;
    // Pixels after which the pattern repeats; 1 for solid lines, where the single bit decides
    // every pixel.
    int laenge;
};

// Every style other than the four dashed ones gets the one-pixel all-on pattern; the dash lengths
// agree with those stift_anwenden gives the painter's cosmetic pen.
Muster linienmuster(TPenStyle stil)
{
    switch (stil) {
    case psDash: return {0x0003FFFFu, 24};                           // 18 on, 6 off
    case psDot: return {0x07u, 6};                                   // 3 on, 3 off
    case psDashDot: return {0x000381FFu, 24};                        // 9, 6, 3, 6
    case psDashDotDot: return {0x001C71FFu, 24};                     // 9, 3, 3, 3, 3, 3
    default: return {1u, 1};
    }
}

// Only these styles have gaps that an opaque background fills (see Rasterziel::luecken).
bool gestrichelt(TPenStyle stil)
{
    return stil == psDash || stil == psDot || stil == psDashDot || stil == psDashDotDot;
}

// Applies a pen mode to the pen colour c and the destination pixel d bit by bit over all 32 bits,
// alpha included; the writers force the alpha byte opaque afterwards. pmBlack and pmWhite ignore
// both inputs, and an unknown mode returns d unchanged.
inline uint32_t rop2(uint32_t c, uint32_t d, TPenMode m)
{
    switch (m) {
    case pmBlack: return 0xFF000000u;
    case pmWhite: return 0xFFFFFFFFu;
    case pmNop: return d;
    case pmNot: return ~d;
    case pmCopy: return c;
    case pmNotCopy: return ~c;
    case pmMergePenNot: return c | ~d;
    case pmMaskPenNot: return c & ~d;
    case pmMergeNotPen: return ~c | d;
    case pmMaskNotPen: return ~c & d;
    case pmMerge: return c | d;
    case pmNotMerge: return ~(c | d);
    case pmMask: return c & d;
    case pmNotMask: return ~(c & d);
    case pmXor: return c ^ d;
    case pmNotXor: return ~(c ^ d);
    }
    return d;
}

// The mode is a template argument so the switch in rop2 is resolved at compile time instead of
// once per pixel. Writes n pixels, advancing schritt bytes each time: the pixel size for a
// horizontal run, the line length for a vertical one.
template <TPenMode M>
void lauf32(uchar *p, qsizetype schritt, int n, uint32_t c)
{
    for (int i = 0; i < n; ++i, p += schritt) {
        auto *q = reinterpret_cast<uint32_t *>(p);
        *q = rop2(c, *q, M) | 0xFF000000u;
    }
}

// Sends the run to the instantiation for its mode; pmNop writes nothing.
void lauf32_modus(uchar *p, qsizetype schritt, int n, uint32_t c, TPenMode m)
{
    switch (m) {
    case pmCopy: lauf32<pmCopy>(p, schritt, n, c); break;
    case pmXor: lauf32<pmXor>(p, schritt, n, c); break;
    case pmNot: lauf32<pmNot>(p, schritt, n, c); break;
    case pmNotXor: lauf32<pmNotXor>(p, schritt, n, c); break;
    case pmBlack: lauf32<pmBlack>(p, schritt, n, c); break;
    case pmWhite: lauf32<pmWhite>(p, schritt, n, c); break;
    case pmNop: break;
    case pmNotCopy: lauf32<pmNotCopy>(p, schritt, n, c); break;
    case pmMergePenNot: lauf32<pmMergePenNot>(p, schritt, n, c); break;
    case pmMaskPenNot: lauf32<pmMaskPenNot>(p, schritt, n, c); break;
    case pmMergeNotPen: lauf32<pmMergeNotPen>(p, schritt, n, c); break;
    case pmMaskNotPen: lauf32<pmMaskNotPen>(p, schritt, n, c); break;
    case pmMerge: lauf32<pmMerge>(p, schritt, n, c); break;
    case pmNotMerge: lauf32<pmNotMerge>(p, schritt, n, c); break;
    case pmMask: lauf32<pmMask>(p, schritt, n, c); break;
    case pmNotMask: lauf32<pmNotMask>(p, schritt, n, c); break;
    }
}

// A solid line on 32-bit or 24-bit (blue, green, red) pixels, one pixel per step along the
// major axis: the pixels the runs of raster_linie give, written in place. e is the error term
// of the first pixel.
template <int B, TPenMode M>
void linie_pixel(uchar *p, qsizetype haupt, qsizetype neben, int64_t anzahl, int64_t e, int64_t m,
                 int64_t n, uint32_t c)
{
    // Each pass writes one pixel, steps along the major axis, adds 2m to the error and steps the
    // minor axis once the error exceeds n. For dx = 5, dy = 2 (n = 5, m = 2) from e = 0 the error
    // runs 4, 8 then -2, 2, 6 then -4, so the minor offset is 0, 0, 1, 1, 2 over the five pixels,
    // the k(i) that raster_linie uses for clipping.
    for (int64_t i = 0; i < anzahl; ++i) {
        if constexpr (B == 4) {
            auto *q = reinterpret_cast<uint32_t *>(p);
            *q = rop2(c, *q, M) | 0xFF000000u;
        } else {
            // The 24-bit pixel is gathered into the 0xAARRGGBB layout rop2 works on, with alpha
            // set; only the three colour bytes are stored back, so what the mode does to alpha is
            // dropped.
            const uint32_t d = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            const uint32_t w = rop2(c, d, M);
            p[0] = uchar(w);
            p[1] = uchar(w >> 8);
            p[2] = uchar(w >> 16);
        }
        p += haupt;
        e += 2 * m;
        if (e > n) {
            p += neben;
            e -= 2 * n;
        }
    }
}

// 24-bit pixels in blue, green, red byte order.
void lauf24_modus(uchar *p, qsizetype schritt, int n, uint32_t c, TPenMode m)
{
    // Same byte handling as the 24-bit branch of linie_pixel, but with the mode chosen at run
    // time.
    for (int i = 0; i < n; ++i, p += schritt) {
        const uint32_t d = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        const uint32_t e = rop2(c, d, m);
        p[0] = uchar(e);
        p[1] = uchar(e >> 8);
        p[2] = uchar(e >> 16);
    }
}

// Cuts a segment to the coordinate range the rasteriser's arithmetic is exact in.
bool strecke_begrenzen(TPoint &a, TPoint &b)
{
    // Box of plus or minus 2^27: with both ends inside it, n and m stay at most 2^28, so products
    // such as 2 * n * (kmax + 1) in raster_linie stay near 2^57, inside int64, and doubles hold
    // every coordinate exactly.
    constexpr double g = double(1 << 27);
    double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    // Parametric clipping: the segment is x0 + t * dx for t in [t0, t1], and each of the four box
    // edges narrows that interval. p is the rate at which the point moves toward the outside of
    // the edge, q the margin at t = 0; p == 0 means the segment runs parallel to the edge and is
    // kept only when already inside it.
    auto kante = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        // Where p < 0 the segment enters through this edge, so r can only raise t0; where p > 0 it
        // leaves, so r can only lower t1. An interval that becomes empty rejects the whole
        // segment.
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!kante(-dx, x0 + g) || !kante(dx, g - x0) || !kante(-dy, y0 + g) || !kante(dy, g - y0))
        return false;
    // Both ends move to the clipped parameters and are rounded to the nearest integer.
    a = TPoint{int32_t(std::lround(x0 + t0 * dx)), int32_t(std::lround(y0 + t0 * dy))};
    b = TPoint{int32_t(std::lround(x0 + t1 * dx)), int32_t(std::lround(y0 + t1 * dy))};
    return true;
}

// Character height per cell height of a face, for positive font heights.
double em_je_zelle(const QFont &schrift)
{
    // Factors are cached by family name alone, so a later request for another weight or style of
    // that family reuses the first measurement.
    static QHash<QString, double> faktoren;
    const QString schluessel = schrift.family();
    auto it = faktoren.constFind(schluessel);
    if (it != faktoren.constEnd())
        return *it;
    QFont gross(schrift);
    // Measuring at 1000 pixels gives a ratio fine enough for any height: ascent plus descent of
    // 1150 gives 1000 / 1150, about 0.87, so a cell height of 20 becomes a 17-pixel font.
    gross.setPixelSize(1000);
    const QFontMetricsF fm(gross);
    const double zelle = fm.ascent() + fm.descent();
    // A face reporting no height keeps the cell height unchanged.
    const double faktor = zelle > 0 ? 1000.0 / zelle : 1.0;
    faktoren.insert(schluessel, faktor);
    return faktor;
}

// Compares every field except Color: the text colour is set on the painter in text_zeichnen, so a
// colour change needs no new QFont.
bool gleiche_schrift(const TFont &a, const TFont &b)
{
    return a.Name == b.Name && a.Height == b.Height && a.Width == b.Width &&
           a.Orientation == b.Orientation && a.Weight == b.Weight && a.Italic == b.Italic &&
           a.Underline == b.Underline && a.StrikeOut == b.StrikeOut && a.CharSet == b.CharSet;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TFont

void TFont::Assign(const TLogFont &lf)
{
    // Face names are cut to 31 characters, and a weight of 0 becomes FW_NORMAL so Style() reads a
    // real value. lfOrientation is not read; Orientation takes the escapement.
    Name = lf.lfFaceName.left(31);
    Height = lf.lfHeight;
    Width = lf.lfWidth;
    Orientation = lf.lfEscapement;
    Weight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    Italic = lf.lfItalic != 0;
    Underline = lf.lfUnderline != 0;
    StrikeOut = lf.lfStrikeOut != 0;
    CharSet = lf.lfCharSet;
}

TLogFont TFont::LogFont() const
{
    TLogFont lf;
    lf.lfHeight = Height;
    lf.lfWidth = Width;
    lf.lfEscapement = Orientation;
    // Escapement and orientation both get Orientation, since TFont keeps a single angle.
    lf.lfOrientation = Orientation;
    lf.lfWeight = Weight;
    lf.lfItalic = Italic;
    lf.lfUnderline = Underline;
    lf.lfStrikeOut = StrikeOut;
    lf.lfCharSet = CharSet;
    lf.lfFaceName = Name.left(31);
    return lf;
}

// A negative Height is the character height in pixels at 96 per inch, converted here to points:
// Height -15 gives muldiv(-15, 72, 96) = -11 (11.25 rounded), so Size is 11. A positive Height
// yields a negative size.
int TFont::Size() const { return -muldiv(Height, 72, 96); }

// Inverse of Size, but not exact for every value: Height -14 gives Size 11 (10.5 rounded away from
// zero), and SetSize(11) stores -15 (14.67 rounded).
void TFont::SetSize(int punkte) { Height = -muldiv(punkte, 96, 72); }

// Bold only from FW_BOLD upwards; weights between normal and bold report no bold.
TFontStyles TFont::Style() const
{
    TFontStyles s = 0;
    if (Weight >= FW_BOLD)
        s |= fsBold;
    if (Italic)
        s |= fsItalic;
    if (Underline)
        s |= fsUnderline;
    if (StrikeOut)
        s |= fsStrikeOut;
    return s;
}

// Replaces the weight with exactly FW_BOLD or FW_NORMAL, so any other weight taken in by Assign is
// lost.
void TFont::SetStyle(TFontStyles stil)
{
    Weight = (stil & fsBold) ? FW_BOLD : FW_NORMAL;
    Italic = stil & fsItalic;
    Underline = stil & fsUnderline;
    StrikeOut = stil & fsStrikeOut;
}

// ---------------------------------------------------------------------------------------------
// TCanvas: device and state

struct TCanvas::Rasterziel {
    // Pixel memory of the image, taken from QImage::bits() when bpp is set.
    uchar *bits = nullptr;
    // Bytes from one row to the next, used as the step for vertical runs and for minor steps along
    // y.
    qsizetype bpl = 0;
    int bpp = 0; // 4 or 3 bytes per pixel written directly; 0 = through the QPainter
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // visible pixels [x0, x1) x [y0, y1)
    // Pen and gap colours as 0xAARRGGBB, with pmBlack and pmWhite already replaced by black or
    // white; the gap colour uses the pen mode's replacement too.
    uint32_t farbe = 0, luecke = 0;
    // The same colours for runs drawn through the painter when bpp is 0.
    QColor qfarbe, qluecke;
    TPenMode modus = pmCopy;
    Muster muster{1u, 1};
    // True for dashed styles while the background is opaque: gaps are then painted in the brush
    // colour instead of skipped.
    bool luecken = false;
    // What the values above were made of.
    TColor stiftfarbe = 0, pinselfarbe = 0;
    TPenStyle stil = psSolid;
    bool opak = false;
    // The bits address seen when the values were cached; a different address shows the image was
    // replaced and forces a rebuild.
    const uchar *bild = nullptr;
};

TCanvas::TCanvas() = default;

TCanvas::TCanvas(QPaintDevice *geraet) { Begin(geraet); }

TCanvas::~TCanvas() { End(); }

// One device at a time: the previous one is ended first. A null QImage is refused before the
// painter starts, and bild_ is set only for image devices, which is what enables the direct pixel
// paths. When the painter cannot begin, false is returned and the canvas has no device.
bool TCanvas::Begin(QPaintDevice *geraet)
{
    End();
    if (!geraet)
        return false;
    QImage *bild = nullptr;
    if (geraet->devType() == QInternal::Image) {
        bild = static_cast<QImage *>(geraet);
        if (bild->isNull())
            return false;
    }
    if (!maler_.begin(geraet))
        return false;
    geraet_ = geraet;
    bild_ = bild;
    // A freshly begun painter has default state, so every cached pen, brush, font and mode must be
    // forgotten and reapplied.
    zustand_zuruecksetzen();
    return true;
}

void TCanvas::End()
{
    // Ends the painter only if it runs, so End can be called repeatedly and from the destructor;
    // the clip is dropped too, so the next Begin starts unclipped.
    if (maler_.isActive())
        maler_.end();
    geraet_ = nullptr;
    bild_ = nullptr;
    raster_gueltig_ = false;
    clipart_ = 0;
    clipregion_ = QRegion();
}

int TCanvas::Breite() const { return geraet_ ? geraet_->width() : 0; }

int TCanvas::Hoehe() const { return geraet_ ? geraet_->height() : 0; }

void TCanvas::zustand_zuruecksetzen()
{
    // Sets aliased drawing, a transparent background and SourceOver, then marks every cache stale
    // so the next primitive pushes its own pen, brush, font and raster target.
    maler_.setRenderHint(QPainter::Antialiasing, false);
    maler_.setRenderHint(QPainter::TextAntialiasing, false);
    maler_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    maler_.setBackgroundMode(Qt::TransparentMode);
    maler_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    modus_ = QPainter::CompositionMode_SourceOver;
    hintergrund_gueltig_ = false;
    stift_ = Stiftschluessel{};
    stift_leer_ = false;
    pinsel_gueltig_ = false;
    pinsel_leer_ = false;
    maler_schrift_gueltig_ = false;
    schrift_gueltig_ = false; // metrics belong to the device
    raster_gueltig_ = false;
    clipart_ = 0;
    clipregion_ = QRegion();
}

void TCanvas::modus_setzen(QPainter::CompositionMode modus)
{
    // Skips the painter call when the mode is already set. Engines without the needed feature get
    // SourceOver instead of raster operations (enumerated from RasterOp_SourceOrDestination on) or
    // other non-SourceOver modes, so such devices draw the plain colour.
    if (modus == modus_)
        return;
    // Printers and vector devices know neither raster operations nor most composition modes.
    if (const QPaintEngine *maschine = maler_.paintEngine();
        maschine && modus != QPainter::CompositionMode_SourceOver &&
        !maschine->hasFeature(modus >= QPainter::RasterOp_SourceOrDestination ? QPaintEngine::RasterOpModes
                                                                               : QPaintEngine::PorterDuff))
        modus = QPainter::CompositionMode_SourceOver;
    // Checked again because the fallback may have turned the request into the mode already set.
    if (modus == modus_)
        return;
    maler_.setCompositionMode(modus);
    modus_ = modus;
}

void TCanvas::stiftmodus_anwenden(TPenMode modus) { modus_setzen(rasterop(modus)); }

QColor TCanvas::modusfarbe(TColor farbe, TPenMode modus) const
{
    // pmBlack and pmWhite draw a fixed colour under SourceOver (see rasterop) instead of a raster
    // operation.
    if (modus == pmBlack)
        return QColor(0, 0, 0);
    if (modus == pmWhite)
        return QColor(255, 255, 255);
    return farbe_zu_qcolor(farbe);
}

void TCanvas::hintergrund_anwenden()
{
    // The platform fills dash gaps (and the text cell) only while the brush is solid.
    const bool opak = hintergrund_opak();
    // The background colour follows the brush colour under the pen mode; with a transparent
    // background it is recorded as 0, so changing only the brush colour causes no painter calls.
    const QRgb farbe = opak ? modusfarbe(Brush.Color, Pen.Mode).rgb() : 0;
    // The painter is touched only when the opaque flag or the colour differs from what was last
    // set.
    if (hintergrund_gueltig_ && opak == hintergrund_opak_ && farbe == hintergrundfarbe_)
        return;
    if (opak) {
        maler_.setBackgroundMode(Qt::OpaqueMode);
        maler_.setBackground(QColor::fromRgb(farbe));
    } else {
        maler_.setBackgroundMode(Qt::TransparentMode);
    }
    hintergrund_gueltig_ = true;
    hintergrund_opak_ = opak;
    hintergrundfarbe_ = farbe;
}

void TCanvas::stift_anwenden()
{
    hintergrund_anwenden();
    // Widths 0 and 1 share one key, since both give the same one-pixel pen.
    const Stiftschluessel k{Pen.Color, std::max(Pen.Width, 1), Pen.Style, Pen.Mode, true};
    // After kein_stift the painter holds NoPen while stift_ still holds the old key, so an equal
    // key alone is not enough to skip.
    if (!stift_leer_ && k == stift_)
        return;
    QPen stift(modusfarbe(Pen.Color, Pen.Mode));
    // Thin pens become QPainter cosmetic pens (width 0), whose dash lengths are counted in device
    // pixels and equal those of linienmuster; they get flat caps and miter joins.
    if (Pen.Width <= 1) {
        stift.setWidth(0);
        stift.setCapStyle(Qt::FlatCap);
        stift.setJoinStyle(Qt::MiterJoin);
        switch (Pen.Style) {
        case psDash: stift.setDashPattern({18, 6}); break;
        case psDot: stift.setDashPattern({3, 3}); break;
        case psDashDot: stift.setDashPattern({9, 6, 3, 6}); break;
        case psDashDotDot: stift.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        default: break;
        }
    } else {
        // Wider pens are drawn solid with round ends and joins; the pen style's dashes are not
        // applied to them.
        stift.setWidth(Pen.Width);
        stift.setCapStyle(Qt::RoundCap);
        stift.setJoinStyle(Qt::RoundJoin);
    }
    maler_.setPen(stift);
    stift_ = k;
    stift_leer_ = false;
}

void TCanvas::kein_stift()
{
    // Remembers NoPen so repeated fills without outline do not reset the painter each time.
    if (stift_leer_)
        return;
    maler_.setPen(Qt::NoPen);
    stift_leer_ = true;
}

// fuellen false is passed before outlines so a shape drawn with drawPolygon or drawPath is not
// filled a second time. With mitStiftmodus the pen mode picks the colour (pmBlack, pmWhite);
// otherwise pmCopy is assumed, as FillRect needs.
void TCanvas::pinsel_anwenden(bool fuellen, bool mitStiftmodus)
{
    hintergrund_anwenden();
    // A clear brush counts as empty only without a bitmap; a brush bitmap always fills.
    if (!fuellen || (Brush.Style == bsClear && Brush.Bitmap.isNull())) {
        if (!pinsel_leer_ || !pinsel_gueltig_) {
            maler_.setBrush(Qt::NoBrush);
            pinsel_leer_ = true;
            pinsel_gueltig_ = true;
        }
        return;
    }
    const TPenMode modus = mitStiftmodus ? Pen.Mode : pmCopy;
    // The painter's brush is kept when the TBrush and mode equal the last ones applied.
    if (pinsel_gueltig_ && !pinsel_leer_ && pinselmodus_ == modus && pinsel_ == Brush)
        return;
    QBrush pinsel;
    // A bitmap brush is used as a texture, except in the black and white modes, which fill solidly
    // with their fixed colour.
    if (!Brush.Bitmap.isNull() && modus != pmBlack && modus != pmWhite) {
        const QImage::Format f = Brush.Bitmap.format();
        // One-bit and indexed bitmaps are expanded to RGB32 before they serve as a texture.
        if (f == QImage::Format_Mono || f == QImage::Format_MonoLSB || f == QImage::Format_Indexed8)
            pinsel.setTextureImage(Brush.Bitmap.convertToFormat(QImage::Format_RGB32));
        else
            pinsel.setTextureImage(Brush.Bitmap);
    } else {
        // Hatched styles map to Qt's patterns in the brush colour; solid and every other style
        // fill solidly.
        Qt::BrushStyle stil = Qt::SolidPattern;
        switch (Brush.Style) {
        case bsHorizontal: stil = Qt::HorPattern; break;
        case bsVertical: stil = Qt::VerPattern; break;
        case bsFDiagonal: stil = Qt::FDiagPattern; break;
        case bsBDiagonal: stil = Qt::BDiagPattern; break;
        case bsCross: stil = Qt::CrossPattern; break;
        case bsDiagCross: stil = Qt::DiagCrossPattern; break;
        default: break;
        }
        pinsel = QBrush(modusfarbe(Brush.Color, modus), stil);
    }
    maler_.setBrush(pinsel);
    pinsel_ = Brush;
    pinselmodus_ = modus;
    pinsel_gueltig_ = true;
    pinsel_leer_ = false;
}

namespace {

// Fonts built before, by face, height, width, escapement, style and the device's resolution:
// texts that switch between a few fonts (dimensions: number, tolerances) build each once.
struct Schriftbau {
    // The built QFont and its rounded ascent and descent on the device it was measured for.
    QFont schrift;
    double oben = 0, unten = 0;
};

// Joins the fields with '|'; the three style flags are packed as 1, 2 and 4, so italic with
// strike-out gives 5. CharSet is not part of the key, so fonts differing only in it share an
// entry.
QString schriftschluessel(const TFont &f, int dpi)
{
    return f.Name + QLatin1Char('|') + QString::number(f.Height) + QLatin1Char('|') +
           QString::number(f.Width) + QLatin1Char('|') + QString::number(f.Orientation) +
           QLatin1Char('|') + QString::number(f.Weight) + QLatin1Char('|') +
           QString::number(int(f.Italic) + 2 * int(f.Underline) + 4 * int(f.StrikeOut)) +
           QLatin1Char('|') + QString::number(dpi);
}

QHash<QString, Schriftbau> &schriftcache()
{
    // One cache shared by every canvas in the process.
    static QHash<QString, Schriftbau> c;
    return c;
}

} // namespace

// Builds a QFont for Font, or takes it from the shared cache, and records the ascent and descent
// that text placement uses. Either way the painter's font is marked stale so schrift_anwenden sets
// it.
void TCanvas::schrift_bauen()
{
    const QString schluessel = schriftschluessel(Font, geraet_ ? geraet_->logicalDpiY() : 0);
    auto &cache = schriftcache();
    if (const auto it = cache.constFind(schluessel); it != cache.constEnd()) {
        qschrift_ = it->schrift;
        schrift_oben_ = it->oben;
        schrift_unten_ = it->unten;
        // schrift_ records which TFont the current qschrift_ was made for, for the comparison in
        // schrift_anwenden.
        schrift_ = Font;
        schrift_gueltig_ = true;
        maler_schrift_gueltig_ = false;
        return;
    }
    QFont f;
    f.setFamily(Font.Name.isEmpty() ? QStringLiteral("Arial") : Font.Name.left(31));
    f.setStyleStrategy(QFont::NoAntialias);
    f.setKerning(false);
    f.setItalic(Font.Italic);
    f.setUnderline(Font.Underline);
    f.setStrikeOut(Font.StrikeOut);
    // Weights of 0 or less mean normal; others are clamped to 1..1000 and passed straight to
    // QFont, whose weight scale is also 1..1000.
    const int gewicht = Font.Weight <= 0 ? FW_NORMAL : std::clamp(Font.Weight, 1, 1000);
    f.setWeight(QFont::Weight(gewicht));
    // The platform's fonts stop near this size; it also bounds what a damaged file can ask for.
    constexpr int groesste = 16384;
    // Height 0 gives a 12-pixel font. A negative Height is the character height in pixels, a
    // positive one a cell height converted with em_je_zelle; both are capped at groesste.
    int pixel = 12;
    if (Font.Height < 0)
        pixel = Font.Height < -groesste ? groesste : -Font.Height;
    else if (Font.Height > 0)
        pixel = int(std::lround(std::min(Font.Height, groesste) * em_je_zelle(f)));
    f.setPixelSize(std::clamp(pixel, 1, groesste));
    // A positive Width sets the stretch to the wanted average character width as a percentage of
    // the face's own: Width 5 on an average of 10 pixels gives stretch 50.
    if (Font.Width > 0) {
        const double mittel = QFontMetricsF(f).averageCharWidth();
        if (mittel > 0)
            f.setStretch(std::clamp(int(std::lround(100.0 * Font.Width / mittel)), 1, 4000));
    }
    qschrift_ = f;
    // Metrics are taken on the device and follow its resolution, which is why the cache key holds
    // the logical dpi.
    const QFontMetricsF fm = geraet_ ? QFontMetricsF(f, geraet_) : QFontMetricsF(f);
    schrift_oben_ = std::round(fm.ascent());
    schrift_unten_ = std::round(fm.descent());
    // A full cache is emptied wholesale rather than losing single entries.
    if (cache.size() >= 256)
        cache.clear();
    cache.insert(schluessel, Schriftbau{f, schrift_oben_, schrift_unten_});
    schrift_ = Font;
    schrift_gueltig_ = true;
    maler_schrift_gueltig_ = false;
}

void TCanvas::schrift_anwenden()
{
    // Rebuilds only when Font changed since the last build. The painter gets the font only while
    // active, so a font built before Begin is set on the next use.
    if (!schrift_gueltig_ || !gleiche_schrift(schrift_, Font))
        schrift_bauen();
    if (!maler_schrift_gueltig_ && maler_.isActive()) {
        maler_.setFont(qschrift_);
        maler_schrift_gueltig_ = true;
    }
}

const QFont &TCanvas::QtSchrift()
{
    // Applying first makes the returned QFont match Font's current fields.
    schrift_anwenden();
    return qschrift_;
}

// ---------------------------------------------------------------------------------------------
// Cosmetic lines on images

const TCanvas::Rasterziel *TCanvas::raster_vorbereiten()
{
    // Direct writing needs an image; without one, or with the painter closed, callers draw nothing
    // on this path.
    if (!bild_ || !maler_.isActive())
        return nullptr;
    if (!raster_)
        raster_ = std::make_unique<Rasterziel>();
    Rasterziel &z = *raster_;
    // An image is never shared while a painter is open on it: its bits stay where they are
    // unless the image itself was replaced.
    const bool opak = hintergrund_opak();
    // The cached target is reused only while colours, mode, style and background are unchanged and
    // the image has not moved; a painter-drawn target (bpp 0) is rebuilt on every call.
    if (raster_gueltig_ && z.bpp != 0 && z.bild == bild_->constBits() && z.stiftfarbe == Pen.Color &&
        z.modus == Pen.Mode && z.stil == Pen.Style && z.opak == opak && z.pinselfarbe == Brush.Color)
        return &z;
    raster_gueltig_ = false;
    QRect sicht = bild_->rect();
    // clipart_ 1 is a rectangle and 2 a region, whose bounding box only limits the walk; region
    // clips always take the painter path below, where the painter's own clip does the exact cut.
    if (clipart_ == 1)
        sicht &= zu_qrect(cliprechteck_);
    else if (clipart_ == 2)
        sicht &= clipregion_.boundingRect();
    // Nothing visible: callers then draw nothing.
    if (sicht.isEmpty())
        return nullptr;
    z.x0 = sicht.left();
    z.y0 = sicht.top();
    z.x1 = sicht.left() + sicht.width();
    z.y1 = sicht.top() + sicht.height();
    z.modus = Pen.Mode;
    z.muster = linienmuster(Pen.Style);
    z.luecken = gestrichelt(Pen.Style) && opak;
    // Pen and gap colours both honour pmBlack and pmWhite, so in those modes the gaps of an opaque
    // dashed line take the same colour as the dashes.
    auto rgb = [&](TColor farbe) {
        return Pen.Mode == pmBlack ? 0xFF000000u : (Pen.Mode == pmWhite ? 0xFFFFFFFFu : farbe_zu_qrgb(farbe));
    };
    z.farbe = rgb(Pen.Color);
    z.luecke = rgb(Brush.Color);
    z.stiftfarbe = Pen.Color;
    z.pinselfarbe = Brush.Color;
    z.stil = Pen.Style;
    z.opak = opak;
    const QImage::Format f = bild_->format();
    // Only 32-bit and BGR888 images without a region clip are written directly; every other case
    // draws each run with fillRect through the painter.
    if (clipart_ != 2 && (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                          f == QImage::Format_ARGB32_Premultiplied))
        z.bpp = 4;
    else if (clipart_ != 2 && f == QImage::Format_BGR888)
        z.bpp = 3;
    else
        z.bpp = 0;
    if (z.bpp) {
        z.bits = bild_->bits();
        z.bpl = bild_->bytesPerLine();
        z.bild = z.bits;
        raster_gueltig_ = true;
    } else {
        // fillRect in raster_spanne uses the painter's composition mode, so the pen mode's raster
        // operation is set here for the whole line.
        z.qfarbe = QColor::fromRgb(z.farbe);
        z.qluecke = QColor::fromRgb(z.luecke);
        stiftmodus_anwenden(Pen.Mode);
    }
    return &z;
}

void TCanvas::raster_spanne(const Rasterziel &z, int x, int y, int laenge, bool waagrecht, bool stift)
{
    // Writes laenge pixels from (x, y) rightward or downward, in the pen colour or, with stift
    // false, the gap colour. Callers pass only pixels inside the visible box, so no bounds are
    // checked here.
    if (laenge <= 0)
        return;
    if (z.bpp == 0) {
        maler_.fillRect(waagrecht ? QRect(x, y, laenge, 1) : QRect(x, y, 1, laenge),
                        stift ? z.qfarbe : z.qluecke);
        return;
    }
    uchar *p = z.bits + qsizetype(y) * z.bpl + qsizetype(x) * z.bpp;
    const qsizetype schritt = waagrecht ? z.bpp : z.bpl;
    const uint32_t c = stift ? z.farbe : z.luecke;
    if (z.bpp == 4)
        lauf32_modus(p, schritt, laenge, c, z.modus);
    else
        lauf24_modus(p, schritt, laenge, c, z.modus);
}

// Bresenham from a towards b; b itself is left out. Only the visible part is walked, with the
// error term computed for its first pixel, so the pixels do not depend on the clip.
void TCanvas::raster_linie(const Rasterziel &z, TPoint a, TPoint b, uint32_t &musterpos)
{
    // Ends beyond plus or minus 2^27 are cut to that box first; a segment wholly outside it is
    // dropped without advancing the pattern.
    constexpr int32_t g = 1 << 27;
    if (std::abs(int64_t(a.x)) > g || std::abs(int64_t(a.y)) > g || std::abs(int64_t(b.x)) > g ||
        std::abs(int64_t(b.y)) > g) {
        if (!strecke_begrenzen(a, b))
            return;
    }
    const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    // The major axis is x when |dx| >= |dy|, so a 45-degree line steps x. n counts the pixels
    // drawn (the end excluded), m the minor steps over the whole segment.
    const bool xhaupt = std::llabs(dx) >= std::llabs(dy);
    const int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    const int64_t m = std::min(std::llabs(dx), std::llabs(dy));
    // A zero-length segment draws nothing and leaves the pattern position as it was.
    if (n == 0)
        return;
    const uint32_t laenge = uint32_t(z.muster.laenge);
    const uint32_t startmuster = musterpos % laenge;
    // The pattern advances by the full n even where the clip hides part of the segment, so the
    // next segment continues the dash where it would unclipped.
    musterpos = uint32_t((startmuster + uint64_t(n)) % laenge);

    // sh and sn are the step directions on the major and minor axis; h0 and n0 are the start on
    // each.
    const int sh = (xhaupt ? dx : dy) < 0 ? -1 : 1;
    const int sn = (xhaupt ? dy : dx) < 0 ? -1 : 1;
    const int64_t h0 = xhaupt ? a.x : a.y, n0 = xhaupt ? a.y : a.x;
    const int64_t hlo = xhaupt ? z.x0 : z.y0, hhi = xhaupt ? z.x1 : z.y1;
    const int64_t nlo = xhaupt ? z.y0 : z.x0, nhi = xhaupt ? z.y1 : z.x1;

    // i runs over [ilo, ihi]; k and e hold the minor step count and the error term at pixel ilo.
    int64_t ilo = 0, ihi = n - 1;
    int64_t k = 0, e = 0;
    const bool ganz_sichtbar = std::min(a.x, b.x) >= z.x0 && std::max(a.x, b.x) < z.x1 &&
                               std::min(a.y, b.y) >= z.y0 && std::max(a.y, b.y) < z.y1;
    // For a clipped line the major bounds restrict i directly; the minor bounds restrict k to
    // [kmin, kmax], which is then turned into bounds on i by inverting k(i).
    if (!ganz_sichtbar) {
        if (sh > 0) {
            ilo = std::max(ilo, hlo - h0);
            ihi = std::min(ihi, hhi - 1 - h0);
        } else {
            ilo = std::max(ilo, h0 - (hhi - 1));
            ihi = std::min(ihi, h0 - hlo);
        }
        int64_t kmin = sn > 0 ? nlo - n0 : n0 - (nhi - 1);
        int64_t kmax = sn > 0 ? nhi - 1 - n0 : n0 - nlo;
        kmin = std::max<int64_t>(kmin, 0);
        kmax = std::min<int64_t>(kmax, m);
        if (kmin > kmax)
            return;
        // Minor step count after i pixels: k(i) = floor((2im + n - 1) / 2n).
        if (m > 0) {
            // k(i) >= kmin holds from i >= (2n * kmin - n + 1) / 2m, rounded up; k(i) <= kmax
            // holds up to i <= (2n * (kmax + 1) - n) / 2m, rounded down. With m = 0 the line is
            // straight, and kmin <= kmax above already showed its row or column visible.
            if (kmin > 0)
                ilo = std::max(ilo, ceil_div(2 * n * kmin - n + 1, 2 * m));
            ihi = std::min(ihi, floor_div(2 * n * (kmax + 1) - n, 2 * m));
        }
        if (ilo > ihi)
            return;
        // The state the loop would reach after ilo pixels: for dx = 5, dy = 2 and ilo = 2, k =
        // floor(12 / 10) = 1 and e = 8 - 10 = -2, as the trace in linie_pixel gives.
        k = floor_div(2 * ilo * m + n - 1, 2 * n);
        e = 2 * ilo * m - 2 * n * k;
    }
    // Pattern position of the first visible pixel, so the dashes do not shift with the clip.
    uint32_t pos = uint32_t((startmuster + uint64_t(ilo)) % laenge);

    // A solid line in pmCopy or pmXor on a direct target is written pixel by pixel without
    // building runs.
    if (laenge == 1 && (z.muster.bits & 1u) && z.bpp != 0 &&
        (z.modus == pmCopy || z.modus == pmXor)) {
        // Solid in the two modes screens draw in: straight into the pixels.
        const int64_t h = h0 + sh * ilo, nb = n0 + sn * k;
        const qsizetype b = z.bpp;
        // Address of pixel ilo. The major step moves one pixel in x or one row in y, the minor
        // step along the other axis, both signed.
        uchar *p = z.bits + qsizetype(xhaupt ? nb : h) * z.bpl + qsizetype(xhaupt ? h : nb) * b;
        const qsizetype haupt = xhaupt ? sh * b : sh * z.bpl, neben = xhaupt ? sn * z.bpl : sn * b;
        const int64_t anzahl = ihi - ilo + 1;
        if (b == 4 && z.modus == pmCopy)
            linie_pixel<4, pmCopy>(p, haupt, neben, anzahl, e, m, n, z.farbe);
        else if (b == 4)
            linie_pixel<4, pmXor>(p, haupt, neben, anzahl, e, m, n, z.farbe);
        else if (z.modus == pmCopy)
            linie_pixel<3, pmCopy>(p, haupt, neben, anzahl, e, m, n, z.farbe);
        else
            linie_pixel<3, pmXor>(p, haupt, neben, anzahl, e, m, n, z.farbe);
        return;
    }

    // In every other case consecutive pixels of the same kind and the same minor coordinate are
    // gathered into one horizontal or vertical span.
    int64_t laufanfang = h0 + sh * ilo; // major coordinate of the run's first pixel
    int64_t laufneben = n0 + sn * k;
    int lauflaenge = 0;
    int lauftyp = -1; // 0 skipped, 1 pen, 2 gap in the background colour
    auto ausgeben = [&]() {
        if (lauflaenge == 0 || lauftyp == 0)
            return;
        // A run walking toward smaller coordinates began at its last pixel, so the span starts
        // lauflaenge - 1 before it: with sh = -1, laufanfang 10 and length 3 it covers 8..10.
        const int64_t start = sh > 0 ? laufanfang : laufanfang - (lauflaenge - 1);
        if (xhaupt)
            raster_spanne(z, int(start), int(laufneben), lauflaenge, true, lauftyp == 1);
        else
            raster_spanne(z, int(laufneben), int(start), lauflaenge, false, lauftyp == 1);
    };
    for (int64_t i = ilo; i <= ihi; ++i) {
        const bool an = (z.muster.bits >> pos) & 1u;
        // Pen pixels where the pattern bit is set; gaps are painted only when luecken holds and
        // are skipped (kind 0) otherwise.
        const int typ = an ? 1 : (z.luecken ? 2 : 0);
        const int64_t neben = n0 + sn * k;
        // A new run starts whenever the kind or the minor coordinate changes.
        if (typ != lauftyp || neben != laufneben) {
            ausgeben();
            lauftyp = typ;
            laufneben = neben;
            laufanfang = h0 + sh * i;
            lauflaenge = 0;
        }
        ++lauflaenge;
        if (++pos == laenge)
            pos = 0;
        e += 2 * m;
        if (e > n) {
            ++k;
            e -= 2 * n;
        }
    }
    // Flushes the last run.
    ausgeben();
}

void TCanvas::umriss_zeichnen(std::span<const TPoint> punkte, bool geschlossen)
{
    // Draws consecutive segments with one pattern position, so dashes run on around corners. Each
    // segment leaves out its end, which the next one starts with: an open outline lacks its last
    // point, a closed one draws each vertex once. Fewer than two points draw nothing.
    const Rasterziel *z = punkte.size() < 2 ? nullptr : raster_vorbereiten();
    if (!z)
        return;
    uint32_t pos = 0;
    for (size_t i = 1; i < punkte.size(); ++i)
        raster_linie(*z, punkte[i - 1], punkte[i], pos);
    if (geschlossen)
        raster_linie(*z, punkte.back(), punkte.front(), pos);
}

namespace {

// The pixels of a filled ellipse without pen in the box (0, 0)..(d, d): one run per row.
struct Tupfzeile {
    int y, x0, x1; // pixels [x0, x1) of row y
};

// Drawn once per size by the painter as ellipse_zeichnen draws it. Moved by whole pixels, the
// painter's dot keeps its pixels (the box stays on the same half-pixel grid), measured for every
// size up to 256 across a 4400 × 2500 image, except size 3: there pixel centres lie on the
// outline, and where the dot lies decides whether they count (tupfen_stempeln leaves it to
// the painter).
const std::vector<Tupfzeile> &tupfen(int32_t d)
{
    // Masks by size 0..256, built on first use and kept for the process; callers pass 1..256.
    static std::vector<std::vector<Tupfzeile>> masken(257);
    static std::vector<uint8_t> fertig(257);
    std::vector<Tupfzeile> &m = masken[size_t(d)];
    if (fertig[size_t(d)])
        return m;
    // The dot is drawn with a 4-pixel margin on white, in the box figurbox gives a d-pixel
    // rectangle at (rand, rand): through the pixel centres, d - 1 wide.
    constexpr int rand = 4;
    QImage bild(d + 2 * rand, d + 2 * rand, QImage::Format_RGB32);
    bild.fill(0xFFFFFFFFu);
    {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0));
        p.drawEllipse(QRectF(rand + 0.5, rand + 0.5, d - 1, d - 1));
    }
    // Every run of non-white pixels in a row becomes one entry, with coordinates relative to the
    // box's top-left corner.
    for (int y = 0; y < bild.height(); ++y) {
        const auto *zeile = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
        for (int x = 0; x < bild.width();) {
            if (zeile[x] == 0xFFFFFFFFu) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < bild.width() && zeile[x] != 0xFFFFFFFFu)
                ++x;
            m.push_back({y - rand, x0 - rand, x - rand});
        }
    }
    fertig[size_t(d)] = 1;
    return m;
}

// Remainder in 0..b-1 also for negative a: rest(-3, 8) = 5.
int rest(int64_t a, int b) { return int(((a % b) + b) % b); }

} // namespace

bool TCanvas::tupfen_stempeln(std::span<const TPoint> ecken, int32_t d)
{
    // Stamps the cached mask at each corner, copying brush bitmap pixels straight into the image.
    // Returns false outside the case the masks were measured for (pen, mode, size, clip, brush or
    // image format differ), leaving the caller to draw through the painter; true once done, also
    // when nothing is visible.
    if (!bild_ || !maler_.isActive() || d < 1 || d > 256 || d == 3 || Pen.Mode != pmCopy ||
        Pen.Style != psClear || clipart_ == 2 || Brush.Bitmap.isNull() ||
        Brush.Bitmap.format() != QImage::Format_RGB32)
        return false;
    const QImage::Format f = bild_->format();
    const int bpp = f == QImage::Format_RGB32 ? 4 : (f == QImage::Format_BGR888 ? 3 : 0);
    if (bpp == 0)
        return false;
    QRect sicht = bild_->rect();
    if (clipart_ == 1)
        sicht &= zu_qrect(cliprechteck_);
    if (sicht.isEmpty())
        return true;
    const QImage &muster = Brush.Bitmap;
    const int mw = muster.width(), mh = muster.height();
    uchar *bits = bild_->bits();
    const qsizetype bpl = bild_->bytesPerLine();
    const int64_t x0 = sicht.left(), y0 = sicht.top();
    const int64_t x1 = x0 + sicht.width(), y1 = y0 + sicht.height();
    const std::vector<Tupfzeile> &maske = tupfen(d);
    for (const TPoint &e : ecken) {
        for (const Tupfzeile &z : maske) {
            const int64_t y = int64_t(e.y) + z.y;
            if (y < y0 || y >= y1)
                continue;
            const int64_t von = std::max<int64_t>(int64_t(e.x) + z.x0, x0);
            const int64_t bis = std::min<int64_t>(int64_t(e.x) + z.x1, x1);
            if (von >= bis)
                continue;
            // The bitmap is tiled from image pixel (0, 0), rows by y modulo its height and columns
            // by x modulo its width, so all stamped dots share one continuous pattern.
            const auto *farben = reinterpret_cast<const QRgb *>(muster.constScanLine(rest(y, mh)));
            uchar *p = bits + qsizetype(y) * bpl + qsizetype(von) * bpp;
            int mx = rest(von, mw);
            for (int64_t x = von; x < bis; ++x, p += bpp) {
                const QRgb c = farben[mx];
                if (++mx == mw)
                    mx = 0;
                // Plain copy without a pen mode: this path runs only for pmCopy.
                if (bpp == 4) {
                    *reinterpret_cast<uint32_t *>(p) = 0xFF000000u | c;
                } else {
                    p[0] = uchar(c);
                    p[1] = uchar(c >> 8);
                    p[2] = uchar(c >> 16);
                }
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Public operations

void TCanvas::MoveTo(int32_t x, int32_t y)
{
    PenPos = TPoint{x, y};
    // Restarting the dash pattern makes each LineTo chain begin at the start of its pattern.
    linienmuster_ = 0;
}

void TCanvas::LineTo(int32_t x, int32_t y)
{
    // linienmuster_ is kept, so successive LineTo calls continue the dashes.
    const TPoint von = PenPos;
    PenPos = TPoint{x, y};
    linie_zeichnen(von, PenPos);
}

void TCanvas::Polyline(std::span<const TPoint> punkte)
{
    if (punkte.size() >= 2)
        polylinie_zeichnen(punkte);
}

void TCanvas::PolyPolyline(std::span<const TPoint> punkte, std::span<const int> anzahlen)
{
    // Counts are checked one at a time; a negative count or one running past the points ends the
    // list, keeping the polylines already drawn.
    size_t anfang = 0;
    for (const int n : anzahlen) {
        if (n < 0 || size_t(n) > punkte.size() - anfang)
            return;
        Polyline(punkte.subspan(anfang, size_t(n)));
        anfang += size_t(n);
    }
}

void TCanvas::PolyBezier(std::span<const TPoint> punkte)
{
    // Uses 1 + 3k points, since each cubic takes three after its shared start: 8 points become 7
    // (two curves) and the last is ignored.
    if (punkte.size() >= 4)
        bezier_zeichnen(punkte.first(1 + (punkte.size() - 1) / 3 * 3));
}

void TCanvas::Polygon(std::span<const TPoint> punkte)
{
    if (punkte.size() >= 2)
        polygon_zeichnen(punkte);
}

void TCanvas::PolyPolygon(std::span<const TPoint> punkte, std::span<const int> anzahlen, bool gewunden)
{
    // Unlike PolyPolyline every count is checked before drawing; the list is cut at the first bad
    // count and what precedes it is drawn as one shape.
    size_t anfang = 0, n = 0;
    for (const int k : anzahlen) {
        if (k < 0 || size_t(k) > punkte.size() - anfang)
            break;
        anfang += size_t(k);
        ++n;
    }
    if (n > 0 && anfang > 0)
        polypolygon_zeichnen(punkte.first(anfang), anzahlen.first(n), gewunden);
}

void TCanvas::Rectangle(const TRect &r) { rechteck_zeichnen(normalisiert(r)); }

void TCanvas::Ellipse(const TRect &r) { ellipse_zeichnen(normalisiert(r)); }

// Each corner is the top-left of a box d pixels wide and high.
void TCanvas::Ellipsen(std::span<const TPoint> ecken, int32_t d) { ellipsen_zeichnen(ecken, d); }

void TCanvas::ellipsen_zeichnen(std::span<const TPoint> ecken, int32_t d)
{
    // Stamped masks where tupfen_stempeln accepts; every other case draws the ellipses one by one.
    if (!tupfen_stempeln(ecken, d))
        ellipsen_einzeln(ecken, d);
}

void TCanvas::ellipsen_einzeln(std::span<const TPoint> ecken, int32_t d)
{
    for (const TPoint &e : ecken)
        Ellipse(e.x, e.y, e.x + d, e.y + d);
}

void TCanvas::RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h)
{
    // Corner sizes are taken without sign.
    rundrechteck_zeichnen(normalisiert(Rect(l, t, r, b)), std::abs(w), std::abs(h));
}

void TCanvas::Arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    // The two points fix rays from the centre of the box (see bogenpfad).
    bogen_zeichnen(bgArc, normalisiert(Rect(l, t, r, b)), Point(x3, y3), Point(x4, y4));
}

void TCanvas::Chord(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    bogen_zeichnen(bgChord, normalisiert(Rect(l, t, r, b)), Point(x3, y3), Point(x4, y4));
}

void TCanvas::Pie(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    bogen_zeichnen(bgPie, normalisiert(Rect(l, t, r, b)), Point(x3, y3), Point(x4, y4));
}

void TCanvas::FillRect(const TRect &r)
{
    if (!r.leer())
        flaeche_fuellen(r);
}

void TCanvas::FrameRect(const TRect &r)
{
    if (!r.leer())
        rahmen_zeichnen(r);
}

void TCanvas::TextOut(int32_t x, int32_t y, const QString &text)
{
    // With TA_UPDATECP the text starts at PenPos, and PenPos then moves along the baseline by the
    // text width: forward for left alignment, backward for right, not at all for centred. At
    // Orientation 900 a 40-pixel text moves PenPos by (0, -40), up the screen.
    const bool cp = textausrichtung_ & TA_UPDATECP;
    const TPoint p = cp ? PenPos : Point(x, y);
    text_zeichnen(p, text);
    if (cp && !text.isEmpty()) {
        double breite, oben, unten;
        text_masse(text, breite, oben, unten);
        const uint32_t waagrecht = textausrichtung_ & TA_CENTER;
        const double weg = waagrecht == TA_CENTER ? 0 : (waagrecht == TA_RIGHT ? -breite : breite);
        // Orientation is in tenths of a degree.
        const double w = Font.Orientation / 10.0 * std::numbers::pi / 180.0;
        PenPos = Point(p.x + int32_t(std::lround(weg * std::cos(w))),
                       p.y - int32_t(std::lround(weg * std::sin(w))));
    }
}

void TCanvas::text_masse(const QString &text, double &breite, double &oben, double &unten)
{
    // The width is measured for this text on the device; ascent and descent come from the font
    // build, so they do not depend on the characters in the text.
    schrift_anwenden();
    const QFontMetricsF fm = geraet_ ? QFontMetricsF(qschrift_, geraet_) : QFontMetricsF(qschrift_);
    breite = std::round(fm.horizontalAdvance(text));
    oben = schrift_oben_;
    unten = schrift_unten_;
}

int32_t TCanvas::TextWidth(const QString &text) { return TextExtent(text).cx; }

int32_t TCanvas::TextHeight(const QString &text) { return TextExtent(text).cy; }

TSize TCanvas::TextExtent(const QString &text)
{
    double breite, oben, unten;
    text_masse(text, breite, oben, unten);
    // The height is the cell, ascent plus descent, whatever the text holds.
    return TSize{int32_t(breite), int32_t(oben + unten)};
}

uint32_t TCanvas::SetTextAlign(uint32_t ausrichtung)
{
    // Returns the previous alignment.
    return std::exchange(textausrichtung_, ausrichtung);
}

TColor TCanvas::Pixels(int32_t x, int32_t y) const
{
    // Outside the image or the clip, or on a device that is no image, CLR_INVALID.
    if (!bild_ || x < 0 || y < 0 || x >= bild_->width() || y >= bild_->height())
        return CLR_INVALID;
    // Rectangle clips exclude Right and Bottom.
    if (clipart_ == 1 && (x < cliprechteck_.Left || x >= cliprechteck_.Right ||
                          y < cliprechteck_.Top || y >= cliprechteck_.Bottom))
        return CLR_INVALID;
    if (clipart_ == 2 && !clipregion_.contains(QPoint(x, y)))
        return CLR_INVALID;
    return qrgb_zu_farbe(bild_->pixel(x, y));
}

void TCanvas::SetPixels(int32_t x, int32_t y, TColor farbe) { pixel_setzen(Point(x, y), farbe); }

void TCanvas::SetClipRect(const TRect &r)
{
    // The new clip replaces any previous one instead of intersecting it. The raster target must be
    // rebuilt, since its visible box and the direct-write choice depend on the clip.
    clipart_ = 1;
    cliprechteck_ = normalisiert(r);
    clipregion_ = QRegion();
    if (maler_.isActive())
        maler_.setClipRect(zu_qrect(cliprechteck_));
    raster_gueltig_ = false;
    clip_geaendert();
}

void TCanvas::SetClipPolygon(std::span<const TPoint> punkte)
{
    QPolygon vieleck(int(punkte.size()));
    for (size_t i = 0; i < punkte.size(); ++i)
        vieleck.setPoint(int(i), punkte[i].x, punkte[i].y);
    // Filled with the odd-even rule, so overlapping parts of the polygon cut holes.
    SetClipRegion(QRegion(vieleck, Qt::OddEvenFill));
}

void TCanvas::SetClipRegion(const QRegion &region)
{
    clipart_ = 2;
    clipregion_ = region;
    if (maler_.isActive())
        maler_.setClipRegion(clipregion_);
    raster_gueltig_ = false;
    clip_geaendert();
}

void TCanvas::SetClip(const TClip &clip)
{
    if (clip.art == 1)
        SetClipRect(clip.rechteck);
    else if (clip.art == 2)
        SetClipRegion(clip.region);
    else
        ClearClip();
}

QRegion TCanvas::ClipRegion() const
{
    // No clip gives an empty region.
    if (clipart_ == 1)
        return QRegion(zu_qrect(cliprechteck_));
    if (clipart_ == 2)
        return clipregion_;
    return QRegion();
}

void TCanvas::ClearClip()
{
    clipart_ = 0;
    clipregion_ = QRegion();
    if (maler_.isActive())
        maler_.setClipping(false);
    raster_gueltig_ = false;
    clip_geaendert();
}

TRect TCanvas::ClipRect() const
{
    if (clipart_ == 1)
        return cliprechteck_;
    if (clipart_ == 2)
        return aus_qrect(clipregion_.boundingRect());
    // Without a clip the whole device is reported.
    return Rect(0, 0, Breite(), Hoehe());
}

void TCanvas::BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const QImage &quelle, int32_t qx, int32_t qy, uint32_t rop)
{
    // Source and target share width and height, so bild_kopieren draws without scaling or
    // mirroring.
    bild_kopieren(Bounds(x, y, w, h), quelle, Bounds(qx, qy, w, h), rop);
}

void TCanvas::BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const TCanvas &quelle, int32_t qx, int32_t qy, uint32_t rop)
{
    // A canvas without an image as source copies nothing.
    if (quelle.Bild())
        BitBlt(x, y, w, h, *quelle.Bild(), qx, qy, rop);
}

void TCanvas::StretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const QImage &quelle, int32_t qx, int32_t qy, int32_t qw, int32_t qh, uint32_t rop)
{
    bild_kopieren(Bounds(x, y, w, h), quelle, Bounds(qx, qy, qw, qh), rop);
}

void TCanvas::CopyRect(const TRect &ziel, const TCanvas &quelle, const TRect &quellrechteck)
{
    // The canvas's CopyMode serves as the raster operation.
    if (quelle.Bild())
        bild_kopieren(ziel, *quelle.Bild(), quellrechteck, CopyMode);
}

void TCanvas::StretchDraw(const TRect &ziel, const QImage &bild, TColor transparent)
{
    // Zero-sized targets are skipped; negative sizes mirror (see bild_strecken).
    if (!bild.isNull() && ziel.Width() != 0 && ziel.Height() != 0)
        bild_strecken(ziel, bild, transparent);
}

void TCanvas::Draw(int32_t x, int32_t y, const QImage &bild, TColor transparent)
{
    if (!bild.isNull())
        bild_strecken(Bounds(x, y, bild.width(), bild.height()), bild, transparent);
}

void TCanvas::PlgBlt(const TPoint ecken[3], const QImage &quelle, int32_t qx, int32_t qy, int32_t qw, int32_t qh, const QImage *maske)
{
    // ecken holds the targets of the source rectangle's top-left, top-right and bottom-left
    // corners.
    if (ecken && !quelle.isNull() && qw > 0 && qh > 0)
        bild_parallelogramm(ecken, quelle, Bounds(qx, qy, qw, qh), maske);
}

uchar *TCanvas::ScanLine(int32_t y)
{
    // Row bytes of image devices only; writes through them bypass pen, mode and clip.
    if (!bild_ || y < 0 || y >= bild_->height())
        return nullptr;
    return bild_->scanLine(y);
}

// ---------------------------------------------------------------------------------------------
// Primitives

void TCanvas::linie_zeichnen(TPoint von, TPoint bis)
{
    if (!maler_.isActive() || !stift_zeichnet())
        return;
    // Cosmetic lines on images go through the Bresenham walker with the shared pattern position,
    // so dashes continue from LineTo to LineTo; nothing is drawn when the clip hides the whole
    // image.
    if (kosmetisch() && bild_) {
        if (const Rasterziel *z = raster_vorbereiten())
            raster_linie(*z, von, bis, linienmuster_);
        return;
    }
    stift_anwenden();
    stiftmodus_anwenden(Pen.Mode);
    // Integer coordinates name pixels; adding 0.5 runs the aliased line through their centres.
    maler_.drawLine(QPointF(von.x + 0.5, von.y + 0.5), QPointF(bis.x + 0.5, bis.y + 0.5));
}

void TCanvas::polylinie_zeichnen(std::span<const TPoint> punkte)
{
    if (!maler_.isActive() || !stift_zeichnet())
        return;
    if (kosmetisch() && bild_) {
        umriss_zeichnen(punkte, false);
        return;
    }
    // The painter path takes the points at pixel centres, as for single lines.
    mittelpunkte(punkte);
    stift_anwenden();
    stiftmodus_anwenden(Pen.Mode);
    maler_.drawPolyline(qpunktef_.data(), int(qpunktef_.size()));
}

void TCanvas::bezier_zeichnen(std::span<const TPoint> punkte)
{
    if (!maler_.isActive() || !stift_zeichnet())
        return;
    // Curves always go through the painter, even for cosmetic pens on images, since the walker
    // draws only straight segments.
    pfad_.clear();
    mittelpunkte(punkte);
    pfad_.moveTo(qpunktef_[0]);
    for (size_t i = 1; i + 2 < qpunktef_.size(); i += 3)
        pfad_.cubicTo(qpunktef_[i], qpunktef_[i + 1], qpunktef_[i + 2]);
    stift_anwenden();
    // The path must not be filled, whatever the brush.
    pinsel_anwenden(false, false);
    stiftmodus_anwenden(Pen.Mode);
    maler_.drawPath(pfad_);
}

void TCanvas::polygon_zeichnen(std::span<const TPoint> punkte)
{
    if (!maler_.isActive() || Pen.Mode == pmNop)
        return;
    // The fill covers the pixels whose centres lie inside (vertices at pixel corners), the
    // outline runs through the vertices' pixels.
    pinsel_anwenden(true, true);
    if (!pinsel_leer_) {
        // The fill uses the integer vertices, without pen, in the pen mode; the outline follows
        // separately.
        qpunkte_.resize(punkte.size());
        for (size_t i = 0; i < punkte.size(); ++i)
            qpunkte_[i] = zu_qpoint(punkte[i]);
        kein_stift();
        stiftmodus_anwenden(Pen.Mode);
        maler_.drawPolygon(qpunkte_.data(), int(qpunkte_.size()), Qt::OddEvenFill);
    }
    if (!stift_zeichnet())
        return;
    if (kosmetisch() && bild_) {
        umriss_zeichnen(punkte, true);
        return;
    }
    mittelpunkte(punkte);
    stift_anwenden();
    // The outline pass fills nothing, since the interior was drawn above.
    pinsel_anwenden(false, false);
    stiftmodus_anwenden(Pen.Mode);
    maler_.drawPolygon(qpunktef_.data(), int(qpunktef_.size()), Qt::OddEvenFill);
}

void TCanvas::polypolygon_zeichnen(std::span<const TPoint> punkte, std::span<const int> anzahlen, bool gewunden)
{
    if (!maler_.isActive() || Pen.Mode == pmNop)
        return;
    pinsel_anwenden(true, true);
    if (!pinsel_leer_) {
        pfad_.clear();
        // Winding or odd-even decides whether overlapping rings fill or cut holes; the rule is put
        // back to odd-even afterwards because pfad_ is shared with other primitives.
        pfad_.setFillRule(gewunden ? Qt::WindingFill : Qt::OddEvenFill);
        size_t anfang = 0;
        for (const int k : anzahlen) {
            // Groups of fewer than two points add nothing but still advance the start.
            if (k >= 2) {
                pfad_.moveTo(punkte[anfang].x, punkte[anfang].y);
                for (int i = 1; i < k; ++i)
                    pfad_.lineTo(punkte[anfang + size_t(i)].x, punkte[anfang + size_t(i)].y);
                pfad_.closeSubpath();
            }
            anfang += size_t(k);
        }
        kein_stift();
        stiftmodus_anwenden(Pen.Mode);
        maler_.drawPath(pfad_);
        pfad_.setFillRule(Qt::OddEvenFill);
    }
    if (!stift_zeichnet())
        return;
    // Each ring is outlined closed on its own, with its own pattern start on the raster path.
    size_t anfang = 0;
    for (const int k : anzahlen) {
        const auto teil = punkte.subspan(anfang, size_t(k));
        anfang += size_t(k);
        if (k < 2)
            continue;
        if (kosmetisch() && bild_) {
            umriss_zeichnen(teil, true);
            continue;
        }
        mittelpunkte(teil);
        stift_anwenden();
        pinsel_anwenden(false, false);
        stiftmodus_anwenden(Pen.Mode);
        maler_.drawPolygon(qpunktef_.data(), int(qpunktef_.size()), Qt::OddEvenFill);
    }
}

void TCanvas::mittelpunkte(std::span<const TPoint> punkte)
{
    // Fills the reused qpunktef_ buffer with pixel centres.
    qpunktef_.resize(punkte.size());
    for (size_t i = 0; i < punkte.size(); ++i)
        qpunktef_[i] = QPointF(punkte[i].x + 0.5, punkte[i].y + 0.5);
}

QRectF TCanvas::figurbox(const TRect &r, bool innen) const
{
    // psInsideFrame with a wide pen moves the stroke centre in by half the width so the stroke
    // stays inside r: for r = (0, 0, 10, 10) and width 4 the box is (2, 2, 6, 6) and the stroke
    // covers 0..10. Otherwise that r gives (0.5, 0.5, 9, 9), through pixels 0 and 9.
    if (innen && Pen.Width > 1 && Pen.Style == psInsideFrame) {
        const double w = Pen.Width;
        return QRectF(r.Left + w / 2, r.Top + w / 2, std::max(0.0, r.Width() - w),
                      std::max(0.0, r.Height() - w));
    }
    // Through the pixel centres, so the box's outermost pixels are touched on every side.
    return QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1);
}

void TCanvas::rechteck_zeichnen(const TRect &r)
{
    if (!maler_.isActive() || Pen.Mode == pmNop || r.leer())
        return;
    const bool stift = stift_zeichnet();
    // A cosmetic pen on an image: the fill goes through the painter, the outline through the
    // walker pixel for pixel.
    if (kosmetisch() && bild_) {
        pinsel_anwenden(true, true);
        if (!pinsel_leer_) {
            // The pen covers the outermost ring; without a pen the box is one pixel smaller.
            const QRect innen = stift ? QRect(r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 2)
                                      : QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
            // For r = (0, 0, 10, 10) with a pen the fill is (1, 1, 8, 8), inside the ring on
            // pixels 0 and 9; without a pen it is (0, 0, 9, 9), leaving the right column and
            // bottom row unfilled.
            if (innen.width() > 0 && innen.height() > 0) {
                kein_stift();
                stiftmodus_anwenden(Pen.Mode);
                maler_.drawRect(innen);
            }
        }
        if (!stift)
            return;
        // A rectangle one pixel wide or high is a single line; the walker leaves out its end at
        // Bottom or Right, so for width 1 pixels Top..Bottom - 1 are drawn.
        if (r.Width() == 1 || r.Height() == 1) {
            const TPoint linie[2] = {Point(r.Left, r.Top), r.Width() == 1 ? Point(r.Left, r.Bottom)
                                                                           : Point(r.Right, r.Top)};
            umriss_zeichnen(linie, false);
        } else {
            // The outline runs through the box's outermost pixels, Right - 1 and Bottom - 1.
            const TPoint ecken[4] = {Point(r.Left, r.Top), Point(r.Right - 1, r.Top),
                                     Point(r.Right - 1, r.Bottom - 1), Point(r.Left, r.Bottom - 1)};
            umriss_zeichnen(ecken, true);
        }
        return;
    }
    pinsel_anwenden(true, true);
    // Painter path: without a pen only the fill, of the same size as on the raster path.
    if (!stift) {
        kein_stift();
        stiftmodus_anwenden(Pen.Mode);
        if (!pinsel_leer_ && r.Width() > 1 && r.Height() > 1)
            maler_.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
        return;
    }
    stift_anwenden();
    stiftmodus_anwenden(Pen.Mode);
    // With a pen, fill and outline in one call, the outline through the outer pixel centres.
    maler_.drawRect(figurbox(r, true));
}

void TCanvas::ellipse_zeichnen(const TRect &r)
{
    if (!maler_.isActive() || Pen.Mode == pmNop || r.leer())
        return;
    if (stift_zeichnet())
        stift_anwenden();
    else
        kein_stift();
    pinsel_anwenden(true, true);
    // Nothing to draw when neither pen nor brush is set.
    if (stift_leer_ && pinsel_leer_)
        return;
    stiftmodus_anwenden(Pen.Mode);
    maler_.drawEllipse(figurbox(r, true));
}

void TCanvas::rundrechteck_zeichnen(const TRect &r, int32_t w, int32_t h)
{
    if (!maler_.isActive() || Pen.Mode == pmNop || r.leer())
        return;
    if (stift_zeichnet())
        stift_anwenden();
    else
        kein_stift();
    pinsel_anwenden(true, true);
    if (stift_leer_ && pinsel_leer_)
        return;
    stiftmodus_anwenden(Pen.Mode);
    const QRectF box = figurbox(r, true);
    // w and h are the corner ellipse's full width and height; the radii are capped at half the
    // box.
    const double rx = std::min(w / 2.0, box.width() / 2), ry = std::min(h / 2.0, box.height() / 2);
    maler_.drawRoundedRect(box, rx, ry, Qt::AbsoluteSize);
}

void TCanvas::bogenpfad(TBogenart art, const TRect &r, TPoint start, TPoint ende)
{
    const QRectF box = figurbox(r, true);
    const QPointF mitte = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    // QPainterPath takes the parameter angle of the ellipse, the platform the ray through a point.
    auto winkel = [&](TPoint p) {
        const double dx = p.x - mitte.x(), dy = p.y - mitte.y();
        if (dx == 0 && dy == 0)
            return 0.0;
        // The ray with direction (dx, dy) meets the ellipse at the parameter angle t with cos t
        // proportional to dx / rx and sin t to -dy / ry; y is negated since screen y grows
        // downward while QPainterPath angles turn counter-clockwise. A point at the centre counts
        // as angle 0.
        return std::atan2(-dy * rx, dx * ry) * 180.0 / std::numbers::pi;
    };
    const double a0 = winkel(start);
    double spanne = winkel(ende) - a0;
    // The arc runs counter-clockwise from start to end; equal rays give a full 360 degrees. Start
    // at 0 and end at -90 (below the centre) give a span of 270.
    while (spanne <= 1e-9)
        spanne += 360.0;
    pfad_.clear();
    // Pie closes through the centre, Chord joins the arc's ends directly, Arc stays open.
    if (art == bgPie) {
        pfad_.moveTo(mitte);
        pfad_.arcTo(box, a0, spanne);
        pfad_.closeSubpath();
    } else {
        pfad_.arcMoveTo(box, a0);
        pfad_.arcTo(box, a0, spanne);
        if (art == bgChord)
            pfad_.closeSubpath();
    }
}

void TCanvas::bogen_zeichnen(TBogenart art, const TRect &r, TPoint start, TPoint ende)
{
    if (!maler_.isActive() || Pen.Mode == pmNop || r.leer())
        return;
    if (stift_zeichnet())
        stift_anwenden();
    else
        kein_stift();
    // Only Chord and Pie are filled.
    pinsel_anwenden(art != bgArc, true);
    if (stift_leer_ && pinsel_leer_)
        return;
    stiftmodus_anwenden(Pen.Mode);
    bogenpfad(art, r, start, ende);
    maler_.drawPath(pfad_);
}

void TCanvas::flaeche_fuellen(const TRect &r)
{
    if (!maler_.isActive())
        return;
    // FillRect and FrameRect use the brush in plain SourceOver whatever the pen mode, and draw
    // nothing with an empty brush.
    pinsel_anwenden(true, false);
    if (pinsel_leer_)
        return;
    kein_stift();
    modus_setzen(QPainter::CompositionMode_SourceOver);
    maler_.drawRect(zu_qrect(r));
}

void TCanvas::rahmen_zeichnen(const TRect &r)
{
    if (!maler_.isActive())
        return;
    pinsel_anwenden(true, false);
    if (pinsel_leer_)
        return;
    kein_stift();
    modus_setzen(QPainter::CompositionMode_SourceOver);
    // A one-pixel frame in the brush: top and bottom rows, then the columns between them, so no
    // pixel is painted twice. A rectangle one pixel high gets only its top row, one pixel wide no
    // right column.
    const int w = r.Width(), h = r.Height();
    maler_.drawRect(QRect(r.Left, r.Top, w, 1));
    if (h > 1)
        maler_.drawRect(QRect(r.Left, r.Bottom - 1, w, 1));
    if (h > 2) {
        maler_.drawRect(QRect(r.Left, r.Top + 1, 1, h - 2));
        if (w > 1)
            maler_.drawRect(QRect(r.Right - 1, r.Top + 1, 1, h - 2));
    }
}

void TCanvas::text_zeichnen(TPoint p, const QString &text)
{
    if (!maler_.isActive() || text.isEmpty())
        return;
    double breite, oben, unten;
    text_masse(text, breite, oben, unten);
    // Centred text starts floor(width / 2) to the left (41 wide: -20), right-aligned text a full
    // width left. The baseline lies at p for TA_BASELINE, descent above p for TA_BOTTOM, and
    // ascent below p otherwise.
    const uint32_t waagrecht = textausrichtung_ & TA_CENTER;
    const uint32_t senkrecht = textausrichtung_ & TA_BASELINE;
    const double dx = waagrecht == TA_CENTER ? -std::floor(breite / 2) : (waagrecht == TA_RIGHT ? -breite : 0);
    const double dy = senkrecht == TA_BASELINE ? 0 : (senkrecht == TA_BOTTOM ? -unten : oben);

    // The transform turns about p, so these offsets apply along the rotated baseline.
    QTransform lage;
    lage.translate(p.x, p.y);
    if (Font.Orientation % 3600 != 0)
        lage.rotate(-Font.Orientation / 10.0); // counter-clockwise on the screen
    maler_.setTransform(lage);
    // An opaque background fills the text cell in the brush colour under SourceOver, ignoring the
    // pen mode.
    if (hintergrund_opak()) {
        modus_setzen(QPainter::CompositionMode_SourceOver);
        maler_.fillRect(QRectF(dx, dy - oben, breite, oben + unten), farbe_zu_qcolor(Brush.Color));
    }
    // TextMitStiftmodus applies the pen mode to the text colour, otherwise text is plain
    // SourceOver; with it and pmNop no text is drawn.
    const bool rop = TextMitStiftmodus;
    if (!(rop && Pen.Mode == pmNop)) {
        if (rop)
            stiftmodus_anwenden(Pen.Mode);
        else
            modus_setzen(QPainter::CompositionMode_SourceOver);
        maler_.setPen(rop ? modusfarbe(Font.Color, Pen.Mode) : farbe_zu_qcolor(Font.Color));
        maler_.setBackgroundMode(Qt::TransparentMode);
        // setPen and the background mode were changed behind the caches, so they are marked stale
        // for the next primitive.
        hintergrund_gueltig_ = false;
        stift_.gueltig = false;
        stift_leer_ = false;
        maler_.drawText(QPointF(dx, dy), text);
    }
    // Later primitives expect no transform.
    maler_.resetTransform();
}

void TCanvas::pixel_setzen(TPoint p, TColor farbe)
{
    if (!maler_.isActive())
        return;
    // On images the pixel is written directly, in plain copy whatever the pen mode, after the
    // bounds and clip test that Pixels uses.
    if (bild_) {
        if (Pixels(p.x, p.y) == CLR_INVALID)
            return; // outside the image or the clip
        bild_->setPixel(p.x, p.y, farbe_zu_qrgb(farbe));
        return;
    }
    modus_setzen(QPainter::CompositionMode_SourceOver);
    maler_.fillRect(QRect(p.x, p.y, 1, 1), farbe_zu_qcolor(farbe));
}

void TCanvas::bild_kopieren(const TRect &ziel, const QImage &quelle, const TRect &quellrechteck, uint32_t rop)
{
    if (!maler_.isActive() || ziel.Width() == 0 || ziel.Height() == 0)
        return;
    const QRect zr = zu_qrect(normalisiert(ziel));
    kein_stift();
    // Codes needing no source are handled first: inverting, black and white fills, and brush
    // fills, where PATINVERT xors the brush in.
    switch (rop) {
    case DSTINVERT:
        modus_setzen(QPainter::RasterOp_NotDestination);
        maler_.fillRect(zr, Qt::black);
        return;
    case BLACKNESS:
    case WHITENESS:
        modus_setzen(QPainter::CompositionMode_SourceOver);
        maler_.fillRect(zr, rop == BLACKNESS ? Qt::black : Qt::white);
        return;
    case PATCOPY:
    case PATINVERT:
        pinsel_anwenden(true, false);
        if (pinsel_leer_)
            return;
        modus_setzen(rop == PATCOPY ? QPainter::CompositionMode_SourceOver
                                    : QPainter::RasterOp_SourceXorDestination);
        maler_.drawRect(zr);
        return;
    }
    QPainter::CompositionMode modus = QPainter::CompositionMode_Source;
    block_rop(rop, modus); // unknown codes copy
    if (quelle.isNull() || quellrechteck.Width() == 0 || quellrechteck.Height() == 0)
        return;
    // A negative width or height on exactly one side mirrors the copy along that axis.
    const bool spiegel_x = (ziel.Width() < 0) != (quellrechteck.Width() < 0);
    const bool spiegel_y = (ziel.Height() < 0) != (quellrechteck.Height() < 0);
    const QRect qr = zu_qrect(normalisiert(quellrechteck));
    const QRect qi = qr & quelle.rect();
    if (qi.isEmpty())
        return;
    // Parts of the source rectangle outside the picture shrink the target in proportion.
    const double sx = double(zr.width()) / qr.width(), sy = double(zr.height()) / qr.height();
    // Source x -10..90 (width 100) onto a 200-wide target, picture from x 0: links = 10 and sx =
    // 2, so the drawing starts 20 pixels in and is 180 wide. Mirrored, the cut part lands on the
    // opposite side.
    int links = qi.left() - qr.left(), rechts = (qr.left() + qr.width()) - (qi.left() + qi.width());
    int oben = qi.top() - qr.top(), unten = (qr.top() + qr.height()) - (qi.top() + qi.height());
    if (spiegel_x)
        std::swap(links, rechts);
    if (spiegel_y)
        std::swap(oben, unten);
    const QRectF zf(zr.left() + links * sx, zr.top() + oben * sy,
                    zr.width() - (links + rechts) * sx, zr.height() - (oben + unten) * sy);

    QImage teil;
    const QImage *q = &quelle;
    QRect qteil = qi;
    // A copy is drawn when mirroring or when the source is the image being painted on, so the
    // source stays unchanged while it is drawn.
    if (spiegel_x || spiegel_y || &quelle == bild_) {
        teil = quelle.copy(qi);
        if (spiegel_x || spiegel_y)
            teil = teil.mirrored(spiegel_x, spiegel_y);
        q = &teil;
        qteil = teil.rect();
    }
    modus_setzen(modus);
    // The same size at a whole-pixel position is drawn unscaled; anything else is scaled into zf.
    if (zf.width() == qteil.width() && zf.height() == qteil.height() && zf.left() == std::floor(zf.left()) &&
        zf.top() == std::floor(zf.top()))
        maler_.drawImage(QPoint(int(zf.left()), int(zf.top())), *q, qteil);
    else
        maler_.drawImage(zf, *q, QRectF(qteil));
}

void TCanvas::bild_strecken(const TRect &ziel, const QImage &bild, TColor transparent)
{
    if (!maler_.isActive())
        return;
    QImage quelle = bild;
    // Pixels of the transparent colour, compared without alpha, become fully transparent and leave
    // the target as it was under SourceOver.
    if (transparent != clNone) {
        const QRgb schluessel = farbe_zu_qrgb(transparent) & 0x00FFFFFFu;
        quelle = bild.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < quelle.height(); ++y) {
            auto *zeile = reinterpret_cast<QRgb *>(quelle.scanLine(y));
            for (int x = 0; x < quelle.width(); ++x)
                if ((zeile[x] & 0x00FFFFFFu) == schluessel)
                    zeile[x] = 0;
        }
    }
    // Negative target sizes mirror the picture.
    const bool spiegel_x = ziel.Width() < 0, spiegel_y = ziel.Height() < 0;
    if (spiegel_x || spiegel_y)
        quelle = quelle.mirrored(spiegel_x, spiegel_y);
    kein_stift();
    modus_setzen(QPainter::CompositionMode_SourceOver);
    const QRect zr = zu_qrect(normalisiert(ziel));
    if (zr.size() == quelle.size())
        maler_.drawImage(zr.topLeft(), quelle);
    else
        maler_.drawImage(zr, quelle);
}

void TCanvas::bild_parallelogramm(const TPoint ecken[3], const QImage &quelle, const TRect &q, const QImage *maske)
{
    if (!maler_.isActive())
        return;
    const QRect qi = zu_qrect(q) & quelle.rect();
    if (qi.isEmpty())
        return;
    QImage teil;
    const QImage *bild = &quelle;
    QRect bildteil = qi;
    if (maske && !maske->isNull()) {
        // The mask lies over the source rectangle; black mask pixels leave the target as it is.
        teil = quelle.copy(qi).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < teil.height(); ++y) {
            auto *zeile = reinterpret_cast<QRgb *>(teil.scanLine(y));
            // Mask coordinates count from q's top-left even where q starts outside the picture;
            // positions beyond the mask image count as black.
            const int my = qi.top() - q.Top + y;
            for (int x = 0; x < teil.width(); ++x) {
                const int mx = qi.left() - q.Left + x;
                const bool sichtbar = mx < maske->width() && my < maske->height() &&
                                      qGray(maske->pixel(mx, my)) >= 128;
                if (!sichtbar)
                    zeile[x] = 0;
            }
        }
        bild = &teil;
        bildteil = teil.rect();
    } else if (&quelle == bild_) {
        teil = quelle.copy(qi);
        bild = &teil;
        bildteil = teil.rect();
    }
    // The transform maps offsets (0, 0), (w, 0) and (0, h) within q onto ecken[0], ecken[1] and
    // ecken[2]: q 100 by 50 with ecken (0, 0), (200, 0), (0, 50) doubles the width.
    const double w = q.Width(), h = q.Height();
    const QTransform abbildung((ecken[1].x - ecken[0].x) / w, (ecken[1].y - ecken[0].y) / w,
                               (ecken[2].x - ecken[0].x) / h, (ecken[2].y - ecken[0].y) / h,
                               ecken[0].x, ecken[0].y);
    kein_stift();
    modus_setzen(QPainter::CompositionMode_SourceOver);
    maler_.setTransform(abbildung);
    // Drawn at the visible part's offset inside q, so a cut-off part does not shift the rest.
    maler_.drawImage(QPointF(qi.left() - q.Left, qi.top() - q.Top), *bild, QRectF(bildteil));
    maler_.resetTransform();
}

// ---------------------------------------------------------------------------------------------
// TBitmap

QImage::Format qbildformat(TPixelFormat format)
{
    // pf32bit gives RGB32; every other format is stored as BGR888, three bytes per pixel.
    return format == pf32bit ? QImage::Format_RGB32 : QImage::Format_BGR888;
}

TBitmap::TBitmap(int breite, int hoehe, TPixelFormat format) : format_(format)
{
    neu_anlegen(breite, hoehe, format);
}

void TBitmap::neu_anlegen(int breite, int hoehe, TPixelFormat format)
{
    // The canvas is ended before its image is replaced and begun again on the new one only if that
    // is not null.
    canvas_.End();
    QImage neu;
    // Zero or negative sizes leave a null image.
    if (breite > 0 && hoehe > 0) {
        neu = QImage(breite, hoehe, qbildformat(format));
        if (!neu.isNull()) {
            // New images start white; the old picture is copied from the top-left corner unchanged
            // (Source mode), so growing pads with white and shrinking crops at right and bottom.
            neu.fill(Qt::white);
            if (!bild_.isNull()) {
                QPainter p(&neu);
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.drawImage(0, 0, bild_);
            }
        }
    }
    bild_ = std::move(neu);
    format_ = format;
    if (!bild_.isNull())
        canvas_.Begin(&bild_);
}

void TBitmap::SetSize(int breite, int hoehe)
{
    // Negative sizes count as 0; an unchanged size keeps picture and canvas.
    breite = std::max(breite, 0);
    hoehe = std::max(hoehe, 0);
    if (breite == Width() && hoehe == Height())
        return;
    neu_anlegen(breite, hoehe, format_);
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == format_)
        return;
    // The painter must be closed while the image is converted and replaced.
    canvas_.End();
    if (!bild_.isNull())
        bild_ = bild_.convertToFormat(qbildformat(format));
    format_ = format;
    if (!bild_.isNull())
        canvas_.Begin(&bild_);
}

void TBitmap::Assign(const QImage &bild)
{
    canvas_.End();
    // Pictures are converted to the bitmap's own format, so the canvas always draws on RGB32 or
    // BGR888.
    bild_ = bild.isNull() ? QImage() : bild.convertToFormat(qbildformat(format_));
    if (!bild_.isNull())
        canvas_.Begin(&bild_);
}

TColor TBitmap::Transparenzfarbe() const
{
    // An explicit TransparentColor wins; otherwise the bottom-left pixel, or white for an empty
    // bitmap.
    if (TransparentColor != clDefault)
        return TransparentColor;
    if (bild_.isNull())
        return clWhite;
    return qrgb_zu_farbe(bild_.pixel(0, bild_.height() - 1));
}
