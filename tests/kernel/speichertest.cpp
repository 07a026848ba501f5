/*
 * Helpers for the store tests. speicher_zuruecksetzen empties the drawing and sets the view, tool,
 * display and marker globals to fixed starting values, and testlinie adds a line at the current
 * undo level. eintrag and eintrag_setzen read and write one slot of the twelve per-element arrays
 * as a TEintrag, and eintrag_leer reports whether a slot equals a default TEintrag.
 */
#include "speichertest.h"
#include "testhilfen.h"

#include "editing/gruppenmarken.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/elementdialoge.h"
#include "kernel/objektanlegen.h"
#include "kernel/punktliste.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/wandoptionen.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "view/overlays.h"

void speicher_zuruecksetzen()
{
    leere_zeichnung_fuer_test();
    ansichtlinks = 0;
    ansichtoben = 0;
    linienstil = 1;
    zeichenstift = 0;
    linienanfang = 0;
    linienende = 0;
    werkzeugcode = 0;
    dateizugriff = 0;
    punktanzahl = 0;
    punktanzahl2 = 0;
    zeichnunggeaendert = 0;
    gruppenendebenannt = 0;
    infodialogaktiv = 0;
    zeichnetgerade = 0;
    markierungaus = 0;
    markierungsfarbmodus = 0;
    exportieren_aktiv = 0;
    symbolvorschauzeichnen = 0;
    stiftbreitenanzeigen = 0;
    bildaufbaulaeuft = 0;
    ebenengrau = 0;
    unterebenengrau = 0;
    drucken_aktiv = 0;
    blinkphase = 0;
    rahmenvorhanden = 0;
    flaechenfuellungaktiv = 0;
    // Unlike the flags around it, this one starts at 1.
    transparenzanzeige = 1;
    mauerhintergrund = 0;
    mauerhintergrundfarbe = 0;
    neuergruppenname.clear();
    gummibandx = -1;
    gummibandy = -1;
}

int32_t testlinie(double x1, double y1, double x2, double y2, int32_t farbe)
{
    linie_anlegen(farbe, x1, y1, x2, y2);
    // The line gets the current undo level and swap state 0, as the tests expect of freshly made
    // elements.
    undozustand_setzen(objektanzahl, undostufe);
    undotauschzustand_setzen(objektanzahl, 0);
    // The count after creating is what callers use as the new line's number.
    return objektanzahl;
}

// The braced list must follow TEintrag's field order, and eintrag_setzen writes back the same
// twelve arrays, so both must change together.
TEintrag eintrag(int32_t i)
{
    // i is used directly as an array index, so it must not be negative.
    const size_t k = size_t(i);
    return {objektarten[k],   datensatznummern[k], undozustaende[k], undotauschzustaende[k],
            auswahlmarken[k], gesicherteauswahl[k], teilmarken[k],  fixiermarken[k],
            gezeichnetmarken[k], fangmarken[k],    schnittkandidaten[k], gruppenauswahlkopie[k]};
}

void eintrag_setzen(int32_t i, const TEintrag &e)
{
    const size_t k = size_t(i);
    objektarten[k] = e.art;
    datensatznummern[k] = e.datensatz;
    undozustaende[k] = e.zustand;
    undotauschzustaende[k] = e.tauschzustand;
    auswahlmarken[k] = e.auswahl;
    gesicherteauswahl[k] = e.gesichert;
    teilmarken[k] = e.teil;
    fixiermarken[k] = e.fixiert;
    gezeichnetmarken[k] = e.gezeichnet;
    fangmarken[k] = e.fang;
    schnittkandidaten[k] = e.schnitt;
    gruppenauswahlkopie[k] = e.gruppenkopie;
}

// Only true if every one of the twelve arrays holds the value a default TEintrag has.
bool eintrag_leer(int32_t i) { return eintrag(i) == TEintrag{}; }
