// The overview window as far as the main window's drawing needs it.
#pragma once

#include <cstdint>
#include <functional>

extern uint8_t uebersichtoffen; // 1 while the overview window is shown
// Draws one new element into the overview at its scale; empty until the overview provides it.
extern std::function<void(int32_t i)> uebersicht_objektzeichnen_haken;
