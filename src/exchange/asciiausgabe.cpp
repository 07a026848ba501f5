/*
 * Defines asciilinie_schreiben; its body does nothing with the pen, style, colour or segment it
 * receives.
 */
#include "exchange/asciiausgabe.h"

void asciilinie_schreiben(uint8_t, int16_t, TColor, double, double, double, double) {}
