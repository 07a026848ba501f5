// The renderer: a full repaint of large generated drawings into a full-HD back buffer, once
// with the whole sheet in view and once zoomed in to 1 % of the sheet's width.
// The counters report the heap allocations made during one render.
#include "qtbench.h"
#include "benchhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/canvas.h"
#include "render/renderer.h"
#include "view/linienstile.h"

#include <QGuiApplication>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr int BREITE = 1920, HOEHE = 1080;
// An A3 sheet in the middle of the 10000 × 10000 world.
constexpr double BLATTBREITE = 420, BLATTHOEHE = 297;
// The sheet's top-left corner in world units: 5000 − 420 / 2 = 4790 across and 5000 − 297 / 2 =
// 4851.5 down.
constexpr double BLATTLINKS = 5000 - BLATTBREITE / 2, BLATTOBEN = 5000 - BLATTHOEHE / 2;

// Solid lines dominate real drawings; the rest spread over dashes, user dashes, glyph
// patterns and construction lines.
const int16_t linienstile[] = {1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 71, 72, 75, 52, 91,
                               95, 97, 99, 102, 103, 105, 108, 113, 117, 120, 122, 124, 11};
const int16_t bogenstile[] = {1, 1, 1, 1, 2, 3, 6, 71, 97, 102, 117, 53, -1};

// Rebuilds the line and arc stores from scratch with a 1:1 view at the origin, lines first and
// then arcs. Each element is given an undo state in step 1 as soon as it is created.
void zeichnung_bauen(int64_t linien, int64_t boegen, bool durchgehend)
{
    linienliste.alle_freigeben();
    bogenliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    pixelgroesse = 1;
    ansichtlinks = 0;
    ansichtoben = 0;
    linienstile_init();
    Zufall z;
    for (int64_t k = 0; k < linien; ++k) {
        linienstil = durchgehend ? int16_t(1) : z.aus(linienstile);
        // Advances the stream once at the point where the mixed drawing picks a style.
        if (durchgehend)
            z();
        zeichenstift = uint8_t(z() % 9);
        const double x = z.zahl(BLATTLINKS, BLATTLINKS + BLATTBREITE);
        const double y = z.zahl(BLATTOBEN, BLATTOBEN + BLATTHOEHE);
        // Mostly short lines, some long ones.
        const double l = (z() % 10 == 0) ? z.zahl(20, 300) : z.zahl(0.5, 15);
        // The angle is in radians, from 0 to 2π. With l = 10 and w = 0, the end point is (x + 10,
        // y).
        const double w = z.zahl(0, 6.2831853);
        linie_anlegen(int32_t(z() & 0xFFFFFF), x, y, x + l * std::cos(w), y + l * std::sin(w));
        undozustand_setzen(objektanzahl, undostufe);
    }
    for (int64_t k = 0; k < boegen; ++k) {
        linienstil = z.aus(bogenstile);
        zeichenstift = uint8_t(z() % 9);
        const double x = z.zahl(BLATTLINKS, BLATTLINKS + BLATTBREITE);
        const double y = z.zahl(BLATTOBEN, BLATTOBEN + BLATTHOEHE);
        const double r = z.zahl(0.5, 40);
        // One arc in three is full and is passed with start 0 and end 360. The others run from a
        // to a plus 10 to 300 degrees.
        const bool voll = z() % 3 == 0;
        const float a = float(z.zahl(0, 360)), b = voll ? a + 360 : float(a + z.zahl(10, 300));
        bogen_anlegen(int32_t(z() & 0xFFFFFF), x, y, r, r * z.zahl(0.5, 1), voll ? 0 : a,
                      voll ? 360 : b, float(z.zahl(0, 90)));
        // No undo state is set while the store still counts zero elements.
        if (objektanzahl > 0)
            undozustand_setzen(objektanzahl, undostufe);
    }
    // Puts the current style back to 1, since the loops above leave it at whatever they drew last.
    linienstil = 1;
}

enum Ansicht { blatt, zoom };

void zeichnen(benchmark::State &state, int64_t linien, int64_t boegen, Ansicht ansicht,
             bool durchgehend = false)
{
    // The drawing is cached across benchmarks. Those that share counts and style mode, such as the
    // sheet and zoom runs of 10^5 lines, build it only once, and the build happens before any
    // timing starts.
    static int64_t gebaut_linien = -1, gebaut_boegen = -1;
    static bool gebaut_durchgehend = false;
    if (gebaut_linien != linien || gebaut_boegen != boegen || gebaut_durchgehend != durchgehend) {
        zeichnung_bauen(linien, boegen, durchgehend);
        gebaut_linien = linien;
        gebaut_boegen = boegen;
        gebaut_durchgehend = durchgehend;
    }
    // The whole sheet with a margin, or 1 % of its width round its centre.
    double ps, links, oben;
    if (ansicht == blatt) {
        // ps is world units per pixel, chosen so the sheet plus a margin fits. Width needs 450 /
        // 1920 = 0.234 and height needs 317 / 1080 = 0.294, so height decides. That gives links =
        // 5000 − 0.294 × 960 ≈ 4718.
        ps = std::max((BLATTBREITE + 30) / BREITE, (BLATTHOEHE + 20) / HOEHE);
        links = 5000 - ps * BREITE / 2;
        oben = 5000 - ps * HOEHE / 2;
    } else {
        // 4.2 world units across 1920 pixels gives 0.0021875 units per pixel. The view is then 4.2
        // × 2.36 units round the centre.
        ps = BLATTBREITE * 0.01 / BREITE;
        links = 5000 - ps * BREITE / 2;
        oben = 5000 - ps * HOEHE / 2;
    }
    blatt_zeichnen_messen(state, BREITE, HOEHE, links, oben, ps, "Elemente");
}

void BM_Linien1e5_Blatt(benchmark::State &s) { zeichnen(s, 100000, 0, blatt); }
void BM_Linien1e5_Zoom1Prozent(benchmark::State &s) { zeichnen(s, 100000, 0, zoom); }
// The same lines all solid, for comparison.
void BM_Linien1e5_Blatt_durchgehend(benchmark::State &s) { zeichnen(s, 100000, 0, blatt, true); }
void BM_Boegen1e4_Blatt(benchmark::State &s) { zeichnen(s, 0, 10000, blatt); }
void BM_Boegen1e4_Zoom1Prozent(benchmark::State &s) { zeichnen(s, 0, 10000, zoom); }
void BM_Linien1e6_Blatt(benchmark::State &s) { zeichnen(s, 1000000, 0, blatt); }
void BM_Linien1e6_Zoom1Prozent(benchmark::State &s) { zeichnen(s, 1000000, 0, zoom); }
void BM_Linien1e6_Blatt_durchgehend(benchmark::State &s) { zeichnen(s, 1000000, 0, blatt, true); }

// The limit for the solid repaint: the same lines, already in pixels, drawn by a bare
// QPainter::drawLines and by a plain integer line loop into the same image.
std::vector<QLine> &pixellinien()
{
    // Built on the first call only; later calls return the same vector. Both limit benchmarks call
    // it before their timed loop.
    static std::vector<QLine> p;
    if (!p.empty())
        return p;
    zeichnung_bauen(1000000, 0, true);
    const double ps = std::max((BLATTBREITE + 30) / BREITE, (BLATTHOEHE + 20) / HOEHE);
    const double links = 5000 - ps * BREITE / 2, oben = 5000 - ps * HOEHE / 2;
    // Element indices run from 1 to objektanzahl, and each is mapped through datensatznummern to
    // its line record. All of them are lines because the drawing was built with no arcs.
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        const Tliniendaten *d = linienliste[datensatznummern[size_t(i)]];
        // World to pixel coordinates, rounded. For example, x = 5000 gives (5000 − 4718) / 0.294 ≈
        // 960, the middle column.
        p.emplace_back(int(std::lround((d->x1 - links) / ps)), int(std::lround((d->y1 - oben) / ps)),
                       int(std::lround((d->x2 - links) / ps)), int(std::lround((d->y2 - oben) / ps)));
    }
    return p;
}

void BM_Grenze1e6_drawLines(benchmark::State &state)
{
    const std::vector<QLine> &p = pixellinien();
    // Allocated once; each round only refills it with white.
    QImage bild(BREITE, HOEHE, QImage::Format_RGB32);
    for (auto _ : state) {
        bild.fill(Qt::white);
        // The painter is created and destroyed inside the timed round, so ending the paint is part
        // of the measurement.
        QPainter maler(&bild);
        // A width of 0 is Qt's cosmetic pen, one pixel wide at any scale.
        maler.setPen(QPen(Qt::black, 0));
        maler.drawLines(p.data(), int(p.size()));
    }
}

void BM_Grenze1e6_Ganzzahlschleife(benchmark::State &state)
{
    const std::vector<QLine> &p = pixellinien();
    QImage bild(BREITE, HOEHE, QImage::Format_RGB32);
    for (auto _ : state) {
        bild.fill(Qt::white);
        uint32_t *bits = reinterpret_cast<uint32_t *>(bild.bits());
        // The row stride is counted in 32-bit pixels rather than bytes.
        const int bpl = int(bild.bytesPerLine() / 4);
        for (const QLine &l : p) {
            int x = l.x1(), y = l.y1();
            const int dx = std::abs(l.x2() - x), dy = -std::abs(l.y2() - y);
            const int sx = x < l.x2() ? 1 : -1, sy = y < l.y2() ? 1 : -1;
            // Integer error-term stepping. For (0,0) to (3,1): dx = 3, dy = −1 and e starts at 2.
            // The loop sets (0,0), (1,0) and (2,1), then stops on reaching (3,1) without setting
            // that end pixel.
            int e = dx + dy;
            while (x != l.x2() || y != l.y2()) {
                // Casting to unsigned turns a negative coordinate into a huge one, so one
                // comparison per axis clips both sides.
                if (unsigned(x) < unsigned(BREITE) && unsigned(y) < unsigned(HOEHE))
                    bits[y * bpl + x] = 0xFF000000u;
                const int e2 = 2 * e;
                if (e2 >= dy)
                    e += dy, x += sx;
                if (e2 <= dx)
                    e += dx, y += sy;
            }
        }
        // Keeps the compiler from dropping the pixel writes as unused.
        benchmark::DoNotOptimize(bild.constBits());
    }
}

} // namespace

BENCHMARK(BM_Linien1e5_Blatt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Linien1e5_Zoom1Prozent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Linien1e5_Blatt_durchgehend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Boegen1e4_Blatt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Boegen1e4_Zoom1Prozent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Linien1e6_Blatt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Linien1e6_Zoom1Prozent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Linien1e6_Blatt_durchgehend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grenze1e6_drawLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grenze1e6_Ganzzahlschleife)->Unit(benchmark::kMillisecond);

// Runs under a QGuiApplication, which draws offscreen when neither a platform nor a display is
// set.
int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
