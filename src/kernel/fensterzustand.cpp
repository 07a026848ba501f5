/*
 * Defines the main-window flags and the dirty rectangle declared in the header; every one starts
 * at zero, so nothing is pending and no key is held.
 */
#include "kernel/fensterzustand.h"

int32_t neuzeichnenlinks = 0, neuzeichnenoben = 0, neuzeichnenrechts = 0, neuzeichnenunten = 0;
uint8_t teilneuzeichnen = 0;
uint8_t beschaeftigt = 0;
uint8_t abbruchangefordert = 0;
uint8_t bitmapfunktionenaktiv = 0;
uint8_t shifttaste = 0, strgtaste = 0, alttaste = 0;
uint8_t rahmenanzeigen = 0;
uint8_t teilverschieben = 0;
uint8_t ebenenverschiebemodus = 0;
uint8_t fuellungsablage = 0;
