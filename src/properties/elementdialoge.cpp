#include "properties/elementdialoge.h"

uint8_t infodialogaktiv = 0;
std::function<QString()> aktuelleschraffurname_haken;
