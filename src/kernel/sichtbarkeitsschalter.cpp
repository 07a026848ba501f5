#include "kernel/sichtbarkeitsschalter.h"

uint8_t linienanzeigen = 1, flaechenanzeigen = 1, schraffurenanzeigen = 1,
        beschriftungenanzeigen = 1, bemassungenanzeigen = 1, bitmapsanzeigen = 1,
        verlaeufeanzeigen = 1, texturenanzeigen = 1, hilfslinienanzeigen = 1;
uint8_t symboleanzeigen = 1;
// Chosen in the display dialog for the running program only.
uint8_t schraffurrandanzeigen = 0;
double linienbreite = 0.35;
uint8_t kurvenglaettung = 1;
