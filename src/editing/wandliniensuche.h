// The wall-line search: for up to three points, the wall line of a layer that each point lies
// on or next to. The wall tools and the wall intersection ask it which walls a wall end meets.
#pragma once

#include <cstdint>

class TWandraster;

// The live wall lines (kind 11) of a layer in a grid, for the searches of one run of the wall
// intersection (the store must not change while it is used).
struct TWandlinienraster {
    uint8_t ebene = 0;
    const TWandraster *raster = nullptr; // ids are element numbers
};

// Result k is the first wall line in element order whose end point equals point k
// (punktegleich), or else, among the lines whose foot of the perpendicular from point k lies
// within their box widened by 1, the first nearest one closer than 2 units and at most
// wandstaerke / 3 away; 0 when none. A perpendicular hit at distance 0 ends the search for
// its point as an end point does. Lines of other layers, undone lines and the six excluded
// numbers (0 = none) are never results. An empty drawing leaves the results as they are.
// With a grid of the layer only its candidates are visited; the results are the same.
void wandlinien_pruefen(uint8_t ebene, int32_t aus1, int32_t aus2, int32_t aus3, int32_t aus4,
                        int32_t aus5, int32_t aus6, double x1, double y1, double x2, double y2,
                        double x3, double y3, int32_t &erg1, int32_t &erg2, int32_t &erg3,
                        const TWandlinienraster *raster = nullptr);
