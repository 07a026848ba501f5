#include "kernel/punktliste.h"

std::vector<double> punktlistex(punktlistegroesse), punktlistey(punktlistegroesse);
uint16_t punktanzahl = 0;
uint16_t punktanzahl2 = 0;
