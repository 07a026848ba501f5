// The line-style dialog as far as the line-style tables need it.
#pragma once

// Draws the line pictures of the line-style dialog anew from the current tables.
void linienbilder_neuzeichnen();
