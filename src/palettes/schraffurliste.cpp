#include "palettes/schraffurliste.h"

uint8_t schraffurlistenvorschau = 0;

// Will put the names into schraffurlistbox, select the position and repaint it.
void schraffurlistbox_uebernehmen(const QStringList &, int) {}
