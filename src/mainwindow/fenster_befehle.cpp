// Menu commands whose behaviour is built elsewhere. Each does nothing yet; the issue that
// gives a command its behaviour moves it into the file of its topic.
#include "mainwindow/fenster.h"

#include "palettes/gruppenknoepfe.h"
#include "palettes/optionsfelder.h"

void TFenster::InDorixeinbinden1Click(QObject *) {}

void TFenster::refreshpanels() { werkzeugpanels_auffrischen(); }
void TFenster::initabstandpanel() { abstandpanel_einstellen(); }
void TFenster::initabstandpanel2() { abstandpanel2_einstellen(); }
void TFenster::initfasenpanel() { fasenpanel_einstellen(); }
void TFenster::initabrundenpanel() { abrundenpanel_einstellen(); }
// Will set the unit captions and value lists of the architecture panel from the unit.
// Will undock the ruler panels, place them and load the two screen cursors of the rulers.
void TFenster::lineale_einrichten() {}
