/*
 * Deletes a layer, or a sub-layer of the active layer, together with every entry that belongs to
 * it. Entries are removed in one pass: live ones are those the layer selection picks, dead ones
 * (kept for undo) are found by their stored layer bytes. Only after the entries are gone do the
 * numbers move down, in the entries, the global layer arrays and the 24 stored views, so a layer's
 * own number still finds its entries while they are removed. The active layer and sub-layer are
 * then repaired and the menus resynced.
 */
#include "editing/ebenenloeschen.h"

#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "kernel/artentabelle.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "layers/ansichten.h"
#include "layers/ebenenstruktur.h"
#include "platform/dienste.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace {

// The layer and sub-layer bytes as the record holds them; false for entries without a record.
bool ebenenbytes(int32_t k, uint8_t &e, uint8_t &u)
{
    return datensatz_anwenden(k, [&](const auto &d) {
        e = d.ebene;
        u = d.unterebene;
    });
}

// Marks the dead entries that passen accepts; a dead group begin takes the dead entries of its
// own undo marks up to its group end along.
template <class Passt>
void tote_markieren(std::vector<uint8_t> &weg, int32_t gesamt, Passt &&passen)
{
    // Group ends are skipped here: a dead group end only goes along with the group begin it
    // belongs to, never on its own.
    for (int32_t k = 1; k <= gesamt; ++k) {
        if (weg[size_t(k)] || objekt_lebt(k) || objektart(k) == art_gruppenende)
            continue;
        uint8_t e = 0, u = 0;
        if (!ebenenbytes(k, e, u) || !passen(e, u))
            continue;
        weg[size_t(k)] = 1;
        if (objektart(k) != art_gruppenanfang)
            continue;
        // Members of the group are the dead entries that carry the begin's undo marks, whatever
        // their layer. The depth counts nested begins and ends, e.g. begin, begin, end, end gives
        // 1, 2, 1, 0, and the walk stops after the outer end.
        const TUndomarke z = undozustand(k), t = undotauschzustand(k);
        int tiefe = 1;
        for (int32_t j = k + 1; j <= gesamt && tiefe > 0; ++j) {
            if (objekt_lebt(j) || undozustand(j) != z || undotauschzustand(j) != t)
                continue;
            if (objektart(j) == art_gruppenanfang)
                ++tiefe;
            else if (objektart(j) == art_gruppenende)
                --tiefe;
            weg[size_t(j)] = 1;
        }
    }
}

// Removes the selected live entries and the marked dead ones in one pass.
int32_t markierte_entfernen(std::vector<uint8_t> &weg, int32_t gesamt)
{
    for (int32_t k = 1; k <= gesamt; ++k)
        if (objekt_lebt(k) && auswahlmarke(k) != 0)
            weg[size_t(k)] = 1;
    // The bound keeps the predicate inside weg, which has gesamt + 1 slots; the selection is
    // cleared afterwards, and the drawing only counts as changed when something went.
    const int32_t entfernt =
        objekte_entfernen_wenn([&](int32_t k) { return k <= gesamt && weg[size_t(k)] != 0; });
    auswahlvorhanden = 0;
    alles_abwaehlen();
    if (entfernt > 0)
        zeichnunggeaendert = 1;
    return entfernt;
}

} // namespace

int32_t ebeneneintraege_entfernen(uint8_t l)
{
    const int32_t gesamt = std::min(objektanzahlgesamt, objektkapazitaet);
    if (gesamt <= 0)
        return 0;
    alles_abwaehlen();
    // Construction lines of the layer go with it: left behind they would carry a number that
    // names the next layer once the layers above move down.
    const uint8_t vorher = ebenenumrechnung;
    ebenenumrechnung = 1;
    ebene_auswaehlen(l, 0);
    ebenenumrechnung = vorher;
    std::vector<uint8_t> weg(size_t(gesamt) + 1, 0);
    tote_markieren(weg, gesamt, [l](uint8_t e, uint8_t) { return ebene_gueltig(e) == l; });
    return markierte_entfernen(weg, gesamt);
}

int32_t unterebeneneintraege_entfernen(uint8_t s)
{
    const int32_t gesamt = std::min(objektanzahlgesamt, objektkapazitaet);
    if (gesamt <= 0)
        return 0;
    unterebene_auswaehlen(s);
    const uint8_t l = ebene_gueltig(aktiveebene);
    std::vector<uint8_t> weg(size_t(gesamt) + 1, 0);
    tote_markieren(weg, gesamt,
                   [l, s](uint8_t e, uint8_t u) { return ebene_gueltig(e) == l && ebene_gueltig(u) == s; });
    return markierte_entfernen(weg, gesamt);
}

namespace {

// Layer j of every stored view takes what layer j + 1 held, for j = l..63.
void ansichten_ebenen_nachruecken(uint8_t l)
{
    // Views run 1..24. Row 0 of sichtbarkeit and the mode and active-sub-layer arrays are indexed
    // by layer minus one, row j of sichtbarkeit by layer j. E.g. l = 3: a view's active layer 5
    // becomes 4, while 3 stays 3 and now names the former layer 4.
    for (size_t v = 1; v <= 24; ++v) {
        TAnsichtdaten &a = ansichten[v];
        for (size_t j = l; j <= 63; ++j) {
            a.sichtbarkeit[0][j - 1] = a.sichtbarkeit[0][j];
            a.sichtbarkeit[j] = a.sichtbarkeit[j + 1];
            a.unterebenenanzeigemodi[j - 1] = a.unterebenenanzeigemodi[j];
            a.aktiveunterebenen[j - 1] = a.aktiveunterebenen[j];
        }
        if (a.aktiveebene > l)
            --a.aktiveebene;
    }
}

void ansichten_unterebenen_nachruecken(uint8_t l, uint8_t s)
{
    for (size_t v = 1; v <= 24; ++v) {
        TAnsichtdaten &a = ansichten[v];
        for (size_t i = s; i <= 63; ++i)
            a.sichtbarkeit[l][i - 1] = a.sichtbarkeit[l][i];
        if (a.aktiveunterebenen[l - 1] > s)
            --a.aktiveunterebenen[l - 1];
        if (a.aktiveebene == l && a.aktiveunterebene > s)
            --a.aktiveunterebene;
    }
}

} // namespace

bool ebene_entfernen(uint8_t l)
{
    if (l < 1 || l > 64)
        return false;
    // The refusal needs slot l to be named: even with a single layer, an unnamed slot can be
    // deleted.
    if (ebenenanzahl() <= 1 && !ebenennamen[l].isEmpty()) {
        ShowMessage(QString::fromUtf8("Die einzige Ebene der Zeichnung kann nicht gelöscht werden."));
        return false;
    }
    const bool betroffen = aktiveebene >= l;
    // The current active sub-layer is saved into the active layer's slot, so it moves down with
    // that layer and is read back below.
    aktiveunterebenen[ebene_gueltig(aktiveebene)] = aktiveunterebene;
    ebeneneintraege_entfernen(l);
    ebenennummern_nachruecken(l);
    ansichten_ebenen_nachruecken(l);
    for (size_t i = l; i <= 63; ++i) {
        ebenennamen[i] = ebenennamen[i + 1];
        unterebenennamen[i] = unterebenennamen[i + 1];
        ebenensichtbarkeit[i] = ebenensichtbarkeit[i + 1];
        ebenenschutz[i] = ebenenschutz[i + 1];
        ebenensichtbarkeit[0][i] = ebenensichtbarkeit[0][i + 1];
        ebenenschutz[0][i] = ebenenschutz[0][i + 1];
        aktiveunterebenen[i] = aktiveunterebenen[i + 1];
        ebenenmassstaebe[i] = ebenenmassstaebe[i + 1];
        unterebenenanzeigemodi[i] = unterebenenanzeigemodi[i + 1];
    }
    ebenennamen[64].clear();
    for (QString &n : unterebenennamen[64])
        n.clear();
    ebenenschutz[0][64] = 0;
    if (betroffen) {
        // An active layer above l moves down by one; an active l stays unless slot l is now
        // unnamed (l was the topmost layer), then it becomes l - 1, never below 1. E.g. layers
        // 1..3 with 3 active: deleting 3 gives 2; deleting 2 with 2 active keeps 2, now the former
        // layer 3.
        if (aktiveebene > l || ebenennamen[ebene_gueltig(aktiveebene)].isEmpty())
            aktiveebene = uint8_t(std::max(1, aktiveebene - 1));
        aktiveunterebene = aktiveunterebenen[aktiveebene];
        if (aktiveunterebene == 0 || unterebenennamen[aktiveebene][aktiveunterebene].isEmpty())
            aktiveunterebene = 1;
    }
    ebenenmenue_abgleichen();
    unterebenenmenue_abgleichen();
    zeichnunggeaendert = 1;
    return true;
}

bool unterebene_entfernen(uint8_t s)
{
    const uint8_t l = ebene_gueltig(aktiveebene);
    if (s < 1 || s > 64)
        return false;
    // A layer cannot keep zero sub-layers, so deleting its last one deletes the layer, which
    // ebene_entfernen refuses only for the only layer.
    const bool letzte = unterebenenanzahl(l) <= 1;
    if (letzte && ebenenanzahl() <= 1) {
        ShowMessage(QString::fromUtf8(
            "Die einzige Unterebene der einzigen Ebene kann nicht gelöscht werden."));
        return false;
    }
    if (letzte)
        return ebene_entfernen(l);
    unterebeneneintraege_entfernen(s);
    ebenenschutz[l][s] = 0;
    unterebenennummern_nachruecken(s);
    ansichten_unterebenen_nachruecken(l, s);
    auto &namen = unterebenennamen[l];
    for (size_t i = s; i <= 63; ++i) {
        namen[i] = namen[i + 1];
        ebenensichtbarkeit[l][i] = ebenensichtbarkeit[l][i + 1];
        ebenenschutz[l][i] = ebenenschutz[l][i + 1];
    }
    namen[64].clear();
    ebenenschutz[l][64] = 0;
    // Same rule as for layers: above s moves down, s itself only when slot s is now unnamed, with
    // 1 as the floor; the result also becomes the layer's remembered sub-layer.
    if (aktiveunterebene > s || namen[ebene_gueltig(aktiveunterebene)].isEmpty())
        aktiveunterebene = uint8_t(std::max(1, aktiveunterebene - 1));
    aktiveunterebenen[l] = aktiveunterebene;
    unterebenenmenue_abgleichen();
    zeichnunggeaendert = 1;
    return true;
}
