/*
 * Defines the selection defaults: active and visible sub-layers in scope, picking activates the
 * layer, filters in force.
 */
#include "kernel/auswahloptionen.h"

uint8_t auswahlaktiveunterebene = 1;
uint8_t auswahlsichtbareunterebenen = 1;
uint8_t auswahlalleebenen = 0;
uint8_t auswahlebeneaktivieren = 1;
uint8_t auswahlausnahmealles = 0;
uint8_t auswahlfilteraus = 0;
uint8_t auswahlblinkend = 0;
uint8_t drehpunktlage = 0;
