// Dimensions and line-end symbols for the DXF converter: each visible part becomes a line, arc
// or one-line text record. Numbers are measured in the dimension's font as the screen measures
// them (a font of the text height × 1.57 × 100 pixels, widths divided by 100), so that the
// converted drawing lays its numbers out as the program does.
#include "exchange/rwazerlegen.h"
#include "exchange/asciiausgabe.h"

#include "kernel/bruchtext.h"
#include "kernel/ansicht.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/exportzustand.h"
#include "kernel/geometrie.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/speicheroptionen.h"
#include "kernel/stifte.h"
#include "kernel/zahlentext.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "render/fuellung.h"
#include "render/linienenden.h"
#include "render/masstext.h"
#include "render/renderer.h"
#include "render/schraffurzeichnen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

using P = TRwaPunkt;

// Component-wise vector arithmetic on TRwaPunkt, so the geometry below can be written as vector
// formulas such as M + k·e(w).
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(double k, P a) { return {k * a.x, k * a.y}; }

// Degrees-to-radians factor; every angle in this file is held in degrees and is only converted at
// the trigonometric calls.
constexpr double grad = std::numbers::pi / 180;

// Unit vector of direction w: y grows downwards.
P e(double w) { return {std::cos(w * grad), -std::sin(w * grad)}; }
// Rounds through the platform Round but returns a double so it mixes with the arithmetic around
// it; the point overload rounds both coordinates.
double rnd(double w) { return double(Round(w)); }
P rnd(P p) { return {rnd(p.x), rnd(p.y)}; }
// To 1/100 of a unit.
P hundertstel(P p) { return {rnd(p.x * 100) / 100, rnd(p.y * 100) / 100}; }
// Rounds to four decimals, e.g. 1.234567 becomes 1.2346; the pen-line, text and arc writers pass
// their record coordinates through it.
double vier(double w) { return std::round(w * 10000) / 10000; }
// Forwards to the global richtung; the qualified call is needed so this overload does not call
// itself.
float richtung(P a, P b) { return ::richtung(a.x, a.y, b.x, b.y); }
double abstand(P a, P b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Output that asciilinie_schreiben writes to; while it is null, those calls write nothing.
TRwaAusgabe *offen = nullptr;

// The hatch renderer's pieces become line records of the file being written.
struct Schraffurlinien : TSchraffurausgabe {
    // Passes each hatch segment with its pen, style and colour to asciilinie_schreiben, which
    // writes it into offen.
    void linie(uint8_t stift, int16_t stil, TColor farbe, double x1, double y1, double x2,
               double y2) override
    {
        asciilinie_schreiben(stift, stil, farbe, x1, y1, x2, y2);
    }
};

// Keeps offen and the hatch renderer's sink in step: a non-null output hooks the static
// Schraffurlinien, and null unhooks both. The static object lives for the whole program, so the
// stored pointer stays valid.
void offen_setzen(TRwaAusgabe *a)
{
    static Schraffurlinien schraffurlinien;
    offen = a;
    schraffurausgabe = a ? &schraffurlinien : nullptr;
}

// Uses the output's own measuring canvas when one is set, and otherwise a single shared recording
// canvas.
TCanvas &messcanvas(TRwaAusgabe &a)
{
    static TRecordingCanvas eigen;
    return a.messcanvas ? *a.messcanvas : eigen;
}

struct Groesse {
    double w = 0, h = 0; // pixels
};

// Text t in the dimension font of hoehe pixels, the style bits 1 bold, 2 italic, 4 underlined.
Groesse messen(TRwaAusgabe &a, const QString &t, int64_t hoehe, int32_t escapement, uint8_t stil = 0)
{
    TCanvas &c = messcanvas(a);
    // The canvas font is saved here and put back after measuring, so measuring never changes the
    // font used for later drawing.
    const TFont alt = c.Font;
    TLogFont lf;
    // A negative lfHeight asks for the character height, as in GDI; the clamp keeps zero or huge
    // heights within 1 to 1,000,000 pixels.
    lf.lfHeight = -int32_t(std::clamp<int64_t>(hoehe, 1, 1000000));
    // Escapement and orientation are in tenths of a degree, so 45.5° arrives as 455.
    lf.lfEscapement = escapement;
    lf.lfOrientation = escapement;
    lf.lfWeight = (stil & 1) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (stil & 2) ? 1 : 0;
    lf.lfUnderline = (stil & 4) ? 1 : 0;
    // Cut to 31 characters, the most a LOGFONT face name holds before its terminator.
    lf.lfFaceName = objektmassschrift.left(31);
    c.Font.Assign(lf);
    const TSize s = c.TextExtent(t);
    c.Font = alt;
    return {double(s.cx), double(s.cy)};
}

// The canvas's own font, as some widths are taken.
double eigenbreite(TRwaAusgabe &a, const QString &t) { return t.isEmpty() ? 0 : messcanvas(a).TextWidth(t); }

// v × 10000 with exactly n decimals and a point; other n give nothing.
QString festtext(int64_t v, uint8_t n) { return n <= 3 ? massdezimaltext(v, n, false) : QString(); }

// Returns a copy of t with its decimal separator changed by dezimaltrenner_angleichen.
QString systemtrenner(QString t)
{
    dezimaltrenner_angleichen(t);
    return t;
}

const QString gradsymbol = QString(QChar(0xBA));

// Goes through asciistiftlinie_schreiben, so the line takes the element's style and is rounded to
// four decimals.
void linie(TRwaAusgabe &a, uint8_t stift, P p, P q) { asciistiftlinie_schreiben(a, stift, p.x, p.y, q.x, q.y); }

void text(TRwaAusgabe &a, const QString &t, P p, double hoehe, double winkel)
{
    asciitext_schreiben(a, t, objektmassschrift, p.x, p.y, hoehe, winkel);
}

// Equal radii, no rotation, no hatch and an open outline always give asciibogen_schreiben's 'B'
// arc record and no polyline.
void kreisbogen(TRwaAusgabe &a, uint8_t stift, P m, double r, double start, double ende, int32_t farbe)
{
    asciibogen_schreiben(a, stift, false, m.x, m.y, r, r, start, ende, 0, QString(), farbe, farbe, false);
}

// An arc broken around the number (position on the line) or whole.
void massbogen(TRwaAusgabe &a, uint8_t stift, P m, double rho, double V, float a1, float a2, float mu,
               bool gedreht, double w, double wt, int32_t farbe)
{
    // The arc is only split when the number sits on the line (position 1) and the bisector mu lies
    // strictly inside the arc.
    if (objektmasszahlposition == 1 && a1 < mu && mu < a2) {
        // lambda is the arc length of one degree at radius V, so dividing widths by it turns them
        // into degrees. Example: V = 57.3 gives lambda ≈ 1, so w = 10 leaves a gap of 6° on each
        // side of mu. The floor of 1 keeps gaps from growing without bound on small radii.
        double lambda = 2 * std::numbers::pi * std::abs(V) / 360;
        if (lambda < 1)
            lambda = 1;
        const double g1 = std::max(0.0, 0.6 * w / lambda), g2 = std::max(0.0, 0.6 * wt / lambda);
        double gs = mu - g1, ge = mu + g1;
        // The tolerance width widens the gap only on the side where the tolerance stands: after mu
        // for turned text, before mu otherwise.
        if (gedreht)
            ge += g2;
        else
            gs -= g2;
        kreisbogen(a, stift, m, rho, a1, gs, farbe);
        kreisbogen(a, stift, m, rho, ge, a2, farbe);
    } else {
        kreisbogen(a, stift, m, rho, a1, a2, farbe);
    }
}

// The number of an arc-shaped dimension: across the bisector mu, centred on it at the radius R
// round the centre m, in the font of the text height × 1.38 × 100 pixels.
struct Bogenzahl {
    // Width and height of the number, measured in pixels, divided by 100 and rounded.
    double w = 0, h = 0; // whole units
    float richtung = 0;  // of the text, before the reduction below 360
    bool gedreht = false;
};
// Writes the number as one text record and returns its size, its turn and its unreduced direction,
// which callers reuse for the tolerance texts and the arc gap.
Bogenzahl bogenzahl_schreiben(TRwaAusgabe &a, const QString &T, P m, double R, float mu)
{
    Bogenzahl b;
    // The text runs at right angles to the bisector: mu + 270 equals mu − 90 modulo 360. Example:
    // mu = 45 gives 315.
    b.richtung = mu + 270;
    if (b.richtung > 360)
        b.richtung -= 360;
    // Directions strictly between 90 and 270 would read upside down, so they get another 180.
    // Example: mu = 200 gives 110, which is turned to 290.
    b.gedreht = b.richtung > 90 && b.richtung < 270;
    if (b.gedreht)
        b.richtung += 180;
    // Escapement in tenths of a degree. It is reduced below 3600 only after measuring, so the font
    // is created with the unreduced angle.
    int32_t E = int32_t(Round(b.richtung * 10.0));
    const Groesse z = messen(a, T, Round(objektmasstexthoehe * 1.38 * 100), E, objektmasstextstil);
    b.w = rnd(z.w / 100);
    b.h = rnd(z.h / 100);
    const double h = b.h;
    const uint8_t pos = objektmasszahlposition;
    // k is the radial distance of the text anchor: 1.1 heights beyond the radius at position 0,
    // half a height at position 1, 0.1 height inside otherwise. Turned text reads the other way,
    // so its offsets change sign.
    const double k = pos == 0 ? (b.gedreht ? R - 1.1 * h : R + 1.1 * h)
                              : (pos == 1 ? (b.gedreht ? R - 0.5 * h : R + 0.5 * h) : (b.gedreht ? R + 0.1 * h : R - 0.1 * h));
    const P c = rnd(m);
    // Point on the bisector at distance k from the rounded centre; the sine is subtracted because
    // y grows downwards.
    const P B{rnd(c.x + k * std::cos(mu * grad)), rnd(c.y - k * std::sin(mu * grad))};
    // Moves half the text width along the tangent mu − 90, so the text is centred on the bisector;
    // the sign flips for turned text.
    const P A = b.gedreht ? rnd(B + (b.w / 2) * e(mu - 90)) : rnd(B - (b.w / 2) * e(mu - 90));
    if (E > 3600)
        E -= 3600;
    text(a, T, A, objektmasstexthoehe, E / 10.0);
    return b;
}

} // namespace

// Appends a record holding only a type letter and one value.
void TRwaAusgabe::satz(char art, int32_t wert)
{
    TRwaSatz s;
    s.art = art;
    s.wert = wert;
    d.saetze.push_back(std::move(s));
}

// Writes a 'C' record only when the colour differs from the last one written; the pen ('P') and
// style ('S') writers below cache the same way.
void TRwaAusgabe::farbe(int32_t f)
{
    if (f != geschriebenefarbe) {
        satz('C', f);
        geschriebenefarbe = f;
    }
}

void TRwaAusgabe::stift(int s)
{
    if (s != geschriebenerstift) {
        satz('P', s);
        geschriebenerstift = s;
    }
}

// In export mode the written value passes through stil_export, but the cache keeps the unmapped
// style, so repeated calls still compare like with like.
void TRwaAusgabe::stil(int16_t s)
{
    if (s != geschriebenerstil) {
        satz('S', exportmodus ? stil_export(s) : s);
        geschriebenerstil = s;
    }
}

// Sets the caches to -1 and 127, so the next colour, pen or style call writes its record again
// whenever the real value differs from these.
void TRwaAusgabe::caches_zuruecksetzen()
{
    geschriebenefarbe = -1;
    geschriebenerstift = 127;
    geschriebenerstil = 127;
}

// Maps the styles 51–55 and 61–65 pairwise onto 1, 2, 3, 7 and 9 (64 becomes 7, for example); any
// other style passes through unchanged.
int16_t stil_export(int16_t s)
{
    switch (s) {
    case 51: case 61: return 1;
    case 52: case 62: return 2;
    case 53: case 63: return 3;
    case 54: case 64: return 7;
    case 55: case 65: return 9;
    default: return s;
    }
}

void rwaausgabe_setzen(TRwaAusgabe *a) { offen_setzen(a); }

// Does nothing while no output is open. Pen, style and colour are set through the caches, and the
// coordinates are written without four-decimal rounding.
void asciilinie_schreiben(uint8_t stift, int16_t stil, TColor farbe, double x1, double y1, double x2,
                          double y2)
{
    if (!offen)
        return;
    offen->stift(stift);
    offen->stil(stil);
    offen->farbe(farbe);
    asciistrecke_schreiben(*offen, x1, y1, x2, y2);
}

// Sets the pen and the element's style but no colour, then writes the coordinates rounded to four
// decimals.
void asciistiftlinie_schreiben(TRwaAusgabe &a, uint8_t stift, double x1, double y1, double x2, double y2)
{
    a.stift(stift);
    a.stil(a.elementstil);
    asciistrecke_schreiben(a, vier(x1), vier(y1), vier(x2), vier(y2));
}

// Writes a bare 'L' record without touching pen, style or colour.
void asciistrecke_schreiben(TRwaAusgabe &a, double x1, double y1, double x2, double y2)
{
    TRwaSatz s;
    s.art = 'L';
    s.z = {x1, y1, x2, y2};
    a.d.saetze.push_back(std::move(s));
}

void asciitext_schreiben(TRwaAusgabe &a, const QString &text, const QString &schrift, double x, double y,
                         double hoehe, double winkel)
{
    // In export mode the anchor is moved by the angle: x by sin(w)·h, y by
    // sin(w/2)·(sin(w/2)+1)·h. Example: w = 0 moves nothing; w = 90 moves x by h and y by about
    // 1.207h.
    if (a.exportmodus) {
        const double s = std::sin(winkel / 2 * grad);
        x += std::sin(winkel * grad) * hoehe;
        y -= s * (s + 1) * hoehe;
    }
    TRwaSatz s;
    s.art = 'D';
    s.z = {vier(x), vier(y), vier(hoehe), 1000, vier(winkel)};
    s.schrift = schrift;
    s.ganz = {0};
    // The format string holds one '0' for each character of the text and is kept exactly as long
    // as the text.
    QString t = text, f(text.size(), QLatin1Char('0'));
    // In export mode a text made only of "G" gets a trailing space, and a matching format
    // character keeps both strings aligned.
    if (a.exportmodus && t == QLatin1String("G")) {
        t += QLatin1Char(' ');
        f += QLatin1Char('0');
    }
    // Carriage returns are taken out of the text and the format together, so their characters
    // still pair up in the single line stored.
    wagenruecklaeufe_entfernen(t, f);
    s.zeilen.emplace_back(t, f);
    a.d.saetze.push_back(std::move(s));
}

// Walks backwards, so a removal never shifts characters that are still to be visited; the format
// only loses a character where it is long enough to have one.
void wagenruecklaeufe_entfernen(QString &text, QString &format)
{
    for (qsizetype c = text.size() - 1; c >= 0; --c)
        if (text[c] == QLatin1Char('\r')) {
            text.remove(c, 1);
            if (c < format.size())
                format.remove(c, 1);
        }
}

void asciischraffur_schreiben(TRwaAusgabe &a, int32_t anzahl, uint8_t stift, TColor farbe, const QString &schraffur)
{
    // The hatch lines span the target: here the sheet, or the shape where it reaches beyond.
    double rechts = blattbreite, unten = blatthoehe;
    // The bound on the list size stops reads past the shared point lists when anzahl is larger
    // than they are.
    for (int32_t k = 0; k < anzahl && size_t(k) < punktlistex.size(); ++k) {
        rechts = std::max(rechts, punktlistex[size_t(k)]);
        unten = std::max(unten, punktlistey[size_t(k)]);
    }
    // The preview size is widened to cover the shape plus one unit, capped at 2e9 so it fits an
    // int32; the old values are put back once the hatch is drawn.
    const int32_t breite = std::exchange(schraffurvorschaubreite, int32_t(std::min(std::ceil(rechts) + 1, 2.0e9)));
    const int32_t hoehe = std::exchange(schraffurvorschauhoehe, int32_t(std::min(std::ceil(unten) + 1, 2.0e9)));
    // Exported whether or not the screen shows hatches.
    TRwaAusgabe *vorher = offen;
    // Makes a the open output for the length of the hatch, so the renderer's lines reach this file
    // through Schraffurlinien; the previous output is restored afterwards.
    offen_setzen(&a);
    const uint8_t lief = std::exchange(exportlaeuft, uint8_t(1));
    // The hatch is drawn onto the measuring canvas; only the line records produced on the way
    // matter here.
    fuellung_zeichnen(messcanvas(a), anzahl, stift, -101, farbe, schraffur, 0, farbe, 0);
    exportlaeuft = lief;
    offen_setzen(vorher);
    schraffurvorschaubreite = breite;
    schraffurvorschauhoehe = hoehe;
}

void asciibogen_schreiben(TRwaAusgabe &a, uint8_t stift, bool geschlossen, double cx, double cy, double rx,
                          double ry, double start, double ende, double drehung, const QString &schraffur,
                          int32_t farbe, int32_t fuellfarbe, bool mitrand)
{
    (void)fuellfarbe; // the converter takes fills from the hatch lines alone
    a.stift(stift);
    a.stil(a.elementstil);
    // Only unrotated arcs with equal radii can be stored as a 'B' record; any other arc becomes an
    // 'F' point list.
    const bool geschrieben = std::abs(rx - ry) < 0.00001 && drehung == 0;
    // An outline is wanted when there is no hatch or when mitrand asks for the border as well.
    const bool umriss = schraffur.isEmpty() || mitrand;
    if (geschrieben && umriss) {
        TRwaSatz s;
        s.art = 'B';
        s.z = {vier(cx), vier(cy), vier(rx), vier(ry), vier(start), vier(ende), vier(drehung)};
        a.d.saetze.push_back(std::move(s));
    }
    const double r = drehung * grad;
    // Point at angle t on the ellipse, rotated by drehung around the centre, with y growing
    // downwards.
    auto punkt = [&](double t) {
        const double u = std::cos(t * grad) * rx, v = -std::sin(t * grad) * ry;
        return P{cx + std::cos(r) * u + std::sin(r) * v, cy + std::cos(r) * v - std::sin(r) * u};
    };
    const P mitte{cx, cy};
    const double bogen = ende - start;
    const bool voll = bogen == 360;
    std::vector<P> p;
    // A closed arc that is not a full turn is a pie slice: its point list starts at the centre,
    // and a written arc gets a radial 'L' record to its start.
    if (geschlossen && !voll) {
        p.push_back(mitte);
        if (geschrieben && umriss) {
            const P s = punkt(start);
            asciistrecke_schreiben(a, cx, cy, s.x, s.y);
        }
    }
    p.push_back(punkt(start));
    // The step gives at most 9, 18, 27 or 36 segments by arc size. Example: 90° falls in the
    // second band, so the step is 5°; 360° gives 10°.
    double schritt = bogen < 90 ? bogen / 9 : (bogen < 180 ? bogen / 18 : (bogen < 270 ? bogen / 27 : bogen / 36));
    // Ten times finer arcs take ten times the points.
    int hoechstens = 360;
    if (boegenhochaufgeloest == 1) {
        schritt /= 10;
        hoechstens = 3600;
    }
    // The loop stops one step short of ende, so no inner point lands right on the end point added
    // next. Example: 0° to 90° at step 5° adds 5° to 80°, then 90°. hoechstens caps the number of
    // inner points.
    for (int k = 1; k <= hoechstens && schritt > 0 && start + k * schritt < ende - schritt; ++k)
        p.push_back(punkt(start + k * schritt));
    p.push_back(punkt(ende));
    // Closing points are only added when a border or a hatch is drawn; otherwise the point list
    // stays open.
    if (mitrand || !schraffur.isEmpty()) {
        if (geschlossen && !voll) {
            p.push_back(mitte);
            if (geschrieben && umriss) {
                const P s = punkt(ende);
                asciistrecke_schreiben(a, s.x, s.y, cx, cy);
            }
        } else if (geschlossen || voll) {
            p.push_back(p.front());
        }
    }
    // A written 'B' arc needs no point list; every other arc is stored as an 'F' record of
    // four-decimal points.
    if (!geschrieben) {
        TRwaSatz s;
        s.art = 'F';
        for (const P &q : p)
            s.punkte.push_back({vier(q.x), vier(q.y)});
        a.d.saetze.push_back(std::move(s));
    }
    // Hatches are only exported when the option is 1 and the points fit within rwa_hoechstpunkte;
    // they are copied into the shared point lists that asciischraffur_schreiben reads.
    if (!schraffur.isEmpty() && exportmitschraffuren == 1 && p.size() <= size_t(rwa_hoechstpunkte)) {
        punktliste_platz(p.size());
        for (size_t k = 0; k < p.size(); ++k) {
            punktlistex[k] = p[k].x;
            punktlistey[k] = p[k].y;
        }
        asciischraffur_schreiben(a, int32_t(p.size()), stift, TColor(farbe), schraffur);
    }
    // Forces the next element to write its pen, style and colour records anew.
    a.caches_zuruecksetzen();
}

void asciibegrenzung_schreiben(TRwaAusgabe &a, uint8_t art, double x, double y, double winkel, double groesse)
{
    // Callers pass the position in hundredths of a unit; the size stays in whole units.
    x /= 100;
    y /= 100;
    const double s = groesse, w = winkel * grad;
    const P spitze{x, y};
    switch (art) {
    // Closed arrowhead: its tip lies at the point, its base lies s along the angle and reaches s/4
    // to each side of the line.
    case 0: {
        const P p{x + s * std::cos(w), y - s * std::sin(w)};
        const P q = p + (s / 4) * P{-std::sin(w), -std::cos(w)};
        const P r = p + (s / 4) * P{std::sin(w), std::cos(w)};
        linie(a, objektstift, q, spitze);
        linie(a, objektstift, spitze, r);
        linie(a, objektstift, r, q);
        break;
    }
    // A stroke of length s centred on the point, turned 45° from the angle.
    case 1: {
        const double r = w - 45 * grad;
        linie(a, objektstift, P{x + std::sin(r) * s / 2, y + std::cos(r) * s / 2},
              P{x - std::sin(r) * s / 2, y - std::cos(r) * s / 2});
        break;
    }
    // A full circle of diameter s around the point.
    case 2:
        asciibogen_schreiben(a, objektstift, false, x, y, s / 2, s / 2, 0, 360, 0, QString(), 0, 0, false);
        break;
    default: break;
    }
}

// Turns a linear dimension into line and text records. p1 and p2 end the dimension line, p3 and p4
// are the measured points whose distance gives the number.
void asciibemassung_zerlegen(TRwaAusgabe &a, uint8_t art, P p1, P p2, P p3, P p4, int32_t farbe, double massstab)
{
    const double K = objektmassueberstand, U = objekthilfslinienueberstand, G = objekthilfslinienlaenge;
    const double b = objektbegrenzungsgroesse;
    const uint8_t stift = objektstift, bstift = objektbegrenzungsstift;
    const double d = abstand(p1, p2);
    const P M = 0.5 * (p1 + p2);
    const float a0 = richtung(p1, p2);
    // A number position stored for the dimension means manual placement: all lines are drawn
    // first, and the function returns once the texts are written.
    const bool manuell = masszahlortx != 0 || masszahlorty != 0;
    const P Q{masszahlortx, masszahlorty};

    // Extension line from p toward q: it overhangs by U behind p and runs G toward q. When p and q
    // coincide, it is drawn at right angles to the dimension line instead.
    auto hilfslinie = [&](P p, P q) {
        float phi = a0;
        if (p.x != q.x || p.y != q.y) {
            phi = richtung(p, q);
            linie(a, stift, p + U * e(phi + 180), p + G * e(phi));
        } else {
            linie(a, stift, p + U * e(phi - 90), p + G * e(phi + 90));
        }
    };
    auto ueberstaende = [&] {
        linie(a, stift, p1 + K * e(a0 + 180), p1);
        linie(a, stift, p2 + K * e(a0), p2);
    };

    if (manuell) {
        linie(a, stift, p1, p2);
        if (K > 0 && art != 6)
            ueberstaende();
        hilfslinie(p1, p3);
        hilfslinie(p2, p4);
    }

    // The number.
    QString T;
    if (!eingabetext.isEmpty()) {
        T = eingabetext;
    } else {
        // The value is held ×10000 as a fixed-point number. Example: 12.5 units becomes 125000,
        // which reads "12.50" with two decimals. Units from 5 upwards take the fraction text
        // unless English decimals are chosen.
        const int64_t v = Round(abstand(p3, p4) * einheitenfaktor * massstab * 10000);
        if (einheit < 5 || objektenglischdezimal != 0)
            T = festtext(v, massnachkommastellen);
        else
            bruchtext(T, v);
        // Each prefix is put in front of the ones before it, so with all options set a diameter
        // reads "~ØD12.50".
        if (art == 6 && objektradiusbuchstabe != 0)
            T.prepend(QLatin1Char('R'));
        if (art == 5 && objektdurchmesserbuchstabe != 0)
            T.prepend(QLatin1Char('D'));
        if (art == 5 && objektdurchmessersymbol != 0)
            T.prepend(QChar(0xD8));
        if (objekttildezeichen != 0)
            T.prepend(QLatin1Char('~'));
        if (objektmasseinheitanzeigen != 0)
            T += QLatin1Char(' ') + einheitenname;
    }
    // Directions strictly between 91 and 271 get 180 more, so the number never reads upside down;
    // 180 becomes 360.
    const float a_ = a0 > 91 && a0 < 271 ? a0 + 180 : a0;
    const P u = e(a_), n = e(a_ + 90);
    const int32_t esc = int32_t(Round(a_ * 10.0));
    const Groesse z = messen(a, T, Round(objektmasstexthoehe * 1.57 * 100), esc);
    const double w = z.w / 100, h = z.h / 100;
    const uint8_t bart = objektmassbegrenzungsart;
    // The number stays centred when the option is off or when it fits between the terminators.
    // Example with arrowheads: d = 50, b = 5, w = 30 gives 50 − 15 = 35 > 30, so it stays centred.
    const bool mittig = objektplatzmangelrechts == 0 || (bart == 0 && d - 3 * b > w) || (bart != 0 && w < d - 1.5 * b);
    const bool verschoben = !mittig;
    const bool links6 = art == 6 && a0 > 90 && a0 < 271;
    P S = M - (w / 2) * u;
    // A number that does not fit goes outside beyond p2, or for art 6 running leftwards, out past
    // p1 by a further text width.
    if (verschoben)
        S = links6 ? M - ((4 * b + d + 2 * w) / 2) * u : M + ((4 * b + d) / 2) * u;
    const uint8_t pos = objektmasszahlposition;
    // The anchor moves along the normal by the number position: 1.1 heights for 0, half a height
    // for 1, −0.1 height otherwise.
    P A = pos == 0 ? S + 1.1 * h * n : (pos == 1 ? S + 0.5 * h * n : S - 0.1 * h * n);
    if (manuell)
        A = Q;
    const double textwinkel = double(Round(a_ * 10.0)) / 10;
    text(a, T, A, objektmasstexthoehe, textwinkel);

    // Tolerances.
    double wt = 0;
    if (!toleranzoben.isEmpty() || !toleranzunten.isEmpty()) {
        // The tolerance height is rounded to whole units before being scaled by 100: 2.5 × 1.57 =
        // 3.925, which becomes 4 and then 400 pixels.
        const int64_t th = Round(double(objekttoleranztexthoehe) * 1.57) * 100;
        const Groesse zt = messen(a, toleranzoben, th, esc);
        wt = zt.w / 100;
        const double ht = zt.h / 100;
        // Tolerances start 0.65 text widths past the centre, or after the number when it is
        // shifted or placed by hand.
        P St = M + 0.65 * w * u;
        if (verschoben)
            St = links6 ? M - ((4 * b + d + 2 * w) / 2) * u : M + ((4 * b + d) / 2) * u + w * u;
        if (manuell)
            St = Q + 1.15 * w * u;
        if (!toleranzoben.isEmpty()) {
            // Puts the plus-minus sign into the shared toleranzoben itself when only an upper
            // tolerance is given and the option asks for it.
            if (toleranzunten.isEmpty() && objekttoleranzplusminus != 0)
                toleranzoben.prepend(QChar(0xB1));
            // The upper tolerance is raised above the number when there is also a lower one, or
            // when raising is not switched off.
            const bool hoch = !toleranzunten.isEmpty() || objekttoleranznichthochstellen == 0;
            P At;
            if (manuell)
                At = St + 0.25 * ht * n;
            else if (hoch)
                At = pos == 0 ? St + (0.7 * h + 0.75 * ht) * n : (pos == 1 ? St + 0.75 * ht * n : St + (0.75 * ht - 0.6 * h) * n);
            else
                At = pos == 0 ? St + 1.1 * h * n : (pos == 1 ? St + 0.5 * h * n : St - 0.1 * h * n);
            text(a, toleranzoben, At, objekttoleranztexthoehe, textwinkel);
        }
        if (!toleranzunten.isEmpty()) {
            const P At = pos == 0 ? St + 0.7 * h * n : (pos == 1 ? St : St - 0.6 * h * n);
            text(a, toleranzunten, At, objekttoleranztexthoehe, textwinkel);
        }
    }
    if (manuell)
        return;

    // Dimension line and overhangs.
    if (pos != 1 || verschoben) {
        if (!(verschoben && art == 6))
            linie(a, stift, p1, p2);
    } else {
        const P u0 = e(a0);
        linie(a, stift, M - ((w + 1) / 2) * u0, p1);
        linie(a, stift, M + ((w + 1) / 2 + wt) * u0, p2);
    }
    // With overhangs, and for a shifted art 6, the terminators point the other way: a1 is turned
    // by 180 so they sit outside the line.
    const bool aussen = (K > 0 && art != 6) || (verschoben && art == 6);
    const float a1 = aussen ? a0 + 180 : a0;
    if (aussen) {
        if (art == 6)
            linie(a, stift, p2 + 2 * b * e(a0), p2);
        else
            ueberstaende();
    }

    // Terminators.
    if (bart != 0 && art != 6) {
        if (bart == 1) {
            for (const P &p : {p1, p2})
                linie(a, bstift, p + (b / 2) * e(a1 - 135), p + (b / 2) * e(a1 + 45));
        } else if (bart == 2) {
            kreisbogen(a, bstift, p2, b / 2, 0, 360, farbe);
            kreisbogen(a, bstift, p1, b / 2, 0, 360, farbe);
        }
    } else {
        if (art != 6) {
            // The arrowhead base lies b behind p1 and reaches b/4 to each side.
            const P C1 = p1 + b * e(a1 + 180);
            const P F = C1 + (b / 4) * e(a1 - 90), H = C1 + (b / 4) * e(a1 + 90);
            linie(a, bstift, F, p1);
            linie(a, bstift, p1, H);
            linie(a, bstift, F, H);
        }
        const P C2 = p2 + b * e(a1);
        const P F = C2 + (b / 4) * e(a1 + 90), H = C2 + (b / 4) * e(a1 - 90);
        linie(a, bstift, F, p2);
        linie(a, bstift, p2, H);
        linie(a, bstift, F, H);
    }
    // Extension lines come last, after the line and its terminators.
    hilfslinie(p1, p3);
    hilfslinie(p2, p4);
}

// Angle dimension with its vertex at the stored number position: two legs of length s, an arc of
// radius s/2 and the number.
void asciiwinkelbemassung_zerlegen(TRwaAusgabe &a, P p1, P p2, P p3, double s, int32_t farbe)
{
    const uint8_t stift = objektstift;
    const P V{masszahlortx, masszahlorty};
    float a1 = richtung(p1, p2), a2 = richtung(p1, p3);
    // The angle in ten-thousandths of a degree. Anything over 180° is measured the other way
    // round: a1 = 350 and a2 = 10 give 340, so a2 becomes 370 and the value 20°.
    int64_t v = Round(std::abs(double(a2) - a1) * 10000);
    if (v > 1800000) {
        if (a2 < a1)
            a2 += 360;
        v = Round(std::abs(double(a1) - a2) * 10000);
    }
    linie(a, stift, V, V + s * e(a1));
    linie(a, stift, V, V + s * e(a2));
    const float E = a2 < a1 ? a2 + 360 : a2;
    float start = a1, ende = E;
    // The arc goes from the smaller angle over at most 180°, swapping its ends when the span is
    // larger.
    if (E - a1 > 180) {
        start = E;
        ende = a1;
    }
    if (ende < start)
        ende += 360;
    kreisbogen(a, stift, V, s / 2, start, ende, farbe);

    QString T = eingabetext;
    if (T.isEmpty()) {
        T = festtext(v, massnachkommastellen);
        if (objektgradzeichen != 0)
            T += gradsymbol;
        if (objekttildezeichen != 0)
            T.prepend(QLatin1Char('~'));
    }
    float theta = a1;
    // When the second leg is horizontal, the first is not, and horizontal numbers are asked for,
    // the number follows the second leg.
    if ((a2 == 0 || a2 == 180 || a2 == 360 || a2 == 540) && a1 != 0 && a1 != 180 && masszahlwaagerecht != 0) {
        theta = a2;
        a2 = a1;
    }
    const bool gedreht = theta >= 540 || (theta >= 90 && theta <= 270);
    const int32_t esc = int32_t(Round((gedreht ? theta + 180 : theta) * 10.0));
    const Groesse z = messen(a, T, Round(objektmasstexthoehe * 1.57 * 100), esc);
    const double w = z.w / 100, h = z.h / 100;
    // The number is anchored 0.6·s out along theta, and turned text moves by its own width so it
    // still reads from left to right.
    const P B = V + 0.6 * s * e(theta);
    const P A = gedreht ? B + w * e(theta) : (a2 > theta ? B + h * e(theta + 90) : B);
    text(a, T, A, objektmasstexthoehe, esc / 10.0);
}

// Arc-shaped angle dimension around the vertex p1: the arc radius is the distance from p1 to p4,
// and the number is centred on the bisector.
void asciiwinkelbogen_zerlegen(TRwaAusgabe &a, P p1, P p2, P p3, P p4, uint8_t stift, int32_t farbe)
{
    const double U = objekthilfslinienueberstand, G = objekthilfslinienlaenge;
    const float a1 = richtung(p1, p2);
    float a2 = richtung(p1, p3);
    if (a2 < a1)
        a2 += 360;
    int64_t v = Round((double(a2) - a1) * 10000);
    const float mu = (a1 + a2) / 2;
    const float rho = float(abstand(p1, p4));
    const double R = rnd(rho);
    const uint8_t n = massnachkommastellen;

    QString T = eingabetext;
    if (T.isEmpty()) {
        if (einheit < 5 || objektenglischdezimal != 0) {
            T = objektkeinenullen != 0 ? massdezimaltext(v, n, true) : festtext(v, n);
            T = systemtrenner(T);
        }
    }
    if (objekttildezeichen != 0)
        T.prepend(QLatin1Char('~'));
    if (!textvormasszahl.isEmpty())
        T = textvormasszahl + QLatin1Char(' ') + T;
    if (objektgradzeichen != 0)
        T += gradsymbol;
    // A space and the text after the number are always appended, even when that text is empty.
    T += QLatin1Char(' ') + texthintermasszahl;

    const Bogenzahl zahl = bogenzahl_schreiben(a, T, p1, R, mu);
    const double w = zahl.w, h = zahl.h;
    const bool gedreht = zahl.gedreht;
    const uint8_t pos = objektmasszahlposition, stil = objektmasstextstil;
    const P p1r = rnd(p1);
    auto radial = [&](double k) { return P{rnd(p1r.x + k * std::cos(mu * grad)), rnd(p1r.y - k * std::sin(mu * grad))}; };

    double wt = 0;
    if (!toleranzoben.isEmpty() || !toleranzunten.isEmpty()) {
        const int32_t Et = int32_t(Round(zahl.richtung * 10.0));
        // The tolerance height is measured at the text height × 1.38 without the ×100 used for the
        // number, and only its height is used.
        const double ht = messen(a, toleranzoben, Round(double(objekttoleranztexthoehe) * 1.38), Et, stil).h;
        auto toleranz = [&](const QString &t, double k) {
            const P S = radial(k);
            const P At = gedreht ? rnd(S - (w / 2) * e(mu - 90)) : rnd(S + (w / 2) * e(mu - 90));
            text(a, t, At, objekttoleranztexthoehe, Et / 10.0);
        };
        if (!toleranzoben.isEmpty()) {
            if (toleranzunten.isEmpty() && objekttoleranzplusminus != 0)
                toleranzoben.prepend(QChar(0xB1));
            const bool hoch = !toleranzunten.isEmpty() || objekttoleranznichthochstellen == 0;
            double ko;
            if (hoch)
                ko = pos == 0 ? 0.7 * h + 0.9 * ht : 0.9 * ht;
            else
                ko = pos == 0 ? 1.1 * h : 0.5 * h;
            toleranz(toleranzoben, gedreht ? R - ko : R + ko);
        }
        if (!toleranzunten.isEmpty()) {
            const double ku = pos == 0 ? 0.7 * h : 0;
            toleranz(toleranzunten, gedreht ? R - ku : R + ku);
        }
        // The tolerance gap width is measured in the canvas's own font, not the dimension font.
        wt = std::max(eigenbreite(a, toleranzoben), eigenbreite(a, toleranzunten));
    }
    massbogen(a, stift, p1, rho, R, a1, a2, mu, gedreht, w, wt, farbe);

    // The arc ends are rounded to hundredths, then multiplied by 100 because
    // asciibegrenzung_schreiben divides by 100 again. The +90 and +270 turn the terminators along
    // the arc, facing each other.
    const P T1 = hundertstel(p1 + double(rho) * e(a1)), T2 = hundertstel(p1 + double(rho) * e(a2));
    asciibegrenzung_schreiben(a, objektmassbegrenzungsart, T1.x * 100, T1.y * 100, a1 + 90, objektbegrenzungsgroesse);
    asciibegrenzung_schreiben(a, objektmassbegrenzungsart, T2.x * 100, T2.y * 100, a2 + 270, objektbegrenzungsgroesse);
    for (const P &t : {T1, T2}) {
        // Each extension line points toward the vertex: it overhangs U outside the arc and runs G
        // inward.
        const float phi = richtung(t, p1r);
        linie(a, stift, hundertstel(t + U * e(phi + 180)), hundertstel(t + G * e(phi)));
    }
}

// Level marker: a line from p3 across to below or above p4, a triangle or a circled cross there,
// the signed level number and its tolerances.
void asciikote_zerlegen(TRwaAusgabe &a, P p1, P p2, P p3, P p4, uint8_t stift, int32_t farbe, double massstab)
{
    const P r3 = rnd(p3), r4 = rnd(p4);
    uint8_t n = massnachkommastellen;
    QString T;
    // Points at equal heights give a "±0" text; otherwise the sign comes from which way p2 lies,
    // with y growing downwards.
    const bool gleich = p1.y == p2.y;
    auto vorzeichen = [&] {
        if (p2.y > p1.y)
            T.prepend(QLatin1Char('-'));
        else if (p2.y < p1.y)
            T.prepend(QLatin1Char('+'));
    };
    if (!eingabetext.isEmpty()) {
        T = eingabetext;
        // Typed text loses everything up to its first '-' and then up to its first '+', so the
        // sign can be set again from the geometry.
        if (const qsizetype k = T.indexOf(QLatin1Char('-')); k >= 0)
            T = T.mid(k + 1);
        if (const qsizetype k = T.indexOf(QLatin1Char('+')); k >= 0)
            T = T.mid(k + 1);
        // Read whatever the separator; a "±" the user typed is no part of the number.
        QString zahl = T;
        zahl.remove(QChar(0xB1));
        int64_t v = Round(textzuzahl(zahl.trimmed()) * 10000);
        if (objektkeinenullen != 0)
            T = massdezimaltext(v, n, true);
        else if (n <= 3)
            T = festtext(v, n);
        if (gleich) {
            // Indexed by the decimals 0–4: two decimals give "±0.00".
            static const char *const null[] = {"0", "0.0", "0.00", "0.000", "0.00"};
            if (n <= 4)
                T = QChar(0xB1) + QString::fromLatin1(null[n]);
        } else {
            vorzeichen();
        }
    } else {
        double f = einheitenfaktor;
        uint8_t c = einheit;
        // Decimal settings above 4 mean n − 5 decimals with factor 0.1 and unit 2: a setting of 6
        // gives one decimal.
        if (n > 4) {
            n = uint8_t(n - 5);
            f = 0.1;
            c = 2;
        }
        int64_t v = Round(abstand(p1, p2) * f * massstab * 10000);
        // The reference level is added to the measured height difference, both ×10000.
        v = Round(objektkotenbezugswert * f * 10000 + double(v));
        if (c < 5 || objektenglischdezimal != 0)
            T = festtext(v, n);
        else
            bruchtext(T, v);
        if (gleich)
            T = QChar(0xB1) + QStringLiteral("0.00");
        else
            vorzeichen();
    }
    T = systemtrenner(T);

    const P F{r4.x, r3.y};
    linie(a, stift, r3, F);
    const double A = r4.y > r3.y ? 270 : 90;
    const bool kreuz = objektkotendarstellung != 0;
    // Sizes default to 3 for the cross and 2 for the triangle; the cross radius is then scaled by
    // 2/3, so a default cross has r = 2.
    double r = objektkotensymbolgroesse / 2;
    if (objektkotensymbolgroesse == 0)
        r = kreuz ? 3 : 2;
    if (kreuz)
        r = r * 2 / 3;
    const double s3 = std::sqrt(3.0);
    // C lies √3·r from F and K, N lie r to either side of it, so F, K and N form an equilateral
    // triangle of side 2r.
    const P C{rnd(F.x + s3 * r * std::cos(A * grad)), rnd(F.y - s3 * r * std::sin(A * grad))};
    const P K{rnd(C.x + r * std::cos((A + 90) * grad)), rnd(C.y - r * std::sin((A + 90) * grad))};
    P N = F;
    if (kreuz) {
        const double r15 = rnd(1.5 * r);
        linie(a, stift, P{F.x, F.y - r15}, P{F.x, F.y + r15});
        linie(a, stift, P{rnd(F.x - 1.5 * r), F.y}, P{rnd(F.x + 1.5 * r), F.y});
        kreisbogen(a, stift, F, r, 0, 360, farbe);
    } else {
        N = P{rnd(C.x + r * std::cos((A - 90) * grad)), rnd(C.y - r * std::sin((A - 90) * grad))};
        linie(a, stift, F, K);
        linie(a, stift, K, N);
        linie(a, stift, N, F);
    }
    const Groesse z = messen(a, T, Round(objektmasstexthoehe * 1.38), 0);
    // The number goes below the triangle's base when p4 lies lower, and 1.1 text heights above K
    // otherwise.
    const P I = r4.y > r3.y ? P{N.x, rnd(N.y + 0.1 * z.h)} : P{K.x, rnd(K.y - 1.1 * z.h)};
    text(a, T, I, objektmasstexthoehe, 0);

    if (!toleranzoben.isEmpty() || !toleranzunten.isEmpty()) {
        const double ht = messen(a, toleranzoben, Round(double(objekttoleranztexthoehe) * 1.38), 0).h;
        if (!toleranzoben.isEmpty()) {
            if (toleranzunten.isEmpty() && objekttoleranzplusminus != 0)
                toleranzoben.prepend(QChar(0xB1));
            const bool hoch = !toleranzunten.isEmpty() || objekttoleranznichthochstellen == 0;
            const P At = hoch ? P{rnd(I.x + z.w), rnd(I.y + 0.5 * z.h - 0.9 * ht)} : P{I.x + z.w, I.y};
            text(a, toleranzoben, At, objekttoleranztexthoehe, 0);
        }
        if (!toleranzunten.isEmpty())
            text(a, toleranzunten, P{rnd(I.x + z.w), rnd(I.y + 0.5 * z.h - 0.1 * ht)}, objekttoleranztexthoehe, 0);
    }
}

void asciibogenbemassung_zerlegen(TRwaAusgabe &a, P p1, P p2, P p3, P p4, uint8_t stift, int32_t farbe,
                                  double massstab)
{
    const double U = objekthilfslinienueberstand, G = objekthilfslinienlaenge;
    P C;
    // Centre of the arc where the lines p1–p2 and p3–p4 meet; a result at the origin is taken as
    // no crossing, and the midpoint of p1 and p3 is used instead.
    schnittpunkt(C.x, C.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
    if (C.x == 0 && C.y == 0)
        C = 0.5 * (p1 + p3);
    const float a1 = richtung(C, p1);
    float a2 = richtung(C, p3);
    if (a2 < a1)
        a2 += 360;
    const float mu = (a1 + a2) / 2;
    const float R0 = float(abstand(C, p1)), rho = float(abstand(C, p4));
    const double V = rnd(rho);
    // Arc length at radius R0: degrees × 2πR0/360, scaled ×10000. Example: 90° at R0 = 20 gives
    // 31.416 units.
    const int64_t v = Round((double(a2) - a1) * (2 * std::numbers::pi * R0 / 360) * einheitenfaktor * massstab * 10000);

    QString T = eingabetext;
    if (T.isEmpty()) {
        const uint8_t n = massnachkommastellen;
        if (einheit < 5 || objektenglischdezimal != 0)
            T = objektkeinenullen != 0 || n > 3 ? FloatToStr(double(v) / 10000) : festtext(v, n);
        else
            bruchtext(T, v);
        if (objekttildezeichen != 0)
            T.prepend(QLatin1Char('~'));
        if (objektzeichenm != 0)
            T.prepend(QLatin1Char('M'));
        if (!textvormasszahl.isEmpty())
            T = textvormasszahl + QLatin1Char(' ') + T;
    }
    const Bogenzahl zahl = bogenzahl_schreiben(a, T, C, V, mu);

    const double wt = std::max(eigenbreite(a, toleranzoben), eigenbreite(a, toleranzunten));
    massbogen(a, stift, C, rho, V, a1, a2, mu, zahl.gedreht, zahl.w, wt, farbe);

    const P r1 = rnd(p1), r2 = rnd(p2), r3 = rnd(p3), r4 = rnd(p4);
    // Extension lines run from the outer point toward the inner one; a pair of equal points gets
    // none.
    for (const auto &[innen, aussen] : {std::pair{r1, r2}, std::pair{r3, r4}}) {
        if (innen.x == aussen.x && innen.y == aussen.y)
            continue;
        const float psi = richtung(aussen, innen);
        linie(a, stift, rnd(aussen + U * e(psi + 180)), rnd(aussen + G * e(psi)));
    }
}

void asciilinienenden_zerlegen(TRwaAusgabe &a, uint8_t anfang, uint8_t ende, P p1, P p2)
{
    int klasse = 0;
    // linienendenfaktor also sets klasse, which is subtracted from the form codes before the
    // switch below.
    const double faktor = linienendenfaktor(anfang, klasse);
    // The pen last written is clamped to 0–24 so it indexes stiftbreiten; q is twice that pen
    // width scaled by the factor.
    const int stift = std::clamp(a.geschriebenerstift, 0, 24);
    const double q = 2 * double(stiftbreiten[size_t(stift)]) / 10000 * faktor;
    const double phi = richtung(p1, p2);
    auto symbol = [&](int form, P E, double richtung_) {
        const P u = e(richtung_), n = e(richtung_ + 90);
        // Point t units along the line direction and k units across it, both in multiples of q,
        // from the end point E.
        auto Pt = [&](double t, double k) { return E + t * q * u + k * q * n; };
        auto l = [&](P x, P y) { asciistrecke_schreiben(a, x.x, x.y, y.x, y.y); };
        auto pfeil = [&](double t, bool zu) {
            l(Pt(t, 1), E);
            l(E, Pt(t, -1));
            if (zu)
                l(Pt(t, -1), Pt(t, 1));
        };
        // An arrowhead whose back is notched in to t/2, drawn as four strokes.
        auto kerbe = [&](double t) {
            const double t1 = t / 2;
            l(Pt(t, 1), E);
            l(E, Pt(t, -1));
            l(Pt(t, -1), Pt(t1, 0));
            l(Pt(t1, 0), Pt(t, 1));
        };
        switch (form) {
        case 1: pfeil(1, false); break;
        case 2: pfeil(1, true); break;
        case 3: pfeil(2, false); break;
        case 4: pfeil(2, true); break;
        case 5: kerbe(2); break;
        case 6: pfeil(-1, false); break;
        case 7: pfeil(-1, true); break;
        case 8: pfeil(-2, false); break;
        case 9: pfeil(-2, true); break;
        case 10: kerbe(-2); break;
        case 11: l(Pt(0, 1), Pt(0, -1)); break;
        case 12: l(Pt(-1, -1), Pt(1, 1)); break;
        case 13:
            l(Pt(-1, 1), Pt(1, -1));
            l(Pt(1, 1), Pt(-1, -1));
            break;
        case 14:
            l(Pt(1, 1), Pt(-1, 1));
            l(Pt(-1, 1), Pt(-1, -1));
            l(Pt(-1, -1), Pt(1, -1));
            l(Pt(1, -1), Pt(1, 1));
            break;
        case 15:
            l(Pt(0, 1), Pt(-1, 0));
            l(Pt(-1, 0), Pt(0, -1));
            l(Pt(0, -1), Pt(1, 0));
            l(Pt(1, 0), Pt(0, 1));
            break;
        case 16:
            asciibogen_schreiben(a, uint8_t(stift), false, E.x, E.y, q, q, 0, 360, 0, QString(),
                                 a.geschriebenefarbe, a.geschriebenefarbe, false);
            break;
        default: break;
        }
    };
    // The symbols are drawn solid.
    const int16_t stilvorher = a.elementstil;
    // The element style is set to solid for the symbols, so the circle of form 16 is solid too;
    // the old style is put back afterwards.
    a.elementstil = 1;
    a.stil(1);
    if (anfang != 0)
        symbol(anfang - klasse, p1, phi);
    if (ende != 0) {
        // Set again because drawing the start symbol can reset the caches, for example through the
        // circle of form 16.
        a.stil(1);
        symbol(ende - klasse, p2, phi + 180);
    }
    a.elementstil = stilvorher;
}
