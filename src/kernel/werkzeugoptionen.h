// Options of the trim, fillet and chamfer tools.
#pragma once

#include <array>
#include <cstdint>

extern double abrundungsradius; // drawing units
extern double fasenlaenge;      // drawing units
// The last distances of the parallel and the reference-line constructions, drawing units.
extern double parallelabstand, referenzabstand;
// The distance of the reference-line constructions as the field shows it (display units).
extern double abstandanzeigewert;
// The variant of the zoom tool (107): 0 frame, 1 frame about its centre, 2 zoom in, 3 zoom out.
extern uint8_t lupenmodus;
// 1 only while a zoom button, or an origin button, runs the tool start: an active fence
// selection is kept.
extern uint8_t lupenstart, nullpunktstart;
// What a click of the origin tool (132) sets: the coordinate origin, the grid origin, or both;
// tool 134 clears both. Written by the origin buttons.
extern uint8_t koordinatenursprungsetzen, ursprungsetzen;
// Step memory of the spot-level dimensions; the dimension group starts it afresh.
extern uint8_t kotenmerker;
extern uint8_t beidetrimmen, kreisebeidetrimmen, abrundungsmodus, fasenmodus;
// Trimming several lines against one: the collected lines, entries 1..trimmlinienanzahl.
struct TTrimmlinie {
    double objekt = 0;       // element number
    double x = 0, y = 0;     // pick point, drawing units
    double pixelgroesse = 0; // zoom at the pick
};
extern uint8_t mehrfachtrimmen; // 101: several collected lines are trimmed at one cutting line
extern uint16_t trimmlinienanzahl;
extern std::array<TTrimmlinie, 1001> trimmlinien;
// 1 asks the blinking of the picked reference element to end with its next tick.
extern uint8_t blinkenbeenden;
