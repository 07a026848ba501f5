#include "windowfunctions/overlays.h"

double gummibandx = -1, gummibandy = -1;
std::function<void(double, double)> fadenkreuzzeichnen_haken;
uint8_t exportieren_aktiv = 0;
