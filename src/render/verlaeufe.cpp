/*
 * Draws colour gradients as stacks of filled bands and renders gradient images. Each verlauf_
 * function copies its points from the shared point list into puffer1 and derives a band count n
 * from the points' distances, mostly also from the colour difference. All but the linear one pass
 * a start outline and a target outline to wandernde_baender, which draws a band and moves every
 * point one n-th of the way on. Farbfolge steps the band colour in RGB or, when elementverlaufhls
 * is 1, in HLS. verlaufsbild fills a QImage one row or column at a time instead.
 */
#include "render/verlaeufe.h"

#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/zeichenattribute.h"
#include "platform/rundung.h"
#include "render/kurven.h"
#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Coordinates are held within ±2^28 so that very large doubles still give bounded integer points.
int32_t ganz(double w)
{
    return int32_t(std::clamp<int64_t>(Round(w), -(int64_t(1) << 28), int64_t(1) << 28));
}

uint8_t kanal(double w) { return uint8_t(std::clamp<int64_t>(Round(w), 0, 255)); }

struct Punkt {
    double x, y;
};

// The colours of the bands: the start colour, then one step of (B − A) ÷ N per band.
class Farbfolge {
public:
    // N bands between the colours in the current colour model.
    void beginnen(TColor farbe, TColor farbe2, int32_t n)
    {
        hls_ = elementverlaufhls == 1;
        double a[3], b[3];
        zerlegen(farbe, farbe2, a, b);
        for (int k = 0; k < 3; ++k) {
            wert_[k] = a[k];
            // An n below 1 counts as 1, which takes the whole difference in one step.
            schritt_[k] = (b[k] - a[k]) / double(std::max(n, 1));
        }
        // Example, counter-clockwise from hue 30 to 90 with n 10: zerlegen gives 390 and 90, so
        // the step is −30. The hue runs 30, 0, then jumps from below 0 to 360 and falls on from
        // there.
        if (hls_) {
            // The hue starts at the start colour's own value, not at the one moved round.
            uint16_t h = 0;
            uint8_t l = 0, s = 0;
            const TColor f = ColorToRGB(farbe);
            rgbzuhls(GetRValue(f), GetGValue(f), GetBValue(f), h, l, s);
            wert_[0] = h;
        }
    }

    // The largest of 2 and the differences of the channels (HLS: hue, lightness, saturation).
    static int32_t schritte(TColor farbe, TColor farbe2, bool hls)
    {
        double a[3], b[3];
        zerlegen(farbe, farbe2, a, b, hls);
        // There are at least 2 steps, even for equal colours. Example: RGB red to blue differs by
        // 255 in red and in blue, giving 255.
        double c = 2;
        for (int k = 0; k < 3; ++k)
            c = std::max(c, std::fabs(b[k] - a[k]));
        return int32_t(c);
    }

    TColor farbe() const
    {
        if (!hls_)
            return RGB(kanal(wert_[0]), kanal(wert_[1]), kanal(wert_[2]));
        uint8_t r = 0, g = 0, b = 0;
        hlszurgb(uint16_t(std::clamp<int64_t>(Round(wert_[0]), 0, 360)), kanal(wert_[1]),
                 kanal(wert_[2]), r, g, b);
        return RGB(r, g, b);
    }

    void weiter()
    {
        for (int k = 0; k < 3; ++k)
            wert_[k] += schritt_[k];
        // The hue only jumps between the two ends; it is not reduced modulo 360.
        if (hls_) {
            if (wert_[0] < 0)
                wert_[0] = 360;
            else if (wert_[0] > 360)
                wert_[0] = 0;
        }
    }

private:
    // The channels of both colours; in HLS the hues with the counter-clockwise turn applied.
    static void zerlegen(TColor farbe, TColor farbe2, double a[3], double b[3], bool hls)
    {
        const TColor f = ColorToRGB(farbe), f2 = ColorToRGB(farbe2);
        if (!hls) {
            a[0] = GetRValue(f), a[1] = GetGValue(f), a[2] = GetBValue(f);
            b[0] = GetRValue(f2), b[1] = GetGValue(f2), b[2] = GetBValue(f2);
            return;
        }
        uint16_t h = 0, h2 = 0;
        uint8_t l = 0, s = 0, l2 = 0, s2 = 0;
        rgbzuhls(GetRValue(f), GetGValue(f), GetBValue(f), h, l, s);
        rgbzuhls(GetRValue(f2), GetGValue(f2), GetBValue(f2), h2, l2, s2);
        a[0] = h, a[1] = l, a[2] = s;
        b[0] = h2, b[1] = l2, b[2] = s2;
        // Adding 360 to the smaller hue makes the difference run the other way round: 30 to 90
        // becomes 390 to 90, a total of −300 instead of +60.
        if (elementverlaufgegenuhrzeiger == 1) {
            if (a[0] <= b[0])
                a[0] += 360;
            else
                b[0] += 360;
        }
    }
    void zerlegen(TColor farbe, TColor farbe2, double a[3], double b[3]) const
    {
        zerlegen(farbe, farbe2, a, b, hls_);
    }

    bool hls_ = false;
    double wert_[3] = {};
    double schritt_[3] = {};
};

int32_t farbschritte(TColor farbe, TColor farbe2)
{
    return Farbfolge::schritte(farbe, farbe2, elementverlaufhls == 1);
}

// One band: pen and brush in its colour, the polygon of the points.
void band(TCanvas &c, const std::vector<Punkt> &punkte, TColor farbe)
{
    // Kept between calls so that each band reuses its storage.
    static std::vector<TPoint> ecken;
    ecken.resize(punkte.size());
    for (size_t k = 0; k < punkte.size(); ++k)
        ecken[k] = TPoint{ganz(punkte[k].x), ganz(punkte[k].y)};
    c.Pen.Color = farbe;
    c.Pen.Width = 0;
    // The brush bitmap is cleared so that the solid colour fills the band.
    c.Brush.Bitmap = QImage();
    c.Brush.Color = farbe;
    c.Brush.Style = bsSolid;
    c.Polygon(ecken);
    aktuellefarbe = farbe;
}

// One band as the filled B-spline curve of order 3 over the outline, in style −1.
void kurvenband(TCanvas &c, const std::vector<Punkt> &umriss, TColor farbe)
{
    // Writes the outline into the shared point list, overwriting what was there. verlauf_spline
    // has already copied its points into puffer1.
    const int32_t m = int32_t(umriss.size());
    punktliste_platz(size_t(m) + 1);
    for (int32_t k = 0; k < m; ++k) {
        punktlistex[size_t(k)] = umriss[size_t(k)].x;
        punktlistey[size_t(k)] = umriss[size_t(k)].y;
    }
    nurvermessen = 0;
    polygon_zeichnen(c, m, 3, 0, -1, farbe, QString(), 0, 0, 0, 0);
    aktuellefarbe = farbe;
}

// The first n list points, when they are all finite numbers.
bool punkte_lesen(int32_t n, std::vector<Punkt> &punkte)
{
    punkte.clear();
    // Fails on a count below 1 or beyond the list, and on any infinite or NaN coordinate. The
    // callers then draw nothing.
    if (n < 1 || size_t(n) > punktlistex.size() || size_t(n) > punktlistey.size())
        return false;
    punkte.reserve(size_t(n));
    for (int32_t k = 0; k < n; ++k) {
        const double x = punktlistex[size_t(k)], y = punktlistey[size_t(k)];
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        punkte.push_back(Punkt{x, y});
    }
    return true;
}

int32_t abstand(const Punkt &a, const Punkt &b) { return ganz(std::hypot(b.x - a.x, b.y - a.y)); }

// Bands of the moving outline: the outline is drawn (as a polygon, or with kurve as the filled
// curve over its points, which goes through the point list), then each point moves by (ziel −
// its start) ÷ n; baender bands, their colours stepped for farbschritte_n bands.
void wandernde_baender(TCanvas &c, std::vector<Punkt> &umriss, const std::vector<Punkt> &ziel,
                       int32_t n, int32_t baender, TColor farbe, TColor farbe2, int32_t farbschritte_n,
                       bool kurve = false)
{
    // There is one step per point, so all points arrive together whatever their distance to the
    // target. Every caller passes an n of at least 2.
    static std::vector<Punkt> schritt;
    schritt.resize(umriss.size());
    for (size_t k = 0; k < umriss.size(); ++k)
        schritt[k] = Punkt{(ziel[k].x - umriss[k].x) / n, (ziel[k].y - umriss[k].y) / n};
    Farbfolge f;
    f.beginnen(farbe, farbe2, farbschritte_n);
    // With baender equal to n, the last band lies one step short of the target; with baender n + 1
    // it lies on the target itself.
    for (int32_t b = 0; b < baender; ++b) {
        if (kurve)
            kurvenband(c, umriss, f.farbe());
        else
            band(c, umriss, f.farbe());
        // The colour moves by (B − A) ÷ farbschritte_n per band, so band farbschritte_n + 1 has
        // exactly the second colour.
        f.weiter();
        for (size_t k = 0; k < umriss.size(); ++k) {
            umriss[k].x += schritt[k].x;
            umriss[k].y += schritt[k].y;
        }
    }
}

// The closed polygon with every edge divided into teile equal parts: teile × size + 1 points,
// the start repeated at the end.
void kanten_teilen(const std::vector<Punkt> &p, int32_t teile, std::vector<Punkt> &aus)
{
    aus.clear();
    const size_t m = p.size();
    // Example: a triangle with teile 2 gives its three corners and three edge midpoints, plus the
    // start again: 7 points.
    for (size_t i = 0; i < m; ++i) {
        const Punkt a = p[i], b = p[(i + 1) % m];
        for (int32_t j = 0; j < teile; ++j)
            aus.push_back(Punkt{a.x + (b.x - a.x) * j / teile, a.y + (b.y - a.y) * j / teile});
    }
    aus.push_back(p.front());
}

// The closed polygon as anzahl points spread evenly along its length, the start repeated at
// the end.
void nach_laenge(const std::vector<Punkt> &p, int32_t anzahl, std::vector<Punkt> &aus)
{
    aus.clear();
    const size_t m = p.size();
    double umfang = 0;
    for (size_t i = 0; i < m; ++i)
        umfang += std::hypot(p[(i + 1) % m].x - p[i].x, p[(i + 1) % m].y - p[i].y);
    size_t kante = 0;
    double kantenanfang = 0;
    // Samples lie at arc lengths umfang·j ÷ (anzahl − 1) for j below anzahl − 1. The final sample
    // would be the start again and is appended instead. Example: a square of side 10 with anzahl 5
    // gives its four corners, then the start.
    for (int32_t j = 0; j + 1 < anzahl; ++j) {
        const double s = umfang * j / (anzahl - 1);
        double laenge = std::hypot(p[(kante + 1) % m].x - p[kante].x, p[(kante + 1) % m].y - p[kante].y);
        // The walk never passes the last edge, so rounding in the sums cannot run off the polygon;
        // t is clamped instead.
        while (kante + 1 < m && kantenanfang + laenge < s) {
            kantenanfang += laenge;
            ++kante;
            laenge = std::hypot(p[(kante + 1) % m].x - p[kante].x, p[(kante + 1) % m].y - p[kante].y);
        }
        // A zero-length edge yields its start point.
        const double t = laenge > 0 ? std::clamp((s - kantenanfang) / laenge, 0.0, 1.0) : 0.0;
        const Punkt a = p[kante], b = p[(kante + 1) % m];
        aus.push_back(Punkt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    aus.push_back(p.front());
}

// The band count of a shrinking outline: its larger extent in pixels, 2 to 255.
int32_t ausdehnungsbaender(const std::vector<Punkt> &p)
{
    // p must hold at least one point; the polygon and spline callers leave at least one after
    // removing the centre.
    double l = p[0].x, r = p[0].x, o = p[0].y, u = p[0].y;
    for (const Punkt &q : p) {
        l = std::min(l, q.x), r = std::max(r, q.x);
        o = std::min(o, q.y), u = std::max(u, q.y);
    }
    // Example: extents of 300 by 120 give 255; extents of 1.2 by 0.5 give 2.
    return int32_t(std::clamp<int64_t>(Round(std::max(r - l, u - o)), 2, 255));
}

// puffer1 holds the points read from the list, and puffer2 and zielpuffer hold outlines. Each
// gradient call overwrites them.
std::vector<Punkt> &puffer1()
{
    static std::vector<Punkt> p;
    return p;
}

std::vector<Punkt> &puffer2()
{
    static std::vector<Punkt> p;
    return p;
}

// The target of the moving outline.
std::vector<Punkt> &zielpuffer()
{
    static std::vector<Punkt> p;
    return p;
}

} // namespace

// Hue comes out in 0..359, lightness and saturation in 0..255. For (255, 0, 0): l is 0.5, s is 1
// and becomes 255, bc is 1, so the sextant is 1 + 1 = 2 and the hue is 120. hlszurgb likewise
// gives the red channel its peak m2 for hues 60 to 180.
void rgbzuhls(uint8_t rot, uint8_t gruen, uint8_t blau, uint16_t &farbton, uint8_t &helligkeit,
              uint8_t &saettigung)
{
    const double r = rot / 255.0, g = gruen / 255.0, b = blau / 255.0;
    const uint8_t hoch = std::max({rot, gruen, blau}), tief = std::min({rot, gruen, blau});
    const double mx = hoch / 255.0, mn = tief / 255.0;
    const double l = (mx + mn) / 2;
    double s = 0, sextant = 0;
    if (hoch != tief) {
        s = l > 0.5 ? (mx - mn) / (2 - mx - mn) : (mx - mn) / (mx + mn);
        const double rc = (mx - r) / (mx - mn), gc = (mx - g) / (mx - mn), bc = (mx - b) / (mx - mn);
        if (hoch == rot)
            sextant = tief == gruen ? 1 + bc : 3 - gc;
        else if (hoch == gruen)
            sextant = tief == blau ? 3 + rc : 5 - bc;
        else
            sextant = tief == rot ? 5 + gc : 1 - rc;
    }
    // Pure blue (0, 0, 255) gives sextant 5 + gc = 6, which would be hue 360 and becomes 0.
    const double h = (sextant >= 6 || !std::isfinite(sextant)) ? 0.0 : sextant * 60;
    farbton = uint16_t(std::clamp<int64_t>(Round(h), 0, 359));
    helligkeit = kanal(l * 255);
    saettigung = kanal(s * 255);
}

void hlszurgb(uint16_t farbton, uint8_t helligkeit, uint8_t saettigung, uint8_t &rot,
              uint8_t &gruen, uint8_t &blau)
{
    const double l = helligkeit / 255.0, s = saettigung / 255.0;
    // Zero saturation gives a grey of the lightness.
    if (saettigung == 0) {
        rot = gruen = blau = kanal(l * 255);
        return;
    }
    const double m2 = l > 0.5 ? l + s - l * s : l + l * s;
    const double m1 = 2 * l - m2;
    const auto wert = [m1, m2](double h) {
        // Hues above 360 are brought down by whole turns; 360 itself gives m1, as 0 does.
        while (h > 360)
            h -= 360;
        if (h < 60)
            return m1 + (m2 - m1) * h / 60;
        if (h < 180)
            return m2;
        if (h < 240)
            return m1 + (m2 - m1) * (240 - h) / 60;
        return m1;
    };
    rot = kanal(wert(farbton) * 255);
    // Green reads the curve 240 further on and blue 120 further on.
    gruen = kanal(wert(farbton + 240.0) * 255);
    blau = kanal(wert(farbton + 120.0) * 255);
}

void verlauf_linear(TCanvas &c, int32_t anzahl, TColor farbe, TColor farbe2)
{
    std::vector<Punkt> &p = puffer1();
    if (anzahl < 3 || !punkte_lesen(3, p))
        return;
    // p[0]→p[1] is the gradient direction and p[1]→p[2] is the depth of every band. n stays
    // between 2 and the smaller of the colour steps and the rounded length. Example: red to blue
    // over 100 pixels gives 100 bands.
    const int32_t d = abstand(p[0], p[1]);
    const int32_t n = std::max(2, std::min(farbschritte(farbe, farbe2), d));
    const Punkt schritt{(p[1].x - p[0].x) / n, (p[1].y - p[0].y) / n};
    const Punkt tiefe{p[2].x - p[1].x, p[2].y - p[1].y};
    Farbfolge f;
    f.beginnen(farbe, farbe2, n);
    std::vector<Punkt> &viereck = puffer2();
    viereck.resize(4);
    // Each band is a parallelogram: one step along p[0]→p[1], swept by the depth vector. The last
    // band ends at p[1].
    for (int32_t k = 0; k < n; ++k) {
        const Punkt a{p[0].x + k * schritt.x, p[0].y + k * schritt.y};
        viereck[0] = a;
        viereck[1] = Punkt{a.x + schritt.x, a.y + schritt.y};
        viereck[2] = Punkt{a.x + schritt.x + tiefe.x, a.y + schritt.y + tiefe.y};
        viereck[3] = Punkt{a.x + tiefe.x, a.y + tiefe.y};
        band(c, viereck, f.farbe());
        f.weiter();
    }
}

void verlauf_rechteckig(TCanvas &c, int32_t anzahl, TColor farbe, TColor farbe2)
{
    std::vector<Punkt> &p = puffer1();
    if (anzahl < 8 || !punkte_lesen(8, p))
        return;
    // Points 0..3 are the outer corners and points 4..7 the inner ones. The band count follows the
    // longest distance from a corner to its inner corner.
    int32_t d = 0;
    for (size_t j = 0; j < 4; ++j)
        d = std::max(d, abstand(p[j], p[j + 4]));
    const int32_t n = std::max(2, std::min(farbschritte(farbe, farbe2), d));
    std::vector<Punkt> &umriss = puffer2();
    umriss.assign(p.begin(), p.begin() + 4);
    std::vector<Punkt> &innen = zielpuffer();
    innen.assign(p.begin() + 4, p.begin() + 8);
    wandernde_baender(c, umriss, innen, n, n, farbe, farbe2, n);
}

void verlauf_polygon(TCanvas &c, int32_t anzahl, TColor farbe, TColor farbe2)
{
    std::vector<Punkt> &p = puffer1();
    if (anzahl < 2 || !punkte_lesen(anzahl, p))
        return;
    // The last point is the centre that the outline shrinks towards. It is removed from the
    // outline before the extent is taken.
    const Punkt mitte = p.back();
    p.pop_back();
    const int32_t n = ausdehnungsbaender(p);
    std::vector<Punkt> &umriss = puffer2();
    umriss = p;
    std::vector<Punkt> &ziel = zielpuffer();
    ziel.assign(p.size(), mitte);
    wandernde_baender(c, umriss, ziel, n, n, farbe, farbe2, n);
}

void verlauf_spline(TCanvas &c, int32_t anzahl, TColor farbe, TColor farbe2)
{
    std::vector<Punkt> &p = puffer1();
    if (anzahl < 2 || !punkte_lesen(anzahl, p))
        return;
    const Punkt mitte = p.back();
    p.pop_back();
    const int32_t n = ausdehnungsbaender(p);
    std::vector<Punkt> &umriss = puffer2();
    umriss = p;
    std::vector<Punkt> &ziel = zielpuffer();
    ziel.assign(p.size(), mitte);
    // Set once for all curve bands, before wandernde_baender draws them through kurvenband.
    objektstift = 1;
    elementstil = -1;
    wandernde_baender(c, umriss, ziel, n, n, farbe, farbe2, n, true);
}

void verlauf_ring(TCanvas &c, int32_t anzahl, TColor farbe, TColor farbe2)
{
    std::vector<Punkt> &p = puffer1();
    // Exactly 242 points select two rings of 121 points. Any other count of at least 72 uses its
    // first 72 points as two rings of 36, and the first ring moves onto the second.
    const bool gross = anzahl == 242;
    const int32_t ring = gross ? 121 : 36;
    if (anzahl < 2 * ring || !punkte_lesen(2 * ring, p))
        return;
    int32_t d = 0;
    int32_t n;
    if (gross) {
        // These are points 1, 30, 60 and 90, counted from 1, measured against their partners one
        // ring later.
        for (int32_t j : {1, 30, 60, 90})
            d = std::max(d, abstand(p[size_t(j - 1)], p[size_t(j - 1 + ring)]));
        // The colour steps of the large rings count the RGB differences in both models.
        n = std::max(2, std::min(Farbfolge::schritte(farbe, farbe2, false), d));
    } else {
        // The four quarter points of the rings.
        for (int32_t j : {0, 9, 18, 27})
            d = std::max(d, abstand(p[size_t(j)], p[size_t(j + ring)]));
        // The small rings ignore the colour difference: only the distance, held to 2..255, sets
        // the band count.
        n = std::clamp(d, 2, 255);
    }
    std::vector<Punkt> &umriss = puffer2();
    umriss.assign(p.begin(), p.begin() + ring);
    std::vector<Punkt> &ziel = zielpuffer();
    ziel.assign(p.begin() + ring, p.begin() + 2 * ring);
    wandernde_baender(c, umriss, ziel, n, n, farbe, farbe2, n);
}

void verlauf_zweipolygone(TCanvas &c, int32_t anzahl, TColor farbe, TColor farbe2,
                          int32_t anzahl1)
{
    std::vector<Punkt> &p = puffer1();
    // The first anzahl1 points form the first polygon and the next anzahl − anzahl1 − 1 form the
    // second. The last list point belongs to neither.
    const int32_t m = anzahl1, m2 = anzahl - anzahl1 - 1;
    if (m < 1 || m2 < 1 || !punkte_lesen(anzahl, p))
        return;
    static std::vector<Punkt> erstes, zweites;
    erstes.assign(p.begin(), p.begin() + m);
    zweites.assign(p.begin() + m, p.begin() + m + m2);
    std::vector<Punkt> &a = puffer2();
    std::vector<Punkt> &b = zielpuffer();
    // Both polygons need the same point count. Dividing each edge of one polygon by the other's
    // corner count gives m·m2 + 1 points each; for example, m 4 and m2 3 give 13. Above
    // zweipolygongrenze, both are resampled by length to that many points.
    if (int64_t(m) * m2 + 1 <= zweipolygongrenze) {
        kanten_teilen(erstes, m2, a);
        kanten_teilen(zweites, m, b);
    } else {
        nach_laenge(erstes, zweipolygongrenze, a);
        nach_laenge(zweites, zweipolygongrenze, b);
    }
    const size_t l = a.size();
    // Leaves the point list holding both matched outlines, a then b, with l points each.
    punktliste_platz(2 * l);
    for (size_t k = 0; k < l; ++k) {
        punktlistex[k] = a[k].x;
        punktlistey[k] = a[k].y;
        punktlistex[l + k] = b[k].x;
        punktlistey[l + k] = b[k].y;
    }
    int32_t d = 0;
    for (size_t k = 0; k < l; ++k)
        d = std::max(d, abstand(a[k], b[k]));
    // n follows the largest distance between matched points, held to 2..512.
    const int32_t n = std::clamp(d, 2, 512);
    // n + 1 bands put the last band on the second polygon, in the second colour.
    wandernde_baender(c, a, b, n, n + 1, farbe, farbe2, n);
}

QImage verlaufsbild(int breite, int hoehe, TColor farbe, TColor farbe2, bool senkrecht)
{
    // Sizes are held to 1..4096 pixels; n is the image's extent along the gradient.
    breite = std::clamp(breite, 1, 4096);
    hoehe = std::clamp(hoehe, 1, 4096);
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    const int n = senkrecht ? hoehe : breite;
    const TColor a = ColorToRGB(farbe), b = ColorToRGB(farbe2);
    float w[3], schritt[3];
    // Reads verlaufhls and verlaufgegenuhrzeiger, not the element settings that Farbfolge reads.
    const bool hls = verlaufhls == 1;
    if (hls) {
        uint16_t ha = 0, hb = 0;
        uint8_t la = 0, sa = 0, lb = 0, sb = 0;
        rgbzuhls(GetRValue(a), GetGValue(a), GetBValue(a), ha, la, sa);
        rgbzuhls(GetRValue(b), GetGValue(b), GetBValue(b), hb, lb, sb);
        float h1 = ha, h2 = hb;
        if (verlaufgegenuhrzeiger == 1)
            (h1 < h2 ? h1 : h2) += 360;
        const float start[3] = {h1, float(la), float(sa)}, ende[3] = {h2, float(lb), float(sb)};
        for (int k = 0; k < 3; ++k) {
            w[k] = start[k];
            schritt[k] = (ende[k] - start[k]) / float(n);
        }
    } else {
        const float start[3] = {float(GetRValue(a)), float(GetGValue(a)), float(GetBValue(a))};
        const float ende[3] = {float(GetRValue(b)), float(GetGValue(b)), float(GetBValue(b))};
        for (int k = 0; k < 3; ++k) {
            w[k] = start[k];
            schritt[k] = (ende[k] - start[k]) / float(n);
        }
    }
    // The step is (B − A) ÷ n, so the last row or column is one step short of the second colour.
    for (int i = 0; i < n; ++i) {
        uint8_t r = 0, g = 0, bl = 0;
        if (hls) {
            const int h = int(Round(w[0]));
            // Folds any whole hue into 0..359: 390 gives 30 and −30 gives 330.
            hlszurgb(uint16_t(((h % 360) + 360) % 360), uint8_t(std::clamp<int64_t>(Round(w[1]), 0, 255)),
                     uint8_t(std::clamp<int64_t>(Round(w[2]), 0, 255)), r, g, bl);
        } else {
            r = uint8_t(std::clamp<int64_t>(Round(w[0]), 0, 255));
            g = uint8_t(std::clamp<int64_t>(Round(w[1]), 0, 255));
            bl = uint8_t(std::clamp<int64_t>(Round(w[2]), 0, 255));
        }
        const QRgb farbe_i = qRgb(r, g, bl);
        // Vertical gradients fill whole rows; horizontal ones fill one column across all rows.
        if (senkrecht) {
            QRgb *zeile = reinterpret_cast<QRgb *>(bild.scanLine(i));
            std::fill(zeile, zeile + breite, farbe_i);
        } else {
            for (int y = 0; y < hoehe; ++y)
                reinterpret_cast<QRgb *>(bild.scanLine(y))[i] = farbe_i;
        }
        for (int k = 0; k < 3; ++k)
            w[k] += schritt[k];
        if (hls) {
            if (w[0] < 0)
                w[0] = 360;
            else if (w[0] > 360)
                w[0] = 0;
        }
    }
    return bild;
}
