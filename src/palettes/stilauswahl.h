// The current pen, line style, line-end and fill selectors of the tool panels: the twin boxes
// of the drawing, area, construction and tool panels follow each other, and the style and
// line-end lists show a picture of each entry drawn as the renderer draws it.
#pragma once

#include <QImage>

#include <cstdint>

class QObject;

// Connects the boxes of the main form (below form) and fills the fill-mode box.
void stilauswahl_einrichten(QObject *form);

// How many entries the own line-style lists and the outside program's have (their style
// numbers: eigenstil_der_position, dorixstil_der_position).
int eigene_linienstile();
int fremde_linienstile();
// The line-style and line-end pictures as the entries of the main form's lists (drawn again
// whenever the style tables change).
void linienstillisten_fuellen();

// The picture of a list entry: the line style drawn across it (the line-end markers':
// render/linienenden.h).
QImage linienstilbild(int16_t stil);
