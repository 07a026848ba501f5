// Text dropped onto the main form from another program: a symbol file to place, its reference
// point and its turn, one per line. The symbol then follows the mouse as a catalogue symbol
// does, and a drag that leaves the window takes it back.
#pragma once

#include "platform/grundtypen.h"

#include <QPoint>
#include <QString>

#include <cstdint>

class TFenster;

// Reads a dropped text: line 1 the file (trailing blanks and line ends dropped), line 2 a
// digit 1..5 for the reference point, line 3 the angle ("." or ","; empty or unreadable: 0).
// False for a text without a file, without that digit or over 4 KiB; nothing is set then.
bool symboltext_lesen(const QString &text, QString &datei, uint8_t &punktart, float &winkel);

// The four events of the drop target, in the order they arrive.
void DropTextTarget1Enter(const QString &text);
// A position on the screen; the surface's move handler follows it with the buttons held.
void DropTextTarget1DragOver(QPoint bildschirm, TShiftState tasten);
// The drop point on the drawing surface.
void DropTextTarget1Drop(QPoint flaeche);
void DropTextTarget1Leave();

// The main form accepts dropped text from now on.
void textablage_einrichten(TFenster *fenster);
