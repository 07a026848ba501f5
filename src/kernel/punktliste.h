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
extern uint16_t punktanzahl2; // two-outline gradients: points of the first outline

// Makes room for at least anzahl points in both lists (they only grow).
void punktliste_platz(std::size_t anzahl);
