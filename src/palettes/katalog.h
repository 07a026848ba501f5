// State of the symbol catalogue and the texture panel.
#pragma once

#include <cstdint>

extern uint8_t katalogziehen; // 1 while a catalogue symbol is dragged
extern int32_t texturfaktor;  // texture scale of new fills, percent
