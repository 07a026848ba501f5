/*
 * Keeps the freehand settings as globals and holds them in their ranges.
 * freihandwerte_aus_zeichnung copies what a drawing stores, then freihandwerte_begrenzen clamps
 * each field and derives freihandueberstand from the relative switch. freihandueberstand is only
 * derived there, so after direct writes to the other fields it follows them only once that call
 * runs.
 */
#include "kernel/freihand.h"

#include <algorithm>
#include <cmath>

double freihandueberstand = 3;
double freihandteiler = 10;
double freihandueberstandabsolut = 3;
double freihandauslenkungen = 8;
double freihandauslenkungsfaktor = 3;
uint8_t freihandueberstandrelativ = 0;
uint8_t freihandschnell = 1;

namespace {

void halten(double &wert, double von, double bis, double vorgabe)
{
    // isfinite is tested first because clamp hands a NaN back unchanged: freihandteiler 0 becomes
    // 1, 45 becomes 30, NaN becomes 10.
    wert = std::isfinite(wert) ? std::clamp(wert, von, bis) : vorgabe;
}

} // namespace

void freihandwerte_begrenzen()
{
    // A divisor of 0 or below would reach the renderer as a division.
    halten(freihandteiler, 1, 30, 10);
    halten(freihandueberstandabsolut, 0, 30, 3);
    halten(freihandauslenkungen, 0, 20, 8);
    halten(freihandauslenkungsfaktor, 1, 15, 3);
    // Any non-zero byte becomes 1, so the equality test below treats 2 as relative too.
    freihandueberstandrelativ = freihandueberstandrelativ != 0 ? 1 : 0;
    freihandueberstand = freihandueberstandrelativ == 1 ? freihandteiler : freihandueberstandabsolut;
}

void freihandwerte_aus_zeichnung(uint8_t relativ, double faktor, double auslenkungen, double ueberstand,
                                 uint8_t schnell)
{
    freihandueberstandrelativ = relativ;
    freihandauslenkungsfaktor = faktor;
    freihandauslenkungen = auslenkungen;
    // One stored overhang fills both fields, and each is then clamped to its own range: 40 gives
    // divisor 30 and 30 mm, 0.5 gives divisor 1 and 0.5 mm.
    freihandteiler = ueberstand;
    freihandueberstandabsolut = ueberstand;
    // Stored as given; freihandwerte_begrenzen leaves this switch untouched.
    freihandschnell = schnell;
    freihandwerte_begrenzen();
}
