// B-spline points from the knot window and the basis values.
#include "kernel/bspline.h"

#include "kernel/punktliste.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<long double> basis(int32_t n, int32_t k, double t)
{
    knotenvektor_init(n, k, t);
    splinebasis(n, k, t);
    return {splinebasiswerte.begin(), splinebasiswerte.begin() + k};
}

TEST(BSpline, Beispiele)
{
    struct Fall {
        int32_t n, k;
        double t;
        std::vector<int32_t> knoten;
        std::vector<double> werte;
    };
    const Fall faelle[] = {
        {5, 3, 0, {0, 0, 0, 1, 2, 3}, {1, 0, 0}},
        {5, 3, 0.5, {0, 0, 0, 1, 2, 3}, {0.25, 0.625, 0.125}},
        {5, 3, 2.5, {0, 1, 2, 3, 4, 4}, {0.125, 0.75, 0.125}},
        {5, 3, 3.5, {1, 2, 3, 4, 4, 4}, {0.125, 0.625, 0.25}},
        {5, 4, 1.5, {0, 0, 0, 1, 2, 3, 3, 3}, {0.03125, 0.46875, 0.46875, 0.03125}},
        {6, 6, 1, {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2}, {0.0625, 0.25, 0.375, 0.25, 0.0625, 0}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "n " << f.n << " k " << f.k << " t " << f.t);
        const std::vector<long double> w = basis(f.n, f.k, f.t);
        EXPECT_EQ(std::vector<int32_t>(splineknoten.begin(), splineknoten.begin() + 2 * f.k), f.knoten);
        for (size_t i = 0; i < f.werte.size(); ++i)
            EXPECT_NEAR(double(w[i]), f.werte[i], 1e-15) << "N" << i;
    }
}

TEST(BSpline, PunktAusDenGewichten)
{
    // Control points 1..5 and the copy of the last behind them.
    const double xs[] = {0, 10, 20, 30, 40, 40}, ys[] = {0, 5, -5, 5, 0, 0};
    for (int i = 0; i < 6; ++i) {
        punktlistex[size_t(i)] = xs[i];
        punktlistey[size_t(i)] = ys[i];
    }
    struct Fall {
        double t, x, y;
    };
    const Fall faelle[] = {
        {0, 0, 0},                                  // starts at control point 1
        {0.5, 0.625 * 10 + 0.125 * 20, 0.625 * 5 - 0.125 * 5},
        {2.5, 0.125 * 20 + 0.75 * 30 + 0.125 * 40, -0.625 + 3.75},
        {3.5, 0.125 * 30 + 0.625 * 40 + 0.25 * 40, 0.625},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "t " << f.t);
        basis(5, 3, f.t);
        double x = -1, y = -1;
        splinepunkt(5, 3, f.t, x, y);
        EXPECT_NEAR(x, f.x, 1e-12);
        EXPECT_NEAR(y, f.y, 1e-12);
    }
}

// The open uniform B-spline basis over n + 1 control points by the Cox–de Boor recursion on
// the whole knot vector: k zeros, 1 .. n − k + 1, then k times n − k + 2.
long double cox_de_boor(const std::vector<long double> &knoten, size_t i, int d, long double t)
{
    if (d == 1)
        return (knoten[i] <= t && t < knoten[i + 1]) ? 1.0L : 0.0L;
    long double wert = 0;
    const long double a = knoten[i + size_t(d) - 1] - knoten[i];
    if (a != 0)
        wert += (t - knoten[i]) / a * cox_de_boor(knoten, i, d - 1, t);
    const long double b = knoten[i + size_t(d)] - knoten[i + 1];
    if (b != 0)
        wert += (knoten[i + size_t(d)] - t) / b * cox_de_boor(knoten, i + 1, d - 1, t);
    return wert;
}

TEST(BSpline, GegenCoxDeBoor)
{
    for (int32_t n = 2; n <= 9; ++n) {
        for (int32_t k = 2; k <= n; ++k) {
            const int32_t punkte = n + 1;
            std::vector<long double> knoten;
            for (int32_t i = 0; i < k; ++i)
                knoten.push_back(0);
            for (int32_t i = 1; i <= punkte - k; ++i)
                knoten.push_back(i);
            for (int32_t i = 0; i < k; ++i)
                knoten.push_back(n - k + 2);
            const double ende = std::min(n - k + 2, n - 1);
            for (double t = 0; t < ende; t += 0.0625) {
                SCOPED_TRACE(testing::Message() << "n " << n << " k " << k << " t " << t);
                const std::vector<long double> w = basis(n, k, t);
                const int32_t ganz = int32_t(std::trunc(t));
                long double summe = 0;
                for (int32_t i = 0; i < punkte; ++i) {
                    const long double erwartet = cox_de_boor(knoten, size_t(i), k, t);
                    const long double wert = (i >= ganz && i < ganz + k) ? w[size_t(i - ganz)] : 0.0L;
                    EXPECT_NEAR(double(wert), double(erwartet), 1e-15) << "N" << i;
                    summe += wert;
                }
                EXPECT_NEAR(double(summe), 1.0, 1e-15);
            }
        }
    }
}

TEST(BSpline, UngueltigeOrdnungAendertNichts)
{
    basis(5, 3, 0.5);
    const std::vector<int32_t> knoten = splineknoten;
    const std::vector<long double> werte = splinebasiswerte;
    for (int32_t k : {1, 0, -4, 70000}) {
        knotenvektor_init(5, k, 0.5);
        splinebasis(5, k, 0.5);
        EXPECT_EQ(splineknoten, knoten) << k;
        EXPECT_EQ(splinebasiswerte, werte) << k;
        double x = -1, y = -1;
        splinepunkt(5, k, 0.5, x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    }
}

TEST(BSpline, ParameterAusserhalbLiestNichtsUeberDieListe)
{
    // Far beyond the list: no point is read, nothing is written out of range.
    for (double t : {-5.0, 1e7, 1e12, std::nan("")}) {
        knotenvektor_init(5, 3, t);
        splinebasis(5, 3, t);
        double x = -1, y = -1;
        splinepunkt(5, 3, t, x, y);
        EXPECT_TRUE(std::isfinite(x) || std::isnan(t)) << t;
    }
}

} // namespace
