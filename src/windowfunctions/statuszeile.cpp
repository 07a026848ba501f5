#include "windowfunctions/statuszeile.h"

std::function<void()> statuszeile_schreiben_haken;
