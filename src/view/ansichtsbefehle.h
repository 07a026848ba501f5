// What the tools and commands below the main form do to the view around the drawing surface:
// markers, the selection frame, centring, the confined cursor, the whole sheet, the sheet table.
#pragma once

class QObject;

#include <cstdint>

// A diagonal point cross 11 pixels wide at (x, y) ÷ pixelgroesse with the current pen.
void marker(double x, double y);
// The selection frame drawn in XOR (the wall tools show none) and erased.
void rahmenzeichnen();
void rahmenloeschen();
// Puts the drawing point (x, y) at the surface centre, within the world; scroll bars follow
// and the surface is repainted.
void zentriere(QObject *Sender, double x, double y);
// Confines the previews to the surface (an = 1) or frees them.
void cursorclip(uint8_t an);
// Frees a confined cursor and, unless abbruchunterdruecken, aborts the running command.
void toolboxcursor();
void Vollbild();
// Stores the sheet's origin and size in the active sheet's entry and names its menu item.
void setblatt();
// No tool is active.
void funktionaus();
