// State of the element information dialogs that the store reads.
#pragma once

#include <cstdint>

extern uint8_t infodialogaktiv; // 1 while an element information dialog is open
