// The element store: creating a large drawing of lines.
#include "editing/auswahl.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// Bytes the heap has handed out, mapped blocks included.
double heapbytes()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

// 10^5 and 10^6 lines with the current attributes, as an import or a hatch explosion makes
// them. Below one growth step (65,535) the store holds a step whatever the count.
void BM_linien_anlegen(benchmark::State &state)
{
    const int64_t anzahl = state.range(0);
    double vorher = 0;
    for (auto _ : state) {
        state.PauseTiming();
        linienliste.alle_freigeben();
        kern_zuruecksetzen();
        undostufe = 1;
        vorher = heapbytes();
        state.ResumeTiming();
        for (int64_t k = 0; k < anzahl; ++k) {
            const double x = double(k % 1000);
            linie_anlegen(0, x, 0.0, x + 1.0, 1.0);
            undozustand_setzen(objektanzahl, undostufe);
            undotauschzustand_setzen(objektanzahl, 0);
        }
        benchmark::DoNotOptimize(objektanzahl);
    }
    state.SetItemsProcessed(state.iterations() * anzahl);
    // What the store holds per line: records, record table and the per-element arrays.
    state.counters["Bytes_je_Linie"] = (heapbytes() - vorher) / double(anzahl);
}
BENCHMARK(BM_linien_anlegen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
