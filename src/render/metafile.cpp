/*
 * Plays EMF and WMF records onto a canvas through TSpieler, which keeps a GDI-like device context
 * (dc_) and an object table. The device context holds pen, brush, font, mapping mode, window and
 * viewport, world transform, clip, path and current position. The record readers call TSpieler's
 * methods. Each drawing call first rebuilds the combined mapping if a state change marked it
 * stale. It then takes one of four routes: it measures bounds, adds to an open path, uses the
 * canvas's native primitive under an axis-aligned mapping, or draws the mapped outline as
 * polygons. The destructor restores the canvas state the player changed. metafile_abspielen
 * detects the format and hands back the report.
 */
#include "render/metafile.h"

#include "render/metafilespieler.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace metafilespiel {

namespace {

// Target pixels beyond this are clamped: the canvas and the rasteriser stay exact within it.
constexpr double zielgrenze = 8000000;
// Pens and fonts beyond this many pixels are cut to it.
constexpr double hoechstbreite = 10000;

// Non-finite coordinates become 0, and all others are clamped to ±8,000,000 before being rounded
// to int32 points.
double begrenzt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return std::clamp(v, -zielgrenze, zielgrenze);
}

bool endlich(const QTransform &t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) &&
           std::isfinite(t.m22()) && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

// A transform is usable only when it is finite and its determinant is not practically zero, so it
// does not collapse shapes to a line.
bool brauchbar(const QTransform &t)
{
    const double d = t.m11() * t.m22() - t.m12() * t.m21();
    return endlich(t) && std::isfinite(d) && std::abs(d) > 1e-300;
}

TPenMode stiftmodus(int rop2)
{
    // The index is the binary raster-operation code 1..16. Entry 0 is never read, and codes
    // outside that range draw as a plain copy.
    static const TPenMode tabelle[17] = {pmCopy,      pmBlack,       pmNotMerge, pmMaskNotPen,
                                         pmNotCopy,   pmMaskPenNot,  pmNot,      pmXor,
                                         pmNotMask,   pmMask,        pmNotXor,   pmNop,
                                         pmMergeNotPen, pmCopy,      pmMergePenNot, pmMerge,
                                         pmWhite};
    return (rop2 >= 1 && rop2 <= 16) ? tabelle[rop2] : pmCopy;
}

// Sutherland-Hodgman: the polygon cut to a rectangle (whatever lies inside keeps its fill).
QPolygonF beschneiden(const QPolygonF &p, const QRectF &r)
{
    // Each pass cuts the polygon along one edge of r: an inside vertex is kept, and each edge that
    // crosses adds its intersection. The loop stops early once nothing is left.
    QPolygonF ein = p, aus;
    for (int kante = 0; kante < 4 && !ein.isEmpty(); ++kante) {
        auto innen = [&](const QPointF &q) {
            switch (kante) {
            case 0: return q.x() >= r.left();
            case 1: return q.x() <= r.right();
            case 2: return q.y() >= r.top();
            default: return q.y() <= r.bottom();
            }
        };
        auto schnitt = [&](const QPointF &a, const QPointF &b) {
            double t = 0;
            switch (kante) {
            // Called only when a and b lie on different sides of the edge, so the denominator is
            // never zero.
            case 0: t = (r.left() - a.x()) / (b.x() - a.x()); break;
            case 1: t = (r.right() - a.x()) / (b.x() - a.x()); break;
            case 2: t = (r.top() - a.y()) / (b.y() - a.y()); break;
            default: t = (r.bottom() - a.y()) / (b.y() - a.y()); break;
            }
            return a + (b - a) * t;
        };
        aus.clear();
        for (int i = 0; i < ein.size(); ++i) {
            // The index wraps to the first vertex, so the closing edge is cut as well.
            const QPointF a = ein[i], b = ein[(i + 1) % ein.size()];
            const bool ia = innen(a), ib = innen(b);
            if (ia)
                aus.append(a);
            if (ia != ib)
                aus.append(schnitt(a, b));
        }
        ein.swap(aus);
    }
    return ein;
}

TLogFont standardschrift()
{
    TLogFont lf;
    // A height of 0 is drawn by text() as a 12-pixel font.
    lf.lfHeight = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfFaceName = QStringLiteral("Arial");
    return lf;
}

} // namespace

float TLeser::f32(size_t p) const
{
    const uint32_t bits = u32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Captures the canvas's pen, brush, font, position, alignment and clip, so the destructor can put
// them back.
TSpieler::TSpieler(TCanvas &canvas)
    : canvas_(canvas), altstift_(canvas.Pen), altpinsel_(canvas.Brush), altschrift_(canvas.Font),
      altposition_(canvas.PenPos), altausrichtung_(canvas.TextAlign()), altclip_(canvas.Clip())
{
    dc_.schrift = standardschrift();
}

TSpieler::~TSpieler()
{
    canvas_.Pen = altstift_;
    canvas_.Brush = altpinsel_;
    canvas_.Font = altschrift_;
    canvas_.PenPos = altposition_;
    canvas_.SetTextAlign(altausrichtung_);
    // The clip is put back only when ziel_setzen set one.
    if (clippen_)
        canvas_.SetClip(altclip_);
}

bool TSpieler::ziel_setzen(const QRectF &rahmen, const double e[6])
{
    // Every corner coordinate must be finite and within ±10^9.
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(e[i]) || std::abs(e[i]) > 1e9)
            return false;
    const double fw = rahmen.width(), fh = rahmen.height();
    if (!std::isfinite(fw) || !std::isfinite(fh) || fw == 0 || fh == 0)
        return false;
    // Maps the frame onto the parallelogram whose top-left corner is (e[0], e[1]), top-right
    // (e[2], e[3]) and bottom-left (e[4], e[5]). For example, frame (0, 0, 100, 50) with e = {10,
    // 20, 210, 20, 10, 120} gives ax = 2, ay = 0, bx = 0, by = 2 and offset (10, 20).
    const double ax = (e[2] - e[0]) / fw, ay = (e[3] - e[1]) / fw;
    const double bx = (e[4] - e[0]) / fh, by = (e[5] - e[1]) / fh;
    rahmen_ = QTransform(ax, ay, bx, by, e[0] - rahmen.left() * ax - rahmen.top() * bx,
                         e[1] - rahmen.left() * ay - rahmen.top() * by);
    if (!endlich(rahmen_))
        return false;
    abbildungalt_ = true;

    // Nothing is drawn outside the parallelogram, nor outside the canvas's own clip.
    clippen_ = canvas_.Geraet() != nullptr && canvas_.Breite() > 0 && canvas_.Hoehe() > 0;
    // Clipping needs a device with a size. Without one, no clip is set, and the clip methods then
    // return at once.
    if (clippen_) {
        geraeterechteck_ = QRectF(0, 0, canvas_.Breite(), canvas_.Hoehe());
        // The fourth corner completes the parallelogram as e1 + e2 − e0.
        const QPolygonF viereck({QPointF(e[0], e[1]), QPointF(e[2], e[3]),
                                 QPointF(e[2] - e[0] + e[4], e[3] - e[1] + e[5]),
                                 QPointF(e[4], e[5])});
        basis_ = region_aus(viereck);
        if (canvas_.HatClip())
            basis_ &= canvas_.ClipRegion();
        clip_anwenden();
    }
    return true;
}

void TSpieler::geraet_setzen(double proMmX, double proMmY)
{
    // Invalid resolutions keep the previous values, but the mapping is still marked for
    // rebuilding.
    if (std::isfinite(proMmX) && proMmX > 0 && std::isfinite(proMmY) && proMmY > 0) {
        proMmX_ = proMmX;
        proMmY_ = proMmY;
    }
    abbildungalt_ = true;
}

void TSpieler::wmf_abbildung(const QRectF &rahmen)
{
    // From here on, the window and its aspect rule are the only mapping state WMF records can
    // change; the viewport is always wmfrahmen_.
    wmf_ = true;
    wmfrahmen_ = rahmen;
    dc_.abbildung = MM_ANISOTROPIC;
    dc_.fensterursprung = rahmen.topLeft();
    dc_.fenstergroesse = rahmen.size();
    abbildungalt_ = true;
}

void TSpieler::messen_beginnen()
{
    messen_ = true;
    // While measuring there is no clipping and rahmen_ is the identity, so gemessen_ collects
    // bounds without the frame mapping.
    clippen_ = false;
    rahmen_ = QTransform();
    abbildungalt_ = true;
}

// ---------------------------------------------------------------------------------------------
// Mapping

bool TSpieler::abbildung()
{
    // The mapping is cached and recomputed only after a state change sets abbildungalt_.
    if (!abbildungalt_)
        return abbildungok_;
    abbildungalt_ = false;
    QTransform seite;
    if (wmf_) {
        // The window onto the frame; an isotropic window keeps its aspect.
        double sx = wmfrahmen_.width() / dc_.fenstergroesse.width();
        double sy = wmfrahmen_.height() / dc_.fenstergroesse.height();
        if (dc_.abbildung == MM_ISOTROPIC) {
            // Isotropic mapping gives both axes the smaller magnitude, while each keeps its own
            // sign so flips remain.
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        // The window origin lands on the frame's top-left. For example, a window 1000 wide onto a
        // frame 200 wide gives sx = 0.2.
        seite = QTransform(sx, 0, 0, sy, wmfrahmen_.left() - dc_.fensterursprung.x() * sx,
                           wmfrahmen_.top() - dc_.fensterursprung.y() * sy);
    } else {
        double sx = 1, sy = 1;
        switch (dc_.abbildung) {
        // Fixed metric modes: proMm (pixels per millimetre) is divided by the units per millimetre
        // (10 or 100), or multiplied by millimetres per unit for inches (0.254, 0.0254) and twips
        // (25.4/1440). y is negated so that logical y grows upwards. For example, proMmX = 4 in
        // MM_LOMETRIC gives sx = 0.4.
        case MM_LOMETRIC: sx = proMmX_ / 10; sy = -proMmY_ / 10; break;
        case MM_HIMETRIC: sx = proMmX_ / 100; sy = -proMmY_ / 100; break;
        case MM_LOENGLISH: sx = proMmX_ * 0.254; sy = -proMmY_ * 0.254; break;
        case MM_HIENGLISH: sx = proMmX_ * 0.0254; sy = -proMmY_ * 0.0254; break;
        case MM_TWIPS: sx = proMmX_ * 25.4 / 1440; sy = -proMmY_ * 25.4 / 1440; break;
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC:
            sx = dc_.sichtgroesse.width() / dc_.fenstergroesse.width();
            sy = dc_.sichtgroesse.height() / dc_.fenstergroesse.height();
            if (dc_.abbildung == MM_ISOTROPIC) {
                const double s = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(s, sx);
                sy = std::copysign(s, sy);
            }
            break;
        // MM_TEXT and unknown modes keep scale 1.
        default: break;
        }
        seite = QTransform(sx, 0, 0, sy, dc_.sichtursprung.x() - dc_.fensterursprung.x() * sx,
                           dc_.sichtursprung.y() - dc_.fensterursprung.y() * sy);
    }
    // QTransform composes with row vectors: a point goes through the world transform first, then
    // the page mapping, then the frame.
    gesamt_ = dc_.welt * seite * rahmen_;
    abbildungok_ = brauchbar(gesamt_);
    const double masstab = std::abs(gesamt_.m11()) + std::abs(gesamt_.m22());
    // The mapping counts as axis-aligned when its shear terms are negligible against its scale.
    // Only then are the canvas's native shapes used.
    achsentreu_ = std::abs(gesamt_.m12()) <= 1e-9 * masstab && std::abs(gesamt_.m21()) <= 1e-9 * masstab;
    return abbildungok_;
}

QPointF TSpieler::ziel(QPointF p) const
{
    const QPointF q = gesamt_.map(p);
    return QPointF(begrenzt(q.x()), begrenzt(q.y()));
}

TPoint TSpieler::zielpunkt(QPointF p) const
{
    const QPointF q = ziel(p);
    // Rounds half away from zero after clamping, so the int32 cast stays in range.
    return Point(int32_t(std::lround(q.x())), int32_t(std::lround(q.y())));
}

double TSpieler::pixelbreite(double logisch) const
{
    // Widths scale by the square root of the absolute determinant. For example, a mapping that
    // stretches x by 4 and keeps y turns a 3-unit pen into 6 pixels; the result is capped at
    // 10,000.
    const double d = std::abs(gesamt_.m11() * gesamt_.m22() - gesamt_.m12() * gesamt_.m21());
    return std::min(hoechstbreite, std::abs(logisch) * std::sqrt(d));
}

// ---------------------------------------------------------------------------------------------
// Canvas state

void TSpieler::stift_anwenden()
{
    const TGdiStift &s = dc_.stift;
    TPen p;
    p.Color = s.farbe;
    p.Mode = stiftmodus(dc_.rop2);
    // Any mix other than a copy makes the output depend on what is already on the target, and the
    // report records this.
    if (p.Mode != pmCopy)
        bericht.zielabhaengig = true;
    switch (s.stil) {
    case PS_DASH: p.Style = psDash; break;
    case PS_DOT: p.Style = psDot; break;
    case PS_DASHDOT: p.Style = psDashDot; break;
    case PS_DASHDOTDOT: p.Style = psDashDotDot; break;
    case PS_NULL: p.Style = psClear; break;
    case PS_INSIDEFRAME: p.Style = psInsideFrame; break;
    default: p.Style = psSolid; break;
    }
    // Cosmetic pens stay 1 pixel under any mapping; other pens scale, with a minimum width of 1.
    const double w = s.kosmetisch ? 1.0 : pixelbreite(s.breite);
    p.Width = std::max<int32_t>(1, int32_t(std::lround(w)));
    canvas_.Pen = p;
}

void TSpieler::pinsel_anwenden(const TGdiPinsel &g)
{
    TBrush b;
    b.Color = g.farbe;
    switch (g.stil) {
    case BS_NULL: b.Style = bsClear; break;
    case BS_HATCHED: {
        static const TBrushStyle schraffur[6] = {bsHorizontal, bsVertical, bsFDiagonal,
                                                 bsBDiagonal, bsCross, bsDiagCross};
        // Hatch indices 0..5 select a style; any other index falls back to solid.
        b.Style = (g.schraffur >= 0 && g.schraffur < 6) ? schraffur[g.schraffur] : bsSolid;
        break;
    }
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
        b.Style = bsSolid;
        // Pattern brushes keep their bitmap and use the solid style.
        b.Bitmap = g.muster;
        break;
    default: b.Style = bsSolid; break;
    }
    canvas_.Brush = b;
}

// The gaps of dashed lines and the cells of text take the background colour when it is opaque.
void TSpieler::hintergrund_anwenden()
{
    TBrush b;
    b.Color = dc_.hintergrundfarbe;
    b.Style = dc_.hintergrunddeckend ? bsSolid : bsClear;
    canvas_.Brush = b;
}

QRegion TSpieler::region_aus(const QPolygonF &ziel) const
{
    // Cut to the device first: a region is built scan line by scan line.
    const QPolygonF p = beschneiden(ziel, geraeterechteck_.adjusted(-1, -1, 1, 1));
    // Fewer than 3 corners left means nothing is visible, so an empty region is returned.
    if (p.size() < 3)
        return QRegion();
    return QRegion(p.toPolygon(), Qt::OddEvenFill);
}

void TSpieler::clip_anwenden()
{
    if (!clippen_)
        return;
    // The record clip is combined with basis_, which holds the frame parallelogram and the
    // canvas's own clip.
    canvas_.SetClipRegion(dc_.mitclip ? (basis_ & dc_.clip) : basis_);
}

// ---------------------------------------------------------------------------------------------
// Objects

void TSpieler::objekttabelle(uint32_t anzahl)
{
    // A new table holds at most 65535 slots and drops every object along with the free list.
    objekte_.assign(std::min<uint32_t>(anzahl, 65535), TGdiObjekt{});
    // freie_ holds deleted slots below unberuehrt_; unberuehrt_ moves upward through the slots not
    // yet scanned.
    freie_ = {};
    unberuehrt_ = 0;
}

void TSpieler::objekt_setzen(uint32_t index, TGdiObjekt objekt)
{
    // Index 0 is the metafile itself.
    if (index == 0 || index >= objekte_.size()) {
        ++bericht.uebersprungen;
        return;
    }
    objekte_[index] = std::move(objekt);
}

void TSpieler::objekt_anlegen(TGdiObjekt objekt)
{
    // The lowest free slot without a walk over the table: a metafile may create tens of
    // thousands of objects and delete none.
    uint32_t platz = uint32_t(objekte_.size());
    // A popped entry is used only if its slot is still free; objekt_setzen may have refilled it,
    // and such stale entries are discarded.
    while (!freie_.empty()) {
        const uint32_t k = freie_.top();
        freie_.pop();
        if (k < objekte_.size() && objekte_[k].art == TGdiObjekt::frei) {
            platz = k;
            break;
        }
    }
    if (platz == objekte_.size()) {
        // unberuehrt_ only grows within one table, so this scan crosses the table once in total.
        // Slots deleted at or above it are not pushed, because the scan reaches them anyway.
        while (unberuehrt_ < objekte_.size() && objekte_[unberuehrt_].art != TGdiObjekt::frei)
            ++unberuehrt_;
        if (unberuehrt_ == objekte_.size()) {
            // When the table is full, the object is counted as skipped.
            ++bericht.uebersprungen;
            return;
        }
        platz = unberuehrt_++;
    }
    TGdiObjekt &o = objekte_[platz];
    o = std::move(objekt);
    // An object that is neither pen, brush nor font is still marked as in use, so its slot is not
    // handed out again.
    if (o.art == TGdiObjekt::frei)
        o.art = TGdiObjekt::anderes;
}

void TSpieler::objekt_waehlen(uint32_t index)
{
    // The high bit marks a stock object, whose number is held in the low 31 bits.
    if (index & 0x80000000u) {
        standardobjekt_waehlen(index & 0x7FFFFFFFu);
        return;
    }
    if (index >= objekte_.size()) {
        ++bericht.uebersprungen;
        return;
    }
    const TGdiObjekt &o = objekte_[index];
    // Selecting a free slot or an object of another kind changes nothing in the device context.
    switch (o.art) {
    case TGdiObjekt::ist_stift: dc_.stift = o.stift; break;
    case TGdiObjekt::ist_pinsel: dc_.pinsel = o.pinsel; break;
    case TGdiObjekt::ist_schrift: dc_.schrift = o.schrift; break;
    default: break;
    }
}

void TSpieler::standardobjekt_waehlen(uint32_t nummer)
{
    auto pinsel = [this](int stil, TColor farbe) {
        dc_.pinsel = TGdiPinsel{};
        dc_.pinsel.stil = stil;
        dc_.pinsel.farbe = farbe;
    };
    auto stift = [this](int stil, TColor farbe) {
        dc_.stift = TGdiStift{};
        dc_.stift.stil = stil;
        dc_.stift.farbe = farbe;
    };
    // The numbers follow GDI's stock-object order: brushes 0–5, pens 6–8, fonts 10–17 (all drawn
    // with the default font), and the DC brush and pen 18 and 19.
    switch (nummer) {
    case 0: pinsel(BS_SOLID, clWhite); break;
    case 1: pinsel(BS_SOLID, RGB(192, 192, 192)); break;
    case 2: pinsel(BS_SOLID, RGB(128, 128, 128)); break;
    case 3: pinsel(BS_SOLID, RGB(64, 64, 64)); break;
    case 4: pinsel(BS_SOLID, clBlack); break;
    case 5: pinsel(BS_NULL, clBlack); break;
    case 6: stift(PS_SOLID, clWhite); break;
    case 7: stift(PS_SOLID, clBlack); break;
    case 8: stift(PS_NULL, clBlack); break;
    case 10: case 11: case 12: case 13: case 14: case 16: case 17:
        dc_.schrift = standardschrift();
        break;
    case 18: pinsel(BS_SOLID, clWhite); break;
    case 19: stift(PS_SOLID, clBlack); break;
    default: break;
    }
}

void TSpieler::objekt_loeschen(uint32_t index)
{
    if (index & 0x80000000u)
        return; // stock objects stay
    // Index 0 can be deleted only while playing WMF.
    if (index >= objekte_.size() || (!wmf_ && index == 0)) {
        ++bericht.uebersprungen;
        return;
    }
    objekte_[index] = TGdiObjekt{};
    // A slot at or above unberuehrt_ is found again by the upward scan in objekt_anlegen.
    if (index < unberuehrt_)
        freie_.push(index);
}

// ---------------------------------------------------------------------------------------------
// State

void TSpieler::abbildungsmodus(int modus)
{
    // Modes outside MM_TEXT..MM_ANISOTROPIC are ignored and not counted as skipped.
    if (modus < MM_TEXT || modus > MM_ANISOTROPIC)
        return;
    if (wmf_) {
        // The window always fills the frame; only the aspect rule is taken.
        dc_.abbildung = modus == MM_ISOTROPIC ? MM_ISOTROPIC : MM_ANISOTROPIC;
    } else {
        dc_.abbildung = modus;
    }
    abbildungalt_ = true;
}

void TSpieler::fensterursprung(double x, double y)
{
    dc_.fensterursprung = QPointF(x, y);
    abbildungalt_ = true;
}

void TSpieler::fenstergroesse(double x, double y)
{
    // A zero or non-finite extent is counted as skipped. Fixed modes ignore the extent, because
    // their scale never reads the window.
    if (x == 0 || y == 0 || !std::isfinite(x) || !std::isfinite(y)) {
        ++bericht.uebersprungen;
        return;
    }
    if (!wmf_ && dc_.abbildung != MM_ISOTROPIC && dc_.abbildung != MM_ANISOTROPIC)
        return;
    dc_.fenstergroesse = QSizeF(x, y);
    abbildungalt_ = true;
}

void TSpieler::sichtursprung(double x, double y)
{
    // Under WMF the viewport is the frame, so viewport records are dropped.
    if (wmf_)
        return;
    dc_.sichtursprung = QPointF(x, y);
    abbildungalt_ = true;
}

void TSpieler::sichtgroesse(double x, double y)
{
    if (wmf_)
        return;
    if (x == 0 || y == 0 || !std::isfinite(x) || !std::isfinite(y)) {
        ++bericht.uebersprungen;
        return;
    }
    if (dc_.abbildung != MM_ISOTROPIC && dc_.abbildung != MM_ANISOTROPIC)
        return;
    dc_.sichtgroesse = QSizeF(x, y);
    abbildungalt_ = true;
}

void TSpieler::fenster_skalieren(double xz, double xn, double yz, double yn)
{
    // The extent is multiplied by xz/xn and yz/yn, so 1000 scaled by 1/2 becomes 500;
    // fenstergroesse then checks the result.
    if (xn == 0 || yn == 0) {
        ++bericht.uebersprungen;
        return;
    }
    fenstergroesse(dc_.fenstergroesse.width() * xz / xn, dc_.fenstergroesse.height() * yz / yn);
}

void TSpieler::sicht_skalieren(double xz, double xn, double yz, double yn)
{
    if (xn == 0 || yn == 0) {
        ++bericht.uebersprungen;
        return;
    }
    sichtgroesse(dc_.sichtgroesse.width() * xz / xn, dc_.sichtgroesse.height() * yz / yn);
}

void TSpieler::fenster_verschieben(double x, double y)
{
    fensterursprung(dc_.fensterursprung.x() + x, dc_.fensterursprung.y() + y);
}

void TSpieler::sicht_verschieben(double x, double y)
{
    sichtursprung(dc_.sichtursprung.x() + x, dc_.sichtursprung.y() + y);
}

void TSpieler::welt_setzen(const QTransform &t)
{
    // An unusable world transform is skipped and the previous one stays.
    if (!brauchbar(t)) {
        ++bericht.uebersprungen;
        return;
    }
    dc_.welt = t;
    abbildungalt_ = true;
}

void TSpieler::welt_aendern(const QTransform &t, int modus)
{
    switch (modus) {
    // Mode 1 resets to identity, 2 applies t before the current transform, 3 applies it after, and
    // 4 replaces it; other modes are skipped.
    case 1: welt_setzen(QTransform()); break;
    case 2: welt_setzen(t * dc_.welt); break;
    case 3: welt_setzen(dc_.welt * t); break;
    case 4: welt_setzen(t); break;
    default: ++bericht.uebersprungen; break;
    }
}

void TSpieler::speichern()
{
    // Save depth is capped at metafile_hoechstspeichertiefe, and saves beyond it are skipped.
    if (int(gespeichert_.size()) >= metafile_hoechstspeichertiefe) {
        ++bericht.uebersprungen;
        return;
    }
    gespeichert_.push_back(dc_);
}

void TSpieler::wiederherstellen(int32_t stufe)
{
    // Negative: that many states back; positive: the state saved as number stufe.
    const int64_t n = int64_t(gespeichert_.size());
    // With 3 states saved, stufe −1 gives index 2 and stufe 2 gives index 1. The stack is cut at
    // that index, removing the restored state and every state above it.
    const int64_t ziel = stufe < 0 ? n + stufe : int64_t(stufe) - 1;
    if (stufe == 0 || ziel < 0 || ziel >= n) {
        ++bericht.uebersprungen;
        return;
    }
    dc_ = gespeichert_[size_t(ziel)];
    gespeichert_.resize(size_t(ziel));
    abbildungalt_ = true;
    // The restored clip reaches the canvas at once; the mapping is rebuilt at the next draw.
    clip_anwenden();
}

// ---------------------------------------------------------------------------------------------
// Clip

void TSpieler::clip_rechteck(const QRectF &logisch, bool ausschliessen)
{
    if (!clippen_)
        return;
    if (!abbildung())
        return;
    // The rectangle goes through the whole mapping, so under rotation the clip is the turned
    // quadrilateral.
    const QRegion r = region_aus(gesamt_.map(QPolygonF(logisch.normalized())));
    // Exclusion subtracts from the current clip, or from the base when no clip is set.
    if (ausschliessen)
        dc_.clip = (dc_.mitclip ? dc_.clip : basis_) - r;
    else
        dc_.clip = dc_.mitclip ? (dc_.clip & r) : r;
    dc_.mitclip = true;
    clip_anwenden();
}

void TSpieler::clip_region(const std::vector<QRectF> &geraet, int modus)
{
    if (!clippen_)
        return;
    // An empty copy returns to the base clip.
    if (geraet.empty() && modus == RGN_COPY) {
        dc_.mitclip = false;
        dc_.clip = QRegion();
        clip_anwenden();
        return;
    }
    QRegion r;
    // These rectangles go through rahmen_ alone, not through the world or page mapping.
    for (const QRectF &g : geraet)
        r |= region_aus(rahmen_.map(QPolygonF(g.normalized())));
    const QRegion alt = dc_.mitclip ? dc_.clip : basis_;
    switch (modus) {
    case RGN_AND: dc_.clip = alt & r; break;
    case RGN_OR: dc_.clip = alt | r; break;
    case RGN_XOR: dc_.clip = alt ^ r; break;
    case RGN_DIFF: dc_.clip = alt - r; break;
    case RGN_COPY: dc_.clip = r; break;
    default: ++bericht.uebersprungen; return;
    }
    dc_.mitclip = true;
    clip_anwenden();
}

// ---------------------------------------------------------------------------------------------
// Paths

void TSpieler::pfad_beginnen()
{
    // Beginning a path discards any path still being recorded.
    pfadaktiv_ = true;
    pfadoffen_ = false;
    pfad_ = QPainterPath();
}

void TSpieler::pfad_beenden()
{
    if (!pfadaktiv_)
        return;
    pfadaktiv_ = false;
    // The finished path waits for one fill, stroke or clip call, which consumes it.
    fertigpfad_ = pfad_;
    pfad_ = QPainterPath();
}

void TSpieler::pfad_verwerfen()
{
    pfadaktiv_ = false;
    pfad_ = QPainterPath();
    // Aborting also drops a finished path that has not been used.
    fertigpfad_ = QPainterPath();
}

void TSpieler::figur_schliessen()
{
    if (pfadaktiv_ && pfadoffen_) {
        pfad_.closeSubpath();
        pfadoffen_ = false;
    }
}

void TSpieler::pfad_fuellen(bool fuellen, bool umranden)
{
    // Ignored while a path is still open or when none is finished; otherwise the finished path is
    // consumed.
    if (pfadaktiv_ || fertigpfad_.isEmpty())
        return;
    QPainterPath p = fertigpfad_;
    fertigpfad_ = QPainterPath();
    if (messen_) {
        // Path points are already in target coordinates, so they go into gemessen_ unmapped.
        gemessen_ |= p.controlPointRect();
        return;
    }
    pfad_zeichnen(p, fuellen, umranden);
}

void TSpieler::pfad_clip(int modus)
{
    // The finished path is consumed even when no clip is applied.
    QPainterPath p = fertigpfad_;
    fertigpfad_ = QPainterPath();
    if (!clippen_ || p.isEmpty())
        return;
    QRegion r;
    for (const QPolygonF &teil : p.toSubpathPolygons()) {
        const QRegion t = region_aus(teil);
        // Sub-paths combine by union under winding fill and by XOR under alternate fill.
        r = dc_.gewunden ? (r | t) : (r ^ t);
    }
    const QRegion alt = dc_.mitclip ? dc_.clip : basis_;
    switch (modus) {
    case RGN_AND: dc_.clip = alt & r; break;
    case RGN_OR: dc_.clip = alt | r; break;
    case RGN_XOR: dc_.clip = alt ^ r; break;
    case RGN_DIFF: dc_.clip = alt - r; break;
    case RGN_COPY: dc_.clip = r; break;
    // Unknown modes leave the clip unchanged and are not counted.
    default: return;
    }
    dc_.mitclip = true;
    clip_anwenden();
}

// A "to" operation of a path continues the open figure or starts one at the current position.
void TSpieler::pfad_anschliessen()
{
    if (!pfadoffen_) {
        pfad_.moveTo(ziel(dc_.position));
        pfadoffen_ = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TSpieler::messen(const QPainterPath &logisch)
{
    const QRectF r = gesamt_.map(logisch).controlPointRect();
    // Bounds are the control-point rectangle of the mapped outline, which for curves can reach
    // past the curve.
    gemessen_ = gemessen_.isNull() ? r : (gemessen_ | r);
}

void TSpieler::pfad_zeichnen(const QPainterPath &zielpfad, bool fuellen, bool umranden)
{
    // Curves are flattened into polygons and rounded to int32 points, and zahlen_ holds the point
    // count of each polygon.
    const QList<QPolygonF> teile = zielpfad.toSubpathPolygons();
    if (teile.isEmpty())
        return;
    punkte_.clear();
    zahlen_.clear();
    for (const QPolygonF &t : teile) {
        for (const QPointF &q : t)
            punkte_.push_back(Point(int32_t(std::lround(begrenzt(q.x()))),
                                    int32_t(std::lround(begrenzt(q.y())))));
        zahlen_.push_back(int(t.size()));
    }
    if (fuellen) {
        stift_anwenden();
        // A fill without outline uses a clear pen, so only the interior is drawn.
        if (!umranden)
            canvas_.Pen.Style = psClear;
        pinsel_anwenden(dc_.pinsel);
        canvas_.PolyPolygon(punkte_, zahlen_, dc_.gewunden);
        return;
    }
    if (!umranden)
        return;
    stift_anwenden();
    // When only stroking, each polygon is a separate polyline, so sub-paths are never joined.
    hintergrund_anwenden();
    size_t anfang = 0;
    for (const int k : zahlen_) {
        canvas_.Polyline(std::span<const TPoint>(punkte_).subspan(anfang, size_t(k)));
        anfang += size_t(k);
    }
}

void TSpieler::figur(const QPainterPath &logisch, bool fuellen, const std::function<void()> &nativ)
{
    if (!abbildung()) {
        ++bericht.uebersprungen;
        return;
    }
    if (messen_) {
        messen(logisch);
        return;
    }
    if (pfadaktiv_) {
        // Inside a path bracket, shapes are added already mapped and end the open figure, so the
        // next line starts a new one.
        pfad_.addPath(gesamt_.map(logisch));
        pfadoffen_ = false;
        return;
    }
    // Native primitives are used only under axis-aligned mappings; rotated or sheared shapes go
    // through the mapped outline.
    if (achsentreu_ && nativ) {
        stift_anwenden();
        if (fuellen)
            pinsel_anwenden(dc_.pinsel);
        else
            hintergrund_anwenden();
        nativ();
        return;
    }
    pfad_zeichnen(gesamt_.map(logisch), fuellen, true);
}

void TSpieler::bewegen(QPointF p)
{
    dc_.position = p;
    // Outside a path bracket, a move only updates the position.
    if (pfadaktiv_ && abbildung()) {
        pfad_.moveTo(ziel(p));
        pfadoffen_ = true;
    }
}

void TSpieler::linie(QPointF p)
{
    const QPointF von = dc_.position;
    dc_.position = p;
    if (!abbildung()) {
        ++bericht.uebersprungen;
        return;
    }
    // Inside a path bracket, the line continues the open figure, or starts one at the old
    // position.
    if (pfadaktiv_) {
        pfad_anschliessen();
        pfad_.lineTo(ziel(p));
        return;
    }
    if (messen_) {
        QPainterPath l(von);
        l.lineTo(p);
        messen(l);
        return;
    }
    stift_anwenden();
    hintergrund_anwenden();
    const TPoint a = zielpunkt(von), b = zielpunkt(p);
    canvas_.MoveTo(a.x, a.y);
    canvas_.LineTo(b.x, b.y);
}

void TSpieler::polylinie(std::span<const QPointF> p, bool ab_position)
{
    if (p.empty())
        return;
    // In the ab_position form the polyline starts at the current position; otherwise it starts at
    // p[0], which is not repeated.
    const QPointF anfang = ab_position ? dc_.position : p[0];
    // Only the ab_position form and path recording move the current position.
    if (ab_position || pfadaktiv_)
        dc_.position = p.back();
    if (!abbildung()) {
        ++bericht.uebersprungen;
        return;
    }
    if (pfadaktiv_) {
        if (ab_position)
            pfad_anschliessen();
        else {
            pfad_.moveTo(ziel(p[0]));
            pfadoffen_ = true;
        }
        for (size_t i = ab_position ? 0 : 1; i < p.size(); ++i)
            pfad_.lineTo(ziel(p[i]));
        return;
    }
    QPainterPath l(anfang);
    for (size_t i = ab_position ? 0 : 1; i < p.size(); ++i)
        l.lineTo(p[i]);
    if (messen_) {
        messen(l);
        return;
    }
    punkte_.clear();
    punkte_.push_back(zielpunkt(anfang));
    for (size_t i = ab_position ? 0 : 1; i < p.size(); ++i)
        punkte_.push_back(zielpunkt(p[i]));
    stift_anwenden();
    hintergrund_anwenden();
    canvas_.Polyline(punkte_);
}

void TSpieler::bezier(std::span<const QPointF> p, bool ab_position)
{
    if (p.empty())
        return;
    std::vector<QPointF> q;
    q.reserve(p.size() + 1);
    if (ab_position)
        q.push_back(dc_.position);
    q.insert(q.end(), p.begin(), p.end());
    // A Bézier needs a start point plus groups of three, and extra points are dropped. For
    // example, 8 points give n = 7, which is two curves.
    const size_t n = 1 + (q.size() - 1) / 3 * 3;
    if (n < 4) {
        ++bericht.uebersprungen;
        return;
    }
    if (ab_position || pfadaktiv_)
        dc_.position = q[n - 1];
    if (!abbildung()) {
        ++bericht.uebersprungen;
        return;
    }
    if (pfadaktiv_) {
        if (ab_position)
            pfad_anschliessen();
        else {
            pfad_.moveTo(ziel(q[0]));
            pfadoffen_ = true;
        }
        for (size_t i = 1; i + 2 < n; i += 3)
            pfad_.cubicTo(ziel(q[i]), ziel(q[i + 1]), ziel(q[i + 2]));
        return;
    }
    if (messen_) {
        QPainterPath l(q[0]);
        for (size_t i = 1; i + 2 < n; i += 3)
            l.cubicTo(q[i], q[i + 1], q[i + 2]);
        messen(l);
        return;
    }
    punkte_.clear();
    for (size_t i = 0; i < n; ++i)
        punkte_.push_back(zielpunkt(q[i]));
    stift_anwenden();
    hintergrund_anwenden();
    canvas_.PolyBezier(punkte_);
}

void TSpieler::polypolylinie(std::span<const QPointF> p, std::span<const int> anzahlen)
{
    size_t anfang = 0;
    for (const int k : anzahlen) {
        // A negative count, or one that runs past the points, ends the list. Runs of fewer than 2
        // points are skipped, but their points are still consumed.
        if (k < 0 || size_t(k) > p.size() - anfang)
            break;
        if (k >= 2)
            polylinie(p.subspan(anfang, size_t(k)), false);
        anfang += size_t(k);
    }
}

void TSpieler::polypolygon(std::span<const QPointF> p, std::span<const int> anzahlen)
{
    QPainterPath l;
    l.setFillRule(dc_.gewunden ? Qt::WindingFill : Qt::OddEvenFill);
    size_t anfang = 0;
    for (const int k : anzahlen) {
        // Same stopping rule as polypolylinie; runs of fewer than 2 points add no polygon.
        if (k < 0 || size_t(k) > p.size() - anfang)
            break;
        if (k >= 2) {
            l.moveTo(p[anfang]);
            for (int i = 1; i < k; ++i)
                l.lineTo(p[anfang + size_t(i)]);
            l.closeSubpath();
        }
        anfang += size_t(k);
    }
    if (l.isEmpty())
        return;
    // Every polygon takes the canvas's own primitive: its corners are all that is mapped.
    figur(l, true, [&] {
        punkte_.clear();
        zahlen_.clear();
        size_t a = 0;
        for (const int k : anzahlen) {
            if (k < 0 || size_t(k) > p.size() - a)
                break;
            for (int i = 0; i < k; ++i)
                punkte_.push_back(zielpunkt(p[a + size_t(i)]));
            zahlen_.push_back(k);
            a += size_t(k);
        }
        // A single alternate-fill polygon uses Polygon; every other case needs PolyPolygon with
        // the fill rule.
        if (zahlen_.size() == 1 && !dc_.gewunden)
            canvas_.Polygon(punkte_);
        else
            canvas_.PolyPolygon(punkte_, zahlen_, dc_.gewunden);
    });
}

void TSpieler::rechteck(const QRectF &box)
{
    QPainterPath l;
    l.addRect(box.normalized());
    figur(l, true, [&] {
        const TPoint a = zielpunkt(box.topLeft()), b = zielpunkt(box.bottomRight());
        canvas_.Rectangle(a.x, a.y, b.x, b.y);
    });
}

void TSpieler::rundrechteck(const QRectF &box, double eckbreite, double eckhoehe)
{
    QPainterPath l;
    const QRectF r = box.normalized();
    // The corner radii are half the corner ellipse's size, limited to half the box.
    l.addRoundedRect(r, std::min(std::abs(eckbreite) / 2, r.width() / 2),
                     std::min(std::abs(eckhoehe) / 2, r.height() / 2));
    figur(l, true, [&] {
        const TPoint a = zielpunkt(box.topLeft()), b = zielpunkt(box.bottomRight());
        // The corner size is scaled by the diagonal of the mapping; this native call runs only
        // under an axis-aligned mapping.
        const double w = std::abs(eckbreite * gesamt_.m11()), h = std::abs(eckhoehe * gesamt_.m22());
        canvas_.RoundRect(a.x, a.y, b.x, b.y, int32_t(std::lround(std::min(w, zielgrenze))),
                          int32_t(std::lround(std::min(h, zielgrenze))));
    });
}

void TSpieler::ellipse(const QRectF &box)
{
    QPainterPath l;
    l.addEllipse(box.normalized());
    figur(l, true, [&] {
        const TPoint a = zielpunkt(box.topLeft()), b = zielpunkt(box.bottomRight());
        canvas_.Ellipse(a.x, a.y, b.x, b.y);
    });
}

QPainterPath TSpieler::bogenpfad(TBogenart art, const QRectF &box, QPointF start, QPointF ende,
                                 bool uhrzeigersinn) const
{
    const QRectF r = box.normalized();
    const QPointF m = r.center();
    const double rx = r.width() / 2, ry = r.height() / 2;
    // The ray through a point gives the ellipse's parameter angle; counter-clockwise as on a
    // screen whose y grows downwards.
    auto winkel = [&](QPointF p) {
        const double dx = p.x() - m.x(), dy = p.y() - m.y();
        if ((dx == 0 && dy == 0) || rx == 0 || ry == 0)
            return 0.0;
        // The ellipse is scaled to a circle before the angle is taken. For example, in a 200×100
        // box centred at (0, 0), the point (100, −50) gives atan2(5000, 5000) = 45°.
        return std::atan2(-dy * rx, dx * ry) * 180.0 / std::numbers::pi;
    };
    double a0 = winkel(start), a1 = winkel(ende);
    if (uhrzeigersinn)
        std::swap(a0, a1);
    double spanne = a1 - a0;
    // Equal or reversed angles are wrapped by full turns, so an equal start and end give a full
    // ellipse.
    while (spanne <= 1e-9)
        spanne += 360.0;
    QPainterPath l;
    if (uhrzeigersinn) {
        // Drawn from the start ray backwards, so a path goes on from the right end.
        a0 = a1;
        spanne = -spanne;
    }
    // A pie runs from the centre, along the arc and back to the centre.
    if (art == bogen_torte) {
        l.moveTo(m);
        l.arcTo(r, a0, spanne);
        l.closeSubpath();
    } else {
        l.arcMoveTo(r, a0);
        l.arcTo(r, a0, spanne);
        if (art == bogen_sehne)
            l.closeSubpath();
    }
    return l;
}

void TSpieler::bogen(TBogenart art, const QRectF &box, QPointF start, QPointF ende, bool bis_position)
{
    if (!abbildung()) {
        ++bericht.uebersprungen;
        return;
    }
    const QPainterPath l = bogenpfad(art, box, start, ende, dc_.uhrzeigersinn);
    if (bis_position) {
        // ArcTo: a line from the current position to the arc's start, which ends at its end.
        const QPointF a = l.elementCount() > 0 ? QPointF(l.elementAt(0)) : start;
        const QPointF e = l.currentPosition();
        if (pfadaktiv_) {
            pfad_anschliessen();
            // connectPath joins the arc to the open figure with a straight line, which gives the
            // line to the arc's start.
            pfad_.connectPath(gesamt_.map(l));
        } else if (messen_) {
            QPainterPath g(dc_.position);
            g.lineTo(a);
            g.connectPath(l);
            messen(g);
        } else {
            QPainterPath g(dc_.position);
            g.lineTo(a);
            g.connectPath(l);
            stift_anwenden();
            hintergrund_anwenden();
            pfad_zeichnen(gesamt_.map(g), false, true);
        }
        dc_.position = e;
        return;
    }
    const bool fuellen = art != bogen_offen;
    // An open arc under rotation or shear is stroked from its outline. Closed arcs go through
    // figur, which also handles path recording and measuring.
    if (!fuellen && !pfadaktiv_ && !messen_ && !achsentreu_) {
        stift_anwenden();
        pfad_zeichnen(gesamt_.map(l), false, true);
        return;
    }
    figur(l, fuellen, [&] {
        const TPoint a = zielpunkt(box.topLeft()), b = zielpunkt(box.bottomRight());
        TPoint s = zielpunkt(start), e = zielpunkt(ende);
        // The canvas goes counter-clockwise on the screen: a mirroring mapping or a clockwise
        // direction turns the arc round.
        const bool gespiegelt = gesamt_.m11() * gesamt_.m22() < 0;
        // For example, a mapping that flips y combined with a counter-clockwise direction swaps
        // the start and end points.
        if (gespiegelt != dc_.uhrzeigersinn)
            std::swap(s, e);
        switch (art) {
        case bogen_offen: canvas_.Arc(a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y); break;
        case bogen_sehne: canvas_.Chord(a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y); break;
        case bogen_torte: canvas_.Pie(a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y); break;
        }
    });
}

void TSpieler::winkelbogen(QPointF mitte, double radius, double start, double spanne)
{
    if (!std::isfinite(radius) || !std::isfinite(start) || !std::isfinite(spanne))
        return;
    // The start point uses −sin, matching arcTo's convention that positive angles turn upward on a
    // screen whose y grows downwards.
    const QRectF box(mitte.x() - radius, mitte.y() - radius, 2 * radius, 2 * radius);
    QPainterPath l(dc_.position);
    const double w = start * std::numbers::pi / 180;
    l.lineTo(mitte + QPointF(radius * std::cos(w), -radius * std::sin(w)));
    // The sweep is limited to ±10 turns.
    l.arcTo(box, start, std::clamp(spanne, -3600.0, 3600.0));
    const QPointF e = l.currentPosition();
    if (!abbildung()) {
        ++bericht.uebersprungen;
        return;
    }
    if (pfadaktiv_) {
        pfad_anschliessen();
        pfad_.connectPath(gesamt_.map(l));
    } else if (messen_) {
        messen(l);
    } else {
        stift_anwenden();
        hintergrund_anwenden();
        pfad_zeichnen(gesamt_.map(l), false, true);
    }
    dc_.position = e;
}

void TSpieler::text(QPointF p, const QString &text, uint32_t optionen, const QRectF *rechteck)
{
    if (!abbildung()) {
        ++bericht.uebersprungen;
        return;
    }
    const bool laufend = dc_.textausrichtung & TA_UPDATECP;
    // With TA_UPDATECP the text starts at the current position and moves it.
    if (laufend)
        p = dc_.position;
    if (messen_) {
        // Measuring takes only the anchor point and the optional rectangle, not the extent of the
        // text.
        QPainterPath l(p);
        if (rechteck)
            l.addRect(*rechteck);
        messen(l);
        return;
    }
    // Text inside a path bracket draws nothing.
    if (pfadaktiv_)
        return;
    // The cell of the text and the opaque rectangle in the background colour.
    const TCanvas::TClip vorher = canvas_.Clip();
    const bool beschnitten = rechteck && (optionen & ETO_CLIPPED) && clippen_;
    // The opaque rectangle is filled in the background colour without an outline; pen and brush
    // are restored afterwards.
    if (rechteck && (optionen & ETO_OPAQUE)) {
        QPainterPath r;
        r.addRect(rechteck->normalized());
        const TGdiPinsel altpinsel = dc_.pinsel;
        const TGdiStift altstift = dc_.stift;
        dc_.pinsel = TGdiPinsel{};
        dc_.pinsel.farbe = dc_.hintergrundfarbe;
        dc_.stift.stil = PS_NULL;
        pfad_zeichnen(gesamt_.map(r), true, false);
        dc_.pinsel = altpinsel;
        dc_.stift = altstift;
    }
    // The temporary clip is the current clip within the rectangle; the clip saved in vorher is
    // restored after drawing.
    if (beschnitten) {
        const QRegion r = region_aus(gesamt_.map(QPolygonF(rechteck->normalized())));
        canvas_.SetClipRegion((dc_.mitclip ? (basis_ & dc_.clip) : basis_) & r);
    }
    if (!text.isEmpty()) {
        // Height and turn of the font as the mapping makes them.
        const QPointF ursprung = gesamt_.map(QPointF(0, 0));
        const QPointF achsex = gesamt_.map(QPointF(1, 0)) - ursprung;
        const QPointF achsey = gesamt_.map(QPointF(0, 1)) - ursprung;
        const double sx = std::hypot(achsex.x(), achsex.y()), sy = std::hypot(achsey.x(), achsey.y());
        TLogFont lf = dc_.schrift;
        // Height 0 gives a 12-pixel font; any other height scales by the length of the y-axis. A
        // non-zero height that rounds to 0 becomes ±1 with its sign kept.
        const double h = lf.lfHeight == 0 ? -12.0 : lf.lfHeight * sy;
        lf.lfHeight = int32_t(std::clamp<double>(std::lround(h), -hoechstbreite, hoechstbreite));
        if (lf.lfHeight == 0)
            lf.lfHeight = h < 0 ? -1 : 1;
        lf.lfWidth = int32_t(std::clamp<double>(std::lround(lf.lfWidth * sx), 0, hoechstbreite));
        // The turn is in tenths of a degree, counter-clockwise on a screen whose y grows
        // downwards. For example, an x-axis mapped to (0, −1) adds 900.
        const double drehung = std::atan2(-achsex.y(), achsex.x()) * 1800.0 / std::numbers::pi;
        lf.lfEscapement = int32_t(std::lround(lf.lfEscapement + drehung)) % 3600;
        canvas_.Font.Assign(lf);
        canvas_.Font.Color = dc_.textfarbe;
        hintergrund_anwenden();
        canvas_.SetTextAlign(dc_.textausrichtung & ~uint32_t(TA_UPDATECP));
        const TPoint z = zielpunkt(p);
        canvas_.TextOut(z.x, z.y, text);
        if (laufend && sx > 0) {
            // The advance is measured in pixels and converted back to logical units along x.
            const double breite = canvas_.TextWidth(text) / sx;
            const uint32_t waagrecht = dc_.textausrichtung & TA_CENTER;
            // Left-aligned text moves the position right by its width and right-aligned text moves
            // it left; centred text leaves it unchanged.
            if (waagrecht != TA_CENTER)
                dc_.position = p + QPointF(waagrecht == TA_RIGHT ? -breite : breite, 0);
        }
    }
    if (beschnitten)
        canvas_.SetClip(vorher);
}

void TSpieler::pixel(QPointF p, TColor farbe)
{
    if (!abbildung() || pfadaktiv_)
        return;
    if (messen_) {
        messen(QPainterPath(p));
        return;
    }
    const TPoint z = zielpunkt(p);
    canvas_.SetPixels(z.x, z.y, farbe);
}

void TSpieler::bild(const QRectF &zielrechteck, const QImage &b, const QRect &quelle, uint32_t rop)
{
    if (!abbildung() || pfadaktiv_) {
        ++bericht.uebersprungen;
        return;
    }
    if (messen_) {
        QPainterPath l;
        l.addRect(zielrechteck);
        messen(l);
        return;
    }
    const QPointF a = ziel(zielrechteck.topLeft()), r = ziel(zielrechteck.topRight()),
                  u = ziel(zielrechteck.bottomLeft());
    if (b.isNull()) {
        // A transfer without a source: the brush, black, white or the inverted target.
        QPainterPath l;
        l.addRect(zielrechteck);
        // Black and white fill the rectangle with no outline; the brush is restored afterwards.
        if (rop == BLACKNESS || rop == WHITENESS) {
            const TGdiPinsel alt = dc_.pinsel;
            dc_.pinsel = TGdiPinsel{};
            dc_.pinsel.farbe = rop == BLACKNESS ? clBlack : clWhite;
            pfad_zeichnen(gesamt_.map(l), true, false);
            dc_.pinsel = alt;
        } else if (rop == DSTINVERT || rop == PATINVERT) {
            bericht.zielabhaengig = true;
            // Inversion needs the canvas's raster operation, so it is drawn only under an
            // axis-aligned mapping; other mappings draw nothing.
            if (achsentreu_) {
                const TPoint p0 = zielpunkt(zielrechteck.topLeft()), p1 = zielpunkt(zielrechteck.bottomRight());
                pinsel_anwenden(dc_.pinsel);
                canvas_.StretchBlt(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x),
                                   std::abs(p1.y - p0.y), QImage(), 0, 0, 0, 0, rop);
            }
        } else {
            // Any other source-less operation fills with the current brush.
            pfad_zeichnen(gesamt_.map(l), true, false);
        }
        return;
    }
    // The source rectangle is limited to the image, and an empty result is skipped.
    const QRect q = quelle.normalized() & b.rect();
    if (q.isEmpty()) {
        ++bericht.uebersprungen;
        return;
    }
    // Operations other than a copy go through StretchBlt, and only under an axis-aligned mapping.
    // All other cases go to PlgBlt, which takes no raster operation.
    if (achsentreu_ && rop != SRCCOPY) {
        bericht.zielabhaengig = true;
        const TPoint p0 = zielpunkt(zielrechteck.topLeft()), p1 = zielpunkt(zielrechteck.bottomRight());
        canvas_.StretchBlt(p0.x, p0.y, p1.x - p0.x, p1.y - p0.y, b, q.x(), q.y(), q.width(),
                           q.height(), rop);
        return;
    }
    // PlgBlt receives the mapped top-left, top-right and bottom-left corners, so rotation and
    // shear apply to the image.
    const TPoint ecken[3] = {Point(int32_t(std::lround(a.x())), int32_t(std::lround(a.y()))),
                             Point(int32_t(std::lround(r.x())), int32_t(std::lround(r.y()))),
                             Point(int32_t(std::lround(u.x())), int32_t(std::lround(u.y())))};
    canvas_.PlgBlt(ecken, b, q.x(), q.y(), q.width(), q.height());
}

void TSpieler::rechtecke_fuellen(const std::vector<QRectF> &logisch, const TGdiPinsel *pinsel)
{
    if (logisch.empty())
        return;
    QPainterPath l;
    for (const QRectF &r : logisch)
        l.addRect(r.normalized());
    const TGdiPinsel alt = dc_.pinsel;
    const TGdiStift altstift = dc_.stift;
    if (pinsel)
        dc_.pinsel = *pinsel;
    // The rectangles are filled without an outline. Pen and brush are restored afterwards on every
    // path, including a failed mapping.
    dc_.stift.stil = PS_NULL;
    if (!abbildung()) {
        ++bericht.uebersprungen;
    } else if (messen_) {
        messen(l);
    } else if (!pfadaktiv_) {
        pfad_zeichnen(gesamt_.map(l), true, false);
    }
    dc_.pinsel = alt;
    dc_.stift = altstift;
}

} // namespace metafilespiel

using namespace metafilespiel;

TMetafileformat metafileformat(const QByteArray &daten)
{
    const TLeser l{reinterpret_cast<const uchar *>(daten.constData()), size_t(daten.size())};
    // EMF is recognised by record type 1 at offset 0 and a fixed value at offset 40 within the
    // first 44 bytes.
    if (l.da(0, 44) && l.u32(0) == 1 && l.u32(40) == 0x464D4520u)
        return TMetafileformat::emf;
    // A WMF with a placeable header is recognised by its first 32-bit value; a bare WMF header by
    // a 16-bit type of 1 or 2 followed by 9.
    if (l.da(0, 22) && l.u32(0) == 0x9AC6CDD7u)
        return TMetafileformat::wmf;
    if (l.da(0, 18) && (l.u16(0) == 1 || l.u16(0) == 2) && l.u16(2) == 9)
        return TMetafileformat::wmf;
    return TMetafileformat::keins;
}

bool metafilegroesse(const QByteArray &daten, double &breite, double &hoehe)
{
    const TLeser l{reinterpret_cast<const uchar *>(daten.constData()), size_t(daten.size())};
    switch (metafileformat(daten)) {
    case TMetafileformat::emf:
        // The EMF width and height come from the header's frame fields; the differences are taken
        // in 64 bits so they cannot overflow.
        breite = double(int64_t(l.i32(32)) - l.i32(24));
        hoehe = double(int64_t(l.i32(36)) - l.i32(28));
        break;
    case TMetafileformat::wmf: {
        // Only a WMF with the placeable header yields a size.
        if (l.u32(0) != 0x9AC6CDD7u)
            return false;
        const int einheiten = l.u16(14);
        if (einheiten == 0)
            return false;
        // Placeable bounds are in units per inch and are converted with 2540 per inch. For
        // example, 2880 units at 1440 per inch give 5080.
        breite = double(l.i16(10) - l.i16(6)) / einheiten * 2540.0;
        hoehe = double(l.i16(12) - l.i16(8)) / einheiten * 2540.0;
        break;
    }
    default:
        return false;
    }
    breite = std::abs(breite);
    hoehe = std::abs(hoehe);
    return breite > 0 && hoehe > 0;
}

bool metafilerahmen(const QByteArray &daten, QRectF &rahmen)
{
    double x = 0, y = 0;
    switch (metafileformat(daten)) {
    case TMetafileformat::emf: return emf_rahmen(daten, rahmen, x, y);
    case TMetafileformat::wmf: return wmf_rahmen(daten, rahmen);
    default: return false;
    }
}

// Counts every call to metafile_abspielen, whether it plays or not.
int64_t metafile_abspielungen = 0;

bool metafile_abspielen(TCanvas &canvas, const QByteArray &daten, double x1, double y1, double x2,
                        double y2, double x3, double y3, TMetafilebericht *bericht)
{
    ++metafile_abspielungen;
    const double ecken[6] = {x1, y1, x2, y2, x3, y3};
    bool gespielt = false;
    TMetafilebericht b;
    {
        // The player lives in an inner scope, so the canvas is restored before the function
        // returns.
        TSpieler spieler(canvas);
        switch (metafileformat(daten)) {
        case TMetafileformat::emf: gespielt = emf_abspielen(spieler, daten, ecken); break;
        case TMetafileformat::wmf: gespielt = wmf_abspielen(spieler, daten, ecken); break;
        default: break;
        }
        b = spieler.bericht;
    }
    // The report pointer may be null; the local b is filled either way.
    if (bericht)
        *bericht = b;
    return gespielt;
}
