// Short lines on a full-HD screen image, as overlays and the renderer draw them.
#include "qtbench.h"
#include "platform/canvas.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int BREITE = 1920, HOEHE = 1080, LINIEN = 100000;

// The endpoints are built once with a fixed-seed linear congruential generator, so every run and
// both pen modes draw the same lines. Each line starts on the image and ends within ±20 pixels of
// its start, so an end can lie up to 20 pixels outside.
const std::vector<TPoint> &endpunkte()
{
    static const std::vector<TPoint> punkte = [] {
        std::vector<TPoint> p;
        p.reserve(2 * LINIEN);
        uint32_t s = 4711;
        auto zufall = [&](uint32_t n) {
            s = s * 1103515245u + 12345u;
            // The shift drops the lowest eight bits of the state, whose period in a power-of-two
            // LCG is short, before reducing modulo n.
            return int((s >> 8) % n);
        };
        for (int i = 0; i < LINIEN; ++i) {
            const int x = zufall(BREITE), y = zufall(HOEHE);
            p.push_back({x, y});
            p.push_back({x + zufall(41) - 20, y + zufall(41) - 20});
        }
        return p;
    }();
    return punkte;
}

void kurze_linien(benchmark::State &zustand, TPenMode modus)
{
    // The image is filled once, not per iteration, so each iteration draws on top of the result of
    // the previous one.
    QImage bild(BREITE, HOEHE, QImage::Format_RGB32);
    bild.fill(Qt::white);
    TCanvas canvas(&bild);
    canvas.Pen.Color = clRed;
    canvas.Pen.Mode = modus;
    const std::vector<TPoint> &p = endpunkte();
    for (auto _ : zustand) {
        for (int i = 0; i < LINIEN; ++i) {
            canvas.MoveTo(p[2 * i].x, p[2 * i].y);
            canvas.LineTo(p[2 * i + 1].x, p[2 * i + 1].y);
        }
        benchmark::DoNotOptimize(bild.constBits());
    }
    // The items processed count lines: iterations × 100,000.
    zustand.SetItemsProcessed(zustand.iterations() * LINIEN);
}

void BM_LineTo_Kopie(benchmark::State &zustand) { kurze_linien(zustand, pmCopy); }
void BM_LineTo_Xor(benchmark::State &zustand) { kurze_linien(zustand, pmXor); }

} // namespace

BENCHMARK(BM_LineTo_Kopie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineTo_Xor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
