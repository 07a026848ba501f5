// XOR overlays on the drawing surface: cursor cross, reference point, selection frame. Each is
// drawn with a self-inverting pen mode (XOR or NOT), so drawing it again at the same place
// removes it; the flags below record what is on the screen. A full repaint clears them all.
#pragma once

#include <cstdint>

class QObject;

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

// The colour ($BBGGRR) of a one-byte overlay colour choice: 0 aqua, 1 fuchsia, 2 yellow,
// else white.
int32_t overlayfarbe(uint8_t wahl);

// Cursor cross at (x, y) surface pixels: full-surface with fadenkreuz = 1, else small; turned
// by koordinatensystemwinkel; the macro pointer figures while tool 39 runs.
void fadenkreuzzeichnen(double x, double y);
// The reference-point cross, when referenzpunktanzeigen is 1.
void referenzpunktzeichnen();
// The selection frame with its handles (or the dragged frame), unless it is on the screen.
void auswahlrahmenzeichnen();
void auswahlrahmenloeschen(QObject *Sender);
// Routines of the tool families that do nothing.
void mausbewegung_leer(int &x, int &y);
void werkzeugpunkt_leer();
void werkzeugfolgepunkt_leer();
