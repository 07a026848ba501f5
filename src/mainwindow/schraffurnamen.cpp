#include "mainwindow/fenster.h"

#include "properties/schraffurordner.h"

void TFenster::clrschraffurbezeichnung(QString &name) { schraffurname_bereinigen(name); }
