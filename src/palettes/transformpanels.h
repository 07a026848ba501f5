// The selection panel's transform panels: rotate (600), move (608), scale (609) and mirror
// (610) the selection by typed values with a live XOR preview, with or without a copy, each
// one undo step; their opening buttons, the polygon-selection, property-transfer, pixel-fill
// and parallel-turn buttons, and the transparency and background of the selection.
#pragma once

#include <cstdint>

class QObject;

// Scale panel state: the fixed point's position (0..8, as the pivot positions), the
// selection's width and height in the fields' unit when the panel opened, and whether the
// height field was edited last.
extern uint8_t skalierfixpunktlage;
extern double auswahlbreite, auswahlhoehe;
extern uint8_t hoehezuletzt;
// The polygon selection tool adds to the selection.
extern uint8_t polygonauswahlerweitern;

// Connects the panels' fields, pictures and buttons below form.
void transformpanels_einrichten(QObject *form);

// The buttons by object name ("Toolbutton9", "Toolbutton36", "Toolbutton72", "Toolbutton77",
// "Toolbutton146"): the common start (help, an open panel cancelled), then the select tool or
// the panel opened.
void auswahlknopf_klicken(const char *name);
// Cancels the open transform panel as its cancel button does; sender: the button that asked
// (a transform button keeps the tool code it is about to set).
void transformpanel_abbrechen(const char *sender);

// The point of a pivot position (0..10) for the current selection extents; false for another
// value.
bool drehpunkt_der_lage(uint8_t lage, double &x, double &y);
// The pivot grid of the pictures: position of the pixel (x, y); with ursprung the area right
// of the grid (x ≥ 28) gives the origin (9) or the reference point (10).
int lage_im_bild(int x, int y, bool ursprung);

// The transparency byte of p percent: round(256 − p × 2.55) mod 256 (0 % gives 0, 1 % 253,
// 100 % 1); the selection takes it as one undo step.
uint8_t transparenzbyte(double prozent);
void auswahltransparenz_prozent(double prozent);
