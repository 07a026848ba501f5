// The filled-area family: closed, filled polygons, rectangles, regular n-gons, full circles and
// ellipses, circular and elliptical sectors, circles, sectors and segments through three
// points, rings, ring segments, Bézier areas and spline areas (codes 9, 16–19, 21, 23, 24, 30,
// 31, 34, 35, 37, 38). Each area is one element in flaechenfarbe with a negative line style,
// the fill attributes of the area panel and its outline colour zeichenfarbe, in one undo step.
// The main window calls the routines by tool code and phase (kernel/werkzeugzustand.h), the
// coordinate panel with typed points.
#pragma once

#include <cstdint>

class QObject;

// The spline kind new spline areas keep: 0 over control points, 1 through the points.
extern uint8_t aktuellesplineart;
extern uint8_t &flaechensplinedurchpunkte; // the same flag under the buttons' name

void flaechenklick1(QObject *Sender, int32_t X, int32_t Y);
void flaechenklick2(QObject *Sender, int32_t X, int32_t Y);
void flaechenklick3(QObject *Sender, int32_t X, int32_t Y);
void flaechenklick4(QObject *Sender, int32_t X, int32_t Y);
void flaechenvorschau1(QObject *Sender, int32_t X, int32_t Y);
void flaechenvorschau2(QObject *Sender, int32_t X, int32_t Y);
void flaechenvorschau3(QObject *Sender, int32_t X, int32_t Y);
void flaechenvorschau4(QObject *Sender, int32_t X, int32_t Y);
// Right click, Esc (codes 9 and 35), a tool switch: erases, finishes an open polygon or spline
// (unless funktionsabbruchaktiv) and returns to phase 1.
void flaechenabbruch();
// Erases the visible rubber band; the phase stays.
void flaechenvorschau_loeschen();
// The XOR figures of phases 1 to 4 at gummibandx/gummibandy; drawing one again erases it.
void flaechengummiband1();
void flaechengummiband2();
void flaechengummiband3();
void flaechengummiband4();

// Gives element i the texture chosen in the texture list while the fill mode is textured (the
// drawing takes the picture over when it does not hold one of that name yet), and no texture
// otherwise.
void texturzuweisen(int32_t i);
// The same whatever the fill mode: the drop of a texture tile.
void gewaehlte_textur_zuweisen(int32_t i);

// The transparency byte of a slider position 0..20 (5 % a step): round(256 − 12.75 × p)
// modulo 256, halves to even.
uint8_t transparenz_der_stellung(double stellung);

// Enters the family into the dispatch tables and the erase routine that TFenster::clr calls.
void flaechenwerkzeuge_einrichten();
