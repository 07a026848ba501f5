// Drawing one flowing text.
#pragma once

#include "platform/canvas.h"

#include <QString>

#include <cstdint>

// Flowing text: lines in textzeilen/textformatzeilen 1..zeilen; positions in device pixels,
// rahmen the four frame corners; height in device pixels, angle in degrees.
void fliesstext_zeichnen(TCanvas &canvas, uint8_t zeilen, double x, double y,
                         const double rahmen[8], double breite, uint8_t absatzformat,
                         const QString &schrift, float hoehe, float winkel, TColor farbe,
                         TColor farbe2, uint8_t verlauf);
