#include "editing/linienhelfer.h"

#include "kernel/ansicht.h"
#include "kernel/geometrie.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"

#include <algorithm>
#include <cmath>
#include <vector>

void punkt_spiegeln(double &x, double &y, double x1, double y1, double x2, double y2)
{
    double fx = 0, fy = 0;
    if (x1 != x2 && y1 != y2) {
        const double k = (y2 - y1) / (x2 - x1);
        const double b = y1 - x1 * k;
        const double m = -1 / k;
        fx = (b - (y - x * m)) / (m - k);
        fy = b + k * fx;
    } else if (x1 == x2) {
        fx = x1;
        fy = y;
    } else {
        fx = x;
        fy = y1;
    }
    // The plain direction: the ellipse scaling of the arc tools must not bend a reflection.
    const float e = richtung(fx, fy, x, y);
    const double r = std::hypot(x - fx, y - fy);
    x = fx + r * cosinusgrad(e + 180);
    y = fy - r * sinusgrad(e + 180);
}

void polygon_zerlegen(int32_t i)
{
    if (i < 1 || i > objektanzahl || objektart(i) != art_polygon || !(pixelgroesse > 0))
        return;
    uint16_t n = 0;
    polygonpunkte(i, n);
    const size_t anzahl = std::min({size_t(n), punktlistex.size(), punktlistey.size()});
    if (anzahl < 2)
        return;
    // linie_anlegen may touch the point list; the points are kept aside first.
    const std::vector<double> xs(punktlistex.begin(), punktlistex.begin() + ptrdiff_t(anzahl));
    const std::vector<double> ys(punktlistey.begin(), punktlistey.begin() + ptrdiff_t(anzahl));
    const double p = pixelgroesse;
    for (size_t j = 0; j + 1 < anzahl; ++j) {
        linie_anlegen(zeichenfarbe, (xs[j] - ansichtlinks) / p, (ys[j] - ansichtoben) / p,
                      (xs[j + 1] - ansichtlinks) / p, (ys[j + 1] - ansichtoben) / p);
        undozustand_setzen(objektanzahl, undostufe);
        undotauschzustand_setzen(objektanzahl, 0);
    }
}
