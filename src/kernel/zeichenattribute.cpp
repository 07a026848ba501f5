#include "kernel/zeichenattribute.h"

int32_t zeichenfarbe = 0;
int32_t flaechenfarbe = 0;
int32_t massfarbe = 0;
int16_t linienstil = 1;
uint8_t zeichenstift = 0;
uint8_t linienanfang = 0, linienende = 0;
uint8_t flaechenfuellart = 1;
uint8_t freihandstift = 0;
uint8_t verlaufhls = 0, verlaufgegenuhrzeiger = 0;
