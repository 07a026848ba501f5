// Exchange formats with 10^5 elements: the exchange file written and read, the DXF export
// (exchange file and converter) and import (reader, walker, converter, exchange reader), and
// the metafile export drawn by the renderer; 10^4 dimensions and line ends exploded for the
// converter.
#include "benchmain.h"
#include "editing/auswahl.h"
#include "exchange/altformate_intern.h"
#include "exchange/fremdformate.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/bemassungselement.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/overlayzustand.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/dateidialog.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"
#include "windowfunctions/austausch.h"
#include "windowfunctions/dateibefehle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Records the newest element, number objektanzahl, at the current undo step with swap state 0.
// Every element built in this file gets this call right after it is created, so all of them share
// one undo entry.
void stempeln()
{
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
}

// Empties the store, sets up a 1000 × 1000 sheet with layer 1 and sublayer 1 named and active,
// then lays anzahl elements on a 0.9-unit grid. In each ten, number 7 is an arc, 8 a polygon, 9 a
// flowing text and the other seven are lines. Element k goes on layer k % 5.
void zeichnung_bauen(int64_t anzahl)
{
    zeichnung_leeren();
    systemkern_init();
    undostufe = 1;
    altformat::blatt_einrichten(1000, 1000);
    altformat::zeichnungseinheiten();
    ebenennamen[1] = QStringLiteral("Ebene 1");
    unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
    aktiveebene = 1;
    aktiveunterebene = 1;
    linienstil = 1;
    for (int64_t k = 0; k < anzahl; ++k) {
        // The grid has 1000 places to a row. For example, k = 1234 gives x = blattlinks + 234 ×
        // 0.9 = blattlinks + 210.6 and y = blattoben + 0.9.
        const double x = blattlinks + double(k % 1000) * 0.9, y = blattoben + double(k / 1000 % 1000) * 0.9;
        // The pen changes every hundred elements and cycles through 1 to 4. Elements 0–99 use pen
        // 1, 100–199 use pen 2, and 400 is back on pen 1.
        zeichenstift = uint8_t(1 + (k / 100) % 4);
        switch (k % 10) {
        case 7: bogen_anlegen(int32_t(k % 5), x, y, 3, 2, 0, 180, 0); break;
        case 8:
            punktanzahl = 4;
            // The low bit of p sets x and the high bit sets y. The four points come in the order
            // (x, y), (x+1, y), (x, y+1), (x+1, y+1).
            for (int p = 0; p < 4; ++p) {
                punktlistex[size_t(p)] = x + (p & 1);
                punktlistey[size_t(p)] = y + (p >> 1);
            }
            polygon_anlegen(int32_t(k % 5));
            break;
        case 9:
            textzeilen[1] = QStringLiteral("Text %1").arg(k);
            // The format line has one '0' for each character of the text. "Text 19" has seven
            // characters, so its format line is "0000000".
            textformatzeilen[1] = QString(textzeilen[1].size(), QLatin1Char('0'));
            fliesstext_anlegen(QStringLiteral("Arial"), 1, x, y, 20, 3.5f, 0, 4, 0, 0, 0, 0, 0, 0);
            break;
        default: linie_anlegen(int32_t(k % 5), x, y, x + 1.0, y + 1.0);
        }
        stempeln();
    }
}

void BM_rwa_schreiben(benchmark::State &state)
{
    zeichnung_bauen(state.range(0));
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("b.RWA"));
    // Points the save dialog at the temporary file, so that asciidatei_schreiben writes there.
    SaveDialog1().SetFileName(datei);
    for (auto _ : state)
        benchmark::DoNotOptimize(asciidatei_schreiben());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The size is read from the file the last iteration wrote.
    state.counters["MB"] = double(QFileInfo(datei).size()) / 1e6;
}
BENCHMARK(BM_rwa_schreiben)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_rwa_lesen(benchmark::State &state)
{
    zeichnung_bauen(state.range(0));
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("b.RWA"));
    SaveDialog1().SetFileName(datei);
    // The file is written and read into memory once, before timing starts, so the timed part
    // covers only asciidaten_lesen.
    asciidatei_schreiben();
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    const QByteArray daten = f.readAll();
    for (auto _ : state) {
        state.PauseTiming();
        zeichnung_leeren();
        undostufe = 1;
        state.ResumeTiming();
        asciidaten_lesen(daten, ordner.path());
        // The count must match exactly, because each element that was written is read back as one
        // element.
        if (objektanzahl != state.range(0))
            state.SkipWithError("nicht alles gelesen");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_rwa_lesen)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_dxf_export(benchmark::State &state)
{
    zeichnung_bauen(state.range(0));
    QTemporaryDir ordner;
    const QString rwa = ordner.filePath(QStringLiteral("b.RWA")), dxf = ordner.filePath(QStringLiteral("b.dxf"));
    for (auto _ : state) {
        // The flag is set only around the write and cleared before the converter runs. Each timed
        // iteration includes both the write and the conversion.
        exportieren_aktiv = 1;
        SaveDialog1().SetFileName(rwa);
        asciidatei_schreiben();
        exportieren_aktiv = 0;
        benchmark::DoNotOptimize(asciizudxf(rwa, dxf));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["MB"] = double(QFileInfo(dxf).size()) / 1e6;
}
BENCHMARK(BM_dxf_export)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Dimensions of every exploded sub-kind and lines with end symbols, written for the converter.
void BM_export_zerlegungen(benchmark::State &state)
{
    // An empty drawing with the sheet and layers set up; the loop below fills it with dimensions
    // and lines only.
    zeichnung_bauen(0);
    for (int64_t k = 0; k < state.range(0); ++k) {
        const double x = blattlinks + double(k % 100) * 9, y = blattoben + double(k / 100 % 100) * 9;
        const uint8_t arten[] = {0, 5, 6, 10, 11, 12, 14};
        // Because k % 7 and k % 8 cycle together, the slots taken by lines (k = 7, 15, … 55) fall
        // on kinds 0 to 6 in turn. Each dimension kind therefore loses one place in every 56.
        const uint8_t art = arten[k % 7];
        if (k % 8 == 7) {
            linie_anlegen(0, x, y, x + 5, y + 3);
            stempeln();
            // Numbers the line's two ends from k. For example, k = 23 gives 1 + 23 % 16 = 8 and 1
            // + (23 / 16) % 16 = 2.
            linienenden_setzen(objektanzahl, uint8_t(1 + k % 16), uint8_t(1 + (k / 16) % 16));
            continue;
        }
        // Kinds 10 and 12 take their own point layouts; every other kind uses the last call.
        if (art == 10)
            bemassung_anlegen(art, 0, x, y, x + 5, y, x, y - 5, 6, 0, x, y);
        else if (art == 12)
            bemassung_anlegen(art, 0, x, y, x, y + 4, x + 2, y + 4, x + 5, y + 4, 0, 0);
        else
            bemassung_anlegen(art, 0, x, y, x + 6, y, x, y + 2, x + 6, y + 2, 0, 0);
        stempeln();
    }
    QTemporaryDir ordner;
    const QString rwa = ordner.filePath(QStringLiteral("b.RWA"));
    // Only the write of the exchange file is timed here; there is no conversion to DXF.
    for (auto _ : state) {
        exportieren_aktiv = 1;
        SaveDialog1().SetFileName(rwa);
        benchmark::DoNotOptimize(asciidatei_schreiben());
        exportieren_aktiv = 0;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["MB"] = double(QFileInfo(rwa).size()) / 1e6;
}
BENCHMARK(BM_export_zerlegungen)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_dxf_import(benchmark::State &state)
{
    zeichnung_bauen(state.range(0));
    QTemporaryDir ordner;
    const QString rwa = ordner.filePath(QStringLiteral("b.RWA")), dxf = ordner.filePath(QStringLiteral("b.dxf"));
    // The DXF file is built once, untimed, through the exchange file and the converter. Its bytes
    // are then kept in memory for every iteration.
    exportieren_aktiv = 1;
    SaveDialog1().SetFileName(rwa);
    asciidatei_schreiben();
    exportieren_aktiv = 0;
    asciizudxf(rwa, dxf);
    QFile f(dxf);
    f.open(QIODevice::ReadOnly);
    const QByteArray daten = f.readAll();
    for (auto _ : state) {
        state.PauseTiming();
        zeichnung_leeren();
        undostufe = 1;
        // Layer 1 is named again before each read, as zeichnung_bauen names it.
        ebenennamen[1] = QStringLiteral("Ebene 1");
        state.ResumeTiming();
        QString fehler;
        const QByteArray text = dxf_zu_rwa(daten, fehler);
        importeinfuegen = 1;
        dxfimportaktiv = 1;
        // Both import flags are set only for this read and are cleared right after it.
        asciidaten_lesen(text, ordner.path());
        importeinfuegen = 0;
        dxfimportaktiv = 0;
        // Only a count below the one written counts as a failure; more elements than were written
        // are accepted.
        if (objektanzahl < state.range(0))
            state.SkipWithError("nicht alles gelesen");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_dxf_import)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_wmf_export(benchmark::State &state)
{
    zeichnung_bauen(state.range(0));
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("b.wmf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(wmf_exportieren(datei));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["MB"] = double(QFileInfo(datei).size()) / 1e6;
}
BENCHMARK(BM_wmf_export)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return benchmarks_mit_kern(argc, argv); }
