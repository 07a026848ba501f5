/*
 * Fills shapes whose corners sit in the shared point lists punktlistex/punktlistey.
 * fuellung_zeichnen checks and clips the points, then draws an open line, a hatch, a texture, a
 * solid fill or a transparent fill. Transparent fills and faded gradients are first drawn onto the
 * shared scratch bitmap transparenzpuffer over a key colour, and the covered pixels are then mixed
 * into the target at the same coordinates. Rounded corners live in one static vector, so each
 * gerundet call overwrites the points an earlier call returned. Hatch definitions and the last
 * texture tile are cached across calls; schraffurneuladen = 1 empties the hatch cache at the next
 * lookup.
 */
#include "render/fuellung.h"

#include "kernel/bildaufbau.h"
#include "kernel/clipping.h"
#include "kernel/darstellung.h"
#include "kernel/exportzustand.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/systemart.h"
#include "kernel/zeichenattribute.h"
#include "platform/rundung.h"
#include "kernel/schraffur.h"
#include "render/schraffurzeichnen.h"
#include "render/druckeinstellungen.h"
#include "render/renderer.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "render/verlaeufe.h"
#include "view/overlays.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

// When 1, the next hatch lookup drops every cached definition and every remembered missing name
// and sets this back to 0.
uint8_t schraffurneuladen = 1;

namespace {

// Marks the pixels of the scratch bitmap that the shape does not cover.
constexpr TColor transparenzschluessel = RGB(254, 2, 253);

// Rounds a coordinate and clamps it to ±2^28 (268435456), so far-off points still fit into int32
// with room left for adding pen widths and margins.
int32_t ganz(double w)
{
    return int32_t(std::clamp<int64_t>(Round(w), -(int64_t(1) << 28), int64_t(1) << 28));
}

// One vector shared by every caller: each gerundet call resizes and overwrites it, so a reference
// returned earlier then shows the new points.
std::vector<TPoint> &ecken()
{
    static std::vector<TPoint> e;
    return e;
}

// The first n list points rounded to pixels.
const std::vector<TPoint> &gerundet(int32_t n)
{
    // Precondition: n is at most the size of both point lists, which fuellung_zeichnen ensures; n
    // = 0 leaves the vector empty.
    std::vector<TPoint> &e = ecken();
    e.resize(size_t(n));
    for (int32_t k = 0; k < n; ++k)
        e[size_t(k)] = TPoint{ganz(punktlistex[size_t(k)]), ganz(punktlistey[size_t(k)])};
    return e;
}

// From point 1 through points 1..n, in the canvas's pen.
void durchziehen(TCanvas &c, const std::vector<TPoint> &p)
{
    if (p.empty())
        return;
    // The loop first draws to p[0] again, a zero-length segment; the path is not closed back to
    // the first point unless the list repeats it.
    c.MoveTo(p[0].x, p[0].y);
    for (const TPoint &q : p)
        c.LineTo(q.x, q.y);
}

// True only for the canvas held in schraffurvorschaucanvas, compared by address.
bool hatchvorschau(const TCanvas &c) { return &c == schraffurvorschaucanvas; }
bool hatchliste() { return schraffurlistenvorschau == 1; }

// ---- Hatch definitions, read once per name until the next repaint asks for them afresh.

struct Schraffurspeicher {
    // Loaded definitions by name; the pointers handed out point into this hash.
    QHash<QString, TRWSchraffur> geladen;
    // Names whose loading failed, so each is tried only once until the cache is emptied.
    QSet<QString> fehlend;
};

Schraffurspeicher &schraffurspeicher()
{
    static Schraffurspeicher s;
    return s;
}

// The definition of the name, its directions reduced into 0..359 (so that a rotation can be
// added and taken off again without overflow); nullptr when there is none.
TRWSchraffur *zeichenschraffur(const QString &name)
{
    Schraffurspeicher &s = schraffurspeicher();
    if (schraffurneuladen == 1) {
        s.geladen.clear();
        s.fehlend.clear();
        schraffurneuladen = 0;
    }
    // The single-blank name yields nullptr without touching the cache.
    if (name == QLatin1String(" "))
        return nullptr;
    auto it = s.geladen.find(name);
    if (it != s.geladen.end())
        return &it.value();
    if (s.fehlend.contains(name))
        return nullptr;
    TRWSchraffur neu;
    if (!neu.laden(name)) {
        s.fehlend.insert(name);
        return nullptr;
    }
    // Example: a direction of -30 becomes ((-30 % 360) + 360) % 360 = 330, and 725 becomes 5.
    for (Schraffurmuster &m : neu.muster)
        m.richtung = ((m.richtung % 360) + 360) % 360;
    return &s.geladen.insert(name, neu).value();
}

// ---- Textures.

// The tile of the texture picture for the tile width s: the picture stretched to s × round(s ÷
// aspect) and turned by the element's quarter turns. The last tile is kept.
const QImage &texturkachel(const QImage &bild, int32_t s, int32_t h, int16_t drehung)
{
    // One tile is kept; a change of picture (by cacheKey), size or turn rebuilds it.
    static qint64 schluessel = -1;
    static int32_t kachelbreite = 0, kachelhoehe = 0;
    static int16_t kacheldrehung = 0;
    static QImage kachel;
    if (schluessel == bild.cacheKey() && kachelbreite == s && kachelhoehe == h &&
        kacheldrehung == drehung && !kachel.isNull())
        return kachel;
    kachel = bild.scaled(s, h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                 .convertToFormat(QImage::Format_RGB32);
    // Negative quarter turns become their positive equal, e.g. -90 becomes 270; the three tests
    // below then apply one clockwise quarter turn for 90, two for 180 and three for 270.
    int16_t d = drehung;
    if (d == -90)
        d = 270;
    else if (d == -180)
        d = 180;
    else if (d == -270)
        d = 90;
    // Each quarter turn swaps the tile's sides, so a 90 or 270 turn yields a tile h wide and s
    // tall.
    if (d > 0)
        bitmap_vierteldrehung(kachel);
    if (d > 90)
        bitmap_vierteldrehung(kachel);
    if (d > 180)
        bitmap_vierteldrehung(kachel);
    schluessel = bild.cacheKey();
    kachelbreite = s;
    kachelhoehe = h;
    kacheldrehung = drehung;
    return kachel;
}

// The tile size: one tile covers 64 mm at 100 %, within the platform's limits.
bool kachelgroesse(const QImage &bild, bool drucker, int32_t &s, int32_t &h)
{
    // Fails for a null or zero-height picture or a pixel size that is not positive (NaN included);
    // fuellen then fills plainly.
    if (bild.isNull() || bild.height() <= 0 || !(zeichenpixelgroesse > 0))
        return false;
    const double seiten = double(bild.width()) / double(bild.height());
    // Width = 64 ÷ pixel size × texture size ÷ 100, rounded; e.g. pixel size 0.25 at 100 % gives
    // 256 pixels.
    double breite = double(Round(1.0 / zeichenpixelgroesse * 64.0 * elementtexturgroesse / 100.0));
    // Both sides are held to grenze: with aspect 0.5 and width 1536 the height would be 3072, so
    // the width drops to round(0.5 × 1536) = 768 and the height becomes 1536.
    const double grenze = windowsnt == 1 ? 4096.0 : 1536.0;
    breite = std::min(breite, grenze);
    if (breite / seiten > grenze)
        breite = double(Round(seiten * grenze));
    // On printers with texturgrenze set, both sides are held to 147 pixels the same way.
    if (drucker && texturgrenze == 1) {
        breite = std::min(breite, 147.0);
        if (breite / seiten > 147.0)
            breite = double(Round(seiten * 147.0));
    }
    // The width never drops below 2 pixels, the height never below 1.
    breite = std::max(breite, 2.0);
    s = int32_t(breite);
    h = int32_t(std::max<int64_t>(Round(breite / seiten), 1));
    return true;
}

// ---- Transparent fills.

bool scanlinienziel(TZeichenziel z)
{
    // Targets whose pixels einmischen handles row by row, if their depth allows; others go through
    // Pixels and SetPixels.
    return z == TZeichenziel::bildpuffer || z == TZeichenziel::uebersichtpuffer ||
           z == TZeichenziel::multiimage || z == TZeichenziel::vorschaubild;
}

// round((t × fill + (255 − t) × target) ÷ 256), halves to even.
inline uint8_t mischen(int t, int fuellung, int ziel)
{
    // Example t = 128, fill 255, target 0: v = 32640, q = 127, r = 128 with q odd, so 128. Even t
    // = 255 keeps 1/256 of the target: fill 200 over 0 gives 199.
    const int v = t * fuellung + (255 - t) * ziel;
    int q = v >> 8;
    const int r = v & 255;
    if (r > 128 || (r == 128 && (q & 1)))
        ++q;
    return uint8_t(std::min(q, 255));
}

// 3 or 4 for 24- and 32-bit images, 0 otherwise and for null, which sends einmischen to the
// per-pixel path.
int bytes_je_pixel(const QImage *bild)
{
    if (!bild)
        return 0;
    const int tiefe = bild->depth();
    return tiefe == 24 ? 3 : tiefe == 32 ? 4 : 0;
}

// Mixes the pixels of the scratch bitmap within the box (inclusive) that are not the key
// colour (or, with the white key, not pure white) into the target.
void einmischen(TCanvas &c, TBitmap &kratz, int32_t l, int32_t o, int32_t r, int32_t u, int t,
                TColor schluessel, bool zeilenweise)
{
    // Only RGB is compared; the fourth byte of 32-bit pixels is neither tested nor written.
    const QRgb schluesselrgb = farbe_zu_qrgb(schluessel) & 0xFFFFFF;
    const int kb = bytes_je_pixel(&kratz.Bild());
    QImage *ziel = c.Bild();
    const int zb = bytes_je_pixel(ziel);
    if (zeilenweise && ziel && zb != 0 && kb != 0) {
        // Row path: right and bottom are cut to both images so the byte offsets stay inside each
        // row, left and top are cut at 0; bytes are read as blue, green, red.
        r = std::min({r, ziel->width() - 1, kratz.Width() - 1});
        u = std::min({u, ziel->height() - 1, kratz.Height() - 1});
        for (int32_t y = std::max(o, 0); y <= u; ++y) {
            const uchar *q = kratz.ScanLine(y);
            uchar *z = c.ScanLine(y);
            if (!q || !z)
                continue;
            for (int32_t x = std::max(l, 0); x <= r; ++x) {
                const uchar *qp = q + x * kb;
                const QRgb rgb = qRgb(qp[2], qp[1], qp[0]) & 0xFFFFFF;
                if (rgb == schluesselrgb)
                    continue;
                uchar *zp = z + x * zb;
                zp[0] = mischen(t, qp[0], zp[0]);
                zp[1] = mischen(t, qp[1], zp[1]);
                zp[2] = mischen(t, qp[2], zp[2]);
            }
        }
        return;
    }
    // Per-pixel path: unreadable source pixels and key-coloured ones are skipped.
    for (int32_t y = std::max(o, 0); y <= u; ++y)
        for (int32_t x = std::max(l, 0); x <= r; ++x) {
            const TColor f = kratz.Canvas().Pixels(x, y);
            if (f == CLR_INVALID || f == schluessel)
                continue;
            const TColor g = c.Pixels(x, y);
            if (g == CLR_INVALID)
                continue; // a pixel that cannot be read is skipped
            c.SetPixels(x, y, RGB(mischen(t, GetRValue(f), GetRValue(g)), mischen(t, GetGValue(f), GetGValue(g)),
                                  mischen(t, GetBValue(f), GetBValue(g))));
        }
}

// Draws the polygon onto the scratch bitmap over a key-coloured area and mixes only the pixels it
// covered into c with opacity t, at the same pixel coordinates.
void transparent_fuellen(TCanvas &c, const std::vector<TPoint> &p, int32_t W, bool mitrand,
                         TColor farbe, TColor randfarbe, uint8_t t)
{
    TBitmap *kratz = transparenzpuffer;
    if (!kratz || p.empty())
        return;
    int32_t l = p[0].x, r = p[0].x, o = p[0].y, u = p[0].y;
    for (const TPoint &q : p) {
        l = std::min(l, q.x), r = std::max(r, q.x);
        o = std::min(o, q.y), u = std::max(u, q.y);
    }
    // A border wider than one pixel reaches past the corners, so the box grows by W on every side.
    if (mitrand && W > 1) {
        l -= W, o -= W, r += W, u += W;
    }
    const int32_t bmax = kratz->Width() - 1, hmax = kratz->Height() - 1;
    // Clamped to the scratch bitmap; a box wholly left of or above it collapses onto column or row
    // 0.
    l = std::clamp(l, 0, std::max(bmax, 0));
    r = std::clamp(r, 0, std::max(bmax, 0));
    o = std::clamp(o, 0, std::max(hmax, 0));
    u = std::clamp(u, 0, std::max(hmax, 0));
    TCanvas &k = kratz->Canvas();
    k.Brush.Bitmap = QImage();
    k.Brush.Style = bsSolid;
    k.Brush.Color = transparenzschluessel;
    // Resets the box plus a 10-pixel margin to the key colour, so only the pixels the polygon
    // covers next differ from it.
    k.FillRect(Rect(l - 10, o - 10, r + 11, u + 11));
    k.Brush.Color = farbe;
    k.Pen.Mode = pmCopy;
    k.Pen.Style = psSolid;
    k.Pen.Width = mitrand ? W : 1;
    k.Pen.Color = mitrand ? randfarbe : farbe;
    k.Polygon(p);
    // After clamping, r or u of 0 means the shape lies at or beyond the left or top edge, and
    // nothing is mixed.
    if (r <= 0 || u <= 0)
        return;
    einmischen(c, *kratz, l, o, r, u, t, transparenzschluessel, scanlinienziel(zeichenziel(&c)));
}

void fuellen(TCanvas &c, int32_t n, int32_t W, TColor farbe, uint8_t mitrand, TColor randfarbe,
             uint8_t transparenz)
{
    // fuellung_zeichnen only calls with n ≥ 1, so p[0] exists below.
    const std::vector<TPoint> &p = gerundet(n);
    const bool rand_ = mitrand == 1;
    c.Pen.Style = psSolid;
    c.Pen.Width = rand_ ? W : 1;
    c.Pen.Color = rand_ ? randfarbe : farbe;
    c.Brush.Bitmap = QImage();

    // aktuelletexturnummer counts from 1 into zeichnungstexturen; 0 means no texture.
    if (aktuelletexturnummer != 0) {
        const int32_t nr = int32_t(aktuelletexturnummer) - 1;
        if (nr >= 0 && nr < int32_t(zeichnungstexturen.size())) {
            const QImage &bild = zeichnungstexturen[nr];
            const bool drucker = zeichenziel(&c) == TZeichenziel::drucker;
            int32_t s = 0, h = 0;
            if (kachelgroesse(bild, drucker, s, h)) {
                // Without a border the outline pen is cleared, so the tile alone covers the area.
                if (!rand_)
                    c.Pen.Style = psClear;
                c.Brush.Style = bsSolid;
                c.Brush.Bitmap = texturkachel(bild, s, h, elementtexturdrehung);
                // For printers with texturgrenze set, the tiled brush fills the bounding box
                // through a polygon clip instead of Polygon; the earlier clip rectangle, or no
                // clip, is put back afterwards.
                if (drucker && texturgrenze == 1) {
                    const bool hatteclip = c.HatClip();
                    const TRect alt = c.ClipRect();
                    int32_t l = p[0].x, r = p[0].x, o = p[0].y, u = p[0].y;
                    for (const TPoint &q : p) {
                        l = std::min(l, q.x), r = std::max(r, q.x);
                        o = std::min(o, q.y), u = std::max(u, q.y);
                    }
                    if (rand_ && W > 1) {
                        l -= W, o -= W, r += W, u += W;
                    }
                    c.SetClipPolygon(p);
                    c.FillRect(Rect(l, o, r + 1, u + 1));
                    if (hatteclip)
                        c.SetClipRect(alt);
                    else
                        c.ClearClip();
                } else {
                    c.Polygon(p);
                }
                c.Brush.Bitmap = QImage();
                // The border is drawn as an open path through the points after the fill, so the
                // texture does not cover it.
                if (rand_) {
                    c.Pen.Style = psSolid;
                    durchziehen(c, p);
                }
                return;
            }
        }
        // A texture the drawing does not hold draws none: the area is filled plainly.
    }
    // An opacity value of 0 means an opaque fill; any other value goes through the scratch bitmap.
    if (transparenz == 0) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = farbe;
        c.Polygon(p);
        return;
    }
    transparent_fuellen(c, p, W, rand_, farbe, randfarbe, transparenz);
}

void schraffieren(TCanvas &c, int32_t n, int32_t W, TColor farbe, const QString &name,
                  uint8_t mitrand, TColor randfarbe)
{
    const TZeichenziel ziel = zeichenziel(&c);
    const bool drucker = ziel == TZeichenziel::drucker;
    // immer forces the hatch for printing, symbol images, the list preview, clipboard drawing and
    // exports, whatever the display switches say.
    const bool immer = drucker || ziel == TZeichenziel::symbolbild || hatchliste() ||
                       zwischenablagezeichnen == 1 || exportlaeuft == 1;
    // The wall background is filled before the display switches are checked, so it shows even when
    // hatches are hidden.
    if (letztermauerhintergrund == 1) {
        c.Pen.Style = psSolid;
        c.Pen.Width = 1;
        c.Pen.Color = letztemauerhintergrundfarbe;
        c.Brush.Bitmap = QImage();
        c.Brush.Style = bsSolid;
        c.Brush.Color = letztemauerhintergrundfarbe;
        c.Polygon(gerundet(n));
    }
    if (schraffurenanzeigen == 0 && schraffurrandanzeigen == 0 && !immer)
        return;
    c.Pen.Width = W;
    c.Pen.Color = randfarbe;
    c.Pen.Style = psSolid;
    if (n < 3)
        return;
    const std::vector<TPoint> &p = gerundet(n);
    int32_t l = p[0].x, r = p[0].x, o = p[0].y, u = p[0].y;
    for (const TPoint &q : p) {
        l = std::min(l, q.x), r = std::max(r, q.x);
        o = std::min(o, q.y), u = std::max(u, q.y);
    }
    // Shapes 2 pixels or less across in either direction get neither hatch nor border, except
    // while exporting.
    if (!((r - l > 2 && u - o > 2) || exportieren_aktiv == 1))
        return;
    // With only the hatch border display on, the pattern is skipped and just the border below is
    // drawn, if mitrand is 1.
    if (schraffurenanzeigen == 1 || immer || exportieren_aktiv == 1) {
        if (TRWSchraffur *s = zeichenschraffur(name)) {
            const bool drehen = !hatchvorschau(c) && !hatchliste();
            // The element rotation is rounded and reduced modulo 360 (400.4 gives 40, -30 stays
            // -30), added to each cached direction for this drawing and taken off again, so the
            // cache keeps its 0..359 values. Hatch previews are drawn unrotated.
            const int32_t drehung = drehen ? int32_t(Round(double(elementschraffurdrehung)) % 360) : 0;
            for (Schraffurmuster &m : s->muster)
                m.richtung += drehung;
            schraffur_zeichnen(c, *s, l, o, r, u, n, farbe);
            for (Schraffurmuster &m : s->muster)
                m.richtung -= drehung;
        }
    }
    if (mitrand == 1) {
        c.Pen.Width = W;
        c.Pen.Color = randfarbe;
        c.Pen.Style = psSolid;
        durchziehen(c, p); // the hatch lines leave the rounded points alone
    }
}

} // namespace

void fuellung_zeichnen(TCanvas &c, int32_t anzahl, int16_t stift, int16_t stil, TColor farbe,
                       const QString &schraffur, uint8_t mitrand, TColor randfarbe,
                       uint8_t transparenz)
{
    // linienstil and zeichenstift are saved here and put back after a hatch and after any caught
    // failure.
    const int16_t stilvorher = linienstil;
    const uint8_t stiftvorher = zeichenstift;
    try {
        // Never reads more points than both lists hold; n < 1 draws nothing.
        int32_t n = std::min<int64_t>(anzahl, int64_t(std::min(punktlistex.size(), punktlistey.size())));
        if (n < 1)
            return;
        // A single NaN or infinite coordinate drops the whole shape.
        for (int32_t k = 0; k < n; ++k)
            if (!std::isfinite(punktlistex[size_t(k)]) || !std::isfinite(punktlistey[size_t(k)]))
                return;
        // Huge shapes reach the device only as far as the target plus a margin. Open
        // polylines are not clipped: the clipped ring would close them.
        if (stil <= 0 && exportieren_aktiv != 1 && !hatchliste()) {
            // The clip leaves ergebnis + 1 points to draw and ergebnis ≤ 0 leaves nothing; the
            // hatch preview canvas is clipped to -50..250, other canvases to the preview size plus
            // 50.
            int32_t ergebnis = 0;
            if (hatchvorschau(c))
                polygonrechteckclip(n, ergebnis, -50, -50, 250, 250);
            else
                polygonrechteckclip(n, ergebnis, -50, -50, schraffurvorschaubreite + 50.0,
                                    schraffurvorschauhoehe + 50.0);
            if (ergebnis <= 0)
                return;
            n = ergebnis + 1;
        }
        // Pen width in pixels from the pen table when pen widths are shown, else 1; never below 1.
        const int32_t W = std::max<int32_t>(
            stiftbreitenanzeigen == 1 ? stiftpixelbreiten[size_t(stift_gueltig(stift))] : 1, 1);
        // stil > 0 draws an open line in the fill colour, stil < 0 with a hatch name hatches, and
        // every other case, including stil < 0 without a name, fills.
        if (stil > 0) {
            c.Pen.Style = psSolid;
            c.Pen.Color = farbe;
            c.Pen.Width = W;
            durchziehen(c, gerundet(n));
        } else if (stil < 0 && !schraffur.isEmpty()) {
            schraffieren(c, n, W, farbe, schraffur, mitrand, randfarbe);
            linienstil = stilvorher;
            zeichenstift = stiftvorher;
        } else {
            fuellen(c, n, W, farbe, mitrand, randfarbe, transparenz);
        }
    } catch (...) {
        // A fill that fails ends quietly; the render goes on.
        linienstil = stilvorher;
        zeichenstift = stiftvorher;
    }
    // Reached after drawing or a caught failure, not after the early returns above; leaves no
    // brush bitmap and a solid pen.
    c.Brush.Bitmap = QImage();
    c.Pen.Style = psSolid;
}

void verlauf_zeichnen(TCanvas &c, uint8_t art, int32_t anzahl, int32_t anzahl2, TColor farbe,
                      TColor farbe2)
{
    try {
        // Kinds 3 and 5 share the polygon gradient, anzahl2 is used only by kind 7, and any other
        // kind draws nothing.
        switch (art) {
        case 1: verlauf_linear(c, anzahl, farbe, farbe2); break;
        case 2: verlauf_rechteckig(c, anzahl, farbe, farbe2); break;
        case 3:
        case 5: verlauf_polygon(c, anzahl, farbe, farbe2); break;
        case 4: verlauf_spline(c, anzahl, farbe, farbe2); break;
        case 6: verlauf_ring(c, anzahl, farbe, farbe2); break;
        case 7: verlauf_zweipolygone(c, anzahl, farbe, farbe2, anzahl2); break;
        default: break;
        }
    } catch (...) {
        // A broken gradient leaves a gap.
    }
}

void verlauf_einblenden(TCanvas &c, uint8_t art, uint8_t deckung, TColor farbe, TColor farbe2,
                        int32_t anzahl2, int32_t anzahl)
{
    TBitmap *kratz = transparenzpuffer;
    // n is clamped to the point lists as in fuellung_zeichnen.
    const int32_t n = std::min<int64_t>(anzahl, int64_t(std::min(punktlistex.size(), punktlistey.size())));
    if (!kratz || n < 1)
        return;
    try {
        TCanvas &k = kratz->Canvas();
        k.Brush.Bitmap = QImage();
        k.Brush.Style = bsSolid;
        k.Brush.Color = clWhite;
        k.Pen.Color = clWhite;
        k.Pen.Mode = pmCopy;
        // The box starts from wide sentinel values so the first rounded point sets it.
        double l = 100000000, r = -10000000, o = 100000000, u = -10000000;
        for (int32_t i = 0; i < n; ++i) {
            const double x = double(Round(punktlistex[size_t(i)])), y = double(Round(punktlistey[size_t(i)]));
            l = std::min(l, x), r = std::max(r, x);
            o = std::min(o, y), u = std::max(u, y);
        }
        o = std::max(o, 0.0);
        r = std::min(r, double(kratz->Width() - 1));
        u = std::min(u, double(kratz->Height() - 1));
        const TZeichenziel ziel = zeichenziel(&c);
        // For the picture buffer only the band from the left edge to 10 pixels past the box is
        // reset to white; other targets reset the whole scratch bitmap.
        if (ziel == TZeichenziel::bildpuffer)
            k.FillRect(Rect(0, ganz(o - 10), ganz(r + 10), ganz(u + 10)));
        else
            k.FillRect(Rect(0, 0, kratz->Width(), kratz->Height()));
        // A clear pen keeps outlines off the scratch bitmap, so only filled areas differ from
        // white.
        k.Pen.Style = psClear;
        verlauf_zeichnen(k, art, n, anzahl2, farbe, farbe2);
        k.Pen.Style = psSolid;
        if (r < 1 || u < 1)
            return;
        const bool zeilenweise = ziel == TZeichenziel::bildpuffer || ziel == TZeichenziel::uebersichtpuffer ||
                                 ziel == TZeichenziel::multiimage;
        // Row targets mix only columns 0 to r − 1 and rows o to u − 1; others mix the whole
        // scratch bitmap per pixel. Unlike scanlinienziel, preview images take the per-pixel path
        // here.
        if (zeilenweise)
            einmischen(c, *kratz, 0, ganz(o), ganz(r) - 1, ganz(u) - 1, deckung, clWhite, true);
        else
            einmischen(c, *kratz, 0, 0, kratz->Width() - 1, kratz->Height() - 1, deckung, clWhite, false);
    } catch (...) {
        // A broken gradient leaves a gap.
    }
}

// Turns the picture a quarter turn clockwise: the result is h wide and w tall, its pixel (x, y)
// takes the old pixel at column y, row h − 1 − x, so the old top-left corner ends up top-right.
void bitmap_vierteldrehung(QImage &bild)
{
    if (bild.isNull())
        return;
    // Converted first so that each row can be read and written as QRgb words.
    const QImage alt = bild.convertToFormat(QImage::Format_RGB32);
    const int w = alt.width(), h = alt.height();
    QImage neu(h, w, QImage::Format_RGB32);
    for (int y = 0; y < w; ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(neu.scanLine(y));
        for (int x = 0; x < h; ++x)
            zeile[x] = reinterpret_cast<const QRgb *>(alt.constScanLine(h - 1 - x))[y];
    }
    bild = neu;
}
