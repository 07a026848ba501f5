// The area estimate of the area-fill information: the pixels of a 4096 × 4096 fill counted.
#include "qtbench.h"

#include "properties/bitmapinfo.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_Flaechenschaetzung4096(benchmark::State &state)
{
    QImage bild(4096, 4096, QImage::Format_RGB32);
    bild.fill(Qt::white);
    // Every third row gets a coloured pixel in every fifth column, starting at (y / 3) % 7: row 3
    // starts at x = 1, and row 21 at x = 0.
    for (int y = 0; y < bild.height(); y += 3)
        for (int x = (y / 3) % 7; x < bild.width(); x += 5)
            bild.setPixel(x, y, qRgb(2, 129, 254));
    for (auto _ : state)
        benchmark::DoNotOptimize(flaechenschaetzung(bild, 1000.0, 1000.0));
    // Items processed count pixels per call: 4096 × 4096 = 16,777,216.
    state.SetItemsProcessed(state.iterations() * int64_t(bild.width()) * bild.height());
}

} // namespace

BENCHMARK(BM_Flaechenschaetzung4096)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
