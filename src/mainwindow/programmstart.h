// The program's command line and its end.
#pragma once

#include <QStringList>

#include <functional>

// The parameters the program was started with, the program's own path first. The program
// entry sets them; empty until then (tests set their own).
QStringList befehlszeile();
void befehlszeile_setzen(const QStringList &parameter);

// Ends the program (the application's terminate request); tests replace it.
extern std::function<void()> programm_beenden;
