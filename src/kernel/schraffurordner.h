// Where hatch-definition files ("KSC") live, the per-installation hatch code that the names of
// the installation's own hatches carry, and the one rule that turns a hatch name into a file.
#pragma once

#include <QString>
#include <QStringList>

extern QString schraffurpfad;                  // the installation's hatch folder
extern QString zeichnungsschraffurverzeichnis; // hatches that came with drawings
extern QString schraffurkennzahl;              // default "999999"
// Hatches the last load found no definition file for (names without the hatch code).
extern QStringList fehlendeschraffuren;

// The definition file of a hatch name, the same for reading, writing and deleting. The name is
// cleaned first; an empty one, one with control characters or one longer than 200 characters
// gives no file (empty). A name that ends in "()" and the hatch code is the full file stem in
// the installation's folder; another name with "()" came with a drawing and lives in the
// drawings' folder; any other name gets "()" and the code in the installation's folder.
// Empty when the folder is not set.
QString schraffurdateiname(const QString &name);

// The hatch folders in the user's data folder; an installation folder without definitions of
// this installation gets the program's own from resources/Schraffuren (names carrying the
// hatch code).
void schraffurordner_einrichten();
// The hatch code that most definition files of the installation's hatch folder carry (the
// smallest of equals); empty when none carries one.
QString schraffurordner_kennzahl();
