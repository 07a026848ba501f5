// The start of benchmarks that need widgets or fonts: an application, offscreen unless a
// display is there.
#pragma once

#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"

#include "qtbench.h"

#include <QApplication>

#include <cstdlib>

#include <benchmark/benchmark.h>

inline int benchmarks_mit_oberflaeche(int argc, char **argv) { return benchmarks_starten<QApplication>(argc, argv); }

// The start of benchmarks of the readers and writers: an application, the number format and
// system texts as the program starts them, messages answered at once, an empty store.
inline int benchmarks_mit_kern(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    meldungshaken_setzen([](const TMeldung &) { return int(mrOk); });
    systemkern_init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
