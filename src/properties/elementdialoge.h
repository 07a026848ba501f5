// State of the element information dialogs and the hatch dialog that the store reads.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

extern uint8_t infodialogaktiv; // 1 while an element information dialog is open
// Name of the hatch chosen in the hatch dialog; an empty name means none is chosen.
// Empty until the hatch dialog provides it.
extern std::function<QString()> aktuelleschraffurname_haken;
