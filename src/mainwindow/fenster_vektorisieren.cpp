// "In &Vektoren umwandeln" of the menu "B&itmaps": the status area shows the run while the
// selected picture is traced into lines.
#include "mainwindow/fenster.h"

#include "exchange/vektorisierer.h"
#include "kernel/fensterdienste.h"
#include "kernel/global.h"

void TFenster::Vektorisieren1Click(QObject *)
{
    if (hilfetest(10808))
        return;
    TFensterdienste &dienste = fensterdienste();
    dienste.statuszeile_setzen(systemtext60084);
    dienste.statusfortschritt(0, systemtext60085);
    vektorisieren();
    dienste.statusfortschritt(-1, QString());
    dienste.statuszeile_setzen(QString());
}
