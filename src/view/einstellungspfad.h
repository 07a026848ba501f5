// Where the settings file and the files that move with it live.
#pragma once

#include <QString>
#include <QStringList>

// The folder given after "-i" on the command line (empty when none), and the line-style and
// hatch-list settings files, which move with the settings file.
extern QString iniverzeichnis;
extern QString linieninidatei;
extern QString schraffurinidatei;

// Path of the settings file: "korvida_" + user + ".ini" ("korvida.ini" without a user name)
// in the user's config folder, or in the folder given after "-i". The command line is
// scanned on the first call only. Shows the path in the main form's Label6. Empty when there
// is none: no config folder, or a folder after "-i" whose name the program cannot hold (said
// once in a message).
QString inidateiname();
// Whether the folder after "-i" was refused (and said so): the run keeps no settings file.
bool inidateiname_abgelehnt();
// Forgets the folder; the next call scans these arguments (the program's own first).
void inidateiname_zuruecksetzen(const QStringList &argumente);
