// Drawing files: saving and loading large drawings (10^5 and 10^6 elements).
#include "a3linien.h"
#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "platform/dateiinhalt.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/dienste.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void stempeln()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

// Mostly lines, as drawings are, with arcs, polygons and texts between them and the colour
// and pen changing now and then.
void zeichnung_bauen(int64_t anzahl)
{
    zeichnung_leeren();
    systemkern_init();
    undostufe = 1;
    ebenennamen[1] = QStringLiteral("Ebene 1");
    unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    aktiveebene = 1;
    aktiveunterebene = 1;
    for (int64_t k = 0; k < anzahl; ++k) {
        const double x = double(k % 1000), y = double(k / 1000 % 1000);
        zeichenstift = uint8_t(1 + (k / 100) % 4);
        switch (k % 10) {
        case 7:
            bogen_anlegen(int32_t(k % 5), x, y, 3, 2, 0, 180, 0);
            break;
        case 8:
            punktanzahl = 4;
            for (int p = 0; p < 4; ++p) {
                punktlistex[size_t(p)] = x + (p & 1);
                punktlistey[size_t(p)] = y + (p >> 1);
            }
            polygon_anlegen(int32_t(k % 5));
            break;
        case 9:
            text_anlegen(QStringLiteral("Text %1").arg(k), QStringLiteral("Arial"), x, y, 3.5f, 0,
                         0, 0, 0, 0, 0, 0, 0, 0);
            break;
        default:
            linie_anlegen(int32_t(k % 5), x, y, x + 1.0, y + 1.0);
        }
        stempeln();
    }
}

void BM_speichern(benchmark::State &state)
{
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    zeichnung_bauen(state.range(0));
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("b.kdz"));
    for (auto _ : state)
        benchmark::DoNotOptimize(zeichnungsdatei_schreiben(datei));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["MB"] = double(QFileInfo(datei).size()) / 1e6;
}
BENCHMARK(BM_speichern)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Loads the drawing the store holds, written once, again and again; frisch empties the store
// and its memory before every load, as closing the drawing before does.
void laden_messen(benchmark::State &state, int64_t anzahl, bool frisch)
{
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("b.kdz"));
    zeichnungsdatei_schreiben(datei);
    for (auto _ : state) {
        if (frisch) {
            state.PauseTiming();
            zeichnung_leeren();
            systemkern_init();
            state.ResumeTiming();
        }
        zuladen = 0;
        zeichnungsdatei_lesen(datei);
        if (objektanzahl != anzahl)
            state.SkipWithError("nicht alles geladen");
    }
    state.SetItemsProcessed(state.iterations() * anzahl);
    state.counters["MB"] = double(QFileInfo(datei).size()) / 1e6;
}

void BM_laden(benchmark::State &state)
{
    zeichnung_bauen(state.range(0));
    laden_messen(state, state.range(0), false);
}
BENCHMARK(BM_laden)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The speed figures' data set (bench/a3linien.h) as a drawing file: lines only.
void BM_laden_a3(benchmark::State &state)
{
    a3_linien_anlegen(state.range(0));
    laden_messen(state, state.range(0), false);
}
BENCHMARK(BM_laden_a3)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// As the program opens a drawing after closing the one before: the store starts empty, its
// memory fresh.
void BM_laden_neu(benchmark::State &state)
{
    zeichnung_bauen(state.range(0));
    laden_messen(state, state.range(0), true);
}
BENCHMARK(BM_laden_neu)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The file read into memory alone, as the load reads it.
void BM_datei_einlesen(benchmark::State &state)
{
    zeichnung_bauen(state.range(0));
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("b.kdz"));
    zeichnungsdatei_schreiben(datei);
    for (auto _ : state) {
        TDateiinhalt inhalt;
        inhalt.lesen(datei, qint64(1) << 31);
        // Touched once, as the check pass does.
        int64_t summe = 0;
        const QByteArray &b = inhalt.bytes();
        for (qsizetype k = 0; k < b.size(); k += 4096)
            summe += b[k];
        benchmark::DoNotOptimize(summe);
    }
    state.counters["MB"] = double(QFileInfo(datei).size()) / 1e6;
}
BENCHMARK(BM_datei_einlesen)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Groups of one line each, side by side (verschachtelt 0), or each inside the one before
// (verschachtelt 1): every group takes its extents from its members once, so opening grows
// with the number of groups as with lines alone.
void gruppen_bauen(int64_t anzahl, bool verschachtelt)
{
    zeichnung_bauen(0);
    for (int64_t k = 0; k < anzahl; ++k) {
        gruppenanfang_anlegen();
        stempeln();
        const double x = double(k % 1000), y = double(k / 1000 % 1000);
        linie_anlegen(int32_t(k % 5), x, y, x + 1.0, y + 1.0);
        stempeln();
        if (!verschachtelt) {
            gruppenende_anlegen();
            stempeln();
        }
    }
    if (verschachtelt)
        for (int64_t k = 0; k < anzahl; ++k) {
            gruppenende_anlegen();
            stempeln();
        }
}

void BM_laden_gruppen(benchmark::State &state)
{
    gruppen_bauen(state.range(0), state.range(1) == 1);
    laden_messen(state, objektanzahl, false);
}
BENCHMARK(BM_laden_gruppen)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The check pass alone (the part of loading that touches nothing).
void BM_pruefen(benchmark::State &state)
{
    zeichnung_bauen(state.range(0));
    const QByteArray daten = zeichnungsdaten_erzeugen();
    for (auto _ : state)
        benchmark::DoNotOptimize(zeichnungsdaten_lesbar(daten));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_pruefen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
