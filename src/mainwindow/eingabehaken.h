// Routines of other parts that the input dispatch and the tool start call. The parts that
// build them fill these in; an empty one does nothing (or its default below).
#pragma once

#include <cstdint>
#include <functional>

struct TEingabehaken {
    // Moves the keyboard focus to the hidden edit "dummy"; empty: the edit takes the focus.
    std::function<void()> setdummyfocus;
    // Saves automatically when the interval has passed.
    std::function<void()> autosave;
    // Point editing of gefundenesobjekt after a right click picked it.
    std::function<void()> naechstesobjekt_suchen;
    // Starts placing the symbol picked in the catalogue.
    std::function<void()> katalogsymbol_einfuegen;
    // The XOR frame of the symbol being placed (drawing it again erases it).
    std::function<void()> auswahlrahmen_zeichnen;
    // Text typed on the surface has a selected part.
    std::function<bool()> textauswahl_aktiv;
    // Fill the option panels of the tools that need a distance, a chamfer or a fillet.
    std::function<void()> initabstandpanel, initabstandpanel2, initfasenpanel, initabrundenpanel;
};
extern TEingabehaken eingabehaken;
