#include "properties/textbearbeitung.h"

#include "properties/textzustand.h"

#include <algorithm>

uint8_t texteingabeaktiv = 0;
int32_t textcursorx = 0, textcursory = 0, textursprungx = 0, textursprungy = 0;

// Will store the typed lines as a flowing text and leave the caret.
void texteingabe_beenden() {}

// Will answer from the selection of the text being typed.
bool textauswahl_aktiv() { return false; }

void fliesstext_umbrechen(int32_t hoehe, const QString &schrift, int32_t zeilenbreite,
                          int32_t &zeilenanzahl)
{
    textzeilenanzahl = uint8_t(std::clamp(zeilenanzahl, 0, textzeilenmaximum));
    textzeilenbreite = zeilenbreite;
    textschrift_setzen(int16_t(std::clamp(hoehe, 0, 32767)), schrift);
    zeilenanzahl = textzeilenanzahl;
}
