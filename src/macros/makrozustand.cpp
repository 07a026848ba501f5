#include "macros/makrozustand.h"

QString makrodatei;
uint8_t makrolinienwahl = 0;
uint8_t makrobogenwahl = 0;
uint8_t makroabbruch = 0;
