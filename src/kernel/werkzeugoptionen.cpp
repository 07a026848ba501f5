/*
 * Defines the tool option globals with their start values: fillet radius and chamfer length 5
 * drawing units, the origin click setting the coordinate origin, all others zero.
 */
#include "kernel/werkzeugoptionen.h"

double abrundungsradius = 5;
double fasenlaenge = 5;
double parallelabstand = 0, referenzabstand = 0;
double abstandanzeigewert = 0;
uint8_t lupenmodus = 0;
uint8_t lupenstart = 0, nullpunktstart = 0;
uint8_t koordinatenursprungsetzen = 1, ursprungsetzen = 0;
uint8_t kotenmerker = 0;
uint8_t beidetrimmen = 0, kreisebeidetrimmen = 0, abrundungsmodus = 0, fasenmodus = 0;

uint8_t mehrfachtrimmen = 0;
uint16_t trimmlinienanzahl = 0;
std::array<TTrimmlinie, 1001> trimmlinien;
uint8_t blinkenbeenden = 0;
