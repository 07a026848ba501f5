// The readers of HP-GL, SVG and CGM on drawings of 10^6 vectors: 10^4 pen-down runs (paths,
// polylines) of 100 vectors each, as plotter drivers and drawing programs write them.
#include "benchhilfen.h"

#include "exchange/cadleser.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

// 10^4 runs × 100 vectors give the 10^6 vectors per drawing.
constexpr int laeufe = 10000;
constexpr int vektoren = 100;

// Each run lifts the pen to a random start (PU) and then draws 100 absolute points in one PD
// command. The points are separated by commas and the last one is ended by ";".
QByteArray hpgl_text()
{
    Zufall z;
    QByteArray t = "IN;SP1;";
    // The reserve estimates about 12 bytes per vector; QByteArray grows past it if the text needs
    // more.
    t.reserve(12 * laeufe * vektoren);
    for (int l = 0; l < laeufe; ++l) {
        t += "PU" + QByteArray::number(z() % 40000) + "," + QByteArray::number(z() % 30000) + ";PD";
        for (int v = 0; v < vektoren; ++v) {
            t += QByteArray::number(z() % 40000) + "," + QByteArray::number(z() % 30000);
            t += v + 1 < vektoren ? "," : ";";
        }
        // After every thousandth run the pen changes: l = 999 selects SP2, l = 6999 selects SP8,
        // and l = 7999 wraps to 1 + 8 % 8 = SP1.
        if (l % 1000 == 999)
            t += "SP" + QByteArray::number(1 + l / 1000 % 8) + ";";
    }
    return t;
}

// The same runs polyline-encoded (relative, base 64).
QByteArray hpgl_pe()
{
    // Encodes one signed number. The sign goes into the lowest bit, then base-64 digits are
    // written lowest first. The final digit is offset by 191 (bytes 191–254) and the others by 63
    // (bytes 63–126). Examples: v = −3 gives w = 7, a single byte 198; v = 100 gives w = 200,
    // digits 8 then 3, bytes 71 and 194.
    auto zahl = [](QByteArray &t, int64_t v) {
        uint64_t w = v < 0 ? (uint64_t(-v) << 1) | 1 : uint64_t(v) << 1;
        do {
            const int ziffer = int(w % 64);
            w /= 64;
            t.append(char(w == 0 ? 191 + ziffer : 63 + ziffer));
        } while (w != 0);
    };
    Zufall z;
    QByteArray t = "IN;SP1;";
    for (int l = 0; l < laeufe; ++l) {
        t += "PE<=";
        // Each run opens its own PE command. The first pair written is the random start; the 100
        // pairs after it are offsets from −200 to 199 (z() % 400 − 200).
        zahl(t, z() % 40000);
        zahl(t, z() % 30000);
        for (int v = 0; v < vektoren; ++v) {
            zahl(t, int64_t(z() % 400) - 200);
            zahl(t, int64_t(z() % 400) - 200);
        }
        t += ";";
    }
    return t;
}

// With vorlage, the paints come from a style sheet of 200 rules by class, type and descendant,
// as illustration programs write it, and the paths are grouped by the hundred.
QByteArray svg_text(bool vorlage = false)
{
    Zufall z;
    // The viewBox maps 4000 × 3000 units onto 400 mm × 300 mm, i.e. 0.1 mm per unit, which matches
    // the coordinate ranges drawn below.
    QByteArray t = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400mm\" height=\"300mm\" viewBox=\"0 0 4000 3000\">\n";
    if (vorlage) {
        t += "<style>\n";
        // Two rules per k make the 200 rules. For k = 3, ".st3" gets stroke "#178" (3·40 + 256 =
        // 376 = 0x178), and "g.e3 path" gets stroke-width 3 % 5 + 1 = 4.
        for (int k = 0; k < 100; ++k) {
            t += ".st" + QByteArray::number(k) + "{fill:none;stroke:#" + QByteArray::number(k * 40 + 256, 16) + ";stroke-miterlimit:10}\n";
            t += "g.e" + QByteArray::number(k) + " path{stroke-width:" + QByteArray::number(k % 5 + 1) + "}\n";
        }
        t += "</style>\n";
    }
    for (int l = 0; l < laeufe; ++l) {
        // A new group e0 … e99 starts every 100 paths. The previous group is closed first, except
        // at l = 0, and the last group is closed after the loop.
        if (vorlage && l % 100 == 0)
            t += (l ? "</g>" : "") + QByteArray("<g class=\"e") + QByteArray::number(l / 100) + "\">\n";
        if (vorlage)
            t += "<path class=\"st" + QByteArray::number(l % 100) + "\" d=\"M";
        else
            t += "<path stroke=\"#" + QByteArray::number(l % 4096 + 256, 16) + "\" fill=\"none\" d=\"M";
        // v runs from 0 through vektoren, so 101 points give 100 segments; the "L" after the first
        // point turns the rest into line-to commands.
        for (int v = 0; v <= vektoren; ++v) {
            t += " " + QByteArray::number(z() % 4000) + "," + QByteArray::number(z() % 3000);
            if (v == 0)
                t += " L";
        }
        t += "\"/>\n";
    }
    t += vorlage ? "</g></svg>\n" : "</svg>\n";
    return t;
}

// One rule of 20,000 "*" selectors over 100,000 declarations (0.94 MB) above a few shapes: each
// element matches the rule 20,000 times.
QByteArray svg_sternvorlage()
{
    QByteArray t = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"100mm\"><style>";
    // 19,999 "*," plus a closing "*" make the 20,000 selectors, and 100,000 copies of "fill:red;"
    // make the declarations.
    t += QByteArray("*,").repeated(19999) + "*{" + QByteArray("fill:red;").repeated(100000) + "}</style>";
    for (int i = 0; i < 10; ++i)
        t += "<rect x=\"" + QByteArray::number(i * 10) + "\" width=\"5\" height=\"5\" stroke=\"black\"/>";
    return t + "</svg>";
}

// Each iteration reads into a fresh drawing. A failed read reports the reader's message and stops
// the loop. The MB counter is the input size in units of 10^6 bytes.
void lesen(benchmark::State &state, bool (*leser)(const QByteArray &, TDxfZeichnung &, QString &), const QByteArray &daten)
{
    for (auto _ : state) {
        TDxfZeichnung z;
        QString fehler;
        if (!leser(daten, z, fehler)) {
            state.SkipWithError(fehler.toStdString().c_str());
            break;
        }
        // Passing the element data to DoNotOptimize keeps the read's result observable to the
        // optimizer.
        benchmark::DoNotOptimize(z.elemente.data());
    }
    state.counters["MB"] = double(daten.size()) / 1e6;
}

// The input is generated when the benchmark function starts, before its timed loop.
void BM_hpgl_lesen(benchmark::State &state) { lesen(state, hpgl_lesen, hpgl_text()); }
BENCHMARK(BM_hpgl_lesen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_hpgl_pe_lesen(benchmark::State &state) { lesen(state, hpgl_lesen, hpgl_pe()); }
BENCHMARK(BM_hpgl_pe_lesen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_svg_lesen(benchmark::State &state) { lesen(state, svg_lesen, svg_text()); }
BENCHMARK(BM_svg_lesen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_svg_stilvorlage_lesen(benchmark::State &state) { lesen(state, svg_lesen, svg_text(true)); }
BENCHMARK(BM_svg_stilvorlage_lesen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_svg_sternvorlage_lesen(benchmark::State &state) { lesen(state, svg_lesen, svg_sternvorlage()); }
BENCHMARK(BM_svg_sternvorlage_lesen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
