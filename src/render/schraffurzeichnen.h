// Drawing a hatch: the line families of a hatch definition laid over the canvas rectangle from
// its corner (so a hatch stays anchored to the canvas) and cut to a closed area by even-odd
// pairing of the crossings along each line.
#pragma once

#include "platform/canvas.h"

#include <cstdint>

class TRWSchraffur;

// The hatch dialog's preview while it paints: its paint box's canvas (nullptr otherwise),
// whether "Muster kombiniert darstellen" is checked and the pattern (1..6) of the shown tab.
extern TCanvas *schraffurvorschaucanvas;
extern uint8_t schraffurvorschaukombiniert;
extern int32_t schraffurvorschaumuster;

// Where the pieces go instead of the canvas while exportieren_aktiv is 1: the exchange file
// being written registers itself for the time it writes; without one they go nowhere.
class TSchraffurausgabe {
public:
    virtual ~TSchraffurausgabe() = default;
    // A piece from (x1, y1) to (x2, y2) with pen, line-style code and colour.
    virtual void linie(uint8_t stift, int16_t stil, TColor farbe, double x1, double y1, double x2,
                       double y2) = 0;
};
extern TSchraffurausgabe *schraffurausgabe;

// Hatches the area of the first anzahl list points (device pixels, the ring closed by the
// caller: the last point repeats the first), whose box is (links, oben)–(rechts, unten), in
// the colour. Line distances are millimetres: divided by schraffurteiler (mm per pixel) and,
// for a scale-dependent hatch, by the element's drawing scale. A family whose period is not a
// positive number draws nothing; one below a quarter pixel is drawn a quarter pixel apart.
void schraffur_zeichnen(TCanvas &canvas, TRWSchraffur &schraffur, double links, double oben,
                        double rechts, double unten, int32_t anzahl, TColor farbe);
