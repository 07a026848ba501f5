// The context menu's information commands.
#include "mainwindow/fenster.h"

#include "properties/infodialoge.h"

void TFenster::Information1Click(QObject *) { information_zeigen(); }

void TFenster::Zusatzinformationen1Click(QObject *) { zusatzinformationen_zeigen(); }
