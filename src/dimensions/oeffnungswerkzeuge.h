// The tools that cut into a drawn wall: opening (703: niche, slot or through opening), door
// (704) and window (705). The first click picks the wall by one of its edges; the second
// places the opening along that edge and makes one group drawn over the wall.
#pragma once

#include <cstdint>

class TCanvas;

// First click: picks the wall edge under (x, y) (pixels) and its parallel partner and
// measures the wall; false when there is none (the tool stays in phase 1).
bool oeffnung_waehlen(int32_t x, int32_t y);
// Phase-2 state for point 2 (pixels): the thickness in pixels, the widths from the panel, and
// for the door the side of the wall it opens to.
void oeffnung_vorbereiten(double x2, double y2);
// The XOR outline of the running opening tool for point (x2, y2).
void oeffnungsumriss(TCanvas &c, double x2, double y2);
// Second click: makes the group of the running opening tool.
void oeffnung_anlegen();

// The placed points of a door, window or opening (pixels), for the tools and their tests.
struct TOeffnungspunkte {
    double p[4][2];   // door D1..D4, window W1..W4, opening O1..O4
    double k[2];      // door: end of the open leaf
    double vx, vy;    // across the wall, out of it beyond the first edge
    double ux, uy;    // along the wall
    double d;         // the wall's thickness
    double s;         // how far the cover polygon reaches beyond the edges
    bool durch;       // opening: through the whole wall
};
TOeffnungspunkte oeffnungspunkte(double x2, double y2);
