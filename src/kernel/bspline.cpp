#include "kernel/bspline.h"

#include "kernel/punktliste.h"

#include <algorithm>
#include <cmath>

std::vector<int32_t> splineknoten;
std::vector<long double> splinebasiswerte;

namespace {

constexpr int32_t hoechsteordnung = 65536;

bool ordnung_gueltig(int32_t k) { return k >= 2 && k <= hoechsteordnung; }

// Integer part of t; a parameter beyond any list gives a value that selects no point.
int32_t ganzteil(long double t)
{
    if (!(std::fabs(t) < 1e9L))
        return t < 0 ? -1000000000 : 1000000000;
    return int32_t(std::trunc(t));
}

} // namespace

void knotenvektor_init(int32_t n, int32_t k, long double t)
{
    if (!ordnung_gueltig(k))
        return;
    // The tables only grow, so drawing a curve allocates nothing after its first sample.
    if (splineknoten.size() < size_t(2 * k))
        splineknoten.resize(size_t(2 * k));
    const int32_t ganz = ganzteil(t);
    const int64_t m = std::min<int64_t>(2 * int64_t(k), int64_t(n) - ganz);
    int64_t e = (t > k) ? int64_t(ganz) - k + 1 : 1;
    for (int32_t i = 0; i <= 2 * k - 1; ++i) {
        if (i >= int64_t(k) - ganz) {
            splineknoten[size_t(i)] = int32_t(e);
            if (i <= m)
                ++e;
        } else {
            splineknoten[size_t(i)] = 0;
        }
    }
}

void splinebasis(int32_t n, int32_t k, double t)
{
    if (!ordnung_gueltig(k) || splineknoten.size() < size_t(2 * k))
        return;
    if (splinebasiswerte.size() < size_t(k) + 1)
        splinebasiswerte.resize(size_t(k) + 1);
    const std::vector<int32_t> &u = splineknoten;
    std::vector<long double> &b = splinebasiswerte;
    const long double tt = t;
    const int32_t ganz = ganzteil(tt);
    int64_t j = std::min<int64_t>(k - 1, int64_t(n) - ganz);
    std::fill(b.begin(), b.begin() + k + 1, 0.0L);
    // Outside the list's range no basis function is 1 (j < 0 would index before the table).
    if (j >= 0)
        b[size_t(j)] = 1.0L;
    else
        j = 0;
    for (int32_t d = 2; d <= k; ++d) {
        if (j > 0)
            --j;
        for (int64_t i = j; i <= k - 2; ++i) {
            const size_t ii = size_t(i);
            const long double a = u[ii + d - 1] - u[ii];
            b[ii] = (a != 0) ? (tt - u[ii]) / a * b[ii] : 0.0L;
            const long double c = u[ii + d] - u[ii + 1];
            if (c != 0)
                b[ii] = b[ii] + (u[ii + d] - tt) / c * b[ii + 1];
        }
        const size_t l = size_t(k - 1);
        const long double a = u[l + d - 1] - u[l];
        b[l] = (a != 0) ? (tt - u[l]) / a * b[l] : 0.0L;
    }
}

void splinepunkt(int32_t n, int32_t k, double t, double &x, double &y)
{
    x = 0.0;
    y = 0.0;
    if (!ordnung_gueltig(k) || splinebasiswerte.size() < size_t(k) + 1)
        return;
    const int32_t ganz = ganzteil(t);
    const int64_t letzter = std::min<int64_t>(n, int64_t(ganz) + k - 1);
    const int64_t vorhanden = int64_t(std::min(punktlistex.size(), punktlistey.size()));
    for (int64_t i = std::max<int64_t>(ganz, 0); i <= letzter && i < vorhanden; ++i) {
        const long double w = splinebasiswerte[size_t(i - ganz)];
        x = double(x + w * punktlistex[size_t(i)]);
        y = double(y + w * punktlistey[size_t(i)]);
    }
}
