// State of a macro that waits for the user to pick a point on the drawing surface.
#pragma once

#include <QString>

#include <cstdint>

extern QString makrodatei;       // the running macro's file when it runs from a user menu
extern uint8_t makrolinienwahl;  // the macro asked for a line (GETLINE)
extern uint8_t makrobogenwahl;   // the macro asked for an arc (GETARC)
extern uint8_t makroabbruch;     // the stop request of the macro's stop button
