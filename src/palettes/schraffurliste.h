// The hatch list of the main window's side panel.
#pragma once

#include <QStringList>

#include <cstdint>

// 1 while the list draws the preview of an item (dash lengths are then in pixels).
extern uint8_t schraffurlistenvorschau;

// Fills the side panel's hatch list with the names of the hatch dialog's name list; with
// auswahl its current item is selected as well.
void schraffurpanel_fuellen(bool auswahl);
