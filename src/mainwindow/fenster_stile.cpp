// The menu commands of the style dialogs: hatches, textures and the user's line styles.
#include "mainwindow/fenster.h"

#include "mainwindow/formulare.h"
#include "palettes/katalog.h"
#include "palettes/texturliste.h"
#include "properties/linienstildialog.h"
#include "properties/texturdialog.h"

#include <QListWidget>

void TFenster::Schraffur1Click(QObject *)
{
    if (hilfetest(528))
        return;
    if (schraffur_dlg)
        schraffur_dlg->exec();
}

void TFenster::Texturen1Click(QObject *)
{
    if (hilfetest(532))
        return;
    elementtexturnummer = 0;
    if (Texturendialog)
        Texturendialog->exec();
}

void TFenster::refreshtexturen()
{
    texturen_lesen();
    // The side panel's list: item k names the file of picture k.
    texturliste_fuellen();
}
