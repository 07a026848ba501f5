// The hatch list of the main window's side panel.
#pragma once

#include <QStringList>

#include <cstdint>

// 1 while the list draws the preview of an item (dash lengths are then in pixels).
extern uint8_t schraffurlistenvorschau;

// The hatch dialog's names and its selected position taken into the side-panel list, which
// repaints.
void schraffurlistbox_uebernehmen(const QStringList &namen, int position);
