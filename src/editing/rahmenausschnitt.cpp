#include "editing/rahmenausschnitt.h"

uint8_t vollaufloesung = 0;
