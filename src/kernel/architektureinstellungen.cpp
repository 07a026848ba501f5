/*
 * Defines the architecture tool defaults, mostly pen 3 and style 1.
 */
#include "kernel/architektureinstellungen.h"

// The door arc alone starts with pen 0.
uint8_t wandstift = 3, tuerstift = 3, fensterstift = 3, nischenstift = 3, bruestungsstift = 3,
        tuerbogenstift = 0;
int16_t wandstil = 1, tuerstil = 1, fensterstil = 1, nischenstil = 1;
double wanddicke = 365, tuerbreite = 1010, fensterbreite = 1260;
int16_t hinweisstil = 0;
uint8_t hinweisstift = 3;
uint8_t hinweispfeil = 4;
