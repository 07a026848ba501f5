// The current attributes of the main window given to the selected elements: line style,
// colour, area colour, the two colours exchanged, the background of polygons, the paragraph
// alignment and line spacing of flowing texts, the active sub-layer and layer. Each routine
// keeps undo copies first (copy-on-modify), unless its caller has (the information dialogs
// and the palette, while infodialogaktiv is 1).
#pragma once

#include "render/textzustand.h"

#include <cstdint>

// The line style linienstil: filled shapes stay filled, construction lines keep theirs
// unless the tool code is 120.
void linienstil_zuweisen();
// The colour zeichenfarbe; with tool code 901 filled shapes take it as their border colour.
void farbe_zuweisen();
// The area colour: with tool code 901 into area fills and filled shapes, otherwise the
// second colour of closed shapes and the colour of wall and hatch lines.
void flaechenfuellfarbe_zuweisen(int32_t farbe);
// Colour and second colour of closed shapes with a border, the two colours of gradients.
void farben_tauschen();
// "Mit Hintergrund" and its colour of polygons.
void hintergrund_zuweisen(uint8_t b);
void hintergrundfarbe_zuweisen(int32_t c);
// textabsatzformat (0 left, 1 centred, 2 right; the text tool's state) into the flowing texts.
void textausrichtung_zuweisen();
// Set by the text panel around textattribute_zuweisen: which attributes of flowing texts change.
extern uint8_t textstilgeaendert, textschriftgeaendert, textwinkelgeaendert, texthoehegeaendert;
// The text panel's font (FontlistCL), height (TexthoeheCL) and bold, italic and underlined
// buttons into texts; font, height and angle (TextwinkelCL) into flowing texts as the flags say,
// which are then laid out anew (with the current style digit for every character when
// textstilgeaendert is 1).
void textattribute_zuweisen();
// Line spacing in percent of flowing texts.
void fliesstextwert_zuweisen(int32_t v);
// Sub-layer := aktiveunterebene.
void unterebene_zuweisen();
// Layer := aktiveebene; modus 0 the active sub-layer, 1 the sub-layer of the same name
// (named anew when the active layer has none of that name, 64 when all are named).
void auswahl_uebertragen(uint8_t modus);
