/*
 * Defines the display settings: grey layers off, red marking, transparency shown.
 */
#include "kernel/anzeigeoptionen.h"

uint8_t ebenengrau = 0, unterebenengrau = 0;
uint8_t markierungsfarbmodus = 0;
int32_t markierungsfarbe = 255;
uint8_t platzhalteranzeigen = 0;
uint8_t transparenzanzeige = 1;
