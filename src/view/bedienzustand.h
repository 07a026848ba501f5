// Controls of the main form that follow the program's state: the pen lists and the snap
// buttons. Without the form nothing happens.
#pragma once

#include <QStringList>

// The snap kinds follow the down states of the nine snap buttons, which are enabled while
// snapping is on in at least one scope.
void fangenknoepfe_anwenden();
// The main window's pen lists: the hairline, then each pen with its width; each list selects
// its pen.
void stiftlisten_fuellen();
// The entries of a pen list: the hairline, then "Stift n   width mm" for pens 1..24.
QStringList stiftlisteneintraege();
