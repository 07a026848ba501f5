#include "kernel/fangoptionen.h"

uint8_t fangaktiv = 1;
std::array<uint8_t, 9> fangarten{1, 1, 1, 1, 1, 1, 1, 1, 1};
int8_t fangradius = 5;
uint8_t fangaktiveunterebene = 1;
uint8_t fangsichtbareunterebenen = 1;
uint8_t fangalleebenen = 1;
uint8_t winkelraster = 0;
double winkelschritt = 15;
uint8_t winkelrasterimmer = 0;
uint8_t orthogonal = 0;
uint8_t laengenraster = 0;
