#include "tools/freihand.h"

double freihandueberstand = 3;
double freihandauslenkungen = 8;
double freihandauslenkungsfaktor = 3;
uint8_t freihandueberstandrelativ = 0;
uint8_t freihandschnell = 1;
std::function<TFreihandwerte()> freihandwerte_haken;

TFreihandwerte freihandwerte()
{
    if (freihandwerte_haken)
        return freihandwerte_haken();
    TFreihandwerte w;
    w.auslenkungen = freihandauslenkungen;
    w.auslenkungsfaktor = freihandauslenkungsfaktor;
    w.ueberstand = freihandueberstand;
    w.ueberstand_relativ = freihandueberstandrelativ != 0;
    return w;
}
