#include "kernel/eingabepunkte.h"

double punktx1 = 0, punkty1 = 0, punktx2 = 0, punkty2 = 0, punktx3 = 0, punkty3 = 0,
       punktx4 = 0, punkty4 = 0;
double referenzpunktx = 0, referenzpunkty = 0;
double radiusx = 0, radiusy = 0, abstand = 0, abstand2 = 0;
float bogenstartwinkel = 0, bogenendwinkel = 0, bogendrehwinkel = 0;
float referenzbogenstartwinkel = 0, referenzbogenendwinkel = 0;
double masspunktx1 = 0, masspunkty1 = 0, masspunktx2 = 0, masspunkty2 = 0, masspunktx3 = 0,
       masspunkty3 = 0, masspunktx4 = 0, masspunkty4 = 0, masspunktx5 = 0, masspunkty5 = 0;
uint8_t vorschaumodus = 0;
uint8_t koordinateneingabeaktiv = 0;
uint8_t &koordinateneingabelaeuft = koordinateneingabeaktiv;
std::vector<double> pixelpunktlistex, pixelpunktlistey;
