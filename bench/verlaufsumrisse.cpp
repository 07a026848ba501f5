// Where a two-outline gradient stored without its second count is split: an ordinary ring
// of n points and a hostile zigzag in which hardly any split gives simple outlines, and large
// rings one after the other as a file holds them. Then a drawing of such rings opened and
// saved, beside the same outlines as plain polygons, and copied to the clipboard.
#include "benchmain.h"

#include "editing/auswahl.h"
#include "files/symboldatei.h"
#include "files/verlaufsumrisse.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/dienste.h"
#include "windowfunctions/symboleinfuegen.h"

#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

#include <sys/resource.h>

namespace {

void setzen(size_t k, double x, double y)
{
    punktliste_platz(k + 1);
    punktlistex[k] = x;
    punktlistey[k] = y;
}

// Two concentric polygons of n / 2 corners each and the point the tool appends.
void ring(int n)
{
    const int h = n / 2;
    for (int k = 0; k < h; ++k) {
        const double w = 2 * M_PI * k / h;
        setzen(size_t(k), 100 * std::cos(w), 100 * std::sin(w));
        setzen(size_t(h + k), 40 * std::cos(w), 40 * std::sin(w));
    }
    setzen(size_t(2 * h), 40, 0);
}

void zickzack(int n)
{
    for (int k = 0; k < n; ++k)
        setzen(size_t(k), k % 2 ? 0.0 : 1000.0, double(k % 97));
}

void BM_Ring(benchmark::State &state)
{
    const int n = int(state.range(0));
    ring(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(zweiumrisse_teilen(n / 2 * 2 + 1));
}
BENCHMARK(BM_Ring)->Arg(16)->Arg(256)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);

// Rings of two outlines of n corners each, one after the other as in a file of many (which
// holds the working memory of the splits): each ring takes the memory the one before left.
// The work per point stays the same, so the time grows with the corners.
void BM_Ringe_nacheinander(benchmark::State &state)
{
    const int ecken = int(state.range(0));
    ring(2 * ecken);
    const TVerlaufsarbeit datei;
    int64_t arbeit = 0;
    const auto teilen = [&] {
        int64_t budget = verlaufsteilung_dateibudget;
        benchmark::DoNotOptimize(zweiumrisse_teilen(punktlistex.data(), punktlistey.data(), 2 * ecken + 1, budget));
        arbeit = verlaufsteilung_dateibudget - budget;
    };
    // The first ring of the file sets the memory up; the page faults counted are the others'.
    teilen();
    rusage vorher{}, nachher{};
    getrusage(RUSAGE_SELF, &vorher);
    for (auto _ : state)
        teilen();
    getrusage(RUSAGE_SELF, &nachher);
    state.counters["Einheiten je Punkt"] = double(arbeit) / (2 * ecken + 1);
    state.counters["Seitenfehler"] =
        benchmark::Counter(double(nachher.ru_minflt - vorher.ru_minflt), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Ringe_nacheinander)->Arg(10000)->Arg(12000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

void BM_Zickzack(benchmark::State &state)
{
    const int n = int(state.range(0));
    zickzack(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(zweiumrisse_teilen(n));
}
BENCHMARK(BM_Zickzack)->Arg(256)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);

// 100 rings of two outlines of ecken corners each, side by side: as gradients of value 7
// with both colour flags (option byte 157, no second count in the file), or each outline a
// plain polygon. Concentric, both starting at the same angle; or round rooms with a hole off
// centre whose first corner lies elsewhere, each room another way.
void ringe_bauen(int ecken, bool polygone, bool versetzt = false)
{
    zeichnung_leeren();
    systemkern_init();
    undostufe = 1;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    ebenennamen[1] = QStringLiteral("Ebene 1");
    unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    aktiveebene = 1;
    aktiveunterebene = 1;
    for (int r = 0; r < 100; ++r) {
        const double mx = 5000 + 250 * (r % 10), my = 5000 + 250 * (r / 10);
        for (int teil = 0; teil < 2; ++teil) {
            const double radius = teil == 0 ? 100 : 40;
            const size_t anfang = polygone ? 0 : size_t(teil * ecken);
            const bool loch = versetzt && teil == 1;
            const double versatz = loch ? 50 * std::sin(r) : 0, dreh = loch ? 1 + 0.37 * r : 0;
            const double sinn = versetzt && (r / 2) % 2 == 1 && teil == 1 ? -1 : 1;
            for (int k = 0; k < ecken; ++k) {
                const double w = dreh + sinn * 2 * M_PI * k / ecken;
                setzen(anfang + size_t(k), mx + versatz + radius * std::cos(w), my + radius * std::sin(w));
            }
            if (polygone) {
                punktanzahl = uint16_t(ecken);
                polygon_anlegen(0);
                undozustand_setzen(objektanzahl, undostufe);
                undotauschzustand_setzen(objektanzahl, 0);
            }
        }
        if (!polygone) {
            // The point the tool appends when the second outline ends.
            setzen(size_t(2 * ecken), punktlistex[size_t(2 * ecken - 1)], punktlistey[size_t(2 * ecken - 1)]);
            punktanzahl2 = uint16_t(2 * ecken + 1);
            punktanzahl = uint16_t(ecken);
            verlauf_anlegen(7, 0x0000FF, 0x00FF00, 1, 1);
            undozustand_setzen(objektanzahl, undostufe);
            undotauschzustand_setzen(objektanzahl, 0);
        }
    }
}

void ringe_laden(benchmark::State &state, bool polygone, bool versetzt = false)
{
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    const int ecken = int(state.range(0));
    ringe_bauen(ecken, polygone, versetzt);
    const int32_t anzahl = objektanzahl;
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("ringe.kdz"));
    if (!zeichnungsdatei_schreiben(datei))
        state.SkipWithError("nicht gespeichert");
    for (auto _ : state) {
        zuladen = 0;
        zeichnungsdatei_lesen(datei);
        if (objektanzahl != anzahl)
            state.SkipWithError("nicht alles geladen");
    }
    state.counters["MB"] = double(QFileInfo(datei).size()) / 1e6;
}

void BM_Zeichnung_Verlaufsringe(benchmark::State &state) { ringe_laden(state, false); }
BENCHMARK(BM_Zeichnung_Verlaufsringe)->Arg(2000)->Arg(2150)->Unit(benchmark::kMillisecond);

void BM_Zeichnung_Polygonringe(benchmark::State &state) { ringe_laden(state, true); }
BENCHMARK(BM_Zeichnung_Polygonringe)->Arg(2000)->Arg(2150)->Unit(benchmark::kMillisecond);

// Round rooms with off-centre holes: the split of each takes work in proportion to its
// corners, as for the concentric rings.
void BM_Zeichnung_Raeume_Verlauf(benchmark::State &state) { ringe_laden(state, false, true); }
BENCHMARK(BM_Zeichnung_Raeume_Verlauf)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_Zeichnung_Raeume_Polygone(benchmark::State &state) { ringe_laden(state, true, true); }
BENCHMARK(BM_Zeichnung_Raeume_Polygone)->Arg(1024)->Unit(benchmark::kMillisecond);

// Saving the rings: the writer splits each gradient as the reader will, to store it so.
void ringe_speichern(benchmark::State &state, bool polygone)
{
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    ringe_bauen(int(state.range(0)), polygone);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("ringe.kdz"));
    for (auto _ : state)
        if (!zeichnungsdatei_schreiben(datei))
            state.SkipWithError("nicht gespeichert");
}

void BM_Zeichnung_Verlaufsringe_speichern(benchmark::State &state) { ringe_speichern(state, false); }
BENCHMARK(BM_Zeichnung_Verlaufsringe_speichern)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Zeichnung_Polygonringe_speichern(benchmark::State &state) { ringe_speichern(state, true); }
BENCHMARK(BM_Zeichnung_Polygonringe_speichern)->Arg(2000)->Unit(benchmark::kMillisecond);

// "Kopieren" of the 100 rings (corners of each outline; 1: the rooms with off-centre holes):
// the symbol bytes as "KDC-Format" and beside them the same bytes with each ring as it is.
// Beside it the symbol bytes alone, all the copy wrote before it carried the second format.
void ringe_waehlen(benchmark::State &state, bool versetzt)
{
    ringe_bauen(int(state.range(0)), false, versetzt);
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarke_setzen(i, 1);
}

void BM_Ringe_kopieren(benchmark::State &state)
{
    ringe_waehlen(state, state.range(1) != 0);
    for (auto _ : state) {
        if (!zwischenablagekopieren())
            state.SkipWithError("nicht kopiert");
    }
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    state.counters["MB"] = mime ? double(mime->data(QString::fromLatin1(kdcmimetyp)).size()) / 1e6 : 0;
}
BENCHMARK(BM_Ringe_kopieren)->Args({2000, 0})->Args({1024, 1})->Unit(benchmark::kMillisecond);

void BM_Ringe_Symboldaten(benchmark::State &state)
{
    ringe_waehlen(state, state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(symboldaten_erzeugen());
}
BENCHMARK(BM_Ringe_Symboldaten)->Args({2000, 0})->Args({1024, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_kern(argc, argv); }
