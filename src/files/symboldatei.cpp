#include "files/symboldatei.h"

#include "platform/dienste.h"

#include <QString>

double symbolmassstab = 100;
uint8_t symboleinfuegemodus = 0;

// Will read the symbol file and insert its elements as the selection.
bool symboldatei_lesen(const QString &) { return false; }

// Will write the selected elements in the symbol format; until then it says so.
bool symboldatei_schreiben()
{
    MessageDlg(QStringLiteral("Symbole können noch nicht gespeichert werden."), mtWarning, mbOK, 0);
    return false;
}
