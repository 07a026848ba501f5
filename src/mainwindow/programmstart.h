// The program's command line.
#pragma once

#include <QStringList>


// The parameters the program was started with, the program's own path first. The program
// entry sets them; empty until then (tests set their own).
QStringList befehlszeile();
void befehlszeile_setzen(const QStringList &parameter);

