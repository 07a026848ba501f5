#include "palettes/schraffurliste.h"

uint8_t schraffurlistenvorschau = 0;
