// Point editing of one element: its defining points dragged on the surface (code 606), each
// drop one undo step. bearbeitungspunkte_laden (editing/auswahlwerkzeug.h) enters it.
#pragma once

#include <cstdint>

// The line style of the polygon being edited; negative: a closed shape.
extern int16_t bearbeitungslinienstil;
// Of a dimension being edited: the length of its first extension (pixels), the stored angle
// offset (degrees; for the height dimensions the x offset of the two points) and the direction
// during a drag.
extern double massbearbeitungsabstand;
extern float massbearbeitungswinkel;
extern float massbearbeitungsrichtung;

// The grabbed edit point at the pixel (x2, y2) and the rubber band of its element (XOR);
// drawing it again for the same position erases it.
void bearbeitungspunkt_ziehfigur(double x2, double y2);
// The edit points written back into the element in one undo step; code 100 again.
void bearbeitungspunkt_ablegen();
// The drag cancelled: the edit points as the element has them, code 100.
void bearbeitungspunkt_abbrechen();
