// Where hatch-definition files ("KSC") live, and the per-installation hatch code that the
// names of the installation's own hatches carry.
#pragma once

#include <QString>

extern QString schraffurpfad;                  // the installation's hatch folder
extern QString zeichnungsschraffurverzeichnis; // hatches that came with drawings
extern QString schraffurkennzahl;              // default "999999"

// The definition file of a hatch name: with the hatch code in the name the installation's
// folder; with "()" but without the code the drawings' folder; any other name gets "()" and
// the code in the installation's folder. Empty when the folder is not set.
QString schraffurdateiname(const QString &name);
