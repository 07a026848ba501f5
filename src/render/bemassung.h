// Drawing dimension elements, and where their numbers stand.
#pragma once

#include "platform/canvas.h"

#include <cstdint>

// Distance of a leader's start from its measured point, mm (a drawing setting, 0 here).
extern double masspfeilabstand;

// Where the number of the dimension drawn or measured last stands, in target pixels: the
// top-left corner of the number, its reading direction (degrees) and the size of the number,
// tolerance column and text after it as one line.
struct TMasszahllage {
    bool vorhanden = false;
    double x = 0, y = 0;
    double winkel = 0;
    double breite = 0, hoehe = 0;
};
extern TMasszahllage masszahllage;

// Dimension i of sub-kind art with its four point pairs in device pixels (p[0..7]; for
// sub-kind 10 the fourth pair is two lengths), its pen and colour, and the scale of its
// layer. linienbreite holds the pen's width in millimetres. Reads the element's style with
// bemassungsdaten.
void bemassung_zeichnen(TCanvas &canvas, int32_t i, uint8_t art, const double p[8],
                        uint8_t stift, TColor farbe, double massstab, double pixelgroesse);

// True when dimension i, with its points p in device pixels as bemassung_zeichnen takes them,
// lies wholly outside the window links..rechts × oben..unten, its texts and marks included.
// Sub-kinds whose arc centre lies elsewhere are never left out.
bool bemassung_ausserhalb(int32_t i, uint8_t art, const double p[8], double pixelgroesse,
                          double links, double oben, double rechts, double unten);

// Lays out the dimension read last (bemassungsdaten, manual number position relative to the
// target's origin) as bemassung_zeichnen would, measuring its texts on the canvas, and
// leaves the result in masszahllage; draws nothing.
void bemassung_vermessen(TCanvas &canvas, uint8_t art, const double p[8], double massstab,
                         double pixelgroesse);
