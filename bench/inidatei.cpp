// Settings files with very large sections: the key list and the key=value lines of one section
// of 64,000 and of 256K keys, read from a fresh object each time (as the start-up does).
#include "platform/inidatei.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString datei_bauen(QTemporaryDir &ordner, int64_t schluessel)
{
    const QString name = ordner.filePath(QStringLiteral("linien.ini"));
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    QByteArray text = "[Linien]\r\n";
    for (int64_t k = 0; k < schluessel; ++k)
        text += "Linie" + QByteArray::number(qlonglong(k)) + "=1,5;2,5;0;0;0;0\r\n";
    f.write(text);
    return name;
}

void BM_ReadSection(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString name = datei_bauen(ordner, state.range(0));
    for (auto _ : state) {
        TIniFile ini(name);
        QStringList schluessel;
        ini.ReadSection(QStringLiteral("linien"), schluessel);
        benchmark::DoNotOptimize(schluessel.size());
    }
}
BENCHMARK(BM_ReadSection)->Arg(64000)->Arg(256 * 1024 - 1)->Unit(benchmark::kMillisecond);

void BM_ReadSectionValues(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString name = datei_bauen(ordner, state.range(0));
    for (auto _ : state) {
        TIniFile ini(name);
        QStringList zeilen;
        ini.ReadSectionValues(QStringLiteral("Linien"), zeilen);
        benchmark::DoNotOptimize(zeilen.size());
    }
}
BENCHMARK(BM_ReadSectionValues)->Arg(64000)->Arg(256 * 1024 - 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
