// The routines of the selection: they keep its state (kernel/auswahlzustand.h) up to date,
// select all, deselect and remove elements.
#pragma once

#include "kernel/auswahlzustand.h"
#include "kernel/objektverwaltung.h"

#include <cstdint>

// Recomputes the selection state from the selection and part-mark bytes and switches the
// selection commands of the main window.
void auswahl_aktualisieren();
// The extents of element i alone, into the selection extents, as the update computes them.
void objektgrenzen_berechnen(int32_t i);
// The selection extents, auswahlvorhanden, auswahlbild and auswahlmitmetafile only.
void auswahlgrenzen_berechnen();
// Extents of the live members of the group that begins at element i, into its record.
void gruppengrenzen_berechnen(int32_t i);
// Extents of the edit points of the element under point edit.
void bearbeitungsgrenzen_berechnen();

// Deselects everything and repaints the area the selection occupied.
void alles_abwaehlen();
// The same without the repaint.
void auswahl_aufheben();
// Selects every live element (during an import only the imported ones).
void alles_auswaehlen();
// Removes the selected elements from the store for good, closing the gaps.
void auswahl_entfernen();

