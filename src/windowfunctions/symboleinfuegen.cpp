#include "windowfunctions/symboleinfuegen.h"

uint8_t einfuegepunktart = 1;
float einfuegewinkel = 0;

// Will read the symbol file into the store as a selection hanging on the cursor.
void katalogsymbol_einfuegen() {}
