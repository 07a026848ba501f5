// Symbol files: the selection written as a symbol.
#pragma once

// The drawing scale stored in the symbol file read last; placing it scales by it.
extern double symbolmassstab;

// Writes the selection into the file named by SaveDialog2; false when nothing was written
// (the reason has been shown).
bool symboldatei_schreiben();
