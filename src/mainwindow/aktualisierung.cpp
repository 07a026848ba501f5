#include "mainwindow/aktualisierung.h"

uint8_t updatesautomatisch = 1;
