// The colour-gradient family (codes 400 to 407): linear, rectangular, polygon, spline,
// circular, radial, n-corner and two-polygon gradient areas (kind 6) from the colours of the
// two colour panels, in one undo step each. The main window calls the routines by tool code
// and phase (kernel/werkzeugzustand.h), the coordinate panel with typed points.
#pragma once

#include <cstdint>

class QObject;

// The linear gradient's offsets of point 1 and point 2 from the foot of point 3 on their line,
// and the radial gradient's inner radius, as the last preview or painter found them (pixels).
extern double versatzanfangx, versatzanfangy, versatzendex, versatzendey;
extern double innenradius;

void verlaufklick1(QObject *Sender, int32_t X, int32_t Y);
void verlaufklick2(QObject *Sender, int32_t X, int32_t Y);
void verlaufklick3(QObject *Sender, int32_t X, int32_t Y);
void verlaufklick4(QObject *Sender, int32_t X, int32_t Y);
void verlaufvorschau1(QObject *Sender, int32_t X, int32_t Y);
void verlaufvorschau2(QObject *Sender, int32_t X, int32_t Y);
void verlaufvorschau3(QObject *Sender, int32_t X, int32_t Y);
void verlaufvorschau4(QObject *Sender, int32_t X, int32_t Y);
// A right click or a tool switch: ends the outline of 402, 403 and 407, creates the two-polygon
// gradient in its phase 3, and cancels anything else.
void verlaufabbruch();
// Erases the visible rubber band; the phase stays.
void verlaufvorschau_loeschen();
// The XOR figures of phases 1 to 4 at gummibandx/gummibandy; drawing one again erases it.
void verlaufgummiband1();
void verlaufgummiband2();
void verlaufgummiband3();
void verlaufgummiband4();

// Enters the family into the dispatch tables and the erase routine that TFenster::clr calls.
void verlaufwerkzeuge_einrichten();
