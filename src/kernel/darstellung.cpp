#include "kernel/darstellung.h"

uint8_t zeichnetgerade = 0;
uint8_t drucken_aktiv = 0;
uint8_t editiertebemassunganzeigen = 1;
uint8_t stiftbreitenanzeigen = 0;
uint8_t symbolvorschauzeichnen = 0;
uint8_t transparenzsichtbar = 0;
int32_t elementtextprozent = 100;
uint8_t elementtextoption1 = 0, elementtextoption2 = 0, elementtextoption3 = 0;
