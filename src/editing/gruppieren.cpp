#include "editing/gruppieren.h"

#include "editing/auswahl.h"
#include "kernel/fensterdienste.h"
#include "kernel/objektverwaltung.h"

#include <vector>

uint8_t gruppeaufloesenuntergruppen = 0;

void gruppe_aufloesen()
{
    if (auswahlvorhanden == 1) {
        const bool alle = gruppeaufloesenuntergruppen == 1;
        // What leaves the order is marked first and taken out in one pass.
        std::vector<uint8_t> weg(size_t(objektanzahl) + 1, 0);
        int32_t tiefe = 0;
        for (int32_t k = 1; k <= objektanzahl; ++k) {
            if (auswahlmarken[size_t(k)] == 0)
                continue;
            const TObjektart art = objektart(k);
            if (art == art_gruppenanfang) {
                weg[size_t(k)] = tiefe == 0 || alle;
                ++tiefe;
            } else if (art == art_gruppenende) {
                weg[size_t(k)] = tiefe == 1 || alle;
                --tiefe;
            } else if (art == art_mauerlinie) {
                weg[size_t(k)] = tiefe == 1 || alle;
            } else if (art == art_mauerkante && (tiefe == 1 || alle)) {
                objektart_setzen(k, art_linie);
            }
        }
        const int32_t bis = objektanzahl;
        objekte_entfernen_wenn([&](int32_t k) { return k <= bis && weg[size_t(k)] != 0; });
    }
    alles_abwaehlen();
    fensterdienste().rahmenloeschen();
}
