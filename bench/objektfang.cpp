// Object snap on a mouse move over a drawing of 10^6 lines: the cost of one punkt_fangen.
#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/mauszeiger.h"
#include "render/sichtbarkeitsschalter.h"
#include "tools/objektfang.h"
#include "tools/werkzeugzustand.h"
#include "windowfunctions/raster.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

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
    static int64_t angelegt = -1;
    if (angelegt != state.range(0)) {
        zeichnung_anlegen(art);
        angelegt = state.range(0);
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

} // namespace

BENCHMARK_MAIN();
