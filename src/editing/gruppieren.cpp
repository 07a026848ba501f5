#include "editing/gruppieren.h"

#include "editing/gruppenmarken.h"
#include "kernel/objektverwaltung.h"
#include "kernel/undo.h"

#include <algorithm>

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
