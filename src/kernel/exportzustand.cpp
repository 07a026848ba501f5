#include "kernel/exportzustand.h"

uint8_t zwischenablagezeichnen = 0;
uint8_t exportlaeuft = 0;
uint8_t exportaktiveebene = 0;
uint8_t exportaktiveunterebene = 0;
