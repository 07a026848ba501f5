#include "kernel/dateizustand.h"

uint8_t speichernabgebrochen = 0;
uint8_t autosavelaeuft = 0;
uint8_t importeinfuegen = 0;
uint8_t dxfimportaktiv = 0, wmfimportaktiv = 0;
