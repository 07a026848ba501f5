#include "kernel/bemassungselement.h"

float objektmasstexthoehe = 3.5f;
float objektbegrenzungsgroesse = 2.5f;
uint8_t objektbegrenzunggefuellt = 0;
