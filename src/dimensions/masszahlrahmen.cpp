#include "dimensions/masszahlrahmen.h"

// Will place the number by the dimension style and give the box round its text.
bool masszahlrahmen(int32_t, std::array<double, 5> &, std::array<double, 5> &) { return false; }

// Will widen the extents by the corners of the number box and of the arrow heads.
void bemassungsgrenzen_linear(uint8_t, double, double, double, double, double, double, double,
                              double)
{
}
void bemassungsgrenzen_kote(double, double, double, double, double, double, double, double) {}
void bemassungsgrenzen_winkel(uint8_t, double, double, double, double, double, double, double,
                              double)
{
}
