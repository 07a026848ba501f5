// The earlier products' drawings: DVG and KVG files of 10^6 element records, and a DVG file of
// 10^4 and 10^5 one-line groups, checked and read as the open commands do (check pass, then the
// read into an emptied store).
#include "../tests/exchange/altformatbau.h"
#include "qtbench.h"

#include "editing/auswahl.h"
#include "exchange/altformate.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/dienste.h"

#include <benchmark/benchmark.h>

namespace {

// Mostly lines, with colour and pen changes, arcs and polygons between them, and one text in a
// hundred elements (a flowing-text record is some 12 KB in the store; texts at one in ten
// spend most of the time there).
QByteArray dvg_bauen(int64_t anzahl)
{
    TDvgBau b;
    b.kopf();
    for (int64_t k = 0; k < anzahl; ++k) {
        const double x = double(k % 200), y = double(k / 200 % 150);
        if (k % 100 == 0) {
            b.farbe(uint8_t(k), 0, 0);
            b.op(66);
            b.byte(uint8_t(1 + k / 100 % 4));
        }
        if (k % 100 == 99)
            b.text(x, y, "Text");
        else if (k % 10 == 7)
            b.bogen(x, y, 3, 2, 0, 1800);
        else if (k % 10 == 8)
            b.punktsatz(103, {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
        else
            b.linie(x, y, x + 1, y + 1);
    }
    return b.d;
}

QByteArray kvg_bauen(int64_t anzahl)
{
    TKvgBau b;
    b.kopf();
    for (int64_t k = 0; k < anzahl; ++k) {
        const double x = double(k % 200), y = double(k / 200 % 150);
        if (k % 100 == 0) {
            b.tag('C');
            b.p.long32(int32_t(k % 255));
            b.tag('P');
            b.p.byte(uint8_t(1 + k / 100 % 4));
        }
        if (k % 100 == 99)
            b.text(x, y, 3.5f, 0, 0, 0, 0, QStringLiteral("Text"), QStringLiteral("Arial"));
        else if (k % 10 == 7)
            b.bogen(x, y, 3, 2, 0, 180, 0);
        else if (k % 10 == 8)
            b.punkte('F', {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
        else
            b.linie('L', x, y, x + 1, y + 1);
    }
    b.ende();
    return b.p.daten;
}

// Checks and reads daten (elemente element records) into an emptied store, each time anew.
void laden_messen(benchmark::State &state, const QByteArray &daten, bool kvg, int64_t elemente)
{
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    for (auto _ : state) {
        state.PauseTiming();
        zeichnung_leeren();
        undo_zuruecksetzen();
        state.ResumeTiming();
        const bool lesbar = kvg ? kvgdaten_lesbar(daten, QString()) : dvgdaten_lesbar(daten);
        if (!lesbar) {
            state.SkipWithError("nicht lesbar");
            break;
        }
        if (kvg)
            kvgladen(daten, QString());
        else
            dvgladen(daten);
        if (objektanzahl != elemente)
            state.SkipWithError("nicht alles geladen");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["MB"] = double(daten.size()) / 1e6;
}

template <bool kvg>
void BM_laden(benchmark::State &state)
{
    laden_messen(state, kvg ? kvg_bauen(state.range(0)) : dvg_bauen(state.range(0)), kvg, state.range(0));
}
BENCHMARK_TEMPLATE(BM_laden, false)->Name("BM_dvg_laden")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_TEMPLATE(BM_laden, true)->Name("BM_kvg_laden")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One-line groups side by side: each group takes its extents from its own members, so reading
// grows with the number of groups as with lines.
void BM_dvg_gruppen_laden(benchmark::State &state)
{
    TDvgBau b;
    b.kopf();
    for (int64_t k = 0; k < state.range(0); ++k) {
        const double x = double(k % 200), y = double(k / 200 % 150);
        b.gruppe(x, y, x + 1, y + 1, 1);
        b.linie(x, y, x + 1, y + 1);
        b.gruppenende();
    }
    laden_messen(state, b.d, false, 3 * state.range(0));
}
BENCHMARK(BM_dvg_gruppen_laden)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The check pass alone (the part of opening that touches nothing).
template <bool kvg>
void BM_pruefen(benchmark::State &state)
{
    const QByteArray daten = kvg ? kvg_bauen(state.range(0)) : dvg_bauen(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(kvg ? kvgdaten_lesbar(daten, QString()) : dvgdaten_lesbar(daten));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_pruefen, false)->Name("BM_dvg_pruefen")->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_TEMPLATE(BM_pruefen, true)->Name("BM_kvg_pruefen")->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
