#include "render/fuellung.h"

// Will fill the shape solid, hatched, textured or transparently, with its edge when mitrand is 1.
void fuellung_zeichnen(TCanvas &, int32_t, int16_t, int16_t, TColor, const QString &, uint8_t,
                       TColor, uint8_t)
{
}

// Will draw the gradient of the kind from colour A to colour B over the shape.
void verlauf_zeichnen(TCanvas &, uint8_t, int32_t, int32_t, TColor, TColor) {}

// Will draw the gradient on the scratch bitmap and mix it into the target.
void verlauf_einblenden(TCanvas &, uint8_t, uint8_t, TColor, TColor, int32_t, int32_t) {}
