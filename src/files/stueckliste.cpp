#include "files/stueckliste.h"

// Will list the three kinds of choice: all symbols, all named groups and each mask.
QStringList stuecklistenauswahl() { return {}; }

// Will choose the entry in the form, as its OK button leaves it.
void stueckliste_waehlen(const QString &) {}

// Will build the table of the chosen entry from the drawing's symbols or groups.
std::vector<QStringList> stueckliste_erzeugen(const QString &) { return {}; }
