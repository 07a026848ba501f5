/*
 * Defines the wall background switch and colour; both start at zero.
 */
#include "kernel/wandoptionen.h"

uint8_t mauerhintergrund = 0;
int32_t mauerhintergrundfarbe = 0;
