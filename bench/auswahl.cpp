// Picking and window selection on a drawing of 10^6 elements; the pick also on the A3 set,
// with the spatial index and with the plain walk.
#include "a3linien.h"
#include "editing/auswahl.h"
#include "editing/fensterauswahl.h"
#include "editing/trefferpruefung.h"
#include "kernel/ansicht.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/raumindex.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void leben()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

// 10^6 elements on a 1000 × 1000 grid of 10-unit cells over the world: eight lines, one
// circle and one filled polygon in every ten cells. 1:1 view at the origin (set again on
// every call: the A3 benchmarks leave theirs).
void zeichnung(int64_t anzahl)
{
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    if (gebautezeichnung == anzahl)
        return;
    linienliste.alle_freigeben();
    bogenliste.alle_freigeben();
    polygonliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    for (int64_t k = 0; k < anzahl; ++k) {
        const double x = double(k % 1000) * 10.0, y = double(k / 1000 % 1000) * 10.0;
        switch (k % 10) {
        case 8:
            linienstil = 1;
            bogen_anlegen(0, x + 5, y + 5, 4, 4, 0, 360, 0);
            break;
        case 9:
            linienstil = -1;
            punktlistex[0] = x + 1, punktlistey[0] = y + 1;
            punktlistex[1] = x + 9, punktlistey[1] = y + 1;
            punktlistex[2] = x + 5, punktlistey[2] = y + 9;
            punktanzahl = 3;
            polygon_anlegen(0);
            break;
        default:
            linienstil = 1;
            linie_anlegen(0, x + 1, y + 1 + double(k % 10), x + 9, y + 1 + double(k % 10));
            break;
        }
        leben();
    }
    linienstil = 1;
    gebautezeichnung = anzahl;
}

void BM_objekt_finden(benchmark::State &state)
{
    zeichnung(state.range(0));
    for (auto _ : state) {
        int32_t nr = 0;
        objekt_finden(5005, 5003, nr);
        benchmark::DoNotOptimize(nr);
    }
    state.SetItemsProcessed(state.iterations() * objektanzahl);
}
BENCHMARK(BM_objekt_finden)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A click anywhere on the A3 sheet seen whole (the selection toggled back untimed).
// Argument 2: 1 with the spatial index, 0 the plain walk.
void BM_finden_a3(benchmark::State &state)
{
    a3_linien_anlegen(state.range(0));
    a3_ansicht();
    raumindexaus = state.range(1) ? 0 : 1;
    raumindex_aktualisieren();
    Zufall z;
    int64_t gefunden = 0;
    for (auto _ : state) {
        int32_t nr = 0;
        objekt_finden(int32_t(z() % 1920), int32_t(z() % 1080), nr);
        state.PauseTiming();
        if (nr != 0) {
            ++gefunden;
            auswahlmarke_setzen(nr, 0);
            auswahlvorhanden = 0;
            raumindex_aktualisieren();
        }
        state.ResumeTiming();
    }
    raumindexaus = 0;
    state.counters["getroffen"] = double(gefunden) / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_finden_a3)
    ->ArgNames({"anzahl", "index"})
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A frame over a quarter of the world: about 250 000 elements selected, the ones on its
// edges part-marked.
void BM_fensterauswahl(benchmark::State &state)
{
    zeichnung(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(auswahlmarken.data(), 0, auswahlmarken.size());
        std::memset(teilmarken.data(), 0, teilmarken.size());
        state.ResumeTiming();
        fensterauswahl(2503, 2503, 7497, 7497);
        benchmark::DoNotOptimize(auswahlmarken.data());
    }
    state.SetItemsProcessed(state.iterations() * objektanzahl);
}
BENCHMARK(BM_fensterauswahl)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_kreuzauswahl(benchmark::State &state)
{
    zeichnung(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(auswahlmarken.data(), 0, auswahlmarken.size());
        state.ResumeTiming();
        kreuzauswahl(2503, 2503, 7497, 7497);
        benchmark::DoNotOptimize(auswahlmarken.data());
    }
    state.SetItemsProcessed(state.iterations() * objektanzahl);
}
BENCHMARK(BM_kreuzauswahl)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
