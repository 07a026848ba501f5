// The menu commands of the style dialogs: hatches, textures and the user's line styles.
#include "mainwindow/fenster.h"

#include "mainwindow/formulare.h"

void TFenster::Schraffur1Click(QObject *)
{
    if (hilfetest(528))
        return;
    if (schraffur_dlg)
        schraffur_dlg->exec();
}
