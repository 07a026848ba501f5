#include "render/schraffurzeichnen.h"

#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/darstellung.h"
#include "kernel/overlayzustand.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/schraffur.h"
#include "render/musterlinien.h"
#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

TCanvas *schraffurvorschaucanvas = nullptr;
uint8_t schraffurvorschaukombiniert = 1;
int32_t schraffurvorschaumuster = 1;
TSchraffurausgabe *schraffurausgabe = nullptr;

namespace {

// Families closer than this (pixels) are drawn this far apart: the pieces land on whole
// pixels anyway.
constexpr double kleinsteperiode = 0.25;

struct Kante {
    double unten, oben; // projections of the two ends onto the lines' normal, ascending
    int32_t i;          // the edge from area point i to i + 1
};

struct Schnitt {
    double weg; // position along the hatch line
    int32_t kante;
    double x, y;
};

using Stueck = std::pair<Schnitt, Schnitt>;

// The work of one call, kept between calls so that a render allocates once.
struct Flaeche {
    std::vector<double> x, y, p;
    std::vector<Kante> kanten;
    std::vector<int32_t> aktiv;
    std::vector<Schnitt> schnitte, schnitte2;
    std::vector<Stueck> stuecke, stuecke2, stuecke3;
};

Flaeche &flaeche()
{
    static Flaeche f;
    return f;
}

// The colour of a piece: pen colours replace the element colour when pen widths are not
// shown and the element is not drawn in a selection colour (silver marks a faded layer).
TColor stueckfarbe(uint8_t stift, TColor farbe)
{
    if (stiftbreitenanzeigen == 0 && (auswahlvorhanden == 0 || markierungsfarbmodus == 3) &&
        farbe != clSilver)
        return stiftfarben[size_t(stift_gueltig(stift))];
    return farbe;
}

// Where edge i crosses the line p = L.
Schnitt schnitt(const Flaeche &f, int32_t kante, double L, double cs, double sn)
{
    const size_t i = size_t(kante);
    const double u = (L - f.p[i]) / (f.p[i + 1] - f.p[i]);
    const double x = f.x[i] + u * (f.x[i + 1] - f.x[i]);
    const double y = f.y[i] + u * (f.y[i + 1] - f.y[i]);
    return Schnitt{x * cs + y * sn, kante, x, y};
}

// The crossings sorted along the line (ties by edge) and paired: 1 with 2, 3 with 4, …; an odd
// count (an open ring) leaves the crossing at the far end unpaired.
void stuecke_bilden(std::vector<Schnitt> &schnitte, std::vector<Stueck> &stuecke)
{
    stuecke.clear();
    if (schnitte.size() < 2)
        return;
    std::sort(schnitte.begin(), schnitte.end(), [](const Schnitt &a, const Schnitt &b) {
        return a.weg < b.weg || (a.weg == b.weg && a.kante < b.kante);
    });
    for (size_t j = 0; j + 1 < schnitte.size(); j += 2)
        stuecke.emplace_back(schnitte[j], schnitte[j + 1]);
}

// The parts of the line that both lists of pieces cover.
void schneiden(const std::vector<Stueck> &a, const std::vector<Stueck> &b, std::vector<Stueck> &aus)
{
    aus.clear();
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const Schnitt &anfang = a[i].first.weg >= b[j].first.weg ? a[i].first : b[j].first;
        const Schnitt &ende = a[i].second.weg <= b[j].second.weg ? a[i].second : b[j].second;
        if (anfang.weg < ende.weg)
            aus.emplace_back(anfang, ende);
        if (a[i].second.weg <= b[j].second.weg)
            ++i;
        else
            ++j;
    }
}

void stueck_zeichnen(TCanvas &c, uint8_t stift, int16_t stil, TColor farbe, const Schnitt &a,
                     const Schnitt &b)
{
    if (schraffurlistenvorschau == 1)
        stift = 0;
    const TColor f = schraffurlistenvorschau == 1 ? farbe : stueckfarbe(stift, farbe);
    if (exportieren_aktiv == 1) {
        if (schraffurausgabe)
            schraffurausgabe->linie(stift, stil, f, a.x, a.y, b.x, b.y);
    } else
        musterlinie_zeichnen(c, stift, std::nearbyint(a.x), std::nearbyint(a.y), std::nearbyint(b.x),
                             std::nearbyint(b.y), stil, f);
}

// One line of a family, repeated at the period across the area. The lines run in direction
// (cos a, −sin a); line t is the set p = c·y − s·x = pmin + t of the canvas's corner
// projections, for t = versatz, versatz + periode, … while below the far side less half a
// period (the first line always).
void schraffurlinien_zeichnen(TCanvas &c, uint8_t stift, int32_t richtung, double periode,
                              double versatz, int16_t stil, TColor farbe)
{
    Flaeche &f = flaeche();
    const int32_t a = ((richtung % 360) + 360) % 360;
    // cos(360° − a) and sin(360° − a), exact for the axis directions so that lines and the
    // edges of upright shapes meet where they should.
    double cs = std::cos(a * std::numbers::pi / 180.0), sn = -std::sin(a * std::numbers::pi / 180.0);
    switch (a) {
    case 0: cs = 1, sn = 0; break;
    case 90: cs = 0, sn = -1; break;
    case 180: cs = -1, sn = 0; break;
    case 270: cs = 0, sn = 1; break;
    default: break;
    }
    const double breite = schraffurvorschaubreite, hoehe = schraffurvorschauhoehe;
    const double ecken[4][2] = {{0, 0}, {breite, 0}, {breite, hoehe}, {0, hoehe}};
    double pmin = 0, pmax = 0;
    for (int k = 0; k < 4; ++k) {
        const double p = cs * ecken[k][1] - sn * ecken[k][0];
        if (k == 0 || p < pmin)
            pmin = p;
        if (k == 0 || p > pmax)
            pmax = p;
    }
    const double reichweite = pmax - pmin - periode / 2;

    // The edges by their lower end; a line L crosses an edge when unten < L <= oben (one end
    // on each side, a vertex on the line counting as lying beyond it), so every line crosses
    // a closed ring an even number of times.
    const size_t n = f.x.size();
    f.p.resize(n);
    for (size_t k = 0; k < n; ++k)
        f.p[k] = cs * f.y[k] - sn * f.x[k];
    f.kanten.clear();
    double flaechemin = 0, flaechemax = 0;
    for (size_t k = 0; k + 1 < n; ++k) {
        const double p1 = f.p[k], p2 = f.p[k + 1];
        if (p1 == p2)
            continue; // parallel to the lines: never crossed
        f.kanten.push_back(Kante{std::min(p1, p2), std::max(p1, p2), int32_t(k)});
        if (f.kanten.size() == 1) {
            flaechemin = std::min(p1, p2);
            flaechemax = std::max(p1, p2);
        } else {
            flaechemin = std::min(flaechemin, std::min(p1, p2));
            flaechemax = std::max(flaechemax, std::max(p1, p2));
        }
    }
    if (f.kanten.empty())
        return;
    std::sort(f.kanten.begin(), f.kanten.end(),
              [](const Kante &x, const Kante &y) { return x.unten < y.unten || (x.unten == y.unten && x.i < y.i); });

    // Lines that cannot reach the area are stepped over.
    int64_t k = 0;
    const double vorher = std::floor((flaechemin - pmin - versatz) / periode);
    if (vorher > 1)
        k = int64_t(std::min(vorher - 1, 9.0e15));
    size_t naechste = 0;
    f.aktiv.clear();
    for (;; ++k) {
        const double t = versatz + double(k) * periode;
        if (k > 0 && !(t < reichweite))
            break;
        const double L = pmin + t;
        if (L > flaechemax)
            break;
        while (naechste < f.kanten.size() && f.kanten[naechste].unten < L)
            f.aktiv.push_back(int32_t(naechste++));
        f.schnitte.clear();
        bool ecke = naechste < f.kanten.size() && f.kanten[naechste].unten == L;
        for (size_t j = 0; j < f.aktiv.size();) {
            const Kante &e = f.kanten[size_t(f.aktiv[j])];
            if (e.oben < L) {
                f.aktiv[j] = f.aktiv.back();
                f.aktiv.pop_back();
                continue;
            }
            ++j;
            ecke = ecke || e.oben == L;
            f.schnitte.push_back(schnitt(f, e.i, L, cs, sn));
        }
        stuecke_bilden(f.schnitte, f.stuecke);
        if (ecke) {
            // A vertex lies on the line: the pieces above count only where the line moved a
            // hair the other way is inside too, so no piece runs along an edge of the outline
            // or out of a corner that merely touches the line.
            f.schnitte2.clear();
            for (const int32_t a : f.aktiv) {
                const Kante &e = f.kanten[size_t(a)];
                if (e.oben > L)
                    f.schnitte2.push_back(schnitt(f, e.i, L, cs, sn));
            }
            for (size_t j = naechste; j < f.kanten.size() && f.kanten[j].unten == L; ++j)
                f.schnitte2.push_back(schnitt(f, f.kanten[j].i, L, cs, sn));
            stuecke_bilden(f.schnitte2, f.stuecke2);
            schneiden(f.stuecke, f.stuecke2, f.stuecke3);
            std::swap(f.stuecke, f.stuecke3);
        }
        for (const auto &[a, b] : f.stuecke)
            stueck_zeichnen(c, stift, stil, farbe, a, b);
    }
}

} // namespace

void schraffur_zeichnen(TCanvas &c, TRWSchraffur &schraffur, double links, double oben,
                        double rechts, double unten, int32_t anzahl, TColor farbe)
{
    (void)links, (void)oben, (void)rechts, (void)unten; // the area's own points bound the sweep
    double massstab = elementmassstab != 0 ? elementmassstab : zeichnungsmassstab;
    double teiler = schraffurteiler;
    if (schraffurlistenvorschau == 1)
        teiler = 0.25;
    if (exportieren_aktiv == 1)
        teiler = 1.0;
    if (anzahl < 2 || size_t(anzahl) > punktlistex.size() || size_t(anzahl) > punktlistey.size())
        return;
    Flaeche &f = flaeche();
    f.x.assign(punktlistex.begin(), punktlistex.begin() + anzahl);
    f.y.assign(punktlistey.begin(), punktlistey.begin() + anzahl);
    for (int32_t k = 0; k < anzahl; ++k)
        if (!std::isfinite(f.x[size_t(k)]) || !std::isfinite(f.y[size_t(k)]))
            return;
    const bool vorschau = &c == schraffurvorschaucanvas && schraffurvorschaukombiniert == 0;
    for (int32_t m = 1; m <= 6; ++m) {
        if (vorschau && m != schraffurvorschaumuster)
            continue;
        const Schraffurmuster &mu = schraffur.muster[size_t(m - 1)];
        double periode = 0;
        bool belegt = false;
        for (const Schraffurlinie &l : mu.linien)
            if (l.aktiv != 0) {
                periode += l.linienabstand;
                belegt = true;
            }
        if (!belegt)
            continue;
        if (schraffur.massstabsabhaengig != 0)
            periode /= massstab;
        periode /= teiler;
        if (!std::isfinite(periode) || periode <= 0)
            continue;
        const double pixelperiode = std::max(periode, kleinsteperiode);
        double versatz = 0;
        for (const Schraffurlinie &l : mu.linien) {
            if (l.aktiv != 1)
                continue;
            versatz += l.linienabstand;
            double v = versatz;
            if (schraffur.massstabsabhaengig != 0)
                v /= massstab;
            v /= teiler;
            // Squeezed families keep their lines' order within the widened period.
            if (pixelperiode != periode)
                v *= pixelperiode / periode;
            if (!std::isfinite(v))
                continue;
            schraffurlinien_zeichnen(c, l.linienstift, mu.richtung, pixelperiode, v,
                                     int16_t(l.linienart + 1), farbe);
        }
    }
}
