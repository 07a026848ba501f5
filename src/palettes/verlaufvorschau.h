// The colour-gradient preview strip: in the main window's gradient panel, in the text editor
// and in the gradient information dialog.
#pragma once

#include <cstdint>

// Interpolation of gradients: 0 RGB, 1 HLS; 1 runs the HLS colour circle the other way round.
extern uint8_t verlaufhls, verlaufgegenuhrzeiger;

// Draws the gradient preview into the box of the window that is showing: the text editor's
// (from textfarbe to textzweitfarbe, vertical with its option "Vertikal"), else the main
// window's strip (from zeichenfarbe to flaechenfarbe).
void verlaufberechnen();
