#include "render/bitmaps.h"

#include "kernel/bildpixel.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "platform/drucker.h"
#include "platform/rundung.h"
#include "render/metafile.h"
#include "render/renderer.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

uint8_t bitmapdialogziel = 0;

namespace {

enum class TUmfaerbung { keine, einfaerben, aufhellen };

bool ausgewaehlt(int32_t i)
{
    return i >= 1 && i <= objektanzahl && size_t(i) < auswahlmarken.size() &&
           auswahlmarken[size_t(i)] != 0;
}

// The screen's recolouring of a picture: a selected one in the selection colour while more
// than one picture is selected (one alone keeps its colours, so its processing can be seen);
// one of an inactive layer or sub-layer faded.
TUmfaerbung umfaerbung(const TCanvas &canvas, int32_t i)
{
    if (!bildschirmziel(&canvas) || i < 1 || i > objektanzahl)
        return TUmfaerbung::keine;
    if (ausgewaehlt(i)) {
        if (auswahlvorhanden == 1 && bitmapfunktionenaktiv == 0 && markierungsfarbmodus < 3)
            return TUmfaerbung::einfaerben;
        return TUmfaerbung::keine;
    }
    if (ebenengrau != 1 && unterebenengrau != 1)
        return TUmfaerbung::keine;
    uint8_t l = 1, u = 1;
    ebene(i, l);
    unterebene(i, u);
    l = ebene_gueltig(l);
    bool grau = l != aktiveebene && ebenengrau == 1;
    if (unterebenengrau == 1 && !unterebenennamen[l][2].isEmpty() &&
        (l != aktiveebene || u != aktiveunterebene))
        grau = true;
    return grau ? TUmfaerbung::aufhellen : TUmfaerbung::keine;
}

void umfaerben(QImage &bild, TUmfaerbung f)
{
    if (f == TUmfaerbung::einfaerben)
        bitmapeinfaerben(bild);
    else if (f == TUmfaerbung::aufhellen)
        bitmapaufhellen(bild);
}

QRgb umgefaerbt(QRgb farbe, TUmfaerbung f)
{
    QImage e(1, 1, QImage::Format_RGB32);
    e.setPixel(0, 0, farbe);
    umfaerben(e, f);
    return e.pixel(0, 0) & 0x00FFFFFFu;
}

// The part of the canvas that can be drawn on: its clip within its device. False for a canvas
// without a device (it has no bounds).
bool sichtbereich(const TCanvas &c, QRect &r)
{
    if (!c.Geraet() || c.Breite() <= 0 || c.Hoehe() <= 0)
        return false;
    r = QRect(0, 0, c.Breite(), c.Hoehe());
    if (c.HatClip()) {
        const TRect k = c.ClipRect();
        r &= QRect(k.Left, k.Top, k.Width(), k.Height());
    }
    return true;
}

TPoint punkt(QPointF p)
{
    return Point(int32_t(std::lround(std::clamp(p.x(), -1e9, 1e9))),
                 int32_t(std::lround(std::clamp(p.y(), -1e9, 1e9))));
}

// The part teil of the picture at w x h pixels, each taken from the source pixel under its
// centre, as a fast scaling picks it; only the pixels of the result are read.
QImage ausschnitt(const QImage &bild, const QRect &teil, int w, int h)
{
    if (w == teil.width() && h == teil.height())
        return bild.copy(teil);
    const bool drei = bild.format() == QImage::Format_RGB888;
    const QImage q = drei || bild.depth() == 32 ? bild : bild.convertToFormat(QImage::Format_RGB32);
    QImage z(w, h, drei ? QImage::Format_RGB888 : q.format());
    if (z.isNull())
        return z;
    std::vector<int> spalten(static_cast<size_t>(w));
    for (int k = 0; k < w; ++k)
        spalten[size_t(k)] = teil.left() + int((2 * int64_t(k) + 1) * teil.width() / (2 * int64_t(w)));
    for (int r = 0; r < h; ++r) {
        const int zeile = teil.top() + int((2 * int64_t(r) + 1) * teil.height() / (2 * int64_t(h)));
        const uchar *quelle = q.constScanLine(zeile);
        uchar *ziel = z.scanLine(r);
        if (drei) {
            for (int k = 0; k < w; ++k)
                std::memcpy(ziel + 3 * k, quelle + 3 * spalten[size_t(k)], 3);
        } else {
            for (int k = 0; k < w; ++k)
                std::memcpy(ziel + 4 * k, quelle + 4 * spalten[size_t(k)], 4);
        }
    }
    return z;
}

// The picture into the parallelogram of three corners. Only the part that can be seen is
// prepared, at no more pixels than it covers; it is recoloured and made see-through where its
// colour is that of the bottom-left pixel (schluessel) or by the mask's opacity.
void durch_ecken(TCanvas &c, const double e[6], const QImage &bild, const QImage *maske,
                 bool schluessel, TUmfaerbung farbe)
{
    const int w = bild.width(), h = bild.height();
    if (w < 1 || h < 1)
        return;
    for (int k = 0; k < 6; ++k)
        if (!std::isfinite(e[k]))
            return;
    const QTransform t((e[2] - e[0]) / w, (e[3] - e[1]) / w, (e[4] - e[0]) / h, (e[5] - e[1]) / h,
                       e[0], e[1]);
    bool umkehrbar = false;
    const QTransform zurueck = t.inverted(&umkehrbar);
    if (!umkehrbar)
        return;
    QRect teil(0, 0, w, h);
    QRect sicht;
    if (sichtbereich(c, sicht)) {
        if (sicht.isEmpty())
            return;
        teil &= zurueck.mapRect(QRectF(sicht)).toAlignedRect().adjusted(-1, -1, 1, 1);
        if (teil.isEmpty())
            return;
    }
    const double sx = std::hypot(e[2] - e[0], e[3] - e[1]) / w;
    const double sy = std::hypot(e[4] - e[0], e[5] - e[1]) / h;
    const int bw = std::clamp(int(std::ceil(teil.width() * std::min(1.0, sx))), 1, teil.width());
    const int bh = std::clamp(int(std::ceil(teil.height() * std::min(1.0, sy))), 1, teil.height());
    const bool verkleinert = bw != teil.width() || bh != teil.height();

    QImage quelle;
    QRect qr;
    if (farbe == TUmfaerbung::keine && !maske && !schluessel && !verkleinert) {
        quelle = bild;
        qr = teil;
    } else {
        quelle = ausschnitt(bild, teil, bw, bh);
        qr = quelle.rect();
        const QRgb farbschluessel = schluessel ? umgefaerbt(bild.pixel(0, h - 1), farbe) : 0;
        umfaerben(quelle, farbe);
        if (maske || schluessel) {
            QImage m;
            if (maske) {
                m = maske->size() == bild.size()
                        ? ausschnitt(*maske, teil, bw, bh)
                        : maske->scaled(bild.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation).copy(teil);
                if (m.size() != QSize(bw, bh))
                    m = m.scaled(bw, bh, Qt::IgnoreAspectRatio, Qt::FastTransformation);
                m = m.convertToFormat(QImage::Format_RGB32);
            }
            QImage a = quelle.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < a.height(); ++y) {
                auto *z = reinterpret_cast<QRgb *>(a.scanLine(y));
                const auto *mz = maske ? reinterpret_cast<const QRgb *>(m.constScanLine(y)) : nullptr;
                for (int x = 0; x < a.width(); ++x) {
                    int alpha = mz ? qRed(mz[x]) : 255;
                    if (schluessel && (z[x] & 0x00FFFFFFu) == farbschluessel)
                        alpha = 0;
                    z[x] = (z[x] & 0x00FFFFFFu) | (uint32_t(alpha) << 24);
                }
            }
            quelle = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }
    const TPoint ecken[3] = {punkt(t.map(QPointF(teil.left(), teil.top()))),
                             punkt(t.map(QPointF(teil.left() + teil.width(), teil.top()))),
                             punkt(t.map(QPointF(teil.left(), teil.top() + teil.height())))};
    c.PlgBlt(ecken, quelle, qr.x(), qr.y(), qr.width(), qr.height());
}

int runden(double v) { return int(std::clamp<int64_t>(Round(v), -1000000000, 1000000000)); }

// Round((a × p + (255 − a) × t) / 256), halves to even.
inline uchar mischen(int a, int p, int t)
{
    const int v = a * p + (255 - a) * t;
    int q = v >> 8;
    const int rest = v & 255;
    if (rest > 128 || (rest == 128 && (q & 1)))
        ++q;
    return uchar(q);
}

// The picture stretched to w x h and mixed through the mask into the canvas, with the
// placement rule of bitmap_einblenden. Only the target pixels that can be seen are computed.
void einblenden(TCanvas &canvas, int32_t x, int32_t y, int32_t w, int32_t h, const QImage &bild,
                const QImage &maske, TUmfaerbung farbe)
{
    if (w < 1 || h < 1 || bild.isNull())
        return;
    const TZeichenziel ziel = zeichenziel(&canvas);
    if (ziel == TZeichenziel::bildpuffer || ziel == TZeichenziel::uebersichtpuffer)
        bitmapdialogziel = 0;
    QImage *z = canvas.Bild();
    if (!z) {
        // No pixels to read back: the canvas mixes by the mask's opacity itself.
        const double e[6] = {double(x), double(y), double(x) + w, double(y), double(x), double(y) + h};
        durch_ecken(canvas, e, bild, &maske, false, farbe);
        return;
    }
    QRect sicht;
    if (!sichtbereich(canvas, sicht) || sicht.isEmpty())
        return;
    const int64_t versatz = x > 0 ? int64_t(x) + 1 : int64_t(x);
    const int64_t k0 = std::max<int64_t>(0, sicht.left() - versatz);
    const int64_t k1 = std::min<int64_t>(w, int64_t(sicht.left()) + sicht.width() - versatz);
    const int64_t r0 = std::max<int64_t>(0, sicht.top() - int64_t(y));
    const int64_t r1 = std::min<int64_t>(h, int64_t(sicht.top()) + sicht.height() - int64_t(y));
    if (k0 >= k1 || r0 >= r1)
        return;
    const int bw = bild.width(), bh = bild.height();
    const int mw = maske.isNull() ? 0 : maske.width(), mh = maske.isNull() ? 0 : maske.height();
    auto spalte = [](int64_t k, int64_t ziel, int quelle) {
        return int(std::min<int64_t>(quelle - 1, (2 * k + 1) * quelle / (2 * ziel)));
    };
    // The columns and rows of the picture that are needed, recoloured once.
    const int u0 = spalte(k0, w, bw), u1 = spalte(k1 - 1, w, bw) + 1;
    const int v0 = spalte(r0, h, bh), v1 = spalte(r1 - 1, h, bh) + 1;
    QImage teil = bild.copy(u0, v0, u1 - u0, v1 - v0).convertToFormat(QImage::Format_RGB32);
    umfaerben(teil, farbe);
    const QImage m = maske.isNull() ? QImage() : maske.convertToFormat(QImage::Format_RGB32);
    const QImage::Format f = z->format();
    const bool vier = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                      f == QImage::Format_ARGB32_Premultiplied;
    const bool drei = f == QImage::Format_RGB888;
    for (int64_t r = r0; r < r1; ++r) {
        const int ty = int(y + r);
        const auto *qz = reinterpret_cast<const QRgb *>(teil.constScanLine(spalte(r, h, bh) - v0));
        const auto *mz = mh ? reinterpret_cast<const QRgb *>(m.constScanLine(spalte(r, h, mh))) : nullptr;
        uchar *zz = z->scanLine(ty);
        for (int64_t k = k0; k < k1; ++k) {
            const int tx = int(versatz + k);
            const QRgb p = qz[spalte(k, w, bw) - u0];
            const int a = mz ? qRed(mz[spalte(k, w, mw)]) : 255;
            if (vier) {
                uchar *t = zz + 4 * tx;
                t[0] = mischen(a, qBlue(p), t[0]);
                t[1] = mischen(a, qGreen(p), t[1]);
                t[2] = mischen(a, qRed(p), t[2]);
            } else if (drei) {
                uchar *t = zz + 3 * tx;
                t[0] = mischen(a, qRed(p), t[0]);
                t[1] = mischen(a, qGreen(p), t[1]);
                t[2] = mischen(a, qBlue(p), t[2]);
            } else {
                const QRgb alt = z->pixel(tx, ty);
                z->setPixel(tx, ty, qRgb(mischen(a, qRed(p), qRed(alt)), mischen(a, qGreen(p), qGreen(alt)),
                                         mischen(a, qBlue(p), qBlue(alt))));
            }
        }
    }
}

// A picture onto the printer: whole where it takes large bitmaps, else in tiles.
void drucken_gekachelt(const QImage &bild, double x1, double y1, double x2, double y3)
{
    bool gross = true;
    try {
        gross = Printer().Geraet().bitmap64;
    } catch (const EPrinter &) {
    }
    if (gross) {
        bitmap_drucken(bild, runden(x1), runden(y1), runden(x2), runden(y3));
        return;
    }
    const int w = bild.width(), h = bild.height();
    const double sx = (x2 - x1) / w, sy = (y3 - y1) / h;
    for (int zeile = 0; zeile < h; zeile += druckkachel) {
        const int th = std::min(druckkachel, h - zeile);
        for (int spalte = 0; spalte < w; spalte += druckkachel) {
            const int tw = std::min(druckkachel, w - spalte);
            bitmap_drucken(bild.copy(spalte, zeile, tw, th), runden(spalte * sx + x1),
                           runden(zeile * sy + y1), runden((spalte + tw) * sx + x1),
                           runden((zeile + th) * sy + y1));
        }
    }
}

} // namespace

void bitmap_drucken(const QImage &bild, int32_t links, int32_t oben, int32_t rechts, int32_t unten)
{
    if (TCanvas *d = zeichenziele.drucker)
        d->StretchDraw(Rect(links, oben, rechts, unten), bild);
}

void bitmap_einblenden(TCanvas &canvas, int32_t x, int32_t y, const QImage &bild, const QImage &maske)
{
    einblenden(canvas, x, y, bild.width(), bild.height(), bild, maske, TUmfaerbung::keine);
}

void bitmap_zeichnen(TCanvas &canvas, int32_t i, double x1, double y1, double x2, double y2,
                     double x3, double y3, QImage &bild, uint8_t transparent, TColor)
{
    if (bild.isNull() || bild.width() < 1 || bild.height() < 1)
        return;
    const TZeichenziel ziel = zeichenziel(&canvas);
    // A print band and any straight opaque picture on the printer: sent as it is.
    if (ziel == TZeichenziel::drucker && transparent == 0 && y1 == y2 && x1 == x3) {
        drucken_gekachelt(bild, x1, y1, x2, y3);
        return;
    }
    if (ziel == TZeichenziel::metafile) {
        const TPoint ecken[3] = {punkt({x1, y1}), punkt({x2, y2}), punkt({x3, y3})};
        canvas.PlgBlt(ecken, bild, 0, 0, bild.width(), bild.height());
        return;
    }
    const TUmfaerbung farbe = umfaerbung(canvas, i);
    const bool maske = i >= 1 && i <= objektanzahl && transparent == 1 && transparenzanzeige == 1 &&
                       bitmapmaske_vorhanden(i);
    QImage maskenbild;
    if (maske)
        bitmapmaske(i, maskenbild);
    const bool gerade = Round(x1) == Round(x3) && Round(y1) == Round(y2) && x1 <= x2 && y1 <= y3;
    if (gerade) {
        const int l = runden(x1), o = runden(y1), r = runden(x2), u = runden(y3);
        if (maske && !maskenbild.isNull()) {
            einblenden(canvas, runden(x1 - 1), o, r - l, u - o, bild, maskenbild, farbe);
            return;
        }
        const double e[6] = {double(l), double(o), double(r), double(o), double(l), double(u)};
        durch_ecken(canvas, e, bild, nullptr, transparent == 1, farbe);
        return;
    }
    const double e[6] = {x1, y1, x2, y2, x3, y3};
    // A turned picture goes to the printer without its mask.
    const bool mitmaske = maske && !maskenbild.isNull() && ziel != TZeichenziel::drucker;
    durch_ecken(canvas, e, bild, mitmaske ? &maskenbild : nullptr, transparent == 1 && !mitmaske, farbe);
}

namespace {

// The metafile played into a layer of its own, recoloured and laid over the canvas.
void umgefaerbt_abspielen(TCanvas &canvas, const QByteArray &daten, const double e[6], TUmfaerbung farbe)
{
    QRect sicht;
    if (!sichtbereich(canvas, sicht)) {
        metafile_abspielen(canvas, daten, e[0], e[1], e[2], e[3], e[4], e[5]);
        return;
    }
    const QPolygonF viereck({QPointF(e[0], e[1]), QPointF(e[2], e[3]),
                             QPointF(e[2] - e[0] + e[4], e[3] - e[1] + e[5]), QPointF(e[4], e[5])});
    const QRect box = viereck.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1) & sicht;
    if (box.isEmpty())
        return;
    QImage ebene(box.size(), QImage::Format_ARGB32_Premultiplied);
    if (ebene.isNull())
        return;
    ebene.fill(Qt::transparent);
    {
        TCanvas c(&ebene);
        const double dx = box.left(), dy = box.top();
        metafile_abspielen(c, daten, e[0] - dx, e[1] - dy, e[2] - dx, e[3] - dy, e[4] - dx, e[5] - dy);
    }
    ebene = ebene.convertToFormat(QImage::Format_ARGB32);
    umfaerben(ebene, farbe);
    canvas.Draw(box.left(), box.top(), ebene.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// The screen keeps each metafile element played at its current size: pans and redraws lay
// the picture down instead of playing every record again. An entry holds the bytes it was
// played from, so their address names them for as long as it lives; another element, other
// bytes or another size or turn play anew.
struct TMetafilebild {
    QByteArray daten;
    double vektoren[4] = {};  // top edge and left edge
    double bruchx = 0, bruchy = 0; // corner 1 within its pixel
    bool abspielen = false;   // draws through the target: played each time
    QPoint versatz;           // the layer's top-left from corner 1's pixel
    QImage ebene;             // premultiplied, transparent where nothing was drawn
};

// Larger layers are played into the visible part each time, as they would be costly to keep.
constexpr int64_t metafilebild_hoechstpixel = int64_t(4096) * 4096;
constexpr int64_t metafilebilder_hoechstpixel = int64_t(64) << 20;

std::unordered_map<int32_t, TMetafilebild> metafilebilder;
int64_t metafilebilder_pixel = 0;

void metafilebild_entfernen(int32_t i)
{
    const auto it = metafilebilder.find(i);
    if (it == metafilebilder.end())
        return;
    metafilebilder_pixel -= int64_t(it->second.ebene.width()) * it->second.ebene.height();
    metafilebilder.erase(it);
}

// The picture of element i for these corners, played when it is not kept already; nullptr
// when it must be played straight onto the target.
const TMetafilebild *metafilebild(int32_t i, const QByteArray &daten, const double e[6])
{
    const double fx = std::floor(e[0]), fy = std::floor(e[1]);
    const double v[4] = {e[2] - e[0], e[3] - e[1], e[4] - e[0], e[5] - e[1]};
    const auto it = metafilebilder.find(i);
    if (it != metafilebilder.end()) {
        const TMetafilebild &b = it->second;
        // A pan moves the corners by whole pixels; the arithmetic may leave a trace in the
        // last digits, far below what moves a pixel.
        const auto gleich = [](double a, double b) { return std::abs(a - b) < 1e-6; };
        if (b.daten.constData() == daten.constData() && b.daten.size() == daten.size() &&
            std::equal(v, v + 4, b.vektoren, gleich) && gleich(b.bruchx, e[0] - fx) &&
            gleich(b.bruchy, e[1] - fy))
            return b.abspielen ? nullptr : &b;
        metafilebild_entfernen(i);
    }
    if (!std::all_of(e, e + 6, [](double w) { return std::isfinite(w) && std::abs(w) < 1e7; }))
        return nullptr;
    // The layer covers the parallelogram, placed relative to corner 1's pixel.
    const double rx[4] = {0, v[0], v[2], v[0] + v[2]}, ry[4] = {0, v[1], v[3], v[1] + v[3]};
    const double bx = e[0] - fx, by = e[1] - fy;
    const int links = int(std::floor(bx + *std::min_element(rx, rx + 4))) - 1;
    const int oben = int(std::floor(by + *std::min_element(ry, ry + 4))) - 1;
    const int rechts = int(std::ceil(bx + *std::max_element(rx, rx + 4))) + 1;
    const int unten = int(std::ceil(by + *std::max_element(ry, ry + 4))) + 1;
    const int64_t pixel = int64_t(rechts - links) * (unten - oben);
    if (pixel <= 0 || pixel > metafilebild_hoechstpixel)
        return nullptr;
    // Pictures of elements that are gone let go of their bytes.
    for (auto k = metafilebilder.begin(); k != metafilebilder.end();) {
        if (k->first > objektanzahl || objektarten[size_t(k->first)] != art_metafile) {
            metafilebilder_pixel -= int64_t(k->second.ebene.width()) * k->second.ebene.height();
            k = metafilebilder.erase(k);
        } else {
            ++k;
        }
    }
    if (metafilebilder_pixel + pixel > metafilebilder_hoechstpixel) {
        metafilebilder.clear();
        metafilebilder_pixel = 0;
    }
    TMetafilebild b;
    b.daten = daten;
    std::copy(v, v + 4, b.vektoren);
    b.bruchx = bx;
    b.bruchy = by;
    b.versatz = QPoint(links, oben);
    b.ebene = QImage(rechts - links, unten - oben, QImage::Format_ARGB32_Premultiplied);
    if (b.ebene.isNull())
        return nullptr;
    b.ebene.fill(Qt::transparent);
    TMetafilebericht bericht;
    {
        TCanvas c(&b.ebene);
        const double x = bx - links, y = by - oben;
        metafile_abspielen(c, daten, x, y, x + v[0], y + v[1], x + v[2], y + v[3], &bericht);
    }
    // What combines with the target cannot be laid down later.
    if (bericht.zielabhaengig) {
        b.abspielen = true;
        b.ebene = QImage();
    }
    metafilebilder_pixel += int64_t(b.ebene.width()) * b.ebene.height();
    const TMetafilebild &neu = metafilebilder.insert_or_assign(i, std::move(b)).first->second;
    return neu.abspielen ? nullptr : &neu;
}

// Element i's metafile onto a screen target from the kept picture, recoloured as asked;
// false when it has to be played.
bool metafilebild_zeichnen(TCanvas &canvas, int32_t i, const QByteArray &daten, const double e[6],
                           TUmfaerbung farbe)
{
    const TMetafilebild *b = metafilebild(i, daten, e);
    if (!b)
        return false;
    const int x = int(std::floor(e[0])) + b->versatz.x(), y = int(std::floor(e[1])) + b->versatz.y();
    if (farbe == TUmfaerbung::keine) {
        canvas.Draw(x, y, b->ebene);
        return true;
    }
    QImage ebene = b->ebene.convertToFormat(QImage::Format_ARGB32);
    umfaerben(ebene, farbe);
    canvas.Draw(x, y, ebene.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return true;
}

} // namespace

void metafile_zeichnen(TCanvas &canvas, int32_t i, double x1, double y1, double x2, double y2,
                       double x3, double y3, const QByteArray &daten)
{
    const bool schirm = bildschirmziel(&canvas) && i >= 1 && i <= objektanzahl;
    if (Round(y1) == Round(y2) && Round(x1) == Round(x3)) {
        const double l = runden(x1), o = runden(y1), r = runden(x2), u = runden(y3);
        const double e[6] = {l, o, r, o, l, u};
        const TUmfaerbung farbe =
            schirm && ausgewaehlt(i) && markierungsfarbmodus < 3 ? TUmfaerbung::einfaerben : TUmfaerbung::keine;
        if (schirm && metafilebild_zeichnen(canvas, i, daten, e, farbe))
            return;
        if (farbe != TUmfaerbung::keine)
            umgefaerbt_abspielen(canvas, daten, e, farbe);
        else
            metafile_abspielen(canvas, daten, l, o, r, o, l, u);
        return;
    }
    // Turned or sheared: coloured by the rules of pictures.
    const double e[6] = {x1, y1, x2, y2, x3, y3};
    const TUmfaerbung farbe = umfaerbung(canvas, i);
    if (schirm && metafilebild_zeichnen(canvas, i, daten, e, farbe))
        return;
    if (farbe != TUmfaerbung::keine)
        umgefaerbt_abspielen(canvas, daten, e, farbe);
    else
        metafile_abspielen(canvas, daten, x1, y1, x2, y2, x3, y3);
}
