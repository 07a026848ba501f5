// Choices of the display dialog: overlay colours and the optimised repaint.
#pragma once

#include <cstdint>

// 0 aqua, 1 fuchsia, 2 yellow, any other value white.
extern uint8_t fadenkreuzfarbe, referenzpunktfarbe, objektfarbmodus;
extern uint8_t optimiertzeichnen;
