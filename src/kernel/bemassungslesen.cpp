/*
 * Checks the number and kind, copies the record's four points and sub-kind out, and records i as
 * the dimension read last.
 */
#include "kernel/bemassungslesen.h"

#include "kernel/bemassungsdaten.h"
#include "kernel/objektverwaltung.h"

bool bemassung_lesen(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                     double &y3, double &x4, double &y4, uint8_t &unterart)
{
    if (i < 1 || i > objektanzahlgesamt || objektart(i) != art_bemassung)
        return false;
    const tmessdaten *d = bemassungsliste[datensatznummern[size_t(i)]];
    if (!d)
        return false;
    x1 = d->x1, y1 = d->y1, x2 = d->x2, y2 = d->y2;
    x3 = d->x3, y3 = d->y3, x4 = d->x4, y4 = d->y4;
    unterart = d->art;
    gelesenebemassung = i;
    return true;
}
