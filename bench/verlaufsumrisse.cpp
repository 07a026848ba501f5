// Where a two-outline gradient stored without its second count is split: an ordinary ring
// of n points and a hostile zigzag in which hardly any split gives simple outlines.
#include "files/verlaufsumrisse.h"
#include "kernel/punktliste.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void setzen(size_t k, double x, double y)
{
    punktliste_platz(k + 1);
    punktlistex[k] = x;
    punktlistey[k] = y;
}

// Two concentric polygons of n / 2 corners each and the point the tool appends.
void ring(int n)
{
    const int h = n / 2;
    for (int k = 0; k < h; ++k) {
        const double w = 2 * M_PI * k / h;
        setzen(size_t(k), 100 * std::cos(w), 100 * std::sin(w));
        setzen(size_t(h + k), 40 * std::cos(w), 40 * std::sin(w));
    }
    setzen(size_t(2 * h), 40, 0);
}

void zickzack(int n)
{
    for (int k = 0; k < n; ++k)
        setzen(size_t(k), k % 2 ? 0.0 : 1000.0, double(k % 97));
}

void BM_Ring(benchmark::State &state)
{
    const int n = int(state.range(0));
    ring(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(zweiumrisse_teilen(n / 2 * 2 + 1));
}
BENCHMARK(BM_Ring)->Arg(16)->Arg(256)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);

void BM_Zickzack(benchmark::State &state)
{
    const int n = int(state.range(0));
    zickzack(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(zweiumrisse_teilen(n));
}
BENCHMARK(BM_Zickzack)->Arg(256)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
