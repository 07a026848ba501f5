// libFuzzer target of the colour palette files (".kdp"): the bytes are a palette file, read
// whole or refused; a refused file leaves the palette as it was, a read one survives its own
// writing. Findings are crashes, sanitizer reports and either rule broken (abort).
#include "kernel/farbpalette.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    std::array<int32_t, 46> palette = standardfarbpalette;
    QString fehler;
    if (!farbpalette_lesen(bytes, palette, fehler)) {
        if (palette != standardfarbpalette || fehler.isEmpty()) {
            std::fprintf(stderr, "Befund: eine verworfene Datei hat die Palette verändert\n");
            std::abort();
        }
        return 0;
    }
    std::array<int32_t, 46> wieder{};
    const QByteArray geschrieben = farbpalette_daten(palette);
    if (geschrieben.size() != 189 || !farbpalette_lesen(geschrieben, wieder, fehler) || wieder != palette) {
        std::fprintf(stderr, "Befund: eine gelesene Palette liest sich nach dem Schreiben anders\n");
        std::abort();
    }
    return 0;
}
