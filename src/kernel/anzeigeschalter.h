// What the drawing surface shows besides the elements.
#pragma once

#include <cstdint>

extern uint8_t fadenkreuz;            // full-screen cross-hair
extern uint8_t referenzpunktanzeigen;
extern uint8_t nullpunktanzeigen;     // origin marker
extern uint8_t blattrandanzeigen;     // sheet border
extern uint8_t heftrandlinks;         // binding margin on the left
extern uint8_t layoutmodus;           // sheet view
extern uint8_t linealanzeigen;        // rulers
