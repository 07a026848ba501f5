// Shared by the benchmark programs: a count of heap requests and a fixed random sequence.
// Each benchmark is one program of one source, so the replaced operator new lives here once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

inline std::atomic<int64_t> anforderungen{0};

void *operator new(std::size_t n)
{
    anforderungen.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

// The same numbers in every run, so figures compare.
struct Zufall {
    uint64_t s = 0x9E3779B97F4A7C15ull;
    uint32_t operator()()
    {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(s >> 33);
    }
    // The draws are 31 bits wide.
    double zahl(double a, double b) { return a + (b - a) * ((*this)() / 2147483648.0); }
    template <class T, std::size_t N> T aus(const T (&liste)[N]) { return liste[(*this)() % N]; }
};

// Drawing benchmarks: the whole store rendered into a picture.
#include "kernel/darstellung.h"
#include "kernel/objektverwaltung.h"
#include "platform/canvas.h"
#include "render/renderer.h"

#include <QImage>

#include <benchmark/benchmark.h>

// Renders every element into a white picture of breite × hoehe pixels once per iteration,
// timing only the render; vorbereiten runs untimed before each. The counters give the
// element count (under the name anzahlname), the heap requests of the last render and the
// pixel size.
inline void blatt_zeichnen_messen(benchmark::State &state, int breite, int hoehe, double links,
                                  double oben, double ps, const char *anzahlname = "Elemente",
                                  void (*vorbereiten)() = nullptr)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    TCanvas canvas(&bild);
    zeichenziele.bildpuffer = &canvas;
    stiftbreitenanzeigen = 1;
    int64_t allokationen = 0;
    // One render first: it builds the spatial index, which a repaint then finds built (what
    // its rebuild costs, BM_index_bauen measures).
    objekte_zeichnen(canvas, 0, objektanzahl, links, oben, breite, hoehe, 0, 0, breite, hoehe, ps, 100);
    for (auto _ : state) {
        state.PauseTiming();
        bild.fill(Qt::white);
        if (vorbereiten)
            vorbereiten();
        const int64_t vorher = anforderungen.load();
        state.ResumeTiming();
        objekte_zeichnen(canvas, 0, objektanzahl, links, oben, breite, hoehe, 0, 0, breite, hoehe,
                         ps, 100);
        state.PauseTiming();
        allokationen = anforderungen.load() - vorher;
        state.ResumeTiming();
        benchmark::DoNotOptimize(bild.constBits());
    }
    zeichenziele.bildpuffer = nullptr;
    state.counters[anzahlname] = double(objektanzahl);
    state.counters["Allokationen"] = double(allokationen);
    state.counters["Pixelgroesse"] = ps;
    state.SetItemsProcessed(state.iterations() * objektanzahl);
}
