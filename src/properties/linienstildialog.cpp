#include "properties/linienstildialog.h"

#include "windowfunctions/linienstile.h"

// Will paint each line style's picture in the dialog's list with its dash pattern; the style
// lists of the main form follow.
void linienbilder_neuzeichnen() { linienstillisten_fuellen(); }
