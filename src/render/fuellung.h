// Filled areas on a canvas: the inside and edge of a closed shape, and gradient areas drawn or
// mixed in. The shape's points are the first points of the point list (device pixels).
#pragma once

#include "platform/canvas.h"

#include <QString>

#include <cstdint>

// Area fill of the first anzahl points of the point list (device pixels).
void fuellung_zeichnen(TCanvas &canvas, int32_t anzahl, int16_t stift, int16_t stil,
                       TColor farbe, const QString &schraffur, uint8_t mitrand,
                       TColor randfarbe, uint8_t transparenz);

// Gradient area of kind 1..7 over the point list (anzahl2: points of the first outline of
// kind 7), colours A and B; elementverlaufhls and elementverlaufgegenuhrzeiger are set.
void verlauf_zeichnen(TCanvas &canvas, uint8_t art, int32_t anzahl, int32_t anzahl2,
                      TColor farbe, TColor farbe2);
// The same gradient mixed into the target with the weight deckung.
void verlauf_einblenden(TCanvas &canvas, uint8_t art, uint8_t deckung, TColor farbe,
                        TColor farbe2, int32_t anzahl2, int32_t anzahl);
