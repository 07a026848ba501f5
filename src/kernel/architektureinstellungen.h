// Pens, styles and sizes of the wall, door, window and opening tools, and the leader lines.
#pragma once

#include <cstdint>

extern uint8_t wandstift, tuerstift, fensterstift, nischenstift, bruestungsstift, tuerbogenstift;
extern int16_t wandstil, tuerstil, fensterstil, nischenstil;
// Wall thickness, door and window width in drawing units (the panel shows centimetres).
extern double wanddicke, tuerbreite, fensterbreite;
// Leader lines: style, pen and arrow head.
extern int16_t hinweisstil;
extern uint8_t hinweisstift;
extern uint8_t hinweispfeil;
