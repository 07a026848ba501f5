// The vectoriser: a line-art plan of A3 at 300 dpi (4961 × 3508) and one of 7000 × 5000 (line
// tracer), a 2000 × 2000 picture of shallow slanted lines (staircases for the joining passes)
// and a 2000 × 2000 photo-like picture (area tracer); each the joining passes alone and the
// whole command from the selected bitmap to the lines in the store.
#include "benchhilfen.h"

#include "exchange/vektorisierer.h"
#include "kernel/auswahlzustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "platform/dienste.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

void punkt(QImage &b, int x, int y, QRgb f)
{
    if (x >= 0 && y >= 0 && x < b.width() && y < b.height()) {
        uchar *p = b.scanLine(y) + 3 * x;
        p[0] = uchar(qRed(f));
        p[1] = uchar(qGreen(f));
        p[2] = uchar(qBlue(f));
    }
}

void strecke(QImage &b, int x0, int y0, int x1, int y1, QRgb f, int dicke = 1)
{
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int fehler = dx + dy;
    while (true) {
        for (int k = 0; k < dicke; ++k)
            punkt(b, dx >= -dy ? x0 : x0 + k, dx >= -dy ? y0 + k : y0, f);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * fehler;
        if (e2 >= dy) {
            fehler += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            fehler += dx;
            y0 += sy;
        }
    }
}

void kreis(QImage &b, int mx, int my, int r, QRgb f)
{
    const int n = std::max(16, int(r * 6.3));
    int ax = mx + r, ay = my;
    for (int k = 1; k <= n; ++k) {
        const double w = 6.283185307179586 * k / n;
        const int x = mx + int(std::lround(r * std::cos(w))), y = my + int(std::lround(r * std::sin(w)));
        strecke(b, ax, ay, x, y, f);
        ax = x;
        ay = y;
    }
}

// A scanned floor plan: thick walls on a grid, thin partitions, door arcs, dimension lines with
// their ticks, hatching, furniture outlines and a scatter of text-like marks, in black and a
// little red.
QImage plan(int w, int h)
{
    QImage b(w, h, QImage::Format_RGB888);
    b.fill(Qt::white);
    Zufall z;
    const QRgb schwarz = qRgb(0, 0, 0), rot = qRgb(200, 0, 0);
    const int raster = w / 12;
    for (int gx = 1; gx < 12; ++gx)
        strecke(b, gx * raster, 40, gx * raster, h - 40, schwarz, 6);
    for (int gy = 1; gy * raster < h; ++gy)
        strecke(b, 40, gy * raster, w - 40, gy * raster, schwarz, 6);
    for (int k = 0; k < w / 40 * (h / 100); ++k) {
        const int x = int(z.zahl(60, w - 60)), y = int(z.zahl(60, h - 60));
        switch (z() % 6) {
        case 0: strecke(b, x, y, x + int(z.zahl(-400, 400)), y, schwarz, 2); break;
        case 1: strecke(b, x, y, x, y + int(z.zahl(-400, 400)), schwarz, 2); break;
        case 2: kreis(b, x, y, int(z.zahl(20, 120)), schwarz); break;
        case 3: {
            // A dimension line with ticks and a number-like mark.
            const int l = int(z.zahl(100, 600));
            strecke(b, x, y, x + l, y, rot);
            strecke(b, x - 8, y + 8, x + 8, y - 8, rot);
            strecke(b, x + l - 8, y + 8, x + l + 8, y - 8, rot);
            for (int c = 0; c < 4; ++c)
                strecke(b, x + l / 2 + c * 12, y - 30, x + l / 2 + c * 12 + 6, y - 12, rot);
            break;
        }
        case 4: {
            // Hatching at 45 degrees.
            const int s = int(z.zahl(60, 200));
            for (int d = 0; d < s; d += 12)
                strecke(b, x + d, y, x + d + s / 2, y + s / 2, schwarz);
            break;
        }
        default: {
            // Furniture: a rectangle with slanted corners.
            const int a = int(z.zahl(40, 160)), c = int(z.zahl(40, 160));
            strecke(b, x + 5, y, x + a - 5, y, schwarz);
            strecke(b, x + a, y + 5, x + a, y + c - 5, schwarz);
            strecke(b, x + a - 5, y + c, x + 5, y + c, schwarz);
            strecke(b, x, y + c - 5, x, y + 5, schwarz);
            strecke(b, x, y + 5, x + 5, y, schwarz);
            strecke(b, x + a - 5, y, x + a, y + 5, schwarz);
            break;
        }
        }
    }
    // Scanner specks.
    for (int k = 0; k < w / 10 * (h / 10); ++k)
        punkt(b, int(z.zahl(0, w)), int(z.zahl(0, h)), schwarz);
    return b;
}

// Shallow and steep slanted lines across the picture: staircases of runs.
QImage treppen(int w, int h)
{
    QImage b(w, h, QImage::Format_RGB888);
    b.fill(Qt::white);
    Zufall z;
    const QRgb farben[] = {qRgb(0, 0, 0), qRgb(0, 0, 180), qRgb(0, 120, 0)};
    for (int k = 0; k < 1500; ++k) {
        const int x = int(z.zahl(0, w)), y = int(z.zahl(0, h));
        const double winkel = z.zahl(0, 6.283185307179586);
        const double l = z.zahl(100, 800);
        strecke(b, x, y, x + int(l * std::cos(winkel)), y + int(l * std::sin(winkel)), z.aus(farben));
    }
    return b;
}

// A photo-like picture: smooth shading in a few dozen levels with a little grain, so that
// the area tracer finds runs of similar colour.
QImage foto(int w, int h)
{
    QImage b(w, h, QImage::Format_RGB888);
    Zufall z;
    for (int y = 0; y < h; ++y) {
        uchar *p = b.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            const double u = x / double(w), v = y / double(h);
            const int korn = int(z() % 33) - 16;
            const int r = int(128 + 100 * std::sin(6 * u + 3 * v)) + korn;
            const int g = int(128 + 90 * std::cos(4 * v - 2 * u)) + korn;
            const int bl = int(110 + 80 * std::sin(5 * (u + v))) + korn;
            p[0] = uchar(std::clamp(r / 8 * 8, 0, 255));
            p[1] = uchar(std::clamp(g / 8 * 8, 0, 255));
            p[2] = uchar(std::clamp(bl / 8 * 8, 0, 255));
        }
    }
    return b;
}

const QImage &bild(int art, int w, int h)
{
    static std::map<std::pair<int, int>, QImage> vorrat;
    QImage &b = vorrat[{art, w}];
    if (b.isNull())
        b = art == 0 ? plan(w, h) : art == 1 ? treppen(w, h) : foto(w, h);
    return b;
}

// The joining passes alone on what the tracer of the picture finds.
void passes_messen(benchmark::State &state, int art, int w, int h)
{
    const QImage &b = bild(art, w, h);
    int64_t vektoren = 0, uebrig = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (art == 2)
            flaechen_verfolgen(b);
        else
            linien_verfolgen(b);
        vektorenentfernt = 0;
        vektoren = vektoranzahl;
        state.ResumeTiming();
        optimierungslaeufe();
        uebrig = vektoranzahl - vektorenentfernt;
    }
    state.counters["Vektoren"] = double(vektoren);
    state.counters["Linien"] = double(uebrig);
    vektorliste_leeren();
}

// The whole command on a selected bitmap already decoded for the screen: analysis, tracer,
// passes and the lines made in the store.
void befehl_messen(benchmark::State &state, int art, int w, int h)
{
    const QImage &b = bild(art, w, h);
    int64_t linien = 0;
    for (auto _ : state) {
        state.PauseTiming();
        linienliste.alle_freigeben();
        bitmapliste.alle_freigeben();
        kern_zuruecksetzen();
        undostufe = hoechsteundostufe = 1;
        bitmap_anlegen(0, b, 0, 0, w, 0, 0, h, 0);
        undozustand_setzen(objektanzahl, undostufe);
        auswahlmarken[size_t(objektanzahl)] = 1;
        auswahlbild = objektanzahl;
        {
            double a, c, d, e, f, g;
            QImage vorab;
            uint8_t t = 0;
            bitmapdaten(auswahlbild, a, c, d, e, f, g, vorab, t);
        }
        const int32_t vorher = objektanzahl;
        state.ResumeTiming();
        vektorisieren();
        linien = objektanzahl - vorher;
    }
    state.counters["Linien"] = double(linien);
}

void BM_Passes_PlanA3(benchmark::State &s) { passes_messen(s, 0, 4961, 3508); }
void BM_Befehl_PlanA3(benchmark::State &s) { befehl_messen(s, 0, 4961, 3508); }
void BM_Passes_Plan7000x5000(benchmark::State &s) { passes_messen(s, 0, 7000, 5000); }
void BM_Befehl_Plan7000x5000(benchmark::State &s) { befehl_messen(s, 0, 7000, 5000); }
void BM_Passes_Treppen2000(benchmark::State &s) { passes_messen(s, 1, 2000, 2000); }
void BM_Befehl_Treppen2000(benchmark::State &s) { befehl_messen(s, 1, 2000, 2000); }
void BM_Passes_Foto2000(benchmark::State &s) { passes_messen(s, 2, 2000, 2000); }
void BM_Befehl_Foto2000(benchmark::State &s) { befehl_messen(s, 2, 2000, 2000); }

BENCHMARK(BM_Passes_PlanA3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Befehl_PlanA3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Passes_Plan7000x5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Befehl_Plan7000x5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Passes_Treppen2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Befehl_Treppen2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Passes_Foto2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Befehl_Foto2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
