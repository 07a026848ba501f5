// Moving and rotating a selection of 10^5 elements: the edits alone, and the whole command as
// the select tool runs it (undo copies, edit, selection update).
#include "benchmain.h"
#include "editing/auswahl.h"
#include "editing/auswahlvorschau.h"
#include "editing/transformationen.h"
#include "kernel/ansicht.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas.h"
#include "platform/zeichenflaeche.h"
#include "view/ansichtsziele.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void leben()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

// Lines, circles, filled triangles, Bézier curves and texts on a 100 × 100 grid of 10-unit
// cells (ten elements per cell), all selected. 1:1 view at the origin.
void zeichnung(int64_t anzahl)
{
    linienliste.alle_freigeben();
    bogenliste.alle_freigeben();
    polygonliste.alle_freigeben();
    bezierliste.alle_freigeben();
    textliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    hoechsteundostufe = 1;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    for (int64_t k = 0; k < anzahl; ++k) {
        const int64_t zelle = k / 10;
        const double x = double(zelle % 100) * 10.0, y = double(zelle / 100 % 100) * 10.0;
        switch (k % 10) {
        case 6:
            linienstil = 1;
            bogen_anlegen(0, x + 5, y + 5, 4, 3, 0, 360, 15);
            break;
        case 7:
            linienstil = -1;
            punktlistex[0] = x + 1, punktlistey[0] = y + 1;
            punktlistex[1] = x + 9, punktlistey[1] = y + 1;
            punktlistex[2] = x + 5, punktlistey[2] = y + 9;
            punktanzahl = 3;
            polygon_anlegen(0);
            break;
        case 8:
            linienstil = 1;
            bezier_anlegen(0, x, y + 9, x + 3, y, x + 6, y, x + 9, y + 9);
            break;
        case 9:
            text_anlegen(QStringLiteral("T"), QStringLiteral("Arial"), x + 1, y + 1, 2, 100, 0, 0,
                         0, 0, 0, 0, 0, 0);
            break;
        default:
            linienstil = 1;
            linie_anlegen(0, x + 1, y + 1 + double(k % 10), x + 9, y + 1 + double(k % 10));
            break;
        }
        leben();
    }
    linienstil = 1;
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarken[size_t(i)] = 1;
    auswahlvorhanden = 1;
}

void BM_auswahl_verschieben(benchmark::State &state)
{
    zeichnung(state.range(0));
    double d = 1;
    for (auto _ : state) {
        auswahl_verschieben(d, d);
        d = -d;
    }
    state.SetItemsProcessed(state.iterations() * objektanzahl);
}
BENCHMARK(BM_auswahl_verschieben)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_auswahl_drehen(benchmark::State &state)
{
    zeichnung(state.range(0));
    for (auto _ : state)
        auswahl_drehen(0, 1, 500, 500);
    state.SetItemsProcessed(state.iterations() * objektanzahl);
}
BENCHMARK(BM_auswahl_drehen)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the select tool does at the end of a drag: undo copies, the move, the selection
// update. The step is undone outside the timing, so that every round starts alike.
void befehl(benchmark::State &state, void (*edit)())
{
    zeichnung(state.range(0));
    werkzeugcode = 100;
    for (auto _ : state) {
        aenderung_vorbereiten();
        edit();
        auswahl_aktualisieren();
        state.PauseTiming();
        rueckgaengig();
        alles_auswaehlen();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_verschieben_mit_undo(benchmark::State &state)
{
    befehl(state, [] { auswahl_verschieben(3, 4); });
}
BENCHMARK(BM_verschieben_mit_undo)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_drehen_mit_undo(benchmark::State &state)
{
    befehl(state, [] { auswahl_drehen(0, 30, 500, 500); });
}
BENCHMARK(BM_drehen_mit_undo)->Arg(100000)->Unit(benchmark::kMillisecond);

// The command without the edit (undo copies and selection update), and the update alone.
void BM_undokopien_und_aktualisieren(benchmark::State &state)
{
    befehl(state, [] {});
}
BENCHMARK(BM_undokopien_und_aktualisieren)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_auswahl_aktualisieren(benchmark::State &state)
{
    zeichnung(state.range(0));
    for (auto _ : state)
        auswahl_aktualisieren();
    state.SetItemsProcessed(state.iterations() * objektanzahl);
}
BENCHMARK(BM_auswahl_aktualisieren)->Arg(100000)->Unit(benchmark::kMillisecond);

// The XOR element preview of a move on a 1200 × 900 surface (the select tool shows the
// outline instead from 5000 elements on; this is what that choice avoids).
void BM_verschiebevorschau(benchmark::State &state)
{
    zeichnung(state.range(0));
    TZeichenflaeche flaeche;
    flaeche.resize(1200, 900);
    ansichtsziele.Zeichenflaeche = &flaeche;
    werkzeugcode = 119;
    for (auto _ : state)
        auswahlvorschau_zeichnen(5, 5);
    ansichtsziele = TAnsichtsziele{};
    state.SetItemsProcessed(state.iterations() * objektanzahl);
}
BENCHMARK(BM_verschiebevorschau)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_oberflaeche(argc, argv); }
