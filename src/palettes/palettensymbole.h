// The icons of the tool and group buttons of the tool panels, and of the menu items that run
// the same commands.
#pragma once

class QObject;

// Gives the buttons below form their icons; "Linie " and the n-gon buttons change theirs with
// their picture index.
void palettensymbole_setzen(QObject *form);
