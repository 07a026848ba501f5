// The interpreter: runs a compiled macro token by token on the user-interface thread,
// stops at the end of the main program, on an error or abort, or when a command waits for a
// pick, and cleans up at the end however the run stopped.
#pragma once

#include <QString>

#include <cstdint>

// Runs a macro file as the user menus, "Makro ausführen..." and a new drawing's autostart
// start it: the file's folder becomes the macro folder for the run and the editor's compiled
// program is kept for afterwards; panel_zeigen shows the macro panel before the start.
// False when a run is going on or waits for a pick: then nothing changes.
bool makrodatei_ausfuehren(const QString &datei, bool panel_zeigen);

// The run start (the editor's run button and resume timer): a fresh run, or the resume of a
// run whose pick was answered. vom_knopf: the editor's own text runs. False when refused
// because another run is going on or a pick is pending.
bool makro_starten(bool vom_knopf);

// The main loop and one program line.
void interpreter();
void befehlinterpretieren(int32_t zeile);

// The drawing window calls this once the pick a run waits for has been answered (or ended by
// Esc, a right click or the abort button): a macro file resumes through the editor's resume
// timer, the editor's own macro through the editor shown modally.
void makro_fortsetzen();

// The window starts another tool while a run waits for its pick: the run ends as aborted.
void makro_pick_verlassen();

// The abort button and Esc during a run: the run stops after its current token; a pending
// pick ends as with Esc.
void makro_abbrechen();

// Lets the window work when 50 ms have passed since it last did; meanwhile only the abort
// button, Esc and the run's own dialogs get input.
void makro_bedienen();

// The system variables of the sheet (rows 0, 1 and 7 to 10) and, with mitmassstab, the scale
// (row 11) written again for the scale m, as a run start writes them.
void blattvariablen_schreiben(double m, bool mitmassstab);

// True while a run is going on or waits for a pick.
bool makro_aktiv();
