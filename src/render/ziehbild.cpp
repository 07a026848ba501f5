/*
 * Builds a white bitmap covering the dragged extents plus a margin for lines, cropped to a window
 * around the cursor point, and hands it out with its white made transparent. The constructor fixes
 * the bitmap size, ursprung_ and punkt_; callers draw through canvas(), offset by ursprung(), and
 * then take bild().
 */
#include "render/ziehbild.h"

#include <algorithm>
#include <cmath>

namespace {

// Room around the extents for the width of lines drawn on their edge.
constexpr int linienrand = 2;

} // namespace

TZiehbild::TZiehbild(double breite, double hoehe, QPointF anteil, QSize grenze)
{
    // Non-finite or negative extents return before the bitmap is sized.
    if (!std::isfinite(breite) || !std::isfinite(hoehe) || breite < 0 || hoehe < 0)
        return;
    const QPointF mitte(linienrand + anteil.x() * breite, linienrand + anteil.y() * hoehe);
    // The +1 keeps the far edge pixel: extents of 10 × 4 give a 15 × 9 canvas.
    const QRectF ganz(0, 0, breite + 2 * linienrand + 1, hoehe + 2 * linienrand + 1);
    const QRectF teil = ganz.intersected(QRectF(mitte.x() - grenze.width(), mitte.y() - grenze.height(),
                                                2.0 * grenze.width(), 2.0 * grenze.height()));
    if (teil.isEmpty())
        return;
    // With mitte (50, 20), grenze 30 × 30 and a canvas 105 wide, x is kept from 20 to 80, so links
    // is 20 and w is 60.
    const int links = int(std::floor(teil.left())), oben = int(std::floor(teil.top()));
    const int w = std::max(1, int(std::ceil(teil.right())) - links);
    const int h = std::max(1, int(std::ceil(teil.bottom())) - oben);
    bitmap_.SetSize(w, h);
    // A resize that did not take effect is emptied again, so the picture counts as invalid.
    if (bitmap_.Width() != w || bitmap_.Height() != h) {
        bitmap_.SetSize(0, 0);
        return;
    }
    TCanvas &c = bitmap_.Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, 0, w, h));
    // Shifting by the crop corner maps extent coordinates into the cropped bitmap; ursprung_ turns
    // negative when part of the left or top was cut off.
    ursprung_ = QPointF(linienrand - links, linienrand - oben);
    punkt_ = QPoint(int(std::lround(mitte.x())) - links, int(std::lround(mitte.y())) - oben);
}

QImage TZiehbild::bild() const
{
    if (!gueltig())
        return QImage();
    QImage ergebnis = bitmap_.Bild().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ergebnis.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(ergebnis.scanLine(y));
        for (int x = 0; x < ergebnis.width(); ++x)
            if ((zeile[x] & 0xFFFFFF) == 0xFFFFFF)
                zeile[x] = 0;
    }
    return ergebnis;
}
