// Whether protected layers refuse drawing.
#pragma once

#include <cstdint>

extern uint8_t ebenenschutz_aktiv; // 1 = drawing on protected layers is refused
// Switch of the store debugger: each repaint shows its duration in the status line.
extern uint8_t zeitmessungaktiv;
// Switches of the store debugger that the import and the drawing-file reader read:
extern uint8_t dxfzungefiltert;         // 1 = z coordinates of DXF/DWG are taken unfiltered
extern uint8_t &dxfznichtfiltern;       // the same switch under its other name
extern uint8_t dxfachsentausch;         // 1 = y and z axes of DXF/DWG are swapped
extern uint8_t dxfcliprahmenignorieren; // 1 = the DXF/DWG clipping frames are ignored
extern uint8_t ladefehlerabbruch;       // 1 = loading stops at the first damaged record
