// Area fills and gradients: a full repaint into a full-HD back buffer of 10^4 hatched polygons
// of 50 edges (hatch periods 1 mm and 0.2 mm), of 10^4 transparent polygons and of 10^3
// gradient areas, and one hatched page of 7000 × 5000 pixels as a printer would get it.
// The counters report the heap allocations made during one render.
#include "qtbench.h"
#include "benchhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/darstellung.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas.h"
#include "kernel/schraffur.h"
#include "kernel/schraffurordner.h"
#include "render/fuellung.h"
#include "render/renderer.h"
#include "view/linienstile.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr int BREITE = 1920, HOEHE = 1080;
constexpr double BLATTBREITE = 420, BLATTHOEHE = 297;
constexpr double BLATTLINKS = 5000 - BLATTBREITE / 2, BLATTOBEN = 5000 - BLATTHOEHE / 2;

// A function-local static, so the hatch files written into it stay available to every benchmark
// until the program exits.
QTemporaryDir &schraffurordner()
{
    static QTemporaryDir ordner;
    return ordner;
}

// Two hatches of one family each: 45° lines 1 mm and 0.2 mm apart.
void schraffuren_anlegen()
{
    // The path ends with "/", so the files are placed inside the folder.
    schraffurpfad = schraffurordner().path() + QStringLiteral("/");
    schraffurkennzahl = QStringLiteral("12345678");
    // Each hatch is reset under its name, gets the first line of pattern 1 switched on with the
    // given spacing, and is saved.
    for (const auto &[name, abstand] : {std::pair{"Eins", 1.0}, std::pair{"Fein", 0.2}}) {
        TRWSchraffur s;
        s.zuruecksetzen(QString::fromLatin1(name));
        s.muster[1].linien[0].aktiv = 1;
        s.muster[1].linien[0].linienabstand = abstand;
        s.speichern();
    }
}

void leeren()
{
    polygonliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    pixelgroesse = 1;
    ansichtlinks = 0;
    ansichtoben = 0;
    linienstile_init();
}

// A star of 50 edges round (x, y) with radii up to r, closed.
void stern(Zufall &z, double x, double y, double r)
{
    // Room for 52 points is asked for, although only 50 are written here. Each vertex gets its own
    // radius between r/2 and r; k = 0 lies at angle 0, on (x + rk, y).
    punktliste_platz(52);
    for (int k = 0; k < 50; ++k) {
        const double w = 2 * M_PI * k / 50, rk = r * z.zahl(0.5, 1);
        punktlistex[size_t(k)] = x + rk * std::cos(w);
        punktlistey[size_t(k)] = y + rk * std::sin(w);
    }
    punktanzahl = 50;
}

enum Art { schraffiert_1mm, schraffiert_02mm, transparent, verlaeufe };

void zeichnung_bauen(Art art)
{
    leeren();
    Zufall z;
    // Gradients use 1000 areas and the other kinds 10,000.
    const int64_t anzahl = art == verlaeufe ? 1000 : 10000;
    for (int64_t k = 0; k < anzahl; ++k) {
        const double x = z.zahl(BLATTLINKS, BLATTLINKS + BLATTBREITE);
        const double y = z.zahl(BLATTOBEN, BLATTOBEN + BLATTHOEHE);
        const double r = z.zahl(2, 15);
        if (art == verlaeufe) {
            // Linear, circular and polygon gradients in turn, every third in HLS.
            const int sorte = int(k % 3);
            if (sorte == 0) {
                // A 2r × r rectangle with five points: the first corner is repeated to close it.
                const double px[5] = {x, x + 2 * r, x + 2 * r, x, x}, py[5] = {y, y, y + r, y + r, y};
                punktliste_platz(6);
                for (size_t j = 0; j < 5; ++j) {
                    punktlistex[j] = px[j];
                    punktlistey[j] = py[j];
                }
                punktanzahl = 5;
            } else {
                stern(z, x, y, r);
                // The centre is added after the 50 star points at index 50, giving 51 points.
                punktliste_platz(52);
                punktlistex[50] = x;
                punktlistey[50] = y;
                punktanzahl = 51;
            }
            // Sorte 0 passes type 1, and sorte 1 and 2 both pass type 3. k % 3 == 0 is the same
            // test as sorte == 0, so the fourth argument is 1 exactly for the rectangles.
            verlauf_anlegen(uint8_t(sorte == 0 ? 1 : 3), int32_t(z() & 0xFFFFFF), int32_t(z() & 0xFFFFFF),
                            k % 3 == 0 ? 1 : 0, 0);
        } else {
            stern(z, x, y, r);
            // linienstil is −1 only while the polygon is created, and is set back to 1 right
            // after.
            linienstil = -1;
            polygon_anlegen(int32_t(z() & 0xFFFFFF));
            linienstil = 1;
            // The hatch name or transparency is applied to element number objektanzahl, read right
            // after polygon_anlegen. Transparency ranges from 64 to 191.
            if (art == schraffiert_1mm)
                schraffurname_setzen(objektanzahl, QStringLiteral("Eins()12345678"));
            else if (art == schraffiert_02mm)
                schraffurname_setzen(objektanzahl, QStringLiteral("Fein()12345678"));
            else
                transparenz_setzen(objektanzahl, uint8_t(64 + z() % 128));
        }
        undozustand_setzen(objektanzahl, undostufe);
    }
}

void zeichnen(benchmark::State &state, Art art)
{
    // Rebuilds, hatch files included, only when the kind differs from the last build. Each
    // benchmark below uses a different kind, so each one rebuilds once. The scale is the same
    // 0.2935 per pixel as the sheet view of the texts.
    static int gebaut = -1;
    if (gebaut != int(art)) {
        schraffuren_anlegen();
        zeichnung_bauen(art);
        gebaut = int(art);
    }
    const double ps = std::max((BLATTBREITE + 30) / BREITE, (BLATTHOEHE + 20) / HOEHE);
    const double links = 5000 - ps * BREITE / 2, oben = 5000 - ps * HOEHE / 2;
    blatt_zeichnen_messen(state, BREITE, HOEHE, links, oben, ps, "Elemente",
                          [] { schraffurneuladen = 1; }); // as every repaint asks
}

void BM_Schraffiert1e4_Periode1mm(benchmark::State &s) { zeichnen(s, schraffiert_1mm); }
void BM_Schraffiert1e4_Periode02mm(benchmark::State &s) { zeichnen(s, schraffiert_02mm); }
void BM_Transparent1e4(benchmark::State &s) { zeichnen(s, transparent); }
void BM_Verlaeufe1e3(benchmark::State &s) { zeichnen(s, verlaeufe); }

// One area over a whole page of 7000 × 5000 pixels, hatched 1 mm apart at 0.06 mm per pixel.
void BM_SchraffierteSeite7000x5000(benchmark::State &state)
{
    schraffuren_anlegen();
    leeren();
    // A 420 × 300 area at 0.06 per pixel covers 420 / 0.06 = 7000 by 300 / 0.06 = 5000 pixels,
    // exactly the page image.
    const double px[5] = {0, 420, 420, 0, 0}, py[5] = {0, 0, 300, 300, 0};
    punktliste_platz(6);
    for (size_t j = 0; j < 5; ++j) {
        punktlistex[j] = px[j];
        punktlistey[j] = py[j];
    }
    punktanzahl = 5;
    linienstil = -1;
    polygon_anlegen(0);
    linienstil = 1;
    schraffurname_setzen(objektanzahl, QStringLiteral("Eins()12345678"));
    undozustand_setzen(objektanzahl, undostufe);
    // The image and canvas are made once. Clearing the image and setting the reload flag happen in
    // each iteration with timing paused.
    QImage seite(7000, 5000, QImage::Format_RGB32);
    TCanvas canvas(&seite);
    int64_t allokationen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        seite.fill(Qt::white);
        schraffurneuladen = 1;
        // The anforderungen count is read before and after the render with timing paused; only the
        // last iteration's difference reaches the counter.
        const int64_t vorher = anforderungen.load();
        state.ResumeTiming();
        objekte_zeichnen(canvas, 0, objektanzahl, 0, 0, 7000, 5000, 0, 0, 7000, 5000, 0.06, 100);
        state.PauseTiming();
        allokationen = anforderungen.load() - vorher;
        state.ResumeTiming();
        benchmark::DoNotOptimize(seite.constBits());
    }
    state.counters["Allokationen"] = double(allokationen);
}

} // namespace

BENCHMARK(BM_Schraffiert1e4_Periode1mm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Schraffiert1e4_Periode02mm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transparent1e4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Verlaeufe1e3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchraffierteSeite7000x5000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
