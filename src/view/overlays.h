// XOR overlays on the drawing surface: cursor cross, reference point, selection frame. Each is
// drawn with a self-inverting pen mode (XOR or NOT), so drawing it again at the same place
// removes it; the flags of kernel/overlayzustand.h record what is on the screen. A full
// repaint clears them all.
#pragma once

#include "kernel/overlayzustand.h"

#include <cstdint>

class QObject;

// The colour ($BBGGRR) of a one-byte overlay colour choice: 0 aqua, 1 fuchsia, 2 yellow,
// else white.
int32_t overlayfarbe(uint8_t wahl);

// Cursor cross at (x, y) surface pixels: full-surface with fadenkreuz = 1, else small; turned
// by koordinatensystemwinkel; the macro pointer figures while tool 39 runs.
void fadenkreuzzeichnen(double x, double y);
// The reference-point cross, when referenzpunktanzeigen is 1. Drawn into the back buffer, the
// whole buffer goes onto the surface, unless the caller copies it there right after anyway
// (flaeche_kopieren false).
void referenzpunktzeichnen(bool flaeche_kopieren = true);
// The selection frame with its handles (or the dragged frame), unless it is on the screen.
void auswahlrahmenzeichnen();
void auswahlrahmenloeschen(QObject *Sender);
// Routines of the tool families that do nothing.
void mausbewegung_leer(int &x, int &y);
void werkzeugpunkt_leer();
void werkzeugfolgepunkt_leer();
