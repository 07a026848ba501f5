// Menu commands whose behaviour is built elsewhere. Each does nothing yet; the issue that
// gives a command its behaviour moves it into the file of its topic.
#include "mainwindow/fenster.h"

#include "palettes/gruppenknoepfe.h"
#include "palettes/optionsfelder.h"

void TFenster::AktuellesBlatt1Click(QObject *) {}
void TFenster::AktuellesBlattbearbeiten1Click(QObject *) {}
void TFenster::AktuellesBlattlschen1Click(QObject *) {}
void TFenster::Ansicht10aufrufen1Click(QObject *) {}
void TFenster::Ansicht11aufrufen1Click(QObject *) {}
void TFenster::Ansicht12aufrufen1Click(QObject *) {}
void TFenster::Ansicht13aufrufen1Click(QObject *) {}
void TFenster::Ansicht14aufrufen1Click(QObject *) {}
void TFenster::Ansicht15aufrufen1Click(QObject *) {}
void TFenster::Ansicht16aufrufen1Click(QObject *) {}
void TFenster::Ansicht17aufrufen1Click(QObject *) {}
void TFenster::Ansicht18aufrufen1Click(QObject *) {}
void TFenster::Ansicht19aufrufen1Click(QObject *) {}
void TFenster::Ansicht1aufrufen1Click(QObject *) {}
void TFenster::Ansicht20aufrufen1Click(QObject *) {}
void TFenster::Ansicht21aufrufen1Click(QObject *) {}
void TFenster::Ansicht22aufrufen1Click(QObject *) {}
void TFenster::Ansicht23aufrufen1Click(QObject *) {}
void TFenster::Ansicht24aufrufen1Click(QObject *) {}
void TFenster::Ansicht2aufrufen1Click(QObject *) {}
void TFenster::Ansicht3aufrufen1Click(QObject *) {}
void TFenster::Ansicht4aufrufen1Click(QObject *) {}
void TFenster::Ansicht5aufrufen1Click(QObject *) {}
void TFenster::Ansicht6aufrufen1Click(QObject *) {}
void TFenster::Ansicht7aufrufen1Click(QObject *) {}
void TFenster::Ansicht8aufrufen1Click(QObject *) {}
void TFenster::Ansicht9aufrufen1Click(QObject *) {}
void TFenster::Ansichtaufrufen1Click(QObject *) {}
void TFenster::Ansichtendrucken1Click(QObject *) {}
void TFenster::Ansichtmerken1Click(QObject *) {}
void TFenster::blattaktivierenClick(QObject *) {}
void TFenster::Drucken1Click(QObject *) {}
void TFenster::Drucken2Click(QObject *) {}
void TFenster::DXF3Click(QObject *) {}
void TFenster::DXFDWG1Click(QObject *) {}
void TFenster::DXFDWGalsBild1Click(QObject *) {}
void TFenster::Eigenschaftsuchen1Click(QObject *) {}
void TFenster::Farbesuchen1Click(QObject *) {}
void TFenster::HPGLPlotdatei1Click(QObject *) {}
void TFenster::InDorixeinbinden1Click(QObject *) {}
void TFenster::NeuesBlatt1Click(QObject *) {}
void TFenster::Scannen1Click(QObject *) {}
void TFenster::Scannerauswhlen1Click(QObject *) {}
void TFenster::SVG1Click(QObject *) {}

void TFenster::refreshpanels() { werkzeugpanels_auffrischen(); }
void TFenster::initabstandpanel() { abstandpanel_einstellen(); }
void TFenster::initabstandpanel2() { abstandpanel2_einstellen(); }
void TFenster::initfasenpanel() { fasenpanel_einstellen(); }
void TFenster::initabrundenpanel() { abrundenpanel_einstellen(); }
// Will set the unit captions and value lists of the architecture panel from the unit.
// Will undock the ruler panels, place them and load the two screen cursors of the rulers.
void TFenster::lineale_einrichten() {}
