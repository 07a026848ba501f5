#include "properties/textbearbeitung.h"

int32_t textobjekt = 0;
