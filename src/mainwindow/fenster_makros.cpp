// The main window's side of macros: the menu commands that run a macro file or show the
// editor.
#include "mainwindow/fenster.h"

#include "kernel/startwerte.h"
#include "layers/ordnereinstellungen.h"
#include "macros/makroeditor.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "platform/dateidialog.h"
#include "windowfunctions/dateibefehle.h"

#include <QFileInfo>

// In help mode the command ends at the help test. The open dialog starts in the macro folder, or
// in the program folder when no macro folder is set. A cancelled dialog, or a name that is not an
// existing file, ends the command without running anything.
void TFenster::Makroausfhren1Click(QObject *)
{
    if (hilfetest(19995))
        return;
    TDateidialog &dialog = OpenDialog1();
    dialog.SetInitialDir(makropfad.isEmpty() ? programmpfad : makropfad);
    if (!dialog.Execute() || !QFileInfo(dialog.FileName()).isFile())
        return;
    makrodatei_ausfuehren(dialog.FileName(), false);
}

void TFenster::Editor1Click(QObject *)
{
    if (hilfetest(19999))
        return;
    // While a macro runs, or without an editor, nothing opens. The macro file name is emptied
    // first. An editor whose x position is negative is shifted 5000 to the right before its modal
    // run.
    if (makro_aktiv() || !Makroeditor)
        return;
    makrodatei.clear();
    if (Makroeditor->x() < 0)
        Makroeditor->move(Makroeditor->x() + 5000, Makroeditor->y());
    Makroeditor->exec();
}
