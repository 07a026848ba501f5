// The main of benchmarks that need a Qt application; without a display they draw offscreen.
#pragma once

#include <QGuiApplication>

#include <benchmark/benchmark.h>

template <class Anwendung>
int benchmarks_starten(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Anwendung app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline int benchmarks_mit_qt(int argc, char **argv) { return benchmarks_starten<QGuiApplication>(argc, argv); }
