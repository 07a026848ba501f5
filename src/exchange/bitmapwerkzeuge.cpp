/*
 * Implements the bitmap tool family: mirror, crop, polygonal crop, mask, straighten and fit. Fit
 * also works on a metafile. bitmapwerkzeuge_einrichten registers a click and a preview handler for
 * each phase. Phase 1 picks the element and copies its three corners into werkzeugecken. Later
 * phases collect surface points in punktx1..4 or pixelpunktliste and draw XOR rubber bands; the
 * last click or an abort applies the change. Each picture change builds the new picture and mask
 * first and only then opens the undo step and stores them, so a memory error caught by sicher
 * leaves the element as it was.
 */
#include "exchange/bitmapwerkzeuge.h"

#include "editing/auswahl.h"
#include "editing/trefferpruefung.h"
#include "kernel/ansicht.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "editing/objektsuche.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "render/objektfang.h"
#include "tools/werkzeughilfen.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"
#include "view/statuszeile.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

// The metafile picked by the fit tool; 0 when a bitmap or nothing is picked.
int32_t auswahlmetafile = 0;
// World coordinates of the element's corners: [0,1] top-left, [2,3] top-right, [4,5] bottom-left.
std::array<double, 6> werkzeugecken{};

// ---- The pixel rules.

void bildposition(const std::array<double, 6> &e, int w, int h, double x, double y, int &spalte, int &zeile)
{
    const double ax = e[2] - e[0], ay = e[3] - e[1]; // along the top row
    const double bx = e[4] - e[0], by = e[5] - e[1]; // down the left column
    // Cramer's rule solves q = u·a + v·b. Inside the picture, u and v lie in 0..1.
    const double det = ax * by - ay * bx;
    double u = 0, v = 0;
    // A degenerate or non-finite frame leaves u and v at 0, which gives column 0 and row 0.
    if (std::isfinite(det) && det != 0) {
        const double qx = x - e[0], qy = y - e[1];
        u = (qx * by - qy * bx) / det;
        v = (ax * qy - ay * qx) / det;
    }
    // The first clamp keeps Round away from huge values; the second limits the result to 0..n.
    // With n = 100, u = 0.456 gives 46, and u = 1.3 gives 130, then 101, then 100. n itself is a
    // valid result, because it is used as the right or bottom edge of a rectangle.
    const auto halten = [](double t, int n) {
        return std::isfinite(t) ? int(std::clamp<int64_t>(Round(std::clamp(t * n, -1.0, n + 1.0)), 0, n)) : 0;
    };
    spalte = halten(u, w);
    zeile = halten(v, h);
}

QImage bildinhalt_drehen(const QImage &bild, double a)
{
    const int w = bild.width(), h = bild.height();
    // The angle is in degrees, and the rotation is about the picture's centre.
    const double s = sinusgrad(float(a)), c = cosinusgrad(float(a));
    const double cx = w / 2.0, cy = h / 2.0;
    const auto drehen = [&](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        return QPointF(double(Round(cx + dx * c + dy * s)), double(Round(cy - dx * s + dy * c)));
    };
    // The images of three corners, rounded to whole pixels, define the transform that maps (0,0),
    // (w,0) and (0,h) onto p0, p1 and p2. The frame keeps its size, so parts turned outside it are
    // cut off.
    const QPointF p0 = drehen(0, 0), p1 = drehen(w, 0), p2 = drehen(0, h);
    QImage neu(w, h, QImage::Format_RGB888);
    if (neu.isNull())
        throw std::bad_alloc();
    // Areas that the rotated picture no longer covers stay black.
    neu.fill(Qt::black);
    QPainter maler(&neu);
    // The three corners carry the picture, pixel for pixel as a block transfer does.
    maler.setTransform(QTransform((p1.x() - p0.x()) / w, (p1.y() - p0.y()) / w, (p2.x() - p0.x()) / h,
                                  (p2.y() - p0.y()) / h, p0.x(), p0.y()));
    maler.drawImage(0, 0, bild);
    maler.end();
    return neu;
}

int maskengrau(int p)
{
    p = std::clamp(p, 0, 20);
    // p 0 gives 255; otherwise 256 − 12.75·p. For example, p 4 gives 205 and p 20 gives 1.
    return p == 0 ? 255 : int(Round(256 - 12.75 * p));
}

void maske_fuellen(QImage &maske, const QPolygon &polygon, int v)
{
    QPainter maler(&maske);
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(v, v, v));
    // No pen is used and the fill is odd-even, so only interior pixels take the grey and crossing
    // edges leave holes.
    maler.drawPolygon(polygon, Qt::OddEvenFill);
}

QImage polygonmaske(const QImage *altemaske, const QSize &groesse, const QPolygon &polygon)
{
    QImage maske(groesse, QImage::Format_RGB888);
    if (maske.isNull())
        throw std::bad_alloc();
    // Black everywhere, then white inside the polygon. Outside stays black.
    maske.fill(Qt::black);
    maske_fuellen(maske, polygon, 255);
    if (!altemaske)
        return maske;
    // An old mask of another size is scaled to the picture first, so its pixels line up.
    const QImage alt = altemaske->size() == groesse ? altemaske->convertToFormat(QImage::Format_RGB888)
                                                    : altemaske->scaled(groesse).convertToFormat(QImage::Format_RGB888);
    if (alt.isNull())
        throw std::bad_alloc();
    // Inside the polygon the old transparency stays.
    for (int y = 0; y < maske.height(); ++y) {
        uchar *z = maske.scanLine(y);
        const uchar *a = alt.constScanLine(y);
        // RGB888 has three bytes per pixel; only the pixels made white by the fill take the old
        // mask's values.
        for (int x = 0; x < 3 * maske.width(); x += 3)
            if (z[x] != 0 || z[x + 1] != 0 || z[x + 2] != 0) {
                z[x] = a[x];
                z[x + 1] = a[x + 1];
                z[x + 2] = a[x + 2];
            }
    }
    return maske;
}

namespace {

const QString fehlertext = QStringLiteral("Das Bild konnte nicht bearbeitet werden.");

bool ist(std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), int(werkzeugcode)) != codes.end();
}

// The inverse of the view transform: a surface pixel becomes world coordinates.
double weltx(double px) { return px * pixelgroesse + ansichtlinks; }
double welty(double py) { return py * pixelgroesse + ansichtoben; }

// The element of the tool: the picked bitmap, or the metafile of tool 450.
int32_t werkzeugelement() { return auswahlbild != 0 ? auswahlbild : auswahlmetafile; }

// Begins the undo step of the element alone; copies and the tidying of the step may move it,
// so its number afterwards is returned (and kept in auswahlbild or auswahlmetafile).
int32_t schritt_beginnen()
{
    const int32_t nr = werkzeugelement();
    const uint8_t vorher = auswahlmarke(nr);
    auswahlmarke_setzen(nr, 2); // a mark no other element carries, to find it again
    const int32_t bild = auswahlbild;
    // aenderung_vorbereiten may copy or move elements, so the element is looked up again by its
    // mark.
    aenderung_vorbereiten();
    int32_t neu = 0;
    for (int32_t k = 1; k <= objektanzahl && neu == 0; ++k)
        if (auswahlmarke(k) == 2)
            neu = k;
    // The old mark comes back, and the new number goes to whichever field held the element. It
    // stays 0 if the mark was not found, and callers then skip storing.
    if (neu != 0)
        auswahlmarke_setzen(neu, vorher);
    (bild != 0 ? auswahlbild : auswahlmetafile) = neu;
    // For a metafile element, auswahlbild ends at 0.
    if (bild == 0)
        auswahlbild = 0;
    return neu;
}

void neu_zeichnen()
{
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
}

// The picture of the element in 24 bits and its mask (null without one).
bool bild_und_maske(int32_t i, QImage &bild, QImage &maske)
{
    // False for a missing or empty picture. The mask may still be null after this, and may differ
    // in size from the picture.
    uint8_t transparent = 0;
    bitmapbild(i, bild, transparent);
    if (bild.isNull() || bild.width() < 1 || bild.height() < 1)
        return false;
    bild = bild.convertToFormat(QImage::Format_RGB888);
    maske = QImage();
    if (bitmapmaske_vorhanden(i)) {
        bitmapmaske(i, maske);
        if (!maske.isNull())
            maske = maske.convertToFormat(QImage::Format_RGB888);
    }
    return !bild.isNull();
}

// Runs a change of the picture; a lack of memory leaves it as it was, with a message.
template <class F>
void sicher(F &&aenderung)
{
    try {
        aenderung();
    } catch (const std::bad_alloc &) {
        // The change stores nothing until its images exist, so after this message the element is
        // unchanged. Other exception types pass through.
        MessageDlg(fehlertext, mtError, mbOK, 0);
    } catch (const std::length_error &) {
        MessageDlg(fehlertext, mtError, mbOK, 0);
    }
}

// ---- The figures.

void zeichen(TCanvas &c, double x, double y)
{
    // The marker is drawn by XOR, so drawing it a second time at the same place erases it.
    xor_linie(c, x - 10, y, x + 10, y);
    xor_linie(c, x, y - 10, x, y + 10);
    c.Ellipse(werkzeugpixel(x - 7), werkzeugpixel(y - 7), werkzeugpixel(x + 8), werkzeugpixel(y + 8));
}

// The crop region's corners A and B for the points 1 and 2 (pixels): edges parallel to the
// picture's.
void beschnittecken(double x1, double y1, double x2, double y2, double &ax, double &ay, double &bx, double &by)
{
    // The picture's edge vectors, converted from world units into surface pixels.
    const double e2x = (werkzeugecken[2] - werkzeugecken[0]) / pixelgroesse;
    const double e2y = (werkzeugecken[3] - werkzeugecken[1]) / pixelgroesse;
    const double e3x = (werkzeugecken[4] - werkzeugecken[0]) / pixelgroesse;
    const double e3y = (werkzeugecken[5] - werkzeugecken[1]) / pixelgroesse;
    // A is where the line through point 1 along the top edge meets the line through point 2 along
    // the left edge; B is the opposite pairing. On a rotated picture the region is a parallelogram
    // with the picture's slant.
    schnittpunkt(ax, ay, x1, y1, x1 + e2x, y1 + e2y, x2, y2, x2 + e3x, y2 + e3y);
    schnittpunkt(bx, by, x2, y2, x2 + e2x, y2 + e2y, x1, y1, x1 + e3x, y1 + e3y);
}

// Phase 1 has no rubber band of its own.
void figur1(TCanvas &, double, double) {}

void figur2(TCanvas &c, double x, double y)
{
    if (ist({wz_bitmap_maskieren, wz_bitmap_polygonal_beschneiden})) {
        // The shortest of the count and the two lists, so that lists shorter than punktanzahl are
        // never read past their end.
        const size_t n = std::min<size_t>(punktanzahl, std::min(pixelpunktlistex.size(), pixelpunktlistey.size()));
        for (size_t k = 0; k + 1 < n; ++k)
            xor_linie(c, pixelpunktlistex[k], pixelpunktlistey[k], pixelpunktlistex[k + 1], pixelpunktlistey[k + 1]);
        // The last vertex is joined to the cursor.
        if (n > 0)
            xor_linie(c, pixelpunktlistex[n - 1], pixelpunktlistey[n - 1], x, y);
    } else if (werkzeugcode == wz_bitmap_drehen) {
        xor_linie(c, punktx1, punkty1, x, y);
    } else if (werkzeugcode == wz_bitmap_einpassen) {
        zeichen(c, punktx1, punkty1);
    } else if (werkzeugcode == wz_bitmap_beschneiden) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        beschnittecken(punktx1, punkty1, x, y, ax, ay, bx, by);
        xor_linie(c, punktx1, punkty1, ax, ay);
        xor_linie(c, ax, ay, x, y);
        xor_linie(c, x, y, bx, by);
        xor_linie(c, bx, by, punktx1, punkty1);
    }
}

void figur3(TCanvas &c, double x, double y)
{
    zeichen(c, punktx1, punkty1);
    zeichen(c, punktx2, punkty2);
    xor_linie(c, punktx1, punkty1, x, y);
}

void figur4(TCanvas &c, double x, double y)
{
    zeichen(c, punktx1, punkty1);
    zeichen(c, punktx2, punkty2);
    zeichen(c, punktx3, punkty3);
    xor_linie(c, punktx1, punkty1, punktx3, punkty3);
    xor_linie(c, punktx2, punkty2, x, y);
}

void vorschau(TFigurzeichner figur, double x, double y)
{
    // The first call erases the old band by XOR at the old position; the second draws it at the
    // new one.
    gummiband_malen(figur);
    gummibandx = x;
    gummibandy = y;
    gummiband_malen(figur);
    statuszeile_schreiben();
}

void maler_der_phase()
{
    ::maler_der_phase(bitmapvorschau1_loeschen, bitmapvorschau2_loeschen, bitmapvorschau3_loeschen,
                      bitmapvorschau4_loeschen);
}

// The start of a click of phases 2 to 4: click flag cleared, rubber band erased.
void loeschen(int n)
{
    // n is the phase whose click flag is cleared.
    klickaktiv(n) = 0;
    maler_der_phase();
    gummibandx = -1;
    gummibandy = -1;
}

// Back to phase 1 in copy mode with the cursor free.
void fertig()
{
    // The pen goes back from XOR to copy, and cursorclip(0) releases the cursor that phase 1
    // confined.
    phase_setzen(1);
    gummibandx = -1;
    gummibandy = -1;
    if (TCanvas *c = flaechencanvas())
        c->Pen.Mode = pmCopy;
    cursorclip(0);
}

void pixelpunkt_anhaengen(double x, double y)
{
    // At the limit the point is dropped and the status line says so.
    if (punktanzahl >= pixelpunkthoechstzahl) {
        fensterdienste().statuszeile_setzen(
            QStringLiteral("Das Polygon hat die höchste Punktzahl erreicht (%1).").arg(pixelpunkthoechstzahl));
        return;
    }
    // Cutting the lists to punktanzahl first keeps both lists and the count in step before
    // appending.
    pixelpunktlistex.resize(punktanzahl);
    pixelpunktlistey.resize(punktanzahl);
    pixelpunktlistex.push_back(x);
    pixelpunktlistey.push_back(y);
    ++punktanzahl;
}

// ---- The changes.

void spiegeln(bool waagrecht)
{
    sicher([&] {
        QImage bild, maske;
        if (!bild_und_maske(auswahlbild, bild, maske))
            return;
        // waagrecht flips left-right and otherwise top-bottom. The mask is flipped the same way,
        // so it stays aligned.
        const QImage neu = bild.mirrored(waagrecht, !waagrecht);
        const QImage neumaske = maske.isNull() ? QImage() : maske.mirrored(waagrecht, !waagrecht);
        // A null result counts as lack of memory, so the element is left unchanged.
        if (neu.isNull() || (!maske.isNull() && neumaske.isNull()))
            throw std::bad_alloc();
        const int32_t i = schritt_beginnen();
        bitmapbild_setzen(i, neu);
        if (!neumaske.isNull())
            bitmapmaske_setzen(i, &neumaske);
        neu_zeichnen();
    });
}

void einpassen()
{
    double ex = 1, ey = 1;
    // Each factor is the distance of points 1–2 divided by that of points 3–4. Example: 100 pixels
    // against 200 gives ex 0.5, and dividing by it doubles the width.
    if (punktx2 != punktx1 && punktx4 != punktx3)
        ex = std::abs(punktx2 - punktx1) / std::abs(punktx4 - punktx3);
    if (punkty2 != punkty1 && punkty4 != punkty3)
        ey = std::abs(punkty2 - punkty1) / std::abs(punkty4 - punkty3);
    // When only one axis yields a factor and point 3 lies on point 2's line on the other axis, the
    // same factor is used on both axes.
    if (ex == 1 && punktx3 == punktx2 && ey != 1)
        ex = ey;
    else if (ex != 1 && ey == 1 && punkty3 == punkty2)
        ey = ex;
    // A non-positive or non-finite factor changes nothing.
    if (!std::isfinite(ex) || !std::isfinite(ey) || ex <= 0 || ey <= 0)
        return;
    std::array<double, 6> e = werkzeugecken;
    double p1x = weltx(punktx1), p1y = welty(punkty1);
    const double p3x = weltx(punktx3), p3y = welty(punkty3);
    // Corners 2 and 3 are scaled about corner 1 along the world axes, not along the picture's
    // edges.
    for (size_t k = 2; k < 6; k += 2) {
        e[k] = e[0] + (e[k] - e[0]) / ex;
        e[k + 1] = e[1] + (e[k + 1] - e[1]) / ey;
    }
    // Point 1 is taken through the same scaling, then the whole frame is moved so that it lands on
    // point 3.
    p1x = e[0] + (p1x - e[0]) / ex;
    p1y = e[1] + (p1y - e[1]) / ey;
    for (size_t k = 0; k < 6; k += 2) {
        e[k] += p3x - p1x;
        e[k + 1] += p3y - p1y;
    }
    for (double v : e)
        if (!std::isfinite(v))
            return;
    const bool bitmap = auswahlbild != 0;
    const int32_t i = schritt_beginnen();
    // 0 means the element was not found again after the undo step began; nothing is set.
    if (i == 0)
        return;
    if (bitmap)
        bitmapecken_setzen(i, e[0], e[1], e[2], e[3], e[4], e[5]);
    else
        metafileecken_setzen(i, e[0], e[1], e[2], e[3], e[4], e[5]);
    neu_zeichnen();
}

void beschneiden()
{
    double ax = 0, ay = 0, bx = 0, by = 0;
    beschnittecken(punktx1, punkty1, punktx2, punkty2, ax, ay, bx, by);
    // Q4 = A - P1 + B is point 2 itself.
    const double q4x = ax - punktx1 + bx, q4y = ay - punkty1 + by;
    sicher([&] {
        QImage bild, maske;
        if (!bild_und_maske(auswahlbild, bild, maske))
            return;
        const int w = bild.width(), h = bild.height();
        int xa = 0, ya = 0, xb = 0, yb = 0;
        // Point 1 and the opposite corner become picture cells; each runs 0..width and 0..height.
        bildposition(werkzeugecken, w, h, weltx(punktx1), welty(punkty1), xa, ya);
        bildposition(werkzeugecken, w, h, weltx(q4x), welty(q4y), xb, yb);
        const int links = std::min(xa, xb), rechts = std::max(xa, xb);
        const int oben = std::min(ya, yb), unten = std::max(ya, yb);
        // Clicks that meet in one column or row leave no picture.
        if (rechts - links < 1 || unten - oben < 1)
            return;
        // Example: columns 10 and 50 give a width of 40, columns 10 to 49.
        const QRect bereich(links, oben, rechts - links, unten - oben);
        const QImage neu = bild.copy(bereich);
        QImage neumaske;
        if (!maske.isNull())
            neumaske = (maske.size() == bild.size() ? maske : maske.scaled(bild.size())).copy(bereich);
        if (neu.isNull() || (!maske.isNull() && neumaske.isNull()))
            throw std::bad_alloc();
        // The new corners are those of the cut pixels, so the picture keeps its scale.
        const std::array<double, 6> &e = werkzeugecken;
        // Maps a cell edge back to world coordinates through the old corners; s = w, z = 0 gives
        // corner [2,3].
        const auto ecke = [&](int s, int z, double &x, double &y) {
            x = e[0] + (e[2] - e[0]) * s / w + (e[4] - e[0]) * z / h;
            y = e[1] + (e[3] - e[1]) * s / w + (e[5] - e[1]) * z / h;
        };
        double x1, y1, x2, y2, x3, y3;
        ecke(links, oben, x1, y1);
        ecke(rechts, oben, x2, y2);
        ecke(links, unten, x3, y3);
        const int32_t i = schritt_beginnen();
        bitmapbild_setzen(i, neu);
        bitmapecken_setzen(i, x1, y1, x2, y2, x3, y3);
        if (!neumaske.isNull())
            bitmapmaske_setzen(i, &neumaske);
        neu_zeichnen();
    });
}

void geraderichten()
{
    float alpha = 0;
    // The direction of points 1–2 is folded into 0..180 degrees.
    koordinatenwinkel(alpha, punktx1, punkty1, punktx2, punkty2);
    if (alpha > 180)
        alpha -= 180;
    double a = 0;
    // The content turns by the smaller angle that brings the line to horizontal or vertical. For
    // example, 30 gives −30, 60 gives +30, 100 gives −10 and 170 gives +10.
    if (alpha > 0 && alpha <= 45)
        a = -alpha;
    else if (alpha > 45 && alpha < 90)
        a = 90 - alpha;
    else if (alpha > 90 && alpha <= 135)
        a = -(alpha - 90);
    else if (alpha > 135 && alpha < 180)
        a = 180 - alpha;
    // Exactly 90, 180 or 0 needs no turn.
    if (a == 0)
        return;
    sicher([&] {
        QImage bild, maske;
        if (!bild_und_maske(auswahlbild, bild, maske))
            return;
        // Only the content turns, inside the unchanged frame; the mask turns by the same angle.
        const QImage neu = bildinhalt_drehen(bild, a);
        const QImage neumaske = maske.isNull() ? QImage() : bildinhalt_drehen(maske, a);
        const int32_t i = schritt_beginnen();
        bitmapbild_setzen(i, neu);
        if (!neumaske.isNull())
            bitmapmaske_setzen(i, &neumaske);
        neu_zeichnen();
    });
}

void polygon_anwenden()
{
    sicher([&] {
        QImage bild, maske;
        if (!bild_und_maske(auswahlbild, bild, maske))
            return;
        const int w = bild.width(), h = bild.height();
        QPolygon polygon;
        // Each surface vertex goes to world coordinates and then to a picture cell.
        const size_t n = std::min<size_t>(punktanzahl, std::min(pixelpunktlistex.size(), pixelpunktlistey.size()));
        for (size_t k = 0; k < n; ++k) {
            int s = 0, z = 0;
            bildposition(werkzeugecken, w, h, weltx(pixelpunktlistex[k]), welty(pixelpunktlistey[k]), s, z);
            polygon << QPoint(s, z);
        }
        QImage neu;
        if (werkzeugcode == wz_bitmap_maskieren) {
            // The mask tool starts from the old mask, scaled to the picture's size, or from all
            // white when there is none.
            if (maske.isNull() || maske.size() != bild.size()) {
                neu = maske.isNull() ? QImage(bild.size(), QImage::Format_RGB888) : maske.scaled(bild.size());
                if (neu.isNull())
                    throw std::bad_alloc();
                if (maske.isNull())
                    neu.fill(Qt::white);
            } else {
                neu = maske;
            }
            int stellung = 10;
            // Without the alphatrackbar control, position 10 is used.
            if (auto *regler = bedienelement(QStringLiteral("alphatrackbar")))
                stellung = regler->property("value").toInt();
            // Only the polygon's inside takes the grey for this slider position; the rest of the
            // mask stays.
            maske_fuellen(neu, polygon, maskengrau(stellung));
        } else {
            // Polygonal crop: black outside the polygon. Inside, the old mask is kept where there
            // was one.
            neu = polygonmaske(maske.isNull() ? nullptr : &maske, bild.size(), polygon);
        }
        const int32_t i = schritt_beginnen();
        bitmapmaske_setzen(i, &neu);
        neu_zeichnen();
    });
}

} // namespace

// ---- Erasing the rubber bands.

void bitmapvorschau1_loeschen() { gummiband_malen(figur1); }
void bitmapvorschau2_loeschen() { gummiband_malen(figur2); }
void bitmapvorschau3_loeschen() { gummiband_malen(figur3); }
void bitmapvorschau4_loeschen() { gummiband_malen(figur4); }

// ---- Phase 1.

void bitmapklick1(QObject *, int32_t x, int32_t y)
{
    // The phase-1 crosshair is erased before the phase changes, so no XOR trace is left.
    if (gummiband_gezeichnet())
        bitmapvorschau1_loeschen();
    klickaktiv1 = 0;
    gummibandx = -1;
    gummibandy = -1;
    // Provisionally phase 2. Missing elements and the mirror tools set phase 1 again below.
    phase_setzen(2);
    auswahlmetafile = 0;
    auswahlbild = 0;
    int32_t gefunden = 0;
    bitmap_suchen(x, y, gefunden);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    if (gefunden == 0) {
        // Only the fit tool falls back to a metafile.
        if (werkzeugcode == wz_bitmap_einpassen)
            metafile_suchen(x, y, gefunden);
        if (gefunden == 0) {
            phase_setzen(1);
            return;
        }
        auswahlmetafile = gefunden;
        metafileecken(gefunden, x1, y1, x2, y2, x3, y3);
        werkzeugecken = {x1, y1, x2, y2, x3, y3};
    } else {
        auswahlbild = gefunden;
        bitmapecken(gefunden, x1, y1, x2, y2, x3, y3);
        werkzeugecken = {x1, y1, x2, y2, x3, y3};
        // Mirroring acts on the first click and returns in phase 1, without changing the pen or
        // the cursor.
        if (ist({wz_bitmap_horizontal_spiegeln, wz_bitmap_vertikal_spiegeln})) {
            phase_setzen(1);
            spiegeln(werkzeugcode == wz_bitmap_horizontal_spiegeln);
            return;
        }
        // Rotate, mask and polygonal crop start the point list with point 1.
        if (ist({wz_bitmap_drehen, wz_bitmap_maskieren, wz_bitmap_polygonal_beschneiden})) {
            punktanzahl = 0;
            pixelpunktlistex.clear();
            pixelpunktlistey.clear();
            pixelpunkt_anhaengen(punktx1, punkty1);
        }
    }
    // Rubber bands are drawn by XOR so they can be erased by drawing them again.
    if (TCanvas *c = flaechencanvas()) {
        c->Pen.Mode = pmXor;
        c->Pen.Width = 1;
        c->Brush.Style = bsClear;
    }
    cursorclip(1);
}

void bitmapvorschau1(QObject *, int32_t x, int32_t y) { fadenkreuz_vorschau(bitmapvorschau1_loeschen, x, y, false); }

// ---- Phase 2.

void bitmapklick2(QObject *, int32_t, int32_t)
{
    loeschen(2);
    // Fit goes on to point 3. Mask and polygonal crop stay in phase 2 and add a vertex per click;
    // only an abort applies the polygon.
    if (werkzeugcode == wz_bitmap_einpassen) {
        weiter_zu_phase(3);
    } else if (ist({wz_bitmap_maskieren, wz_bitmap_polygonal_beschneiden})) {
        weiter_zu_phase(2);
        pixelpunkt_anhaengen(punktx2, punkty2);
    } else {
        fertig();
        if (werkzeugcode == wz_bitmap_beschneiden)
            beschneiden();
        else if (werkzeugcode == wz_bitmap_drehen)
            geraderichten();
        // The count is cleared after crop or straighten; the lists stay until the next phase 1.
        punktanzahl = 0;
    }
}

void bitmapvorschau2(QObject *, int32_t x, int32_t y)
{
    double fx = punktx2, fy = punkty2;
    // Points snap, except while a click is being processed.
    if (klickinbearbeitung != 1)
        punkt_fangen(x, y, fx, fy);
    gummiband_malen(figur2);
    const std::array<double, 6> &e = werkzeugecken;
    // The fourth corner completes the parallelogram: top-right plus bottom-left minus top-left.
    const double xs[4] = {e[0], e[2], e[2] + e[4] - e[0], e[4]};
    const double ys[4] = {e[1], e[3], e[3] + e[5] - e[1], e[5]};
    punktliste_platz(4);
    for (size_t k = 0; k < 4; ++k) {
        punktlistex[k] = xs[k];
        punktlistey[k] = ys[k];
    }
    // Outside the picture point 2 stays where it was.
    if (punkt_in_polygon(4, x, y) == 1) {
        punktx2 = fx;
        punkty2 = fy;
    }
    // The band follows point 2, which does not move while the cursor is outside the picture.
    gummibandx = punktx2;
    gummibandy = punkty2;
    gummiband_malen(figur2);
    statuszeile_schreiben();
}

// ---- Phases 3 and 4 (fit only).

void bitmapklick3(QObject *, int32_t, int32_t)
{
    loeschen(3);
    weiter_zu_phase(4);
}

void bitmapvorschau3(QObject *, int32_t x, int32_t y)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(x, y, punktx3, punkty3);
    vorschau(figur3, punktx3, punkty3);
}

void bitmapklick4(QObject *, int32_t, int32_t)
{
    loeschen(4);
    fertig();
    einpassen();
}

void bitmapvorschau4(QObject *, int32_t x, int32_t y)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(x, y, punktx4, punkty4);
    vorschau(figur4, punktx4, punkty4);
}

// ---- Abort.

void bitmapabbruch()
{
    // Evaluated before fertig sets phase 1. Read afterwards, the phase would never be 2 and the
    // polygon would never be applied.
    const bool anwenden = ist({wz_bitmap_maskieren, wz_bitmap_polygonal_beschneiden}) &&
                          aktuelle_phase() == 2 && auswahlbild != 0;
    maler_der_phase();
    fertig();
    if (anwenden)
        polygon_anwenden();
    // The points are dropped after applying, so a new pick starts an empty polygon.
    punktanzahl = 0;
    pixelpunktlistex.clear();
    pixelpunktlistey.clear();
}

void bitmapwerkzeuge_einrichten()
{
    TFamilienroutinen &f = werkzeugfamilien[wf_bitmap];
    // Four phases, with no fifth.
    f.klick = {bitmapklick1, bitmapklick2, bitmapklick3, bitmapklick4, nullptr};
    f.vorschau = {bitmapvorschau1, bitmapvorschau2, bitmapvorschau3, bitmapvorschau4, nullptr};
    f.abbruch = bitmapabbruch;
    // Erases the current phase's rubber band and marks no band as drawn (−1).
    f.vorschau_loeschen = [] {
        maler_der_phase();
        gummibandx = -1;
        gummibandy = -1;
    };
}
