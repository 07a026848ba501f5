// "Nächstes Objekt suchen": the candidates of the last pick, one after the other.
#include "editing/auswahl.h"

#include <algorithm>
#include "editing/auswahlwerkzeug.h"
#include "editing/trefferpruefung.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "view/ansichtsbefehle.h"
#include "view/punktmarker.h"

namespace {

// These are the kinds for which the point editor is loaded instead of the selection frame. A
// gradient qualifies only when verlaufsoptionen gives wert 3, 4 or 5.
bool punkte_bearbeitbar(int32_t i)
{
    const TObjektart art = objektart(i);
    if (art == art_verlauf) {
        uint8_t wert = 0, hls = 0, gegen = 0;
        verlaufsoptionen(i, wert, hls, gegen);
        return wert == 3 || wert == 4 || wert == 5;
    }
    return art == art_linie || art == art_polygon || art == art_spline || art == art_bezier ||
           art == art_bemassung;
}

// The next live candidate after trefferindex, cycling; 0 when there is none.
int32_t naechster_kandidat()
{
    // Entries 1 to n are the candidates. Stepping from trefferindex 2 with n = 3 visits 3, then 1,
    // then 2; the element already found is passed over.
    const uint16_t n = std::min<uint16_t>(trefferanzahl, uint16_t(trefferliste.size())) - 1;
    if (n < 1 || !trefferliste_gueltig())
        return 0;
    for (uint16_t schritt = 1; schritt <= n; ++schritt) {
        const uint16_t k = uint16_t((trefferindex - 1 + schritt) % n + 1);
        const int32_t i = trefferliste[k];
        if (i >= 1 && i <= objektanzahl && objekt_lebt(i) && i != gefundenesobjekt) {
            trefferindex = k;
            return i;
        }
    }
    return 0;
}

} // namespace

void naechstesobjekt_suchen()
{
    // Without an earlier pick, there is no candidate list to step through.
    if (gefundenesobjekt == 0)
        return;
    const int32_t i = naechster_kandidat();
    if (i == 0) {
        // With no other candidate, the selection and its frame are removed.
        alles_abwaehlen();
        rahmenloeschen();
        return;
    }
    if (zaungezeichnet == 1)
        punktmarkerloeschen();
    auswahl_aufheben();
    auswahlmarke_setzen(i, 1);
    gefundenesobjekt = i;
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
    // When the point editor takes over, no frame is drawn.
    if (punkte_bearbeitbar(i) && bearbeitungspunkte_laden())
        return;
    auswahl_aktualisieren();
    rahmenzeichnen();
}
