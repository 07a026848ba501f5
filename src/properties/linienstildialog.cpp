#include "properties/linienstildialog.h"

// Will paint each line style's picture in the dialog's list with its dash pattern.
void linienbilder_neuzeichnen() {}
