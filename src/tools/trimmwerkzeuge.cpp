#include "tools/trimmwerkzeuge.h"

uint8_t beidetrimmen = 0, mehrfachtrimmen = 0, kreisebeidetrimmen = 0, abrundungsmodus = 0,
        fasenmodus = 0;
