// "Alles zeigen": the view fitted to the extents of the drawing or of the active layer, found
// through a temporary selection.
#pragma once

class QObject;

// The extents of the active layer (Sender is the menu item "AllesZeigen1") or of the whole
// drawing, 10 units of margin.
void ausdehnungzeigen(QObject *Sender);
