// The flowing text open in the text editor.
#pragma once

#include <cstdint>

extern int32_t textobjekt; // element number of the edited flowing text; 0 = none
// The caret and the origin of the text being typed on the drawing surface, whole pixels.
extern int32_t textcursorx, textcursory, textursprungx, textursprungy;
