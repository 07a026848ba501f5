// The coordinate fields of the status line: where the current point lies in the user's
// coordinate system (cartesian or polar) and the sizes of the figure under construction, per
// tool and point phase. The same values feed the edits of the coordinate-entry panel.
#pragma once

#include <QString>

#include <cstdint>

// The five parts of the status line, at most 20 characters each: x or polar distance, y or
// polar angle, and three size values of the running tool.
extern QString statusfeld1, statusfeld2, statusfeld3, statusfeld4, statusfeld5;
// The whole line as last written into the status panel.
extern QString statuszeile;
// 1 while the status line writes the angle of tool 135 into FSpinEdit4: its change handler then
// leaves the coordinate system alone.
extern uint8_t drehwinkelsperre;

// The program texts of the labels (string table 60048 .. 60056).
extern QString &laengetext, &winkeltext, &breitetext, &hoehetext, &abstandtext, &radiustext,
    &anfangswinkeltext, &endwinkeltext;

// Recomputes the fields, writes the status line and refreshes the coordinate-entry panel.
void statuszeile_schreiben();
// Fields 1 and 2 as cartesian coordinates, or as distance and angle from the origin.
void statusfelder_kartesisch();
void statusfelder_polar();
// The size fields of the tool in point phase 1 to 4.
void statusfelder_punkt1();
void statusfelder_punkt2();
void statusfelder_punkt3();
void statusfelder_punkt4();
// The panel's proposal: fields 1 and 2 as bare numbers into the edits of the current phase
// that do not have the keyboard focus.
void koordinateneingabe_aktualisieren();

// A number with a fixed count of decimals (0..3), "." as the decimal point whatever the locale,
// no thousands separator; a value that rounds to zero carries no sign.
QString statuszahl(double wert, int stellen);
// A length as the status line writes it: decimal, or as an imperial fraction for the units
// inch and above unless objektenglischdezimal is 1.
QString statuslaenge(double wert);
