// The DWG reader's two halves: a child process (node with the LibreDWG WebAssembly build and
// our script in resources/dwg) turns the file into JSON lines, and those lines fill the DXF
// model. Both halves are bounded; the lines are checked like any other outside input.
#pragma once

#include "exchange/dxfleser.h"
#include "platform/kindprozess.h"

#include <QByteArray>
#include <QString>

// dwg_lesen with the child's bounds given (the tests tighten them).
bool dwg_lesen(const QString &datei, TDxfZeichnung &z, QString &fehler, const TKindgrenzen &grenzen);

// The script's JSON lines into z. False with a German message when they are damaged or
// incomplete; z is then empty.
bool dwg_zeilen_lesen(const QByteArray &zeilen, TDxfZeichnung &z, QString &fehler);

// The script, or an empty text when it or its node_modules are missing.
QString dwg_skript();

// The node that runs the script: the system's node when it is 20 or newer, else the project's
// own Node.js 20, which the set-up installs into resources/dwg/laufzeit where the system's node
// is older. Empty with a German message in fehler when neither can run the script.
QString dwg_node(QString &fehler);
