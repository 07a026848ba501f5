#include "dimensions/bemassungsstil.h"

uint8_t nachkommastellen = 4;
uint8_t masszahlmanuell = 0;
float masslinienueberstand = 1.5f;
uint8_t masslinienstift = 3;
uint8_t masshilfslinienstift = 3;
float masshilfslinienlaenge = 2.5f;
float masshilfslinienueberstand = 2.5f;
float massbegrenzungsgroesse = 1.414f;
uint8_t massbegrenzungsstift = 3;
double winkelsymbolgroesse = 20;
float masstexthoehe = 3.5f;
float toleranzhoehe = 2.5f;
QString bemassungsfont = QStringLiteral("Arial");
int32_t editiertemasszahlfarbe = 16711871;
uint8_t editiertemasszahldrucken = 0;
uint8_t texthoehenmassstabsabhaengig = 0;
double masslinienabstand = 10;
uint8_t masszahlposition = 0;
uint8_t masseinheitanzeigen = 0, englischdezimal = 0, radiuszeichen = 0, durchmesserzeichend = 0,
        durchmesserzeichen = 0, gradzeichen = 0, zeichenm = 0, begrenzunggefuellt = 0;
uint8_t toleranzplusminus = 0, toleranznichthochgestellt = 0, zeichentilde = 0;
QString toleranztextoben, toleranztextunten;
uint8_t massbegrenzungsart = 0;
double kotengroesse = 4;
uint8_t auchbeimmessen = 0;
int16_t messtexthoehe = 16;
uint8_t masstextvoraktiv = 0, masstextnachaktiv = 0;
QString masstextvor, masstextnach;
double fensterhoehe = 1000;
