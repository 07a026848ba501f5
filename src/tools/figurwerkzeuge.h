// The outline-figure family: lines (single, orthogonal, multiple), rectangles, regular
// polygons, circles, ellipses, circular and elliptical arcs, polylines, splines, Bézier curves,
// guide lines, the turn of the user coordinate system and the cursor pick of a waiting macro.
// Each phase has a click handler, a preview and an XOR painter; the main window calls them by
// tool code and phase (kernel/werkzeugzustand.h), the coordinate panel with typed points.
#pragma once

#include <cstdint>

class QObject;

// Corners of the regular polygon, copied from the field "Ecken:" (FSpinEdit16, 3..99) by
// every click of phase 1.
extern uint8_t eckenzahl;
// 1 when code 135 was started by "Raster und Koordinatensystem drehen": the grid turns too.
extern uint8_t rastermitdrehen;
// The macro pick (code 39): the button that ended it (1 left, 2 right, 3 middle) and the
// element picked for the macro (0 none).
extern uint8_t &makromaustaste;
extern int32_t makroobjekt;

void figurklick1(QObject *Sender, int32_t X, int32_t Y);
void figurklick2(QObject *Sender, int32_t X, int32_t Y);
void figurklick3(QObject *Sender, int32_t X, int32_t Y);
void figurklick4(QObject *Sender, int32_t X, int32_t Y);
void figurvorschau1(QObject *Sender, int32_t X, int32_t Y);
void figurvorschau2(QObject *Sender, int32_t X, int32_t Y);
void figurvorschau3(QObject *Sender, int32_t X, int32_t Y);
void figurvorschau4(QObject *Sender, int32_t X, int32_t Y);
// Right click, Esc, the panel's cancel button, a tool switch: erases, finishes an open chain
// (unless funktionsabbruchaktiv) and returns to phase 1.
void figurabbruch();
// Erases the visible rubber band; the phase stays.
void figurvorschau_loeschen();
// The XOR figures of phases 1 to 4 at the position in gummibandx/gummibandy; nothing when
// none is drawn. Drawing one again erases it.
void figurgummiband1();
void figurgummiband2();
void figurgummiband3();
void figurgummiband4();

// "Erzeugen als" (RadioGroup2) of the rectangle, the regular polygon and the single polyline:
// 0 "Liniengruppe", 1 "Polygonzug", 2 "Linien".
uint8_t erzeugungsart();

// Enters the family into the dispatch tables, the erase routine that TFenster::clr calls and
// the three-point rubber band of the geometry kernel.
void figurwerkzeuge_einrichten();
