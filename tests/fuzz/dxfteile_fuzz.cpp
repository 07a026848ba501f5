// libFuzzer target of reading DXF entities in parts at once: any bytes are read as one and cut
// into parts wherever the reader may cut them; both give the same answer, the same message and
// the same model, field by field. Findings are crashes, hangs, sanitizer reports (data races
// need a thread sanitizer build) and any difference (abort). Seeds: tests/daten/dxf/*.dxf.
#include "altformate_fuzzstart.h"
#include "../exchange/dxfvolltext.h"

#include "exchange/dxfleser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    altformate_fuzzstart(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    struct Lesung {
        bool ok;
        QString fehler;
        std::string modell;
    };
    auto lesen = [&](int64_t schwelle, int teile) {
        dxf_teilungsschwelle = schwelle;
        dxf_teile = teile;
        TDxfZeichnung z;
        Lesung l;
        l.ok = dxf_lesen(bytes, z, l.fehler);
        l.modell = volltext(z);
        return l;
    };
    const Lesung ganz = lesen(INT64_MAX, 0);
    // Small parts: every few entities a cut.
    const Lesung geteilt = lesen(0, int(groesse / 64) + 2);
    if (ganz.ok != geteilt.ok || ganz.fehler != geteilt.fehler || ganz.modell != geteilt.modell) {
        std::fprintf(stderr, "Befund: in Teilen gelesen anders als am Stück\n");
        std::abort();
    }
    return 0;
}
