// Panel mode: while a transform panel or a macro run owns the main window, the tool groups,
// the file and clipboard buttons, the layer boxes and the menus are disabled. One
// panelmodusaus ends any number of panelmodusein.
#pragma once

// During a macro run (the macro panel is shown) also the edit group and every tool panel but
// the freehand panel go, and the strip with the abort button comes.
void panelmodusein();
// Everything back; after a run the panels of the pressed group buttons show again. When the
// back buffer is drawn to, the surface is refreshed from it with the selection frame and the
// fence's markers.
void panelmodusaus();
