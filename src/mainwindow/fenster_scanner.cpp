// Scanning into the drawing.
#include "mainwindow/fenster.h"

// Will scan a picture from the chosen device into the drawing.
void TFenster::Scannen1Click(QObject *) {}
// Will let the user choose the scanning device.
void TFenster::Scannerauswhlen1Click(QObject *) {}
