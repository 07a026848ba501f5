// Small commands of the main form that hand their work to the palettes, and the hidden menu
// item this program does not offer.
#include "mainwindow/fenster.h"

#include "palettes/gruppenknoepfe.h"
#include "palettes/optionsfelder.h"

// Registering with the outside architecture program is not offered: the item stays hidden
// (nothing shows it) and does nothing.
void TFenster::InDorixeinbinden1Click(QObject *) {}

void TFenster::refreshpanels() { werkzeugpanels_auffrischen(); }
void TFenster::initabstandpanel() { abstandpanel_einstellen(); }
void TFenster::initabstandpanel2() { abstandpanel2_einstellen(); }
void TFenster::initfasenpanel() { fasenpanel_einstellen(); }
void TFenster::initabrundenpanel() { abrundenpanel_einstellen(); }
