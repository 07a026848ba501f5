// Point editing: the defining points of one element as edit points (scaled units, 1-based in
// zaunpunktex/zaunpunktey), the rubber band of a dragged point (code 606) and the drop that
// writes them back in one undo step.
#include "editing/punktbearbeitung.h"

#include "editing/auswahl.h"
#include "editing/auswahlwerkzeug.h"
#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungselement.h"
#include "kernel/bildaufbau.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/rundung.h"
#include "render/kurven.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsziele.h"
#include "view/punktmarker.h"

#include <algorithm>
#include <cmath>
#include <vector>

int16_t bearbeitungslinienstil = 0;
double massbearbeitungsabstand = 0;
float massbearbeitungswinkel = 0;
float massbearbeitungsrichtung = 0;

namespace {

double pg() { return pixelgroesse > 0 ? pixelgroesse : 1.0; }

// Edit value k (1-based) in pixels.
double px(int32_t k) { return zaunpunktex[size_t(k)] - ansichtlinks / pg(); }
double py(int32_t k) { return zaunpunktey[size_t(k)] - ansichtoben / pg(); }

void wert_setzen(int32_t k, double x, double y)
{
    if (zaunpunktex.size() <= size_t(k) || zaunpunktey.size() <= size_t(k)) {
        zaunpunktex.resize(size_t(k) + 1, 0.0);
        zaunpunktey.resize(size_t(k) + 1, 0.0);
    }
    zaunpunktex[size_t(k)] = x;
    zaunpunktey[size_t(k)] = y;
}

// Edit value k from pixels.
void wert_aus_pixel(int32_t k, double x, double y) { wert_setzen(k, x + ansichtlinks / pg(), y + ansichtoben / pg()); }

uint8_t bemassungsart(int32_t i)
{
    const tmessdaten *m = bemassungsdatensatz(i);
    return m ? m->art : 255;
}

bool ist_flaechig(TObjektart a) { return a == art_bitmap || a == art_flaechenfuellung || a == art_metafile; }

// The dimension working values from edit values 1..4 (P3, P4, P1, P2).
void masswerte_berechnen(uint8_t art)
{
    if (art <= 6) {
        massbearbeitungsabstand = std::hypot(zaunpunktex[1] - zaunpunktex[3], zaunpunktey[1] - zaunpunktey[3]);
        massbearbeitungswinkel = richtung(zaunpunktex[3], zaunpunktey[3], zaunpunktex[4], zaunpunktey[4]) -
                                 richtung(zaunpunktex[3], zaunpunktey[3], zaunpunktex[1], zaunpunktey[1]);
    } else if (art <= 9) {
        massbearbeitungswinkel = float(zaunpunktex[2] - zaunpunktex[1]);
    }
}

// Reads the element's points by kind into the edit values; -1 when the kind has none.
int32_t punkte_lesen(int32_t i)
{
    const double p = pg();
    const TObjektart art = objektart(i);
    if (ist_linienart(art) && art == art_linie) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(i, x1, y1, x2, y2);
        int16_t stil = 0;
        objektlinienstil(i, stil);
        if (stil >= 60 && stil <= 69)
            return 0;
        wert_setzen(1, x1 / p, y1 / p);
        wert_setzen(2, x2 / p, y2 / p);
        return 2;
    }
    if (art == art_polygon || art == art_spline || art == art_verlauf) {
        uint16_t n = 0;
        polygonpunkte(i, n);
        for (uint16_t k = 0; k < n; ++k)
            wert_setzen(k + 1, punktlistex[k] / p, punktlistey[k] / p);
        if (art == art_polygon)
            objektlinienstil(i, bearbeitungslinienstil);
        return n;
    }
    if (art == art_bezier) {
        double x[4], y[4];
        bezierpunkte(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
        const int ordnung[4] = {0, 3, 1, 2};
        for (int k = 0; k < 4; ++k)
            wert_setzen(k + 1, x[ordnung[k]] / p, y[ordnung[k]] / p);
        return 4;
    }
    if (ist_flaechig(art)) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        if (art == art_metafile)
            metafileecken(i, x1, y1, x2, y2, x3, y3);
        else
            bitmapecken(i, x1, y1, x2, y2, x3, y3);
        wert_setzen(1, x1 / p, y1 / p);
        wert_setzen(2, x2 / p, y2 / p);
        wert_setzen(3, x3 / p, y3 / p);
        wert_setzen(4, (x2 + x3 - x1) / p, (y2 + y3 - y1) / p);
        return 4;
    }
    if (art == art_bemassung) {
        const tmessdaten *m = bemassungsdatensatz(i);
        if (!m)
            return -1;
        if (m->art <= 9) {
            wert_setzen(1, m->x3 / p, m->y3 / p);
            wert_setzen(2, m->x4 / p, m->y4 / p);
            wert_setzen(3, m->x1 / p, m->y1 / p);
            wert_setzen(4, m->x2 / p, m->y2 / p);
            masswerte_berechnen(m->art);
            return m->art <= 6 ? 3 : 2;
        }
        if (m->art == 12 || m->art == 13) {
            wert_setzen(1, m->x1 / p, m->y1 / p);
            wert_setzen(2, m->x3 / p, m->y3 / p);
            wert_setzen(3, m->x4 / p, m->y4 / p);
            return 3;
        }
    }
    return -1;
}

void strecke(TCanvas &c, double x1, double y1, double x2, double y2)
{
    c.MoveTo(int32_t(Round(x1)), int32_t(Round(y1)));
    c.LineTo(int32_t(Round(x2)), int32_t(Round(y2)));
}

// The spline or Bézier curve through the edit values in the given order, in pixels.
void kurve(TCanvas &c, uint8_t art, uint8_t sart, const std::vector<int32_t> &ordnung)
{
    std::vector<double> x, y, kx, ky;
    for (int32_t k : ordnung) {
        x.push_back(zaunpunktex[size_t(k)] * pg());
        y.push_back(zaunpunktey[size_t(k)] * pg());
    }
    kurve_flachlegen(art, sart, x, y, kx, ky);
    for (size_t k = 1; k < kx.size(); ++k)
        strecke(c, (kx[k - 1] - ansichtlinks) / pg(), (ky[k - 1] - ansichtoben) / pg(),
                (kx[k] - ansichtlinks) / pg(), (ky[k] - ansichtoben) / pg());
}

void massfigur(TCanvas &c, uint8_t art, int32_t i, double cx, double cy)
{
    if (art <= 6) {
        if (i == 1 || i == 2) {
            const float phi = richtung(px(1), py(1), px(2), py(2));
            const float theta = phi + massbearbeitungswinkel;
            const double d = massbearbeitungsabstand;
            const double ox = d * std::cos(theta * M_PI / 180), oy = -d * std::sin(theta * M_PI / 180);
            const double ax = double(Round(px(1) + ox)), ay = double(Round(py(1) + oy));
            const double bx = double(Round(px(2) + ox)), by = double(Round(py(2) + oy));
            strecke(c, ax, ay, bx, by);
            wert_aus_pixel(3, ax, ay);
            wert_aus_pixel(4, bx, by);
        } else if (i == 3) {
            double fx = 0, fy = 0;
            lotfusspunkt(fx, fy, px(1), py(1), px(2), py(2), cx, cy);
            double a = std::hypot(cx - fx, cy - fy);
            if (strgtaste != 1)
                a = double(Round(a));
            abstand = a;
            const float w = richtung(fx, fy, cx, cy);
            const double sx = fx + a * std::cos(w * M_PI / 180), sy = fy - a * std::sin(w * M_PI / 180);
            const double ax = double(Round(sx + px(1) - fx)), ay = double(Round(sy + py(1) - fy));
            const double bx = double(Round(sx + px(2) - fx)), by = double(Round(sy + py(2) - fy));
            strecke(c, ax, ay, bx, by);
            wert_aus_pixel(3, ax, ay);
            wert_aus_pixel(4, bx, by);
        }
        return;
    }
    if (art <= 9) {
        if (i == 1) {
            wert_setzen(2, zaunpunktex[1] + massbearbeitungswinkel, zaunpunktey[1]);
            strecke(c, cx, cy, px(2), py(2));
        } else {
            wert_setzen(1, zaunpunktex[1], zaunpunktey[2]);
            strecke(c, cx, cy, px(1), cy);
        }
        double zx = px(4), zy = py(4);
        if (art == 7) {
            zx = (px(3) + px(4)) / 2;
            zy = (py(3) + py(4)) / 2;
        }
        strecke(c, cx, cy, zx, zy);
        return;
    }
    if (i == 2)
        strecke(c, cx, cy, px(3), cy);
    else if (i == 3)
        strecke(c, px(2), py(2), cx, py(2));
}

} // namespace

bool bearbeitungspunkte_laden()
{
    const int32_t i = gefundenesobjekt;
    if (i < 1 || i > objektanzahl)
        return false;
    const int32_t n = punkte_lesen(i);
    if (n < 0) {
        auswahl_aktualisieren();
        return false;
    }
    zaunpunktanzahl = n;
    zaunaktiv = 1;
    bearbeitungsgrenzen_berechnen();
    fensterdienste().einzelelementfunktionen_aktiv();
    punktmarkerzeichnen();
    if (TCanvas *c = flaechencanvas()) {
        c->Pen.Mode = pmXor;
        c->Pen.Width = 1;
        c->Brush.Style = bsClear;
    }
    return true;
}

void bearbeitungspunkt_ziehfigur(double x2, double y2)
{
    const int32_t i = bearbeitungspunktnr, n = zaunpunktanzahl, nr = gefundenesobjekt;
    TCanvas *c = flaechencanvas();
    if (!c || i < 1 || i > n || nr < 1 || nr > objektanzahl || zaunpunktex.size() <= size_t(n))
        return;
    wert_aus_pixel(i, x2, y2);
    const TObjektart art = objektart(nr);
    if (art == art_linie) {
        strecke(*c, x2, y2, px(i == 1 ? 2 : 1), py(i == 1 ? 2 : 1));
    } else if (art == art_polygon || art == art_verlauf) {
        const bool geschlossen = art == art_verlauf || bearbeitungslinienstil < 0;
        if (i > 1)
            strecke(*c, px(i - 1), py(i - 1), x2, y2);
        else if (geschlossen && n > 1)
            strecke(*c, px(n), py(n), x2, y2);
        if (i < n)
            strecke(*c, x2, y2, px(i + 1), py(i + 1));
        else if (geschlossen && n > 1)
            strecke(*c, x2, y2, px(1), py(1));
    } else if (art == art_spline) {
        uint8_t sart = 0;
        splineart(nr, sart);
        std::vector<int32_t> ordnung(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k)
            ordnung[size_t(k)] = k + 1;
        kurve(*c, 5, sart, ordnung);
    } else if (art == art_bezier) {
        kurve(*c, 4, 0, {1, 3, 4, 2});
    } else if (ist_flaechig(art) && n == 4) {
        if (i == 4)
            wert_setzen(1, zaunpunktex[2] + zaunpunktex[3] - zaunpunktex[4],
                        zaunpunktey[2] + zaunpunktey[3] - zaunpunktey[4]);
        else
            wert_setzen(4, zaunpunktex[2] + zaunpunktex[3] - zaunpunktex[1],
                        zaunpunktey[2] + zaunpunktey[3] - zaunpunktey[1]);
        strecke(*c, px(1), py(1), px(2), py(2));
        strecke(*c, px(2), py(2), px(4), py(4));
        strecke(*c, px(4), py(4), px(3), py(3));
        strecke(*c, px(3), py(3), px(1), py(1));
    } else if (art == art_bemassung) {
        massfigur(*c, bemassungsart(nr), i, x2, y2);
    }
}

void bearbeitungspunkt_ablegen()
{
    const int32_t nr = gefundenesobjekt, n = zaunpunktanzahl;
    if (nr < 1 || nr > objektanzahl || n < 1 || zaunpunktex.size() <= size_t(n) ||
        zaunpunktey.size() <= size_t(n)) {
        werkzeugcode = wz_auswahl;
        return;
    }
    // Only the edited element is copied for undo; the fence state stays.
    for (int32_t k = 1; k <= objektanzahl; ++k)
        if (auswahlmarken[size_t(k)] != 0)
            auswahlmarke_setzen(k, 0);
    auswahlmarke_setzen(nr, 1);
    aenderung_vorbereiten();
    const int32_t i = gefundenesobjekt;
    auswahlmarke_setzen(i, 0);
    const double p = pg();
    const auto X = [p](int32_t k) { return zaunpunktex[size_t(k)] * p; };
    const auto Y = [p](int32_t k) { return zaunpunktey[size_t(k)] * p; };
    const TObjektart art = objektart(i);
    if (art == art_linie && n == 2) {
        linienpunkte_setzen(i, X(1), Y(1), X(2), Y(2));
    } else if (ist_flaechig(art)) {
        if (art == art_metafile)
            metafileecken_setzen(i, X(1), Y(1), X(2), Y(2), X(3), Y(3));
        else
            bitmapecken_setzen(i, X(1), Y(1), X(2), Y(2), X(3), Y(3));
    } else if (art == art_bemassung) {
        const uint8_t a = bemassungsart(i);
        if (a <= 9) {
            bemassungspunkte_setzen(i, X(3), Y(3), X(4), Y(4), X(1), Y(1), X(2), Y(2));
            // The next drag of the same dimension starts from where this one left it.
            masswerte_berechnen(a);
        } else if (a == 12 || a == 13) {
            bemassungspunkte_setzen(i, X(1), Y(1), X(1), Y(2), X(2), Y(2), X(3), Y(3));
        }
    } else if (art == art_bezier) {
        bezierpunkte_setzen(i, X(1), Y(1), X(3), Y(3), X(4), Y(4), X(2), Y(2));
    } else if (art == art_polygon || art == art_spline || art == art_verlauf) {
        if (art == art_polygon && bearbeitungspunktnr == n && bearbeitungslinienstil < 0)
            wert_setzen(1, zaunpunktex[size_t(n)], zaunpunktey[size_t(n)]);
        punktliste_platz(size_t(n) + 1);
        for (int32_t k = 1; k <= n; ++k) {
            punktlistex[size_t(k - 1)] = X(k);
            punktlistey[size_t(k - 1)] = Y(k);
        }
        polygonpunkte_setzen(i, uint16_t(n));
    }
    bearbeitungsgrenzen_berechnen();
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
    werkzeugcode = wz_auswahl;
}

void bearbeitungspunkt_abbrechen()
{
    // The dragged point goes back to where the element has it.
    if (gefundenesobjekt >= 1 && gefundenesobjekt <= objektanzahl)
        punkte_lesen(gefundenesobjekt);
    werkzeugcode = wz_auswahl;
    phase_setzen(1);
}
