// Import of foreign CAD drawings as elements.
#include "mainwindow/fenster.h"

// Will read a DXF or DWG drawing into a new layer and fit it onto the sheet.
void TFenster::DXFDWG1Click(QObject *) {}
void TFenster::DXF3Click(QObject *) { DXFDWG1Click(); }
