/*
 * Queries over the name tables of the layer model, and swaps of layers, sub-layers and stored
 * views. An entry counts as present when its name is non-empty, and every scan skips slot 0. A
 * layer or sub-layer swap exchanges the attribute tables and remaps the number in each store
 * record in two passes through a parking number. It then increments zeichnungsstand, patches the
 * 24 stored views, realigns the menus and sets zeichnunggeaendert.
 */
#include "layers/ebenenstruktur.h"

#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "layers/ansichten.h"
#include "platform/dienste.h"

#include <QAction>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

double wirksamer_massstab(uint8_t l)
{
    const double m = ebenenmassstaebe[ebene_gueltig(l)];
    // A layer scale of 0 means none of its own: with scale 0 and a drawing scale of 100 the result
    // is 100.
    return m != 0 ? m : zeichnungsmassstab;
}

uint8_t freie_ebene()
{
    for (int n = 1; n <= 64; ++n)
        if (ebenennamen[size_t(n)].isEmpty())
            return uint8_t(n);
    // 0 can signal "none free" because valid numbers start at 1.
    return 0;
}

uint8_t freie_unterebene(uint8_t l)
{
    const auto &namen = unterebenennamen[ebene_gueltig(l)];
    for (int n = 1; n <= 64; ++n)
        if (namen[size_t(n)].isEmpty())
            return uint8_t(n);
    return 0;
}

int ebenenanzahl()
{
    // begin() + 1 skips the unused slot 0.
    return int(std::count_if(ebenennamen.begin() + 1, ebenennamen.end(),
                             [](const QString &n) { return !n.isEmpty(); }));
}

int unterebenenanzahl(uint8_t l)
{
    const auto &namen = unterebenennamen[ebene_gueltig(l)];
    return int(std::count_if(namen.begin() + 1, namen.end(), [](const QString &n) { return !n.isEmpty(); }));
}

void ebenenmenue_abgleichen()
{
    // A number with no menu item (null action) is skipped.
    for (size_t i = 1; i <= 64; ++i)
        if (QAction *a = fensterdienste().ebenenmenuepunkt(int(i))) {
            a->setText(ebenennamen[i]);
            a->setVisible(!ebenennamen[i].isEmpty());
            // Only the item of the active layer is checked.
            a->setChecked(int(i) == aktiveebene);
        }
}

void unterebenenmenue_abgleichen()
{
    const auto &namen = unterebenennamen[ebene_gueltig(aktiveebene)];
    for (size_t i = 1; i <= 64; ++i)
        if (QAction *a = fensterdienste().unterebenenmenuepunkt(int(i))) {
            a->setText(namen[i]);
            a->setVisible(!namen[i].isEmpty());
            a->setChecked(int(i) == aktiveunterebene);
        }
}

namespace {

// The temporary number while two are exchanged: no valid layer or sub-layer.
constexpr uint8_t parknummer = 255;

template <class T>
void tauschen(T &x, T &y)
{
    using std::swap;
    // Calling swap unqualified after using std::swap lets a type's own swap be found by
    // argument-dependent lookup.
    swap(x, y);
}

} // namespace

void ebenen_tauschen(uint8_t a, uint8_t b)
{
    // Out-of-range or equal numbers do nothing, so the 0 from an empty list row is harmless.
    if (a < 1 || a > 64 || b < 1 || b > 64 || a == b)
        return;
    tauschen(ebenennamen[a], ebenennamen[b]);
    tauschen(ebenenmassstaebe[a], ebenenmassstaebe[b]);
    tauschen(ebenensichtbarkeit[0][a], ebenensichtbarkeit[0][b]);
    tauschen(ebenenschutz[0][a], ebenenschutz[0][b]);
    tauschen(aktiveunterebenen[a], aktiveunterebenen[b]);
    tauschen(unterebenenanzeigemodi[a], unterebenenanzeigemodi[b]);
    // The active layer follows its contents: with layer 3 active, swapping 3 and 7 makes 7 active.
    if (aktiveebene == a)
        aktiveebene = b;
    else if (aktiveebene == b)
        aktiveebene = a;
    // Whole sub-layer rows are exchanged, so each layer keeps its own sub-layers under its new
    // number.
    for (size_t s = 1; s <= 64; ++s) {
        tauschen(unterebenennamen[a][s], unterebenennamen[b][s]);
        tauschen(ebenensichtbarkeit[a][s], ebenensichtbarkeit[b][s]);
        tauschen(ebenenschutz[a][s], ebenenschutz[b][s]);
    }
    // The active sub-layer is taken from the remembered one of the now active layer, and a
    // remembered 0 becomes 1.
    aktiveunterebene = aktiveunterebenen[ebene_gueltig(aktiveebene)];
    if (aktiveunterebene == 0)
        aktiveunterebene = 1;
    // Every entry, dead ones too, so that undo brings deleted elements back onto the moved layer.
    const int32_t gesamt = std::min(objektanzahlgesamt, objektkapazitaet);
    // The first pass parks layer a's records at 255.
    for (int32_t i = 1; i <= gesamt; ++i)
        datensatz_anwenden(i, [&](auto &d) {
            if (d.ebene == a)
                d.ebene = parknummer;
        });
    // The second pass moves b to a and the parked records to b: with a = 2 and b = 5, a record on
    // 2 goes to 255 and then to 5, and one on 5 goes to 2.
    for (int32_t i = 1; i <= gesamt; ++i)
        datensatz_anwenden(i, [&](auto &d) {
            if (d.ebene == b)
                d.ebene = a;
            else if (d.ebene == parknummer)
                d.ebene = b;
        });
    ++zeichnungsstand;
    for (size_t v = 1; v <= 24; ++v) {
        TAnsichtdaten &w = ansichten[v];
        tauschen(w.sichtbarkeit[0][a - 1], w.sichtbarkeit[0][b - 1]);
        tauschen(w.sichtbarkeit[a], w.sichtbarkeit[b]);
        tauschen(w.unterebenenanzeigemodi[a - 1], w.unterebenenanzeigemodi[b - 1]);
        tauschen(w.aktiveunterebenen[a - 1], w.aktiveunterebenen[b - 1]);
        // The view's remembered active layer follows the swap, as aktiveebene does.
        if (w.aktiveebene == b)
            w.aktiveebene = a;
        else if (w.aktiveebene == a)
            w.aktiveebene = b;
    }
    ebenenmenue_abgleichen();
    unterebenenmenue_abgleichen();
    zeichnunggeaendert = 1;
}

void unterebenen_tauschen(uint8_t a, uint8_t b)
{
    if (a < 1 || a > 64 || b < 1 || b > 64 || a == b)
        return;
    // Only the sub-layers of the active layer are exchanged; the other layers' sub-layers keep
    // their numbers.
    const uint8_t l = ebene_gueltig(aktiveebene);
    tauschen(unterebenennamen[l][a], unterebenennamen[l][b]);
    tauschen(ebenensichtbarkeit[l][a], ebenensichtbarkeit[l][b]);
    tauschen(ebenenschutz[l][a], ebenenschutz[l][b]);
    if (aktiveunterebene == a)
        aktiveunterebene = b;
    else if (aktiveunterebene == b)
        aktiveunterebene = a;
    // The remembered active sub-layer of layer l follows too, so switching back to l later finds
    // the same contents.
    if (aktiveunterebenen[l] == a)
        aktiveunterebenen[l] = b;
    else if (aktiveunterebenen[l] == b)
        aktiveunterebenen[l] = a;
    const int32_t gesamt = std::min(objektanzahlgesamt, objektkapazitaet);
    for (int32_t i = 1; i <= gesamt; ++i)
        datensatz_anwenden(i, [&](auto &d) {
            // Only records on layer l are parked; sub-layer a of any other layer is untouched.
            if (d.ebene == l && d.unterebene == a)
                d.unterebene = parknummer;
        });
    for (int32_t i = 1; i <= gesamt; ++i)
        datensatz_anwenden(i, [&](auto &d) {
            if (d.ebene != l)
                return;
            if (d.unterebene == b)
                d.unterebene = a;
            else if (d.unterebene == parknummer)
                d.unterebene = b;
        });
    ++zeichnungsstand;
    for (size_t v = 1; v <= 24; ++v) {
        TAnsichtdaten &w = ansichten[v];
        tauschen(w.sichtbarkeit[l][a - 1], w.sichtbarkeit[l][b - 1]);
        // A reference, so the exchange writes into the stored view itself.
        uint8_t &gemerkt = w.aktiveunterebenen[l - 1];
        if (gemerkt == a)
            gemerkt = b;
        else if (gemerkt == b)
            gemerkt = a;
        // The view's own active sub-layer follows as the remembered one does.
        if (w.aktiveebene == l) {
            if (w.aktiveunterebene == a)
                w.aktiveunterebene = b;
            else if (w.aktiveunterebene == b)
                w.aktiveunterebene = a;
        }
    }
    // Layer names are unchanged, so only the sub-layer menu needs realigning.
    unterebenenmenue_abgleichen();
    zeichnunggeaendert = 1;
}

void ansichten_tauschen(uint8_t a, uint8_t b)
{
    if (a < 1 || a > 24 || b < 1 || b > 24 || a == b)
        return;
    // Views exchange whole together with their names; no store record is touched.
    tauschen(ansichten[a], ansichten[b]);
    tauschen(ansichtsnamen[a], ansichtsnamen[b]);
    zeichnunggeaendert = 1;
}
