// The CAD import of large DXF drawings: 10^6 lines read and made into elements, and 10^5
// lines reached through 10^3 nested inserts. The same 10^6 lines also go through one dxflib
// reader alone (into an adapter that keeps nothing) and through the reader into the model
// (which reads a large file in parts at once), so the import's time splits into its steps.
// For comparison, ezdxf's readfile takes the same file (measured by hand: /usr/bin/python3 -c
// "import ezdxf; ezdxf.readfile(...)").
#include "benchmain.h"
#include "exchange/dwg2007.h"
#include "exchange/dxfleser.h"
#include "exchange/symbolkonverter.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/einlesezustand.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <cstdlib>
#include <string>

namespace {

// Appends one DXF group: the group code on one line and its value on the next, each ended by a
// newline.
void gruppe(std::string &s, int code, const std::string &wert)
{
    s += std::to_string(code);
    s += '\n';
    s += wert;
    s += '\n';
}

// Writes a LINE entity on layer ebene (group 8) from (x1, y1) to (x2, y2); std::to_string writes
// six decimals, so 0.8 becomes "0.800000".
void linie(std::string &s, double x1, double y1, double x2, double y2, const char *ebene)
{
    gruppe(s, 0, "LINE");
    gruppe(s, 8, ebene);
    gruppe(s, 10, std::to_string(x1));
    gruppe(s, 20, std::to_string(y1));
    gruppe(s, 11, std::to_string(x2));
    gruppe(s, 21, std::to_string(y2));
}

// Writes an INSERT of the named block (group 2) on layer "0" at (x, y), with no scale or rotation
// groups.
void einfuegung(std::string &s, const char *block, double x, double y)
{
    gruppe(s, 0, "INSERT");
    gruppe(s, 8, "0");
    gruppe(s, 2, block);
    gruppe(s, 10, std::to_string(x));
    gruppe(s, 20, std::to_string(y));
}

// Builds the whole file in memory and writes it in one call. A BLOCKS section is written only when
// bloecke is non-empty; ENTITIES and EOF always follow. If the file cannot be opened, nothing is
// written and the path is still returned.
QString schreiben(const QTemporaryDir &ordner, const char *name, const std::string &bloecke, const std::string &elemente)
{
    std::string s;
    if (!bloecke.empty()) {
        gruppe(s, 0, "SECTION");
        gruppe(s, 2, "BLOCKS");
        s += bloecke;
        gruppe(s, 0, "ENDSEC");
    }
    gruppe(s, 0, "SECTION");
    gruppe(s, 2, "ENTITIES");
    s += elemente;
    gruppe(s, 0, "ENDSEC");
    gruppe(s, 0, "EOF");
    const QString pfad = ordner.filePath(QString::fromLatin1(name));
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(s.data(), qint64(s.size()));
    return pfad;
}

// Wraps inhalt in BLOCK … ENDBLK with base point (0, 0) and flags 0; the block name is written
// both as group 2 and as group 3.
void block(std::string &s, const char *name, const std::string &inhalt)
{
    gruppe(s, 0, "BLOCK");
    gruppe(s, 8, "0");
    gruppe(s, 2, name);
    gruppe(s, 70, "0");
    gruppe(s, 10, "0");
    gruppe(s, 20, "0");
    gruppe(s, 3, name);
    s += inhalt;
    gruppe(s, 0, "ENDBLK");
}

// The drawing, undo and layer model are reset with timing paused, so only the import itself is
// timed. objektanzahl is read after the loop, so the counter shows the element count of the last
// import.
void importlauf(benchmark::State &state, const QString &datei)
{
    for (auto _ : state) {
        state.PauseTiming();
        zeichnung_leeren();
        undo_zuruecksetzen();
        undostufe = 1;
        ebenenmodell_zuruecksetzen();
        pixelgroesse = 1;
        state.ResumeTiming();
        dwg2007dialog().importieren(datei);
        importlaeuft = 0;
    }
    state.counters["Elemente"] = double(objektanzahl);
}

// The folder and the file are function-local statics: the file is generated on the first call,
// shared by the three benchmarks below, and the folder lives until the program exits.
const QString &millionen_linien()
{
    static QTemporaryDir ordner;
    static const QString datei = [] {
        std::string e;
        // Reserves 100 MiB (100 << 20 bytes) up front, so the string does not reallocate as the
        // lines are appended.
        e.reserve(size_t(100) << 20);
        for (int k = 0; k < 1000000; ++k) {
            // Lines are laid out 1000 to a row: k = 1234 starts at (234, 1) and ends at (234.8,
            // 1.5). Every seventh line (k % 7 == 0) goes on "Mittellinie" and the rest on
            // "Kontur".
            const double x = k % 1000, y = k / 1000;
            linie(e, x, y, x + 0.8, y + 0.5, k % 7 ? "Kontur" : "Mittellinie");
        }
        return schreiben(ordner, "linien.dxf", {}, e);
    }();
    return datei;
}

void BM_dxflib_allein(benchmark::State &state)
{
    // The path is converted once, outside the timed loop.
    const std::string datei = millionen_linien().toStdString();
    for (auto _ : state) {
        // The locale object, the adapter and the reader are built anew in each iteration, and
        // building them is timed together with the read.
        TDxfZahlenlocale locale;
        DL_CreationAdapter nichts;
        DL_Dxf dxf;
        benchmark::DoNotOptimize(dxf.in(datei, &nichts));
    }
}
BENCHMARK(BM_dxflib_allein)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_dxf_modell(benchmark::State &state)
{
    const QString &datei = millionen_linien();
    for (auto _ : state) {
        TDxfZeichnung z;
        QString fehler;
        benchmark::DoNotOptimize(dxf_lesen(datei, z, fehler));
        // Emptying the model by assigning an empty drawing is kept out of the measured time.
        state.PauseTiming();
        z = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_dxf_modell)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_dxf_millionen_linien(benchmark::State &state)
{
    const QString &datei = millionen_linien();
    // When KORVIDA_BENCH_DATEI is set to any value, the path of the generated file is printed to
    // stdout.
    if (std::getenv("KORVIDA_BENCH_DATEI"))
        std::printf("%s\n", qPrintable(datei));
    importlauf(state, datei);
}
BENCHMARK(BM_dxf_millionen_linien)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_dxf_verschachtelte_einfuegungen(benchmark::State &state)
{
    static QTemporaryDir ordner;
    // Built once on the first run. It holds 100 inserts × 10 inserts × 100 lines = 10^5 lines
    // reached through the blocks.
    static const QString datei = [] {
        // 100 lines in a block, ten of those in a second, a hundred of the second in the model.
        std::string innen, mitte, bloecke, e;
        for (int k = 0; k < 100; ++k)
            linie(innen, k, 0, k + 0.5, 1, "0");
        // The ten inserts of "Innen" are stacked 2 units apart in y, at y = 0 to 18.
        for (int k = 0; k < 10; ++k)
            einfuegung(mitte, "Innen", 0, k * 2);
        // "Innen" is written before "Mitte", so the block that Mitte refers to comes first in the
        // BLOCKS section.
        block(bloecke, "Innen", innen);
        block(bloecke, "Mitte", mitte);
        // The model's 100 inserts of "Mitte" lie on a 10 × 10 grid spaced 120 by 25; k = 37 lands
        // at (840, 75).
        for (int k = 0; k < 100; ++k)
            einfuegung(e, "Mitte", (k % 10) * 120, (k / 10) * 25);
        return schreiben(ordner, "bloecke.dxf", bloecke, e);
    }();
    importlauf(state, datei);
}
BENCHMARK(BM_dxf_verschachtelte_einfuegungen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_kern(argc, argv); }
