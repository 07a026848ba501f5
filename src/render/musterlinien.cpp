#include "render/musterlinien.h"

#include "kernel/ansicht.h"
#include "kernel/clipping.h"
#include "kernel/geometrie.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "platform/dienste.h"
#include "render/boegen.h"
#include "render/kurven.h"
#include "render/linienhilfen.h"
#include "render/musterglyphen.h"
#include "render/renderer.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "kernel/freihand.h"
#include "view/linienstile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double grad = std::numbers::pi / 180.0;
// At most this many dashes per segment (32000 points in one poly-polyline call).
constexpr size_t hoechstestriche = 16000;
// Coordinates beyond this are cut off first, so that pixels fit the canvas's integers.
constexpr double koordinatengrenze = double(1 << 30);

struct Strichpuffer {
    std::vector<TPoint> punkte;
    std::vector<int> anzahlen;
    Strichpuffer()
    {
        punkte.reserve(2 * hoechstestriche);
        anzahlen.reserve(hoechstestriche);
    }
};

// Reused by every dashed segment, so that a render allocates nothing per element.
Strichpuffer &strichpuffer()
{
    static Strichpuffer p;
    return p;
}

// Unit vector from the first towards the second point; a in radians.
void richtungsvektor(double x1, double y1, double x2, double y2, double &dx, double &dy,
                     double &a)
{
    a = (double(richtung(x1, y1, x2, y2)) + 90.0) * grad;
    dx = std::sin(a);
    dy = std::cos(a);
}

int32_t musterstiftbreite(int stift, int stil)
{
    if (stift == vorschaustift)
        return ist_glyphenstil(stil) && stil != 91 && stil != 92 && stil != 93 && stil != 94 ? 1 : 2;
    if (stift == vorschaustift_gross)
        return 3;
    if (stil >= 50 && stil <= 69)
        return 1;
    return stiftbreite_pixel(stift);
}

int64_t segmentlaenge(TPoint a, TPoint b)
{
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return Round(100.0 * std::sqrt((dx / 100.0) * (dx / 100.0) + (dy / 100.0) * (dy / 100.0)));
}

TPenStyle hilfslinienstil(int stil, TPenStyle bisher)
{
    switch (stil % 10) {
    case 1: return psSolid;
    case 2: return psDash;
    case 3: return psDot;
    case 4: return psDashDot;
    case 5: return psDashDotDot;
    default: return bisher;
    }
}

void strichmuster_zeichnen(TCanvas &c, int stift, int stil, TPoint A, TPoint B, double dx,
                           double dy, int32_t W)
{
    const size_t zeile = size_t(stil >= 70 ? stil - 59 : stil);
    const int64_t laenge = segmentlaenge(A, B);
    const int64_t roh = stiftbreiten[size_t(stiftnummer(stift))];
    double wmm = double(roh) / 10000.0;
    if (roh < 1500 || wmm < 0.1)
        wmm = 0.1;
    double S = renderpixelgroesse();
    if (zeile < 10)
        S = S / wmm;
    if (stift == vorschaustift || stift == vorschaustift_gross)
        S = 0.33;
    if (schraffurlistenvorschau == 1)
        S = 1.0;

    const double anzahlwert = strichpaar[zeile][2];
    const int n = std::isfinite(anzahlwert) ? int(std::clamp<int64_t>(Round(anzahlwert), 0, 12)) : 0;
    double seg[13] = {};
    double periode = 0, laengster = 0;
    bool sichtbar = false;
    for (int j = 1; j <= n; ++j) {
        double l = strichfolge[zeile][size_t(j)] / S;
        if (!std::isfinite(l) || l < 0)
            l = 0;
        seg[j] = l;
        periode += l;
        laengster = std::max(laengster, l);
        sichtbar = sichtbar || l >= 1.5;
    }
    if (n <= 0 || !sichtbar) {
        c.MoveTo(A.x, A.y);
        c.LineTo(B.x, B.y);
        return;
    }

    double pos = 0;
    int gespeichert = 0;
    TPoint letzter{};
    double bis = std::numeric_limits<double>::infinity();
    double l, o, r, u;
    if (sichtbereich(c, W + 2.0, l, o, r, u)) {
        // A long segment reaching far beyond the target: whole periods before the visible
        // part are skipped and nothing is stored behind it.
        double t0, t1;
        if (!strecke_im_rechteck(A.x, A.y, dx, dy, double(laenge), l, o, r, u, t0, t1))
            return;
        bis = t1 + 2.0;
        const double echteperiode = (n % 2 == 1) ? 2 * periode : periode;
        const double k = std::floor((t0 - laengster) / echteperiode);
        if (k >= 1) {
            pos = k * echteperiode;
            gespeichert = 2;
            letzter = TPoint{std::numeric_limits<int32_t>::min(), 0};
        }
    }

    Strichpuffer &p = strichpuffer();
    p.punkte.clear();
    p.anzahlen.clear();
    auto punkt = [&](double s) { return TPoint{pixel(s * dx + A.x), pixel(s * dy + A.y)}; };
    // From the third point on, a point equal to the one before moves one pixel on: a dash
    // of length 0 becomes a dot, and two dashes never share a pixel.
    auto speichern = [&](TPoint q, double s) {
        if (gespeichert >= 2 && q == letzter)
            q = punkt(s + 1);
        p.punkte.push_back(q);
        letzter = q;
        ++gespeichert;
    };
    bool zeichnen = true, fertig = false;
    const double len = double(laenge);
    while (len > pos && !fertig) {
        for (int j = 1; j <= n; ++j) {
            if (zeichnen) {
                if (pos > bis || p.anzahlen.size() >= hoechstestriche) {
                    fertig = true;
                    break;
                }
                speichern(punkt(pos), pos);
                pos += seg[j];
                speichern(pos > len ? B : punkt(pos), pos);
                p.anzahlen.push_back(2);
                if (pos > len) {
                    fertig = true;
                    break;
                }
                zeichnen = false;
            } else {
                pos += seg[j];
                if (pos > len) {
                    fertig = true;
                    break;
                }
                zeichnen = true;
            }
        }
    }
    c.PolyPolyline(p.punkte, p.anzahlen);
}

void glyphenlinie_zeichnen(TCanvas &c, int stift, int stil, double a, double ux, double uy,
                           TPoint A, TPoint B, int32_t W, TColor farbe)
{
    int schritte = 0, abschnitte = 0;
    glyphenperiode(stil, schritte, abschnitte);
    if (abschnitte == 0)
        return;
    const float U = abschnittseinheit(stil, stift, W, true);
    static TGlyphenversatz v;
    glyphenversatz_berechnen(v, a, U, stil);
    const double len = double(segmentlaenge(A, B));
    const double zweiU = 2.0 * double(U);

    double pos = U;
    double bis = std::numeric_limits<double>::infinity();
    double l, o, r, u;
    const double rand = 4.0 * double(U) + W + 2.0;
    if (sichtbereich(c, rand, l, o, r, u)) {
        double t0, t1;
        if (!strecke_im_rechteck(A.x, A.y, ux, uy, len, l, o, r, u, t0, t1))
            return;
        bis = t1;
        const double periode = abschnitte * zweiU;
        const double k = std::floor((t0 - pos) / periode);
        if (k >= 1)
            pos += k * periode;
    }

    int e = 1;
    uint16_t aktuell = 0;
    while (len > pos && pos <= bis) {
        const TPoint mitte = glyphenmitte(TPoint{pixel(pos * ux + A.x), pixel(pos * uy + A.y)},
                                          stil, stift, v);
        const uint16_t vorher = aktuell;
        aktuell = glyphencode(stil, e);
        const uint16_t naechster = naechster_glyphencode(stil, e);
        if (aktuell & glyphe_ende) {
            e = 12; // the period starts again without advancing
        } else {
            glyphe_zeichnen(c, aktuell, vorher, naechster, mitte, v, U, farbe);
            pos += zweiU;
        }
        e = e >= 12 ? 1 : e + 1;
    }
}

// Pseudo-random integers 0..a − 1, seeded from the clock on every call of a freehand routine.
struct Wackler {
    std::minstd_rand gen{GetTickCount() | 1u};
    int64_t a;
    explicit Wackler(int64_t amplitude) : a(std::max<int64_t>(amplitude, 1)) {}
    int64_t operator()() { return int64_t(uint64_t(gen()) % uint64_t(a)); }
};

struct Punktsicherung {
    std::vector<double> x, y;
    uint16_t anzahl = 0;
};

// The point list entries 0..punktanzahl (the copy of the last point included).
void punkte_sichern(Punktsicherung &s)
{
    s.anzahl = punktanzahl;
    const size_t n = std::min({size_t(punktanzahl) + 1, punktlistex.size(), punktlistey.size()});
    s.x.assign(punktlistex.begin(), punktlistex.begin() + std::ptrdiff_t(n));
    s.y.assign(punktlistey.begin(), punktlistey.begin() + std::ptrdiff_t(n));
}

void punkte_zurueck(const Punktsicherung &s)
{
    std::copy(s.x.begin(), s.x.end(), punktlistex.begin());
    std::copy(s.y.begin(), s.y.end(), punktlistey.begin());
    punktanzahl = s.anzahl;
}

// The freehand window allows 0..100; a drawing file may bring anything.
double auslenkungsfaktor()
{
    return std::isfinite(freihandauslenkungsfaktor) ? std::clamp(freihandauslenkungsfaktor, 0.0, 100.0) : 0.0;
}

bool endlich(std::initializer_list<double> werte)
{
    for (const double w : werte)
        if (!std::isfinite(w))
            return false;
    return true;
}

// A circumference that fits the integers of the canvas.
bool radien_brauchbar(double rx, double ry)
{
    return std::fabs(rx) < koordinatengrenze && std::fabs(ry) < koordinatengrenze;
}

void pinsel_bitmap_2(TCanvas &c, TPenStyle &stil, TPenMode &modus)
{
    c.Brush.Bitmap = bitmap_2();
    stil = c.Pen.Style;
    modus = c.Pen.Mode;
    c.Pen.Style = psClear;
    c.Pen.Mode = pmCopy;
}

// The corners of the dots of one dotted line or arc, kept so that a render allocates nothing
// per element; handed to the canvas in bundles of at most tupfenbuendel.
constexpr size_t tupfenbuendel = 4096;

std::vector<TPoint> &tupfenecken()
{
    static std::vector<TPoint> ecken;
    ecken.clear();
    return ecken;
}

void pinsel_zurueck(TCanvas &c, TPenStyle stil, TPenMode modus)
{
    c.Pen.Style = stil;
    c.Pen.Mode = modus;
    c.Brush.Bitmap = QImage();
}

} // namespace

const QImage &bitmap_2()
{
    static const QImage bild = [] {
        const QRgb W = qRgb(255, 255, 255), K = qRgb(0, 0, 0), O = qRgb(32, 32, 0),
                   D = qRgb(64, 64, 0), B = qRgb(96, 96, 255);
        const QRgb zeilen[8][8] = {
            {W, O, W, O, W, W, O, W}, {W, B, O, O, O, O, O, W}, {O, O, B, O, O, O, O, O},
            {O, K, B, D, K, O, O, W}, {W, W, O, O, O, O, K, O}, {O, O, W, K, K, W, O, W},
            {W, O, K, W, O, O, W, W}, {W, O, W, O, W, O, W, D},
        };
        QImage b(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                b.setPixel(x, y, zeilen[y][x]);
        return b;
    }();
    return bild;
}

void musterlinie_zeichnen(TCanvas &c, uint8_t stift, double x1, double y1, double x2, double y2,
                          int16_t stil, TColor farbe)
{
    if (!endlich({x1, y1, x2, y2}))
        return;
    if (std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)}) > koordinatengrenze &&
        !streckeclip(x1, y1, x2, y2, -koordinatengrenze, -koordinatengrenze, koordinatengrenze,
                     koordinatengrenze))
        return;

    const int32_t W = std::max<int32_t>(musterstiftbreite(stift, stil), 1);
    const TPoint A{pixel(x1), pixel(y1)}, B{pixel(x2), pixel(y2)};
    stift_setzen(c, farbe, W);
    if (A == B) {
        c.MoveTo(A.x, A.y);
        c.LineTo(A.x + 1, A.y + 1);
    }

    if (stil == 1 || (stil >= 50 && stil <= 69)) {
        const bool hilfslinie = stil != 1;
        if (hilfslinie) {
            c.Pen.Style = hilfslinienstil(stil, c.Pen.Style);
            c.Brush.Style = bsClear;
            c.Pen.Mode = pmCopy;
        }
        const TPoint p[2] = {A, B};
        c.Polyline(p, 2);
        if (hilfslinie) {
            c.Brush.Style = bsSolid;
            c.Pen.Style = psSolid;
        }
    } else if (stil == 10 || stil == 41 || stil == 42) {
        freihandlinie_zeichnen(c, stift, x1, y1, x2, y2, uint8_t(stil), farbe);
    } else if (stil == 11) {
        bitmaplinie_zeichnen(c, W, x1, y1, x2, y2);
    } else if (ist_glyphenstil(stil)) {
        double ux, uy, a;
        richtungsvektor(x1, y1, x2, y2, ux, uy, a);
        glyphenlinie_zeichnen(c, stift, stil, a, ux, uy, A, B, W, farbe);
    } else if ((stil >= 2 && stil <= 9) || (stil >= 70 && stil <= 90)) {
        double dx, dy, a;
        richtungsvektor(x1, y1, x2, y2, dx, dy, a);
        strichmuster_zeichnen(c, stift, stil, A, B, dx, dy, W);
    }
}

void freihandlinie_zeichnen(TCanvas &c, uint8_t stift, double x1, double y1, double x2,
                            double y2, uint8_t stil, TColor farbe)
{
    if (!endlich({x1, y1, x2, y2}))
        return;
    static Punktsicherung sicherung;
    punkte_sichern(sicherung);

    const TPoint A{pixel(x1), pixel(y1)}, B{pixel(x2), pixel(y2)};
    double dx, dy, a;
    richtungsvektor(A.x, A.y, B.x, B.y, dx, dy, a);
    const double len = double(Round(std::hypot(x1 - x2, y1 - y2)));
    const double faktor = auslenkungsfaktor();
    int64_t amplitude;
    if (stil == 41)
        amplitude = Round(len / 100.0 * 3.0);
    else if (stil == 42)
        amplitude = Round(len / 100.0 * 7.0);
    else
        amplitude = Round(faktor * len / 100.0);
    Wackler wackeln(amplitude);

    // The window allows 0..100 bends, which keeps the points far below the curve's limit.
    int64_t biegungen = 10;
    if (stil != 41 && stil != 42)
        biegungen = std::isfinite(freihandauslenkungen) ? std::clamp<int64_t>(Round(freihandauslenkungen), 0, 100) : 0;
    const double schritt = len / double(biegungen + 1);

    const double zp = renderpixelgroesse();
    double ueberstand = 0;
    if (stil == 41)
        ueberstand = 5.0 / zp;
    else if (stil == 42)
        ueberstand = 10.0 / zp;
    else if (freihandueberstandrelativ != 0)
        ueberstand = freihandueberstand != 0 ? len / freihandueberstand : 0.0; // divisor 0: none
    else
        ueberstand = freihandueberstand / zp;
    if (!std::isfinite(ueberstand))
        ueberstand = 0;

    const int32_t n = int32_t(biegungen + 4);
    punktliste_platz(size_t(n) + 1);
    auto setzen = [&](int32_t k, double x, double y) {
        const int64_t r = wackeln();
        punktlistex[size_t(k)] = double(Round(x) + r);
        punktlistey[size_t(k)] = double(Round(y) - r);
    };
    setzen(0, A.x - ueberstand * dx, A.y - ueberstand * dy);
    for (int32_t i = 0; i <= biegungen + 1; ++i)
        setzen(i + 1, A.x + i * schritt * dx, A.y + i * schritt * dy);
    setzen(n - 1, B.x + ueberstand * dx, B.y + ueberstand * dy);
    punktanzahl = uint16_t(n);

    kurvenglaettung = freihandschnell == 1 ? 0 : 1;
    polygon_zeichnen(c, n, n, stift, 0, farbe, QString(), 0, 0, 0, 0);
    kurvenglaettung = 1;
    punkte_zurueck(sicherung);
}

void bitmaplinie_zeichnen(TCanvas &c, int32_t durchmesser, double x1, double y1, double x2,
                          double y2)
{
    if (!endlich({x1, y1, x2, y2}))
        return;
    TPenStyle stil;
    TPenMode modus;
    pinsel_bitmap_2(c, stil, modus);
    const int32_t D = std::max<int32_t>(durchmesser, 2);
    const int64_t len = Round(std::hypot(x1 - x2, y1 - y2));
    const int64_t k = (len / D) * 2;
    const double halb = D / 2.0;
    double dx, dy, a;
    richtungsvektor(x1, y1, x2, y2, dx, dy, a);
    const double X1 = double(pixel(x1)), Y1 = double(pixel(y1));
    int64_t von = 0, bis = k;
    double l, o, r, u;
    if (sichtbereich(c, D + 2.0, l, o, r, u)) {
        double t0, t1;
        if (!strecke_im_rechteck(X1, Y1, dx, dy, double(len), l, o, r, u, t0, t1)) {
            pinsel_zurueck(c, stil, modus);
            return;
        }
        von = std::max<int64_t>(0, int64_t(std::floor(t0 / halb)) - 1);
        bis = std::min<int64_t>(k, int64_t(std::ceil(t1 / halb)) + 1);
    }
    std::vector<TPoint> &ecken = tupfenecken();
    for (int64_t i = von; i <= bis; ++i) {
        const double pos = double(i) * halb;
        ecken.push_back(TPoint{pixel(pos * dx + X1 - halb), pixel(pos * dy + Y1 - halb)});
        if (ecken.size() == tupfenbuendel) {
            c.Ellipsen(ecken, D);
            ecken.clear();
        }
    }
    c.Ellipsen(ecken, D);
    pinsel_zurueck(c, stil, modus);
}

void freihandbogen_zeichnen(TCanvas &c, uint8_t stift, double cx, double cy, double rx,
                            double ry, float start, float ende, float drehung, uint8_t stil,
                            TColor farbe)
{
    if (!endlich({cx, cy, rx, ry, double(drehung)}) || !bogenwinkel_pruefen(start, ende) ||
        !radien_brauchbar(rx, ry))
        return;
    const double K = (rx + ry) / 2.0 / 100.0;
    int64_t amplitude;
    if (stil == 41)
        amplitude = Round(K * 3.0);
    else if (stil == 42)
        amplitude = Round(K * 7.0);
    else
        amplitude = Round(K * auslenkungsfaktor());
    Wackler wackeln(amplitude);

    const double CX = double(pixel(cx)), CY = double(pixel(cy));
    const double RX = double(pixel(rx)), RY = double(pixel(ry));
    auto punkt = [&](double t) {
        double x, y;
        bogenpunkt(CX, CY, RX, RY, t, drehung, x, y);
        return TPoint{pixel(x), pixel(y)};
    };
    // At most 41 points for a full turn.
    punktliste_platz(64);
    int32_t n = 0;
    auto anhaengen = [&](TPoint q) {
        const int64_t r = wackeln();
        punktlistex[size_t(n)] = double(q.x + r);
        punktlistey[size_t(n)] = double(q.y - r);
        ++n;
    };
    double t = start;
    TPoint gemerkt = punkt(t);
    while (double(ende) - 9.0 > t) {
        t += 9.0;
        const TPoint q = punkt(t);
        if (q != gemerkt) {
            anhaengen(q);
            gemerkt = q;
        }
    }
    anhaengen(punkt(ende));
    punktanzahl = uint16_t(n);
    kurvenglaettung = freihandschnell == 1 ? 0 : 1;
    polygon_zeichnen(c, n, n - 1, stift, 0, farbe, QString(), 0, 0, 0, 0);
    kurvenglaettung = 1;
}

void bitmapbogen_zeichnen(TCanvas &c, int32_t durchmesser, double cx, double cy, double rx,
                          double ry, float start, float ende, float drehung)
{
    if (!endlich({cx, cy, rx, ry, double(drehung)}) || !bogenwinkel_pruefen(start, ende) ||
        !radien_brauchbar(rx, ry))
        return;
    TPenStyle stil;
    TPenMode modus;
    pinsel_bitmap_2(c, stil, modus);
    const double CX = double(pixel(cx)), CY = double(pixel(cy));
    const double RX = double(pixel(rx)), RY = double(pixel(ry));
    const double umfang = (std::fabs(RX) + std::fabs(RY)) * std::numbers::pi;
    double schritt = umfang < 1 ? 360.0 : 360.0 / umfang;
    schritt = std::clamp(schritt, 1.0, 20.0);
    auto punkt = [&](double t) {
        double x, y;
        bogenpunkt(CX, CY, RX, RY, t, drehung, x, y);
        return TPoint{pixel(x), pixel(y)};
    };
    std::vector<TPoint> &ecken = tupfenecken();
    double t = start;
    TPoint letzter = punkt(t);
    while (double(ende) - schritt > t) {
        t += schritt;
        const TPoint q = punkt(t);
        if (q != letzter) {
            ecken.push_back(q);
            letzter = q;
        }
    }
    ecken.push_back(punkt(ende));
    c.Ellipsen(ecken, durchmesser);
    pinsel_zurueck(c, stil, modus);
}
