// The main window's owner-drawn boxes (current layer, current sub-layer, guide-line style) and
// the pen box of the construction panel.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

// Text and colour of item `eintrag` (from 0) of "Aktuelle Ebene": the layer's name, followed by
// its own scale where that differs from the drawing's; red when the layer is protected.
QString ebeneneintrag_text(int eintrag);
QColor ebeneneintrag_farbe(int eintrag);
// Colour of item `eintrag` of "Aktuelle Unterebene": red when that sub-layer of the active layer
// is protected, orange when the active layer is, else black.
QColor unterebeneneintrag_farbe(int eintrag);

// Gives the boxes under `form` their painters and the two boxes of this file their handlers.
void kombiboxen_einrichten(QWidget *form);
