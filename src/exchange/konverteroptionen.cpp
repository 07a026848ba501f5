#include "exchange/konverteroptionen.h"

uint8_t dxfexportmodus = 0;
uint8_t wmfmodus = 1;
