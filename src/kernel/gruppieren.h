// Grouping the selection: the selected elements move to the end of the drawing order, between
// a new group begin and a new group end; and the two moves in the drawing order.
#pragma once

#include <cstdint>

// Set to 1 by a tool that groups the elements it has just made, right before it calls
// auswahl_gruppieren: the new group begin is then marked painted instead of selected.
// auswahl_gruppieren resets it.
extern uint8_t werkzeuggruppe;
// 1 only while auswahl_gruppieren runs: nachvorne_bringen then leaves the last element (the
// new group begin) where it is.
extern uint8_t gruppierunglaeuft;

// Moves the selected elements, run by run and keeping their order, to the end of the drawing
// order; each moved element is selected, painted and a snap candidate, and stamped as made in
// the current undo step. The records stay in their slots.
void nachvorne_bringen();

// Moves the selected elements, keeping their order, to the start of the drawing order; each
// moved element is selected, unfixed and stamped as made in the current undo step. The others
// keep their order behind them.
void nachhinten_bringen();

// Wraps the selection in a new group named neuergruppenname: begin, the selected elements in
// their order, end, at the end of the drawing order. Nothing when nothing is selected.
void auswahl_gruppieren();
