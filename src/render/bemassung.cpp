/*
 * Lays out and draws dimensions of kinds 0 to 14 onto a canvas: two-point ones (0 to 6), leaders
 * (7 to 9), an angle symbol (10), arc-shaped ones (11 and 14) and level marks (12 and 13).
 * bemassung_ausfuehren checks the input, builds the texts and a Mass context, and dispatches on
 * the kind. Each routine first places the number, tolerances and suffix and records the number's
 * box in the global masszahllage. It then returns if it is only measuring, or goes on to draw
 * lines and terminators. bemassung_zeichnen loads the element's data first, bemassung_vermessen
 * only measures, and bemassung_ausserhalb gives a padded bounding-box test; setting lengths become
 * pixels by dividing by the pixel size ps.
 */
#include "render/bemassung.h"

#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/bildaufbau.h"
#include "kernel/darstellung.h"
#include "kernel/geometrie.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/stifte.h"
#include "platform/rundung.h"
#include "render/boegen.h"
#include "render/linienenden.h"
#include "render/masstext.h"
#include "render/renderer.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "render/textfunktionen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Gap between a leader's start point and its line; masspfeilmass divides it by ps and rounds it.
double masspfeilabstand = 0;
// Where the last laid-out number went: its anchor, normalised angle, width with tolerances and
// suffix, and height. It is cleared at the start of each run, so a failed run leaves no box.
TMasszahllage masszahllage;

namespace {

constexpr double grad = std::numbers::pi / 180.0;

struct V {
    double x = 0, y = 0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, double f) { return {a.x * f, a.y * f}; }

// The unit vector of direction angle a (counter-clockwise, y down on the target).
V dir(double a) { return {std::cos(a * grad), -std::sin(a * grad)}; }
double richtung_von(V a, V b) { return richtung(a.x, a.y, b.x, b.y); }
// Snaps to whole pixels so the dimension line and the overshoot lines meet at the same pixel.
V gerundet(V a) { return {double(Round(a.x)), double(Round(a.y))}; }
double abstand(V a, V b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Pixel coordinates held where the canvas can take them.
int32_t px(double v) { return int32_t(std::clamp<int64_t>(Round(v), -1000000000, 1000000000)); }

// fmod keeps the sign of its argument, so negative results are moved up by 360: -90 gives 270, and
// 725 gives 5.
double winkel_normal(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

// Font height of a text height in millimetres: at least 1, held to what a font can be.
int32_t schrifthoehe(double mm, double ps)
{
    // Example: 3.5 mm at ps 0.1 gives 48.3, so 48. A zero ps gives infinity and returns 1, and any
    // result below 1 is held at 1.
    const double h = mm * 1.38 / ps;
    if (!std::isfinite(h))
        return 1;
    return int32_t(std::clamp<int64_t>(Round(h), 1, 32767));
}

int32_t pixelbreite(uint8_t stift)
{
    // Pen widths are shown only when stiftbreitenanzeigen is 1; otherwise every line is one pixel
    // wide. The pen number passes stift_gueltig before it indexes the width table, and a zero
    // table width still gives 1.
    if (stiftbreitenanzeigen != 1)
        return 1;
    return std::max<int32_t>(1, stiftpixelbreiten[size_t(stift_gueltig(stift))]);
}

// The width of the element's pen (linienbreite, mm) in pixels.
int32_t elementbreite(double ps)
{
    if (stiftbreitenanzeigen != 1)
        return 1;
    // Example: 0.5 mm at ps 0.25 gives 2 pixels; a non-finite quotient gives 1.
    const double b = linienbreite / ps;
    return std::isfinite(b) ? int32_t(std::clamp<int64_t>(Round(b), 1, 1000000)) : 1;
}

// One dimension being drawn or only measured.
struct Mass {
    TCanvas &c;
    bool zeichnen;
    uint8_t art;
    double ps, massstab;
    uint8_t stift;
    TColor farbe;
    TColor zahlfarbe, tolfarbe, pfeilzahlfarbe;
    int32_t hz, ht; // font heights of the number and of the tolerances
    TMasstexte &t;

    // The rotation goes to schrift_setzen in tenths of a degree, so 45.5 degrees gives 455; bits
    // 1, 2 and 4 of objektmasstextstil become its three style flags.
    void schrift(int32_t hoehe, double winkel, TColor farbe_)
    {
        const uint8_t s = objektmasstextstil;
        schrift_setzen(hoehe, 0, int32_t(Round(winkel_normal(winkel) * 10.0)), s & 1,
                       (s >> 1) & 1, (s >> 2) & 1, 0, objektmassschrift);
        c.Font.Assign(textlogfont);
        c.Font.Color = farbe_;
    }
    void text(V p, const QString &s)
    {
        if (zeichnen && !s.isEmpty())
            c.TextOut(px(p.x), px(p.y), s);
    }
    void linie(V a, V b)
    {
        if (!zeichnen)
            return;
        c.MoveTo(px(a.x), px(a.y));
        c.LineTo(px(b.x), px(b.y));
    }
    void stiftwahl(int32_t breite, TColor farbe_)
    {
        c.Pen.Width = breite;
        c.Pen.Color = farbe_;
        c.Pen.Style = psSolid;
    }
    // Bit 16 of the text style puts the texts on a solid white box; otherwise they are drawn with
    // a clear brush.
    void hintergrund()
    {
        if (objektmasstextstil & 16) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = clWhite;
        } else {
            c.Brush.Style = bsClear;
        }
    }
    void texte_fertig()
    {
        // After the texts, the brush goes back to solid in the element colour for the filled
        // terminators.
        c.Brush.Style = bsSolid;
        c.Brush.Color = farbe;
    }
    // Terminator pen of the linear, arc and angle dimensions.
    void pfeilstift()
    {
        // With pen widths shown, only the width changes and the pen keeps its colour. Otherwise
        // the colour comes from the boundary pen's table entry, unless drawing in white.
        if (stiftbreitenanzeigen == 1)
            c.Pen.Width = pixelbreite(objektbegrenzungsstift);
        else if (weisszeichnen != 1)
            c.Pen.Color = stiftfarben[size_t(stift_gueltig(objektbegrenzungsstift))];
        c.Brush.Color = farbe;
    }
    void pfeil(V p, double winkel)
    {
        if (zeichnen)
            masspfeil_zeichnen(c, objektmassbegrenzungsart, px(p.x), px(p.y),
                               float(winkel_normal(winkel)), float(objektbegrenzungsgroesse / ps),
                               objektbegrenzunggefuellt);
    }
    void lage(V p, double winkel, double breite, double hoehe)
    {
        // Set in both modes, so measuring yields the same box as drawing.
        masszahllage = {true, p.x, p.y, winkel_normal(winkel), breite, hoehe};
    }
};

// The tolerance column of linear dimensions at the anchor T (end of the number on the line's
// level); its width.
double toleranzen_linear(Mass &m, V T, V n, double t, double h, bool manuell)
{
    if (m.t.oben.isEmpty() && m.t.unten.isEmpty())
        return 0;
    m.schrift(m.ht, t, m.tolfarbe);
    const double ht = m.c.TextHeight(m.t.oben);
    const uint8_t pos = objektmasszahlposition;
    if (!m.t.oben.isEmpty()) {
        V o;
        // Two rows are used when a lower text exists or superscripting is on. A lone upper text
        // otherwise takes the number's own offsets (1.1 h, 0.5 h or -0.1 h by position), so it
        // sits level with the number.
        if (!m.t.unten.isEmpty() || objekttoleranznichthochstellen != 1) {
            if (manuell)
                o = T + n * (0.3 * ht);
            else if (pos == 0)
                o = T + n * (0.7 * h + 0.75 * ht);
            else if (pos == 1)
                o = T + n * (0.75 * ht);
            else
                o = T - n * (0.6 * h) + n * (0.75 * ht);
        } else {
            if (manuell)
                o = T;
            else if (pos == 0)
                o = T + n * (1.1 * h);
            else if (pos == 1)
                o = T + n * (0.5 * h);
            else
                o = T - n * (0.1 * h);
        }
        m.text(o, m.t.oben);
    }
    if (!m.t.unten.isEmpty()) {
        V u;
        if (manuell)
            u = T - n * (0.3 * h);
        else if (pos == 0)
            u = T + n * (0.7 * h);
        else if (pos == 1)
            u = T;
        else
            u = T - n * (0.6 * h);
        m.text(u, m.t.unten);
    }
    // The column's width is that of the wider text, measured in the tolerance font; an empty text
    // counts as 0.
    return std::max(m.t.oben.isEmpty() ? 0 : m.c.TextWidth(m.t.oben),
                    m.t.unten.isEmpty() ? 0 : m.c.TextWidth(m.t.unten));
}

// Tolerances of the horizontal numbers (leaders and levels): the column starting at x with the
// tops of the upper and lower text; its width.
double toleranzspalte(Mass &m, double x, double oben_zwei, double oben_eins, double unten)
{
    if (m.t.oben.isEmpty() && m.t.unten.isEmpty())
        return 0;
    m.schrift(m.ht, 0, m.tolfarbe);
    // Same row rule as in toleranzen_linear: the upper text takes either the two-row top or the
    // one-row top.
    const bool zwei = !m.t.unten.isEmpty() || objekttoleranznichthochstellen != 1;
    m.text({x, zwei ? oben_zwei : oben_eins}, m.t.oben);
    m.text({x, unten}, m.t.unten);
    return std::max(m.t.oben.isEmpty() ? 0 : m.c.TextWidth(m.t.oben),
                    m.t.unten.isEmpty() ? 0 : m.c.TextWidth(m.t.unten));
}

double nachsatz(Mass &m, V p, double winkel)
{
    if (m.t.nachsatz.isEmpty())
        return 0;
    m.schrift(m.hz, winkel, m.farbe);
    // The suffix is drawn under the same 3-pixel font limit as the number, but its width is still
    // returned, so the box in masszahllage keeps room for it.
    if (m.hz > 3)
        m.text(p, m.t.nachsatz);
    return m.c.TextWidth(m.t.nachsatz);
}

// P1 and P2 are the measured points. The extension lines at P1 and P2 run along the directions
// from P3 and from P4; sl, oh and lh are pixel lengths.
void linearmass(Mass &m, const double p[8])
{
    const V P1{p[0], p[1]}, P2{p[2], p[3]}, P3{p[4], p[5]}, P4{p[6], p[7]};
    const V H = gerundet(P1), J = gerundet(P2);
    const double L = double(Round(abstand(P1, P2)));
    const double d = richtung_von(P1, P2);
    const double ps = m.ps;
    double sl = objektmassueberstand / ps;
    const double oh = objekthilfslinienueberstand / ps, lh = objekthilfslinienlaenge / ps;
    const double g = objektbegrenzungsgroesse / ps;
    const int32_t pm = pixelbreite(m.stift);
    const bool ohne = objektohnemasslinie == 1;
    const bool pfeile = objektmassbegrenzungsart == 0;
    const uint8_t pos = objektmasszahlposition;

    double t = d;
    // The text angle turns by 180 for lines pointing between 91 and 271 degrees, so the number
    // reads upright: d = 200 gives t = 380, the same direction as 20.
    if (d > 91 && d < 271)
        t = d + 180;
    const V u = dir(t), n = dir(t + 90);

    m.hintergrund();
    m.schrift(m.hz, t, m.zahlfarbe);
    const TSize gz = m.c.TextExtent(m.t.zahl);
    const double w = gz.cx, h = gz.cy;
    // Checked only when objektplatzmangelrechts is 1. With arrows (terminator kind 0) the number
    // needs three terminator sizes of room, otherwise one and a half. Example: L = 100 and g = 10
    // with arrows, so a number 70 or more wide lacks room.
    const bool platzmangel =
        objektplatzmangelrechts == 1 && (pfeile ? w >= L - 3 * g : w >= L - 1.5 * g);
    const V M = (H + J) * 0.5;
    V S0;
    // S0 is where the number starts on the line, normally centred on M. Without room, kind 6
    // pointing leftward moves it past the other end by g + w. Otherwise it goes past the end along
    // u, with extra room for terminators when the number sits on the line.
    if (!platzmangel)
        S0 = M - u * (w / 2);
    else if (m.art == 6 && d > 90 && d < 271)
        S0 = M - u * ((L + 2 * g + 2 * w) / 2);
    else if (pos == 1)
        S0 = M + u * ((L + (pfeile ? 4 : 2) * g + 3 * pm) / 2);
    else
        S0 = M + u * ((L + 3 * pm) / 2);
    // n points to the left of u, which is up for t = 0 since y grows downward. Position 0 lifts
    // the text's top by 1.1 h so it sits above the line, 1 lifts it by 0.5 h to centre it on the
    // line, and any other value drops it 0.1 h below.
    V S = pos == 0 ? S0 + n * (1.1 * h) : (pos == 1 ? S0 + n * (0.5 * h) : S0 - n * (0.1 * h));
    // A non-zero stored position overrides the layout and is divided by ps like every other
    // length.
    const bool manuell = masszahlortx != 0 || masszahlorty != 0;
    if (manuell)
        S = {masszahlortx / ps, masszahlorty / ps};
    // Fonts of 3 pixels or less are not drawn, but the layout is still computed.
    if (m.hz > 3)
        m.text(S, m.t.zahl);

    // When the number is placed by hand, the tolerances follow it. Otherwise they anchor at the
    // number's end on the line's level, before the offset across.
    const double Wt = toleranzen_linear(m, (manuell ? S : S0) + u * w, n, t, h, manuell);
    const double wn = nachsatz(m, S + u * (w + Wt), t);
    m.lage(S, t, w + Wt + wn, h);
    if (!m.zeichnen)
        return;
    m.texte_fertig();

    m.stiftwahl(pm, m.farbe);
    if (!ohne) {
        // Position 1 leaves a gap in the line for the number, the text after it plus a space, and
        // the tolerances, with a margin of 0.5/ps on each side. There is no gap when room is
        // lacking or the number is placed by hand.
        if (pos == 1 && !platzmangel && !manuell) {
            m.schrift(m.hz, t, m.farbe);
            const double ws = m.c.TextWidth(texthintermasszahl + QLatin1Char(' '));
            const double e = 0.5 / ps;
            const V G1 = M - u * (w / 2 + e), G2 = M + u * (w / 2 + e + ws + Wt);
            // Each end runs to the edge of the gap on its own side.
            const bool vorwaerts = (J.x - H.x) * u.x + (J.y - H.y) * u.y >= 0;
            m.linie(H, vorwaerts ? G1 : G2);
            m.linie(J, vorwaerts ? G2 : G1);
        } else if (!(m.art == 6 && platzmangel)) {
            m.linie(H, J);
        }
        // Without room, the arrows turn to point inward from outside, and the overshoot grows to 2
        // g to carry them.
        if (platzmangel && pfeile)
            sl = 2 * g;
        // Overshoot is drawn only for kinds 0 to 5, and only when objektmassueberstand is above
        // -1.
        if (m.art <= 5 && objektmassueberstand > -1) {
            m.linie(P1 + dir(d + 180) * sl, H);
            m.linie(P2 + dir(d) * sl, J);
        }
        if (m.art == 6 && platzmangel)
            m.linie(J + dir(d) * (2 * g), J);

        m.pfeilstift();
        const bool innen = platzmangel && pfeile;
        if (m.art <= 5) {
            m.pfeil(P1, innen ? d + 180 : d);
            m.pfeil(P2, innen ? d : d + 180);
        } else {
            m.pfeil(P2, innen ? d : d + 180);
        }

        if (m.art != 6) {
            m.stiftwahl(pixelbreite(objektmasshilfslinienstift), m.farbe);
            auto hilfslinie = [&](V P, V Q) {
                // When P and Q fall on the same pixel, there is no direction from Q to P, so the
                // line is set square to the dimension line. It reaches oh beyond P and lh back
                // toward Q.
                const V e = gerundet(P).x == gerundet(Q).x && gerundet(P).y == gerundet(Q).y
                                ? dir(d - 90)
                                : dir(richtung_von(Q, P));
                m.linie(P + e * oh, P - e * lh);
            };
            hilfslinie(P1, P3);
            hilfslinie(P2, P4);
        }
    }
}

// The terminator of a leader, drawn in place at S with its body along a.
void leaderpfeil(Mass &m, V S, double a, double g)
{
    // Kind 0 is an arrowhead g long and g/2 wide, filled as a triangle or drawn as two strokes.
    // Kind 1 is a stroke g long, slanted 135 degrees from the body. Kind 2 is a circle of diameter
    // g, filled or open, and any other kind draws nothing.
    switch (objektmassbegrenzungsart) {
    case 0: {
        const V T = S + dir(a) * g;
        const V T1 = T + dir(a + 90) * (g / 4), T2 = T + dir(a - 90) * (g / 4);
        if (objektbegrenzunggefuellt != 0) {
            const TPoint dreieck[3] = {{px(T1.x), px(T1.y)}, {px(S.x), px(S.y)}, {px(T2.x), px(T2.y)}};
            m.c.Brush.Style = bsSolid;
            m.c.Polygon(dreieck, 3);
        } else {
            m.linie(T1, S);
            m.linie(T2, S);
        }
        break;
    }
    case 1: {
        const V e = dir(a - 135) * (g / 2);
        m.linie(S - e, S + e);
        break;
    }
    case 2:
        m.c.Brush.Style = objektbegrenzunggefuellt != 0 ? bsSolid : bsClear;
        m.c.Ellipse(px(S.x - g / 2), px(S.y - g / 2), px(S.x + g / 2), px(S.y + g / 2));
        m.c.Brush.Style = bsSolid;
        break;
    default: break;
    }
}

// Leader (kinds 7 to 9): a line from S to P3, then a shoulder from P3 to P4 that carries the
// number. Kind 7 starts at the middle of P1 and P2, the others at P2.
void masspfeilmass(Mass &m, const double p[8])
{
    const V P1{p[0], p[1]}, P2{p[2], p[3]}, P3{p[4], p[5]}, P4{p[6], p[7]};
    const uint8_t pos = objektmasszahlposition;
    m.hintergrund();
    m.schrift(m.hz, 0, m.pfeilzahlfarbe);
    const TSize gz = m.c.TextExtent(m.t.zahl);
    const double w = gz.cx, h = gz.cy;
    // The number ends at P4 on a shoulder running right and starts there on one running left.
    // Example: P3.x = 100, P4.x = 150 and w = 30 give links = 120.
    const double links = P3.x < P4.x ? P4.x - w : P4.x;
    const double oben = pos == 0 ? P3.y - 1.1 * h : P3.y - 0.5 * h;
    m.text({links, oben}, m.t.zahl);
    m.schrift(m.ht, 0, m.tolfarbe);
    const double ht = m.c.TextHeight(m.t.oben);
    const double Wt = toleranzspalte(m, links + w,
                                     pos == 0 ? P3.y - 0.7 * h - 0.9 * ht : P3.y - 0.9 * ht,
                                     pos == 0 ? P3.y - 1.1 * h : P3.y - 0.7 * h,
                                     pos == 0 ? P3.y - 0.7 * h : P3.y);
    const double wn = nachsatz(m, {links + w + Wt, oben}, 0);
    m.lage({links, oben}, 0, w + Wt + wn, h);
    if (!m.zeichnen)
        return;
    m.texte_fertig();

    m.stiftwahl(elementbreite(m.ps), m.farbe);
    const V S = m.art == 7 ? (P1 + P2) * 0.5 : P2;
    const double a = richtung_von(S, P3);
    // The line starts masspfeilabstand/ps pixels, rounded, away from S along the leader.
    m.linie(S + dir(a) * double(Round(masspfeilabstand / m.ps)), P3);
    // With the number on the line (position 1), the shoulder stops where the text begins. If it
    // would not reach the text, or P3 and P4 share x, no shoulder is drawn.
    if (pos != 1) {
        m.linie(P3, P4);
    } else if (P3.x < P4.x) {
        if (P3.x < P4.x - w)
            m.linie(P3, {P4.x - w, P3.y});
    } else if (P4.x < P3.x) {
        if (P4.x + w + Wt < P3.x)
            m.linie(P3, {P4.x + w + Wt, P3.y});
    }
    m.c.Brush.Color = m.farbe;
    leaderpfeil(m, S, a, objektbegrenzungsgroesse / m.ps);
}

// Angle symbol (kind 10): the vertex is the stored number position, and the legs run in the
// directions from P1 to P2 and from P1 to P3. r = p[6] is the leg length and twice the arc radius.
void winkelsymbolmass(Mass &m, const double p[8])
{
    const V P1{p[0], p[1]}, P2{p[2], p[3]}, P3{p[4], p[5]};
    const V Vx{masszahlortx / m.ps, masszahlorty / m.ps};
    const double r = p[6];
    double a1 = richtung_von(P1, P2), a2 = richtung_von(P1, P3);
    // a2 is brought to at least a1 by adding 360; a1_ and a2_ keep these angles for the legs and
    // the arc after any swap.
    if (a2 < a1)
        a2 += 360;
    const double a1_ = a1, a2_ = a2;

    // When horizontal numbers are wanted and the second leg is horizontal while the first is not,
    // the number follows the second leg.
    if (masszahlwaagerecht == 1 && (a2 == 0 || a2 == 180 || a2 == 360 || a2 == 540) &&
        a1 != 0 && a1 != 180)
        std::swap(a1, a2);
    // Leg directions from 90 to 270, or 450 and above after a swap, would give upside-down text,
    // so the text turns by 180.
    const bool gedreht = (a1 >= 90 && a1 <= 270) || a1 >= 450;
    m.hintergrund();
    m.schrift(m.hz, gedreht ? a1 + 180 : a1, m.pfeilzahlfarbe);
    const TSize gz = m.c.TextExtent(m.t.zahl);
    const double w = gz.cx, h = gz.cy;
    // The number sits 0.6 r out along its leg. Its corner moves by h, or by w when turned, so the
    // text box lies against the leg on the side facing the other leg.
    V B = Vx + dir(a1) * double(Round(0.6 * r));
    V ecke;
    if (!gedreht) {
        ecke = a2 > a1 ? B + dir(a1 + 90) * h : B;
    } else {
        if (a2 < a1)
            B = B + dir(a1 - 90) * h;
        ecke = B + dir(a1) * w;
    }
    m.text(ecke, m.t.zahl);
    m.lage(ecke, gedreht ? a1 + 180 : a1, w, h);
    if (!m.zeichnen)
        return;
    m.texte_fertig();
    m.stiftwahl(pixelbreite(m.stift), m.farbe);
    m.linie(Vx, Vx + dir(a1_) * r);
    m.linie(Vx, Vx + dir(a2_) * r);
    // The arc uses half the leg length as its radius.
    bogen_zeichnen(m.c, m.stift, Vx.x, Vx.y, r / 2, r / 2, float(a1_), float(a2_), 0, 1, m.farbe);
}

// Kind 11 measures an arc around C, the crossing of the lines P1–P2 and P3–P4, from P1 to P3 with
// radius |C P4|. Kind 14 takes P1 as the centre, the directions to P2 and P3, and radius |P1 P4|.
void bogenmass(Mass &m, const double p[8])
{
    const V P1{p[0], p[1]}, P2{p[2], p[3]}, P3{p[4], p[5]}, P4{p[6], p[7]};
    const bool bogen = m.art == 11;
    const double ps = m.ps;
    const uint8_t pos = objektmasszahlposition;
    V C = P1;
    if (bogen) {
        schnittpunkt(C.x, C.y, P1.x, P1.y, P2.x, P2.y, P3.x, P3.y, P4.x, P4.y);
        // A crossing at exactly (0, 0) is taken as none, and the centre falls back to the midpoint
        // of P1 and P3.
        if (C.x == 0 && C.y == 0)
            C = (P1 + P3) * 0.5;
    }
    const double a1 = bogen ? richtung_von(C, P1) : richtung_von(P1, P2);
    double a2 = bogen ? richtung_von(C, P3) : richtung_von(P1, P3);
    if (a2 < a1)
        a2 += 360;
    const double R = bogen ? abstand(C, P4) : abstand(P1, P4);
    // ta is the bisector, and tb, 270 degrees further, is the text direction along the tangent. tb
    // turns by 180, with vz = -1, when it would read upside down. Example: a1 = 180 and a2 = 270
    // give ta = 225 and tb = 495 - 360 = 135, turned to 315.
    double ta = (a1 + a2) / 2;
    double tb = ta + 270;
    if (tb > 360)
        tb -= 360;
    const bool gedreht = tb > 90 && tb < 270;
    if (gedreht)
        tb += 180;
    const double vz = gedreht ? -1 : 1;

    m.hintergrund();
    m.schrift(m.hz, tb, m.pfeilzahlfarbe);
    const TSize gz = m.c.TextExtent(m.t.zahl);
    const double w = gz.cx, h = gz.cy;
    // vz flips the radial offsets together with the text, so position 0 still puts the number
    // above the arc as read: outside it normally, inside it when turned. ecke centres the number
    // on the bisector.
    const double rho = R + vz * (pos == 0 ? 1.1 * h : (pos == 1 ? 0.5 * h : -0.1 * h));
    const V A = C + dir(ta) * rho;
    const V ecke = A - dir(tb) * (w / 2);
    m.text(ecke, m.t.zahl);

    double Wt = 0;
    if (!m.t.oben.isEmpty() || !m.t.unten.isEmpty()) {
        m.schrift(m.ht, tb, m.tolfarbe);
        const double ht = m.c.TextHeight(m.t.oben);
        const V weiter = dir(tb) * (w / 2);
        const bool zwei = !m.t.unten.isEmpty() || objekttoleranznichthochstellen != 1;
        double ro;
        if (zwei)
            ro = pos == 0 ? 0.7 * h + 0.9 * ht : 0.9 * ht;
        else
            ro = pos == 0 ? 1.1 * h : 0.5 * h;
        m.text(C + dir(ta) * (R + vz * ro) + weiter, m.t.oben);
        m.text(C + dir(ta) * (R + vz * (pos == 0 ? 0.7 * h : 0)) + weiter, m.t.unten);
        Wt = std::max(m.t.oben.isEmpty() ? 0 : m.c.TextWidth(m.t.oben),
                      m.t.unten.isEmpty() ? 0 : m.c.TextWidth(m.t.unten));
    }
    double wn = 0;
    // Only kind 11 gets the suffix.
    if (bogen)
        wn = nachsatz(m, ecke + dir(tb) * (w + Wt), tb);
    m.lage(ecke, tb, w + Wt + wn, h);
    if (!m.zeichnen)
        return;
    m.texte_fertig();
    // On a non-finite radius or angle, drawing stops here, after the texts and masszahllage are
    // already set.
    if (!std::isfinite(R) || !std::isfinite(a1) || !std::isfinite(a2))
        return;

    const double umfang = 2 * std::numbers::pi * R;
    // Each step covers about one pixel of arc, held between 1 and 20 degrees. R = 100 gives a
    // circumference near 628 and a 1-degree step; R = 5 gives about 11.5 degrees; R = 0 gives 20.
    const double schritt = std::clamp(umfang > 0 ? 360.0 / umfang : 20.0, 1.0, 20.0);
    // Moves the bisector into the a1 to a2 range when the arc runs past 360 degrees.
    if (a2 > 360 && a2 - 360 > ta)
        ta += 360;
    double luecke_a = 0, luecke_e = -1; // no gap
    // With the number on the arc, the gap spans 0.6 w / k degrees on each side of ta, where k is
    // pixels per degree and at least 1. It widens by 0.6 Wt / k on the tolerances' side, which
    // depends on whether the text is turned.
    if (pos == 1 && a1 < ta && ta < a2) {
        const double k = std::max(1.0, umfang / 360.0);
        const double phi = std::max(0.0, 0.6 * w / k), phit = std::max(0.0, 0.6 * Wt / k);
        luecke_a = ta - phi - (gedreht ? 0 : phit);
        luecke_e = ta + phi + (gedreht ? phit : 0);
    }
    m.stiftwahl(pixelbreite(m.stift), m.farbe);
    const double ue = objektmassueberstand / ps;
    auto punkt = [&](double a) { return C + dir(a) * R; };
    // The arc starts ue beyond a1 along the tangent and ends ue beyond a2 after the loop.
    V vorher = punkt(a1) + dir(a1 - 90) * ue;
    bool offen = true; // the pen is down
    // Walks the arc with the pen state. Inside the gap nothing is drawn; on entering it the
    // segment stops at luecke_a, and on leaving it a segment starts again from luecke_e.
    auto nach = [&](double a) {
        const V q = punkt(a);
        const bool in_luecke = a > luecke_a && a < luecke_e;
        if (offen && !in_luecke)
            m.linie(vorher, q);
        else if (offen && in_luecke)
            m.linie(vorher, punkt(luecke_a));
        else if (!offen && !in_luecke)
            m.linie(punkt(luecke_e), q);
        offen = !in_luecke;
        vorher = q;
    };
    nach(a1);
    // The loop stops more than one step before a2, so the final segment to a2 is never shorter
    // than a step.
    for (double a = a1 + schritt; a < a2 - schritt; a += schritt)
        nach(a);
    nach(a2);
    m.linie(punkt(a2), punkt(a2) + dir(a2 + 90) * ue);

    m.pfeilstift();
    // The terminators sit on the tangent at each end of the arc.
    m.pfeil(punkt(a1), a1 + 90);
    m.pfeil(punkt(a2), a2 + 270);

    m.stiftwahl(pixelbreite(objektmasshilfslinienstift), m.farbe);
    const double oh = objekthilfslinienueberstand / ps, lh = objekthilfslinienlaenge / ps;
    auto hilfslinie = [&](V P, double e) { m.linie(P + dir(e) * oh, P - dir(e) * lh); };
    // Kind 11 draws extension lines at P2 and P4 in the directions P1 to P2 and P3 to P4, skipped
    // where a pair coincides and so has no direction. Kind 14 draws them radially at the arc's
    // ends.
    if (bogen) {
        if (!(P1.x == P2.x && P1.y == P2.y))
            hilfslinie(P2, richtung_von(P1, P2));
        if (!(P3.x == P4.x && P3.y == P4.y))
            hilfslinie(P4, richtung_von(P3, P4));
    } else {
        hilfslinie(punkt(a1), a1);
        hilfslinie(punkt(a2), a2);
    }
}

// Level mark (kinds 12 and 13) at F, which takes P4's x and P3's y. It is a triangle unless
// objektkotendarstellung is 1, which gives a circle with a cross; the number goes above when P4
// lies above or level with P3.
void kote(Mass &m, const double p[8])
{
    const V P3{p[4], p[5]}, P4{p[6], p[7]};
    const double ps = m.ps;
    const V F{P4.x, P3.y};
    const bool dreieck = objektkotendarstellung != 1;
    const bool oben = P4.y <= P3.y;
    const double groesse = objektkotensymbolgroesse;
    // s is the symbol's half-width in pixels, and a size of 0 gives 2/ps for both shapes. Example:
    // size 6 at ps 0.5 gives 6 for the triangle and 3 · 2/3 / 0.5 = 4 for the circle.
    double s = (groesse == 0 ? 2 : groesse / 2) / ps;
    if (!dreieck)
        s = (groesse == 0 ? 3 : groesse / 2) * 2 / 3 / ps;
    const double wurzel3 = std::sqrt(3.0);

    m.hintergrund();
    m.schrift(m.hz, 0, m.pfeilzahlfarbe);
    const TSize gz = m.c.TextExtent(m.t.zahl);
    const double w = gz.cx, h = gz.cy;
    V ecke;
    // The triangle of half-width s is √3 s tall, so the number starts beyond its base, 1.1 h above
    // or 0.1 h below; under a circle it starts at F.
    if (oben)
        ecke = {F.x - s, F.y - wurzel3 * s - 1.1 * h};
    else if (dreieck)
        ecke = {F.x - s, F.y + wurzel3 * s + 0.1 * h};
    else
        ecke = {F.x, F.y + 0.1 * h};
    if (masszahlortx != 0 || masszahlorty != 0)
        ecke = {masszahlortx / ps, masszahlorty / ps};
    m.text(ecke, m.t.zahl);
    m.schrift(m.ht, 0, m.tolfarbe);
    const double ht = m.c.TextHeight(m.t.oben);
    const double Wt = toleranzspalte(m, ecke.x + w, ecke.y + 0.5 * h - 0.9 * ht, ecke.y,
                                     ecke.y + 0.5 * h - 0.1 * ht);
    const double wn = nachsatz(m, {ecke.x + w + Wt, ecke.y}, 0);
    m.lage(ecke, 0, w + Wt + wn, h);
    if (!m.zeichnen)
        return;
    m.texte_fertig();

    const int32_t lw = elementbreite(ps);
    m.stiftwahl(lw, m.farbe);
    m.c.Brush.Color = m.farbe;
    if (!std::isfinite(s))
        return;
    // The triangle's tip is at F and its base lies on the row basis. Kind 13 fills it, and kind 12
    // outlines it with a closed polyline.
    if (dreieck) {
        m.linie(P3, F);
        const double basis = oben ? F.y - wurzel3 * s : F.y + wurzel3 * s;
        const TPoint ecken[3] = {{px(F.x), px(F.y)}, {px(F.x - s), px(basis)}, {px(F.x + s), px(basis)}};
        if (m.art == 13) {
            m.c.Brush.Style = bsSolid;
            m.c.Polygon(ecken, 3);
        } else {
            const TPoint zug[4] = {ecken[0], ecken[1], ecken[2], ecken[0]};
            m.c.Polyline(zug, 4);
        }
    } else {
        // The cross reaches 1.5 s each way, past the circle of radius s.
        m.linie({F.x, F.y - 1.5 * s}, {F.x, F.y + 1.5 * s});
        m.linie({F.x - 1.5 * s, F.y}, {F.x + 1.5 * s, F.y});
        const int32_t l = px(F.x - s), o = px(F.y - s), r = px(F.x + s), u = px(F.y + s);
        if (m.art == 13) {
            // The upper right and lower left quarters filled.
            m.c.Brush.Style = bsSolid;
            m.c.Pie(l, o, r + 1, u + 1, px(F.x + s), px(F.y), px(F.x), px(F.y - s));
            m.c.Pie(l, o, r + 1, u + 1, px(F.x - s), px(F.y), px(F.x), px(F.y + s));
        }
        m.c.Brush.Style = bsClear;
        m.c.Ellipse(l, o, r + 1, u + 1);
        m.c.Brush.Style = bsSolid;
    }
}

// Draws or measures the dimension read last.
void bemassung_ausfuehren(TCanvas &canvas, bool zeichnen, uint8_t art, const double p[8],
                          uint8_t stift, TColor farbe, double massstab, double ps)
{
    // masszahllage is cleared first, so any early return leaves no number box. Bad points, a
    // non-positive or non-finite ps, or a kind above 14 end the run here.
    masszahllage.vorhanden = false;
    for (int k = 0; k < 8; ++k)
        if (!std::isfinite(p[k]))
            return;
    if (!std::isfinite(ps) || ps <= 0 || art > 14)
        return;
    // A non-finite stored number position is reset to 0 in the globals themselves, which means
    // automatic placement.
    if (!std::isfinite(masszahlortx) || !std::isfinite(masszahlorty))
        masszahlortx = masszahlorty = 0;
    if (weisszeichnen == 1)
        farbe = clWhite;
    static TMasstexte texte; // kept, so that the texts reuse their storage
    masstexte_bauen(art, p, ps, massstab, texte);

    // Edited numbers in their own colour, as the drawing's settings say.
    const TZeichenziel ziel = zeichenziel(&canvas);
    // Edited numbers get their own colour only when all of these hold: the flag is set, the colour
    // masked to 24 bits is not white, no selection colour is active, and the drawing is not in
    // white. Printing them must also be allowed, or the target must be neither the printer nor the
    // multiimage target.
    const bool editiert = masszahleditiert == 1 &&
                          (editiertemasszahlfarbe & 0xFFFFFF) != 0xFFFFFF &&
                          auswahlfarbe_aktiv == 0 && weisszeichnen != 1 &&
                          (editiertemasszahldrucken == 1 ||
                           (ziel != TZeichenziel::drucker && ziel != TZeichenziel::multiimage));
    const TColor editfarbe = editiertemasszahlfarbe & 0xFFFFFF;
    const bool oeffnungshoehe = art == 2 && objektkotendarstellung == 1;
    // The number colour also needs grey display to be off, and a kind-2 dimension with
    // objektkotendarstellung 1 keeps the element colour. Tolerance and leader-number colours need
    // only editiert.
    Mass m{canvas,
           zeichnen,
           art,
           ps,
           massstab,
           uint8_t(stift_gueltig(stift)),
           farbe,
           editiert && grauanzeige_aktiv == 0 && !oeffnungshoehe ? editfarbe : farbe,
           editiert ? editfarbe : farbe,
           editiert ? editfarbe : farbe,
           schrifthoehe(objektmasstexthoehe, ps),
           schrifthoehe(objekttoleranztexthoehe, ps),
           texte};
    // The font is saved and restored, so the dimension's font changes do not reach later drawing
    // on this canvas, and the brush ends solid.
    const TFont alt = canvas.Font;
    canvas.Pen.Color = farbe;
    canvas.Brush.Color = farbe;
    switch (art) {
    case 7:
    case 8:
    case 9: masspfeilmass(m, p); break;
    case 10: winkelsymbolmass(m, p); break;
    case 11:
    case 14: bogenmass(m, p); break;
    case 12:
    case 13: kote(m, p); break;
    // Kinds 0 to 6 go to linearmass.
    default: linearmass(m, p); break;
    }
    canvas.Font = alt;
    canvas.Brush.Style = bsSolid;
}

} // namespace

void bemassung_zeichnen(TCanvas &canvas, int32_t i, uint8_t art, const double p[8],
                        uint8_t stift, TColor farbe, double massstab, double pixelgroesse)
{
    double x1, y1, x2, y2, x3, y3, x4, y4;
    uint8_t gelesen = 0;
    // The target's origin, so that the manual number position comes in its pixels.
    const tmessdaten *d = bemassungsdatensatz(i);
    if (!d)
        return;
    // ox and oy are chosen so the stored first point maps to p[0]: ox + p[0] · pixelgroesse =
    // d->x1.
    const double ox = d->x1 - p[0] * pixelgroesse, oy = d->y1 - p[1] * pixelgroesse;
    if (!bemassungsdaten(i, ox, oy, x1, y1, x2, y2, x3, y3, x4, y4, gelesen))
        return;
    // Any exception from drawing is swallowed, and the brush is left solid for later drawing.
    try {
        bemassung_ausfuehren(canvas, true, art, p, stift, farbe, massstab, pixelgroesse);
    } catch (...) {
        canvas.Brush.Style = bsSolid;
    }
}

// Returns true only when the padded box lies wholly outside the rectangle. Missing data, kind 11,
// a bad ps or a non-finite result all give false, so the dimension is drawn.
bool bemassung_ausserhalb(int32_t i, uint8_t art, const double p[8], double ps, double links,
                          double oben, double rechts, double unten)
{
    const tmessdaten *m = bemassungsdatensatz(i);
    if (!m || art == 11 || !std::isfinite(ps) || ps <= 0)
        return false;
    double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
    auto dazu = [&](double x, double y) {
        minx = std::min(minx, x), maxx = std::max(maxx, x);
        miny = std::min(miny, y), maxy = std::max(maxy, y);
    };
    // Manual number position (the vertex of sub-kind 10) in device pixels, relative to the
    // target as the points are.
    const bool manuell = m->zahlx != 0 || m->zahly != 0;
    const double zx = p[0] + (m->zahlx - m->x1) / ps, zy = p[1] + (m->zahly - m->y1) / ps;
    double rand = 0;
    if (art == 10) {
        dazu(zx, zy);
        rand = std::fabs(p[6]);
    } else if (art == 14) {
        dazu(p[0], p[1]);
        rand = std::hypot(p[6] - p[0], p[7] - p[1]);
    } else {
        for (int k = 0; k < 8; k += 2)
            dazu(p[k], p[k + 1]);
        if (manuell)
            dazu(zx, zy);
    }
    // The texts: as many characters as they hold, each less wide than the font is high.
    const qsizetype zeichen = m->masstext.size() + m->textvor.size() + m->textnach.size() +
                              m->obertoleranz.size() + m->untertoleranz.size() + 16;
    const double schrift = std::max(std::fabs(double(m->texthoehe)),
                                    std::fabs(double(m->toleranztexthoehe))) * 1.38 / ps;
    rand += double(zeichen) * schrift * 0.8 + 2 * schrift;
    // Terminator size, overshoots, extension-line lengths, symbol size and a fixed 6 are added as
    // absolute values, each divided by ps.
    for (double mm : {double(m->begrenzungsgroesse) * 4, double(m->linienueberstand),
                      double(m->hilfslinienueberstand), double(m->hilfslinienlaenge),
                      m->symbolgroesse * 2, 6.0})
        rand += std::fabs(mm) / ps;
    rand += 64; // pen widths
    if (!std::isfinite(rand) || !std::isfinite(minx + miny + maxx + maxy))
        return false;
    return maxx + rand < links || minx - rand > rechts || maxy + rand < oben || miny - rand > unten;
}

void bemassung_vermessen(TCanvas &canvas, uint8_t art, const double p[8], double massstab,
                         double pixelgroesse)
{
    // Only measures: pen 0 and black suffice because nothing is drawn. masszahllage holds the
    // result, and an exception leaves it empty.
    try {
        bemassung_ausfuehren(canvas, false, art, p, 0, clBlack, massstab, pixelgroesse);
    } catch (...) {
        masszahllage.vorhanden = false;
    }
}
