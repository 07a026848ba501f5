// The point and segment tests of the wall intersection, with tolerances that scale with the
// thickness wandstaerke of the piece being processed, and the cutting of a span out of a
// wall edge. Drawing units throughout; coordinates outside ±200000 fail every point test.
#pragma once

#include <cstdint>

// Both points lie within ±200000 and differ by less than wandstaerke / 10 in x and in y.
bool punktegleich(double x1, double y1, double x2, double y2);
// The point lies in the bounding box of the segment enlarged by 0.001 (bounds included).
bool Punktauflinie(double px, double py, double x1, double y1, double x2, double y2);
// Segment B lies on segment A: both at least 0.001 long, parallel within 0.2 degrees, their
// carrier lines less than 0.001 apart, and both ends of B on A.
bool Ueberlappung(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                  double bx2, double by2);

// What cutting the span A..B out of the edge S..E leaves: the edge's new ends, and whether a
// second piece (the remainder behind the span) is made. A span that is the whole edge, given
// either way round, leaves it as it is (geaendert false).
struct TSegmentschnitt {
    bool geaendert = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;     // the edge afterwards
    bool rest = false;
    double rx1 = 0, ry1 = 0, rx2 = 0, ry2 = 0; // the remainder, when made
};
TSegmentschnitt wandsegment_schneiden(double sx, double sy, double ex, double ey, double ax,
                                      double ay, double bx, double by);

// Creates a wall edge from (x1, y1) to (x2, y2) (drawing units, kept exactly) directly behind
// element hinter, in the current creation attributes. The run cuts its edges in memory and
// writes them with this. Returns its number, 0 when the store
// cannot grow.
int32_t wandkante_einfuegen(int32_t hinter, double x1, double y1, double x2, double y2);
