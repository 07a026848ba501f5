/*
 * Scoped tool-code switch: the constructor saves the current code, computes a drawn fence's
 * extents and sets the new code; the destructor restores it.
 */
#include "editing/palettenzustand.h"

#include "editing/auswahl.h"
#include "kernel/auswahlzustand.h"
#include "kernel/werkzeug.h"

uint8_t palettenklickmerker = 0, palettenklickmerker2 = 0;

TPalettencode::TPalettencode(uint16_t code) : vorher_(werkzeugcode)
{
    if (zaunaktiv == 1)
        bearbeitungsgrenzen_berechnen();
    werkzeugcode = code;
}

TPalettencode::~TPalettencode() { werkzeugcode = vorher_; }
