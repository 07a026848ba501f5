// The picture import of a large drawing: 10^5 entities (lines, circles, arcs, bulged
// polylines, texts) measured for their extents, rendered into the EMF the import places
// (800000 pixels on the longer side), and that EMF played onto a window-sized image.
#include "benchmain.h"
#include "exchange/cadbild.h"
#include "exchange/dxfleser.h"
#include "platform/canvas.h"
#include "render/metafile.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void gruppe(std::string &s, int code, const std::string &wert)
{
    s += std::to_string(code);
    s += '\n';
    s += wert;
    s += '\n';
}

// 10^5 entities on a grid of 400 * 250 cells of 10 mm, a tenth of each kind but lines (40 %),
// circles and arcs (20 % each).
const TDxfZeichnung &modell()
{
    static const TDxfZeichnung z = [] {
        std::string s;
        gruppe(s, 0, "SECTION");
        gruppe(s, 2, "ENTITIES");
        for (int k = 0; k < 100000; ++k) {
            const double x = (k % 400) * 10.0, y = (k / 400) * 10.0;
            auto ort = [&](double dx, double dy, int code = 10) {
                gruppe(s, code, std::to_string(x + dx));
                gruppe(s, code + 10, std::to_string(y + dy));
            };
            switch (k % 10) {
            case 4:
            case 5:
                gruppe(s, 0, "CIRCLE");
                gruppe(s, 8, "Kreise");
                ort(5, 5);
                gruppe(s, 40, "4");
                break;
            case 6:
            case 7:
                gruppe(s, 0, "ARC");
                gruppe(s, 8, "Boegen");
                ort(5, 5);
                gruppe(s, 40, "4");
                gruppe(s, 50, std::to_string(k % 360));
                gruppe(s, 51, std::to_string((k * 7) % 360));
                break;
            case 8:
                gruppe(s, 0, "LWPOLYLINE");
                gruppe(s, 8, "Konturen");
                gruppe(s, 90, "4");
                gruppe(s, 70, "1");
                ort(1, 1);
                gruppe(s, 42, "0.4");
                ort(9, 1);
                ort(9, 9);
                gruppe(s, 42, "-0.4");
                ort(1, 9);
                break;
            case 9:
                gruppe(s, 0, "TEXT");
                gruppe(s, 8, "Texte");
                ort(1, 1);
                gruppe(s, 40, "2.5");
                gruppe(s, 1, "Pos " + std::to_string(k));
                break;
            default:
                gruppe(s, 0, "LINE");
                gruppe(s, 8, "0");
                gruppe(s, 62, std::to_string(1 + k % 7));
                ort(0, 0);
                ort(9.5, (k % 4) * 3.0, 11);
            }
        }
        gruppe(s, 0, "ENDSEC");
        gruppe(s, 0, "EOF");
        TDxfZeichnung m;
        QString fehler;
        if (!dxf_lesen(QByteArray::fromStdString(s), m, fehler))
            std::fprintf(stderr, "DXF: %s\n", qPrintable(fehler));
        return m;
    }();
    return z;
}

const TCadbild &bild()
{
    static const TCadbild b = [] {
        TCadbild b;
        QString fehler;
        if (!b.uebernehmen(modell(), fehler))
            std::fprintf(stderr, "Bild: %s\n", qPrintable(fehler));
        return b;
    }();
    return b;
}

const QByteArray &emf()
{
    static const QByteArray daten = [] {
        int32_t b = 0, h = 0;
        cadbild_rendergroesse(bild().Breite(), bild().Hoehe(), 800000, b, h);
        return bild().emf(b, h);
    }();
    return daten;
}

// The model taken over: the walker's expansion and the extents of everything drawn.
void BM_cadbild_messen(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TDxfZeichnung z = modell();
        TCadbild b;
        QString fehler;
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.uebernehmen(std::move(z), fehler));
    }
    state.counters["Elemente"] = double(modell().elemente.size());
}
BENCHMARK(BM_cadbild_messen)->Unit(benchmark::kMillisecond);

void BM_cadbild_emf(benchmark::State &state)
{
    int32_t b = 0, h = 0;
    cadbild_rendergroesse(bild().Breite(), bild().Hoehe(), 800000, b, h);
    for (auto _ : state)
        benchmark::DoNotOptimize(bild().emf(b, h));
    state.counters["Bytes"] = double(emf().size());
}
BENCHMARK(BM_cadbild_emf)->Unit(benchmark::kMillisecond);

// Played as the drawing shows it: a window of 1600 * 1000 pixels.
void BM_cadbild_abspielen(benchmark::State &state)
{
    QImage ziel(1600, 1000, QImage::Format_RGB32);
    TMetafilebericht bericht;
    for (auto _ : state) {
        ziel.fill(Qt::white);
        TCanvas c(&ziel);
        metafile_abspielen(c, emf(), 0, 0, 1600, 0, 0, 1000, &bericht);
        c.End();
    }
    state.counters["Datensaetze"] = double(bericht.datensaetze);
    state.counters["Uebersprungen"] = double(bericht.uebersprungen);
}
BENCHMARK(BM_cadbild_abspielen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_kern(argc, argv); }
