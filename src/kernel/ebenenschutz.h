// Whether protected layers refuse drawing.
#pragma once

#include <cstdint>

extern uint8_t ebenenschutz_aktiv; // 1 = drawing on protected layers is refused
