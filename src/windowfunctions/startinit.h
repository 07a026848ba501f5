// Start-up initialisation: the settings into the program-wide variables, then the main
// form's interface from them; the working surface, the automatic-save clock, the
// architecture defaults and the clean-up of leftover files.
//
// The steps that build the main form's menus and panels go through the window services
// (kernel/fensterdienste.h).
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The recent files whose files still exist, in their order (entries 1..6).
extern std::array<QString, 7> startdateien;


// Reads the settings groups of the start into their variables and sets the start values
// that are not stored. A damaged value gives its default; nothing here shows a message.
void einstellungen_lesen();
// Builds the interface in five guarded blocks ("Initialisierungsfehler 1" .. 5), reads the
// project and save options, lays the sheet into the world and starts the store.
void oberflaeche_init();
// Shows the working surface; the first call also shows the scale panel.
void arbeitsflaecheeinblenden();
// Section "Architektur": wall thickness, door and window width (centimetres) and the
// hatch option; then druckfaktor := 1.
void architektur_schreiben();
// Restarts the automatic-save clock with the save options of the settings file.
void autosave_init();
// Size in bytes of the first file matching the path ("*" and "?" allowed in the name),
// -1 when there is none.
int64_t dateigroesse(const QString &pfad);
// Deletes the program's leftover temporary files.
void tempdateien_loeschen();
// The exit writers in their order (the main form's clean-up calls it).
void einstellungen_schreiben();
// The snap buttons from the settings: their down states, their order on the bar (unknown or
// repeated names are passed over, buttons not named keep their own place), fangarten from the
// down states, the buttons enabled while snapping is on in at least one scope.
void InitFangenButtons();
// The order of the snap buttons into the settings, at exit.
void fangenreihenfolge_schreiben();

// Temporary files of this program that tempdateien_loeschen removes: the backup copy of the
// clipboard and the numbered picture previews (n from 1).
QString sicherungstempdatei();
QString bildtempdatei(int n);
