#include "platform/rundung.h"

#include <cmath>
#include <limits>

namespace {
int64_t begrenzt(double wert)
{
    if (std::isnan(wert))
        return 0;
    if (wert >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (wert <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(wert);
}
} // namespace

int64_t Round(double wert)
{
    // nearbyint follows the default rounding mode, which is to nearest, halves to even.
    return begrenzt(std::nearbyint(wert));
}

int64_t Trunc(double wert) { return begrenzt(std::trunc(wert)); }

double Int(double wert) { return std::trunc(wert); }

double Frac(double wert) { return wert - std::trunc(wert); }
