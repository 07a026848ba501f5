// Dimensions: a full repaint of 10^5 mixed dimensions into a full-HD back buffer, with the
// whole sheet in view and zoomed in to 1 % of its width, and the selection update of all of
// them (their number boxes included).
#include "qtbench.h"
#include "benchhilfen.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "render/renderer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The back buffer is BREITE × HOEHE pixels; the sheet is 420 × 297 units, centred on the point
// (5000, 5000).
constexpr int BREITE = 1920, HOEHE = 1080;
constexpr double BLATTBREITE = 420, BLATTHOEHE = 297;
// The sheet's top left corner: 5000 - 210 = 4790 and 5000 - 148.5 = 4851.5.
constexpr double BLATTLINKS = 5000 - BLATTBREITE / 2, BLATTOBEN = 5000 - BLATTHOEHE / 2;

// Linear dimensions dominate; leaders, angles, arc lengths and levels mixed in.
const uint8_t unterarten[] = {2, 2, 2, 2, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14};

// Builds anzahl dimensions only when the count differs from the last build, so the three
// benchmarks share one drawing. Zufall starts from its fixed seed on each call, so a rebuild gives
// the same dimensions.
void zeichnung(int64_t anzahl)
{
    static int64_t gebaut = 0;
    if (gebaut == anzahl)
        return;
    gebaut = anzahl;
    // Releases the dimensions of an earlier build before the kernel is set up again.
    bemassungsliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    // Resets pixel size and view origin, so the creation below does not depend on a view left by
    // an earlier benchmark.
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    Zufall z;
    const uint8_t formate[] = {0, 1, 2, 2, 4, 7};
    for (int64_t k = 0; k < anzahl; ++k) {
        const uint8_t art = z.aus(unterarten);
        // The style globals are drawn per dimension before bemassung_anlegen, so each dimension
        // gets its own number format, number position and terminator kind; they are reset after
        // the loop.
        nachkommastellen = z.aus(formate);
        masszahlposition = uint8_t(z() % 3);
        massbegrenzungsart = uint8_t(z() % 4);
        // x leaves 40 on the right for the longest length l, and y leaves 20 at the top and at the
        // bottom.
        const double x = z.zahl(BLATTLINKS, BLATTLINKS + BLATTBREITE - 40);
        const double y = z.zahl(BLATTOBEN + 20, BLATTOBEN + BLATTHOEHE - 20);
        // Most dimensions run horizontally or vertically, some at any angle.
        const double richtungen[] = {0, 1.5707963, 3.1415927, 4.712389};
        const double l = z.zahl(5, 40);
        // One draw in five takes any angle in [0, 2π); the others take one of the four axis
        // directions. dy is negated: w = π/2 gives dx ≈ 0 and dy = -l.
        const double w = z() % 5 == 0 ? z.zahl(0, 6.2831853) : z.aus(richtungen);
        const double dx = l * std::cos(w), dy = -l * std::sin(w);
        // Subtypes 10 to 14 get their own point layouts; every other subtype is given the two
        // measured points and the same pair shifted by 5 in y.
        switch (art) {
        case 10:
            bemassung_anlegen(art, 0, x, y, x + dx, y + dy, x + 10, y, 8, 0, x, y);
            break;
        case 11:
            bemassung_anlegen(art, 0, x + 5, y, x + 10, y, x, y - 5, x, y - 10, 0, 0);
            break;
        case 12:
        case 13:
            bemassung_anlegen(art, 0, x, y, x, y - l / 4, x - 5, y, x + 5, y - l / 4, 0, 0);
            break;
        case 14:
            bemassung_anlegen(art, 0, x, y, x + 10, y, x + dx, y + dy, x + 8, y, 0, 0);
            break;
        default:
            bemassung_anlegen(art, 0, x, y, x + dx, y + dy, x, y + 5, x + dx, y + dy + 5, 0, 0);
            break;
        }
        // Stamps the newest object with the current undo level, only once an object exists.
        if (objektanzahl > 0)
            undozustand_setzen(objektanzahl, undostufe);
    }
    // Puts the style globals back to fixed values, so code run after the build sees no random
    // leftovers.
    nachkommastellen = 4;
    masszahlposition = 0;
    massbegrenzungsart = 0;
}

// Whole sheet: the larger ratio fits the sheet plus a margin of 30 by 20. The widths give 450 /
// 1920 = 0.234 and the heights 317 / 1080 = 0.2935, so ps = 0.2935. With zoom, 4.2 units span 1920
// pixels: ps = 0.0021875.
void zeichnen(benchmark::State &state, bool zoom)
{
    zeichnung(100000);
    double ps;
    if (!zoom)
        ps = std::max((BLATTBREITE + 30) / BREITE, (BLATTHOEHE + 20) / HOEHE);
    else
        ps = BLATTBREITE * 0.01 / BREITE;
    // The view origin is set so that the centre of the view lies on (5000, 5000).
    blatt_zeichnen_messen(state, BREITE, HOEHE, 5000 - ps * BREITE / 2, 5000 - ps * HOEHE / 2,
                          ps, "Bemassungen");
}

void BM_Bemassungen1e5_Blatt(benchmark::State &s) { zeichnen(s, false); }
void BM_Bemassungen1e5_Zoom1Prozent(benchmark::State &s) { zeichnen(s, true); }

// All 10^5 selected; the extents with every number box, at the whole-sheet zoom.
void BM_Bemassungen1e5_Auswahl(benchmark::State &state)
{
    zeichnung(100000);
    // The same pixel size and origin as the whole-sheet repaint.
    pixelgroesse = std::max((BLATTBREITE + 30) / BREITE, (BLATTHOEHE + 20) / HOEHE);
    ansichtlinks = 5000 - pixelgroesse * BREITE / 2;
    ansichtoben = 5000 - pixelgroesse * HOEHE / 2;
    // Marks each object, numbered 1 to objektanzahl, as selected, and sets auswahlvorhanden. Only
    // auswahl_aktualisieren is timed.
    for (int32_t i = 1; i <= objektanzahl; ++i)
        auswahlmarke_setzen(i, 1);
    auswahlvorhanden = 1;
    for (auto _ : state) {
        auswahl_aktualisieren();
        benchmark::DoNotOptimize(auswahlmaxx);
    }
    state.counters["Bemassungen"] = double(objektanzahl);
    // Items are dimensions per iteration.
    state.SetItemsProcessed(state.iterations() * objektanzahl);
}

} // namespace

BENCHMARK(BM_Bemassungen1e5_Blatt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bemassungen1e5_Zoom1Prozent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bemassungen1e5_Auswahl)->Unit(benchmark::kMillisecond);

// The program starts through benchmarks_mit_qt.
int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
