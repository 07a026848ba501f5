#include "render/kubischerspline.h"

#include <cmath>

void kubischerspline_init(const TExtendedArray &werte, TExtendedArray &koeffizienten)
{
    TExtendedArray y = werte;
    if (y.size() < 3) {
        const long double letzter = y.empty() ? 0.0L : y.back();
        y.resize(3, letzter);
    }
    const size_t n = y.size();
    const size_t r = n - 1; // at least 2
    koeffizienten.assign(4 * r, 0.0L);

    // Right-hand sides and the tridiagonal solve of z(i−1) + 4 z(i) + z(i+1) = q(i).
    TExtendedArray q(r - 1, 0.0L), z(r - 1, 0.0L), l(r - 1, 0.0L);
    if (r >= 3) {
        for (size_t i = 0; i <= r - 2; ++i)
            q[i] = 3.0L * (y[i + 2] - 2.0L * y[i + 1] + y[i]);
    }
    long double w = 4.0L;
    z[0] = q[0] / 4.0L;
    for (size_t i = 1; i + 2 <= r; ++i) {
        l[i] = 1.0L / w;
        w = 4.0L - l[i];
        z[i] = (q[i] - z[i - 1]) / w;
    }
    for (size_t i = r - 2; i-- > 0;)
        z[i] = z[i] - l[i + 1] * z[i + 1];

    auto A = [&](size_t i) -> long double & { return koeffizienten[4 * i]; };
    auto B = [&](size_t i) -> long double & { return koeffizienten[4 * i + 1]; };
    auto C = [&](size_t i) -> long double & { return koeffizienten[4 * i + 2]; };
    auto D = [&](size_t i) -> long double & { return koeffizienten[4 * i + 3]; };
    for (size_t i = 0; i < r; ++i)
        A(i) = y[i + 1];
    for (size_t i = 0; i + 1 < r; ++i)
        C(i) = z[i];
    C(r - 1) = 0.0L; // natural end
    D(0) = C(0) / 3.0L;
    for (size_t i = 1; i < r; ++i)
        D(i) = (C(i) - C(i - 1)) / 3.0L;
    B(0) = 2.0L / 3.0L * C(0) + (y[1] - y[0]);
    if (r < 3) {
        B(1) = 0.0L;
    } else {
        for (size_t i = 1; i < r; ++i)
            B(i) = (2.0L * C(i) + C(i - 1)) / 3.0L + (y[i + 1] - y[i]);
    }
}

long double kubischerspline_wert(const TExtendedArray &koeffizienten, long double x)
{
    const long double segmente = (long double)(koeffizienten.size() / 4);
    if (segmente < 1)
        return 0.0L;
    long double i = std::isnan(x) ? 0.0L : std::trunc(x);
    if (i < 0)
        i = 0;
    if (i > segmente - 1)
        i = segmente - 1;
    const long double t = x - i - 1.0L;
    const size_t k = 4 * size_t(i);
    return ((koeffizienten[k + 3] * t + koeffizienten[k + 2]) * t + koeffizienten[k + 1]) * t +
           koeffizienten[k];
}
