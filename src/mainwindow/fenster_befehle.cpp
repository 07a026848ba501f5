// Small commands of the main form that hand their work to the palettes, and the menu commands
// that have no action of their own.
#include "mainwindow/fenster.h"

#include "palettes/gruppenknoepfe.h"
#include "palettes/optionsfelder.h"

void TFenster::InDorixeinbinden1Click(QObject *) {}

void TFenster::refreshpanels() { werkzeugpanels_auffrischen(); }
void TFenster::initabstandpanel() { abstandpanel_einstellen(); }
void TFenster::initabstandpanel2() { abstandpanel2_einstellen(); }
void TFenster::initfasenpanel() { fasenpanel_einstellen(); }
void TFenster::initabrundenpanel() { abrundenpanel_einstellen(); }
