#include "layers/uebersicht.h"

uint8_t uebersichtoffen = 0;
// Will draw the element into the overview's buffer and show it.
void uebersicht_objektzeichnen(int32_t) {}
