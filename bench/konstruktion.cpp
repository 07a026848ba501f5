// The pixel area fill on large surfaces, trimming 1000 lines at one cutting line, and the
// drop of a dragged point of a polygon of 32767 points.
#include "editing/aufnahmewerkzeuge.h"
#include "editing/auswahlwerkzeug.h"
#include "editing/punktbearbeitung.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/eingabepunkte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "tools/trimmwerkzeuge.h"
#include "kernel/werkzeugzustand.h"

#include "qtbench.h"

namespace {

void leben()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

void leeren()
{
    kern_zuruecksetzen();
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    zeichnungsmassstab = 1;
    linienstil = 1;
    undoschritt_beginnen();
}

// 10^5 lines: a grid of 50 000 horizontal and 50 000 vertical lines of 20-unit cells, q = 1
// and 2 on a full-HD and a 4K surface; the click is in the middle cell.
void BM_flaeche_fuellen(benchmark::State &state)
{
    const int32_t b = int32_t(state.range(0)), h = b == 1920 ? 1080 : 2160;
    const int q = int(state.range(1));
    leeren();
    for (int k = 0; k < 50000; ++k) {
        const double y = (k % 500) * 20.0, x0 = (k / 500) * 40.0;
        linie_anlegen(0, x0, y, x0 + 40, y);
        leben();
        linie_anlegen(0, y, x0, y, x0 + 40);
        leben();
    }
    flaechenfarbe = 0x0000FF;
    for (auto _ : state) {
        flaeche_fuellen_bei(b, h, q, b / 2 + 10, h / 2 + 10);
        state.PauseTiming();
        rueckgaengig();
        undoschritt_beginnen();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_flaeche_fuellen)
    ->Args({1920, 1})
    ->Args({1920, 2})
    ->Args({3840, 1})
    ->Args({3840, 2})
    ->Unit(benchmark::kMillisecond);

// 1000 horizontal lines, all collected, trimmed at one vertical cutting line in one step.
void BM_mehrfach_trimmen(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        leeren();
        for (int k = 0; k < 1000; ++k) {
            linie_anlegen(0, 10, 10 + k * 2, 900, 10 + k * 2);
            leben();
        }
        linie_anlegen(0, 500, 0, 500, 2100);
        leben();
        werkzeugcode = 101;
        mehrfachtrimmen = 1;
        trimmlinienanzahl = 1000;
        for (uint16_t k = 1; k <= 1000; ++k)
            trimmlinien[k] = {double(k), 100, 10.0 + (k - 1) * 2, 1};
        phase_setzen(1);
        state.ResumeTiming();
        trimmklick2(nullptr, 500, 1500);
    }
}
BENCHMARK(BM_mehrfach_trimmen)->Unit(benchmark::kMillisecond);

// One point of a 32767-point polyline taken into point editing, dragged and dropped.
void BM_punkt_ziehen(benchmark::State &state)
{
    leeren();
    punktliste_platz(32768);
    for (int k = 0; k < 32767; ++k) {
        punktlistex[size_t(k)] = k % 1000;
        punktlistey[size_t(k)] = (k / 1000) * 10 + (k % 2);
    }
    punktanzahl = 32767;
    polygon_anlegen(0);
    leben();
    const int32_t i = objektanzahl;
    for (auto _ : state) {
        gefundenesobjekt = i;
        bearbeitungspunkte_laden();
        bearbeitungspunktnr = 16000;
        werkzeugcode = 606;
        bearbeitungspunkt_ziehfigur(500, 500);
        bearbeitungspunkt_ablegen();
        state.PauseTiming();
        rueckgaengig();
        undoschritt_beginnen();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_punkt_ziehen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
