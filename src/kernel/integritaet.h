// The store's integrity check and the emergency save.
#pragma once

#include <QString>

#include <cstdint>

extern uint8_t strukturpruefungaktiv;   // 1 while the check runs
extern uint8_t strukturfehlergemeldet;  // 1 once a fault was reported; no further boxes
extern uint8_t notsicherung_aktiv;      // 1 once the emergency save has started

// Walks the element order and tests the group bracketing; a fault ends in the emergency save.
void datenstruktur_pruefen();
// Writes the live drawing to a new emergency file in the user's data folder and ends the
// program once it is written; tells the user when it could not be written.
void notsicherung_speichern();
// The file the next emergency save writes: "Notsicherung.kdz" in the user's data folder,
// or "Notsicherung_2.kdz" and so on when that exists already.
QString notsicherung_dateiname();
