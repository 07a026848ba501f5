#include "editing/masszahlrahmen.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/geometrie.h"
#include "kernel/laengentexte.h"
#include "kernel/objektzugriff.h"
#include "render/bemassung.h"
#include "render/renderer.h"

#include <QImage>

#include <cmath>
#include <numbers>

double masszahlankerx = 0, masszahlankery = 0;

namespace {

constexpr double grad = std::numbers::pi / 180.0;

// Text is measured on the drawing surface, or where there is none on an image of one pixel.
TCanvas &messcanvas()
{
    if (zeichenziele.zeichenflaeche)
        return *zeichenziele.zeichenflaeche;
    static QImage bild(1, 1, QImage::Format_RGB32);
    static TCanvas c(&bild);
    return c;
}

double zx(double v) { return v * pixelgroesse + ansichtlinks; }
double zy(double v) { return v * pixelgroesse + ansichtoben; }

// Reads dimension i with its style and lays its number out in the current view; false when
// it has no number there.
bool vermessen(int32_t i, uint8_t &art, double w[8])
{
    if (!std::isfinite(pixelgroesse) || pixelgroesse <= 0)
        return false;
    if (!bemassungsdaten(i, ansichtlinks, ansichtoben, w[0], w[1], w[2], w[3], w[4], w[5], w[6],
                         w[7], art))
        return false;
    double p[8];
    for (int k = 0; k < 8; k += 2) {
        if (k == 6 && art == 10) {
            p[k] = w[k] / pixelgroesse;
            p[k + 1] = w[k + 1] / pixelgroesse;
        } else {
            p[k] = (w[k] - ansichtlinks) / pixelgroesse;
            p[k + 1] = (w[k + 1] - ansichtoben) / pixelgroesse;
        }
    }
    uint8_t e = 1;
    ebene(i, e);
    bemassung_vermessen(messcanvas(), art, p, ebenenmassstab(e), pixelgroesse);
    if (!masszahllage.vorhanden)
        return false;
    masszahlankerx = zx(masszahllage.x);
    masszahlankery = zy(masszahllage.y);
    return true;
}

// The corners of the box: the text runs from the anchor along its direction and hangs below
// it, with a tenth of its size to spare.
void ecken(std::array<double, 5> &x, std::array<double, 5> &y)
{
    const TMasszahllage &l = masszahllage;
    const double a = l.winkel * grad, b = (l.winkel - 90) * grad;
    const double lx = std::cos(a) * 1.1 * l.breite, ly = -std::sin(a) * 1.1 * l.breite;
    const double hx = std::cos(b) * 1.1 * l.hoehe, hy = -std::sin(b) * 1.1 * l.hoehe;
    const double px[4] = {l.x, l.x + lx, l.x + lx + hx, l.x + hx};
    const double py[4] = {l.y, l.y + ly, l.y + ly + hy, l.y + hy};
    for (size_t k = 0; k < 4; ++k) {
        x[k] = zx(px[k]);
        y[k] = zy(py[k]);
    }
    x[4] = x[0];
    y[4] = y[0];
}

void box_erweitern()
{
    std::array<double, 5> x{}, y{};
    ecken(x, y);
    for (size_t k = 0; k < 4; ++k)
        auswahlgrenzen_erweitern(x[k], y[k]);
}

void erweitern(double x, double y)
{
    if (std::isfinite(x) && std::isfinite(y))
        auswahlgrenzen_erweitern(x, y);
}

} // namespace

bool masszahlrahmen(int32_t i, std::array<double, 5> &x, std::array<double, 5> &y)
{
    uint8_t art = 0;
    double w[8];
    const uint8_t roh = bemassung_rohlesen;
    bemassung_rohlesen = 0;
    const bool da = vermessen(i, art, w) && (art <= 6 || art == 12 || art == 13);
    bemassung_rohlesen = roh;
    winkelmassabstand = 0;
    if (!da)
        return false;
    ecken(x, y);
    return true;
}

void bemassungsgrenzen_linear(uint8_t unterart, double x1, double y1, double x2, double y2,
                              double x3, double y3, double x4, double y4)
{
    uint8_t art = 0;
    double w[8];
    const bool box = vermessen(gelesenebemassung, art, w);
    erweitern(x1, y1);
    erweitern(x2, y2);
    if (box)
        box_erweitern();
    const double a = richtung(x1, y1, x2, y2) * grad;
    const double ux = std::cos(a), uy = -std::sin(a);
    if (unterart == 6) {
        const double g = objektbegrenzungsgroesse;
        erweitern(x2 + ux * 2 * g, y2 + uy * 2 * g);
    } else if (objektmassueberstand > 0) {
        const double u = objektmassueberstand;
        erweitern(x1 - ux * u, y1 - uy * u);
        erweitern(x2 + ux * u, y2 + uy * u);
    }
    auto hilfslinie = [](double px, double py, double qx, double qy) {
        if (px == qx && py == qy)
            return;
        const double b = richtung(px, py, qx, qy) * grad;
        const double bx = std::cos(b), by = -std::sin(b);
        erweitern(px - bx * objekthilfslinienueberstand, py - by * objekthilfslinienueberstand);
        erweitern(px + bx * objekthilfslinienlaenge, py + by * objekthilfslinienlaenge);
    };
    if (unterart != 6) {
        hilfslinie(x1, y1, x3, y3);
        hilfslinie(x2, y2, x4, y4);
    }
    winkelmassabstand = 0;
}

void bemassungsgrenzen_kote(double, double, double, double, double x3, double y3, double x4,
                            double y4)
{
    uint8_t art = 0;
    double w[8];
    const bool box = vermessen(gelesenebemassung, art, w);
    erweitern(x3, y3);
    const double groesse = objektkotensymbolgroesse;
    const double fx = x4, fy = y3;
    if (objektkotendarstellung != 1) {
        const double s = groesse == 0 ? 2 : groesse / 2;
        const double basis = y4 <= y3 ? fy - std::sqrt(3.0) * s : fy + std::sqrt(3.0) * s;
        erweitern(fx, fy);
        erweitern(fx - s, basis);
        erweitern(fx + s, basis);
    } else {
        const double s = (groesse == 0 ? 3 : groesse / 2) * 2 / 3 * 1.5;
        erweitern(fx - s, fy - s);
        erweitern(fx + s, fy + s);
    }
    if (box)
        box_erweitern();
    winkelmassabstand = 0;
}

void bemassungsgrenzen_winkel(uint8_t, double x1, double y1, double x2, double y2, double x3,
                              double y3, double x4, double)
{
    uint8_t art = 0;
    double w[8];
    const bool box = vermessen(gelesenebemassung, art, w);
    const double cx = masszahlortx + ansichtlinks, cy = masszahlorty + ansichtoben;
    const double r = x4;
    const double s = richtung(x1, y1, x2, y2);
    double e = richtung(x1, y1, x3, y3);
    if (e < s)
        e += 360;
    erweitern(cx, cy);
    if (std::isfinite(r) && std::fabs(r) < 1e9)
        for (int k = int(std::lround(s)); k <= int(std::lround(e)); ++k)
            erweitern(cx + r * std::cos(k * grad), cy - r * std::sin(k * grad));
    erweitern(cx + r * std::cos(s * grad), cy - r * std::sin(s * grad));
    erweitern(cx + r * std::cos(e * grad), cy - r * std::sin(e * grad));
    if (box)
        box_erweitern();
    winkelmassabstand = 0;
}
