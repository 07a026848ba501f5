// Deleting layers and sub-layers with their entries. As every structural change of the layer
// model it is no undo step: it reaches every entry of the store, live or dead, the layer model,
// both menus and the 24 stored views at once.
#pragma once

#include <cstdint>

// Removes every entry of layer l (of sub-layer s of the active layer), live or dead, groups
// with their markers, construction lines included; nothing of it is left for undo to bring
// back. Returns how many entries went.
int32_t ebeneneintraege_entfernen(uint8_t l);
int32_t unterebeneneintraege_entfernen(uint8_t s);

// Layer l goes: its entries, then the layers above move down by one in the entries, the
// model and the views; the active layer follows. false (with a German message, nothing
// changed) when l is the only layer.
bool ebene_entfernen(uint8_t l);
// Sub-layer s of the active layer goes, likewise; when it was the layer's last, the layer
// goes too. false when it is the only sub-layer of the only layer.
bool unterebene_entfernen(uint8_t s);
