#include "kernel/geometrie.h"

#include "kernel/ansicht.h"
#include "kernel/eingabepunkte.h"
#include "kernel/ebenenschutz.h"
#include "kernel/einlesezustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/textfunktionen.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "platform/rundung.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double kreismittex = 0.0, kreismittey = 0.0;
double &kreismittelpunktx = kreismittex;
double &kreismittelpunkty = kreismittey;
double schnittpunktx = 0.0, schnittpunkty = 0.0;

namespace {

constexpr double epsilon = 1e-7;
constexpr long double gradprorad = 180.0L / std::numbers::pi_v<long double>;

// The common core of richtungswinkel and koordinatenwinkel. A and B are kept in single
// precision; the quotient and the arc tangent in extended.
float winkel(double x1, double y1, double x2, double y2, bool ellipse)
{
    if (x1 == x2 && y1 == y2)
        return 0.0f;
    const float a = float(std::fabs(x2 - x1));
    float b = float(std::fabs(y2 - y1));
    if (ellipse && radiusx != 0.0 && radiusy != 0.0)
        b = float(static_cast<long double>(b) * radiusx / radiusy);
    if (!std::isfinite(a) || !std::isfinite(b))
        return 0.0f;
    float w;
    if (a == 0.0f) {
        w = (y2 < y1) ? 90.0f : 270.0f;
    } else {
        w = float(std::atan(static_cast<long double>(b) / a) * gradprorad);
        if (x2 < x1 && y2 < y1)
            w = float(180.0L - w);
        else if (x2 < x1 && y2 > y1)
            w = float(180.0L + w);
        else if (x2 > x1 && y2 > y1)
            w = float(360.0L - w);
    }
    if (b == 0.0f && x2 < x1)
        w = 180.0f;
    // 360 less a tiny angle rounds to 360 in single precision; directions stay below 360.
    if (!(w < 360.0f) || !(w >= 0.0f))
        w = 0.0f;
    return w;
}

bool ellipsenwerkzeug(bool mitkreistrimmen)
{
    switch (werkzeugcode) {
    case wz_ellipsenbogen_gegenuhrzeiger:
    case wz_ellipsenbogen_uhrzeiger:
    case wz_flaeche_ellipsenbogen:
    case wz_flaeche_22:
        return true;
    case wz_kreise_trimmen:
    case wz_kreis_an_linie_trimmen:
        return mitkreistrimmen;
    default:
        return false;
    }
}

} // namespace

bool kreis_durch_drei_punkte(double x1, double y1, double x2, double y2, double x3, double y3)
{
    if ((x1 == x2 && x2 == x3) || (y1 == y2 && y2 == y3))
        return false;
    double d1 = y2 - y1;
    if (d1 == 0.0)
        d1 = 0.1;
    double d2 = y3 - y2;
    if (d2 == 0.0)
        d2 = 0.1;
    const double m1x = (x1 + x2) / 2.0, m1y = (y1 + y2) / 2.0;
    const double m2x = (x2 + x3) / 2.0, m2y = (y2 + y3) / 2.0;
    double s1 = -(x2 - x1) / d1;
    const double s2 = -(x3 - x2) / d2;
    const double e1 = m1y - s1 * m1x;
    if (s1 == s2)
        s1 = s1 + 0.1;
    const double x = ((m2y - s2 * m2x) - e1) / (s1 - s2);
    const double y = e1 + s1 * x;
    kreismittex = x;
    kreismittey = y;
    abstand = std::hypot(x1 - x, y1 - y);
    return true;
}

void richtungswinkel(float &w, double x1, double y1, double x2, double y2)
{
    w = winkel(x1, y1, x2, y2, ellipsenwerkzeug(false));
}

float richtung(double x1, double y1, double x2, double y2)
{
    return winkel(x1, y1, x2, y2, false);
}

void koordinatenwinkel(float &w, double x1, double y1, double x2, double y2)
{
    const float alpha = float(koordinatensystemwinkel);
    if (alpha != 0.0f) {
        // The origin in scaled units; the direction does not depend on it, so a zero pixel
        // size only moves the centre of the turn.
        double ox = 0.0, oy = 0.0;
        if (pixelgroesse != 0.0 && std::isfinite(pixelgroesse)) {
            ox = koordinatenursprungx / pixelgroesse;
            oy = koordinatenursprungy / pixelgroesse;
        }
        const double c = cosinusgrad(-alpha);
        const double s = sinusgrad(-alpha);
        const double ax = ox + c * (x1 - ox) + s * (y1 - oy);
        const double ay = oy + c * (y1 - oy) - s * (x1 - ox);
        const double bx = ox + c * (x2 - ox) + s * (y2 - oy);
        const double by = oy + c * (y2 - oy) - s * (x2 - ox);
        x1 = ax;
        y1 = ay;
        x2 = bx;
        y2 = by;
    }
    w = winkel(x1, y1, x2, y2, ellipsenwerkzeug(true));
}

bool schnittpunkt_finden(double &x, double &y, double x1, double y1, double x2, double y2,
                         double x3, double y3, double x4, double y4)
{
    auto gleich = [](double ax, double ay, double bx, double by) {
        return std::fabs(ax - bx) < epsilon && std::fabs(ay - by) < epsilon;
    };
    double sx, sy;
    // A NaN compares false everywhere and would pass for a vertical line.
    for (double v : {x1, y1, x2, y2, x3, y3, x4, y4}) {
        if (!std::isfinite(v)) {
            x = 0.0;
            y = 0.0;
            return false;
        }
    }
    if (gleich(x2, y2, x3, y3)) {
        sx = x2;
        sy = y2;
    } else if (gleich(x1, y1, x3, y3)) {
        sx = x1;
        sy = y1;
    } else if (gleich(x1, y1, x4, y4)) {
        sx = x1;
        sy = y1;
    } else if (gleich(x2, y2, x4, y4)) {
        sx = x2;
        sy = y2;
    } else if (std::fabs(x1 - x2) < epsilon && std::fabs(y3 - y4) < epsilon) {
        sx = x1;
        sy = y3;
    } else if (std::fabs(x3 - x4) < epsilon && std::fabs(y1 - y2) < epsilon) {
        sx = x3;
        sy = y1;
    } else {
        const bool senkrecht1 = !(std::fabs(x2 - x1) > epsilon);
        const bool senkrecht2 = !(std::fabs(x4 - x3) > epsilon);
        const double m1 = senkrecht1 ? 0.0 : (y2 - y1) / (x2 - x1);
        const double b1 = y1 - m1 * x1;
        const double m2 = senkrecht2 ? 0.0 : (y4 - y3) / (x4 - x3);
        const double b2 = y3 - m2 * x3;
        if (m1 == m2) {
            x = 0.0;
            y = 0.0;
            return false;
        }
        if (!senkrecht1 && !senkrecht2) {
            sx = (b1 - b2) / (m2 - m1);
            sy = m1 * sx + b1;
        } else if (senkrecht2) {
            sx = x3;
            sy = m1 * x3 + b1;
        } else {
            sx = x1;
            sy = m2 * x1 + b2;
        }
    }
    // Far-away points count as none; the lower bound of y is −1e7, not −1e8.
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx < -1e8 || sx > 1e8 || sy < -1e7 ||
        sy > 1e8) {
        x = 0.0;
        y = 0.0;
        return false;
    }
    x = sx;
    y = sy;
    return true;
}

void schnittpunkt(double &x, double &y, double x1, double y1, double x2, double y2, double x3,
                  double y3, double x4, double y4)
{
    schnittpunkt_finden(x, y, x1, y1, x2, y2, x3, y3, x4, y4);
}

void lotfusspunkt(double &fx, double &fy, double x1, double y1, double x2, double y2, double px,
                  double py)
{
    const double dx = std::fabs(x1 - x2);
    const double dy = std::fabs(y1 - y2);
    if (dx >= epsilon && dy >= epsilon) {
        const double m = (y2 - y1) / (x2 - x1);
        const double ms = -1.0 / m;
        const double b = y1 - m * x1;
        const double bs = py - ms * px;
        fx = (b - bs) / (ms - m);
        fy = m * fx + b;
    }
    if (dx < epsilon) {
        fx = x1;
        fy = py;
    }
    // Last, so that a line of zero length gives (px, y1) as well.
    if (dy < epsilon) {
        fx = px;
        fy = y1;
    }
}

bool lot_sicher_weiter(double px, double py, double x1, double y1, double x2, double y2,
                       double weite)
{
    constexpr double grenze = 4194304.0; // 2^22
    if (!(std::max({std::fabs(px), std::fabs(py), std::fabs(x1), std::fabs(y1), std::fabs(x2),
                    std::fabs(y2)}) <= grenze) ||
        !(weite >= 0))
        return false;
    const double dx = x2 - x1, dy = y2 - y1;
    const double klein = std::min(std::fabs(dx), std::fabs(dy)),
                 gross = std::max(std::fabs(dx), std::fabs(dy));
    // Below epsilon lotfusspunkt takes the foot straight off the axis; steeper slopes lose
    // digits in its slope form.
    if (klein >= epsilon && gross > 8388608.0 * klein)
        return false;
    // |dx|, |dy| ≤ the length, so the cross product's rounding stays far below the margin.
    const double kreuz = dx * (py - y1) - dy * (px - x1);
    const double w = weite + 0.5;
    return kreuz * kreuz > w * w * (dx * dx + dy * dy) * (1 + 1e-9);
}

bool diagonalen_weiter_als(double x1, double y1, double x2, double y2, double px, double py,
                           double weite)
{
    const double weite2 = weite * weite;
    // Whether the point lies farther than weite from the segment a-b. Farther from the whole
    // line is farther from the segment too, which most far boxes show without a division;
    // the margin there lies far above that test's rounding.
    auto weiter = [&](double ax, double ay, double bx, double by) {
        const double dx = bx - ax, dy = by - ay, ll = dx * dx + dy * dy;
        const double kreuz = dx * (py - ay) - dy * (px - ax);
        if (kreuz * kreuz > weite2 * ll * (1 + 1e-6))
            return true;
        const double t = ll > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / ll, 0.0, 1.0) : 0.0;
        const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
        return ex * ex + ey * ey > weite2;
    };
    return weiter(x1, y1, x2, y2) && weiter(x1, y2, x2, y1);
}

void bogenwinkel_ordnen(double x1, double y1, double x2, double y2, double x3, double y3)
{
    float a1, a2, a3;
    richtungswinkel(a1, kreismittex, kreismittey, x1, y1);
    richtungswinkel(a2, kreismittex, kreismittey, x2, y2);
    richtungswinkel(a3, kreismittex, kreismittey, x3, y3);
    bogenstartwinkel = a1;
    bogenendwinkel = a2;
    bogendrehwinkel = a3;
    if (a1 < a2 && a2 < a3)
        return;
    if ((a3 <= a2 && a2 <= a1) || (a2 < a1 && a1 <= a3) || (a1 <= a3 && a3 <= a2)) {
        // Clockwise: the arc runs from point 3 to point 1.
        bogenstartwinkel = a3;
        bogendrehwinkel = a1;
    } else if (a2 < a3 && a3 < a1) {
        bogenendwinkel = a2 + 360.0f;
        bogendrehwinkel = a3 + 360.0f;
    } else if (a3 < a1 && a1 < a2) {
        bogendrehwinkel = a3 + 360.0f;
    }
}

bool dreipunktkreis_berechnen(double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (!kreis_durch_drei_punkte(x1, y1, x2, y2, x3, y3))
        return false;
    if (werkzeugcode == wz_kreis_dreipunkte || werkzeugcode == wz_flaeche_kreis_dreipunkte)
        return true;
    bogenwinkel_ordnen(x1, y1, x2, y2, x3, y3);
    if (bogenstartwinkel >= bogendrehwinkel)
        bogendrehwinkel = bogendrehwinkel + 360.0f;
    return true;
}

namespace {

// Steps shared by the two arc creators: the circle and the ordered angles, the end above the
// start. False when the three points give no circle.
bool bogen_durch_drei_punkte(double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (!kreis_durch_drei_punkte(x1, y1, x2, y2, x3, y3))
        return false;
    bogenwinkel_ordnen(x1, y1, x2, y2, x3, y3);
    if (bogenstartwinkel > bogendrehwinkel)
        bogendrehwinkel = bogendrehwinkel + 360.0f;
    return true;
}

void bogen_aus_kreis_anlegen()
{
    const double r = abstand / pixelgroesse;
    bogen_anlegen(zeichenfarbe, (kreismittex - ansichtlinks) / pixelgroesse,
                  (kreismittey - ansichtoben) / pixelgroesse, r, r, bogenstartwinkel,
                  bogendrehwinkel, 0.0f);
}

} // namespace

bool inviewport(double x, double y)
{
    return importfenster != 1 || dxfcliprahmenignorieren == 1 ||
           (x >= importrahmen.links && x <= importrahmen.rechts && y >= importrahmen.oben &&
            y <= importrahmen.unten);
}

void rundungsbogen_anlegen(double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (pixelgroesse == 0.0 || !bogen_durch_drei_punkte(x1, y1, x2, y2, x3, y3))
        return;
    bogen_aus_kreis_anlegen();
}

void dreipunktbogen_anlegen(double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (pixelgroesse == 0.0 || !bogen_durch_drei_punkte(x1, y1, x2, y2, x3, y3))
        return;
    const float spanne = bogendrehwinkel - bogenstartwinkel;
    if (spanne <= 1e-4f || spanne >= 180.0f)
        return;
    // The three given points lie on the arc exactly; points worked out again from the single
    // angles would miss a frame that ends on the arc.
    if (importfenster == 1) {
        const double xs[] = {x1, x2, x3}, ys[] = {y1, y2, y3};
        for (size_t k = 0; k < 3; ++k)
            if (!inviewport((xs[k] - ansichtlinks) / pixelgroesse, (ys[k] - ansichtoben) / pixelgroesse))
                return;
    }
    bogen_aus_kreis_anlegen();
}
