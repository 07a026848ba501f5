// Fill attributes of closed shapes (kinds 2, 3, 4, 5; kind 6 shares the transparency).
// Setters leave other kinds alone; getters give the neutral value stated.
#pragma once

#include <QString>

#include <cstdint>

class TCanvas;

// A hatch name made usable as a file name: "/", "\" and "?" become "-", "." becomes "_",
// "*" becomes "x" (".KSC" stays readable).
void schraffurname_bereinigen(QString &name);

// The name is made usable as a file name first, then stored; it joins bildschraffurnamen
// (for every kind) unless an equal entry is there.
void schraffurname_setzen(int32_t i, const QString &name);
void schraffurname(int32_t i, QString &name); // other kinds leave name unchanged
void schraffurdrehung_setzen(int32_t i, float wert);
void schraffurdrehung(int32_t i, float &wert); // other kinds leave wert unchanged
void rand_setzen(int32_t i, uint8_t wert);
void rand(int32_t i, uint8_t &wert); // 0 for other kinds
// The outline colour of a filled shape (randfarbe).
void fuellfarbe_setzen(int32_t i, int32_t farbe);
void fuellfarbe(int32_t i, int32_t &farbe); // 0 for other kinds
// nummer < 0 and groesse 0 leave their field; drehung is always stored.
void textur_setzen(int32_t i, int16_t nummer, uint8_t groesse, int16_t drehung);
// groesse 0 reads as 100 (also for other kinds); a negative number reads as 0 (no texture).
void textur(int32_t i, int16_t &nummer, uint8_t &groesse, int16_t &drehung);
void transparenz_setzen(int32_t i, uint8_t wert);
void transparenz(int32_t i, uint8_t &wert); // 0 for other kinds
// The byte of a transparency percentage as the transparency panel gives it:
// round(256 - prozent × 2.55) mod 256, so 0 % is opaque, 50 % gives 128 and 100 % gives 1.
uint8_t transparenzwert(double prozent);
// The colour to draw the outline of a filled shape with.
void darstellungsfuellfarbe(int32_t i, int32_t &farbe);

// For every selected element.
void auswahltransparenz_setzen(uint8_t wert);
void auswahltextur_setzen(int16_t nummer, uint8_t groesse, uint8_t einfarbigtexturieren);
void auswahlverlaufsfarben_setzen(int32_t farbe, int32_t farbe2);

