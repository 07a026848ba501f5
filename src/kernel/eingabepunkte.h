// The points and measures of the running command (TEingabepunkte) and the tool-state flags
// that the geometry kernel reads or sets.
#pragma once

#include <cstdint>
#include <vector>

// Points of phases 1 to 4, surface pixels.
extern double punktx1, punkty1, punktx2, punkty2, punktx3, punkty3, punktx4, punkty4;
// The reference point, scaled units (drawing units / pixelgroesse); a drawing starts
// without one (both 0).
extern double referenzpunktx, referenzpunkty;
inline bool referenzpunkt_gesetzt() { return referenzpunktx != 0 && referenzpunkty != 0; }
// Radii and lengths of the figure being built.
extern double radiusx, radiusy, abstand, abstand2;
// Angles of the figure being built, degrees.
extern float bogenstartwinkel, bogenendwinkel, bogendrehwinkel;
// The arc tools keep the start and end angle of the arc being drawn here (degrees); the status
// line and the coordinate panel read them, the panel's typed angles write them.
extern float referenzbogenstartwinkel, referenzbogenendwinkel;
// The points of the dimension tools; the trim and construction tools keep their pick points
// in the first two.
extern double masspunktx1, masspunkty1, masspunktx2, masspunkty2, masspunktx3, masspunkty3,
    masspunktx4, masspunkty4, masspunktx5, masspunkty5;

// 1 while a rubber-band painter lets the renderer draw a figure in its preview manner.
extern uint8_t vorschaumodus;
// 1 while the coordinate panel's OK hands a typed point to a click handler (no rubber band).
extern uint8_t koordinateneingabeaktiv;
extern uint8_t &koordinateneingabelaeuft; // the same flag under its other name

// The polygon points of the bitmap tools 455 and 456 in surface pixels (punktanzahl of them,
// from index 0); the view's zoom and scroll re-project them.
extern std::vector<double> pixelpunktlistex, pixelpunktlistey;
