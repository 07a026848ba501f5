#include "properties/textbearbeitung.h"

int32_t textobjekt = 0;
uint8_t texteingabeaktiv = 0;
int32_t textcursorx = 0, textcursory = 0, textursprungx = 0, textursprungy = 0;
