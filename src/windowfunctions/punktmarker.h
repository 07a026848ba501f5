// The XOR markers of the fence and edit points on the drawing surface.
#pragma once

#include <functional>

// Erases the drawn point markers; filled in by the drawing surface.
extern std::function<void()> punktmarkerloeschen_haken;
