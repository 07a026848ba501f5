// The natural cubic spline through values over the point index.
#include "render/kubischerspline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

TExtendedArray koeffizienten_von(const TExtendedArray &werte)
{
    TExtendedArray k;
    kubischerspline_init(werte, k);
    return k;
}

TEST(KubischerSpline, GeradeBleibtGerade)
{
    const TExtendedArray werte = {2, 5, 8, 11, 14, 17};
    const TExtendedArray k = koeffizienten_von(werte);
    ASSERT_EQ(k.size(), 4u * 5);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(double(k[4 * i + 2]), 0, 1e-15) << "C" << i;
        EXPECT_NEAR(double(k[4 * i + 3]), 0, 1e-15) << "D" << i;
    }
    for (long double x = 0; x < 5; x += 0.125L)
        EXPECT_NEAR(double(kubischerspline_wert(k, x)), double(2 + 3 * x), 1e-14);
}

TEST(KubischerSpline, DreiWerteGebenZweiStuecke)
{
    const TExtendedArray k = koeffizienten_von({1, 4, 2});
    ASSERT_EQ(k.size(), 8u);
    struct Fall {
        long double x, y;
    };
    const Fall faelle[] = {{0, 1}, {0.5L, 2.5L}, {0.999L, 3.997L}, {1, 2}, {1.5L, 2}, {1.99L, 2}};
    for (const Fall &f : faelle)
        EXPECT_NEAR(double(kubischerspline_wert(k, f.x)), double(f.y), 1e-14) << double(f.x);
}

TEST(KubischerSpline, KnotenwerteAbVierWerten)
{
    const std::vector<TExtendedArray> reihen = {
        {0, 1, 0, 1},
        {3, -2, 7, 7, 0.5L},
        {10, 20, 15, 30, 25, 40, 35, 50},
    };
    for (const TExtendedArray &y : reihen) {
        const TExtendedArray k = koeffizienten_von(y);
        const size_t r = y.size() - 1;
        ASSERT_EQ(k.size(), 4 * r);
        for (size_t i = 0; i + 1 < y.size(); ++i)
            EXPECT_NEAR(double(kubischerspline_wert(k, (long double)i)), double(y[i]), 1e-14) << i;
        // The last value is reached at the end of the last segment.
        EXPECT_NEAR(double(kubischerspline_wert(k, (long double)r - 1e-12L)), double(y[r]), 1e-9);
    }
}

// The natural spline from its second derivatives M, found by Gaussian elimination with
// partial pivoting on the full system M(j−1) + 4 M(j) + M(j+1) = 6 (y(j+1) − 2 y(j) + y(j−1)),
// M at both ends 0, and evaluated in the textbook form about the left knot.
long double vergleichswert(const TExtendedArray &y, long double x)
{
    const size_t n = y.size(), m = n - 2;
    std::vector<std::vector<long double>> a(m, std::vector<long double>(m + 1, 0));
    for (size_t j = 0; j < m; ++j) {
        a[j][j] = 4;
        if (j > 0)
            a[j][j - 1] = 1;
        if (j + 1 < m)
            a[j][j + 1] = 1;
        a[j][m] = 6 * (y[j + 2] - 2 * y[j + 1] + y[j]);
    }
    for (size_t s = 0; s < m; ++s) {
        size_t p = s;
        for (size_t z = s + 1; z < m; ++z)
            if (std::fabs(a[z][s]) > std::fabs(a[p][s]))
                p = z;
        std::swap(a[s], a[p]);
        for (size_t z = 0; z < m; ++z) {
            if (z == s)
                continue;
            const long double f = a[z][s] / a[s][s];
            for (size_t c = s; c <= m; ++c)
                a[z][c] -= f * a[s][c];
        }
    }
    std::vector<long double> mm(n, 0);
    for (size_t j = 0; j < m; ++j)
        mm[j + 1] = a[j][m] / a[j][j];
    const size_t j = std::min(size_t(x), n - 2);
    const long double h = x - (long double)j;
    const long double b = (y[j + 1] - y[j]) - (2 * mm[j] + mm[j + 1]) / 6;
    return y[j] + b * h + mm[j] / 2 * h * h + (mm[j + 1] - mm[j]) / 6 * h * h * h;
}

TEST(KubischerSpline, GegenDasVolleGleichungssystem)
{
    std::mt19937 zufall(1357);
    std::uniform_real_distribution<double> wert(-100, 100);
    for (size_t n = 4; n <= 40; ++n) {
        TExtendedArray y(n);
        for (long double &v : y)
            v = wert(zufall);
        const TExtendedArray k = koeffizienten_von(y);
        for (long double x = 0; x < (long double)(n - 1); x += 0.1L) {
            const long double erwartet = vergleichswert(y, x);
            EXPECT_NEAR(double(kubischerspline_wert(k, x)), double(erwartet), 1e-11)
                << "n " << n << " x " << double(x);
        }
    }
}

TEST(KubischerSpline, WenigerAlsDreiWerte)
{
    struct Fall {
        TExtendedArray werte;
        long double x, y;
    };
    const Fall faelle[] = {
        {{}, 0.5L, 0},        {{7}, 0, 7},       {{7}, 1.5L, 7},
        {{2, 6}, 0, 2},       {{2, 6}, 0.5L, 4}, {{2, 6}, 1.5L, 6},
    };
    for (const Fall &f : faelle) {
        const TExtendedArray k = koeffizienten_von(f.werte);
        ASSERT_EQ(k.size(), 8u);
        EXPECT_NEAR(double(kubischerspline_wert(k, f.x)), double(f.y), 1e-15)
            << f.werte.size() << " Werte, x " << double(f.x);
    }
}

TEST(KubischerSpline, AusserhalbDesBereichs)
{
    const TExtendedArray k = koeffizienten_von({0, 1, 4, 9, 16});
    // Continued from the nearest segment instead of reading past the coefficients.
    EXPECT_TRUE(std::isfinite(double(kubischerspline_wert(k, 4))));
    EXPECT_TRUE(std::isfinite(double(kubischerspline_wert(k, 1e6L))));
    EXPECT_TRUE(std::isfinite(double(kubischerspline_wert(k, -3))));
    kubischerspline_wert(k, std::nanl("")); // reads segment 0
    EXPECT_EQ(kubischerspline_wert({}, 0.5L), 0);
}

} // namespace
