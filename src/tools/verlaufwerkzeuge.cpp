/*
 * Drives the gradient tools through up to four click phases. Each phase's preview snaps the cursor
 * into punktx1..4 and moves an XOR figure drawn by figur1..4_zeichnen. Each click either stores
 * the point and switches phase, or fills the shared point list with the outline and calls
 * verlauf_erzeugen. Previews leave values behind that later clicks read: abstand from phase 2, the
 * linear offsets from phase 3 and innenradius from phase 4. Polygon, spline and two-polygon
 * outlines grow click by click in the point list, and verlaufabbruch ends them.
 */
#include "tools/verlaufwerkzeuge.h"

#include "kernel/ansichtszustand.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/geometrie.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "platform/rundung.h"
#include "render/kurven.h"
#include "tools/figurwerkzeuge.h"
#include "tools/flaechenwerkzeuge.h"
#include "render/objektfang.h"
#include "tools/polylinien.h"
#include "tools/werkzeughilfen.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/koordinateneingabe.h"
#include "view/overlays.h"
#include "view/statuszeile.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

// Written as side effects of figur3_zeichnen (linear) and figur4_zeichnen (radial) and read by
// verlaufklick3 and verlaufklick4, so the created area follows the figure last drawn.
double versatzanfangx = 0, versatzanfangy = 0, versatzendex = 0, versatzendey = 0;
double innenradius = 0;

namespace {

// The same test as code_ist: whether werkzeugcode is among the codes.
bool ist(std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), int(werkzeugcode)) != codes.end();
}

// Asks punktliste_platz for k + 1 entries before index k is written.
void punkt_setzen(size_t k, double x, double y)
{
    punktliste_platz(k + 1);
    punktlistex[k] = x;
    punktlistey[k] = y;
}

// Appends a clicked point to an outline; the chain ends where the point list does.
void kettenpunkt(uint16_t &anzahl, double x, double y)
{
    // At kettenhoechstzahl further clicks are dropped silently; the count and the list stay as
    // they are.
    if (anzahl >= kettenhoechstzahl)
        return;
    punkt_setzen(anzahl, x, y);
    ++anzahl;
}

// The colour a colour panel shows, or the attribute it shows by default.
int32_t panelfarbe(const char *name, int32_t vorgabe)
{
    // vorgabe also stands when the panel's Color property cannot be read.
    int farbe = vorgabe;
    return element_eigenschaft(QString::fromLatin1(name), "Color", farbe) ? farbe : vorgabe;
}

// One gradient area of the kind from the point list, in its own undo step unless one is begun.
void verlauf_erzeugen(uint8_t art, bool schrittbegonnen = false)
{
    if (!schrittbegonnen)
        undoschritt_beginnen();
    // The new element is taken to sit at index objektanzahl, so the later steps run only when
    // verlauf_anlegen actually added one.
    const int32_t vorher = objektanzahl;
    verlauf_anlegen(art, panelfarbe("Primaerfarbe", zeichenfarbe), panelfarbe("Sekundaerfarbe", flaechenfarbe),
                    verlaufhls, verlaufgegenuhrzeiger);
    if (objektanzahl > vorher) {
        const int32_t i = objektanzahl;
        double stellung = 0;
        // An unreadable or non-finite TrackBar3 position counts as 0; a position that rounds to 0
        // means no transparency, e.g. 0.4 gives 0, while 0.6 goes through
        // transparenz_der_stellung.
        if (!element_wert(QStringLiteral("TrackBar3"), stellung) || !std::isfinite(stellung))
            stellung = 0;
        transparenz_setzen(i, Round(stellung) == 0 ? 0 : transparenz_der_stellung(stellung));
        stempeln_und_zeichnen(i);
    }
    // The cursor is freed in every case, even when no element was created.
    cursorclip(0);
}

void eckenzahl_lesen()
{
    // eckenzahl keeps its previous value when FSpinEdit19 cannot be read or is not finite;
    // otherwise the value is rounded and clamped, e.g. 2.4 gives 3 and 150 gives 99.
    double n = 6;
    if (element_wert(QStringLiteral("FSpinEdit19"), n) && std::isfinite(n))
        eckenzahl = uint8_t(std::clamp<int64_t>(Round(n), 3, 99));
}

// The corners of the n-corner gradient round point 1, the first in the direction of (x2, y2)
// plus one step, the last in that direction again.
void ecken_des_necks(double x2, double y2, std::vector<double> &xs, std::vector<double> &ys)
{
    // Besides the corners this sets radiusx, radiusy and abstand to the distance and
    // bogenendwinkel to the angle step; with n = 6 the step is 60 degrees and s runs from the
    // start direction plus 60 to plus 360.
    const int n = std::clamp<int>(eckenzahl, 3, 99);
    const double r = std::hypot(x2 - punktx1, y2 - punkty1);
    radiusx = radiusy = abstand = r;
    float s = 0;
    koordinatenwinkel(s, punktx1, punkty1, x2, y2);
    const float t = 360.0f / float(n);
    bogenendwinkel = t;
    xs.clear();
    ys.clear();
    for (int k = 0; k < n; ++k) {
        s += t;
        double x = 0, y = 0;
        richtungspunkt(punktx1, punkty1, s, r, x, y);
        xs.push_back(x);
        ys.push_back(y);
    }
}

// The XOR outline of the screen-upright box with corners (x1, y1) and (x2, y2).
void rechteck(TCanvas &c, double x1, double y1, double x2, double y2)
{
    xor_linie(c, x1, y1, x2, y1);
    xor_linie(c, x2, y1, x2, y2);
    xor_linie(c, x2, y2, x1, y2);
    xor_linie(c, x1, y2, x1, y1);
}

// List points von..bis − 1 as an open chain.
void kette(TCanvas &c, int von, int bis)
{
    for (int i = von; i + 1 < bis; ++i)
        xor_linie(c, punktlistex[size_t(i)], punktlistey[size_t(i)], punktlistex[size_t(i + 1)],
                  punktlistey[size_t(i + 1)]);
}

// ---- The figures of the phases, drawn with XOR at the pixel (x, y).

void figur1_zeichnen(TCanvas &, double, double) {}

// For the circle and radial tools this also stores the radius in abstand, which verlaufklick2 and
// the later radial phases use.
void figur2_zeichnen(TCanvas &c, double x2, double y2)
{
    const double x1 = punktx1, y1 = punkty1;
    if (werkzeugcode == wz_verlauf_linear) {
        xor_linie(c, x1, y1, x2, y2);
    } else if (werkzeugcode == wz_verlauf_rechteckig) {
        rechteck(c, x1, y1, x2, y2);
    } else if (ist({wz_verlauf_polygon, wz_verlauf_spline, wz_verlauf_zwei_polygone})) {
        offene_kette_zeichnen(c, x2, y2, werkzeugcode == wz_verlauf_spline, 0);
    } else if (ist({wz_verlauf_kreis, wz_verlauf_radial})) {
        abstand = std::hypot(x2 - x1, y2 - y1);
        radiusx = radiusy = abstand;
        xor_kreis(c, x1, y1, abstand, abstand);
    } else if (werkzeugcode == wz_verlauf_n_ecken) {
        std::vector<double> xs, ys;
        ecken_des_necks(x2, y2, xs, ys);
        // The outline starts at the cursor point and runs through the corners in order.
        double vx = x2, vy = y2;
        for (size_t k = 0; k < xs.size(); ++k) {
            xor_linie(c, vx, vy, xs[k], ys[k]);
            vx = xs[k];
            vy = ys[k];
        }
    }
}

void figur3_zeichnen(TCanvas &c, double x3, double y3)
{
    const double x1 = punktx1, y1 = punkty1;
    const int n = punktanzahl;
    if (werkzeugcode == wz_verlauf_linear) {
        double fx = 0, fy = 0;
        // The foot of point 3 on the line through points 1 and 2; v is point 3's perpendicular
        // offset, so the preview is the parallelogram over points 1 and 2 shifted by v. Example:
        // points (0,0) and (10,0), cursor (4,5): foot (4,0), offsets (−4,0) and (6,0), v (0,5),
        // far corners (10,5) and (0,5).
        lotfusspunkt(fx, fy, x1, y1, punktx2, punkty2, x3, y3);
        versatzanfangx = x1 - fx;
        versatzanfangy = y1 - fy;
        versatzendex = punktx2 - fx;
        versatzendey = punkty2 - fy;
        const double vx = x3 - fx, vy = y3 - fy;
        xor_linie(c, x1, y1, punktx2, punkty2);
        xor_linie(c, punktx2, punkty2, punktx2 + vx, punkty2 + vy);
        xor_linie(c, punktx2 + vx, punkty2 + vy, x1 + vx, y1 + vy);
        xor_linie(c, x1 + vx, y1 + vy, x1, y1);
    } else if (werkzeugcode == wz_verlauf_rechteckig) {
        rechteck(c, x1, y1, punktx2, punkty2);
        xor_linie(c, x1, y1, x3, y3);
    } else if (werkzeugcode == wz_verlauf_radial) {
        xor_kreis(c, x1, y1, abstand, abstand);
        xor_linie(c, x1, y1, x3, y3);
    } else if (ist({wz_verlauf_polygon, wz_verlauf_spline}) && n >= 1) {
        if (werkzeugcode == wz_verlauf_polygon)
            kette(c, 0, n);
        else
            offene_kette_zeichnen(c, punktx2, punkty2, true, 0); // as phase 2 last showed it
        const double ax = punktlistex[0], ay = punktlistey[0];
        const double ex = punktlistex[size_t(n - 1)], ey = punktlistey[size_t(n - 1)];
        xor_linie(c, ax, ay, x3, y3);
        xor_linie(c, x3, y3, ex, ey);
        xor_linie(c, ex, ey, ax, ay);
    } else if (werkzeugcode == wz_verlauf_zwei_polygone && n >= 1) {
        kette(c, 0, n);
        xor_linie(c, punktlistex[size_t(n - 1)], punktlistey[size_t(n - 1)], punktlistex[0], punktlistey[0]);
        // The second outline sits in the list from index n up to punktanzahl2 − 1; while it has no
        // point (m ≤ n), only a line from the first point to the cursor is shown.
        const int m = punktanzahl2;
        if (m <= n) {
            xor_linie(c, punktlistex[0], punktlistey[0], x3, y3);
        } else {
            xor_linie(c, punktlistex[0], punktlistey[0], punktlistex[size_t(n)], punktlistey[size_t(n)]);
            kette(c, n, m);
            xor_linie(c, punktlistex[size_t(m - 1)], punktlistey[size_t(m - 1)], x3, y3);
        }
    }
}

void figur4_zeichnen(TCanvas &c, double x4, double y4)
{
    const double x1 = punktx1, y1 = punkty1;
    if (werkzeugcode == wz_verlauf_rechteckig) {
        rechteck(c, x1, y1, punktx2, punkty2);
        rechteck(c, punktx3, punkty3, x4, y4);
        xor_linie(c, x1, y1, punktx3, punkty3);
        xor_linie(c, punktx2, punkty2, x4, y4);
    } else if (werkzeugcode == wz_verlauf_radial) {
        xor_kreis(c, x1, y1, abstand, abstand);
        // The inner radius is the distance from point 3 to the cursor, read by verlaufklick4.
        innenradius = std::hypot(x4 - punktx3, y4 - punkty3);
        xor_kreis(c, punktx3, punkty3, innenradius, innenradius);
        xor_linie(c, x1, y1, punktx3, punkty3);
    }
}

void maler_der_phase()
{
    ::maler_der_phase(verlaufgummiband1, verlaufgummiband2, verlaufgummiband3, verlaufgummiband4);
}

// A preview of phases 2 to 4: erase, status, draw at the point; no confinement test.
void vorschau(TFigurzeichner zeichner, double x, double y)
{
    gummiband_malen(zeichner);
    statuszeile_schreiben();
    gummibandx = x;
    gummibandy = y;
    gummiband_malen(zeichner);
}

// The start of the click handlers of phases 2 to 4: click flag, erase, no rubber band.
void loeschen(int n, void (*maler)())
{
    klickaktiv(n) = 0;
    if (gummiband_gezeichnet())
        maler();
    gummibandx = -1;
    gummibandy = -1;
}

// Switches the surface pen from XOR to copy before an element is created and drawn.
void kopiermodus()
{
    if (TCanvas *c = flaechencanvas())
        c->Pen.Mode = pmCopy;
}

} // namespace

void verlaufgummiband1() { gummiband_malen(figur1_zeichnen); }
void verlaufgummiband2() { gummiband_malen(figur2_zeichnen); }
void verlaufgummiband3() { gummiband_malen(figur3_zeichnen); }
void verlaufgummiband4() { gummiband_malen(figur4_zeichnen); }

// ---- Phase 1.

void verlaufklick1(QObject *, int32_t, int32_t)
{
    // The corner count is read before the panel path, so even a click that only becomes a panel
    // reference takes the spin edit's value.
    eckenzahl_lesen();
    if (panelpfad(1))
        return;
    // The cross-hair is erased at its still-current position before the band is marked as not
    // drawn.
    if (gummiband_gezeichnet())
        verlaufgummiband1();
    klickaktiv1 = 0;
    phase_setzen(2);
    gummibandx = -1;
    gummibandy = -1;
    if (TCanvas *c = flaechencanvas())
        xor_stift(*c);
    // The outline tools start their chain with point 1 at index 0.
    if (ist({wz_verlauf_polygon, wz_verlauf_spline, wz_verlauf_zwei_polygone})) {
        punktanzahl = 1;
        punkt_setzen(0, punktx1, punkty1);
    }
    cursorclip(1);
}

void verlaufvorschau1(QObject *, int32_t X, int32_t Y) { fadenkreuz_vorschau(verlaufgummiband1, X, Y, false); }

// ---- Phase 2.

void verlaufklick2(QObject *, int32_t, int32_t)
{
    if (panelpfad(2))
        return;
    loeschen(2, verlaufgummiband2);
    const double x1 = punktx1, y1 = punkty1;
    // Each outline click stays in phase 2: point 2 becomes point 1, so the next rubber-band
    // segment starts there, and the point is appended to the chain.
    if (ist({wz_verlauf_polygon, wz_verlauf_spline, wz_verlauf_zwei_polygone})) {
        weiter_zu_phase(2);
        punktx1 = punktx2;
        punkty1 = punkty2;
        kettenpunkt(punktanzahl, punktx2, punkty2);
    } else if (werkzeugcode == wz_verlauf_n_ecken) {
        // The n-corner area is finished by this one click: the list holds the cursor point, the n
        // corners and, last, the centre, n + 2 points; the undo step is begun here and
        // verlauf_erzeugen is told so.
        std::vector<double> xs, ys;
        ecken_des_necks(punktx2, punkty2, xs, ys);
        punktanzahl = 0;
        punkt_setzen(punktanzahl++, punktx2, punkty2);
        for (size_t k = 0; k < xs.size(); ++k)
            punkt_setzen(punktanzahl++, xs[k], ys[k]);
        undoschritt_beginnen();
        punkt_setzen(punktanzahl++, x1, y1);
        phase_setzen(1);
        verlauf_erzeugen(3, true);
    } else if (werkzeugcode == wz_verlauf_kreis) {
        kopiermodus();
        phase_setzen(1);
        // 36 points every 10 degrees at the radius last previewed in abstand, then the centre as
        // point 37; x takes the sine and y the cosine, so point 0 lies straight below the centre
        // on the surface.
        for (int k = 0; k < 36; ++k)
            punkt_setzen(size_t(k), x1 + abstand * sinusgrad(float(10 * k)), y1 + abstand * cosinusgrad(float(10 * k)));
        punkt_setzen(36, x1, y1);
        punktanzahl = 37;
        verlauf_erzeugen(5);
    } else if (ist({wz_verlauf_linear, wz_verlauf_rechteckig, wz_verlauf_radial})) {
        // These tools need another point, so the click only moves on to phase 3.
        phase_setzen(3);
    }
}

void verlaufvorschau2(QObject *, int32_t X, int32_t Y)
{
    // While a click is being processed (klickinbearbeitung 1), the stored point 2 is left as it
    // is.
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx2, punkty2);
    vorschau(figur2_zeichnen, punktx2, punkty2);
}

// ---- Phase 3.

void verlaufklick3(QObject *, int32_t, int32_t)
{
    loeschen(3, verlaufgummiband3);
    // The second outline grows by clicks in phase 3; only verlaufabbruch ends it.
    if (werkzeugcode == wz_verlauf_zwei_polygone) {
        weiter_zu_phase(3);
        punktx1 = punktx3;
        punkty1 = punkty3;
        kettenpunkt(punktanzahl2, punktx3, punkty3);
    } else if (werkzeugcode == wz_verlauf_linear) {
        kopiermodus();
        phase_setzen(1);
        // The parallelogram closed on point 1: point 3 plus each offset gives the far corners;
        // with the example at figur3_zeichnen and a click at (4,5), these are (10,5) and (0,5).
        const double x[5] = {punktx1, punktx2, punktx3 + versatzendex, punktx3 + versatzanfangx, punktx1};
        const double y[5] = {punkty1, punkty2, punkty3 + versatzendey, punkty3 + versatzanfangy, punkty1};
        for (size_t k = 0; k < 5; ++k)
            punkt_setzen(k, x[k], y[k]);
        punktanzahl = 5;
        verlauf_erzeugen(1);
    } else if (ist({wz_verlauf_polygon, wz_verlauf_spline})) {
        kopiermodus();
        phase_setzen(1);
        // Point 3 becomes the last vertex; it is written after the chain without the
        // kettenhoechstzahl limit. The kind is 3 for the polygon and 4 for the spline.
        punkt_setzen(punktanzahl, punktx3, punkty3);
        ++punktanzahl;
        verlauf_erzeugen(werkzeugcode == wz_verlauf_polygon ? 3 : 4);
    } else if (ist({wz_verlauf_rechteckig, wz_verlauf_radial})) {
        phase_setzen(4);
    }
}

void verlaufvorschau3(QObject *, int32_t X, int32_t Y)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx3, punkty3);
    vorschau(figur3_zeichnen, punktx3, punkty3);
}

// ---- Phase 4.

void verlaufklick4(QObject *, int32_t, int32_t)
{
    loeschen(4, verlaufgummiband4);
    phase_setzen(1);
    kopiermodus();
    if (werkzeugcode == wz_verlauf_rechteckig) {
        // The outer box's corners, then the inner box's, each going round from its first point.
        const double x[8] = {punktx1, punktx2, punktx2, punktx1, punktx3, punktx4, punktx4, punktx3};
        const double y[8] = {punkty1, punkty1, punkty2, punkty2, punkty3, punkty3, punkty4, punkty4};
        for (size_t k = 0; k < 8; ++k)
            punkt_setzen(k, x[k], y[k]);
        punktanzahl = 8;
        verlauf_erzeugen(2);
    } else if (werkzeugcode == wz_verlauf_radial) {
        // The outer circle goes to indices 0 to 35 round point 1 with abstand, the inner one to 36
        // to 71 round point 3 with innenradius, both from angle 0 in 10-degree steps.
        for (int k = 1; k <= 36; ++k) {
            const float w = float(10 * (k - 1));
            punkt_setzen(size_t(k - 1), punktx1 + abstand * sinusgrad(w), punkty1 + abstand * cosinusgrad(w));
            punkt_setzen(size_t(35 + k), punktx3 + innenradius * sinusgrad(w), punkty3 + innenradius * cosinusgrad(w));
        }
        punktanzahl = 72;
        verlauf_erzeugen(6);
    }
}

void verlaufvorschau4(QObject *, int32_t X, int32_t Y)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx4, punkty4);
    vorschau(figur4_zeichnen, punktx4, punkty4);
}

// ---- Abort and erase.

void verlaufabbruch()
{
    const int phase = aktuelle_phase();
    // A right click in phase 2 ends the first outline: punktanzahl2 starts equal to punktanzahl,
    // so the second outline of 407 goes after it, and in phase 3 codes 402 and 403 close the
    // outline with one more click.
    if (ist({wz_verlauf_polygon, wz_verlauf_spline, wz_verlauf_zwei_polygone}) && phase == 2) {
        maler_der_phase();
        gummibandx = -1;
        gummibandy = -1;
        punktanzahl2 = punktanzahl;
        phase_setzen(3);
        return;
    }
    if (werkzeugcode == wz_verlauf_zwei_polygone && phase == 3) {
        maler_der_phase();
        gummibandx = -1;
        gummibandy = -1;
        // The last snapped point 3 ends the second outline, then the two-polygon area (kind 7) is
        // created in its own undo step.
        kettenpunkt(punktanzahl2, punktx3, punkty3);
        verlauf_erzeugen(7);
        phase_setzen(1);
        return;
    }
    // Any other state cancels: the figure is erased, the chain is emptied and the cursor is freed;
    // the polygon and spline tools also ask the window for a full repaint, with teilneuzeichnen 0.
    maler_der_phase();
    phase_setzen(1);
    gummibandx = -1;
    gummibandy = -1;
    cursorclip(0);
    punktanzahl = 0;
    if (ist({wz_verlauf_polygon, wz_verlauf_spline})) {
        teilneuzeichnen = 0;
        fensterdienste().Figurzeichnen();
    }
}

void verlaufvorschau_loeschen()
{
    maler_der_phase();
    gummibandx = -1;
    gummibandy = -1;
}

void verlaufwerkzeuge_einrichten()
{
    TFamilienroutinen &f = werkzeugfamilien[wf_verlauf];
    // The fifth slot stays empty: this family has at most four phases.
    f.klick = {verlaufklick1, verlaufklick2, verlaufklick3, verlaufklick4, nullptr};
    f.vorschau = {verlaufvorschau1, verlaufvorschau2, verlaufvorschau3, verlaufvorschau4, nullptr};
    f.abbruch = verlaufabbruch;
    f.vorschau_loeschen = verlaufvorschau_loeschen;
}
