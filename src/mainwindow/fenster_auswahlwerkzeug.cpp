// The main form's commands around the select tool: the alignment of the selection
// ("Ausrichten"). The align items run in context-help mode as well: they have no help topic.
#include "mainwindow/fenster.h"

#include "editing/auswahl.h"
#include "editing/transformationen.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/undo.h"
#include "view/ansichtsbefehle.h"

namespace {

// Aligns the selection as one undo step, art after art, and repaints.
void ausrichten(std::initializer_list<uint8_t> arten)
{
    if (auswahlvorhanden != 1)
        return;
    aenderung_vorbereiten();
    for (const uint8_t art : arten) {
        auswahl_ausrichten(art);
        auswahl_aktualisieren();
    }
    rahmenloeschen();
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
}

} // namespace

void TFenster::Links1Click(QObject *) { ausrichten({1}); }

void TFenster::Oben1Click(QObject *) { ausrichten({2}); }

void TFenster::Rechts1Click(QObject *) { ausrichten({3}); }

void TFenster::Unten1Click(QObject *) { ausrichten({4}); }

void TFenster::UmMittelpunktzentriert1Click(QObject *) { ausrichten({5, 6}); }

void TFenster::Horizontalzentriert1Click(QObject *) { ausrichten({5}); }

void TFenster::Vertikalzentriert1Click(QObject *) { ausrichten({6}); }
