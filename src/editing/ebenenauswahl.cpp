#include "editing/ebenenauswahl.h"

#include "editing/auswahl.h"
#include "kernel/ebenenmodell.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "mainwindow/bedienelemente.h"
#include "windowfunctions/overlays.h"

#include <QString>

#include <algorithm>

uint8_t ebenenumrechnung = 0;
uint8_t auswahlsonderfall = 0;

namespace {

uint8_t gesichertesauswahlvorhanden = 0;

inline uint8_t ebene_von(int32_t i)
{
    uint8_t nr = 1;
    ebene(i, nr);
    return nr;
}

inline uint8_t unterebene_von(int32_t i)
{
    uint8_t nr = 1;
    unterebene(i, nr);
    return nr;
}

// Sub-layer s of layer l is shown under the layer's sub-layer display mode.
bool unterebene_gezeigt(uint8_t l, uint8_t s)
{
    const uint8_t e = ebene_gueltig(l), u = ebene_gueltig(s);
    return aktiveunterebenen[e] == u || unterebenenanzeigemodi[e] == 1 ||
           (unterebenenanzeigemodi[e] == 2 && ebenensichtbarkeit[e][u] != 0);
}

inline void waehlen(int32_t i)
{
    auswahlmarken[size_t(i)] = 1;
    auswahlvorhanden = 1;
}

} // namespace

void auswahl_sichern()
{
    const int32_t bis = std::min<int64_t>(objektanzahlgesamt,
                                          int64_t(std::min(auswahlmarken.size(),
                                                           gesicherteauswahl.size())) - 1);
    for (int32_t i = 1; i <= bis; ++i)
        gesicherteauswahl[size_t(i)] = auswahlmarken[size_t(i)];
    gesichertesauswahlvorhanden = auswahlvorhanden;
}

void auswahl_wiederherstellen()
{
    const int32_t bis = std::min<int64_t>(objektanzahlgesamt,
                                          int64_t(std::min(auswahlmarken.size(),
                                                           gesicherteauswahl.size())) - 1);
    for (int32_t i = 1; i <= bis; ++i)
        auswahlmarken[size_t(i)] = gesicherteauswahl[size_t(i)];
    auswahlvorhanden = gesichertesauswahlvorhanden;
}

void ebene_auswaehlen(uint8_t l, uint8_t nursichtbare)
{
    const int32_t n = std::min(objektanzahl, objektkapazitaet);
    if (n <= 0)
        return;
    auswahlrahmenloeschen(nullptr);
    auto passt = [&](int32_t k, uint8_t s) {
        return ebene_von(k) == l && (nursichtbare == 0 || unterebene_gezeigt(l, s));
    };
    for (int32_t i = 1; i <= n; ++i) {
        if (!objekt_lebt(i))
            continue;
        const TObjektart art = objektart(i);
        if (art == art_gruppenende || !passt(i, unterebene_von(i)))
            continue;
        if (art != art_gruppenanfang) {
            waehlen(i);
            continue;
        }
        // A group is taken as a block with all its markers; its members count by the
        // sub-layer of the marker that opened it.
        const uint8_t s = unterebene_von(i);
        waehlen(i);
        int32_t tiefe = 1;
        int32_t j = i + 1;
        for (; j <= n; ++j) {
            if (!objekt_lebt(j))
                continue;
            const TObjektart a = objektart(j);
            if (a == art_gruppenanfang) {
                ++tiefe;
                waehlen(j);
            } else if (a == art_gruppenende) {
                --tiefe;
                waehlen(j);
            } else if (passt(j, s)) {
                waehlen(j);
            }
            if (tiefe == 0)
                break;
        }
        i = j;
    }
    bool hilfslinienmit = false;
    element_gedrueckt(QStringLiteral("CheckBox10"), hilfslinienmit);
    if (hilfslinienmit || ebenenumrechnung == 1)
        return;
    for (int32_t i = 1; i <= n; ++i) {
        if (auswahlmarken[size_t(i)] == 0)
            continue;
        const TObjektart art = objektart(i);
        if (art != art_linie && art != art_bogen)
            continue;
        int16_t stil = 1;
        objektlinienstil(i, stil);
        if (stil >= 50)
            auswahlmarken[size_t(i)] = 0;
    }
}
