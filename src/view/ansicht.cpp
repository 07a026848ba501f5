#include "kernel/ansicht.h"

double pixelgroesse = 1.0;
double ansichtlinks = 0.0, ansichtoben = 0.0;
int32_t weltbreite = 10000, welthoehe = 10000;
int32_t blattlinks = 0, blattoben = 0;
double blattbreite = 0.0, blatthoehe = 0.0;
double zeichnungsmassstab = 1.0;
uint8_t einheit = 1;
double einheitenfaktor = 1.0;
QString einheitenname = QStringLiteral("mm");
uint8_t dateizugriff = 0;
