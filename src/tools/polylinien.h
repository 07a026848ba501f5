// The chains and the multiple lines of the outline-figure family: the polyline (code 8), single
// or as a multiple polyline, open or closed; the spline (code 25) through control points or
// through the points; and the multiple line (code 1 or 7 with mehrfachmodus). The family's
// routines (tools/figurwerkzeuge.h) call these branches; a chain grows by one vertex per click
// in phase 2 and ends through figurabbruch.
#pragma once

#include <array>
#include <cstdint>

class TCanvas;

// 1 = the multiple polyline closes back to its first vertex.
extern uint8_t mehrfachgeschlossen;
extern uint8_t &polygonzuggeschlossen; // the same flag under its other name
// The spline kind of code 25: 0 through control points, 1 through the points.
extern uint8_t liniensplineart;
extern uint8_t &splinedurchpunkte; // the same value under its other name
// The first mitred corner of each parallel 1..5 of a closed multiple polyline (pixels).
extern std::array<double, 6> mehrfachstartx, mehrfachstarty;

// A chain holds at most this many clicked vertices; further clicks add none. Two places of the
// point list stay free for the cursor point and the curve painter.
constexpr int kettenhoechstzahl = 32766;

// Phase-1 click of codes 8 and 25: the chain starts with point 1.
void kette_beginnen();
// Phase-2 click: point 2 becomes the next vertex and point 1.
void kette_fortsetzen();
// The rubber band of the open chain up to the pixel (x, y); drawing it again erases it.
void kette_zeichnen(TCanvas &c, double x, double y, double massstab);
// The open chain of the point list continued to the cursor (x, y): straight edges, or with
// spline the curve over the points and the cursor (splineart as kept by spline elements); one
// point gives the line to the cursor.
void offene_kette_zeichnen(TCanvas &c, double x, double y, bool spline, uint8_t splineart);
// Finishes the open chain (right click, Esc for splines, the panel's cancel button): creates
// the polyline, multiple polyline or spline when it has enough vertices.
void kette_abschliessen(double massstab);

// The multiple line from (x1, y1) to (x2, y2) (pixels): the base line and the parallels that
// are switched on, in one undo step, grouped.
void mehrfachlinie_anlegen(double x1, double y1, double x2, double y2, double massstab);
// Its rubber band.
void mehrfachlinie_zeichnen(TCanvas &c, double x1, double y1, double x2, double y2,
                            double massstab);
