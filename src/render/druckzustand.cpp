#include "render/druckzustand.h"

uint8_t pdfdruck = 0;
uint8_t nurauswahldrucken = 0;
uint8_t druckauftragaktiv = 0;
