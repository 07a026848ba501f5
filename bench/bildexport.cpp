// The image export: 10^5 elements rendered into a 4000 × 3000 export picture, that picture
// encoded with every format and option, libimagequant choosing 256 colours for a 4000 × 3000
// picture of many colours, and one preview (render, encode, decode) of an A4 sheet at 300 DPI.
#include "qtbench.h"
#include "benchhilfen.h"

#include "kernel/ansicht.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/stifte.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "platform/bildschreiber.h"
#include "platform/canvas.h"
#include "render/exportbild.h"
#include "exchange/bildexport.h"
#include "view/linienstile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

// An A3 sheet of 90,000 lines and 10,000 circles and arcs in 16 colours.
void zeichnung_bauen(double breite, double hoehe)
{
    // The key is breite * 10000 + hoehe: 420 × 297 gives 4200297 and 210 × 297 gives 2100297. The
    // drawing is rebuilt only when the sheet changes; -1 matches no sheet.
    static double gebaut = -1;
    if (gebaut == breite * 10000 + hoehe)
        return;
    gebaut = breite * 10000 + hoehe;
    linienliste.alle_freigeben();
    bogenliste.alle_freigeben();
    systemkern_init();
    undostufe = 1;
    linienstile_init();
    blattbreite = breite;
    blatthoehe = hoehe;
    // The sheet is centred on 5000. For 420 × 297, blattlinks = 4790, and blattoben = 4851, since
    // the conversion drops the .5.
    blattlinks = int32_t(5000 - breite / 2);
    blattoben = int32_t(5000 - hoehe / 2);
    const int32_t farben[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x008080,
                              0x800080, 0x808000, 0x000080, 0x008000, 0x800000, 0xC0C0C0,
                              0x00FFFF, 0xFF00FF, 0xFFFF00, 0x404040};
    Zufall z;
    linienstil = 1;
    // Every tenth element (k % 10 == 0) is a full circle, drawn as an arc from 0 to 360 with equal
    // radii. The rest are lines, one in ten of them 20 to 300 long and the others 0.5 to 15. The
    // pen is 0 to 8, and the colour is one of 16.
    for (int k = 0; k < 100000; ++k) {
        zeichenstift = uint8_t(z() % 9);
        const int32_t farbe = farben[z() % 16];
        const double x = z.zahl(blattlinks, blattlinks + breite);
        const double y = z.zahl(blattoben, blattoben + hoehe);
        if (k % 10 == 0) {
            const double r = z.zahl(0.5, 30);
            bogen_anlegen(farbe, x, y, r, r, 0, 360, 0);
        } else {
            const double l = (z() % 10 == 0) ? z.zahl(20, 300) : z.zahl(0.5, 15);
            const double w = z.zahl(0, 6.2831853);
            linie_anlegen(farbe, x, y, x + l * std::cos(w), y + l * std::sin(w));
        }
        undozustand_setzen(objektanzahl, undostufe);
    }
}

// Export size as given, with pixel size 1 and origin 0. A failed render aborts the run.
void rendern(int32_t breite, int32_t hoehe)
{
    exportbreite = breite;
    exporthoehe = hoehe;
    pixelgroesse = 1;
    ansichtlinks = ansichtoben = 0;
    if (!exportbild_rendern(true))
        std::abort();
}

void BM_Rendern_1e5_4000x3000(benchmark::State &state)
{
    zeichnung_bauen(420, 297);
    for (auto _ : state)
        rendern(4000, 3000);
    state.counters["Elemente"] = double(objektanzahl);
}

// The picture is rendered once, untimed. Each iteration encodes it into a new in-memory buffer.
// The colour and quality indexes follow the wrapper names below, and KByte reports the last
// encoded size.
void kodieren(benchmark::State &state, TBilddateiart art, int farbe, int qualitaet)
{
    zeichnung_bauen(420, 297);
    rendern(4000, 3000);
    int64_t bytes = 0;
    for (auto _ : state) {
        QByteArray daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        if (!exportbild_kodieren(puffer, art, farbe, qualitaet))
            std::abort();
        bytes = daten.size();
    }
    state.counters["KByte"] = double(bytes) / 1024;
}

void BM_Kodieren_BMP_24Bit(benchmark::State &s) { kodieren(s, TBilddateiart::bmp, 0, 0); }
void BM_Kodieren_BMP_256Farben(benchmark::State &s) { kodieren(s, TBilddateiart::bmp, 1, 0); }
void BM_Kodieren_BMP_16Farben(benchmark::State &s) { kodieren(s, TBilddateiart::bmp, 2, 0); }
void BM_Kodieren_BMP_Monochrom(benchmark::State &s) { kodieren(s, TBilddateiart::bmp, 3, 0); }
void BM_Kodieren_GIF(benchmark::State &s) { kodieren(s, TBilddateiart::gif, 0, 0); }
void BM_Kodieren_JPG_Q100(benchmark::State &s) { kodieren(s, TBilddateiart::jpg, 0, 0); }
void BM_Kodieren_JPG_Q30(benchmark::State &s) { kodieren(s, TBilddateiart::jpg, 0, 4); }
void BM_Kodieren_JPG_Graustufen(benchmark::State &s) { kodieren(s, TBilddateiart::jpg, 1, 1); }
void BM_Kodieren_PNG_Stufe1(benchmark::State &s) { kodieren(s, TBilddateiart::png, 0, 0); }
void BM_Kodieren_PNG_Stufe5(benchmark::State &s) { kodieren(s, TBilddateiart::png, 0, 1); }
void BM_Kodieren_PNG_Stufe9(benchmark::State &s) { kodieren(s, TBilddateiart::png, 0, 2); }
void BM_Kodieren_TIFF_LZW(benchmark::State &s) { kodieren(s, TBilddateiart::tif, 0, 0); }

// A photograph-like picture: smooth colour fields with noise, far more than 256 colours.
void BM_Palette256_VieleFarben_4000x3000(benchmark::State &state)
{
    // Each channel is a gradient plus noise of 0 to 15, and & 0xFF wraps values above 255. In
    // BGR888, p[0] is blue: at x = 2000 it is 127 plus the noise.
    QImage bild(4000, 3000, QImage::Format_BGR888);
    Zufall z;
    for (int y = 0; y < bild.height(); ++y) {
        uchar *p = bild.scanLine(y);
        for (int x = 0; x < bild.width(); ++x, p += 3) {
            p[0] = uchar((x * 255 / 4000 + z() % 16) & 0xFF);
            p[1] = uchar((y * 255 / 3000 + z() % 16) & 0xFF);
            p[2] = uchar(((x + y) * 255 / 7000 + z() % 16) & 0xFF);
        }
    }
    int farben = 0;
    for (auto _ : state) {
        // Reduces the picture to at most 256 colours. A null result aborts the run; otherwise the
        // palette size is kept for the counter.
        const QImage index = palettenbild(bild, 256);
        if (index.isNull())
            std::abort();
        farben = index.colorCount();
    }
    state.counters["Palette"] = farben;
}

// As the dialog's preview: render, encode into memory, decode with Qt.
void vorschau(benchmark::State &state, TBilddateiart art, const char *format)
{
    zeichnung_bauen(210, 297);
    // A4 at 300 DPI: 210 / 25.4 * 300 = 2480.3 rounds to 2480, and 297 / 25.4 * 300 = 3507.9
    // rounds to 3508.
    const int32_t breite = int32_t(std::nearbyint(210 / 25.4 * 300));
    const int32_t hoehe = int32_t(std::nearbyint(297 / 25.4 * 300));
    // A limit of 0 lifts Qt's allocation limit for image readers, so a picture of this size is not
    // refused when decoded.
    QImageReader::setAllocationLimit(0);
    for (auto _ : state) {
        rendern(breite, hoehe);
        QByteArray daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        if (!exportbild_kodieren(puffer, art, 0, 0))
            std::abort();
        // Reopens the buffer read-only, so the reader starts at the first encoded byte.
        puffer.close();
        puffer.open(QIODevice::ReadOnly);
        // The format is named explicitly rather than detected from the data.
        QImageReader leser(&puffer, format);
        if (leser.read().isNull())
            std::abort();
    }
    // 2480 × 3508 = 8,699,840 pixels.
    state.counters["Pixel"] = double(breite) * hoehe;
}
void BM_Vorschau_A4_300DPI_BMP(benchmark::State &s) { vorschau(s, TBilddateiart::bmp, "bmp"); }
void BM_Vorschau_A4_300DPI_PNG(benchmark::State &s) { vorschau(s, TBilddateiart::png, "png"); }

} // namespace

BENCHMARK(BM_Rendern_1e5_4000x3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_BMP_24Bit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_BMP_256Farben)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_BMP_16Farben)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_BMP_Monochrom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_GIF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_JPG_Q100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_JPG_Q30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_JPG_Graustufen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_PNG_Stufe1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_PNG_Stufe5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_PNG_Stufe9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kodieren_TIFF_LZW)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Palette256_VieleFarben_4000x3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vorschau_A4_300DPI_BMP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vorschau_A4_300DPI_PNG)->Unit(benchmark::kMillisecond);

// Starts the registered benchmarks through benchmarks_mit_qt.
int main(int argc, char **argv) { return benchmarks_mit_qt(argc, argv); }
