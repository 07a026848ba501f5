#include "palettes/palettenzustand.h"

uint8_t palettenklickmerker = 0, palettenklickmerker2 = 0;
