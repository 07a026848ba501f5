// The structure of the layer model: free numbers, the menu mirror, and swapping layers and
// sub-layers (deleting them: editing/ebenenloeschen.h). A structural change is no undo step: it reaches every entry of the
// store, live or dead, the layer model, both menus and the 24 stored views at once, so that
// undo and redo bring every element back on the layer of the same name.
#pragma once

#include <cstdint>

// The scale a layer draws at: its own, or the drawing scale when it has none.
double wirksamer_massstab(uint8_t l);
// The first layer (sub-layer of layer l) without a name; 0 when all 64 are named.
uint8_t freie_ebene();
uint8_t freie_unterebene(uint8_t l);
// How many layers (sub-layers of layer l) carry a name.
int ebenenanzahl();
int unterebenenanzahl(uint8_t l);

// The main window's layer items follow ebenennamen and aktiveebene; the sub-layer items the
// sub-layers of the active layer and aktiveunterebene.
void ebenenmenue_abgleichen();
void unterebenenmenue_abgleichen();

// Layers a and b exchange their numbers everywhere. Marks the drawing changed.
void ebenen_tauschen(uint8_t a, uint8_t b);
// Sub-layers a and b of the active layer, likewise.
void unterebenen_tauschen(uint8_t a, uint8_t b);
// Stored views a and b (1..24) with their names.
void ansichten_tauschen(uint8_t a, uint8_t b);
