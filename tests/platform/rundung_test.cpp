// Rounding as the stored files and numeric examples expect it: halves to even.
#include "platform/rundung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct RundungsFall {
    double wert;
    int64_t gerundet;
};

TEST(Rundung, HalbeZurGeradenZahl)
{
    const RundungsFall faelle[] = {
        {2.5, 2},   {3.5, 4},   {-2.5, -2}, {0.5, 0},    {1.5, 2},   {-0.5, 0},
        {-1.5, -2}, {2.4, 2},   {2.6, 3},   {-2.6, -3},  {0.0, 0},   {1e15 + 0.5, 1000000000000000},
        {7.0, 7},   {-3.49, -3}};
    for (const auto &f : faelle)
        EXPECT_EQ(Round(f.wert), f.gerundet) << f.wert;
}

TEST(Rundung, NanUndUeberlauf)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t min = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(Round(nan), 0);
    EXPECT_EQ(Trunc(nan), 0);
    const RundungsFall faelle[] = {{1e19, max}, {1e300, max}, {inf, max},
                                   {-1e19, min}, {-1e300, min}, {-inf, min}};
    for (const auto &f : faelle) {
        EXPECT_EQ(Round(f.wert), f.gerundet) << f.wert;
        EXPECT_EQ(Trunc(f.wert), f.gerundet) << f.wert;
    }
    // The largest double below 2^63 still converts exactly.
    const double gross = std::nextafter(9.2233720368547758e18, 0.0);
    EXPECT_EQ(Round(gross), int64_t(gross));
}

TEST(Rundung, AbschneidenUndTeile)
{
    struct Fall {
        double wert;
        int64_t trunc;
        double ganz;
        double bruch;
    };
    const Fall faelle[] = {{2.7, 2, 2.0, 0.7}, {-2.7, -2, -2.0, -0.7}, {0.3, 0, 0.0, 0.3},
                           {-0.3, 0, -0.0, -0.3}, {5.0, 5, 5.0, 0.0}};
    for (const auto &f : faelle) {
        EXPECT_EQ(Trunc(f.wert), f.trunc) << f.wert;
        EXPECT_DOUBLE_EQ(Int(f.wert), f.ganz) << f.wert;
        EXPECT_NEAR(Frac(f.wert), f.bruch, 1e-12) << f.wert;
    }
}

} // namespace
