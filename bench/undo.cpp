// Undo steps over a large drawing: beginning a step (the purges run over every element) and
// copy-on-modify of a large selection.
#include "editing/auswahl.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// n live lines in step 1.
void zeichnung_aufbauen(int64_t n)
{
    linienliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    hoechsteundostufe = 1;
    undostufen = 50;
    werkzeugcode = 0;
    for (int64_t k = 0; k < n; ++k) {
        const double x = double(k % 1000);
        linie_anlegen(0, x, 0.0, x + 1.0, 1.0);
        undozustand_setzen(objektanzahl, 1);
        undotauschzustand_setzen(objektanzahl, 0);
    }
}

// Nothing to free: one pass over the states (and every 50th step the shift).
void BM_undoschritt_beginnen(benchmark::State &state)
{
    zeichnung_aufbauen(state.range(0));
    for (auto _ : state) {
        undoschritt_beginnen();
        benchmark::DoNotOptimize(objektanzahl);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_undoschritt_beginnen)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Every 100th element dead (10^4 runs scattered over the drawing): freed and the gaps closed.
void BM_undoschritt_mit_toten(benchmark::State &state)
{
    const int64_t n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        zeichnung_aufbauen(n);
        undoschritt_beginnen();
        for (int32_t i = 50; i <= objektanzahl; i += 100)
            undozustand_setzen(i, -1);
        state.ResumeTiming();
        undoschritt_beginnen();
        benchmark::DoNotOptimize(objektanzahl);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_undoschritt_mit_toten)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

// 10^4 selected elements in a drawing of 10^6: every 100th (10^4 runs), or one block.
void BM_aenderung_vorbereiten(benchmark::State &state)
{
    const int64_t n = 1000000;
    const bool verstreut = state.range(0) == 1;
    zeichnung_aufbauen(n);
    for (auto _ : state) {
        state.PauseTiming();
        if (objektanzahl > n + 200000)
            zeichnung_aufbauen(n);
        std::memset(auswahlmarken.data(), 0, auswahlmarken.size());
        int32_t gewaehlt = 0;
        for (int32_t i = verstreut ? 50 : 400000; i <= objektanzahl && gewaehlt < 10000;
             i += verstreut ? 100 : 1) {
            if (undozustand(i) > 0 && undozustand(i) <= undostufe) {
                auswahlmarken[size_t(i)] = 1;
                ++gewaehlt;
            }
        }
        letzteaenderungscode = -1;
        state.ResumeTiming();
        aenderung_vorbereiten();
        benchmark::DoNotOptimize(objektanzahl);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_aenderung_vorbereiten)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("verstreut")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
