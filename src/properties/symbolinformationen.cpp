#include "properties/symbolinformationen.h"

// Will read the symbol's attribute file, the default captions where it has none.
TSymbolfelder symbolfelder_laden(const QString &) { return {}; }

// Will write captions, values and mask into the symbol's attribute file.
bool symbolfelder_speichern(const QString &, const TSymbolfelder &, bool) { return false; }

// Will list "Standard" and the masks of Mask_List.ini.
QStringList datenmaskennamen() { return {}; }

// Will read the captions of MASK_<name>.ini.
bool datenmaske_lesen(const QString &, std::array<QString, 10> &) { return false; }

// Will write MASK_<name>.ini and add the name to Mask_List.ini.
bool datenmaske_speichern(const QString &, const std::array<QString, 10> &) { return false; }
