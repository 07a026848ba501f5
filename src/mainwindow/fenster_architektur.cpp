// The main form's commands of the architecture tools: the panel's lists, "Wände berechnen" and
// "Mauerseite wechseln".
#include "mainwindow/fenster.h"

#include "dimensions/wandverschnitt.h"
#include "dimensions/wandwerkzeuge.h"
#include "palettes/architekturpanel.h"

void TFenster::archi_init() { architekturpanel_fuellen(); }

// Every layer that holds walls gets its outline anew; the caller repaints.
void TFenster::Wndeberechnen1Click(QObject *)
{
    wandebenen.fill(1);
    waendeberechnen();
}

void TFenster::Mauerseitewechsell1Click(QObject *) { mauerseite_wechseln(); }
