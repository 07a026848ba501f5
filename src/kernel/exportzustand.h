// What the clipboard copy and the exports draw, as the renderer's visibility rules read it.
#pragma once

#include <cstdint>

extern uint8_t zwischenablagezeichnen; // 1 while the clipboard copy draws (selection only)
extern uint8_t exportlaeuft;           // 1 while an export draws
extern uint8_t exportaktiveebene;      // the export takes only the active layer
extern uint8_t exportaktiveunterebene; // ... only the active sub-layer
