// Placing a symbol picked in the catalogue on the drawing.
#pragma once

#include <cstdint>

// Loads the symbol file symboldatei, scaled by the default and the active layer's scale, so
// that it follows the mouse by the reference point einfuegepunktart chooses until it is
// placed, turned by einfuegewinkel.
void katalogsymbol_einfuegen();

// How a dropped or picked symbol hangs on the cursor: the reference point of its extents
// (1 centre, 2 top left, 3 top right, 4 bottom left, 5 bottom right) and its turn in degrees.
extern uint8_t einfuegepunktart;
extern float einfuegewinkel;
