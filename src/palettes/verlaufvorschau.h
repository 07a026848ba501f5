// The colour-gradient preview strip: in the main window's gradient panel and in the text
// editor. Interpolated as the gradient tools do, in RGB or HLS (verlaufhls,
// verlaufgegenuhrzeiger of palettes/zeichenattribute.h).
#pragma once

#include "platform/grundtypen.h"

#include <QImage>

class QObject;

// The strip of breite × hoehe pixels from farbe to farbe2: left to right, or top to bottom
// when senkrecht, one line per pixel.
QImage verlaufsbild(int breite, int hoehe, TColor farbe, TColor farbe2, bool senkrecht);

// Redraws the preview of the window that is showing: the text editor's box (textfarbe to
// textzweitfarbe, top to bottom with its option "Vertikal"), else the main window's strip
// (zeichenfarbe to flaechenfarbe).
void verlaufberechnen();

// The main window's strip paints itself with the preview.
void verlaufvorschau_einrichten(QObject *form);
