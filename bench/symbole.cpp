// Symbols: the catalogue of 500 symbol files, writing and reading a symbol of 10^4 elements
// (the clipboard's copy and paste are these two in memory), reading symbols of 10^4 and 10^5
// groups, and the bill of 10^4 groups.
#include "benchhilfen.h"
#include "qtbench.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "files/stueckliste.h"
#include "files/symboldatei.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "palettes/katalog.h"
#include "platform/dienste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void leeren()
{
    zeichnung_leeren();
    systemkern_init();
    undostufe = 1;
    ebenennamen[1] = QStringLiteral("Ebene 1");
    unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    aktiveebene = 1;
    aktiveunterebene = 1;
}

void stempeln()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

// n elements, lines with an arc, a text and a group now and then, all selected.
void symbol_bauen(int64_t n)
{
    leeren();
    Zufall z;
    for (int64_t k = 0; k < n; ++k) {
        const double x = z.zahl(0, 500), y = z.zahl(0, 300);
        if (k % 10 == 7) {
            bogen_anlegen(0, x, y, 5, 3, 0, 270, 0);
        } else if (k % 10 == 8) {
            text_anlegen(QStringLiteral("T%1").arg(k), QStringLiteral("Arial"), x, y, 3.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        } else {
            linie_anlegen(int32_t(k % 7), x, y, x + 10, y + 5);
        }
        stempeln();
    }
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarke_setzen(i, 1);
}

void BM_SymbolSchreiben(benchmark::State &state)
{
    symbol_bauen(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(symboldaten_erzeugen());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SymbolSchreiben)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reads the selection saved as a symbol into an empty drawing, each time anew.
void lesen_messen(benchmark::State &state)
{
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarke_setzen(i, 1);
    const QByteArray daten = symboldaten_erzeugen();
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    for (auto _ : state) {
        state.PauseTiming();
        leeren();
        state.ResumeTiming();
        benchmark::DoNotOptimize(symboldaten_lesen(daten, 14));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(daten.size());
}

void BM_SymbolLesen(benchmark::State &state)
{
    symbol_bauen(state.range(0));
    lesen_messen(state);
}
BENCHMARK(BM_SymbolLesen)->Arg(10000)->Unit(benchmark::kMillisecond);

// A symbol saved from a drawing of one-line groups side by side: each group takes its
// extents from its members once, so reading grows with the number of groups as with lines.
void BM_SymbolGruppenLesen(benchmark::State &state)
{
    leeren();
    for (int64_t k = 0; k < state.range(0); ++k) {
        gruppenanfang_anlegen();
        stempeln();
        const double x = double(k % 1000), y = double(k / 1000 % 1000);
        linie_anlegen(int32_t(k % 5), x, y, x + 1.0, y + 1.0);
        stempeln();
        gruppenende_anlegen();
        stempeln();
    }
    lesen_messen(state);
}
BENCHMARK(BM_SymbolGruppenLesen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Katalog(benchmark::State &state)
{
    QTemporaryDir ordner;
    symbol_bauen(20);
    const QByteArray daten = symboldaten_erzeugen();
    for (int k = 0; k < state.range(0); ++k) {
        QFile f(QDir(ordner.path()).filePath(QStringLiteral("symbol%1.kds").arg(k)));
        f.open(QIODevice::WriteOnly);
        f.write(daten);
    }
    for (auto _ : state) {
        int gezeigt = 0;
        for (const QString &datei : katalogdateien(ordner.path()))
            gezeigt += katalogvorschau(datei).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(gezeigt);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Katalog)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_Stueckliste(benchmark::State &state)
{
    leeren();
    for (int64_t k = 0; k < state.range(0); ++k) {
        neuergruppenname = QStringLiteral("SYMBOL%1.KDS").arg(k % 500);
        gruppenanfang_anlegen();
        stempeln();
        linie_anlegen(0, 0, 0, 1, 1);
        stempeln();
        gruppenende_anlegen();
        stempeln();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(stueckliste_erstellen(0, QString(), QStringList()));
        benchmark::DoNotOptimize(stueckliste_erstellen(1, QString(), QStringList()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_Stueckliste)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
