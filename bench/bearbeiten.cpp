// Edit commands on large drawings: duplicate search, multiple copies, send to back.
#include "editing/auswahl.h"
#include "editing/duplikate.h"
#include "editing/gruppieren.h"
#include "editing/mehrfachkopie.h"
#include "kernel/ansicht.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/fortschrittsfenster.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void leben()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

// Resets the selection, the store, the undo counters, a 1:1 view at the origin and the line style,
// so each benchmark starts from the same state.
void leeren()
{
    auswahl_aufheben();
    zeichnung_leeren();
    systemkern_init();
    undostufe = 1;
    hoechsteundostufe = 1;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    linienstil = 1;
    // The progress window's delay is set to 1 << 30 = 1 073 741 824 for every benchmark here.
    TFortschrittsfenster::verzoegerung = 1 << 30;
}

// anzahl lines on a grid; every tenth repeats the one before it, every twentieth reversed.
void linien(int64_t anzahl)
{
    leeren();
    for (int64_t k = 0; k < anzahl; ++k) {
        // Every tenth element takes the coordinates of the one before it. For example, k = 18 and
        // k = 19 both use q = 18, giving x = 180 and y = 0 + 18 % 7 = 4. Since 19 % 20 == 19, the
        // copy is also drawn reversed.
        const int64_t q = k % 10 == 9 ? k - 1 : k;
        const double x = double(q % 1000) * 10.0, y = double(q / 1000) * 3.0 + double(q % 7);
        if (k % 20 == 19)
            linie_anlegen(0, x + 8, y, x, y);
        else
            linie_anlegen(0, x, y, x + 8, y);
        leben();
    }
}

void kreise(int64_t anzahl)
{
    leeren();
    for (int64_t k = 0; k < anzahl; ++k) {
        // Same doubling as the lines. k = 9 repeats k = 8: centre (160, 0), radii 5 + 8 % 3 = 7
        // and 5.
        const int64_t q = k % 10 == 9 ? k - 1 : k;
        bogen_anlegen(0, double(q % 300) * 20.0, double(q / 300) * 20.0, 5 + double(q % 3), 5,
                      0, 360, 0);
        leben();
    }
}

void BM_doppelte_linien(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The drawing is rebuilt untimed before every search, so each timed search starts on a
        // fresh store.
        linien(state.range(0));
        state.ResumeTiming();
        benchmark::DoNotOptimize(duplikate_markieren(TDuplikatart::linien, 0, true));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_doppelte_linien)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_doppelte_kreise(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        kreise(state.range(0));
        state.ResumeTiming();
        benchmark::DoNotOptimize(duplikate_markieren(TDuplikatart::kreise, 0, true));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_doppelte_kreise)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// 10^6 lines, 10^4 of them selected.
void auswahl_in_linien()
{
    leeren();
    for (int64_t k = 0; k < 1000000; ++k) {
        const double x = double(k % 1000) * 10.0, y = double(k / 1000) * 10.0;
        linie_anlegen(0, x, y, x + 8, y + 8);
        leben();
    }
    // Selects numbers 1, 101, 201, …, which is 10^4 of the 10^6 lines.
    for (int32_t i = 1; i <= objektanzahl; i += 100)
        auswahlmarke_setzen(i, 1);
    auswahlvorhanden = 1;
}

void BM_linear_99(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auswahl_in_linien();
        // The undo step is opened untimed, after the fresh drawing, so only the copy command
        // itself is measured.
        undoschritt_beginnen();
        state.ResumeTiming();
        auswahl_linearkopieren(99, 1, 1);
    }
}
BENCHMARK(BM_linear_99)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_radial_100(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auswahl_in_linien();
        undoschritt_beginnen();
        state.ResumeTiming();
        // 100 × 3.6 = 360. The point (5000, 5000) lies inside the 0–9998 square that the lines
        // span.
        auswahl_zirkularkopieren(0, 100, 3.6, 5000, 5000);
    }
}
BENCHMARK(BM_radial_100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_nach_hinten(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        leeren();
        for (int64_t k = 0; k < 100000; ++k) {
            // There are 100 rows of 1000 lines. Each line starts at (k % 1000, k / 1000) and ends
            // on y = 0.
            linie_anlegen(0, double(k % 1000), double(k / 1000), double(k % 1000) + 1, 0);
            leben();
        }
        // Selects every even number: 50 000 of the 100 000 lines, alternating with unselected
        // ones.
        for (int32_t i = 2; i <= objektanzahl; i += 2)
            auswahlmarke_setzen(i, 1);
        auswahlvorhanden = 1;
        state.ResumeTiming();
        nachhinten_bringen();
    }
}
BENCHMARK(BM_nach_hinten)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
