// What of the XOR overlays is on the drawing surface, and the figures they show. The overlay
// code (windowfunctions/overlays.h) draws them; the store and the tools read and reset the
// flags.
#pragma once

#include <cstdint>

// Where the running command's rubber band or cursor cross was last drawn (pixels);
// -1 = nothing on the screen.
extern double gummibandx, gummibandy;
// 1 while the XOR selection frame is on the drawing surface.
extern uint8_t auswahlrahmengezeichnet;
extern uint8_t &rahmengezeichnet; // the same flag under its other name
// 1 while the exchange writer writes for an export.
extern uint8_t exportieren_aktiv;

// The frame the user dragged with the select tool (drawing units); shown instead of the
// selection extents while rahmenanzeigen is 1.
extern double auswahlrahmenminx, auswahlrahmenminy, auswahlrahmenmaxx, auswahlrahmenmaxy;
// Pointer figures while a macro waits for a point (tool 39): a line or a rectangle from the
// reference point to the cursor, or a rectangle moving with the cursor at the offsets
// (drawing units, relative to the cursor).
extern uint8_t makrozeigerlinie, makrozeigerrahmen, makrozeigerverschieben;
extern double makrozeigerx1, makrozeigerx2, makrozeigery1, makrozeigery2;
