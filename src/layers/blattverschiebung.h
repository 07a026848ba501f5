// The active sheet always lies centred in the 10000 × 10000 world. Activating another sheet
// moves the whole drawing with everything that refers to world positions, so that undo and
// redo, the stored views and the other sheets stay where they belong.
#pragma once

#include <cstdint>

// The world the active sheet is centred in, whatever size a print job lends weltbreite and
// welthoehe meanwhile.
constexpr int32_t blattwelt = 10000;

// Moves by (dx, dy): every stored entry 1..objektanzahlgesamt whatever its undo state (the
// undone, deleted and insert-mode ones too, group extents with their groups; the layer-move
// mode plays no part), the selection extents and frame, the coordinate and grid origins, the
// pans of the named views (slot 0 included) and the origins of all sheets. Nothing for a
// shift that is no finite number.
void welt_verschieben(double dx, double dy);
// The pans of the named views 0..24, rounded.
void ansichten_verschieben(double dx, double dy);
// The origins of sheets 1..blattanzahl, rounded; the sheet ausser (0: none) stays.
void blaetter_verschieben(double dx, double dy, int32_t ausser = 0);
// The active sheet's table entry into blattlinks, blattoben, blattbreite, blatthoehe. An active
// sheet outside 1..blattanzahl reads as sheet 1 and becomes it.
void blatt_laden();
// The active sheet loaded and, when it does not lie centred in the world, the world shifted
// so that it does; blattlinks and blattoben then come from its shifted entry.
void blatt_zentrieren();
// Sheet n (outside 1..blattanzahl: 1) becomes the active one, its menu item alone checked,
// and is centred (blatt_zentrieren). Nothing is redrawn.
void blatt_aktivieren(int32_t n);
