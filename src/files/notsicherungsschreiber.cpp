#include "files/notsicherungsschreiber.h"

std::function<bool(const QString &datei)> notsicherung_schreiber;
