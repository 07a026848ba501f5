// Geometry edits of the selection in place: move, stretch, scale, rescale to a layer scale,
// rotate, mirror and align. They neither begin an undo step nor repaint: the caller erases its
// preview, prepares the undo step (aenderung_vorbereiten), calls the edit, recomputes the
// selection state and repaints. Coordinates are drawing units, angles degrees (positive:
// counter-clockwise on the screen).
#pragma once

#include <cstdint>

// ebenenumrechnung under the name the scaling reads: 1 while a layer's or the drawing's scale
// change rescales elements; dimension text and style sizes then follow the scale when
// texthoehenmassstabsabhaengig is 1.
extern uint8_t &ebenenumskalierung;
// Scope of the layer move (ebenenverschiebemodus): 0 the whole active layer, 1 only the active
// sub-layer.
extern uint8_t unterebenenumfang;

// Moves the selection (and, in the layer-move mode, the live elements of the active layer or
// sub-layer) by (dx, dy); auswahlrechteck follows. Selected construction lines move too.
void auswahl_verschieben(double dx, double dy);
// Moves every stored element by (dx, dy), whatever its undo state: the undone and deleted
// ones too, so that an undo brings an element back where the rest of the drawing now is.
// Group extents move with their groups; the selection stays as it was.
void zeichnung_verschieben(double dx, double dy);
// Whether element i moves with the layer move besides the selection: live, on the active
// layer (and sub-layer, for a sub-layer move), while ebenenverschiebemodus is 1.
bool ebenenverschiebung_erfasst(int32_t i);
// Stretch: of lines, polygons, curves and gradient areas only the points strictly inside the
// frame auswahlrechteck move; every other selected or part-marked element moves whole.
void teilauswahl_verschieben(double dx, double dy);
// The manual number position of dimension i; other kinds are left alone.
void masszahlposition_setzen(int32_t i, double x, double y);
// Scales the selection about the drawing's zero point.
void auswahl_skalieren(double fx, double fy);
// One element of any kind, selected or not, scaled about the zero point by the rules of the
// selection's edits (objekt_verschieben moves one).
void objekt_skalieren(int32_t i, double fx, double fy);
// Rescales each selected element from its own layer's scale to the scale denominator
// massstab, about the sheet's top-left corner.
void auswahl_umrechnen(double massstab);
// Rotates the selection by winkel about (cx, cy); modus 1 turns hatch angles as well.
void auswahl_drehen(uint8_t modus, double winkel, double cx, double cy);
// Tool 142, second click: turns the selection so that the line gefundenesobjekt becomes
// parallel to the reference line zweitesobjekt (click point in drawing units).
void parallel_ausrichten(double x, double y);
// Reflects the selection across the line through (x1, y1) and (x2, y2).
void auswahl_spiegeln(double x1, double y1, double x2, double y2);
// Aligns the top-level items of the selection to the selection's box: 1 left, 2 top, 3 right,
// 4 bottom, 5 centred horizontally, 6 centred vertically.
void auswahl_ausrichten(uint8_t art);

