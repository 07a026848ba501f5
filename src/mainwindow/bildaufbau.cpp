#include "mainwindow/bildaufbau.h"

uint8_t bildaufbaulaeuft = 0;
uint8_t rahmenvorhanden = 0;
uint8_t blinkphase = 0;
QStringList bildschraffurnamen;

QStringList bildtexturnamen;
QList<QImage> zeichnungstexturen;
int32_t zeichnungstexturanzahl = 0;
