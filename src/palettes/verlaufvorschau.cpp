#include "palettes/verlaufvorschau.h"

uint8_t verlaufhls = 0, verlaufgegenuhrzeiger = 0;

void verlaufberechnen() {}
