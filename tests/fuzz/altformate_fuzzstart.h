// The start shared by the fuzz targets of the DVG and KVG readers: an offscreen application,
// the program texts, a store, and message boxes answered "Ja", except the integrity check's
// report, which aborts as a finding.
#pragma once

#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "platform/dienste.h"
#include "platform/zahlenformat.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

inline void altformate_fuzzstart(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Kept to the process's end: libFuzzer ends with exit(), and an application torn down
    // after the offscreen platform's own statics crashes there.
    static QApplication *app = new QApplication(*argc, *argv);
    (void)app;
    formateinstellungen_zuruecksetzen();
    systemtexte_laden();
    meldungshaken_setzen([](const TMeldung &m) {
        if (m.text.contains(QStringLiteral("Datenstruktur")) || m.text.contains(QStringLiteral("Gruppenstruktur"))) {
            std::fprintf(stderr, "Befund: %s\n", qPrintable(m.text));
            std::abort();
        }
        return int(mrYes);
    });
    systemkern_init();
}
