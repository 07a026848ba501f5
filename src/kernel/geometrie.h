// Plane geometry shared by the renderer, the tools, hit tests and clipping.
// Everything works on doubles in one plane whose y axis grows downwards. Angles are single
// degrees, counter-clockwise as seen on the screen, 0 along +x: direction a points along
// (cos a, −sin a). The point (0, 0) stands for "no intersection".
#pragma once

#include <cstdint>

// Centre and radius (`abstand`, tools/eingabepunkte.h) of the last circle through three points.
extern double kreismittex, kreismittey;
extern double &kreismittelpunktx, &kreismittelpunkty; // the same cells under their other names
// Result cells that callers pass to schnittpunkt and lotfusspunkt (corner, foot or tangent
// point of the running construction).
extern double schnittpunktx, schnittpunkty;

// Direction of the segment (x1, y1) → (x2, y2) in [0, 360); 0 for equal points and for any
// arithmetic fault. For the tools 6, 12, 21 and 22 the y extent is scaled by radiusx / radiusy
// (the parameter angle on the ellipse being drawn).
void richtungswinkel(float &w, double x1, double y1, double x2, double y2);
// richtungswinkel without the ellipse scaling, whatever tool runs.
float richtung(double x1, double y1, double x2, double y2);
// The same direction in the user coordinate system (turned by koordinatensystemwinkel); the
// ellipse scaling holds for the tools 6, 12, 21, 22, 105 and 106.
void koordinatenwinkel(float &w, double x1, double y1, double x2, double y2);
// Intersection of the unbounded lines through points 1, 2 and through points 3, 4; (0, 0)
// for parallel lines, for a point outside x −1e8..1e8 or y −1e7..1e8, and on faults.
void schnittpunkt(double &x, double &y, double x1, double y1, double x2, double y2, double x3,
                  double y3, double x4, double y4);
// The same with the answer whether there is one: false where schnittpunkt gives (0, 0) for
// "none", true for every point it finds (also a found point at a coordinate 0).
bool schnittpunkt_finden(double &x, double &y, double x1, double y1, double x2, double y2,
                         double x3, double y3, double x4, double y4);
// Foot of the perpendicular from (px, py) onto the line through (x1, y1) and (x2, y2).
void lotfusspunkt(double &fx, double &fy, double x1, double y1, double x2, double y2, double px,
                  double py);
// True only when the foot that lotfusspunkt gives lies surely farther than weite from
// (px, py): the distance to the straight line exceeds weite by half a unit, which covers the
// foot's rounding on coordinates within ±2^22 and slopes within 2^23. False when in doubt.
// Spares the foot and its distance for lines far from a cursor.
bool lot_sicher_weiter(double px, double py, double x1, double y1, double x2, double y2,
                       double weite);
// Whether both diagonals of the box (x1, y1)-(x2, y2) pass (px, py) farther than weite: then
// a segment from corner to corner of that box, whichever diagonal it is, does too.
bool diagonalen_weiter_als(double x1, double y1, double x2, double y2, double px, double py,
                           double weite);
// Circle through three points into kreismittex, kreismittey and abstand; false (and nothing
// set) for three points on one vertical or one horizontal line.
bool kreis_durch_drei_punkte(double x1, double y1, double x2, double y2, double x3, double y3);
// Start, middle and end angle (bogenstartwinkel, bogenendwinkel, bogendrehwinkel) of the arc
// running counter-clockwise from point 1 through point 2 to point 3 round
// (kreismittex, kreismittey).
void bogenwinkel_ordnen(double x1, double y1, double x2, double y2, double x3, double y3);
// The figure of the three-point tools without drawing it: the circle through the points; for
// the arc tools (all but tools 15 and 30) also its angles, the turn angle lifted above the start
// angle. False (nothing set) when the points give no circle.
bool dreipunktkreis_berechnen(double x1, double y1, double x2, double y2, double x3, double y3);
// Creates the arc element through three points given in drawing units (the fillet arc).
// The caller begins the undo step.
void rundungsbogen_anlegen(double x1, double y1, double x2, double y2, double x3, double y3);
// The same for the CAD import: nothing for a span of at most 1e-4 or of 180 degrees and
// more, nothing when one of the three points lies outside the import frame.
void dreipunktbogen_anlegen(double x1, double y1, double x2, double y2, double x3, double y3);

// The point (view coordinates) lies in the extents of the drawing being imported
// (importrahmen, kernel/einlesezustand.h); every point does while no import restricts it or
// while the store debugger's "DXF/DWG-Cliprahmen ignorieren" is ticked.
bool inviewport(double x, double y);
