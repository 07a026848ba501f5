/*
 * Keeps the active sheet centred in a square world of side blattwelt by moving everything with a
 * world position by one offset. welt_verschieben does that single shift for objects, selection,
 * origins, named views and sheet origins. blatt_laden copies the active sheet's table entry into
 * the blattlinks, blattoben, blattbreite and blatthoehe globals. blatt_zentrieren compares those
 * globals with the centred place, shifts by the difference and loads the entry again.
 */
#include "layers/blattverschiebung.h"

#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/blaetter.h"
#include "kernel/fensterdienste.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/raster.h"
#include "layers/ansichten.h"
#include "platform/rundung.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t ganz(double v)
{
    // Non-finite values become 0; finite ones are rounded and clamped to the int32_t range, so a
    // huge shift saturates instead of wrapping.
    return std::isfinite(v) ? int32_t(std::clamp<double>(double(Round(v)), INT32_MIN, INT32_MAX)) : 0;
}

int32_t blaetter_in_tabelle()
{
    // Highest sheet index the loops may touch, kept within 0..64 and inside the table; for
    // example, a 65-entry table with blattanzahl 70 gives 64.
    return std::clamp<int32_t>(blattanzahl, 0, std::min<int32_t>(64, int32_t(blatttabelle.size()) - 1));
}

} // namespace

void ansichten_verschieben(double dx, double dy)
{
    for (size_t n = 0; n < ansichten.size(); ++n) {
        if (ansichtsnamen[n].isEmpty())
            continue;
        ansichten[n].links = ganz(ansichten[n].links + dx);
        ansichten[n].oben = ganz(ansichten[n].oben + dy);
    }
}

void blaetter_verschieben(double dx, double dy, int32_t ausser)
{
    const int32_t bis = blaetter_in_tabelle();
    for (int32_t n = 1; n <= bis; ++n) {
        if (n == ausser)
            continue;
        blatttabelle[size_t(n)].x = ganz(blatttabelle[size_t(n)].x + dx);
        blatttabelle[size_t(n)].y = ganz(blatttabelle[size_t(n)].y + dy);
    }
}

void welt_verschieben(double dx, double dy)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    // Stops at the storage capacity even when the object count is larger.
    const int32_t bis = std::min(objektanzahlgesamt, objektkapazitaet);
    for (int32_t i = 1; i <= bis; ++i)
        objekt_verschieben(i, dx, dy);
    auswahlminx += dx;
    auswahlmaxx += dx;
    auswahlminy += dy;
    auswahlmaxy += dy;
    auswahlrechteck[0] += dx;
    auswahlrechteck[1] += dy;
    auswahlrechteck[2] += dx;
    auswahlrechteck[3] += dy;
    koordinatenursprungx += dx;
    koordinatenursprungy += dy;
    rasterursprungx += dx;
    rasterursprungy += dy;
    ansichten_verschieben(dx, dy);
    blaetter_verschieben(dx, dy);
}

void blatt_laden()
{
    if (aktivesblatt < 1 || aktivesblatt > std::max(1, blaetter_in_tabelle()))
        aktivesblatt = 1;
    const TBlatteintrag &b = blatttabelle[size_t(aktivesblatt)];
    blattlinks = b.x;
    blattoben = b.y;
    blattbreite = b.breite;
    blatthoehe = b.hoehe;
}

void blatt_zentrieren()
{
    blatt_laden();
    const int32_t cx = ganz(blattwelt / 2.0 - blattbreite / 2);
    const int32_t cy = ganz(blattwelt / 2.0 - blatthoehe / 2);
    if (cx != blattlinks || cy != blattoben) {
        // Example: a 2000 wide sheet gives cx 4000; with blattlinks 1000, dx is -3000 and the
        // world moves by +3000.
        const double dx = double(blattlinks) - cx, dy = double(blattoben) - cy;
        welt_verschieben(-dx, -dy);
        // The shift moved this sheet's own table entry too, so loading it again yields the centred
        // origin.
        blatt_laden();
    }
}

void blatt_aktivieren(int32_t n)
{
    aktivesblatt = n;
    blatt_laden(); // a sheet the drawing does not have becomes sheet 1
    for (int32_t k = 1; k <= blaetter_in_tabelle(); ++k)
        fensterdienste().blattmenue_beschriften(k);
    blatt_zentrieren();
}
