// Symbol files: the selection written as a symbol.
#pragma once

// The drawing scale stored in the symbol file read last; placing it scales by it.
extern double symbolmassstab;

#include <QString>

#include <cstdint>

// 1 from reading a symbol until its caller has placed it.
extern uint8_t symboleinfuegemodus;

// Reads the symbol or detail file and inserts its elements as the new selection; sets
// symbolmassstab to the file's drawing scale (0 read as 100) and symboleinfuegemodus to 1.
// A wrong header shows "Falsches Dateiformat" and inserts nothing (false then).
bool symboldatei_lesen(const QString &datei);

// Writes the selection into the file named by SaveDialog2; false when nothing was written
// (the reason has been shown).
bool symboldatei_schreiben();
