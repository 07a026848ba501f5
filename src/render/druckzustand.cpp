#include "render/druckzustand.h"

uint8_t pdfdruck = 0;
uint8_t nurauswahldrucken = 0;
uint8_t druckauftragaktiv = 0;
uint8_t angepasstdrucken = 0;
uint8_t blattunabhaengig = 0;
uint8_t schnittmarken = 0;
uint8_t ansichtendruckaktiv = 0;
uint8_t eigenrastern = 0;
double druckversatzx = 0, druckversatzy = 0;
