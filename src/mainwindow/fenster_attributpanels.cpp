// The main form's routines of the attribute panels: the colour palette's repaint, the menu
// entries of the rotate and mirror panels.
#include "mainwindow/fenster.h"

#include "platform/bedienelemente.h"
#include "palettes/farbpanel.h"
#include "palettes/gruppenknoepfe.h"
#include "palettes/transformpanels.h"

#include <QAbstractButton>

void TFenster::refreshpalette() { farbpalette_auffrischen(); }

void TFenster::Drehen1Click(QObject *)
{
    if (hilfetest(10206))
        return;
    bool zu_sehen = false;
    if (!element_sichtbar(QStringLiteral("pfeilpanel"), zu_sehen) || !zu_sehen) {
        element_sichtbar_setzen(QStringLiteral("Lupenpanel"), false);
        gruppenknopf_klicken("Toolbutton158");
    }
    auswahlknopf_klicken("Toolbutton77");
    element_druecken(QStringLiteral("Toolbutton77"), true);
}

void TFenster::Spiegeln1Click(QObject *) { hilfetest(10207); }
