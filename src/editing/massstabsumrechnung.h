// Rescaling the elements of layers whose scale changes, so that their real sizes stay: the
// drawing scale set in the drawing options, a layer's own scale set in its dialog.
#pragma once

#include <array>
#include <cstdint>

// Scales every entry of the store, live or dead, whose layer (as ebene() reads it) is marked
// in ebenen[1..64], by faktor about the coordinate origin. Undo keeps old versions and deleted
// elements as dead entries; they are scaled as well, so undo and redo bring back elements of
// the same real size. The change is no undo step, and neither the selection nor the layer-move
// mode take part. Text heights scale; the text and style sizes of dimensions only while
// texthoehenmassstabsabhaengig is 1 (ebenenumrechnung is 1 meanwhile). false with a message
// when faktor is no positive finite number or the pass fails.
bool ebenen_umrechnen(const std::array<bool, 65> &ebenen, double faktor);

// The drawing scale changed from alt to neu (denominators): the layers without a scale of
// their own follow it.
bool zeichnungsmassstab_umrechnen(double alt, double neu);
// Layer l's own scale changed from alt to neu.
bool ebenenmassstab_umrechnen(uint8_t l, double alt, double neu);
