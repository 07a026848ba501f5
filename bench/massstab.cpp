// A change of the drawing scale over a large drawing: every entry of the layers that follow
// it is rescaled in one pass. 10^6 entries on ten layers, half of the layers with a scale of
// their own; lines, circles, filled triangles and texts, a tenth of them superseded by undo
// copies (dead entries are rescaled too).
#include "benchmain.h"
#include "editing/auswahl.h"
#include "editing/massstabsumrechnung.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"


#include <benchmark/benchmark.h>

namespace {

void leben()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

void zeichnung(int64_t anzahl)
{
    linienliste.alle_freigeben();
    bogenliste.alle_freigeben();
    polygonliste.alle_freigeben();
    textliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    hoechsteundostufe = 1;
    undostufen = 100;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    zeichnungsmassstab = 100;
    ebenenmassstaebe.fill(0);
    for (size_t l = 6; l <= 10; ++l)
        ebenenmassstaebe[l] = 20 * double(l);
    const int64_t lebende = anzahl * 10 / 11;
    for (int64_t k = 0; k < lebende; ++k) {
        aktiveebene = uint8_t(1 + k % 10);
        const double x = double(k % 1000) * 10.0, y = double(k / 1000 % 1000) * 10.0;
        switch (k % 4) {
        case 1:
            linienstil = 1;
            bogen_anlegen(0, x + 5, y + 5, 4, 4, 0, 360, 0);
            break;
        case 2:
            linienstil = -1;
            punktlistex[0] = x + 1, punktlistey[0] = y + 1;
            punktlistex[1] = x + 9, punktlistey[1] = y + 1;
            punktlistex[2] = x + 5, punktlistey[2] = y + 9;
            punktanzahl = 3;
            polygon_anlegen(0);
            break;
        case 3:
            text_anlegen(QStringLiteral("T"), QStringLiteral("Arial"), x + 1, y + 1, 2, 100, 0, 0,
                         0, 0, 0, 0, 0, 0);
            break;
        default:
            linienstil = 1;
            linie_anlegen(0, x + 1, y + 1, x + 9, y + 9);
            break;
        }
        leben();
    }
    aktiveebene = 1;
    linienstil = 1;
    // Every tenth element changed once: its old version stays as a dead entry.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarken[size_t(i)] = i % 10 == 0 ? 1 : 0;
    auswahlvorhanden = 1;
    werkzeugcode = 100;
    aenderung_vorbereiten();
    alles_abwaehlen();
}

void BM_zeichnungsmassstab_umrechnen(benchmark::State &state)
{
    zeichnung(state.range(0));
    double alt = 100, neu = 50;
    for (auto _ : state) {
        zeichnungsmassstab_umrechnen(alt, neu);
        std::swap(alt, neu);
    }
    state.counters["Eintraege"] = double(objektanzahl);
    state.SetItemsProcessed(state.iterations() * objektanzahl);
}
BENCHMARK(BM_zeichnungsmassstab_umrechnen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_oberflaeche(argc, argv); }
