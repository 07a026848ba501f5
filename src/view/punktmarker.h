// The XOR markers of the fence and edit points on the drawing surface.
#pragma once

// The 7 × 7 squares of the fence or edit points (NOT mode; a closing point equal to the first
// gets none); sets zaungezeichnet.
void punktmarkerzeichnen();
// Draws them again, which removes them, when they are on the screen and drawing goes straight
// to the surface; with the back buffer the next repaint removes them.
void punktmarkerloeschen();
