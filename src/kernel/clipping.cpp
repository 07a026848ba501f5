#include "kernel/clipping.h"

#include "kernel/auswahlzustand.h"
#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "platform/rundung.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

uint8_t rohflaeche = 0;

namespace {

// The rectangle of the running streckeclip.
double clipxmin = 0, clipymin = 0, clipxmax = 0, clipymax = 0;

// Stands for infinity in the parameters of the polygon clipping.
constexpr double unendlich = 17523.6;

// The clipped polygon is collected here; it keeps its capacity between calls.
std::vector<double> clipx, clipy;

void ausgeben(double x, double y)
{
    clipx.push_back(x);
    clipy.push_back(y);
}

// The scale of element i's layer, or of the active layer for i = 0.
double massstab_von(int32_t i)
{
    uint8_t ebenennummer = aktiveebene;
    if (i >= 1 && i <= objektanzahlgesamt)
        ebene(i, ebenennummer);
    return ebenenmassstab(ebenennummer);
}

// Closes the polygon of the first n list points when its last point differs from its first;
// returns the new count.
int32_t schliessen(int32_t n)
{
    if (n < 1)
        return n;
    punktliste_platz(size_t(n) + 1);
    if (punktlistex[size_t(n - 1)] != punktlistex[0] || punktlistey[size_t(n - 1)] != punktlistey[0]) {
        punktlistex[size_t(n)] = punktlistex[0];
        punktlistey[size_t(n)] = punktlistey[0];
        ++n;
    }
    return n;
}

double auf_tausendstel(double wert)
{
    return double(Round(wert * 1000.0)) / 1000.0;
}

} // namespace

uint8_t clipcode(double x, double y)
{
    uint8_t code = 0;
    if (y > clipymax)
        code |= 8;
    else if (y < clipymin)
        code |= 4;
    if (x > clipxmax)
        code |= 2;
    else if (x < clipxmin)
        code |= 1;
    return code;
}

bool streckeclip(double &x1, double &y1, double &x2, double &y2, double xmin, double ymin,
                 double xmax, double ymax)
{
    clipxmin = xmin;
    clipymin = ymin;
    clipxmax = xmax;
    clipymax = ymax;
    uint8_t c1 = clipcode(x1, y1);
    uint8_t c2 = clipcode(x2, y2);
    // Each pass moves one end onto a side and clears that side's bit for good, so four passes
    // per end suffice; the bound guards against NaN coordinates.
    for (int runde = 0; runde < 16; ++runde) {
        if (c1 == 0 && c2 == 0)
            return true;
        if ((c1 & c2) != 0)
            return false;
        const uint8_t c = c1 != 0 ? c1 : c2;
        double x, y;
        if (c & (8 | 4)) {
            y = (c & 8) ? ymax : ymin;
            x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
        } else {
            x = (c & 2) ? xmax : xmin;
            y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
        }
        if (c == c1) {
            x1 = x;
            y1 = y;
            c1 = clipcode(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = clipcode(x2, y2);
        }
    }
    return false;
}

void rechteckschnittpunkte(double &x1, double &y1, double &x2, double &y2, double xmin,
                           double ymin, double xmax, double ymax)
{
    struct Seite {
        double ax, ay, bx, by;
        bool waagerecht;
    };
    const Seite seiten[4] = {{xmin, ymin, xmax, ymin, true},
                             {xmin, ymax, xmax, ymax, true},
                             {xmin, ymin, xmin, ymax, false},
                             {xmax, ymin, xmax, ymax, false}};
    bool erster = true;
    for (const Seite &s : seiten) {
        double x, y;
        schnittpunkt(x, y, x1, y1, x2, y2, s.ax, s.ay, s.bx, s.by);
        // (0, 0) is "no intersection" (a parallel side), even where it lies inside the side.
        if (x == 0.0 && y == 0.0)
            continue;
        const bool zaehlt = s.waagerecht ? (xmin < x && x < xmax) : (ymin < y && y < ymax);
        if (!zaehlt)
            continue;
        if (erster) {
            x1 = x;
            y1 = y;
            erster = false;
        } else {
            x2 = x;
            y2 = y;
        }
    }
}

void polygonrechteckclip(int32_t n, int32_t &anzahl, double xmin, double ymin, double xmax,
                         double ymax)
{
    clipx.clear();
    clipy.clear();
    n = std::min<int32_t>(n, int32_t(std::min(punktlistex.size(), punktlistey.size())));
    for (int32_t k = 1; k <= n - 1; ++k) {
        const double xk = punktlistex[size_t(k - 1)], yk = punktlistey[size_t(k - 1)];
        const double dx = punktlistex[size_t(k)] - xk;
        const double dy = punktlistey[size_t(k)] - yk;
        double xin, xout, yin, yout;
        if (dx > 0 || (dx == 0 && xk > xmax)) {
            xin = xmin;
            xout = xmax;
        } else {
            xin = xmax;
            xout = xmin;
        }
        if (dy > 0 || (dy == 0 && yk > ymax)) {
            yin = ymin;
            yout = ymax;
        } else {
            yin = ymax;
            yout = ymin;
        }
        const double toutx = dx != 0 ? (xout - xk) / dx
                                     : ((xmin <= xk && xk <= xmax) ? unendlich : -unendlich);
        const double touty = dy != 0 ? (yout - yk) / dy
                                     : ((ymin <= yk && yk <= ymax) ? unendlich : -unendlich);
        const double tout1 = std::min(toutx, touty);
        const double tout2 = std::max(toutx, touty);
        if (!(tout2 > 0))
            continue;
        const double tinx = dx != 0 ? (xin - xk) / dx : -unendlich;
        const double tiny = dy != 0 ? (yin - yk) / dy : -unendlich;
        const double tin2 = std::max(tinx, tiny);
        if (tin2 <= tout1) {
            // The edge passes the window.
            if (0 < tout1 && tin2 <= 1) {
                if (tin2 > 0) {
                    if (tinx > tiny)
                        ausgeben(xin, yk + tinx * dy);
                    else
                        ausgeben(xk + tiny * dx, yin);
                }
                if (tout1 < 1) {
                    if (toutx < touty)
                        ausgeben(xout, yk + toutx * dy);
                    else
                        ausgeben(xk + touty * dx, yout);
                } else {
                    ausgeben(xk + dx, yk + dy);
                }
            }
        } else if (0 < tout1 && tout1 <= 1) {
            // A turning vertex: the polygon goes round a corner of the window.
            if (tinx >= tiny)
                ausgeben(xin, yout);
            else
                ausgeben(xout, yin);
        }
        if (0 < tout2 && tout2 <= 1)
            ausgeben(xout, yout);
    }
    const size_t m = clipx.size();
    if (m == 0 || m + 1 > std::numeric_limits<uint16_t>::max()) {
        anzahl = 0;
        punktanzahl = 0;
        return;
    }
    punktliste_platz(m + 1);
    std::copy(clipx.begin(), clipx.end(), punktlistex.begin());
    std::copy(clipy.begin(), clipy.end(), punktlistey.begin());
    punktlistex[m] = clipx[0];
    punktlistey[m] = clipy[0];
    anzahl = int32_t(m);
    punktanzahl = uint16_t(m + 1);
}

bool gdikoordinaten_gueltig(int32_t a, int32_t b, int32_t c, int32_t d)
{
    auto gut = [](int32_t v) { return v >= -32767 && v <= 32766; };
    return gut(a) && gut(b) && gut(c) && gut(d);
}

double polygonflaeche(int32_t i, int32_t n)
{
    n = std::min<int32_t>(n, int32_t(punktlistex.size()));
    n = schliessen(n);
    const double f = einheitenfaktor * massstab_von(i);
    double summe = 0.0;
    for (int32_t k = 1; k <= n - 1; ++k) {
        const double xa = punktlistex[size_t(k - 1)] * f, ya = punktlistey[size_t(k - 1)] * f;
        const double xb = punktlistex[size_t(k)] * f, yb = punktlistey[size_t(k)] * f;
        summe += (xa - xb) * (ya + yb) / 2.0;
    }
    if (rohflaeche == 1)
        return summe;
    return auf_tausendstel(std::fabs(summe));
}

double polygonlaenge(int32_t i, int32_t n)
{
    n = std::min<int32_t>(n, int32_t(punktlistex.size()));
    n = schliessen(n);
    double summe = 0.0;
    for (int32_t k = 1; k <= n - 1; ++k)
        summe += std::hypot(punktlistex[size_t(k)] - punktlistex[size_t(k - 1)],
                            punktlistey[size_t(k)] - punktlistey[size_t(k - 1)]);
    return std::fabs(auf_tausendstel(summe * einheitenfaktor * massstab_von(i)));
}

void flaechenfaktor(double &faktor, double sollflaeche)
{
    faktor = 1.0;
    rohflaeche = 1;
    const double flaeche = std::fabs(polygonflaeche(gefundenesobjekt, punktanzahl));
    rohflaeche = 0;
    if (flaeche == 0.0 || !std::isfinite(flaeche))
        return;
    const double f = std::sqrt(sollflaeche / flaeche);
    if (std::isfinite(f))
        faktor = f;
}
