// Picking: which element a click on the drawing surface hits.
#pragma once

#include <array>
#include <cstdint>

// Candidates of the last pick, 1-based (slot 0 unused), at most 100; trefferanzahl is the
// next free slot (1: none). An element stands once per hit segment or area.
extern std::array<int32_t, 101> trefferliste;
extern uint16_t trefferanzahl;
// The pixel point of the last pick.
extern int32_t suchpunktx, suchpunkty;
// Corners of the number box of the dimension whose number was picked (drawing units; corner
// 5 repeats corner 1).
extern std::array<double, 5> masszahlrahmenx, masszahlrahmeny;
// Set by the main window for a Shift double click of the select tool: members of groups are
// picked on their own.
extern uint8_t gruppeninnenwahl;
// 1 while the pick activates a layer through the layer menu and inactive layers are not drawn
// grey: the menu handler then skips its repaint.
extern uint8_t ebenenwechselohneneuzeichnen;

// Picks the element under the pixel (x, y): the nearest hit within fangradius, the element
// drawn later winning a tie. As the select tool needs it, it toggles the element's selection
// (a group member takes its whole outermost group; nr is then the group begin), activates
// the element's layer when it lies outside the selection scope (nr = 0), or selects a layer
// in the layer-move mode. nr = 0 when nothing was picked.
void objekt_finden(int32_t x, int32_t y, int32_t &nr);
// 1 when a click at (x, y), in scaled units (pixel + view origin / pixelgroesse), hits
// element i. No pickability test, no side effects.
uint8_t objekt_treffen(int32_t x, int32_t y, int32_t i);
// 1 when the pixel (x, y) lies inside the polygon of the first n points of the point list
// (drawing units): the points are rounded to whole pixels, the polygon is closed and filled
// by the even-odd rule. 0 outside the polygon's box widened by fangradius.
uint8_t punkt_in_polygon(int32_t n, int32_t x, int32_t y);

// Whether the store is as the last pick found it; any change since (an undo step begun,
// undone or redone, an element added or purged) makes the candidates stale.
bool trefferliste_gueltig();
// "Nächstes Objekt suchen": selects the next live candidate of the last pick after the one
// taken (trefferindex), cycling through overlapping elements, and shows the edit points of a
// line, polygon, spline, Bézier curve, dimension or gradient area of type 3, 4 or 5. Without
// one (or after the store changed) everything is deselected.
void naechstesobjekt_suchen();

