// The colour-gradient preview strip of the main window's gradient panel (its picture:
// verlaufsbild of render/verlaeufe.h; redrawn by verlaufberechnen of properties/texteditor.h).
#pragma once

class QObject;

// The main window's strip paints itself with the preview.
void verlaufvorschau_einrichten(QObject *form);
