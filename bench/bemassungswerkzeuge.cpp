// The dimension tools: one mouse move of phase 3 of "Strecken messen" over a drawing of 10^6
// lines (the snap and the XOR figure erased and drawn again on a full-HD surface), and the
// window of "Maße addieren" over 10^5 dimensions (selection and the sum of their values).
#include "benchmain.h"
#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fangoptionen.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/overlayzustand.h"
#include "kernel/raster.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/mauszeiger.h"
#include "platform/zeichenflaeche.h"
#include "tools/bemassungswerkzeuge.h"
#include "render/objektfang.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsziele.h"


#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

namespace {

// Empties lines and dimensions, resets the kernel and sets the undo levels, layer, line style and
// a view at (4000, 4000) with pixel size 1.
void leere_zeichnung()
{
    linienliste.alle_freigeben();
    bemassungsliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    hoechsteundostufe = 1;
    aktiveebene = 1;
    aktiveunterebene = 1;
    linienstil = 1;
    pixelgroesse = 1;
    ansichtlinks = 4000;
    ansichtoben = 4000;
}

// Called after each creation: stamps the newest object with the current undo level and a swap
// state of 0.
void stempeln()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

// Creates the 1920 × 1080 surface on the first call and registers it in ansichtsziele; later calls
// return the same surface.
std::unique_ptr<TZeichenflaeche> &flaeche()
{
    static std::unique_ptr<TZeichenflaeche> f;
    if (!f) {
        f = std::make_unique<TZeichenflaeche>();
        f->resize(1920, 1080);
        ansichtsziele.Zeichenflaeche = f.get();
    }
    return f;
}

void BM_Phase3Bewegung(benchmark::State &state)
{
    leere_zeichnung();
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> ort(0, 10000), laenge(-10, 10);
    // 10^6 short lines, each end within ±10, spread over 0 to 10000. The view origin is subtracted
    // from each coordinate before it is passed to linie_anlegen.
    for (int64_t k = 0; k < 1000000; ++k) {
        const double x = ort(zufall), y = ort(zufall);
        linie_anlegen(0, x - ansichtlinks, y - ansichtoben, x - ansichtlinks + laenge(zufall),
                      y - ansichtoben + laenge(zufall));
        stempeln();
    }
    flaeche();
    fangaktiv = 1;
    fangradius = 5;
    fangaktiveunterebene = fangsichtbareunterebenen = fangalleebenen = 1;
    // Snaps only to end points, within radius 5, on all layers. Grid display and angle raster are
    // off.
    fangarten.fill(0);
    fangarten[fa_endpunkte] = 1;
    rasteranzeigen = 0;
    winkelraster = 0;
    // The mouse reports a fixed (700, 500), and setting it does nothing.
    mauszeiger_ersetzen([] { return Point(700, 500); }, [](TPoint) {});
    werkzeugcode = 301;
    // Tool 301 in phase 3, with both measured points already given.
    masspunktx1 = 4500;
    masspunkty1 = 4500;
    masspunktx2 = 4900;
    masspunkty2 = 4520;
    phase_setzen(3);
    gummibandx = gummibandy = -1;
    int32_t k = 0;
    for (auto _ : state) {
        // k & 7 and k & 3 step through 8 × 4 positions, so consecutive moves differ.
        bemassungsvorschau3(nullptr, 700 + (k & 7), 400 + (k & 3));
        ++k;
    }
    // Erases the last preview and restores the real mouse hooks.
    bemassungsvorschau_loeschen();
    mauszeiger_ersetzen(nullptr, nullptr);
}
BENCHMARK(BM_Phase3Bewegung)->Unit(benchmark::kMicrosecond);

void BM_MasseAddierenFenster(benchmark::State &state)
{
    leere_zeichnung();
    // With the origin at 0, the dimension coordinates below are those of the drawing.
    ansichtlinks = ansichtoben = 0;
    std::mt19937 zufall(4711);
    // 10^5 horizontal dimensions of length 5 to 60, with x in [0, 1800) and y in [0, 900).
    std::uniform_real_distribution<double> ort(0, 1800), laenge(5, 60);
    for (int64_t k = 0; k < 100000; ++k) {
        const double x = ort(zufall), y = ort(zufall) / 2, l = laenge(zufall);
        bemassung_anlegen(2, 0, x, y, x + l, y, x, y + 5, x + l, y + 5, 0, 0);
        stempeln();
    }
    flaeche();
    werkzeugcode = 316;
    // Each iteration starts from an empty selection in phase 2. The window (0, 0) to (1900, 1000)
    // covers every dimension, since x + l < 1860 and y + 5 < 905; bemassungsklick3 then closes it.
    for (auto _ : state) {
        alles_abwaehlen();
        phase_setzen(2);
        massaddierenfenster = 1;
        masspunktx1 = 0;
        masspunkty1 = 0;
        masspunktx2 = 1900;
        masspunkty2 = 1000;
        bemassungsklick3(nullptr, 1900, 1000);
    }
    state.counters["Bemaßungen"] = 100000;
}
BENCHMARK(BM_MasseAddierenFenster)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_oberflaeche(argc, argv); }
