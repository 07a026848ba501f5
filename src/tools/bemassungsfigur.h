// Inside the dimension family: the XOR figures of its previews and the measuring steps of
// "Flächen messen". A figure is recorded as it is drawn (its cross and its lines and arcs in
// pixels) and erased by drawing the record again, so erasing never depends on values that
// changed meanwhile (Ctrl released, a snap lost).
#pragma once

#include <cstdint>

// A new figure: its cursor cross at (x, y), pixels.
void bemassungsfigur_kreuz(double x, double y);
// Draws the recorded figure and remembers (gx, gy) as its point (gummibandx/gummibandy).
void bemassungsfigur_zeigen(double gx, double gy);
// Draws the figure on the screen again, which erases it; nothing when none is shown. After a
// repaint hid the cross the figure is no longer on the screen: nothing is drawn then.
void bemassungsfigur_loeschen();

// The preview of phase 2 to 5 for the mouse at (x, y).
void bemassungsfigur_vorschau(int phase, int32_t x, int32_t y);
// What the preview of phase n computes, for a typed point n (pixels) that no preview saw:
// the point in drawing units, moved as the preview would, and the working variables.
void bemassungsfigur_berechnen(int n);

// The dimension line (P1, P2 in pixels) of the dimension waiting for its number.
void ausstehende_masslinie(double &ax, double &ay, double &bx, double &by);

// Size of the number of the dimension of sub-kind art with the drawing points p, as the
// renderer will draw it, into masszahlbreite and masszahlhoehe.
void masszahlrahmen_messen(uint8_t art, const double p[8]);

// 313: closes the polygon, measures it and waits for the place of the text (phase 5).
void flaeche_schliessen();
// 313: the result text as a flowing text at (x, y), pixels.
void flaechentext_anlegen(double x, double y);
