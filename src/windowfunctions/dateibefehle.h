// The file commands: a new empty drawing, opening by name or through the open dialog, saving
// (also the automatic save) and saving under a new name. The reader is chosen by the file's
// extension; the window caption, the recent-file list and the changed flag follow.
//
// A drawing file is checked whole before anything changes: a file that cannot be read leaves
// the open drawing and its name as they were. A damaged file is read as far as it can be only
// when the user agrees after being told what is lost; what was read then becomes a drawing
// without a name. A load the user aborts with "Alles verwerfen" leaves a new empty drawing;
// with "Alles Folgende verwerfen" the part read stays as a drawing without a name too, so that
// saving it never replaces the file.
#pragma once

#include "kernel/dateizustand.h"
#include "view/dateidialoge.h"

#include <QString>

class QObject;

// The application's title (the caption of the program in the task list).
extern QString anwendungstitel;

// The file the program itself would keep a drawing in (instead of one beside the program):
// "korvida.KDZ" in the user's data folder. It gets no backup and leaves the caption alone.
QString programmzeichnung();
// Where automatic-save files go when there is no own folder and the drawing's folder cannot
// take them (not writable, or the program's folder).
QString autosaveordner();

// A new empty drawing: one sheet, layer 1 with sub-layer 1, no name, unchanged.
void neuezeichnung(QObject *Sender = nullptr);
// One sheet "Blatt 1" with the sheet's size; the sheet commands disabled.
void blaetter_zuruecksetzen();
// Opens the file (recent files, command line). True when the open drawing was replaced (by
// the file, or by a new empty drawing after a failed load).
bool dateioeffnen(const QString &datei, QObject *Sender = nullptr);
// Opens or merges (zuladen = 1) the file chosen in OpenPLADialog1; true when the open drawing
// was replaced.
bool zeichnungoeffnen(QObject *Sender = nullptr);
// Saves under SaveDialog1's name (the automatic save beside it); true when the file was
// written. Only a written file marks the drawing as saved.
bool zeichnungspeichern();
// Asks for a name, then saves; speichernabgebrochen when the user cancels. True when the file
// was written; otherwise the drawing keeps its name.
bool zeichnungspeichernunter();
// Closes the drawing without asking: empties the store and the layers and starts a new
// drawing. Deletes this run's automatic-save files when the options ask for it.
void zeichnung_schliessen();
// Deletes this run's automatic-save file and its backup (autosaveloeschen, no emergency save).
void autosavedateien_loeschen();

// The caption of the window and the application title for a file name (fenstertitelneu for
// an empty one).
void fenstertitel_setzen(const QString &datei);
