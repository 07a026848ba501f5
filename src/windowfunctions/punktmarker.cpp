#include "windowfunctions/punktmarker.h"

std::function<void()> punktmarkerloeschen_haken;
