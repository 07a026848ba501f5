// The flowing-text tools: 500 "Fließtext" (one point), 502 "Fliestext oben ausgerichtet" and 503
// "Fliestext links ausgerichtet" (two points giving the direction), 504 "Hinweistext" (a note
// text on a leader with a shoulder, three points). The text itself is typed in the modal text
// editor; 501 is the code while an existing text is open in it.
#pragma once

#include <cstdint>

class QObject;

// Left clicks of phases 1, 2 and 3 (surface pixels).
void textklick1(QObject *Sender, int32_t x, int32_t y);
void textklick2(QObject *Sender, int32_t x, int32_t y);
void textklick3(QObject *Sender, int32_t x, int32_t y);
// Mouse moves of phases 1, 2 and 3: cursor cross, direction preview, note preview (XOR).
void textvorschau1(QObject *Sender, int32_t x, int32_t y);
void textvorschau2(QObject *Sender, int32_t x, int32_t y);
void textvorschau3(QObject *Sender, int32_t x, int32_t y);
// Right click, abort and the cancel button: the preview goes, the select tool comes back.
void textabbruch();
// The clean-up of the main window: erases the cross and the preview.
void textvorschau_loeschen();

// Enters the family into the tool dispatch.
void textwerkzeuge_einrichten();

// The information command on a flowing text: opens textobjekt in the editor.
void textinfo_zeigen();
