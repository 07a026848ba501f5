// The element store: creating a large drawing of lines.
#include "editing/auswahl.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"

#include <benchmark/benchmark.h>

namespace {

void leeren()
{
    linienliste.alle_freigeben();
    systemkern_init();
}

// 10^6 lines with the current attributes, as an import or a hatch explosion makes them.
void BM_linien_anlegen(benchmark::State &state)
{
    const int64_t anzahl = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        leeren();
        undostufe = 1;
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
}
BENCHMARK(BM_linien_anlegen)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
