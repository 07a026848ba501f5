#include "kernel/tangenten.h"

#include "kernel/geometrie.h"
#include "render/textfunktionen.h"
#include "tools/eingabepunkte.h"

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

} // namespace

void tangentenpunkt(double &tx, double &ty, double mx, double my, double r, double ex, double ey)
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
    if (std::hypot(t1x - masspunktx1, t1y - masspunkty1) <
        std::hypot(t2x - masspunktx1, t2y - masspunkty1)) {
        tx = t1x;
        ty = t1y;
    } else {
        tx = t2x;
        ty = t2y;
    }
}
