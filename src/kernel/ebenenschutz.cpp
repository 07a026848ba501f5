#include "kernel/ebenenschutz.h"

uint8_t ebenenschutz_aktiv = 0;
uint8_t zeitmessungaktiv = 0;
uint8_t dxfzungefiltert = 0;
uint8_t &dxfznichtfiltern = dxfzungefiltert;
uint8_t dxfachsentausch = 0;
uint8_t dxfcliprahmenignorieren = 0;
uint8_t ladefehlerabbruch = 0;
