// Saving and restoring the selection around a temporary selection, and selecting a layer.
#pragma once

#include <cstdint>

// Copies the selection byte of every entry 1..objektanzahlgesamt into gesicherteauswahl and
// keeps auswahlvorhanden.
void auswahl_sichern();
// Copies both back.
void auswahl_wiederherstellen();
// Selects the live elements of layer l, groups as whole blocks; with nursichtbare = 1 only
// those on shown sub-layers. The selection is not cleared first. Afterwards selected lines and
// arcs of style 50 and above are deselected, unless "Hilfslinien auf Ebenen" (CheckBox10) is
// checked or ebenenumrechnung is 1.
void ebene_auswaehlen(uint8_t l, uint8_t nursichtbare);
// Selects the live elements of sub-layer s of the active layer, groups as whole blocks, after
// deselecting everything; auswahlvorhanden says whether something was taken. While a layer is
// moved (ebenenverschiebemodus), selected lines and arcs of style 50 and above are left out.
void unterebene_auswaehlen(uint8_t s);
