// Main-window routines that the geometry kernel and the tools call. The main form fills them
// in; an empty one does nothing, so the kernel works without a window (tests, start-up).
#pragma once

#include <cstdint>
#include <functional>

struct TFensterroutinen {
    // Draws one element at once (blit 1: straight onto the surface as well).
    std::function<void(int32_t i, uint8_t blit)> objektzeichnen;
    // Waits while letting the message loop run.
    std::function<void(uint32_t millisekunden)> pause;
    // The check box CheckBox15 "Eigenschaften übernehmen": new fillet arcs and chamfer lines
    // take the colour, pen and line style of the first line.
    std::function<bool()> eigenschaften_uebernehmen;
};
extern TFensterroutinen fensterroutinen;
