// The program's start, one routine for the program entry and for the tests.
#pragma once

#include <QStringList>

#include <memory>

class TFenster;

// Everything the program does before its message loop, once the application object exists:
// Qt's own texts in German, the number formats, the program texts, the command line (the
// program's own path first), then the main form created and shown and the dialog forms that
// exist from the start. The caller owns the form.
std::unique_ptr<TFenster> programm_starten(const QStringList &befehlszeile);
