// Program-wide values the main form sets when it is created: folders and file names, the
// temporary files, the clipboard formats, the hatch installation code, and the main form's
// own switches of activity, help and timers.
#pragma once

#include <QString>

#include <cstdint>

// The folder of the shipped files (read-only), with a trailing separator.
extern QString programmpfad;
extern QString symbolinfopfad, mehrfachlinienpfad, symbolbibliothekspfad;
// Files the program writes live in the user's data folder.
extern QString benutzermenuedatei, benutzermenuezusatzdatei, bemassungsstandarddatei,
    linienmusterdatei;
// Temporary files, in the private per-user temporary folder temppfad (trailing separator).
extern QString zwischenablagedatei, altzwischenablagedatei, temppng, tempbmp, temptif, temppfad;
// MIME types of the program's two clipboard formats.
extern QString kdcformat, kvgformat;

extern uint32_t letztepruefungszeit;          // tick count of the last store integrity check
extern QString sicherungsdatei1, sicherungsdatei2; // this run's autosave files
extern uint8_t fensteraktiv;        // 1 while the program is the active application
extern uint8_t oberflaechebereit;   // 1 once the main form's start-up has passed its surface set-up
extern uint8_t abbruchlaeuft;
extern uint8_t updatesautomatisch; // the update check runs by itself at start

// 0 while the interface-state tick runs, and after a tick skipped during file access.
extern uint8_t zustandstimerbereit;
// Help topic of the last pressed tool button.
extern int32_t hilfethema;
extern int32_t &hilfekontext; // the same value under its other name
// Panning with the middle mouse button runs.
extern uint8_t panaktiv;
// Set by the mouse-wheel zoom: the next change of the vertical scroll bar is swallowed.
extern uint8_t mausradrollen;

// The file of the hatch installation code (schraffurkennzahl, kernel/schraffurordner.h):
// a small settings file in the user's config folder.
QString kennzahldatei();
