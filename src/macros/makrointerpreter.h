// Running macros.
#pragma once

// Resumes a macro waiting for a pick: the macro editor's run when it runs from a user menu,
// else the macro editor shown modally.
void makro_fortsetzen();
