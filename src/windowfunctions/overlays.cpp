#include "windowfunctions/overlays.h"

double gummibandx = -1, gummibandy = -1;
std::function<void(double, double)> fadenkreuzzeichnen_haken;
uint8_t exportieren_aktiv = 0;
uint8_t auswahlrahmengezeichnet = 0;
uint8_t &rahmengezeichnet = auswahlrahmengezeichnet;
std::function<void()> referenzpunktzeichnen_haken;
std::function<void()> nullpunktzeichnen_haken;
std::function<void()> punktmarkerzeichnen_haken;
