#include "palettes/schraffurliste.h"

uint8_t schraffurlistenvorschau = 0;

// Will copy the hatch dialog's names into schraffurlistbox and select its current item.
void schraffurpanel_fuellen(bool) {}
