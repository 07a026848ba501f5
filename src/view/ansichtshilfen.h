// The view aids painted with the drawing: the two rulers, the grid and the origin symbol.
#pragma once

// Tick spacings in screen pixels, recomputed on every ruler paint (the snap reads the minor one).
extern double linealteilung, linealhalbteilung, linealbeschriftungsabstand;

class TCanvas;

// Computes the three tick spacings from the scale and the unit.
void linealteilung_berechnen();
// One ruler on a canvas of the given size; versatz is the distance in screen pixels from the
// ruler's origin to the drawing surface's (horizontal for the top ruler, vertical for the left).
void linealoben_zeichnen(TCanvas &c, int breite, int hoehe, int versatz);
void lineallinks_zeichnen(TCanvas &c, int breite, int hoehe, int versatz);
// A ruler of the overview window at its own pixel size: ursprung is the world position at
// ruler position versatz (where the picture begins). Spacings of its own, metric labels
// unrounded, no unit name.
void uebersichtslineal_zeichnen(TCanvas &c, bool oben, int breite, int hoehe, double pixel, double ursprung,
                                int versatz);
// Paints both rulers (ticks and labels in the user's unit at the drawing scale); nothing while
// beschaeftigt is 1.
void linealskalazeichnen();
// The grid as single black pixels, turned by rasterwinkel; nothing when its spacing on the
// screen is 5 pixels or less.
void rasterpunktezeichnen();
// The coordinate origin: a cross with a circle and two axis arrows turned by the coordinate
// rotation.
void nullpunktzeichnen();
