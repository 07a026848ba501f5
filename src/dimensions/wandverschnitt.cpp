#include "dimensions/wandverschnitt.h"

uint8_t waendeverschneidenaktiv = 0;
