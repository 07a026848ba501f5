#include "mainwindow/fenster.h"

#include "kernel/fuellattribute.h"

void TFenster::clrschraffurbezeichnung(QString &name) { schraffurname_bereinigen(name); }
