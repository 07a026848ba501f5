// Structural changes of layers over a large drawing, and the overview's full paint. 10^6 line
// entries on eight layers of two sub-layers, a tenth of them superseded by undo copies (dead
// entries are renumbered, rescaled and removed too).
#include "benchmain.h"
#include "editing/auswahl.h"
#include "editing/ebenenloeschen.h"
#include "editing/massstabsumrechnung.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "layers/ebenenstruktur.h"
#include "layers/uebersicht.h"
#include "platform/zeichenflaeche.h"


#include <benchmark/benchmark.h>

namespace {

constexpr int64_t EINTRAEGE = 1000000;

// Resets the kernel and builds the drawing. lebende = 10^6 × 10 / 11 = 909,090 lines. The layer
// cycles 1…8 with k, and the sub-layer switches every eight entries: k = 0–7 go on sub-layer 1,
// and k = 8–15 on sub-layer 2.
void zeichnung()
{
    linienliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    hoechsteundostufe = 1;
    undostufen = 100;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    zeichnungsmassstab = 100;
    // All layer scales and names are cleared before the eight layers are named, so no names are
    // left over from an earlier build.
    ebenenmassstaebe.fill(0);
    for (QString &n : ebenennamen)
        n.clear();
    for (auto &z : unterebenennamen)
        for (QString &n : z)
            n.clear();
    for (int l = 1; l <= 8; ++l) {
        ebenennamen[size_t(l)] = QStringLiteral("Ebene %1").arg(l);
        unterebenennamen[size_t(l)][1] = QStringLiteral("a");
        unterebenennamen[size_t(l)][2] = QStringLiteral("b");
    }
    linienstil = 1;
    const int64_t lebende = EINTRAEGE * 10 / 11;
    for (int64_t k = 0; k < lebende; ++k) {
        aktiveebene = uint8_t(1 + k % 8);
        aktiveunterebene = uint8_t(1 + k / 8 % 2);
        // The lines lie on a grid of 10-unit cells, 1000 cells to a row; each line is the cell's
        // diagonal inset by 1.
        const double x = double(k % 1000) * 10.0, y = double(k / 1000 % 1000) * 10.0;
        linie_anlegen(0, x + 1, y + 1, x + 9, y + 9);
        undozustand_setzen(objektanzahl, undostufe);
    }
    aktiveebene = 1;
    aktiveunterebene = 1;
    // Every tenth object (90,909 of 909,090) gets a selection mark before aenderung_vorbereiten
    // runs; the selection is cleared afterwards.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarken[size_t(i)] = i % 10 == 0 ? 1 : 0;
    auswahlvorhanden = 1;
    werkzeugcode = 100;
    aenderung_vorbereiten();
    alles_abwaehlen();
}

void BM_ebene_loeschen(benchmark::State &state)
{
    // Removing a layer changes the drawing, so the drawing is rebuilt with timing paused before
    // each iteration, with layer 3 made active.
    for (auto _ : state) {
        state.PauseTiming();
        zeichnung();
        aktiveebene = 3;
        state.ResumeTiming();
        ebene_entfernen(3);
    }
    state.counters["Eintraege"] = double(EINTRAEGE);
}
BENCHMARK(BM_ebene_loeschen)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ebenen_tauschen(benchmark::State &state)
{
    // Built once; every iteration swaps the same pair of layers in the same drawing.
    zeichnung();
    for (auto _ : state)
        ebenen_tauschen(2, 5);
    state.counters["Eintraege"] = double(objektanzahl);
}
BENCHMARK(BM_ebenen_tauschen)->Unit(benchmark::kMillisecond);

void BM_ebene_umrechnen(benchmark::State &state)
{
    zeichnung();
    // alt and neu swap after each call, so the calls alternate 100 → 50 and 50 → 100 on layer 4.
    double alt = 100, neu = 50;
    for (auto _ : state) {
        ebenenmassstab_umrechnen(4, alt, neu);
        std::swap(alt, neu);
    }
    state.counters["Eintraege"] = double(objektanzahl);
}
BENCHMARK(BM_ebene_umrechnen)->Unit(benchmark::kMillisecond);

void BM_uebersicht_zeichnen(benchmark::State &state)
{
    zeichnung();
    layoutmodus = 0; // the whole world
    TUebersicht fenster;
    fenster.resize(319, 279);
    // The window is shown and pending events are processed once, before the timed paints.
    fenster.show();
    QApplication::processEvents();
    for (auto _ : state)
        fenster.PaintBox1Paint();
    state.counters["Elemente"] = double(objektanzahl);
}
BENCHMARK(BM_uebersicht_zeichnen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_oberflaeche(argc, argv); }
