// Main-window state that the store and the editing code read and set.
#pragma once

#include <cstdint>

// Dirty rectangle in scaled units (drawing units / pixelgroesse) and the switch that makes
// the next repaint redraw only that rectangle.
extern int32_t neuzeichnenlinks, neuzeichnenoben, neuzeichnenrechts, neuzeichnenunten;
extern uint8_t teilneuzeichnen;
extern uint8_t beschaeftigt;          // 1 while a file dialog or a long operation runs
extern uint8_t abbruchangefordert;    // abort request, polled by long loops
extern uint8_t shifttaste, strgtaste, alttaste; // Shift, Ctrl or Alt alone held
extern uint8_t rahmenanzeigen;        // "Aufgezogenen Rahmen anzeigen"
extern uint8_t teilverschieben;       // "Verschieben teilmarkierter Objekte"
extern uint8_t ebenenverschiebemodus; // moving the active layer or sub-layer
extern uint8_t fuellungsablage;       // a texture or hatch from the side panel is dropped
extern uint8_t bitmapfunktionenaktiv; // the picture commands of "B&itmaps" are enabled
