#include "render/linienenden.h"

#include "kernel/darstellung.h"
#include "kernel/geometrie.h"
#include "render/linienhilfen.h"
#include "render/musterlinien.h"
#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double grad = std::numbers::pi / 180.0;

TPoint plus(TPoint a, TPoint b) { return TPoint{a.x + b.x, a.y + b.y}; }
TPoint minus(TPoint a, TPoint b) { return TPoint{a.x - b.x, a.y - b.y}; }

struct Symbolpunkte {
    TPoint B, A1, A2, A3, C1, C2, C3, D1, D2, D3, F1, F2, F3, G1, G2, G3, E2, E3;
};

Symbolpunkte symbolpunkte(TPoint B, double a, double s)
{
    const double dx = std::sin(a), dy = std::cos(a);
    const double nx = std::sin(a + 90 * grad), ny = std::cos(a + 90 * grad);
    const TPoint sn{pixel(s * nx), pixel(s * ny)};
    auto basis = [&](double f) { return TPoint{pixel(B.x + f * s * dx), pixel(B.y + f * s * dy)}; };
    Symbolpunkte p;
    p.B = B;
    p.A1 = basis(1);
    p.C1 = basis(2);
    p.D1 = basis(-1);
    p.F1 = basis(-2);
    p.G1 = basis(4);
    p.A2 = plus(p.A1, sn), p.A3 = minus(p.A1, sn);
    p.C2 = plus(p.C1, sn), p.C3 = minus(p.C1, sn);
    p.D2 = plus(p.D1, sn), p.D3 = minus(p.D1, sn);
    p.F2 = plus(p.F1, sn), p.F3 = minus(p.F1, sn);
    p.G2 = plus(p.G1, sn), p.G3 = minus(p.G1, sn);
    p.E2 = plus(B, sn), p.E3 = minus(B, sn);
    return p;
}

void kette(TCanvas &c, std::initializer_list<TPoint> punkte)
{
    bool erster = true;
    for (const TPoint &p : punkte) {
        if (erster)
            c.MoveTo(p.x, p.y);
        else
            c.LineTo(p.x, p.y);
        erster = false;
    }
}

void gefuellt(TCanvas &c, std::initializer_list<TPoint> punkte)
{
    c.Brush.Style = bsSolid;
    c.Polygon(std::span<const TPoint>(punkte.begin(), punkte.size()));
}

void symbol_zeichnen(TCanvas &c, int form, TPoint B, double a, double s)
{
    if (form < 1 || form > 19)
        return;
    const Symbolpunkte p = symbolpunkte(B, a, s);
    switch (form) {
    case 1: kette(c, {p.A2, B, p.A3}); break;
    case 2: gefuellt(c, {p.A2, B, p.A3}); break;
    case 3: kette(c, {p.C2, B, p.C3}); break;
    case 4: gefuellt(c, {p.C2, B, p.C3}); break;
    case 5: gefuellt(c, {p.C2, B, p.C3, p.A1}); break;
    case 6: kette(c, {p.D2, B, p.D3}); break;
    case 7: gefuellt(c, {p.D2, B, p.D3}); break;
    case 8: kette(c, {p.F2, B, p.F3}); break;
    case 9: gefuellt(c, {p.F2, B, p.F3}); break;
    case 10: gefuellt(c, {p.F2, B, p.F3, p.D1}); break;
    case 11: kette(c, {p.E2, p.E3}); break;
    case 12: kette(c, {p.D3, p.A2}); break;
    case 13:
        kette(c, {p.D2, p.A3});
        kette(c, {p.A2, p.D3});
        break;
    case 14: gefuellt(c, {p.A2, p.D2, p.D3, p.A3}); break;
    case 15: gefuellt(c, {p.E2, p.D1, p.E3, p.A1}); break;
    case 16:
        c.Brush.Style = bsSolid;
        c.Ellipse(pixel(B.x - s), pixel(B.y - s), pixel(B.x + s), pixel(B.y + s));
        break;
    case 17: kette(c, {p.G2, B, p.G3}); break;
    case 18: kette(c, {p.G2, B, p.G3, p.G2}); break;
    case 19: gefuellt(c, {p.G2, B, p.G3}); break;
    }
}

} // namespace

void linienenden_zeichnen(TCanvas &c, uint8_t stift, double x1, double y1, double x2, double y2,
                          uint8_t anfang, uint8_t ende, TColor farbe)
{
    for (const double w : {x1, y1, x2, y2})
        if (!std::isfinite(w) || std::fabs(w) > double(1 << 30))
            return;
    const int32_t breite = std::max<int32_t>(stiftpixelbreiten[size_t(stiftnummer(stift))], 1);
    int klasse = 0;
    const double faktor = linienendenfaktor(anfang, klasse);
    const double s = 2.0 * breite * faktor;
    const int anfangsform = anfang - klasse, endform = ende - klasse;

    const int32_t W = stiftbreitenanzeigen == 0 ? 1 : breite;
    stift_setzen(c, farbe, W);
    c.Brush.Style = bsClear;
    if (c.Brush.Color != farbe)
        c.Brush.Color = farbe;

    const double theta = richtung(x1, y1, x2, y2);
    if (anfangsform != 0)
        symbol_zeichnen(c, anfangsform, TPoint{pixel(x1), pixel(y1)}, (theta + 90) * grad, s);
    if (endform != 0)
        symbol_zeichnen(c, endform, TPoint{pixel(x2), pixel(y2)}, (theta - 90) * grad, s);
}

double linienendenfaktor(uint8_t anfang, int &klasse)
{
    double faktor = 1;
    klasse = 0;
    if (anfang >= 128) klasse = 128, faktor = 2;
    else if (anfang >= 96) klasse = 96, faktor = 1.5;
    else if (anfang >= 64) klasse = 64, faktor = 0.75;
    else if (anfang >= 32) klasse = 32, faktor = 0.5;
    return faktor;
}

void masspfeil_zeichnen(TCanvas &c, uint8_t art, int32_t x, int32_t y, float winkel,
                        float groesse, uint8_t gefuellt_)
{
    if (!std::isfinite(winkel) || !std::isfinite(groesse) || std::fabs(groesse) > 1.0e8f)
        return;
    const double g = groesse;
    const TPoint P{x, y};
    if (art == 0) {
        const double a = (double(winkel) + 90) * grad;
        const TPoint T{pixel(x + g * std::sin(a)), pixel(y + g * std::cos(a))};
        const TPoint T1 = plus(T, TPoint{pixel(0.25 * g * std::sin(a + 90 * grad)), pixel(0.25 * g * std::cos(a + 90 * grad))});
        const TPoint T2 = plus(T, TPoint{pixel(0.25 * g * std::sin(a + 270 * grad)), pixel(0.25 * g * std::cos(a + 270 * grad))});
        if (gefuellt_ != 0)
            gefuellt(c, {T1, P, T2});
        else
            kette(c, {T1, P, T2, T1});
    } else if (art == 1) {
        const double a = (double(winkel) - 45) * grad;
        const double h = g / 2;
        kette(c, {TPoint{pixel(x + h * std::sin(a)), pixel(y + h * std::cos(a))},
                  TPoint{pixel(x - h * std::sin(a)), pixel(y - h * std::cos(a))}});
    } else if (art == 2) {
        c.Brush.Style = gefuellt_ == 1 ? bsSolid : bsClear;
        c.Ellipse(pixel(x - g / 2), pixel(y - g / 2), pixel(x + g / 2), pixel(y + g / 2));
    }
}

uint8_t linienendenklasse(int position)
{
    switch (position) {
    case -2: return 32;
    case -1: return 64;
    case 1: return 96;
    case 2: return 128;
    default: return 0;
    }
}

QImage linienendenbild(uint8_t marker, bool anfang)
{
    constexpr int breite = 48, hoehe = 14;
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    TCanvas c(&bild);
    const double y = hoehe / 2, links = 10, rechts = breite - 10;
    musterlinie_zeichnen(c, 0, links, y, rechts, y, 1, 0);
    linienenden_zeichnen(c, 0, links, y, rechts, y, anfang ? marker : 0, anfang ? 0 : marker, 0);
    c.End();
    return bild;
}
