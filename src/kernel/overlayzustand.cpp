#include "kernel/overlayzustand.h"

double gummibandx = -1, gummibandy = -1;
uint8_t exportieren_aktiv = 0;
uint8_t auswahlrahmengezeichnet = 0;
uint8_t &rahmengezeichnet = auswahlrahmengezeichnet;
double auswahlrahmenminx = 0, auswahlrahmenminy = 0, auswahlrahmenmaxx = 0,
       auswahlrahmenmaxy = 0;
uint8_t makrozeigerlinie = 0, makrozeigerrahmen = 0, makrozeigerverschieben = 0;
double makrozeigerx1 = 0, makrozeigerx2 = 0, makrozeigery1 = 0, makrozeigery2 = 0;
