#include "kernel/gruppieren.h"

#include "kernel/auswahlzustand.h"
#include "kernel/gruppenmarken.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"

#include <algorithm>
#include <vector>

uint8_t werkzeuggruppe = 0;
uint8_t gruppierunglaeuft = 0;

namespace {

// A run moves at most this many elements at once.
constexpr int32_t hoechstelauflaenge = 1000;

// Moves the entries p..p+n-1 behind the entries up to ende, which close the gap. The run is
// parked in entries above objektanzahlgesamt meanwhile, so every per-element array moves with
// it. False when the store cannot hold the parked run.
bool lauf_ans_ende(int32_t p, int32_t n, int32_t ende)
{
    const int32_t gesamt = objektanzahlgesamt;
    if (!objektplaetze_reservieren(n))
        return false;
    objekteintraege_verschieben(p, p + n - 1, gesamt + 1 - p);
    objekteintraege_verschieben(p + n, ende, -n);
    objekteintraege_verschieben(gesamt + 1, gesamt + n, ende - n + 1 - (gesamt + 1));
    objekteintraege_leeren(gesamt + 1, gesamt + n);
    objektanzahlgesamt = gesamt;
    return true;
}

} // namespace

void nachvorne_bringen()
{
    int32_t grenze = gruppierunglaeuft == 1 ? objektanzahl - 1 : objektanzahl;
    int32_t p = 1;
    while (p <= grenze) {
        if (auswahlmarken[size_t(p)] == 0) {
            ++p;
            continue;
        }
        int32_t n = 1;
        while (n < hoechstelauflaenge && p + n <= grenze && auswahlmarken[size_t(p + n)] != 0)
            ++n;
        if (!lauf_ans_ende(p, n, objektanzahl))
            return;
        for (int32_t k = objektanzahl - n + 1; k <= objektanzahl; ++k) {
            auswahlmarke_setzen(k, 1);
            gezeichnetmarke_setzen(k, 1);
            fangmarke_setzen(k, 1);
            undozustand_setzen(k, undostufe);
            undotauschzustand_setzen(k, 0);
        }
        grenze -= n;
    }
}

void nachhinten_bringen()
{
    const int32_t n = objektanzahl;
    const uint8_t *marken = auswahlmarken.data();
    int32_t anzahl = 0;
    for (int32_t k = 1; k <= n; ++k)
        anzahl += marken[k] != 0 ? 1 : 0;
    if (anzahl == 0)
        return;
    // A stable partition: the selected runs are parked above the store's entries, the others
    // move back by the number of selected elements behind them, the parked ones come first.
    const int32_t gesamt = objektanzahlgesamt;
    if (!objektplaetze_reservieren(anzahl))
        return;
    marken = auswahlmarken.data();
    int32_t park = gesamt + 1;
    for (int32_t p = 1; p <= n; ++p) {
        if (marken[p] == 0)
            continue;
        int32_t e = p;
        while (e < n && marken[e + 1] != 0)
            ++e;
        objekteintraege_verschieben(p, e, park - p);
        park += e - p + 1;
        p = e;
    }
    int32_t dahinter = 0;
    for (int32_t k = n; k >= 1;) {
        if (marken[k] != 0) {
            ++dahinter;
            --k;
            continue;
        }
        const int32_t e = k;
        while (k >= 1 && marken[k] == 0)
            --k;
        objekteintraege_verschieben(k + 1, e, dahinter);
    }
    objekteintraege_verschieben(gesamt + 1, gesamt + anzahl, -gesamt);
    objekteintraege_leeren(gesamt + 1, gesamt + anzahl);
    objektanzahlgesamt = gesamt;
    for (int32_t k = 1; k <= anzahl; ++k) {
        auswahlmarke_setzen(k, 1);
        fixiermarke_setzen(k, 0);
        undozustand_setzen(k, undostufe);
        undotauschzustand_setzen(k, 0);
    }
}

void auswahl_gruppieren()
{
    bool markiert = false;
    for (int32_t k = 1; k <= objektanzahl && !markiert; ++k)
        markiert = auswahlmarken[size_t(k)] != 0;
    if (!markiert)
        return;
    gruppierunglaeuft = 1;
    const int32_t vorher = objektanzahl;
    gruppenanfang_anlegen();
    if (objektanzahl > vorher) {
        const int32_t anfang = objektanzahl;
        if (werkzeuggruppe == 1)
            gezeichnetmarke_setzen(anfang, 1);
        else
            auswahlmarke_setzen(anfang, 1);
        undozustand_setzen(anfang, undostufe);
        undotauschzustand_setzen(anfang, 0);
        werkzeuggruppe = 0;
        nachvorne_bringen();
        const int32_t ende = objektanzahl;
        gruppenende_anlegen();
        if (objektanzahl > ende) {
            auswahlmarke_setzen(objektanzahl, 1);
            undozustand_setzen(objektanzahl, undostufe);
            undotauschzustand_setzen(objektanzahl, 0);
        }
    }
    werkzeuggruppe = 0;
    gruppierunglaeuft = 0;
}
