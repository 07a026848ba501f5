/*
 * Fits the view to the extents of the whole drawing, or of the active layer when the sender is the
 * menu item "AllesZeigen1", by selecting those elements for a moment and measuring the selection.
 * The previous selection and fence state are put back before ausdehnung_einpassen fits the view,
 * so the user's selection survives the command.
 */
#include "editing/ausdehnungzeigen.h"

#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "view/zoom.h"

#include <QObject>

void ausdehnungzeigen(QObject *Sender)
{
    const TBefehlszustand z = ausdehnung_vormerken();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (objektanzahl > 0) {
        // Selecting and measuring overwrite the fence flags, the fence point count and the found
        // element, so they are saved here and written back after the selection is restored.
        const uint8_t warzaunaktiv = zaunaktiv, warzaungezeichnet = zaungezeichnet;
        const int32_t warzaunpunktanzahl = zaunpunktanzahl, wargefunden = gefundenesobjekt;
        auswahl_sichern();
        const bool nurebene = Sender && Sender->objectName() == QLatin1String("AllesZeigen1");
        if (nurebene)
            ebene_auswaehlen(aktiveebene, 1);
        else
            alles_auswaehlen();
        // The flag is raised only around this one measuring call and lowered right after it.
        ausdehnungsberechnung = 1;
        auswahl_aktualisieren();
        ausdehnungsberechnung = 0;
        if (auswahlvorhanden == 1) {
            x1 = auswahlminx - 10;
            y1 = auswahlminy - 10;
            x2 = auswahlmaxx + 10;
            y2 = auswahlmaxy + 10;
        } else {
            // When nothing living could be selected, the sheet itself is used, with the same
            // 10-unit margin.
            x1 = blattlinks - 10.0;
            y1 = blattoben - 10.0;
            x2 = blattlinks + blattbreite + 10;
            y2 = blattoben + blatthoehe + 10;
        }
        auswahl_wiederherstellen();
        // When no fence was drawn before, the restored selection is measured again so that the
        // area menu functions match it.
        if (warzaungezeichnet == 0) {
            auswahl_aktualisieren();
            if (auswahlvorhanden == 1)
                fensterdienste().bereichsfunktionen_aktiv();
            else
                fensterdienste().bereichsfunktionen_inaktiv();
        }
        zaungezeichnet = warzaungezeichnet;
        zaunaktiv = warzaunaktiv;
        zaunpunktanzahl = warzaunpunktanzahl;
        gefundenesobjekt = wargefunden;
    }
    // With no elements the zero extents are passed along with false.
    ausdehnung_einpassen(z, objektanzahl > 0, x1, y1, x2, y2);
}
