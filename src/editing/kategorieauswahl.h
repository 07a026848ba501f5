// Selection commands that do not depend on where the user clicks: fixing, selecting,
// deselecting or keeping one category of elements or one current attribute, inverting the
// selection. They change selection and fixed bytes only; the calling command recomputes the
// selection state and repaints.
#pragma once

#include <cstdint>

// Fixes every selected entry (1..objektanzahlgesamt); a fixed element cannot be picked.
void auswahl_fixieren();
// Unfixes every entry, selected or not.
void fixierung_aufheben();
