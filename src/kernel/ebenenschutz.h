// Whether protected layers refuse drawing.
#pragma once

#include <cstdint>

extern uint8_t ebenenschutz_aktiv; // 1 = drawing on protected layers is refused
// Switch of the store debugger: each repaint shows its duration in the status line.
extern uint8_t zeitmessungaktiv;
