// The freehand-line settings: the values the freehand window holds (its getters), which
// drawing files carry and the pattern lines of styles 10, 41 and 42 read.
#pragma once

#include <cstdint>
#include <functional>

extern double freihandueberstand;        // overhang (ueberstand)
extern double freihandauslenkungen;      // "Auslenkungen pro Linie" (auslenkungen)
extern double freihandauslenkungsfaktor; // "Auslenkungsfaktor" (auslenkungsfaktor)
extern uint8_t freihandueberstandrelativ; // overhang relative to the line length
extern uint8_t freihandschnell;          // "Beschleunigte Bildschirmdarstellung"

// The values of the freehand window (freihand_form), each limited to 0..100 by the window.
struct TFreihandwerte {
    double auslenkungen = 8;      // "Auslenkungen pro Linie"
    double auslenkungsfaktor = 3; // "Auslenkungsfaktor"
    // The overhang: the divisor n of "Länge der Freihandlinie * 1/" when relative, else
    // millimetres ("Absoluter Überstand in mm").
    double ueberstand = 3;
    bool ueberstand_relativ = false;
};
// Filled by the freehand window; while empty the values above apply.
extern std::function<TFreihandwerte()> freihandwerte_haken;
TFreihandwerte freihandwerte();
