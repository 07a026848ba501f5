/*
 * Creates group begin and end markers in the element order, and marks the live elements of an
 * enclosing group by walking those markers like brackets.
 */
#include "kernel/gruppenmarken.h"

#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/integritaet.h"
#include "kernel/objektverwaltung.h"

#include <memory>
#include <new>

QString neuergruppenname;
QString gruppenendename;

// Takes a record slot, then the record, then the element, and a failure at any step returns early;
// an allocation failure first triggers the emergency save. If placing fails, the unique_ptr frees
// the record, so gruppenliste only receives records whose element exists.
void gruppenanfang_anlegen()
{
    const int32_t platz = gruppenliste.freien_platz_suchen();
    if (platz == 0)
        return;
    std::unique_ptr<tgruppendaten> g;
    try {
        g = std::make_unique<tgruppendaten>();
    } catch (const std::bad_alloc &) {
        notsicherung_speichern();
        return;
    }
    if (objekt_platzieren(art_gruppenanfang, platz) == 0)
        return;
    g->x1 = auswahlminx;
    g->y1 = auswahlminy;
    g->x2 = auswahlmaxx;
    g->y2 = auswahlmaxy;
    g->unterebene = aktiveunterebene;
    g->ebene = aktiveebene;
    g->name = neuergruppenname;
    gruppenliste.einsetzen(platz, std::move(g));
}

void gruppenende_anlegen() { objekt_platzieren(art_gruppenende, 0); }

void gruppe_ermitteln(int32_t i, int32_t tiefe, int32_t &anfang, uint8_t wert)
{
    if (i < 1 || i > objektanzahlgesamt)
        return;
    int32_t n = tiefe;
    // n counts the levels still open: a begin met backwards closes one and an end opens one. With
    // tiefe 1 and a begin at 3 before i = 5, k = 4 is marked, then k = 3 is marked, sets anfang =
    // 3 and ends the walk.
    for (int32_t k = i - 1; k >= 1 && n != 0; --k) {
        if (!objekt_lebt(k))
            continue;
        auswahlmarken[size_t(k)] = wert;
        const TObjektart art = objektarten[size_t(k)];
        if (art == art_gruppenanfang) {
            if (n == 1)
                anfang = k;
            --n;
        } else if (art == art_gruppenende) {
            ++n;
        }
    }
    if (i < objektanzahl) {
        for (int32_t k = i + 1; k <= objektanzahl; ++k) {
            if (objekt_lebt(k)) {
                auswahlmarken[size_t(k)] = wert;
                const TObjektart art = objektarten[size_t(k)];
                if (art == art_gruppenanfang)
                    ++tiefe;
                else if (art == art_gruppenende)
                    --tiefe;
            }
            // This test runs for dead elements too, so the walk ends right at the element that
            // brings tiefe to zero.
            if (tiefe == 0)
                break;
        }
    }
}
