// Shared by the fuzz targets of the HP-GL, SVG and CGM readers: any bytes are read or refused;
// a refused file leaves the model empty with a message, a read one holds only valid elements.
// Findings are crashes, hangs, sanitizer reports and either rule broken (abort).
#pragma once

#include "exchange/cadleser.h"

#include <cstdio>
#include <cstdlib>

inline void cadleser_pruefen(bool (*lesen)(const QByteArray &, TDxfZeichnung &, QString &), const uint8_t *daten,
                             size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    TDxfZeichnung z;
    z.elemente.resize(1);
    QString fehler;
    if (!lesen(bytes, z, fehler)) {
        if (fehler.isEmpty() || !z.elemente.empty() || !z.ebenen.empty()) {
            std::fprintf(stderr, "Befund: verworfen ohne Meldung oder mit Resten im Modell\n");
            std::abort();
        }
        return;
    }
    auto pruefen = [](const std::vector<TDxfElement> &elemente) {
        for (const TDxfElement &e : elemente)
            if (!dxf_element_gueltig(e)) {
                std::fprintf(stderr, "Befund: ungültiges Element im Modell\n");
                std::abort();
            }
    };
    pruefen(z.elemente);
    for (const TDxfBlock &b : z.bloecke)
        pruefen(b.elemente);
}
