// The attribute panels under load: one change of the rotate panel's angle (the old preview
// erased, the new one drawn) with 10^4 and 10^5 selected elements, as element and as outline
// preview; a palette click recolouring 10^5 selected elements (one undo step); 500 hatch tiles
// of the side list painted.
#include "benchmain.h"
#include "editing/auswahl.h"
#include "editing/auswahlvorschau.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "kernel/artentabelle.h"
#include "kernel/farbpalette.h"
#include "palettes/farbpanel.h"
#include "palettes/schraffurliste.h"
#include "platform/zeichenflaeche.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "view/ansichtsziele.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void leben()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

// Lines, filled triangles and circles on a 100 × 100 grid of 10-unit cells, all selected.
void zeichnung(int64_t anzahl)
{
    linienliste.alle_freigeben();
    bogenliste.alle_freigeben();
    polygonliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    hoechsteundostufe = 1;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    for (int64_t k = 0; k < anzahl; ++k) {
        const int64_t zelle = k / 10;
        const double x = double(zelle % 100) * 10.0, y = double(zelle / 100 % 100) * 10.0;
        switch (k % 10) {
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
            bogen_anlegen(0, x + 5, y + 5, 4, 3, 0, 360, 15);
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
    auswahl_aktualisieren();
}

// One angle change: the preview at the old angle drawn again (erased), the new one drawn.
void BM_winkelaenderung(benchmark::State &state)
{
    zeichnung(state.range(0));
    const bool umriss = state.range(1) == 1;
    TZeichenflaeche flaeche;
    flaeche.resize(1200, 900);
    ansichtsziele.Zeichenflaeche = &flaeche;
    werkzeugcode = 600;
    drehpunktx = drehpunkty = 500;
    drehwinkel = -10;
    const auto vorschau = [umriss] {
        if (umriss)
            auswahlumriss_zeichnen();
        else
            auswahlvorschau_zeichnen(0, 0);
    };
    vorschau();
    for (auto _ : state) {
        vorschau();
        drehwinkel = drehwinkel == -10 ? -11 : -10;
        vorschau();
    }
    ansichtsziele = TAnsichtsziele{};
    werkzeugcode = 100;
    state.SetItemsProcessed(state.iterations() * objektanzahl);
}
BENCHMARK(BM_winkelaenderung)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->ArgNames({"elemente", "umriss"})
    ->Unit(benchmark::kMillisecond);

// A click on the line half of a palette entry with 10^5 elements selected.
void BM_palettenklick(benchmark::State &state)
{
    zeichnung(state.range(0));
    werkzeugcode = 100;
    int n = 9;
    for (auto _ : state) {
        farbfeld_klicken(n, true);
        state.PauseTiming();
        // The click must have recoloured the live lines.
        int32_t umgefaerbt = 0;
        for (int32_t i = 1; i <= objektanzahl; ++i)
            if (objekt_lebt(i) && objektart(i) == art_linie)
                umgefaerbt += objektsatz<Tliniendaten>(i)->farbe == farbpalette[size_t(n)];
        state.counters["umgefaerbt"] = umgefaerbt;
        rueckgaengig();
        alles_auswaehlen();
        n = n == 9 ? 34 : 9;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_palettenklick)->Arg(100000)->Unit(benchmark::kMillisecond);

// 500 tiles of the hatch list (90 × 90 pixels, a hatch of three line sets).
void BM_schraffurkacheln(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = schraffurpfad;
    schraffurpfad = ordner.path() + QLatin1Char('/');
    TRWSchraffur s;
    s.zuruecksetzen(QStringLiteral("Probe()") + schraffurkennzahl);
    for (int m = 0; m < 3; ++m)
        s.muster[size_t(m)].linien[0].aktiv = 1;
    s.speichern();
    pixelgroesse = 0.1;
    for (auto _ : state)
        for (int k = 0; k < 500; ++k)
            benchmark::DoNotOptimize(schraffurkachel(QStringLiteral("Probe"), 90, 90, k == 0));
    schraffurpfad = pfad;
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_schraffurkacheln)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_oberflaeche(argc, argv); }
