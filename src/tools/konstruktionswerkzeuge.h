// The construction family (codes 200 to 213, 803 to 812): new lines and arcs in an exact
// relation to a picked element (perpendicular, angle, parallel, parallelogram, division lines,
// angle bisector, concentric arc, tangents), either as ordinary elements in the current
// attributes or as guide lines. Each click that creates makes one undo step.
#pragma once

#include <cstdint>

class QObject;

// The reference line R (drawing units): the picked line, polygon edge, or the visible part of
// an endless guide line.
extern double referenzliniex1, referenzliniey1, referenzliniex2, referenzliniey2;
// The foot point F on R (drawing units).
extern double fusspunktx, fusspunkty;
// The picked arc, circle or ellipse: centre, radii (the phase-2 preview puts the new second
// radius into referenzbogenradiusy) and axis rotation.
extern double referenzbogenmittex, referenzbogenmittey, referenzbogenradiusx, referenzbogenradiusy;
extern float referenzbogendrehwinkel;
// Direction of the bisector (degrees).
extern float halbierungswinkel;
// Number of division lines of 806 and 210.
extern int32_t konstruktionsanzahl;
// The stored distance of 812, drawing units.
extern double bogenabstand;

void konstruktionsklick1(QObject *Sender, int32_t X, int32_t Y);
void konstruktionsklick2(QObject *Sender, int32_t X, int32_t Y);
void konstruktionsklick3(QObject *Sender, int32_t X, int32_t Y);
void konstruktionsklick4(QObject *Sender, int32_t X, int32_t Y);
void konstruktionsvorschau1(QObject *Sender, int32_t X, int32_t Y);
void konstruktionsvorschau2(QObject *Sender, int32_t X, int32_t Y);
void konstruktionsvorschau3(QObject *Sender, int32_t X, int32_t Y);
void konstruktionsvorschau4(QObject *Sender, int32_t X, int32_t Y);
// Erases the phase's figure, phase 1, cursor freed, blinking ended, 211 and 808 back to 210
// and 806. The construction state stays: a click 2 that opens the entry box goes on with it.
void konstruktionsabbruch();
// Erases the phase's figure; the phase stays.
void konstruktionsvorschau_loeschen();
// The XOR figures of the phases at gummibandx/gummibandy (pixels); nothing when none is drawn.
void konstruktionsgummiband1();
void konstruktionsgummiband2();
void konstruktionsgummiband3();
void konstruktionsgummiband4();

// Enters the family into the dispatch tables.
void konstruktionswerkzeuge_einrichten();
