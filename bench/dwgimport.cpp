// DWG reading: a z88 drawing through node and LibreDWG into the model (the child's start and
// the WebAssembly compile dominate), and the lines half alone with 10^5 entities.
#include "exchange/cadleser.h"
#include "exchange/dwgleser.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

void BM_DwgZ88(benchmark::State &state)
{
    const QString datei = QStringLiteral("/usr/share/z88/b16step5.dwg");
    // The benchmark is skipped when the sample drawing is absent or dwg_skript() returns an empty
    // path.
    if (!QFileInfo::exists(datei) || dwg_skript().isEmpty()) {
        state.SkipWithError("z88-data, node oder resources/dwg/node_modules fehlen");
        return;
    }
    // Each iteration runs a complete dwg_lesen; the first failure reports its message and ends the
    // benchmark.
    for (auto _ : state) {
        TDxfZeichnung z;
        QString fehler;
        if (!dwg_lesen(datei, z, fehler)) {
            state.SkipWithError(fehler.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(z.elemente.size());
    }
}
BENCHMARK(BM_DwgZ88)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DwgZeilen(benchmark::State &state)
{
    // The JSON lines are built once, outside the timing: a header, 100,000 records alternating
    // text (even i) and line (odd i), and an end record. For example, i = 1001 is a line on
    // "Kontur" from (1, 1) to (12.5, 1).
    QByteArray zeilen = R"({"t":"kopf","ver":"AC1018","einh":4,"pd":0})" "\n";
    for (int i = 0; i < 100000; ++i) {
        const QByteArray x = QByteArray::number(i % 1000), y = QByteArray::number(i / 1000);
        if (i % 2)
            zeilen += R"({"t":"e","a":"linie","l":"Kontur","c":256,"lw":-1,"p":[)" + x + "," + y + ",12.5," + y + "]}\n";
        else
            zeilen += R"({"t":"e","a":"text","l":"0","c":256,"lw":-1,"m":[)" + x + "," + y + R"(],"ap":[0,0],"txt":"P )" + x
                      + R"(","h":2,"wi":0,"bf":1,"ha":0,"va":0,"st":"STANDARD"})" "\n";
    }
    zeilen += R"({"t":"ende"})" "\n";
    for (auto _ : state) {
        TDxfZeichnung z;
        QString fehler;
        benchmark::DoNotOptimize(dwg_zeilen_lesen(zeilen, z, fehler));
    }
    // Bytes processed let the report show the parsing throughput of the line stream.
    state.SetBytesProcessed(int64_t(state.iterations()) * zeilen.size());
}
BENCHMARK(BM_DwgZeilen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The QCoreApplication exists for the whole run, before any benchmark starts.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
