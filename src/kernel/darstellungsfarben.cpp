#include "kernel/darstellungsfarben.h"

uint8_t fadenkreuzfarbe = 0, referenzpunktfarbe = 0, objektfarbmodus = 2;
uint8_t optimiertzeichnen = 0;
