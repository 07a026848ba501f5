// The flowing text open in the text editor.
#pragma once

#include "kernel/global.h"

#include <QString>

struct Tfliestextdaten;

#include <cstdint>

extern uint8_t texteingabeaktiv; // 1 while text is typed on the canvas
// The caret and the origin of the text being typed on the drawing surface, whole pixels.
extern int32_t textcursorx, textcursory, textursprungx, textursprungy;

// Ends typing on the drawing surface: the typed text becomes an element.
void texteingabe_beenden();
// Part of the text being typed on the surface is selected.
bool textauswahl_aktiv();
// Re-wraps textzeilen/textformatzeilen 1..zeilenanzahl to zeilenbreite layout pixels with the
// font at hoehe pixels (the text tool's line layout); updates zeilenanzahl.
void fliesstext_umbrechen(int32_t hoehe, const QString &schrift, int32_t zeilenbreite,
                          int32_t &zeilenanzahl);
// Lays the lines of flowing text f out anew through the text tool's buffers: font at hoehe
// pixels, lines zeilenbreite layout pixels wide; with a style digit every format character
// becomes that digit first. Lines beyond the new count are emptied.
void fliesstext_neu_setzen(Tfliestextdaten &f, int32_t hoehe, int32_t zeilenbreite,
                           const QString &stilziffer = QString());
