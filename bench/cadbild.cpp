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

#include <cstdio>

namespace {

// 10^5 entities on a grid of 400 * 250 cells of 10 mm: lines (40 %), circles and arcs (20 %
// each), bulged closed polylines and texts (10 % each), in the seven plain colours.
const TDxfZeichnung &modell()
{
    static const TDxfZeichnung z = [] {
        TDxfZeichnung m;
        m.ebenen.push_back(TDxfEbene{QStringLiteral("0")});
        m.elemente.reserve(100000);
        for (int k = 0; k < 100000; ++k) {
            const double x = (k % 400) * 10.0, y = (k / 400) * 10.0;
            TDxfElement e;
            e.attribute.farbe = 1 + k % 7;
            switch (k % 10) {
            case 4:
            case 5:
            case 6:
            case 7:
                e.art = k % 10 < 6 ? TDxfArt::kreis : TDxfArt::bogen;
                e.mitte = {x + 5, y + 5};
                e.radius = 4;
                e.start = k % 360;
                e.ende = (k * 7) % 360;
                break;
            case 8:
                e.art = TDxfArt::polylinie;
                e.punkte = {{x + 1, y + 1}, {x + 9, y + 1}, {x + 9, y + 9}, {x + 1, y + 9}};
                e.woelbungen = {0.4, 0, -0.4, 0};
                e.geschlossen = true;
                break;
            case 9:
                e.art = TDxfArt::text;
                e.mitte = {x + 1, y + 1};
                e.zusatz_aendern().hoehe = 2.5;
                e.zusatz_aendern().text = QStringLiteral("Pos ") + QString::number(k);
                break;
            default:
                e.art = TDxfArt::linie;
                e.punkte = {{x, y}, {x + 9.5, y + (k % 4) * 3.0}};
            }
            m.elemente.push_back(std::move(e));
        }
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
