// SVG style sheets whose matching costs more than their size suggests: long compounds, long
// class attributes and many rules under one class. Each shape is read as the picture without
// its sheet (argument 0), with it (1), and with the sheet but shapes without classes (2): what
// reading the sheet alone costs.
#include "benchhilfen.h"

#include "exchange/cadleser.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

enum TArt { ohne_vorlage, mit_vorlage, ohne_klassen };

QByteArray svg(const QByteArray &vorlage, const QByteArray &formen)
{
    QByteArray t = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\">";
    if (!vorlage.isEmpty())
        t += "<style>" + vorlage + "</style>";
    return t + formen + "</svg>";
}

QByteArray rechteck(int i, const QByteArray &klassen)
{
    const QByteArray r = "<rect x=\"" + QByteArray::number(i * 10) + "\" width=\"5\" height=\"5\" fill=\"red\"";
    return klassen.isEmpty() ? r + "/>" : r + " class=\"" + klassen + "\"/>";
}

// The picture of the shape as art asks for it.
QByteArray bild(int64_t art, const QByteArray &vorlage, const QByteArray &formen, const QByteArray &formen_ohne_klassen)
{
    switch (art) {
    case ohne_vorlage: return svg(QByteArray(), formen);
    case mit_vorlage: return svg(vorlage, formen);
    default: return svg(vorlage, formen_ohne_klassen);
    }
}

// One compound of 30,000 classes; ten rectangles carry them all (2.2 MB).
QByteArray lange_verbindung(int64_t art)
{
    QByteArray auswahl, klassen;
    for (int i = 0; i < 30000; ++i) {
        auswahl += ".k" + QByteArray::number(i);
        klassen += (i ? " k" : "k") + QByteArray::number(i);
    }
    QByteArray formen, formen_ohne_klassen;
    for (int i = 0; i < 10; ++i) {
        formen += rechteck(i, klassen);
        formen_ohne_klassen += rechteck(i, QByteArray());
    }
    return bild(art, auswahl + "{fill:#00f}", formen, formen_ohne_klassen);
}

// regeln rules ".name{...}" and one rectangle whose class repeats name woerter times.
QByteArray wiederholte_klasse(int64_t art, int regeln, const char *name, int64_t woerter)
{
    QByteArray vorlage;
    for (int i = 0; i < regeln; ++i)
        vorlage += "." + QByteArray(name) + "{fill:#" + QByteArray::number(i % 4096 + 256, 16) + "}\n";
    return bild(art, vorlage, rechteck(0, (QByteArray(name) + " ").repeated(woerter)), rechteck(0, QByteArray()));
}

// 5,000 rules ".a.zz{...}" and one rectangle of class "a" among 50,000 other words (430 KB).
QByteArray viele_woerter(int64_t art)
{
    QByteArray vorlage, klassen = "a";
    for (int i = 0; i < 5000; ++i)
        vorlage += ".a.zz{fill:#" + QByteArray::number(i % 4096 + 256, 16) + "}\n";
    for (int i = 0; i < 50000; ++i)
        klassen += " w" + QByteArray::number(i);
    return bild(art, vorlage, rechteck(0, klassen), rechteck(0, QByteArray()));
}

// The counter "gekuerzt" is 1 where the sheets were left out at the bound of work.
void lesen(benchmark::State &state, const QByteArray &daten)
{
    int64_t gekuerzt = 0;
    for (auto _ : state) {
        TDxfZeichnung z;
        QString fehler;
        if (!svg_lesen(daten, z, fehler)) {
            state.SkipWithError(fehler.toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(z.elemente.data());
        const auto i = z.auslassungen.find(QStringLiteral("SVG_STIL"));
        gekuerzt = i == z.auslassungen.end() ? 0 : i->second;
    }
    state.counters["MB"] = double(daten.size()) / 1e6;
    state.counters["gekuerzt"] = double(gekuerzt);
}

void BM_svg_lange_verbindung(benchmark::State &state) { lesen(state, lange_verbindung(state.range(0))); }
BENCHMARK(BM_svg_lange_verbindung)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_svg_klasse_100000_mal(benchmark::State &state) { lesen(state, wiederholte_klasse(state.range(0), 2000, "a", 100000)); }
BENCHMARK(BM_svg_klasse_100000_mal)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_svg_viele_woerter(benchmark::State &state) { lesen(state, viele_woerter(state.range(0))); }
BENCHMARK(BM_svg_viele_woerter)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// 20,000 rules ".x{...}" and a class of 20,000 (0.36 MB) or 2,000,000 (4.3 MB) words "x".
void BM_svg_klasse_wie_regeln(benchmark::State &state)
{
    lesen(state, wiederholte_klasse(state.range(0), 20000, "x", state.range(1)));
}
BENCHMARK(BM_svg_klasse_wie_regeln)
    ->ArgsProduct({{0, 1, 2}, {20000, 2000000}})
    ->Unit(benchmark::kMillisecond);

// Selectors of descendants that try every way up a deep nesting: the reader gives up at its
// bound of work and leaves the rest of the sheet out.
void BM_svg_stilarbeit_bis_zur_grenze(benchmark::State &state)
{
    QByteArray vorlage;
    for (int i = 0; i < 2000; ++i)
        vorlage += QByteArray(".a ").repeated(30) + "{stroke-width:" + QByteArray::number(i) + "}";
    lesen(state, svg(vorlage, QByteArray("<g class=\"a\">").repeated(200) + "<line x2=\"1\" stroke=\"black\"/>" +
                                   QByteArray("</g>").repeated(200)));
}
BENCHMARK(BM_svg_stilarbeit_bis_zur_grenze)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
