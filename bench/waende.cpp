// The wall intersection of one layer with 10^2, 10^3 and 10^4 wall pieces laid out as a grid
// of crossing walls or at random, against the 2001 ms budget of its cutting steps: the time of
// a run and whether the cutting finished (no piece left uncut for lack of time).
#include "dimensions/wandverschnitt.h"
#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/dienste.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

void stempeln()
{
    undozustand_setzen(objektanzahl, 1);
    undotauschzustand_setzen(objektanzahl, 0);
}

// One piece as the wall tool makes it, centre (x1, y1)..(x2, y2), thickness t.
void stueck(double x1, double y1, double x2, double y2, double t)
{
    const double l = std::hypot(x2 - x1, y2 - y1);
    const double ox = -(y2 - y1) / l * t / 2, oy = (x2 - x1) / l * t / 2;
    neuergruppenname = QStringLiteral("Mauerlinien");
    gruppenanfang_anlegen();
    stempeln();
    mauerlinie_anlegen(0, x1 + ox, y1 + oy, x2 + ox, y2 + oy);
    stempeln();
    mauerlinie_anlegen(0, x1 - ox, y1 - oy, x2 - ox, y2 - oy);
    stempeln();
    mauerlinie_anlegen(0, x1, y1, x2, y2);
    stempeln();
    const double p[6][2] = {{x1 + ox, y1 + oy}, {x2 + ox, y2 + oy}, {x2, y2},
                            {x2 - ox, y2 - oy}, {x1 - ox, y1 - oy}, {x1, y1}};
    for (size_t k = 0; k < 6; ++k) {
        punktlistex[k] = p[k][0];
        punktlistey[k] = p[k][1];
    }
    punktanzahl = 6;
    linienstil = -1;
    polygon_anlegen(0);
    linienstil = 1;
    stempeln();
    gruppenende_anlegen();
    stempeln();
}

enum { gitter, zufall };

void aufbauen(int64_t n, int64_t art)
{
    linienliste.alle_freigeben();
    polygonliste.alle_freigeben();
    gruppenliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    hoechsteundostufe = 1;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    aktiveebene = 1;
    punktliste_platz(8);
    if (art == gitter) {
        // Half the pieces horizontal, half vertical, each crossing the other half's pieces
        // next to it: rows of short walls that cross in a lattice.
        const int64_t seite = std::max<int64_t>(1, int64_t(std::sqrt(double(n) / 2)));
        for (int64_t k = 0; k < n; ++k) {
            const int64_t i = (k / 2) % seite, j = (k / 2) / seite;
            const double x = 100.0 * double(i), y = 100.0 * double(j);
            if (k % 2 == 0)
                stueck(x - 10, y, x + 110, y, 10);
            else
                stueck(x, y - 10, x, y + 110, 10);
        }
    } else {
        std::mt19937 z(5);
        const double weite = 100 * std::sqrt(double(n));
        std::uniform_real_distribution<double> ort(0, weite), lang(40, 200), winkel(0, 6.283);
        for (int64_t k = 0; k < n; ++k) {
            const double x = ort(z), y = ort(z), l = lang(z), w = winkel(z);
            stueck(x, y, x + l * std::cos(w), y + l * std::sin(w), 10);
        }
    }
}

// Whether the cutting of the last run finished: a run with an unbounded clock gives the same
// edge count.
int32_t kanten()
{
    int32_t n = 0;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        n += objektart(i) == art_mauerkante;
    return n;
}

void BM_waendeverschneiden(benchmark::State &state)
{
    aufbauen(state.range(0), state.range(1));
    waendeverschneiden(1);
    const int32_t mit_budget = kanten();
    uhr_setzen([] { return uint32_t(0); });
    waendeverschneiden(1);
    const int32_t ohne_budget = kanten();
    uhr_setzen(nullptr);
    for (auto _ : state) {
        waendeverschneiden(1);
        benchmark::DoNotOptimize(objektanzahl);
    }
    state.counters["fertig"] = mit_budget == ohne_budget ? 1 : 0;
    state.counters["kanten"] = ohne_budget;
}
BENCHMARK(BM_waendeverschneiden)
    ->ArgNames({"stuecke", "zufall"})
    ->Args({100, gitter})
    ->Args({1000, gitter})
    ->Args({10000, gitter})
    ->Args({100, zufall})
    ->Args({1000, zufall})
    ->Args({10000, zufall})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
