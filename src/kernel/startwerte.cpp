#include "kernel/startwerte.h"

#include "platform/dienste.h"

QString programmpfad;
QString symbolinfopfad, mehrfachlinienpfad, symbolbibliothekspfad;
QString benutzermenuedatei, benutzermenuezusatzdatei, bemassungsstandarddatei, linienmusterdatei;
QString zwischenablagedatei, altzwischenablagedatei, temppng, tempbmp, temptif, temppfad;
QString kdcformat, kvgformat;

uint32_t letztepruefungszeit = 0;
QString sicherungsdatei1, sicherungsdatei2;
uint8_t fensteraktiv = 0;
uint8_t oberflaechebereit = 0;
uint8_t abbruchlaeuft = 0;
uint8_t updatesautomatisch = 1;

uint8_t zustandstimerbereit = 1;
int32_t hilfethema = 0;
int32_t &hilfekontext = hilfethema;
uint8_t panaktiv = 0;
uint8_t mausradrollen = 0;

QString kennzahldatei() { return benutzerkonfigordner() + QStringLiteral("/registrierung.ini"); }
