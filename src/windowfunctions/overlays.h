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
// 1 while the XOR selection frame is on the drawing surface.
extern uint8_t auswahlrahmengezeichnet;
extern uint8_t &rahmengezeichnet; // the same flag under its other name
// The other XOR marks of the surface; empty until the overlays provide them.
extern std::function<void()> referenzpunktzeichnen_haken; // reference point at referenzpunktx/y
extern std::function<void()> nullpunktzeichnen_haken;     // origin marker into the current target
extern std::function<void()> punktmarkerzeichnen_haken;   // fence and edit point squares
// 1 while the exchange writer writes for an export.
extern uint8_t exportieren_aktiv;
