// Drawing one flowing text (kind 17): its lines with a format code per character (bold,
// italic, underlined, struck out, background, raised, lowered), aligned in its width, turned
// by its angle, as an extruded shadow text or filled with a colour gradient, and with the
// values of the drawing-information placeholders.
#pragma once

#include "platform/canvas.h"

#include <QString>

#include <cstdint>

// The lines are textzeilen/textformatzeilen 1..zeilen (filled by fliesstextzeilen); the
// element's working copies elementtextoption1 (3D direction), elementtextoption2 (3D depth),
// elementtextprozent (line spacing) and fliesstextpositionx/-y (its position in drawing units)
// are set. x, y: the position in device pixels; rahmen: the four frame corners (x1, y1 ..
// x4, y4); breite: the frame width; absatzformat 0 left, 1 centred, 2 right; hoehe: the text
// height in device pixels; winkel: degrees counter-clockwise; verlauf: the gradient code.
// Placeholder lines are replaced in the buffers. Leaves the canvas's brush clear.
void fliesstext_zeichnen(TCanvas &canvas, uint8_t zeilen, double x, double y,
                         const double rahmen[8], double breite, uint8_t absatzformat,
                         const QString &schrift, float hoehe, float winkel, TColor farbe,
                         TColor farbe2, uint8_t verlauf);
