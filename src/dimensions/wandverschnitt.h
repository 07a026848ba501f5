// State of the wall intersection.
#pragma once

#include <cstdint>

extern uint8_t waendeverschneidenaktiv; // 1 while the wall intersection runs
