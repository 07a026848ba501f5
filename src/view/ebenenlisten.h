// The layer and sub-layer combos of the main window, the layer names, the visibility of one
// element, the surface's context menu and the colour panels.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

// Refills "Aktuelle Ebene" (ComboBox5) with the named layers, selects the active one, shows its
// scale in Panel1 and writes file name, layer name, scale and the active numbers into the
// drawing information.
void ebenenlistefuellen();
// Refills "Aktuelle Unterebene" (ComboBox8) and shows or hides the sub-layer controls.
void unterebenenlistefuellen();
// Clears every layer and sub-layer name and empties and hides the layer menu items.
void ebenennamen_loeschen();
// Element i is live and shown under the layer display modes and the kind switches.
bool objekt_sichtbar(int32_t i);
// Prepares the surface's context menu for the picked element and the selection.
void kontextmenu_anpassen();
// The panel's colour (a TColor).
void panelfarbe_setzen(QWidget *panel, int32_t farbe);
