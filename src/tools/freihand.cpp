#include "tools/freihand.h"

uint8_t freihandschnell = 0;
std::function<TFreihandwerte()> freihandwerte_haken;

TFreihandwerte freihandwerte() { return freihandwerte_haken ? freihandwerte_haken() : TFreihandwerte{}; }
