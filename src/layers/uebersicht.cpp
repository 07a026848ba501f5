#include "layers/uebersicht.h"

uint8_t uebersichtoffen = 0;
std::function<void(int32_t)> uebersicht_objektzeichnen_haken;
