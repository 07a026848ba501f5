// Filled areas on a canvas: the inside and edge of a closed shape (solid, hatched, textured or
// mixed in transparently), open polylines, and gradient areas drawn or mixed in. The shape's
// points are the first points of the point list (point k at entry k − 1, device pixels).
#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <QString>

#include <cstdint>

// Set by the repaint before every redraw: hatch definitions are read afresh, so edited files
// show at the next repaint.
extern uint8_t schraffurneuladen;

// Style below 0: a closed shape in the element colour, hatched when schraffur names a hatch,
// with its outline in randfarbe when mitrand is 1, mixed in with the weight transparenz
// (1..255) when that is not 0, textured by aktuelletexturnummer (the drawing's texture n);
// style 0: filled without hatch; style above 0: an open polyline. The point list may be
// clipped to the target; the pen style is solid afterwards.
void fuellung_zeichnen(TCanvas &canvas, int32_t anzahl, int16_t stift, int16_t stil,
                       TColor farbe, const QString &schraffur, uint8_t mitrand,
                       TColor randfarbe, uint8_t transparenz);

// Gradient area of kind 1..7 over the point list (anzahl2: points of the first outline of
// kind 7), colours A and B; elementverlaufhls and elementverlaufgegenuhrzeiger are set.
void verlauf_zeichnen(TCanvas &canvas, uint8_t art, int32_t anzahl, int32_t anzahl2,
                      TColor farbe, TColor farbe2);
// The same gradient drawn on the render's scratch bitmap and mixed into the target with the
// weight deckung (0..255); pure white gradient pixels leave the target as it is.
void verlauf_einblenden(TCanvas &canvas, uint8_t art, uint8_t deckung, TColor farbe,
                        TColor farbe2, int32_t anzahl2, int32_t anzahl);

// Turns the picture a quarter turn clockwise (32 bits per pixel afterwards): the new pixel at
// (x, y) is the former one at (y, h − 1 − x), h the former height.
void bitmap_vierteldrehung(QImage &bild);
