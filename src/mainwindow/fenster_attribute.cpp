// The main form's commands that change attributes of the selection: property replacement and
// the paragraph alignment of flowing texts.
#include "mainwindow/fenster.h"

#include "editing/attributzuweisung.h"
#include "editing/eigenschaftenersetzen.h"
#include "editing/neuzeichnen.h"
#include "mainwindow/formulare.h"

namespace {

void ausrichten(uint8_t format)
{
    textabsatzformat = format;
    textausrichtung_zuweisen();
    ganz_neuzeichnen();
}

} // namespace

void TFenster::Eigenschaftenersetzen1Click(QObject *)
{
    if (hilfetest(506))
        return;
    if (Eigenschaftendialog)
        Eigenschaftendialog->exec();
}

void TFenster::linksbndig1Click(QObject *) { ausrichten(0); }
void TFenster::Zentriert1Click(QObject *) { ausrichten(1); }
void TFenster::rechtsbndig1Click(QObject *) { ausrichten(2); }
