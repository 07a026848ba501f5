#include "mainwindow/zwischenablageformat.h"

uint8_t zwischenablageformat = 0;
