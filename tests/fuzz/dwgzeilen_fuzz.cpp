// libFuzzer target of the DWG reader's second half: any bytes as the lines the node script
// writes, into the model and through the insert walker, as the import then uses them.
// Seeds: tests/daten/dwgzeilen/*.jsonl.
#include "exchange/dwgleser.h"

#include <cstdint>

namespace {

class TZaehler : public TDxfBesucher {
public:
    void element(const TDxfElement &e) override { anzahl += dxf_element_gueltig(e) ? 1 : 0; }
    int64_t anzahl = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray zeilen(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    TDxfZeichnung z;
    QString fehler;
    if (!dwg_zeilen_lesen(zeilen, z, fehler))
        return 0;
    TZaehler zaehler;
    dxf_aufloesen(z, zaehler, fehler);
    return 0;
}
