// Pictures: the grey-scale and HSL rules over a picture of 5000 × 5000 pixels, a full repaint
// of 100 turned pictures of 4000 × 3000 pixels into a full-HD back buffer, and one EMF of 10^5
// records played onto an image.
#include "qtbench.h"
#include "../tests/metafileschreiber.h"

#include "exchange/rasteroperationen.h"
#include "kernel/ansicht.h"
#include "kernel/darstellung.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/canvas.h"
#include "render/metafile.h"
#include "render/renderer.h"
#include "view/linienstile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QImage muster(int w, int h)
{
    QImage b(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar *z = b.scanLine(y);
        for (int x = 0; x < w; ++x) {
            z[3 * x] = uchar(x * 7 + y);
            z[3 * x + 1] = uchar(x * 3 + y * 5);
            z[3 * x + 2] = uchar(y * 11);
        }
    }
    return b;
}

void BM_Graustufen5000x5000(benchmark::State &state)
{
    const QImage vorlage = muster(5000, 5000);
    for (auto _ : state) {
        state.PauseTiming();
        QImage bild = vorlage.copy();
        state.ResumeTiming();
        graustufen(bild);
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 25000000);
}

void BM_HslVerschiebung5000x5000(benchmark::State &state)
{
    const QImage vorlage = muster(5000, 5000);
    for (auto _ : state) {
        state.PauseTiming();
        QImage bild = vorlage.copy();
        state.ResumeTiming();
        hslverschieben(bild, 36, 25.5f, -25.5f);
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 25000000);
}

// 100 pictures of 4000 × 3000 pixels, each turned by its own angle, spread over a sheet seen
// whole at full HD; the pictures come decoded from the store's cache after the first repaint.
void BM_Hundert4000x3000Gedreht(benchmark::State &state)
{
    bitmapliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    linienstile_init();
    QByteArray png;
    {
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        muster(4000, 3000).save(&puffer, "PNG", 1);
    }
    for (int k = 0; k < 100; ++k) {
        const double x = 50 + (k % 10) * 40, y = 50 + (k / 10) * 30, w = 3.0 + k * 0.5;
        const double c = 40 * std::cos(w * M_PI / 180), s = 40 * std::sin(w * M_PI / 180);
        // Top row along the angle, the left column 3/4 of it across.
        bitmapstrom_anlegen(0, png, x, y, x + c, y - s, x + 0.75 * s, y + 0.75 * c, 0);
        undozustand_setzen(objektanzahl, undostufe);
    }
    QImage bild(1920, 1080, QImage::Format_RGB32);
    TCanvas canvas(&bild);
    zeichenziele.bildpuffer = &canvas;
    const double ps = 500.0 / 1920;
    // The first repaint decodes the pictures into the store's cache; it is not timed.
    objekte_zeichnen(canvas, 0, objektanzahl, 0, 0, 1920, 1080, 0, 0, 1920, 1080, ps, 100);
    for (auto _ : state) {
        state.PauseTiming();
        bild.fill(Qt::white);
        state.ResumeTiming();
        objekte_zeichnen(canvas, 0, objektanzahl, 0, 0, 1920, 1080, 0, 0, 1920, 1080, ps, 100);
        benchmark::DoNotOptimize(bild.constBits());
    }
    zeichenziele.bildpuffer = nullptr;
    bitmapliste.alle_freigeben();
    systemkern_init();
}

// One EMF of 10^5 records: lines, rectangles, ellipses and polygons with pen changes.
void BM_Emf1e5Saetze(benchmark::State &state)
{
    TEmfSchreiber emf(2000, 1500);
    emf.stift(1, 0, 1, 0x0000FF).waehlen(1).pinsel(2, 0, 0x00FF00).waehlen(2);
    int n = 4;
    for (int k = 0; n < 100000 - 1; ++k) {
        const int x = (k * 37) % 1900, y = (k * 53) % 1400;
        switch (k % 4) {
        case 0:
            emf.bewegen(x, y).linie(x + 80, y + 60);
            n += 2;
            break;
        case 1: emf.rechteck(x, y, x + 50, y + 40); ++n; break;
        case 2: emf.ellipse(x, y, x + 60, y + 45); ++n; break;
        default: emf.poly(3, {{x, y}, {x + 40, y + 10}, {x + 20, y + 50}}); ++n; break;
        }
    }
    const QByteArray daten = emf.fertig();
    QImage bild(1600, 1200, QImage::Format_RGB32);
    TMetafilebericht bericht;
    for (auto _ : state) {
        state.PauseTiming();
        bild.fill(Qt::white);
        state.ResumeTiming();
        TCanvas canvas(&bild);
        metafile_abspielen(canvas, daten, 100, 100, 1500, 100, 100, 1150, &bericht);
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.counters["Saetze"] = double(bericht.datensaetze);
    state.SetItemsProcessed(state.iterations() * bericht.datensaetze);
}

// A WMF of 1.1 MB that creates 70,000 objects and deletes none, played once (spielen 1), and
// as a metafile element on the screen redrawn (spielen 0, the picture kept after the first).
QByteArray objektreiches_wmf()
{
    TWmfSchreiber w(0, 0, 1000, 1000);
    w.fenster(0, 0, 1000, 1000);
    for (int k = 0; k < 70000; ++k)
        w.stift(0, 1 + k % 3, uint32_t(k) * 2654435761u & 0xFFFFFF);
    for (int k = 0; k < 500; ++k)
        w.waehlen(k * 97 % 65535).rechteck(k % 40 * 25, k / 40 * 25, k % 40 * 25 + 20, k / 40 * 25 + 20);
    return w.fertig(65535);
}

void BM_Wmf70000Objekte(benchmark::State &state)
{
    const QByteArray daten = objektreiches_wmf();
    QImage bild(1200, 1200, QImage::Format_RGB32);
    if (state.range(0) == 1) {
        for (auto _ : state) {
            TCanvas canvas(&bild);
            metafile_abspielen(canvas, daten, 100, 100, 1100, 100, 100, 1100);
            benchmark::DoNotOptimize(bild.constBits());
        }
    } else {
        systemkern_init();
        undostufe = 1;
        linienstile_init();
        metafile_anlegen(0, daten, 100, 100, 1100, 100, 100, 1100);
        undozustand_setzen(objektanzahl, undostufe);
        TCanvas canvas(&bild);
        zeichenziele.bildpuffer = &canvas;
        for (auto _ : state) {
            bild.fill(Qt::white);
            objekte_zeichnen(canvas, 0, objektanzahl, 0, 0, 1200, 1200, 0, 0, 1200, 1200, 1.0, 100);
            benchmark::DoNotOptimize(bild.constBits());
        }
        zeichenziele.bildpuffer = nullptr;
        systemkern_init();
    }
    state.counters["MB"] = double(daten.size()) / 1e6;
}

} // namespace

BENCHMARK(BM_Graustufen5000x5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HslVerschiebung5000x5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hundert4000x3000Gedreht)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Emf1e5Saetze)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wmf70000Objekte)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
