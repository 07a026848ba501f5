#include "render/kurven.h"

#include "kernel/ansicht.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bspline.h"
#include "kernel/darstellung.h"
#include "kernel/eingabepunkte.h"
#include "kernel/geometrie.h"
#include "kernel/punktliste.h"
#include "kernel/speicheroptionen.h"
#include "kernel/stifte.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "render/kubischerspline.h"
#include "render/linienhilfen.h"
#include "render/musterglyphen.h"
#include "render/renderer.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "view/linienstile.h"
#include "view/overlays.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::array<double, kurvenpunktgroesse> kurvenpunktx{}, kurvenpunkty{};
int32_t kurvenpunktindex = 0;
uint8_t vollaufloesung = 0;

namespace {

constexpr double grad = std::numbers::pi / 180.0;
constexpr int32_t hoechstekontrollpunkte = 1000;

// The flattened curve before it is handled point by point.
std::array<double, kurvenpunktgroesse> rohx, rohy;

bool ist_strichstil(int stil) { return (stil >= 2 && stil <= 9) || (stil >= 70 && stil <= 90); }

int64_t abtastungen(int32_t N, int stil)
{
    int64_t M;
    if (kurvenglaettung == 0) {
        M = N;
    } else {
        int64_t L = 0;
        for (int32_t i = 0; i + 1 < N; ++i)
            L += Round(std::hypot(punktlistex[size_t(i + 1)] - punktlistex[size_t(i)],
                                  punktlistey[size_t(i + 1)] - punktlistey[size_t(i)]));
        M = vollaufloesung == 1 ? L : (L / 4) / 2;
        M = std::min<int64_t>(M, 1000);
        if (vorschaumodus == 1 && werkzeugcode == wz_spline)
            M = std::min<int64_t>(M, 100);
        M = std::max<int64_t>(M, 2 * int64_t(N));
    }
    if (exportieren_aktiv == 1)
        M = std::min<int64_t>(splineexport == 1 ? 9 * int64_t(N) : 27 * int64_t(N), 1000);
    if (stil > 1)
        M = 1024;
    return std::max<int64_t>(M, 1);
}

// The curve into rohx/rohy; returns the number of points.
int32_t flachlegen(int32_t N, int32_t k, uint8_t splineart, int64_t M)
{
    int32_t j = 0;
    rohx[0] = punktlistex[0];
    rohy[0] = punktlistey[0];
    const int32_t platz = kurvenpunktgroesse - 1; // one place stays for the last point
    if (splineart == 0) {
        const double delta = double(N - k + 2) / double(M);
        double T = 0, lx = 0, ly = 0;
        for (int64_t i = 0; i <= M && j < platz; ++i) {
            if (T < N - 1) {
                knotenvektor_init(N, k, T);
                splinebasis(N, k, T);
                double x = 0, y = 0;
                splinepunkt(N, k, T, x, y);
                // The first sample lands on point 1 (the place it already holds).
                if (!(x == 0 && y == 0) && !(x == lx && y == ly)) {
                    rohx[size_t(j)] = x;
                    rohy[size_t(j)] = y;
                    ++j;
                    lx = x;
                    ly = y;
                }
            }
            T += delta;
        }
    } else if (N > 2) {
        static TExtendedArray xwerte, ywerte, xkoeff, ykoeff;
        xwerte.assign(punktlistex.begin(), punktlistex.begin() + N);
        ywerte.assign(punktlistey.begin(), punktlistey.begin() + N);
        kubischerspline_init(xwerte, xkoeff);
        kubischerspline_init(ywerte, ykoeff);
        const double h = (vorschaumodus == 1 || nurvermessen == 1) ? (N - 1) / 100.0
                                                                    : (N - 1) / double(M);
        j = 1;
        for (double u = h; u < N - 1 && j < platz; u += h) {
            const double x = double(kubischerspline_wert(xkoeff, u));
            const double y = double(kubischerspline_wert(ykoeff, u));
            if (!std::isfinite(x) || !std::isfinite(y))
                break;
            rohx[size_t(j)] = x;
            rohy[size_t(j)] = y;
            ++j;
        }
    } else {
        j = 1;
    }
    rohx[size_t(j)] = punktlistex[size_t(N - 1)];
    rohy[size_t(j)] = punktlistey[size_t(N - 1)];
    return j + 1;
}

struct Striche {
    size_t zeile = 0;
    int n = 0;
    int j = 1;
    bool zeichnen = true;
    double summe = 0;
    double laengen[13] = {};
};

} // namespace

void polygon_zeichnen(TCanvas &c, int32_t anzahl, int32_t ordnung, int16_t stift, int16_t stil,
                      TColor farbe, const QString &schraffur, uint8_t mitrand, TColor randfarbe,
                      uint8_t transparenz, uint8_t splineart)
{
    try {
        int32_t N = std::min(anzahl, hoechstekontrollpunkte);
        if (N < 1) {
            kurvenpunktindex = 0;
            return;
        }
        punktliste_platz(size_t(N) + 1);
        for (int32_t i = 0; i < N; ++i)
            if (!std::isfinite(punktlistex[size_t(i)]) || !std::isfinite(punktlistey[size_t(i)]) ||
                std::fabs(punktlistex[size_t(i)]) > 1.0e9 || std::fabs(punktlistey[size_t(i)]) > 1.0e9) {
                kurvenpunktindex = 0;
                return;
            }
        const int nr = stift_gueltig(stift);
        int32_t W = 1;
        if (vorschaumodus == 1) {
            stil = 1;
        } else {
            W = std::max<int32_t>(stiftbreitenanzeigen == 1 ? stiftpixelbreiten[size_t(nr)] : 1, 1);
            c.Pen.Color = farbe;
            c.Pen.Width = W;
        }
        punktlistex[size_t(N)] = punktlistex[size_t(N - 1)];
        punktlistey[size_t(N)] = punktlistey[size_t(N - 1)];

        const int64_t M = abtastungen(N, stil);
        c.MoveTo(pixel(punktlistex[0]), pixel(punktlistey[0]));
        // Fewer points than the order define no B-spline: the order falls to the point count.
        const int32_t k = std::clamp(ordnung, 2, std::max(N, 2));
        const int32_t J = flachlegen(N, k, splineart, M);
        c.MoveTo(pixel(rohx[0]), pixel(rohy[0]));

        const bool zeichnen = nurvermessen != 1;
        const bool glyphen = ist_glyphenstil(stil);
        const bool striche = ist_strichstil(stil);

        Striche s;
        if (striche) {
            s.zeile = size_t(stil >= 70 ? stil - 59 : stil);
            const double anzahlwert = strichpaar[s.zeile][2];
            s.n = std::isfinite(anzahlwert) ? int(std::clamp<int64_t>(Round(anzahlwert), 0, 12)) : 0;
            const double zp = renderpixelgroesse();
            for (int k = 1; k <= s.n; ++k) {
                const double l = strichfolge[s.zeile][size_t(k)];
                s.laengen[k] = s.zeile < 10 ? W * l : l / zp;
            }
        }
        float U = 1;
        static TGlyphenversatz v;
        double glyphensumme = 0, sx = 0, sy = 0;
        bool mitanfang = false;
        int e = 1;
        uint16_t aktuell = 0;
        if (glyphen)
            U = abschnittseinheit(stil, nr, W, false);

        int32_t index = 0;
        for (int32_t I = 0; I + 1 < J; ++I) {
            const double px = rohx[size_t(I)], py = rohy[size_t(I)];
            if (px == 0 && py == 0)
                continue;
            kurvenpunktx[size_t(index)] = px;
            kurvenpunkty[size_t(index)] = py;
            ++index;
            const double laenge =
                I == 0 ? 0.0 : std::hypot(px - rohx[size_t(I - 1)], py - rohy[size_t(I - 1)]);
            if (stil < 0 || !zeichnen)
                continue;
            if (glyphen) {
                glyphensumme += laenge;
                if (!mitanfang) {
                    sx = px;
                    sy = py;
                    mitanfang = true;
                }
                if (glyphensumme > 2.0 * double(U)) {
                    glyphensumme = 0;
                    const double a = (double(richtung(sx, sy, px, py)) + 90.0) * grad;
                    glyphenversatz_berechnen(v, a, U, stil);
                    const TPoint mitte = glyphenmitte(
                        TPoint{pixel(sx + double(U) * std::sin(a)), pixel(sy + double(U) * std::cos(a))},
                        stil, nr, v);
                    const uint16_t vorher = aktuell;
                    aktuell = glyphencode(stil, e);
                    const uint16_t naechster = naechster_glyphencode(stil, e);
                    glyphe_zeichnen(c, aktuell, vorher, naechster, mitte, v, U, farbe);
                    e = (e >= 12 || naechster == glyphe_ende) ? 1 : e + 1;
                    sx = px;
                    sy = py;
                }
            } else if (striche) {
                s.summe += laenge;
                if (s.zeichnen)
                    c.LineTo(pixel(px), pixel(py));
                else
                    c.MoveTo(pixel(px), pixel(py));
                if (s.summe > s.laengen[s.j]) {
                    ++s.j;
                    s.summe = 0;
                    s.zeichnen = !s.zeichnen;
                    if (s.j > s.n) {
                        s.j = 1;
                        s.zeichnen = true;
                    }
                }
            } else {
                c.LineTo(pixel(px), pixel(py));
            }
        }
        kurvenpunktx[size_t(index)] = rohx[size_t(J - 1)];
        kurvenpunkty[size_t(index)] = rohy[size_t(J - 1)];
        ++index;
        kurvenpunktindex = index;

        if (stil < 0) {
            punktliste_platz(size_t(index) + 1);
            std::copy_n(kurvenpunktx.begin(), index, punktlistex.begin());
            std::copy_n(kurvenpunkty.begin(), index, punktlistey.begin());
            if (zeichnen)
                zeichenroutinen.fuellung_zeichnen(c, index, int16_t(nr), stil, farbe, schraffur,
                                                  mitrand, randfarbe, transparenz);
        } else if (!glyphen && zeichnen) {
            c.LineTo(pixel(kurvenpunktx[size_t(index - 1)]), pixel(kurvenpunkty[size_t(index - 1)]));
        }
    } catch (...) {
        // A broken curve leaves a gap; the render goes on.
    }
}

void punktliste_zeichnen(TCanvas &c, int32_t anzahl, int32_t ordnung, int16_t stift,
                         int16_t stil, TColor farbe, const QString &schraffur, uint8_t mitrand,
                         TColor randfarbe, uint8_t transparenz, uint8_t splineart)
{
    polygon_zeichnen(c, anzahl, ordnung, stift, stil, farbe, schraffur, mitrand, randfarbe,
                     transparenz, splineart);
}

void bezier_zeichnen(TCanvas &c, int16_t stift, double x1, double y1, double x2, double y2,
                     double x3, double y3, double x4, double y4, int16_t stil, TColor farbe,
                     const QString &schraffur, uint8_t mitrand, TColor randfarbe,
                     uint8_t transparenz)
{
    punktliste_platz(5);
    const double x[4] = {x1, x2, x3, x4}, y[4] = {y1, y2, y3, y4};
    for (size_t k = 0; k < 4; ++k) {
        punktlistex[k] = x[k];
        punktlistey[k] = y[k];
    }
    polygon_zeichnen(c, 4, 3, stift, stil, farbe, schraffur, mitrand, randfarbe, transparenz, 0);
}

void kurve_flachlegen(uint8_t art, uint8_t splineart, const std::vector<double> &x,
                      const std::vector<double> &y, std::vector<double> &kx,
                      std::vector<double> &ky)
{
    kx.clear();
    ky.clear();
    const size_t n = std::min({x.size(), y.size(), size_t(hoechstekontrollpunkte)});
    if (n == 0 || (art == 4 && n < 4))
        return;
    const double p = pixelgroesse > 0 ? pixelgroesse : 1.0;
    // The curve is flattened at the view's scale; the points the caller may be using in the
    // point list are kept.
    static std::vector<double> altx, alty;
    punktliste_platz(n + 1);
    altx.assign(punktlistex.begin(), punktlistex.begin() + std::ptrdiff_t(n + 1));
    alty.assign(punktlistey.begin(), punktlistey.begin() + std::ptrdiff_t(n + 1));
    const uint8_t nurvermessen_vorher = nurvermessen;
    const int32_t index_vorher = kurvenpunktindex;
    static std::array<double, kurvenpunktgroesse> kxalt, kyalt;
    kxalt = kurvenpunktx;
    kyalt = kurvenpunkty;
    nurvermessen = 1;
    static TCanvas unsichtbar;
    const size_t anzahl = art == 4 ? 4 : n;
    for (size_t k = 0; k < anzahl; ++k) {
        punktlistex[k] = x[k] / p;
        punktlistey[k] = y[k] / p;
    }
    polygon_zeichnen(unsichtbar, int32_t(anzahl), 3, 0, 0, clBlack, QString(), 0, 0, 0,
                     art == 4 ? 0 : splineart);
    for (int32_t k = 0; k < kurvenpunktindex; ++k) {
        kx.push_back(kurvenpunktx[size_t(k)] * p);
        ky.push_back(kurvenpunkty[size_t(k)] * p);
    }
    nurvermessen = nurvermessen_vorher;
    kurvenpunktindex = index_vorher;
    kurvenpunktx = kxalt;
    kurvenpunkty = kyalt;
    std::copy(altx.begin(), altx.end(), punktlistex.begin());
    std::copy(alty.begin(), alty.end(), punktlistey.begin());
}
