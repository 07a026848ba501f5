/*
 * Defines the construction-line tool options with their start values.
 */
#include "kernel/hilfslinienoptionen.h"

int16_t hilfslinienstift = 5;
uint8_t hilfslinienverschiebbar = 1;
int32_t hilfslinienfarbe = 0;
double teilerprozent = 50;
double linienwinkel = 45;
double hilfslinienteiler = 50, hilfslinienwinkel = 45;
uint8_t hilfsgeraden = 0;
