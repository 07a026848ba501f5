#include "kernel/tangenten.h"

#include "kernel/auswahlzustand.h"
#include "kernel/ansicht.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"

#include <cmath>
#include <numbers>

namespace {

constexpr long double gradprorad = 180.0L / std::numbers::pi_v<long double>;

// P + laenge · dir(winkel), dir(a) = (cos a, −sin a).
void schritt(double &x, double &y, double px, double py, double laenge, float winkel)
{
    x = px + laenge * cosinusgrad(winkel);
    y = py - laenge * sinusgrad(winkel);
}

// tangentenpunkt with the pick point given.
void tangentenpunkt_bei(double &tx, double &ty, double mx, double my, double r, double ex,
                        double ey, double wahlx, double wahly)
{
    const double l = std::hypot(ex - mx, ey - my);
    if (!(l > r))
        return;
    const float theta = richtung(ex, ey, mx, my);
    const double t = std::sqrt(l * l - r * r);
    const float gamma = float(std::acos(static_cast<long double>(r) / l) * gradprorad);
    const float beta = 90.0f - gamma;
    double t1x, t1y, t2x, t2y;
    schritt(t1x, t1y, ex, ey, t, theta + beta);
    schritt(t2x, t2y, ex, ey, t, theta - beta);
    if (std::hypot(t1x - wahlx, t1y - wahly) < std::hypot(t2x - wahlx, t2y - wahly)) {
        tx = t1x;
        ty = t1y;
    } else {
        tx = t2x;
        ty = t2y;
    }
}

} // namespace

void tangentenpunkt(double &tx, double &ty, double mx, double my, double r, double ex, double ey)
{
    tangentenpunkt_bei(tx, ty, mx, my, r, ex, ey, masspunktx1, masspunkty1);
}

namespace {

struct TKreis {
    double mx = 0, my = 0, r = 0;
};

// The element as a circle: kind 2 with equal radii; false for anything else.
bool kreis_lesen(int32_t i, TKreis &k)
{
    if (objektart(i) != art_bogen)
        return false;
    double rx = 0, ry = 0;
    float s = 0, e = 0, h = 0;
    bogendaten(i, k.mx, k.my, rx, ry, s, e, h);
    k.r = rx;
    return rx == ry;
}

double ansichtx(double x) { return (x - ansichtlinks) / pixelgroesse; }
double ansichty(double y) { return (y - ansichtoben) / pixelgroesse; }

void tangente_anlegen(double x1, double y1, double x2, double y2)
{
    undoschritt_beginnen();
    const int32_t vorher = objektanzahl;
    linie_anlegen(zeichenfarbe, ansichtx(x1), ansichty(y1), ansichtx(x2), ansichty(y2));
    if (objektanzahl == vorher)
        return;
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
    fensterdienste().objektzeichnen(objektanzahl, 1);
}

bool auf_einer_linie(float phi1, float phi2)
{
    const float d = std::fabs(phi1 - phi2);
    return d < 1 || (179 < d && d < 181) || (359 < d && d < 361);
}

} // namespace

void zweikreistangente_anlegen()
{
    TKreis k1, k2;
    if (!kreis_lesen(gefundenesobjekt, k1) || !kreis_lesen(zweitesobjekt, k2) || pixelgroesse == 0)
        return;
    const double d = std::hypot(k2.mx - k1.mx, k2.my - k1.my);
    // One inside the other, or the same circle twice.
    if (std::fabs(k1.r - k2.r) > d || d == 0)
        return;
    if (d > k1.r + k2.r) {
        // The crossing tangent through the inner centre of similitude.
        const float theta = richtung(k1.mx, k1.my, k2.mx, k2.my);
        double a1x, a1y, b1x, b1y, hx, hy;
        schritt(a1x, a1y, k1.mx, k1.my, k1.r, theta);
        schritt(b1x, b1y, k2.mx, k2.my, k2.r, theta + 180.0f);
        const double luecke = std::hypot(b1x - a1x, b1y - a1y);
        schritt(hx, hy, a1x, a1y, k1.r * luecke / (k1.r + k2.r), theta);
        double t1x = hx, t1y = hy, t2x = hx, t2y = hy;
        tangentenpunkt_bei(t1x, t1y, k1.mx, k1.my, k1.r, hx, hy, masspunktx1, masspunkty1);
        tangentenpunkt_bei(t2x, t2y, k2.mx, k2.my, k2.r, hx, hy, masspunktx2, masspunkty2);
        if (auf_einer_linie(richtung(hx, hy, t1x, t1y), richtung(hx, hy, t2x, t2y))) {
            tangente_anlegen(t1x, t1y, t2x, t2y);
            return;
        }
    }
    // The outer tangent on the side of the line of centres where pick point 2 lies.
    const bool getauscht = k2.r < k1.r;
    const TKreis &a = getauscht ? k2 : k1;
    const TKreis &b = getauscht ? k1 : k2;
    const float theta = richtung(a.mx, a.my, b.mx, b.my);
    const float psi = float(std::asin(std::fabs(b.r - a.r) / d) * gradprorad);
    double a1x, a1y, b1x, b1y, a2x, a2y, b2x, b2y;
    schritt(a1x, a1y, a.mx, a.my, a.r, theta + 90.0f + psi);
    schritt(b1x, b1y, b.mx, b.my, b.r, theta + 90.0f + psi);
    schritt(a2x, a2y, a.mx, a.my, a.r, theta - 90.0f - psi);
    schritt(b2x, b2y, b.mx, b.my, b.r, theta - 90.0f - psi);
    // The touching points on the first-picked circle.
    const double e1x = getauscht ? b1x : a1x, e1y = getauscht ? b1y : a1y;
    const double e2x = getauscht ? b2x : a2x, e2y = getauscht ? b2y : a2y;
    if (std::hypot(e1x - masspunktx2, e1y - masspunkty2) < std::hypot(e2x - masspunktx2, e2y - masspunkty2))
        tangente_anlegen(a1x, a1y, b1x, b1y);
    else
        tangente_anlegen(a2x, a2y, b2x, b2y);
}

void tangentialbogen_anlegen()
{
    TKreis k1, k2;
    if (!kreis_lesen(gefundenesobjekt, k1) || !kreis_lesen(zweitesobjekt, k2) || pixelgroesse == 0)
        return;
    const double d = std::hypot(k2.mx - k1.mx, k2.my - k1.my);
    if (std::fabs(k1.r - k2.r) > d || d == 0)
        return;
    const float theta = richtung(k1.mx, k1.my, k2.mx, k2.my);
    double ax, ay, bx, by;
    schritt(ax, ay, k1.mx, k1.my, k1.r, theta);
    schritt(bx, by, k2.mx, k2.my, k2.r, theta + 180.0f);
    const double cx = (ax + bx) / 2, cy = (ay + by) / 2;
    abstand = std::hypot(cx - ax, cy - ay);
    // Touching circles: A and B meet within the geometric tolerance, no arc.
    if (abstand < 1e-7)
        return;
    const float start = richtung(cx, cy, ax, ay);
    float ende = richtung(cx, cy, bx, by);
    if (ende < start)
        ende = ende + 360.0f;
    bogen_anlegen(zeichenfarbe, ansichtx(cx), ansichty(cy), abstand / pixelgroesse,
                  abstand / pixelgroesse, start, ende, 0.0f);
}
