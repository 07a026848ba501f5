// Printing: an A3 sheet of 10^5 lines rastered by the program at 600 dpi (band levels 1 and
// 3) onto the picture printer, the same sheet through the driver into a PDF file, and a sheet
// switch that shifts 10^6 elements.
#include "qtbench.h"
#include "benchhilfen.h"

#include "layers/blattverschiebung.h"
#include "kernel/ansicht.h"
#include "kernel/blaetter.h"
#include "kernel/darstellung.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/dienste.h"
#include "platform/drucker.h"
#include "render/druckeinstellungen.h"
#include "render/druckzustand.h"
#include "windowfunctions/druckauftrag.h"
#include "view/linienstile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// A3 landscape in millimetres.
constexpr double BREITE = 420, HOEHE = 297;

// Rebuilds only when the line count differs from the last build, so benchmarks with equal counts
// share one drawing. Sheet 1 is centred on 5000: blattlinks = 5000 − 210 = 4790, and blattoben =
// lround(4851.5) = 4852. Sheet 2 is 297 × 210, moved 300 right and 200 up.
void zeichnung_bauen(int64_t linien)
{
    static int64_t gebaut = -1;
    if (gebaut == linien)
        return;
    gebaut = linien;
    linienliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    linienstile_init();
    weltbreite = welthoehe = 10000;
    blattanzahl = 2;
    aktivesblatt = 1;
    blattbreite = BREITE;
    blatthoehe = HOEHE;
    blattlinks = int32_t(5000 - BREITE / 2);
    blattoben = int32_t(std::lround(5000 - HOEHE / 2));
    blatttabelle[1] = {blattlinks, blattoben, int32_t(BREITE), int32_t(HOEHE)};
    blatttabelle[2] = {blattlinks + 300, blattoben - 200, 297, 210};
    Zufall z;
    for (int64_t k = 0; k < linien; ++k) {
        zeichenstift = uint8_t(z() % 5);
        // Each line starts inside sheet 1 with length 0.5–20 and direction 0–2π, so its end may
        // cross the sheet edge.
        const double x = z.zahl(blattlinks, blattlinks + BREITE), y = z.zahl(blattoben, blattoben + HOEHE);
        const double l = z.zahl(0.5, 20), w = z.zahl(0, 6.2831853);
        linie_anlegen(int32_t(z() & 0xFFFFFF), x, y, x + l * std::cos(w), y + l * std::sin(w));
        undozustand_setzen(objektanzahl, undostufe);
    }
    // The message hook answers every message with mrYes.
    meldungshaken_setzen([](const TMeldung &) { return int(mrYes); });
}

// Sets the print method and clears the other print options, so each benchmark starts from the same
// settings.
void vorbereiten(uint8_t methode)
{
    druckmethode = methode;
    angepasstdrucken = 0;
    nurauswahldrucken = blattunabhaengig = 0;
    schnittmarken = 0;
    pdfoptimieren = 0;
}

// A3 landscape paper at 600 dpi without margin.
TDruckergeraet a3_600()
{
    // 7016 and 9921 match 297 mm and 420 mm at 600 dpi (297 / 25.4 × 600 ≈ 7016, 420 / 25.4 × 600
    // ≈ 9921).
    return TDruckergeraet{600, 600, 7016, 9921, 7016, 9921, 0, 0};
}

void BM_EigenesRastern_A3_600dpi(benchmark::State &state)
{
    zeichnung_bauen(100000);
    vorbereiten(2);
    drucker_setzen(std::make_unique<TBilddrucker>(a3_600()));
    for (auto _ : state) {
        // The benchmark argument, 1 or 3 as registered below, sets segmentstufe before each print.
        segmentstufe = uint8_t(state.range(0));
        drucken(1, 1);
    }
    state.counters["Elemente"] = double(objektanzahl);
    drucker_setzen(nullptr);
}

void BM_Treiber_A3_600dpi_PDF(benchmark::State &state)
{
    zeichnung_bauen(100000);
    vorbereiten(1);
    // The folder lives through the loop, so each iteration writes the same a3.pdf; the file goes
    // away when the function returns.
    QTemporaryDir ordner;
    drucker_setzen(std::make_unique<TDruckerliste>(nullptr));
    Printer().SetAufloesung(600);
    Printer().SetPapierformat(QPageSize(QPageSize::A3));
    Printer().SetAusgabedatei(ordner.filePath(QStringLiteral("a3.pdf")));
    for (auto _ : state)
        drucken(1, 1);
    state.counters["Elemente"] = double(objektanzahl);
    drucker_setzen(nullptr);
}

void BM_Blattwechsel_1e6(benchmark::State &state)
{
    zeichnung_bauen(1000000);
    int32_t blatt = 1;
    for (auto _ : state) {
        // 3 − 1 = 2 and 3 − 2 = 1, so each iteration activates the other of the two sheets.
        blatt = 3 - blatt;
        blatt_aktivieren(blatt);
    }
    state.counters["Elemente"] = double(objektanzahl);
}

} // namespace

BENCHMARK(BM_EigenesRastern_A3_600dpi)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Treiber_A3_600dpi_PDF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Blattwechsel_1e6)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
