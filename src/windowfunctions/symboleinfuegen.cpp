#include "windowfunctions/symboleinfuegen.h"

// Will read the symbol file into the store as a selection hanging on the cursor.
void katalogsymbol_einfuegen() {}
