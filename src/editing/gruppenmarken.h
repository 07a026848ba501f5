// Group markers: a group is a bracket in the element order, a begin (kind 8, with a
// tgruppendaten record) before its members and an end (kind 9, no record) after them.
#pragma once

#include <QString>

extern QString neuergruppenname; // name of the next group begin; kept after use
extern QString gruppenendename;  // name read for a named group end (exchange readers)

// Appends (or in insert mode inserts) a group begin: extents = the selection extents,
// the active layer pair, name = neuergruppenname.
void gruppenanfang_anlegen();
// Appends (or inserts) a group end with record slot 0.
void gruppenende_anlegen();
