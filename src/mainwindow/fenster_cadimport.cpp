// Import of foreign CAD drawings as elements.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "editing/transformationen.h"
#include "exchange/dwg2007.h"
#include "exchange/importanpassen.h"
#include "exchange/symbolkonverter.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "platform/dateidialog.h"
#include "platform/zahlenformat.h"
#include "view/ansichtsbefehle.h"
#include "windowfunctions/dateibefehle.h"
#include "view/ebenenlisten.h"
#include "view/punktmarker.h"

void TFenster::DXFDWG1Click(QObject *)
{
    if (hilfetest(10107))
        return;
    // The separator is saved before the import and put back at the end.
    const QChar trenner = FormatSettings.DecimalSeparator;
    TDateidialog &dialog = OpenPictureDialog1();
    dialog.SetTitle(QStringLiteral("DXF/DWG importieren"));
    if (dialog.Execute()) {
        // Symbol conversion is switched off before the import runs.
        symbolkonvertierung = 0;
        const bool gelesen = dwg2007dialog().importieren(dialog.FileName());
        beschaeftigt = 0;
        importlaeuft = 0;
        // After a read, the active layer is set from the import's layer offset, made valid by
        // ebene_gueltig.
        if (gelesen)
            aktiveebene = ebene_gueltig(ebenenversatz);
        // The import counts from where its undo step left the store, not from before it.
        if (gelesen && objektanzahl > objektanzahlvorimport) {
            // Only what the import made; the user's own layers stay as they are.
            auswahl_aufheben();
            // Only objects created after objektanzahlvorimport and still alive become the
            // selection.
            for (int32_t i = objektanzahlvorimport + 1; i <= objektanzahl; ++i)
                if (objekt_lebt(i))
                    auswahlmarke_setzen(i, 1);
            auswahl_aktualisieren();
            punktmarkerloeschen();
            auswahlgrenzen_berechnen();
            auswahlvorhanden = 1;
            importformatdialog().exec();
            // A factor of 0 or 1 leaves the size unchanged.
            if (importfaktor != 0 && importfaktor != 1) {
                auswahl_skalieren(importfaktor, importfaktor);
                auswahl_aktualisieren();
            }
            // Moves the selection so that its left edge lies on the sheet's left edge and its top
            // on the sheet's top plus its height; e.g. blattlinks 10 and auswahlminx 50 give a
            // shift of -40.
            auswahl_verschieben(blattlinks - auswahlminx, blattoben + blatthoehe - auswahlmaxy);
            auswahl_aktualisieren();
            alles_abwaehlen();
        }
        if (gelesen)
            Vollbild();
    }
    ebenenlistefuellen();
    unterebenenlistefuellen();
    beschaeftigt = 0;
    FormatSettings.DecimalSeparator = trenner;
}

// The second menu item runs the same import.
void TFenster::DXF3Click(QObject *) { DXFDWG1Click(); }
