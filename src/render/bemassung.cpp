#include "render/bemassung.h"

// Will draw the dimension's lines, arrows and number in its style.
void bemassung_zeichnen(TCanvas &, int32_t, uint8_t, const double[8], uint8_t, TColor, double,
                        double)
{
}
