// The start of benchmarks that need widgets or fonts: an application, offscreen unless a
// display is there.
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

inline int benchmarks_mit_oberflaeche(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
