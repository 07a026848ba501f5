// XOR overlays on the drawing surface.
#pragma once

#include <cstdint>
#include <functional>

// Where the running command's rubber band or cursor cross was last drawn (pixels);
// -1 = nothing on the screen.
extern double gummibandx, gummibandy;
// XOR-draws the cursor cross at a surface point (drawing it twice erases it); empty until
// the drawing surface provides it.
extern std::function<void(double x, double y)> fadenkreuzzeichnen_haken;
// 1 while the exchange writer writes for an export.
extern uint8_t exportieren_aktiv;
