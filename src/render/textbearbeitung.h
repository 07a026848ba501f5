// The flowing text open in the text editor.
#pragma once

#include "kernel/global.h"

#include <QString>

struct Tfliestextdaten;

#include <cstdint>

// 1 while the text editor edits a flowing text of the drawing. Text is typed only in the
// editor: the drawing surface takes no typed characters.
extern uint8_t texteingabeaktiv;
// Re-wraps textzeilen/textformatzeilen 1..zeilenanzahl to zeilenbreite layout pixels with the
// font at hoehe pixels (the text tool's line layout); updates zeilenanzahl.
void fliesstext_umbrechen(int32_t hoehe, const QString &schrift, int32_t zeilenbreite,
                          int32_t &zeilenanzahl);
// Lays the lines of flowing text f out anew through the text tool's buffers: font at hoehe
// pixels, lines zeilenbreite layout pixels wide; with a style digit every format character
// becomes that digit first. Lines beyond the new count are emptied.
void fliesstext_neu_setzen(Tfliestextdaten &f, int32_t hoehe, int32_t zeilenbreite,
                           const QString &stilziffer = QString());
