// The coordinate fields of the status line.
#pragma once

#include <functional>

// Writes the coordinates of the current point and phase into the status panel; empty until
// the status line routines provide it.
extern std::function<void()> statuszeile_schreiben_haken;
