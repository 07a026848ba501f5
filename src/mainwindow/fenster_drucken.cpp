// The main form's print commands: "&Drucken..." and "An&gepasst drucken...", the print
// settings ("&Drucken..." of the options) and the printing of stored views.
#include "mainwindow/fenster.h"

#include "layers/blattverschiebung.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/fensterzustand.h"
#include "layers/einstellungsdatei.h"
#include "kernel/blaetter.h"
#include "mainwindow/formulare.h"
#include "platform/drucker.h"
#include "platform/druckdialog.h"
#include "render/druckzustand.h"
#include "windowfunctions/druckauftrag.h"
#include "windowfunctions/druckdialoge.h"

#include <QAction>

#include <algorithm>
#include <exception>

void TFenster::Drucken1Click(QObject *Sender)
{
    const auto *punkt = qobject_cast<const QAction *>(Sender);
    // The adjusted mode is chosen only when the sender is a QAction whose text is exactly
    // "An&gepasst drucken..."; any other sender, including a null one, prints in the plain mode.
    const bool angepasst = punkt && punkt->text() == QStringLiteral("An&gepasst drucken...");
    // Each variant has its own help number; when hilfetest returns true, the command ends before
    // any dialog opens.
    if (hilfetest(angepasst ? 10115 : 10112))
        return;
    toolboxcursor();
    TDruckdialog d;
    d.indatei = true;
    d.warnung = true;
    // A selection is offered first; only without one, and with two or more sheets, a page range is
    // offered. A single sheet with no selection gets neither.
    if (auswahlvorhanden == 1) {
        d.auswahlerlaubt = true;
    } else if (blattanzahl >= 2) {
        d.seitenerlaubt = true;
        d.minseite = 1;
        d.maxseite = blattanzahl;
        // The range starts on the active sheet alone. For example, with 5 sheets and sheet 3
        // active, the dialog opens at 3..3 within 1..5.
        d.von = d.bis = aktivesblatt;
        d.bereich = TDruckdialog::seiten;
    }
    if (druckdialog_ausfuehren(d)) {
        // The chosen printer name is written only when an ini file name exists.
        if (!inidateiname().isEmpty())
            aktiverdrucker_schreiben(aktueller_druckername());
        angepasstdrucken = angepasst ? 1 : 0;
        const bool auswahl = d.bereich == TDruckdialog::auswahl;
        // Printing only the selection also makes the job independent of the sheets.
        blattunabhaengig = nurauswahldrucken = auswahl ? 1 : 0;
        schnittmarken = 1;
        drucken_aktiv = 1;
        ansichtendruckaktiv = 0;
        const int32_t vorher = aktivesblatt;
        // One sheet, or a selection, prints the range 1..1 and leaves the active sheet untouched.
        if (blattanzahl == 1 || auswahl) {
            drucken(1, 1);
        } else {
            // Both ends are clamped, and bis never falls below von. With 5 sheets, von 0 and bis 9
            // print 1..5, and von 4 with bis 2 prints 4..4.
            const int32_t von = d.bereich == TDruckdialog::alles ? 1 : std::clamp<int32_t>(d.von, 1, blattanzahl);
            const int32_t bis = d.bereich == TDruckdialog::alles ? blattanzahl
                                                                 : std::clamp<int32_t>(d.bis, von, blattanzahl);
            drucken(von, bis);
            // The sheet shown before comes back, also after a failed job.
            blatt_aktivieren(vorher);
        }
        // Cleared only inside the confirmed branch, the only place where it was set.
        drucken_aktiv = 0;
    }
    // A full redraw follows in every case, also after the dialog was cancelled.
    teilneuzeichnen = 0;
    Figurzeichnen();
}

void TFenster::Drucken2Click(QObject *)
{
    if (hilfetest(545))
        return;
    // Nothing happens when the settings form does not exist.
    if (Druckeinstellungen)
        Druckeinstellungen->exec();
}

void TFenster::Ansichtendrucken1Click(QObject *)
{
    if (hilfetest(10125))
        return;
    if (Ansichtendrucken)
        Ansichtendrucken->exec();
}
