#include "kernel/punktliste.h"

std::vector<double> punktlistex(punktlistegroesse), punktlistey(punktlistegroesse);
uint16_t punktanzahl = 0;
uint16_t punktanzahl2 = 0;

void punktliste_platz(std::size_t anzahl)
{
    if (punktlistex.size() < anzahl)
        punktlistex.resize(anzahl);
    if (punktlistey.size() < anzahl)
        punktlistey.resize(anzahl);
}
