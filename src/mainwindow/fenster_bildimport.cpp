// Import of foreign vector drawings as one picture.
#include "mainwindow/fenster.h"

// Will place the plot file, SVG or CAD drawing as one metafile at the sheet's corner.
void TFenster::HPGLPlotdatei1Click(QObject *) {}
void TFenster::SVG1Click(QObject *) {}
void TFenster::DXFDWGalsBild1Click(QObject *) {}
