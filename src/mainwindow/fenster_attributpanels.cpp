// The main form's routines of the attribute panels: the colour palette's repaint.
#include "mainwindow/fenster.h"

#include "palettes/farbpanel.h"

void TFenster::refreshpalette() { farbpalette_auffrischen(); }
