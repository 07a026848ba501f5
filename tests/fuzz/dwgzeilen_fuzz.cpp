// libFuzzer target of the DWG reader's second half: any bytes as the lines the node script
// writes are read or refused as every CAD reader's are, and a read model goes through the
// insert walker as the import uses it. Seeds: tests/daten/dwgzeilen/*.jsonl.
#include "cadleser_fuzzpruefung.h"

#include "exchange/dwgleser.h"

#include <cstdint>

namespace {

class TZaehler : public TDxfBesucher {
public:
    void element(const TDxfElement &) override { ++anzahl; }
    int64_t anzahl = 0;
};

bool lesen_und_aufloesen(const QByteArray &zeilen, TDxfZeichnung &z, QString &fehler)
{
    if (!dwg_zeilen_lesen(zeilen, z, fehler))
        return false;
    TZaehler zaehler;
    QString walkerfehler;
    dxf_aufloesen(z, zaehler, walkerfehler);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    cadleser_pruefen(lesen_und_aufloesen, daten, groesse);
    return 0;
}
