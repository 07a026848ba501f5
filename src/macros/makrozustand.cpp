/*
 * Defines the state that the macro commands share during a run: loop, return, jump and call
 * bookkeeping, the one read file and one write file, the text, line, fill and colour defaults, the
 * current point and path start, and the run flags. The values here are only initial ones; the
 * commands read and change them directly.
 */
#include "macros/makrozustand.h"

#include "kernel/werkzeugcodes.h"
#include "platform/dateiersatz.h"
#include "tools/figurwerkzeuge.h"

QString makrodatei;
uint8_t makroabbruch = 0;
uint8_t makrowartet = 0;
int16_t makrowerkzeugcode = wz_kein;
// makrofangobjekt is a second name for makroobjekt, as vorherigermakropfad is for
// makropfadsicherung, so writing either name changes the other.
int32_t &makrofangobjekt = makroobjekt;
uint8_t makroundoschritt = 0;
uint8_t makrodialogdefinition = 0;
uint8_t makrogruppeoffen = 0;
uint8_t makrostuecklisteerzeugt = 0;
QString makropfadsicherung;
QString &vorherigermakropfad = makropfadsicherung;
int32_t flaechenfarbesicherung = 0;
int32_t makroeditorlinks = 0;
int32_t makrofkeyzeile = 42;

// Each of these arrays has one slot beyond its limit.
std::array<TMakroschleife, makroschleifengrenze + 1> makroschleifen{};
int32_t makroschleifentiefe = 0;
std::array<int32_t, makroruecksprunggrenze + 1> makroruecksprungzeilen{};
int32_t makroruecksprungtiefe = 0;
QHash<QString, int32_t> makrosprungziele;
int32_t makrosprungzielanzahl = 0;
std::array<QString, makroaufrufgrenze + 3> makroaufrufnamen;
int32_t makroaufruftiefe = 0;
int32_t makroiftiefe = 0, makroifziel = 0;

QFile makrolesedatei;
// A file of a device or in a folder the user may not write into is written in place.
TSichereDatei makroschreibdatei(TDateiersatz::notfalls_vor_ort);
uint8_t makrolesedateioffen = 0, makroschreibdateioffen = 0;

QString makroschriftart = QStringLiteral("Arial");
float makroschrifthoehe = 3.5f, makroschriftwinkel = 0;
uint8_t makroschriftstil = 0;
int16_t makrolinienstil = 1;
QString makroschraffur;
int32_t makrofuellfarbe = 0;
uint8_t makrotransparenz = 0;
int16_t makrospinstellen = 3;
double makrospinschritt = 1.0;
int32_t makrodialogfarbe = 0;
double makropunktx = 0, makropunkty = 0;
double makropfadanfangx = 0, makropfadanfangy = 0;
uint8_t makrorand = 0;
QString makrogruppenname;
int32_t makrozeigerpixelx = 0, makrozeigerpixely = 0;

uint8_t makrolaeuft = 0;
uint8_t makroantwortda = 0;
uint64_t makroschrittgrenze = 0;
