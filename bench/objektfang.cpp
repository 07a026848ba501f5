// Object snap on a mouse move over a drawing of 10^6 lines: the cost of one punkt_fangen.
// The A3 set compares the spatial index with the plain walk over every element and with the
// limit of a walk over a flat array of end points.
#include "a3linien.h"
#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/raster.h"
#include "kernel/raumindex.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/mauszeiger.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "render/objektfang.h"
#include "kernel/werkzeugzustand.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

enum Zeichnung : int64_t {
    verstreut = 0, // 10^6 lines of 1 to 20 units, spread over the whole world
    gitter = 1,    // 10^6 lines crossing in a dense mesh, as "Testobjekte erzeugen" makes them
};

void zeichnung_anlegen(Zeichnung art)
{
    linienliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    hoechsteundostufe = 1;
    aktiveebene = 1;
    aktiveunterebene = 1;
    linienstil = 1;
    pixelgroesse = 1;
    ansichtlinks = 0;
    ansichtoben = 0;
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> ort(0, 10000), laenge(-10, 10);
    constexpr int64_t anzahl = 1000000;
    for (int64_t k = 0; k < anzahl; ++k) {
        if (art == verstreut) {
            const double x = ort(zufall), y = ort(zufall);
            linie_anlegen(0, x, y, x + laenge(zufall), y + laenge(zufall));
        } else {
            // 500 rows of 1000 cells, two crossing lines per cell.
            const int64_t zelle = k / 2, i = zelle / 1000, j = zelle % 1000;
            const double x = 4000 + double(j), y = 4000 + double(i);
            if (k % 2 == 0)
                linie_anlegen(0, x, y, x + 7, y + 5);
            else
                linie_anlegen(0, x, y + 5, x + 7, y);
        }
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
    }
}

void einstellungen(bool alle_arten)
{
    fangaktiv = 1;
    fangradius = 5;
    fangaktiveunterebene = fangsichtbareunterebenen = fangalleebenen = 1;
    fangarten.fill(0);
    if (alle_arten)
        fangarten.fill(1);
    else
        fangarten[fa_endpunkte] = 1;
    rasteranzeigen = 0;
    winkelraster = 0;
    werkzeugcode = 1;
    phase_setzen(2);
    auswahlvorhanden = 0;
    // The cursor stands still: the intersection passes run to their end.
    mauszeiger_ersetzen([] { return Point(100, 100); }, [](TPoint) {});
}

// One snap per mouse move; the cursor wanders over the middle of the drawing.
void BM_punkt_fangen(benchmark::State &state)
{
    const auto art = Zeichnung(state.range(0));
    if (gebautezeichnung != state.range(0)) {
        zeichnung_anlegen(art);
        gebautezeichnung = state.range(0);
    }
    einstellungen(state.range(1) != 0);
    int32_t schritt = 0;
    double px = 0, py = 0;
    for (auto _ : state) {
        const int32_t x = 4200 + (schritt * 7) % 400, y = 4100 + (schritt * 3) % 300;
        ++schritt;
        punkt_fangen(x, y, px, py);
        benchmark::DoNotOptimize(px);
        benchmark::DoNotOptimize(py);
    }
    state.counters["gefangen"] = punktgefangen;
}
BENCHMARK(BM_punkt_fangen)
    ->ArgNames({"gitter", "alle_arten"})
    ->Args({verstreut, 0})
    ->Args({verstreut, 1})
    ->Args({gitter, 0})
    ->Args({gitter, 1})
    ->Unit(benchmark::kMillisecond);

// Random lines on an A3 sheet seen whole; the cursor jumps across the surface. Argument 2:
// 1 with the spatial index, 0 the plain walk over every element.
void BM_fangen_a3(benchmark::State &state)
{
    a3_linien_anlegen(state.range(0));
    einstellungen(true);
    a3_ansicht();
    raumindexaus = state.range(1) ? 0 : 1;
    raumindex_aktualisieren();
    Zufall z;
    double px = 0, py = 0;
    int64_t gefangen = 0;
    for (auto _ : state) {
        punkt_fangen(int32_t(z() % 1920), int32_t(z() % 1080), px, py);
        gefangen += punktgefangen;
        benchmark::DoNotOptimize(px);
    }
    raumindexaus = 0;
    state.counters["gefangen"] = double(gefangen) / double(std::max<int64_t>(state.iterations(), 1));
    const TRaumindexzahlen zahlen = raumindex_zahlen();
    state.counters["Indexbytes_je_Element"] = double(zahlen.bytes) / double(std::max(objektanzahl, 1));
}
BENCHMARK(BM_fangen_a3)
    ->ArgNames({"anzahl", "index"})
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The limit of a walk: the nearest end point within the radius over a flat array of floats.
void BM_fangen_flach(benchmark::State &state)
{
    const int64_t n = state.range(0);
    std::vector<float> xs(size_t(2 * n)), ys(size_t(2 * n));
    Zufall z;
    for (size_t k = 0; k < xs.size(); ++k) {
        xs[k] = float(z.zahl(0, a3breite));
        ys[k] = float(z.zahl(0, a3hoehe));
    }
    for (auto _ : state) {
        const float cx = float(z.zahl(0, a3breite)), cy = float(z.zahl(0, a3hoehe));
        float best = 1.2f * 1.2f;
        size_t wo = 0;
        for (size_t k = 0; k < xs.size(); ++k) {
            const float dx = xs[k] - cx, dy = ys[k] - cy, d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                wo = k;
            }
        }
        benchmark::DoNotOptimize(wo);
    }
}
BENCHMARK(BM_fangen_flach)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Building the index anew after a change, at each size.
void BM_index_bauen(benchmark::State &state)
{
    a3_linien_anlegen(state.range(0));
    for (auto _ : state) {
        ++ausdehnungsstand;
        raumindex_aktualisieren();
    }
    const TRaumindexzahlen zahlen = raumindex_zahlen();
    state.counters["Indexbytes_je_Element"] = double(zahlen.bytes) / double(std::max(objektanzahl, 1));
    state.counters["Stufen"] = zahlen.stufen;
}
BENCHMARK(BM_index_bauen)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
