// Placing a symbol picked in the catalogue on the drawing.
#pragma once

// Loads the symbol file symboldatei, scaled by the default and the active layer's scale, so
// that it follows the mouse by the reference point einfuegepunktart chooses until it is
// placed, turned by einfuegewinkel.
void katalogsymbol_einfuegen();
