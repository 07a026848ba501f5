// Area selections: a frame or a fence drawn on the drawing surface becomes selection and
// part-mark bytes. They only set bytes (the fence also clears the bytes of groups it cuts);
// the caller recomputes the selection state and repaints.
#pragma once

#include <cstdint>

// Window: the pickable elements wholly inside the rectangle (surface pixels, any corner
// order) are selected, line-shaped elements, polygons, gradient areas and curves partly
// inside are part-marked; a group whose stored extents lie inside counts as a whole.
void fensterauswahl(double x1, double y1, double x2, double y2);
// Crossing: the pickable elements touching or crossing the rectangle are selected; a group
// member takes its whole outermost group.
void kreuzauswahl(double x1, double y1, double x2, double y2);
// Fence: the pickable elements whose points all lie inside the closed polygon of the point
// list (surface pixels, punktanzahl points) are selected; a group is selected only whole.
// The arguments are the first two fence points.
void zaunauswahl(double x1, double y1, double x2, double y2);
// The window selection of the dimension tools: dimensions only, no part marks, no groups.
void bereichsauswahl_bemassung(double x1, double y1, double x2, double y2);
