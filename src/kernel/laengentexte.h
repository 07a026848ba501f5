// Lengths and coordinates in the user's terms: measured from the user origin, turned by the
// coordinate-system rotation, y upwards, times the unit factor and the active layer's scale.
#pragma once

#include <QString>

// The scale of a layer: its own, or the drawing scale where that is 0.
double ebenenmassstab(int ebene);

// A length in drawing millimetres as the user's text (general format, decimal comma),
// held to ±2 × 10^9.
void laengentext(QString &text, double laenge);
// A drawing point as the user's two coordinate texts, each held to ±20000000.
void koordinatentext(QString &textx, QString &texty, double x, double y);
// The same conversion without text.
void benutzerkoordinaten(double &ux, double &uy, double x, double y);
// The inverse of koordinatentext. Raises EConvertError for a text that is no number.
void koordinatentext_lesen(const QString &textx, const QString &texty, double &x, double &y);
// A number typed with "." or "," as the decimal separator; the empty text is 0. Only the first
// separator is exchanged. Raises EConvertError for a text that is no number.
double zahl_lesen(const QString &text);
