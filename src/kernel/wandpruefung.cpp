/*
 * Implements the wall intersection's geometry tests and the cutting of a span out of an edge. All
 * point tests reject coordinates outside ±200000. Tolerances either scale with wandstaerke or are
 * fixed at 0.001 units and 0.2 degrees. wandkante_einfuegen writes a computed edge into the store
 * directly behind a given element.
 */
#include "kernel/wandpruefung.h"

#include "kernel/wandzustand.h"
#include "kernel/ansicht.h"
#include "kernel/geometrie.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/zeichenattribute.h"

#include <algorithm>
#include <cmath>

namespace {

// Written so that a NaN fails as well.
bool in_welt(double v) { return v >= -200000.0 && v <= 200000.0; }

// Euclidean distance; std::hypot avoids overflow in the squared terms.
double abstand_von(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

// View coordinate of a drawing coordinate, for the creators.
double sicht(double v, double ursprung)
{
    // A non-positive or non-finite pixel size would make the division meaningless, so it yields 0
    // instead.
    if (!(pixelgroesse > 0) || !std::isfinite(pixelgroesse))
        return 0;
    return (v - ursprung) / pixelgroesse;
}

} // namespace

bool punktegleich(double x1, double y1, double x2, double y2)
{
    if (!in_welt(x1) || !in_welt(y1) || !in_welt(x2) || !in_welt(y2))
        return false;
    // Example: wandstaerke 20 gives t = 2, so offsets of 1.5 and 1.9 still count as equal. With
    // wandstaerke 0, t is 0 and no pair counts as equal, because the comparison is strictly less
    // than.
    const double t = wandstaerke / 10.0;
    return std::fabs(x1 - x2) < t && std::fabs(y1 - y2) < t;
}

bool Punktauflinie(double px, double py, double x1, double y1, double x2, double y2)
{
    for (double v : {px, py, x1, y1, x2, y2})
        if (!in_welt(v))
            return false;
    // This is a box test only: a point off the line but inside the box passes. Ueberlappung checks
    // the distance between the carrier lines separately.
    return px >= std::min(x1, x2) - 0.001 && px <= std::max(x1, x2) + 0.001 &&
           py >= std::min(y1, y2) - 0.001 && py <= std::max(y1, y2) + 0.001;
}

bool Ueberlappung(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                  double bx2, double by2)
{
    const double la = abstand_von(ax1, ay1, ax2, ay2);
    const double lb = abstand_von(bx1, by1, bx2, by2);
    // Written negated so that NaN lengths are rejected as well as segments shorter than 0.001.
    if (!(la >= 0.001) || !(lb >= 0.001))
        return false;
    const double d = std::fabs(double(richtung(ax1, ay1, ax2, ay2)) - double(richtung(bx1, by1, bx2, by2)));
    // Accepts the same direction, the opposite direction, and the wrap-around case. Example:
    // directions 359.9 and 0.0 give d = 359.9, which is accepted.
    if (!((d > 179.8 && d < 180.2) || d < 0.2 || (d > 359.8 && d < 360.2)))
        return false;
    // How far the carrier lines lie apart, measured along A's normal through A's start. (A
    // fixed auxiliary point would give no measuring line when it lies on A's line.)
    const double hx = ax1 + (ay2 - ay1) / la, hy = ay1 - (ax2 - ax1) / la;
    double s1x = 0, s1y = 0, s2x = 0, s2y = 0;
    // If schnittpunkt_finden reports no point for either line, the segments are treated as not
    // overlapping.
    if (!schnittpunkt_finden(s1x, s1y, ax1, ay1, ax2, ay2, hx, hy, ax1, ay1) ||
        !schnittpunkt_finden(s2x, s2y, bx1, by1, bx2, by2, hx, hy, ax1, ay1))
        return false;
    // Parallel segments whose lines are 0.001 or more apart do not overlap.
    if (!(abstand_von(s1x, s1y, s2x, s2y) < 0.001))
        return false;
    return Punktauflinie(bx1, by1, ax1, ay1, ax2, ay2) && Punktauflinie(bx2, by2, ax1, ay1, ax2, ay2);
}

TSegmentschnitt wandsegment_schneiden(double sx, double sy, double ex, double ey, double ax,
                                      double ay, double bx, double by)
{
    TSegmentschnitt r;
    r.x1 = sx;
    r.y1 = sy;
    r.x2 = ex;
    r.y2 = ey;
    // Ends are compared exactly, so an end only matches S or E when it was copied from them.
    const bool a_s = ax == sx && ay == sy, a_e = ax == ex && ay == ey;
    const bool b_s = bx == sx && by == sy, b_e = bx == ex && by == ey;
    // A span that covers the whole edge, in either order, returns the edge unchanged with
    // geaendert false.
    if ((a_s && b_e) || (a_e && b_s))
        return r;
    const double da = abstand_von(sx, sy, ax, ay), db = abstand_von(sx, sy, bx, by);
    // Name the span's end nearer to S "vorn", the other "hinten".
    double vx = bx, vy = by, hx = ax, hy = ay;
    bool vorn_ist_s = b_s, hinten_ist_e = a_e;
    // On a tie (da == db), B stays the near end.
    if (da < db) {
        vx = ax;
        vy = ay;
        hx = bx;
        hy = by;
        vorn_ist_s = a_s;
        hinten_ist_e = b_e;
    }
    // Example: edge (0,0)-(10,0) with span (0,0)-(4,0). A is the near end and lies on S, so the
    // edge becomes (4,0)-(10,0).
    if (vorn_ist_s) {
        r.x1 = hx;
        r.y1 = hy;
    } else {
        r.x2 = vx;
        r.y2 = vy;
        // Example: edge (0,0)-(10,0) with span (7,0),(3,0). The near end is (3,0), so the edge
        // becomes (0,0)-(3,0) and the remainder is (7,0)-(10,0).
        if (!hinten_ist_e) {
            r.rest = true;
            r.rx1 = hx;
            r.ry1 = hy;
            r.rx2 = ex;
            r.ry2 = ey;
        }
    }
    r.geaendert = r.rest || r.x1 != sx || r.y1 != sy || r.x2 != ex || r.y2 != ey;
    return r;
}

int32_t wandkante_einfuegen(int32_t hinter, double x1, double y1, double x2, double y2)
{
    const int32_t vorher = objektanzahl;
    // objektanzahl is pointed at the clamped hinter so that the creator places its edge right
    // behind it.
    objektanzahl = std::clamp(hinter, int32_t(0), objektanzahlgesamt);
    mauerkante_anlegen(zeichenfarbe, sicht(x1, ansichtlinks), sicht(y1, ansichtoben),
                       sicht(x2, ansichtlinks), sicht(y2, ansichtoben));
    // Success only if the count rose by exactly one, stays within objektanzahlgesamt, and the
    // element there is an art_mauerkante. Anything else returns 0.
    const bool gemacht = objektanzahl == std::clamp(hinter, int32_t(0), objektanzahlgesamt) + 1 &&
                         objektanzahl <= objektanzahlgesamt &&
                         objektart(objektanzahl) == art_mauerkante;
    const int32_t neu = gemacht ? objektanzahl : 0;
    // The creators convert from the view; the run keeps its points exactly.
    if (neu != 0)
        linienpunkte_setzen(neu, x1, y1, x2, y2);
    // objektanzahl is restored to its earlier value, plus one when an edge was added.
    objektanzahl = vorher + (neu != 0 ? 1 : 0);
    return neu;
}
