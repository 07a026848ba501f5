/*
 * Defines the selection state declared in the header and the helpers that keep it. The extents
 * start inverted (min 1e9, max -1e9), so the first point widened into them sets both bounds.
 * auswahl_zuruecksetzen drops the selection.
 */
#include "kernel/auswahlzustand.h"

// The inverted start is the empty state (minx > maxx). For example, a first point (3, 7) makes
// both min and max equal (3, 7).
double auswahlminx = 1e9, auswahlminy = 1e9, auswahlmaxx = -1e9, auswahlmaxy = -1e9;
double teilmarkenminx = 1e9, teilmarkenminy = 1e9, teilmarkenmaxx = -1e9, teilmarkenmaxy = -1e9;
uint8_t auswahlvorhanden = 0, teilmarkenvorhanden = 0;
int32_t gefundenesobjekt = 0, zweitesobjekt = 0, auswahleinheiten = 0;
uint16_t ausgewaehltegruppen = 0;
int32_t auswahlbild = 0;
uint8_t auswahlmitfliesstext = 0, auswahlmitverlauf = 0, auswahlmitfuellung = 0,
        auswahlmitschraffur = 0, auswahlmitmetafile = 0;
uint8_t hilfslinie_begrenzt = 0;
uint8_t umrissvorschau = 0, umrissvorschaudrehen = 0, umrissvorschauspiegeln = 0;
uint8_t nurvermessen = 0, vorschaumessung = 0;
std::vector<double> zaunpunktex, zaunpunktey;
int32_t zaunpunktanzahl = 0;
uint8_t zaunaktiv = 0, zaungezeichnet = 0;
uint8_t eingefuegteauswahl = 0, eingefuegteauswahlwerkzeug = 0;
std::array<double, 4> auswahlrechteck{};
uint8_t auswahlsonderfall = 0;
uint8_t ebenenumrechnung = 0;

void auswahlgrenzen_erweitern(double x, double y)
{
    // NaN fails every comparison and is skipped with the runaway values.
    if (!(x > -1e10 && x < 1e10 && y > -1e10 && y < 1e10))
        return;
    if (x < auswahlminx)
        auswahlminx = x;
    if (y < auswahlminy)
        auswahlminy = y;
    if (x > auswahlmaxx)
        auswahlmaxx = x;
    if (y > auswahlmaxy)
        auswahlmaxy = y;
}

// Unlike the selection extents, there is no range check here. A NaN coordinate leaves the bounds
// as they are, because every comparison with it is false.
void teilmarkengrenzen_erweitern(double x, double y)
{
    if (x < teilmarkenminx)
        teilmarkenminx = x;
    if (y < teilmarkenminy)
        teilmarkenminy = y;
    if (x > teilmarkenmaxx)
        teilmarkenmaxx = x;
    if (y > teilmarkenmaxy)
        teilmarkenmaxy = y;
}

// Only the presence flag, the picked element and the fence are cleared. The extents, counts,
// content flags and zweitesobjekt keep their values.
void auswahl_zuruecksetzen()
{
    auswahlvorhanden = 0;
    gefundenesobjekt = 0;
    zaunaktiv = 0;
    zaungezeichnet = 0;
    zaunpunktanzahl = 0;
}
