#include "kernel/integritaet.h"

uint8_t strukturpruefungaktiv = 0;
uint8_t strukturfehlergemeldet = 0;
uint8_t notsicherung_aktiv = 0;

void datenstruktur_pruefen() {}
void notsicherung_speichern() {}
QString notsicherung_dateiname() { return {}; }
