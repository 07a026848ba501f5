#include "tools/freihand.h"

double freihandueberstand = 3;
double freihandauslenkungen = 8;
double freihandauslenkungsfaktor = 3;
uint8_t freihandueberstandrelativ = 0;
uint8_t freihandschnell = 1;
