/*
 * Saves and restores the per-entry selection bytes, and selects whole layers or sub-layers. Both
 * selectors go through gruppenweise_waehlen. It takes a matching group begin together with its
 * nested markers and the members that a second test accepts, then skips past the group.
 * Afterwards, hilfslinien_abwaehlen_nach_ebene can drop selected construction-style lines and
 * arcs. The saved copy lives in gesicherteauswahl and the file-local gesichertesauswahlvorhanden,
 * so auswahl_wiederherstellen only restores something meaningful after auswahl_sichern.
 */
#include "editing/ebenenauswahl.h"

#include "editing/auswahl.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "platform/bedienelemente.h"
#include "view/overlays.h"

#include <QString>

#include <algorithm>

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
    // A sub-layer is shown when it is its layer's active one, when the mode is 1, or when the mode
    // is 2 and its visibility flag is set. Mode 0 shows only the active one.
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
    // bis stays below both vector sizes. Example: with sizes 100 and 80 and 90 entries, bis is 79.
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

namespace {

// Selects the live elements that passen accepts, a group begin that it accepts with its whole
// group: every live marker inside, and the members that mitglied accepts with the sub-layer of
// that group begin.
template <class Passt, class Mitglied>
void gruppenweise_waehlen(int32_t n, Passt &&passen, Mitglied &&mitglied)
{
    for (int32_t i = 1; i <= n; ++i) {
        if (!objekt_lebt(i))
            continue;
        const TObjektart art = objektart(i);
        if (art == art_gruppenende || !passen(i))
            continue;
        if (art != art_gruppenanfang) {
            waehlen(i);
            continue;
        }
        const uint8_t s = unterebene_von(i);
        waehlen(i);
        // tiefe counts open groups. The sequence begin, inner begin, inner end, outer end gives 1,
        // 2, 1, 0 and stops at the outer end; dead entries do not count.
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
            } else if (mitglied(j, s)) {
                waehlen(j);
            }
            if (tiefe == 0)
                break;
        }
        // The walk resumes after the group end. If there is no end, j is n + 1 and the outer loop
        // ends.
        i = j;
    }
}

// Deselects the selected lines and arcs of style 50 and above: construction lines belong to
// no layer.
void hilfslinien_abwaehlen_nach_ebene(int32_t n)
{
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

} // namespace

void ebene_auswaehlen(uint8_t l, uint8_t nursichtbare)
{
    const int32_t n = std::min(objektanzahl, objektkapazitaet);
    if (n <= 0)
        return;
    auswahlrahmenloeschen(nullptr);
    auto passt = [&](int32_t k, uint8_t s) {
        return ebene_von(k) == l && (nursichtbare == 0 || unterebene_gezeigt(l, s));
    };
    gruppenweise_waehlen(
        n, [&](int32_t k) { return passt(k, unterebene_von(k)); }, passt);
    bool hilfslinienmit = false;
    element_gedrueckt(QStringLiteral("CheckBox10"), hilfslinienmit);
    if (hilfslinienmit || ebenenumrechnung == 1)
        return;
    hilfslinien_abwaehlen_nach_ebene(n);
}

void unterebene_auswaehlen(uint8_t s)
{
    // Cleared before the early return, so an empty drawing reports no selection.
    auswahlvorhanden = 0;
    const int32_t n = std::min(objektanzahl, objektkapazitaet);
    if (n <= 0)
        return;
    alles_abwaehlen();
    auswahlrahmenloeschen(nullptr);
    auto passt = [&](int32_t k) { return ebene_von(k) == aktiveebene && unterebene_von(k) == s; };
    gruppenweise_waehlen(n, passt, [&](int32_t k, uint8_t) { return passt(k); });
    if (ebenenverschiebemodus == 1)
        hilfslinien_abwaehlen_nach_ebene(n);
}
