// Flowing texts: a full repaint of 10^4 texts of five lines in mixed formats into a full-HD
// back buffer (the whole sheet, and zoomed in), and the re-wrap of 255 lines of 80 characters.
// The counters report the heap allocations made during one render.
#include "qtbench.h"
#include "benchhilfen.h"

#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"
#include "platform/canvas.h"
#include "render/textzustand.h"
#include "kernel/darstellung.h"
#include "render/renderer.h"
#include "kernel/ansicht.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr int BREITE = 1920, HOEHE = 1080;
constexpr double BLATTBREITE = 420, BLATTHOEHE = 297;
// The sheet is centred on 5000: left 4790, top 4851.5.
constexpr double BLATTLINKS = 5000 - BLATTBREITE / 2, BLATTOBEN = 5000 - BLATTHOEHE / 2;

// All words but "Wand" end in a space, so joined words keep their gaps.
const char *const woerter[] = {"Wand", "Fenster ", "Tür ", "Maßstab ", "Grundriss ", "Höhe ",
                               "2,50 m ", "Erdgeschoss ", "Decke ", "Achse "};
// Plain runs dominate; bold, italic, underlined, background and raised ones are mixed in.
const uint8_t formate[] = {0, 0, 0, 0, 0, 1, 1, 2, 3, 4, 16, 32};

// Each text gets five lines of 2–5 words. Each word has one format character repeated over its
// length, so a format line always matches its text line in length. One text in three gets
// paragraph mode z() % 3 (0–2) and the rest get 4; one in five gets a whole-degree angle from 0 to
// 359.
void texte_bauen(int64_t anzahl)
{
    fliesstextliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    pixelgroesse = 1;
    ansichtlinks = 0;
    ansichtoben = 0;
    Zufall z;
    for (int64_t k = 0; k < anzahl; ++k) {
        for (int zeile = 1; zeile <= 5; ++zeile) {
            QString text, format;
            const int n = 2 + int(z() % 4);
            for (int w = 0; w < n; ++w) {
                const QString wort = QString::fromUtf8(woerter[z() % std::size(woerter)]);
                text += wort;
                format += QString(wort.size(), formatzeichen(formate[z() % std::size(formate)]));
            }
            textzeilen[size_t(zeile)] = text;
            textformatzeilen[size_t(zeile)] = format;
        }
        // Positions leave 30 by 15 of room before the sheet's right and bottom edges.
        const double x = z.zahl(BLATTLINKS, BLATTLINKS + BLATTBREITE - 30);
        const double y = z.zahl(BLATTOBEN, BLATTOBEN + BLATTHOEHE - 15);
        const uint8_t absatz = uint8_t(z() % 3 == 0 ? z() % 3 : 4);
        const float winkel = z() % 5 == 0 ? float(z() % 360) : 0.0f;
        fliesstext_anlegen(QStringLiteral("Arial"), 5, x, y, 30, float(z.zahl(1.8, 5)), winkel, absatz,
                           int32_t(z() & 0xFFFFFF), 0xC0C0C0, 0, 0, 0, 100);
        undozustand_setzen(objektanzahl, undostufe);
    }
}

enum Ansicht { blatt, zoom };

void zeichnen(benchmark::State &state, Ansicht ansicht)
{
    // The 10^4 texts are built on the first call and shared by both views.
    static bool gebaut = false;
    if (!gebaut) {
        texte_bauen(10000);
        gebaut = true;
    }
    // The sheet view takes max(450 / 1920, 317 / 1080) ≈ 0.2935 per pixel, so the height limits
    // it. The zoom takes 42 / 1920 ≈ 0.0219, a tenth of the sheet width across the screen. Both
    // are centred on 5000.
    double ps = std::max((BLATTBREITE + 30) / BREITE, (BLATTHOEHE + 20) / HOEHE);
    if (ansicht == zoom)
        ps = BLATTBREITE * 0.1 / BREITE;
    const double links = 5000 - ps * BREITE / 2, oben = 5000 - ps * HOEHE / 2;
    blatt_zeichnen_messen(state, BREITE, HOEHE, links, oben, ps, "Texte");
}

void BM_Texte1e4_Blatt(benchmark::State &s) { zeichnen(s, blatt); }
void BM_Texte1e4_Zoom10Prozent(benchmark::State &s) { zeichnen(s, zoom); }

// 255 lines of 80 characters in mixed formats wrapped again at the width of 60 characters.
void BM_Umbruch255x80(benchmark::State &state)
{
    Zufall z;
    QString zeilen[256], formatzeilen[256];
    for (int k = 1; k <= 255; ++k) {
        // Words are appended until the line has at least 80 characters, and then text and format
        // are cut to exactly 80.
        while (zeilen[k].size() < 80) {
            const QString wort = QString::fromUtf8(woerter[z() % std::size(woerter)]);
            zeilen[k] += wort;
            formatzeilen[k] += QString(wort.size(), formatzeichen(formate[z() % std::size(formate)]));
        }
        zeilen[k].truncate(80);
        formatzeilen[k].truncate(80);
    }
    textschriftname = QStringLiteral("Arial");
    textschrifthoehe = 48;
    const int32_t breite60 = textzeilenbreite_messen(zeilen[1].left(60), formatzeilen[1].left(60));
    int anzahl = 0;
    for (auto _ : state) {
        // Lines, line count and target width are restored with timing paused, so each iteration
        // starts from the same 255 lines of 80.
        state.PauseTiming();
        for (int k = 1; k <= 255; ++k) {
            textzeilen[size_t(k)] = zeilen[k];
            textformatzeilen[size_t(k)] = formatzeilen[k];
        }
        textzeilenanzahl = 255;
        textzeilenbreite = breite60;
        state.ResumeTiming();
        textschrift_setzen(48, QStringLiteral("Arial"));
        anzahl = textzeilenanzahl;
    }
    // The counter shows the line count after the last wrap.
    state.counters["Zeilen"] = anzahl;
}

} // namespace

BENCHMARK(BM_Texte1e4_Blatt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Texte1e4_Zoom10Prozent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Umbruch255x80)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
