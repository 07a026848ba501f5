#include "files/symboldatei.h"

#include "platform/dienste.h"

#include <QString>

double symbolmassstab = 100;

// Will write the selected elements in the symbol format; until then it says so.
bool symboldatei_schreiben()
{
    MessageDlg(QStringLiteral("Symbole können noch nicht gespeichert werden."), mtWarning, mbOK, 0);
    return false;
}
