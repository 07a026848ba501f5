// Drawing dimension elements.
#pragma once

#include "platform/canvas.h"

#include <cstdint>

// Dimension i of sub-kind art with its four point pairs in device pixels (p[0..7]; for
// sub-kind 10 the fourth pair is two lengths), its pen and colour, and the scale of its
// layer. linienbreite holds the pen's width in millimetres.
void bemassung_zeichnen(TCanvas &canvas, int32_t i, uint8_t art, const double p[8],
                        uint8_t stift, TColor farbe, double massstab, double pixelgroesse);
