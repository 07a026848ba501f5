// The overview window as far as the main window's drawing needs it.
#pragma once

#include <cstdint>

extern uint8_t uebersichtoffen; // 1 while the overview window is shown
// Draws one new element into the overview at its scale.
void uebersicht_objektzeichnen(int32_t i);
