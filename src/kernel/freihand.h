// The values the freehand window keeps, which the renderer and the drawing files use.
#pragma once

#include <cstdint>

extern double freihandueberstand;        // the active overhang: divisor or millimetres
extern double freihandteiler;            // divisor of the relative overhang (1..30)
extern double freihandueberstandabsolut; // absolute overhang in mm (0..30)
extern double freihandauslenkungen;      // "Auslenkungen pro Linie" (0..20)
extern double freihandauslenkungsfaktor; // "Auslenkungsfaktor" (1..15)
extern uint8_t freihandueberstandrelativ; // overhang relative to the line length
extern uint8_t freihandschnell;          // "Beschleunigte Bildschirmdarstellung"

// Every value held to its field's range, one that is no number set to its default; the active
// overhang follows the relative switch.
void freihandwerte_begrenzen();
// What a drawing stores: its overhang goes into both overhangs; then held as above.
void freihandwerte_aus_zeichnung(uint8_t relativ, double faktor, double auslenkungen, double ueberstand,
                                 uint8_t schnell);
