// The wall intersection: turns the wall lines of one layer into the visible outline of its
// walls. Every wall piece (a group "Mauerlinien": begin, first face line, second face line,
// centre line, wall polygon, its wall edges, end) gets its ends joined with the pieces it
// meets (mitred or bevelled corners, T-joins, plain caps), its outline opened where other
// pieces cross or butt against it, and its polygon fitted to the new corners. The wall lines
// are never changed; the edges and the polygon are rebuilt by every run.
#pragma once

#include "kernel/wandzustand.h"

#include <array>
#include <cstdint>

// Layers 1..64 flagged for the next waendeberechnen (index 0 unused).
extern std::array<uint8_t, 65> wandebenen;

// Runs the intersection on every flagged layer that holds wall lines (live or undone but
// redoable) and clears every flag.
void waendeberechnen();
// One run for layer ebene (1..64).
void waendeverschneiden(uint8_t ebene);
// After undo or redo of step stufe: runs the intersection on the layers whose wall lines that
// step brought or took away, so that joins and gaps follow the walls that came or went.
void waende_nach_schritt(int32_t stufe);
// Layer activation: the layer active before and the new one are intersected.
void waende_nach_ebenenwechsel(uint8_t vorher, uint8_t neu);

struct TWandlinienraster;

// The neighbour search of one wall end: the wall lines of layer ebene (other than the piece's
// own i1, i2, i3) found for its first face point P, second face point Q and centre point C
// into x, y, z. A neighbour running within 5 degrees of the piece makes it search once more
// without that neighbour's piece; what that finds replaces all three. Whether any was found.
bool Wandtest(uint8_t ebene, int32_t i1, int32_t i2, int32_t i3, double px, double py, double qx,
              double qy, double cx, double cy, int32_t &x, int32_t &y, int32_t &z,
              const TWandlinienraster *raster = nullptr);

// Whether a run uses the grid indexes for its searches (1, the default) or scans every
// element as the plain search does (0); both give the same outline.
extern uint8_t wandindex_aktiv;
