// Copying a bitmap or area-fill element.
#pragma once

#include <cstdint>

// Appends (or in insert mode inserts) a copy of bitmap or area fill i with its own picture
// and mask bytes; the decoded-picture cache of the copy is invalid. A failure shows "Ein
// Fehler ist aufgetreten".
void objekt_kopieren(int32_t i);
