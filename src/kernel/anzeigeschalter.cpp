/*
 * Defines the surface switches: all start on except the left binding margin.
 */
#include "kernel/anzeigeschalter.h"

uint8_t fadenkreuz = 1;
uint8_t referenzpunktanzeigen = 1;
uint8_t nullpunktanzeigen = 1;
uint8_t blattrandanzeigen = 1;
uint8_t heftrandlinks = 0;
uint8_t layoutmodus = 1;
uint8_t linealanzeigen = 1;
