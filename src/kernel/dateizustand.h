// State of the file commands that the readers and writers look at.
#pragma once

#include <cstdint>

extern uint8_t speichernabgebrochen; // the save-as dialog was cancelled
extern uint8_t autosavelaeuft;       // 1 while the periodic automatic save runs
extern uint8_t importeinfuegen;      // 1 while an import adds to the open drawing
extern uint8_t dxfimportaktiv, wmfimportaktiv;
