// The text panel's font box (the current text font; a change gives the selected texts the
// font), the leader panel's pen, line style and arrow of leader lines, and the selection
// panel's boxes that change the line style and pen of the selection.
#pragma once

#include <cstdint>

class QObject;

// Connects the boxes below form.
void textpanel_einrichten(QObject *form);

// Line-style number of a position of the selection panel's style box ("Linienstil ändern"):
// i ≤ 30: i + 1; 31..79: i + 40; 80: 41; 81: 42; from 82: i + 38.
int16_t parameterstil_der_position(int i);
// The size class TrackBar6's position adds to the leader's arrow.
uint8_t hinweispfeil_der_position(int pfeil, int groesse);

// The selected texts take the font of FontlistCL (flowing texts only the font), one undo step.
void textschrift_zuweisen();
// The selection takes the line style or pen (tool code 902 for the call); the current style
// and pen stay as they were.
void auswahllinienstil_zuweisen(int16_t stil);
void auswahlzeichenstift_zuweisen(uint8_t stift);
