#include "properties/textbearbeitung.h"

int32_t textobjekt = 0;
uint8_t texteingabeaktiv = 0;
int32_t textcursorx = 0, textcursory = 0, textursprungx = 0, textursprungy = 0;

// Will store the typed lines as a flowing text and leave the caret.
void texteingabe_beenden() {}

// Will answer from the selection of the text being typed.
bool textauswahl_aktiv() { return false; }

// Will break the lines anew at the width with the font's metrics; until then they stay.
void fliesstext_umbrechen(int32_t, const QString &, int32_t, int32_t &) {}
