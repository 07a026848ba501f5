// Object snap: every point a tool takes from the mouse passes through punkt_fangen, which
// moves it onto a point of a nearby element, an intersection, the grid or a ruler step, and
// then applies the angle grid, the length grid and the wall module. Also the candidate test
// of the snap, the clipping of endless construction lines to the drawing surface, and the
// stress test.
#pragma once

#include "kernel/fangoptionen.h"
#include "platform/grundtypen.h"

#include <array>
#include <cstdint>

// The nine snap kinds of the snap tool bar.
enum TFangart : uint8_t {
    fa_endpunkte = 0,          // ToolButton24 "Fangen auf Endpunkten"
    fa_mittelpunkte = 1,       // ToolButton25 "Fangen auf Mittelpunkten"
    fa_quadrantenpunkte = 2,   // ToolButton26 "Fangen auf Quadrantenpunkten"
    fa_linienschnitte = 3,     // ToolButton44 lines with lines
    fa_linienkreisschnitte = 4, // ToolButton45 lines with circles
    fa_kreisschnitte = 5,      // ToolButton46 circles with circles
    fa_linienpolygonschnitte = 6, // ToolButton194 lines with polygon edges
    fa_polygonschnitte = 7,    // ToolButton195 polygon edges with polygon edges
    fa_kanten = 8,             // ToolButton47 "Fangen auf Kanten"
};
// fangarten (kernel/fangoptionen.h) is indexed by these; 1 = the kind is on.

// Curves (kinds 4 and 5) are shown; set at start and changed by no command.
extern uint8_t kurvenanzeigen;

// Result of the last punkt_fangen: 1 when the point is a snapped one.
extern uint8_t punktgefangen;
// Best distance of the running search; 1e7 = nothing found yet.
extern double fangabstand;
// fangradius × pixelgroesse: the snap radius in drawing units.
extern double fangweite;
// The screen cursor when the search started.
extern TPoint fangmausposition;
// The last straight edge taken by the edge snap and the foot taken on it (pixels).
extern double letztekantex1, letztekantey1, letztekantex2, letztekantey2;
extern double kantenfusspunktx, kantenfusspunkty;
// 1 when the result was an edge foot: the angle grid then slides it along that edge.
extern uint8_t kantenbindung;
// Point 1 as the outline-figure and area tools keep it (pixels): the centre of the arc tools.
extern double mittelpunktx, mittelpunkty;

// Set by hilfslinie_begrenzen: the element is a construction line (style 50 or more, or the
// line under point edit); it is an endless one (style 60..69).
extern uint8_t hilfslinie_erkannt, endloshilfslinie_erkannt;
extern uint8_t hilfslinienbegrenzung_aus; // 1: endless lines keep their stored points

// For a line element whose end points (drawing units) the caller has just read: an endless
// construction line (style 60..69, unless hilfslinienbegrenzung_aus) and the line under point
// edit with the edge snap get the points where their line crosses the borders of the drawing
// surface. Sets hilfslinie_erkannt, endloshilfslinie_erkannt and hilfslinie_begrenzt.
void hilfslinie_begrenzen(int32_t i, double &x1, double &y1, double &x2, double &y2);

// Whether element i is a snap candidate: live, of a kind that offers points, on a layer and
// sub-layer the snap scope covers, and of a kind that is shown.
bool objektfangbar(int32_t i);

// Snaps the cursor pixel (x, y) of the drawing surface into (px, py) (pixels, fractions
// allowed) and sets punktgefangen. Changes neither gefundenesobjekt nor the selection.
void punkt_fangen(int32_t x, int32_t y, double &px, double &py);

// Menu "Test", "Testobjekte erzeugen": 10^7 short crossed lines in one undo step.
void belastungstest();
