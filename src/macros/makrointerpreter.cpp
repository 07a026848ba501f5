#include "macros/makrointerpreter.h"

// Will go on with the macro's next statement after the pick.
void makro_fortsetzen() {}
