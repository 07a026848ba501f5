// The view transform and the world, sheet, scale and unit values it works with.
// Drawing position = pixel position × pixelgroesse + (ansichtlinks, ansichtoben).
#pragma once

#include <QString>

#include <cstdint>

extern double pixelgroesse;          // drawing units per screen pixel
extern double ansichtlinks, ansichtoben;
extern int32_t weltbreite, welthoehe; // the drawing world, 10000 × 10000 units
extern int32_t blattlinks, blattoben; // top-left corner of the active sheet
extern double blattbreite, blatthoehe;
extern double zeichnungsmassstab;     // scale denominator: 100 means 1:100
extern uint8_t einheit;               // 1 mm, 2 cm, 3 m, 5 inch, 6 feet, 7 yard
extern double einheitenfaktor;        // drawing millimetres to the unit
extern QString einheitenname;
extern uint8_t dateizugriff;          // 1 while a drawing, symbol or exchange file is read or written
