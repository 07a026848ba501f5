#include "render/fliesstext.h"

// Will draw the formatted lines aligned in the frame, turned by the angle.
void fliesstext_zeichnen(TCanvas &, uint8_t, double, double, const double[8], double, uint8_t,
                         const QString &, float, float, TColor, TColor, uint8_t)
{
}
