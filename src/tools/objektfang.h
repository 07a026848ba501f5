// The clipping of endless construction lines to the drawing surface, as the selection
// extents and the searches reach it.
#pragma once

#include <cstdint>
#include <functional>

// Set by hilfslinie_begrenzen: the element is a construction line (style 50 or more, or the
// line under point edit); it is an endless one (style 60..69).
extern uint8_t hilfslinie_erkannt, endloshilfslinie_erkannt;
extern uint8_t hilfslinienbegrenzung_aus; // 1: endless lines keep their stored points

// For an endless construction line replaces the end points by where its line enters and
// leaves the visible surface. Filled in by the snap unit.
extern std::function<void(int32_t i, double &x1, double &y1, double &x2, double &y2)>
    hilfslinie_begrenzen_haken;

// Through the hook; without it the points stay and the two flags follow the style word.
void hilfslinie_begrenzen(int32_t i, double &x1, double &y1, double &x2, double &y2);
