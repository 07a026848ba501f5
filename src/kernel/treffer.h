// State of the pick routines that the renderer's colour getters read.
#pragma once

#include <cstdint>

extern uint8_t markierungaus;          // 1: selected elements drawn in their own colours
extern uint8_t flaechenfuellungaktiv;  // 1: the next bitmap created is an area fill
