// The colour palette of the left column: 45 entries of a line-colour half (colorNa) and a
// fill-colour half (colorNb), the current-colour panels Primaerfarbe and Sekundaerfarbe, the
// swap button and the palette files. A click sets the colour of new elements (in the text and
// dimension groups their colours instead) and recolours the selection at once.
#pragma once

#include <cstdint>

class QObject;
class QWidget;

// Palette state: which half is usable, whether the palette serves the text colours or the
// dimension colour; and each as it was at the last repaint of the palette.
extern uint8_t paletteprimaeraktiv, palettesekundaeraktiv, palettetextmodus, palettemassmodus;

// Connects the palette's fields and buttons below form.
void farbpanel_einrichten(QObject *form);

// The four flags from the group button that is down; the panels follow when they changed.
void farbpalette_auffrischen();

// Left click on entry n (1..45); oben: the line-colour half.
void farbfeld_klicken(int n, bool oben);
// Right click on entry n: the colour dialog edits the entry.
void farbfeld_bearbeiten(int n, bool oben);
// Click and right click on the current-colour panels; primaer: the line colour.
void hauptfarbe_klicken(bool primaer);
void hauptfarbe_bearbeiten(bool primaer);
// The swap button: line and fill colour exchanged, also in the selection.
void farben_wechseln();
// The load and save buttons.
void farbpalette_laden();
void farbpalette_speichern();

// The colours the two current-colour panels show.
int32_t hauptfarbe(bool primaer);
