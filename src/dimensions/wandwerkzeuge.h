// The architecture tool family (codes 700 to 705): room, single wall, wall chain, opening,
// door and window. Two clicks each; the walls are intersected with their layer at once.
// Points are surface pixels (punktx1.. of the running command).
#pragma once

#include <cstdint>

class QObject;

// Reference side of walls: 0 the clicked line is the centre, 1 the left face, 2 the right face.
extern uint8_t wandbezugsseite;
// Pixels: half the wall thickness (codes 700 to 702), the picked wall's thickness (703 to 705).
extern double wandmass;
// Door and window width of the running command in pixels.
extern double tuerbreitepixel, fensterbreitepixel;
// The picked wall of the opening tools: its thickness (drawing units), the direction across it
// (radians), and the end points of its two edges (drawing units: x1, y1, x2, y2).
extern double oeffnungswanddicke;
extern float wandwinkel;
extern double mauerseite1[4], mauerseite2[4];
extern uint8_t tueranschlag;  // 0 or 1: the side the door is hinged on
extern uint8_t nischenlinien; // 1: openings get niche lines

void wandklick1(QObject *Sender, int32_t X, int32_t Y);
void wandklick2(QObject *Sender, int32_t X, int32_t Y);
void wandvorschau1(QObject *Sender, int32_t X, int32_t Y);
void wandvorschau2(QObject *Sender, int32_t X, int32_t Y);
void wandabbruch();
void wandvorschau_loeschen();
// Draw (and so erase) the phase-1 cross-hair and the phase-2 outline at the rubber-band point.
void wandgummiband1();
void wandgummiband2();

// Door and window width from the panel into the pixel widths and the real defaults.
void wandbreiten_lesen();

// The reference side changes (panel radio group and "Mauerseite wechseln"): for walls waiting
// for their second point the outline moves to the new side at once.
void wandbezugsseite_setzen(uint8_t seite);
// "Mauerseite wechseln": 0 → 1 → 2 → 0.
void mauerseite_wechseln();

// The corner points of a wall piece from (x1, y1) to (x2, y2) with half thickness h on the
// reference side seite: first face A, second face B, centre C, each at both ends.
struct TWandpunkte {
    double a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y, c1x, c1y, c2x, c2y;
};
TWandpunkte wandpunkte(double x1, double y1, double x2, double y2, double h, uint8_t seite);

// The first n points of the shared point list from p (pixels); punktanzahl := n.
void punktliste_aus(const double (*p)[2], uint16_t n);

void wandwerkzeuge_einrichten();
