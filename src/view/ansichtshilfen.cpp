#include "view/ansichtshilfen.h"

#include "kernel/bruchtext.h"
#include "kernel/ansicht.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/raster.h"
#include "kernel/textfunktionen.h"
#include "platform/canvas.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "platform/zeichenflaeche.h"
#include "view/ansichtsziele.h"

#include <algorithm>
#include <cmath>

double linealteilung = 0, linealhalbteilung = 0, linealbeschriftungsabstand = 0;

namespace {

// Spacings of the three tick rows and the value added from one label to the next.
struct TTeilung {
    double klein = 0, halb = 0, beschriftung = 0;
    long double schritt = 0;
    bool gueltig = false;
};

// Length of one unit of the imperial codes, millimetres.
double einheitenlaenge(int code)
{
    switch (code) {
    case 5: return 25.4;
    case 6: return 305;
    case 7: return 914;
    case 8: return 1609000;
    default: return 1852000;
    }
}

bool imperial() { return einheit >= 5 && einheit <= 9; }

// mindestens: the smallest minor spacing of metric rulers in pixels.
TTeilung teilung_berechnen(double p, double s, double mindestens)
{
    TTeilung t;
    // A scale or unit read from a file may be zero or negative: no ticks then.
    if (!(p > 0) || !(s > 0) || !std::isfinite(p) || !std::isfinite(s))
        return t;
    // No scale reaches a usable spacing in more steps than this.
    constexpr int schritte = 2000;
    if (!imperial()) {
        t.klein = 0.0001 / p / s;
        t.schritt = 0.001L * einheitenfaktor;
        for (int i = 0; i < schritte && t.klein < mindestens; ++i) {
            t.klein *= 10;
            t.schritt *= 10;
        }
        t.beschriftung = 10 * t.klein;
        t.halb = 5 * t.klein;
    } else if (objektenglischdezimal == 1) {
        t.beschriftung = einheitenlaenge(einheit) / p / s / 10000;
        t.schritt = 0.0001L;
        t.klein = t.beschriftung / 10;
        t.halb = t.beschriftung / 2;
        for (int i = 0; i < schritte && t.klein < 2; ++i) {
            t.beschriftung *= 10;
            t.schritt *= 10;
            t.klein *= 10;
            t.halb *= 10;
        }
    } else {
        t.beschriftung = einheitenlaenge(einheit) / p / s / 2048;
        t.schritt = 1.0L / 2048;
        t.klein = t.beschriftung / 16;
        t.halb = t.beschriftung / 2;
        for (int i = 0; i < schritte && t.beschriftung < 36; ++i) {
            const double f = (einheit >= 8 && t.schritt >= 1) ? 10 : 2;
            t.beschriftung *= f;
            t.schritt *= f;
            t.klein *= f;
            t.halb *= f;
        }
    }
    t.gueltig = std::isfinite(t.klein) && std::isfinite(t.halb) &&
                std::isfinite(t.beschriftung) && t.klein >= 2 && t.halb >= 2 &&
                t.beschriftung >= 2 && std::isfinite(double(t.schritt));
    return t;
}

QString beschriftung(long double wert, bool links)
{
    if (imperial()) {
        if (objektenglischdezimal == 1)
            return FloatToStr(double(Round(double(wert * 1000)) / 1000.0L));
        QString text;
        bruchtext(text, Round(double(wert * 10000)));
        return text;
    }
    if (links)
        return FloatToStr(double(Round(double(wert * 1000)) / 1000.0L));
    return FloatToStr(double(Round(double(wert * 100)) / 100.0L));
}

// One row of ticks: positions t, t + abstand, ... up to the ruler's length, drawn where t ≥ 0.
// ursprung is the ruler position of drawing coordinate 0 (before the user origin); the label
// value starts at 0 at the user origin. zeichnen gets the rounded position and the value.
template <class F>
void reihe(double t, double abstand, double laenge, double ursprung, long double schritt,
           F &&zeichnen, double pixel = pixelgroesse)
{
    long double wert = 0;
    if (ursprung != 0) {
        t += ursprung / pixel;
        if (t > 0) {
            const double k = std::ceil(t / abstand);
            t -= k * abstand;
            wert -= (long double)k * schritt;
            if (t > 0) { // rounding left it a hair above
                t -= abstand;
                wert -= schritt;
            }
        }
    }
    if (!std::isfinite(t))
        return;
    // Positions before the ruler are passed in one step; the value keeps counting.
    if (t < -abstand) {
        const double k = std::floor(-t / abstand) - 1;
        if (k > 0) {
            t += k * abstand;
            wert += (long double)k * schritt;
        }
    }
    for (; t <= laenge; t += abstand) {
        if (t >= 0)
            zeichnen(int32_t(Round(t)), wert);
        wert += schritt;
        if (std::abs(double(wert)) < 0.0000001)
            wert = 0;
    }
}

int abstand_zur_flaeche(const QWidget *lineal, bool waagrecht)
{
    if (!ansichtsziele.Zeichenflaeche || !lineal)
        return 0;
    const QPoint a = ansichtsziele.Zeichenflaeche->mapToGlobal(QPoint(0, 0));
    const QPoint b = lineal->mapToGlobal(QPoint(0, 0));
    return waagrecht ? a.x() - b.x() : a.y() - b.y();
}

void lineal_oben(TCanvas &c, int w, int h, int versatz, const TTeilung &tt)
{
    c.Pen = TPen{clBtnFace, 1, psSolid, pmCopy};
    c.Brush = TBrush{TColor(0xFFFFEE), bsSolid, QImage()};
    c.Rectangle(-24, 0, w, h);
    c.Pen.Color = clBlack;
    const double o = versatz;
    const double t0 = o - ansichtlinks / pixelgroesse;
    if (tt.gueltig) {
        auto strich = [&](int laenge) {
            return [&c, h, laenge](int32_t x, long double) {
                c.MoveTo(x, h - laenge);
                c.LineTo(x, h);
            };
        };
        if (tt.klein > 3)
            reihe(t0, tt.klein, w, koordinatenursprungx, tt.schritt, strich(4));
        reihe(t0, tt.halb, w, koordinatenursprungx, tt.schritt, strich(8));
    }
    const TFont vorher = c.Font;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Height = -14;
    c.Font.Weight = FW_NORMAL;
    c.Font.Orientation = 0;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    // The unit's name stands in the corner above the left ruler when the ruler reaches there.
    if (o >= 22)
        c.TextOut(1, h - 23, einheitenname);
    if (tt.gueltig) {
        reihe(t0, tt.beschriftung, w, koordinatenursprungx, tt.schritt,
              [&](int32_t x, long double wert) {
                  c.MoveTo(x, h - 12);
                  c.LineTo(x, h);
                  c.TextOut(x, h - 23, beschriftung(wert, false));
              });
    }
    c.Font = vorher;
}

void lineal_links(TCanvas &c, int w, int h, int versatz, const TTeilung &tt)
{
    c.Pen = TPen{clBtnFace, 1, psSolid, pmCopy};
    c.Brush = TBrush{TColor(0xFFFFEE), bsSolid, QImage()};
    c.Rectangle(0, 0, w, h);
    c.Pen.Color = clBlack;
    const double o = versatz;
    const double t0 = o - ansichtoben / pixelgroesse;
    if (tt.gueltig) {
        auto strich = [&](int laenge) {
            return [&c, w, laenge](int32_t y, long double) {
                c.MoveTo(w - laenge, y);
                c.LineTo(w, y);
            };
        };
        if (tt.klein > 3)
            reihe(t0, tt.klein, h, koordinatenursprungy, tt.schritt, strich(4));
        reihe(t0, tt.halb, h, koordinatenursprungy, tt.schritt, strich(8));
    }
    const TFont vorher = c.Font;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Height = -12;
    c.Font.Weight = FW_NORMAL;
    c.Font.Orientation = 900;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    if (tt.gueltig) {
        reihe(t0, tt.beschriftung, h, koordinatenursprungy, tt.schritt,
              [&](int32_t y, long double wert) {
                  c.MoveTo(w - 12, y);
                  c.LineTo(w, y);
                  // y grows upwards for the user.
                  c.TextOut(w - 23, y, beschriftung(-wert, true));
              });
    }
    c.Font = vorher;
}

// Brings an angle into -90..90 by quarter turns, as the grid is symmetric under them.
double rasterwinkel_normiert(double w)
{
    if (!std::isfinite(w))
        return 0;
    if (w > 90)
        w -= 90 * std::ceil((w - 90) / 90);
    if (w < -90)
        w += 90 * std::ceil((-90 - w) / 90);
    return w;
}

// Steps v back by abstand until it is below grenze.
double zurueck_unter(double v, double abstand, double grenze)
{
    if (v >= grenze)
        v -= abstand * (std::floor((v - grenze) / abstand) + 1);
    while (v >= grenze) // rounding
        v -= abstand;
    return v;
}

// Brings a start far below grenze to within one step below it (the positions stay on the grid).
double vor_bis(double v, double abstand, double grenze)
{
    if (v < grenze - abstand) {
        const double k = std::floor((grenze - v) / abstand) - 1;
        if (k > 0)
            v += k * abstand;
    }
    return v;
}

} // namespace

void linealteilung_berechnen()
{
    const TTeilung tt = teilung_berechnen(pixelgroesse, zeichnungsmassstab, 4);
    linealteilung = tt.klein;
    linealhalbteilung = tt.halb;
    linealbeschriftungsabstand = tt.beschriftung;
}

void linealoben_zeichnen(TCanvas &c, int breite, int hoehe, int versatz)
{
    const TTeilung tt = teilung_berechnen(pixelgroesse, zeichnungsmassstab, 4);
    lineal_oben(c, breite, hoehe, versatz, tt);
}

void lineallinks_zeichnen(TCanvas &c, int breite, int hoehe, int versatz)
{
    const TTeilung tt = teilung_berechnen(pixelgroesse, zeichnungsmassstab, 4);
    lineal_links(c, breite, hoehe, versatz, tt);
}

namespace {

bool malt_gerade(const QWidget *lineal) { return lineal && lineal->testAttribute(Qt::WA_WState_InPaintEvent); }

// A ruler that is a drawing surface keeps its picture and is drawn at once; a plain widget is
// drawn on while it paints, and otherwise asked to paint.
void lineal_malen(QWidget *lineal, bool oben)
{
    if (!lineal)
        return;
    const int versatz = abstand_zur_flaeche(lineal, oben);
    auto malen = [&](TCanvas &c) {
        if (oben)
            linealoben_zeichnen(c, lineal->width(), lineal->height(), versatz);
        else
            lineallinks_zeichnen(c, lineal->width(), lineal->height(), versatz);
    };
    if (auto *flaeche = qobject_cast<TZeichenflaeche *>(lineal)) {
        malen(flaeche->Canvas());
        // In its paint event the picture is copied right after this.
        if (!malt_gerade(flaeche))
            flaeche->update();
    } else if (malt_gerade(lineal)) {
        TCanvas c(lineal);
        if (c.Aktiv())
            malen(c);
        c.End();
    } else {
        lineal->update();
    }
}

} // namespace

void linealskalazeichnen()
{
    if (beschaeftigt == 1)
        return;
    linealteilung_berechnen();
    // Called from one ruler's paint event, only that ruler is drawn: asking the other to paint
    // from there would have it ask back, and the two would paint each other without end.
    QWidget *oben = ansichtsziele.Linealoben, *links = ansichtsziele.Lineallinks;
    if (malt_gerade(oben) || malt_gerade(links)) {
        if (malt_gerade(oben))
            lineal_malen(oben, true);
        if (malt_gerade(links))
            lineal_malen(links, false);
        return;
    }
    lineal_malen(oben, true);
    lineal_malen(links, false);
}

void rasterpunktezeichnen()
{
    TCanvas *c = zielcanvas();
    if (!c)
        return;
    const double p = pixelgroesse;
    const double sx = rasterabstand / p, sy = yrasterabstand / p;
    const double w = rasterwinkel_normiert(rasterwinkel);
    c->Pen.Mode = pmBlack;
    const double W = flaechenbreite(), H = flaechenhoehe();
    double gx = (rasterursprungx - ansichtlinks) / p, gy = (rasterursprungy - ansichtoben) / p;
    // A grid origin further off than this has no precision left to place a point with.
    constexpr double fern = 1e12;
    if (!(sx > 5) || !(sy > 5) || !std::isfinite(sx) || !std::isfinite(sy) ||
        !(std::abs(gx) < fern) || !(std::abs(gy) < fern))
        return;
    if (w == 0) {
        double y = vor_bis(zurueck_unter(gy, sy, 0), sy, 0);
        const double x0 = vor_bis(zurueck_unter(gx, sx, 0), sx, 0);
        do {
            y += sy;
            if (0 < y && y < H) {
                const int32_t iy = int32_t(Round(y));
                double x = x0;
                do {
                    x += sx;
                    if (0 < x && x < W)
                        c->SetPixels(int32_t(Round(x)), iy, clBlack);
                } while (x + sx <= W);
            }
        } while (y + sy <= H);
        return;
    }
    // The turned grid: the points gx + i·sx along the turned x axis and gy + j·sy along the
    // turned y axis, for every i and j whose point can fall on the surface (a grid origin far
    // from the view, or a negative angle, still fills the whole surface).
    const double s = sinusgrad(float(w)), co = cosinusgrad(float(w));
    // The lattice point nearest the surface's centre serves as its origin.
    {
        const double i0 = Round(((W / 2 - gx) * co - (H / 2 - gy) * s) / sx);
        const double j0 = Round(((W / 2 - gx) * s + (H / 2 - gy) * co) / sy);
        const double nx = gx + i0 * sx * co + j0 * sy * s;
        const double ny = gy - i0 * sx * s + j0 * sy * co;
        gx = nx;
        gy = ny;
    }
    double umin = INFINITY, umax = -INFINITY, vmin = INFINITY, vmax = -INFINITY;
    for (const double px : {-1.0, W + 1}) {
        for (const double py : {-1.0, H + 1}) {
            const double du = (px - gx) * co - (py - gy) * s;
            const double dv = (px - gx) * s + (py - gy) * co;
            umin = std::min(umin, du);
            umax = std::max(umax, du);
            vmin = std::min(vmin, dv);
            vmax = std::max(vmax, dv);
        }
    }
    const double imin = std::floor(umin / sx), imax = std::ceil(umax / sx);
    const double jmin = std::floor(vmin / sy), jmax = std::ceil(vmax / sy);
    for (double j = jmin; j <= jmax; ++j) {
        const double dv = j * sy;
        for (double i = imin; i <= imax; ++i) {
            const double du = i * sx;
            const double px = gx + dv * s + du * co;
            const double py = gy + dv * co - du * s;
            c->SetPixels(int32_t(Round(px)), int32_t(Round(py)), clBlack);
        }
    }
}

void nullpunktzeichnen()
{
    TCanvas *c = zielcanvas();
    if (!c)
        return;
    const double p = pixelgroesse;
    const double fx = (koordinatenursprungx - ansichtlinks) / p;
    const double fy = (koordinatenursprungy - ansichtoben) / p;
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::abs(fx) > 1e8 || std::abs(fy) > 1e8)
        return;
    const int32_t ox = int32_t(Round(fx)), oy = int32_t(Round(fy));
    c->Pen = TPen{clBlack, 1, psSolid, pmCopy};
    c->Brush.Style = bsClear;
    c->MoveTo(ox - 10, oy);
    c->LineTo(ox + 10, oy);
    c->MoveTo(ox, oy - 10);
    c->LineTo(ox, oy + 10);
    c->Ellipse(ox - 6, oy - 6, ox + 7, oy + 7);
    const float w = float(koordinatensystemwinkel);
    for (const float a : {w, w + 90.0f}) {
        const double dx = cosinusgrad(a), dy = -sinusgrad(a);
        const TPoint spitze{int32_t(Round(ox + 30 * dx)), int32_t(Round(oy + 30 * dy))};
        c->MoveTo(ox, oy);
        c->LineTo(spitze.x, spitze.y);
        const double bx = spitze.x - 10 * dx, by = spitze.y - 10 * dy;
        // Perpendicular to the axis.
        const double nx = -dy, ny = dx;
        const TPoint dreieck[3] = {spitze,
                                   {int32_t(Round(bx + 5 * nx)), int32_t(Round(by + 5 * ny))},
                                   {int32_t(Round(bx - 5 * nx)), int32_t(Round(by - 5 * ny))}};
        c->Brush.Style = bsSolid;
        c->Brush.Color = clBlack;
        c->Polygon(dreieck, 3);
        c->Brush.Style = bsClear;
    }
    c->Pen.Mode = pmXor;
    c->Pen.Width = 1;
    c->Brush.Style = bsClear;
}

void uebersichtslineal_zeichnen(TCanvas &c, bool oben, int breite, int hoehe, double pixel, double ursprung,
                                int versatz)
{
    // Spacings of their own: the snap reads the main rulers' minor spacing.
    const TTeilung tt = teilung_berechnen(pixel, zeichnungsmassstab, 2);
    c.Pen = TPen{clBtnFace, 1, psSolid, pmCopy};
    c.Brush = TBrush{clBtnFace, bsSolid, QImage()};
    const int laenge = (oben ? breite : hoehe) - versatz;
    if (oben)
        c.Rectangle(versatz, 0, breite, hoehe);
    else
        c.Rectangle(0, 0, breite, hoehe);
    c.Pen.Color = clBlack;
    if (oben) {
        c.MoveTo(versatz, hoehe - 1);
        c.LineTo(breite, hoehe - 1);
    } else {
        c.MoveTo(breite - 1, 0);
        c.LineTo(breite - 1, hoehe);
    }
    if (!tt.gueltig || laenge <= 0)
        return;
    const double t0 = -ursprung / pixel;
    const double nullpunkt = oben ? koordinatenursprungx : koordinatenursprungy;
    const auto strich = [&](int l) {
        return [&, l](int32_t t, long double) {
            if (oben) {
                c.MoveTo(versatz + t, hoehe - l);
                c.LineTo(versatz + t, hoehe);
            } else {
                c.MoveTo(breite - l, versatz + t);
                c.LineTo(breite, versatz + t);
            }
        };
    };
    if (tt.klein > 3)
        reihe(t0, tt.klein, laenge, nullpunkt, tt.schritt, strich(4), pixel);
    reihe(t0, tt.halb, laenge, nullpunkt, tt.schritt, strich(8), pixel);
    const TFont vorher = c.Font;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Height = oben ? -14 : -12;
    c.Font.Weight = FW_NORMAL;
    c.Font.Orientation = oben ? 0 : 900;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    reihe(t0, tt.beschriftung, laenge, nullpunkt, tt.schritt,
          [&](int32_t t, long double wert) {
              strich(12)(t, wert);
              if (!oben)
                  wert = -wert;
              // Metric labels unrounded, in the general format.
              const QString text = imperial() ? beschriftung(wert, !oben) : FloatToStr(double(wert));
              if (oben)
                  c.TextOut(versatz + t, hoehe - 23, text);
              else
                  c.TextOut(breite - 23, versatz + t, text);
          },
          pixel);
    c.Font = vorher;
}
