/*
 * Ends what a running command shows: clr clears the tool's preview, its click flags and the rubber
 * band, ends text typed on the surface and a pending layer move, and turns any exception into a
 * data structure check.
 */
#include "windowfunctions/befehlsende.h"

#include "editing/auswahl.h"
#include "kernel/ansichtszustand.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/integritaet.h"
#include "kernel/overlayzustand.h"
#include "kernel/treffer.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/werkzeugzustand.h"
#include "render/textbearbeitung.h"
#include "view/ansichtsbefehle.h"

void clr()
{
    // Nothing at all happens while textobjekt is non-zero.
    if (textobjekt != 0)
        return;
    try {
        blinkenbeenden = 1;
        familienvorschau_loeschen(loeschfamilie(werkzeugcode));
        if (texteingabeaktiv == 1) {
            texteingabeaktiv = 0;
            fensterdienste().menuein();
            if (nachtextpfeil == 1) {
                werkzeugcode = wz_auswahl;
                pfeilaktiv();
            }
            teilneuzeichnen = 0;
            fensterdienste().Figurzeichnen();
        }
        klickaktiv1 = klickaktiv2 = klickaktiv3 = klickaktiv4 = klickaktiv5 = 0;
        gummibandx = -1;
        gummibandy = -1;
        // A pending layer move ends only when no coordinate input is running; the fence and
        // selection go too unless zaunbehalten is 1.
        if (ebenenverschiebemodus == 1 && koordinateneingabelaeuft == 0) {
            if (zaunbehalten != 1) {
                rahmenloeschen();
                alles_abwaehlen();
            }
            ebenenverschiebemodus = 0;
            markierungaus = 0;
        }
    } catch (...) {
        // Any exception skips the remaining steps and runs the data structure check instead.
        datenstruktur_pruefen();
    }
}
