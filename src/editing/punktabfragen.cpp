#include "editing/punktabfragen.h"

#include "editing/trefferpruefung.h"
#include "editing/umriss.h"
#include "render/waehlbarkeit.h"
#include "kernel/ansicht.h"
#include "kernel/fangoptionen.h"
#include "editing/objektsuche.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"

#include <algorithm>
#include <cmath>

namespace {

// The scan shared by the three searches: from the top down with the group depth; the first
// element of the class that passes the test wins.
template <class Test>
void suchen(int32_t &nr, uint8_t filteraus, bool (*klasse)(TObjektart), Test test)
{
    auswahlfilteraus = filteraus;
    nr = 0;
    if (objektanzahl > 0 && umriss_ansicht_gueltig()) {
        TWahldurchlauf durchlauf;
        int32_t tiefe = 0;
        for (int32_t i = std::min(objektanzahl, objektkapazitaet); i >= 1; --i) {
            const TObjektart art = objektart(i);
            if (objekt_lebt(i)) {
                if (art == art_gruppenanfang)
                    --tiefe;
                else if (art == art_gruppenende)
                    ++tiefe;
            }
            if (objekt_waehlbar(i, tiefe) != 1 || !klasse(art))
                continue;
            if (test(i)) {
                nr = i;
                break;
            }
        }
    }
    auswahlfilteraus = 0;
}

// The point list holds the polygon of the inside test, as the callers know it.
bool polygon_in_liste(const TUmriss &punkte, int32_t x, int32_t y)
{
    const size_t n = std::min(punkte.size(), size_t(punktlistegroesse));
    punktliste_platz(n);
    for (size_t k = 0; k < n; ++k) {
        punktlistex[k] = punkte[k].x;
        punktlistey[k] = punkte[k].y;
    }
    punktanzahl = uint16_t(std::min<size_t>(n, UINT16_MAX));
    return punkt_in_polygon(int32_t(n), x, y) == 1;
}

bool sehne_getroffen(const TUmriss &punkte, int32_t x, int32_t y)
{
    const int64_t r = int64_t(std::max<int>(fangradius, 0)) + 1;
    for (size_t k = 1; k < punkte.size(); ++k) {
        const int64_t x1 = umriss_pixelx(punkte[k - 1].x), y1 = umriss_pixely(punkte[k - 1].y);
        const int64_t x2 = umriss_pixelx(punkte[k].x), y2 = umriss_pixely(punkte[k].y);
        if (x < std::min(x1, x2) - r || x > std::max(x1, x2) + r || y < std::min(y1, y2) - r ||
            y > std::max(y1, y2) + r)
            continue;
        if (punktauflinie(x, y, double(x1), double(y1), double(x2), double(y2)))
            return true;
    }
    return false;
}

bool ist_bogen(TObjektart a) { return a == art_bogen; }
bool ist_kurve(TObjektart a) { return a == art_bezier || a == art_spline; }
bool ist_polygon(TObjektart a) { return a == art_polygon; }

} // namespace

void bogen_an_punkt(int32_t x, int32_t y, int32_t &nr, uint8_t filteraus)
{
    suchen(nr, filteraus, ist_bogen, [x, y](int32_t i) {
        double mx = 0, my = 0, rx = 0, ry = 0;
        float t0 = 0, t1 = 0, rho = 0;
        bogendaten(i, mx, my, rx, ry, t0, t1, rho);
        int16_t stil = 1;
        objektlinienstil(i, stil);
        const double schritt = umfangschritt(rx, ry);
        TUmriss punkte;
        if (stil < 0) {
            const double zugabe = fangradius * pixelgroesse;
            const bool torte = double(t1) - double(t0) != 360;
            if (torte)
                punkte.push_back({mx, my});
            bogenabtastung(mx, my, rx + zugabe, ry + zugabe, t0, t1, rho, schritt, true, punkte);
            if (torte)
                punkte.push_back({mx, my});
            return polygon_in_liste(punkte, x, y);
        }
        bogenabtastung(mx, my, rx, ry, t0, t1, rho, schritt, true, punkte);
        return sehne_getroffen(punkte, x, y);
    });
}

void kurve_an_punkt(int32_t x, int32_t y, int32_t &nr, uint8_t filteraus)
{
    suchen(nr, filteraus, ist_kurve, [x, y](int32_t i) {
        TUmriss kurve;
        kurvenumriss(i, kurve);
        return kurve.size() >= 3 && sehne_getroffen(kurve, x, y);
    });
}

void polygon_an_punkt(int32_t x, int32_t y, int32_t &nr, uint8_t filteraus)
{
    suchen(nr, filteraus, ist_polygon, [x, y](int32_t i) {
        TUmriss punkte;
        umriss_eckpunkte(i, punkte);
        return polygon_in_liste(punkte, x, y);
    });
}
