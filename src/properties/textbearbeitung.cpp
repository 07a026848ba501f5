#include "properties/textbearbeitung.h"

int32_t textobjekt = 0;
uint8_t texteingabeaktiv = 0;
