// Switches and working values of the renderer that the store's colour and style getters read.
#pragma once

#include <cstdint>

extern uint8_t zeichnetgerade;         // 1 while elements are being drawn
extern uint8_t drucken_aktiv;          // 1 while a print job draws
extern uint8_t editiertebemassunganzeigen; // dimensions show their edited values
extern uint8_t stiftbreitenanzeigen;   // 1: pen widths shown, elements in their own colours
extern uint8_t symbolvorschauzeichnen; // 1 while a symbol preview is drawn
extern uint8_t transparenzsichtbar;    // 1: an element visible in the view is transparent
extern int32_t elementtextprozent;     // line spacing of the flowing text being handled
extern uint8_t elementtextoption1;     // its 3D direction (0 none, 1..8)
extern uint8_t elementtextoption2;     // its 3D depth in percent of the height
extern uint8_t elementtextoption3;     // its gradient option (textverlauf)

