// Group markers: a group is a bracket in the element order, a begin (kind 8, with a
// tgruppendaten record) before its members and an end (kind 9, no record) after them.
#pragma once

#include <QString>

#include <cstdint>

extern QString neuergruppenname; // name of the next group begin; kept after use
extern QString gruppenendename;  // name read for a named group end (exchange readers)

// Appends (or in insert mode inserts) a group begin: extents = the selection extents,
// the active layer pair, name = neuergruppenname.
void gruppenanfang_anlegen();
// Appends (or inserts) a group end with record slot 0.
void gruppenende_anlegen();
// Sets the selection byte of every live element of the group around element i to wert:
// backwards until tiefe group levels are closed (anfang := that group begin), then forwards
// from i to the matching group end. Element i itself is left to the caller.
void gruppe_ermitteln(int32_t i, int32_t tiefe, int32_t &anfang, uint8_t wert);
