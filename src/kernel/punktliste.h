// The point list shared by the tools, the readers and the area routines.
// It starts with 32768 places; code that fills it from files grows it or refuses cleanly,
// never writes past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int punktlistegroesse = 32768;
// The most points a polygon, spline or gradient may hold: what the drawing file stores and
// reads back. The creators keep to it.
constexpr int maxpolygonpunkte = punktlistegroesse;

extern std::vector<double> punktlistex, punktlistey;
extern uint16_t punktanzahl;
// Two-outline gradients: the points of both outlines together, of which the first
// punktanzahl are the first outline's. So verlauf_anlegen takes them, and so the readers and
// the gradient tool fill them. (Drawing a gradient leaves its point count in punktanzahl and
// its first outline's in punktanzahl2.)
extern uint16_t punktanzahl2;

// Makes room for at least anzahl points in both lists (they only grow).
void punktliste_platz(std::size_t anzahl);
