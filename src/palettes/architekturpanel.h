// The architecture panel: wall thickness, door and window width, pen and line style of the
// active wall tool, reference side, fill choice, nominal wall measure and wall background.
#pragma once

#include <cstdint>

class QObject;

// Line-style number of a position in the own-style list (i + 1, from position 31 on i + 40)
// and in the outside architecture program's list (no choice, -1, gives 0).
int16_t eigenstil_der_position(int i);
int16_t dorixstil_der_position(int i);

// Fills the radio groups of the panel and connects its controls.
void architekturpanel_einrichten(QObject *form);
// The size boxes' lists and texts in the current drawing unit, their hints.
void architekturpanel_fuellen();
