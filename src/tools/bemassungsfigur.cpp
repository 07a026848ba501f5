/*
 * Builds and draws the rubber-band preview of the dimensioning tools. The figure of each phase
 * (2..5) is recorded as strokes in the file-level figur and drawn in XOR mode by malen; because
 * XOR drawing done twice erases itself, bemassungsfigur_loeschen redraws the recorded figure to
 * remove it before a new one is built. bemassungsfigur_vorschau snaps the mouse into point n of
 * the command, converts it to drawing units for phases 2..4, then erases, rebuilds and shows the
 * figure and updates the status line. bemassungsfigur_berechnen only rebuilds the geometry and the
 * working variables it sets. Every builder calls bemassungsfigur_kreuz, which clears the strokes,
 * before recording any stroke.
 */
#include "tools/bemassungsfigur.h"

#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/bemassungsstil.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/overlayzustand.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/rundung.h"
#include "tools/bemassungswerkzeuge.h"
#include "render/objektfang.h"
#include "tools/werkzeughilfen.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsziele.h"
#include "view/overlays.h"
#include "view/statuszeile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One stroke of a recorded figure, pixels: a line, or an arc through the renderer's preview.
struct Strich {
    bool bogen;
    double a, b, c, d;  // line: from (a, b) to (c, d); arc: centre (a, b), radius c
    float s, e, t;      // arc: start, end, rotation
};

struct Figur {
    double kreuzx = 0, kreuzy = 0;
    std::vector<Strich> striche;
};
// The one recorded figure shared by all builders and by malen; it must still hold the shown
// strokes when bemassungsfigur_loeschen runs.
Figur figur;

void malen()
{
    TCanvas *c = flaechencanvas();
    if (!c)
        return;
    // If the crosshair is hidden after it is drawn, the strokes are skipped as well, and
    // bemassungsfigur_zeigen then leaves the rubber-band point unchanged.
    fadenkreuzzeichnen(figur.kreuzx, figur.kreuzy);
    if (fadenkreuzverdeckt == 1)
        return;
    for (const Strich &s : figur.striche) {
        if (s.bogen)
            bogen_vorschau(*c, s.a, s.b, s.c, s.c, s.s, s.e, s.t);
        else
            xor_linie(*c, s.a, s.b, s.c, s.d);
    }
    flaeche_aktualisieren();
}

void linie(double x1, double y1, double x2, double y2)
{
    figur.striche.push_back({false, x1, y1, x2, y2, 0, 0, 0});
}

// A line between two points in drawing units.
void linie_z(double x1, double y1, double x2, double y2)
{
    linie(pixel_x(x1), pixel_y(y1), pixel_x(x2), pixel_y(y2));
}

void bogen(double cx, double cy, double r, float s, float e, float t)
{
    figur.striche.push_back({true, cx, cy, r, 0, s, e, t});
}

void kreuz_z(double x, double y) { bemassungsfigur_kreuz(pixel_x(x), pixel_y(y)); }

// Drawing units per pixel, falling back to 1 when not positive so the divisions below stay finite.
double ps() { return pixelgroesse > 0 ? pixelgroesse : 1; }

void einheit(double w, double &ux, double &uy)
{
    // The sine is negated, so 0° gives (1, 0) and 90° gives (0, −1).
    ux = cosinusgrad(float(w));
    uy = -sinusgrad(float(w));
}

double ganz(double v) { return double(Round(v)); }

// The dimension line through M parallel to Q1Q2 with its extension lines; M is pulled onto the
// perpendicular through its foot at the distance, rounded to whole drawing units when runden.
void masslinie(double q1x, double q1y, double q2x, double q2y, double &mx, double &my, bool runden)
{
    // The foot F of M on Q1Q2; the offsets of both measured points from F, added to the moved M,
    // give the ends of the dimension line.
    double fx = 0, fy = 0;
    lotfusspunkt(fx, fy, q1x, q1y, q2x, q2y, mx, my);
    massversatzx1 = q1x - fx;
    massversatzy1 = q1y - fy;
    massversatzx2 = q2x - fx;
    massversatzy2 = q2y - fy;
    // Example: Q1 (0, 0), Q2 (10, 0) and M (4, 3.4) give foot (4, 0) and distance 3.4, rounded to
    // 3 when runden.
    abstand = std::hypot(mx - fx, my - fy);
    if (runden)
        abstand = ganz(abstand);
    float w = 0;
    richtungswinkel(w, fx, fy, mx, my);
    messwinkel1 = w;
    // Its sine and cosine are the unit vector towards the dimension line, as a chain keeps it.
    messwinkel2 = float((double(w) + 90.0) * M_PI / 180.0);
    double ux = 0, uy = 0;
    einheit(w, ux, uy);
    mx = fx + abstand * ux;
    my = fy + abstand * uy;
    kreuz_z(mx, my);
    const double ax = ganz(pixel_x(mx + massversatzx1)), ay = ganz(pixel_y(my + massversatzy1));
    const double bx = ganz(pixel_x(mx + massversatzx2)), by = ganz(pixel_y(my + massversatzy2));
    // At zero distance no extension lines are drawn, only the dimension line through the measured
    // points.
    if (abstand != 0) {
        // Each extension line runs past the dimension line by the overhang and back towards the
        // object by masshilfslinienlaenge, both converted from drawing units into pixels.
        const double ue = masshilfslinienueberstand / ps(), la = masshilfslinienlaenge / ps();
        linie(ax + ux * ue, ay + uy * ue, ax - ux * la, ay - uy * la);
        linie(bx + ux * ue, by + uy * ue, bx - ux * la, by - uy * la);
    }
    float d = 0;
    richtungswinkel(d, ax, ay, bx, by);
    double dx = 0, dy = 0;
    einheit(d, dx, dy);
    // The dimension line runs past both of its ends by its own overhang.
    const double ue = masslinienueberstand / ps();
    linie(ax - dx * ue, ay - dy * ue, bx + dx * ue, by + dy * ue);
}

// The dimension arc of 306 on the radius R' (massbogenradius) with its radial extension lines,
// both turned with the arc; the radial points go into the working variables.
void bogenlaenge_figur()
{
    const double cx = bogenmittelpunktx, cy = bogenmittelpunkty, r = bogenradius;
    const double rs = massbogenradius;
    // The arc is drawn in pixels around the arc's centre, with R' converted from drawing units;
    // the angles and rotation are passed on as stored.
    bogen(pixel_x(cx), pixel_y(cy), rs / ps(), messwinkel1, messwinkel2, messwinkel3);
    const auto radial = [&](float w, double &ix, double &iy, double &ax, double &ay) {
        double ux = 0, uy = 0;
        // Each radial direction is turned by messwinkel3; the inner point lies on the arc at r and
        // the outer one on R'; the extension line runs from the overhang outside R' to
        // masshilfslinienlaenge inside it.
        einheit(double(w) + double(messwinkel3), ux, uy);
        ix = cx + r * ux;
        iy = cy + r * uy;
        ax = cx + rs * ux;
        ay = cy + rs * uy;
        const double au = rs + masshilfslinienueberstand, in = rs - masshilfslinienlaenge;
        linie_z(ganz(cx + au * ux), ganz(cy + au * uy), ganz(cx + in * ux), ganz(cy + in * uy));
    };
    radial(messwinkel1, objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2);
    radial(messwinkel2, masslinienpunktx1, masslinienpunkty1, masslinienpunktx2, masslinienpunkty2);
}

// Where a leader starts: the middle of the picked line (307), else its second point, on the
// circle (308, 309).
void leaderstart(double &x, double &y)
{
    if (werkzeugcode == wz_masspfeil_laenge) {
        x = (objektpunktx1 + objektpunktx2) / 2;
        y = (objektpunkty1 + objektpunkty2) / 2;
    } else {
        x = objektpunktx2;
        y = objektpunkty2;
    }
}

void figur2(double &mx, double &my)
{
    const double px = masspunktx1, py = masspunkty1;
    switch (werkzeugcode) {
    case wz_durchmesser:
        // The diameter measures between the two picked object points and always rounds the
        // distance.
        masslinie(objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2, mx, my, true);
        return;
    case wz_strecke:
    case wz_mehrfachbemassung:
        kreuz_z(mx, my);
        linie_z(px, py, mx, my);
        return;
    case wz_masskette:
        kreuz_z(mx, my);
        // A chain can be constrained: horizontal keeps point 1's y, vertical keeps its x.
        if (masskettehorizontal == 1)
            linie_z(px, py, mx, py);
        else if (masskettevertikal == 1)
            linie_z(px, py, px, my);
        else
            linie_z(px, py, mx, my);
        return;
    case wz_masskette_referenz: {
        kreuz_z(mx, my);
        double fx = 0, fy = 0;
        // The rubber band runs from the cursor to its foot on the reference line.
        lotfusspunkt(fx, fy, referenzlinienx1, referenzlinieny1, referenzlinienx2, referenzlinieny2, mx, my);
        linie_z(mx, my, fx, fy);
        return;
    }
    case wz_flaechen_messen: {
        kreuz_z(mx, my);
        // Clamped to the list length, so a punktanzahl larger than the lists never indexes past
        // them; the list already holds pixels, so only the cursor is converted.
        const int n = std::min<int>(punktanzahl, int(punktlistex.size()));
        for (int k = 1; k < n; ++k)
            linie(punktlistex[size_t(k - 1)], punktlistey[size_t(k - 1)], punktlistex[size_t(k)],
                  punktlistey[size_t(k)]);
        if (n >= 1)
            linie(punktlistex[size_t(n - 1)], punktlistey[size_t(n - 1)], pixel_x(mx), pixel_y(my));
        return;
    }
    case wz_masse_addieren:
        kreuz_z(mx, my);
        // With the window option, the rectangle spanned by point 1 and the cursor.
        if (massaddierenfenster == 1) {
            linie_z(px, py, mx, py);
            linie_z(mx, py, mx, my);
            linie_z(mx, my, px, my);
            linie_z(px, my, px, py);
        }
        return;
    case wz_bogenlaenge:
        kreuz_z(mx, my);
        // R' lies the cursor's rounded distance outside the arc, never inside it.
        abstand = std::max(0.0, ganz(std::hypot(mx - bogenmittelpunktx, my - bogenmittelpunkty) - bogenradius));
        massbogenradius = bogenradius + abstand;
        bogenlaenge_figur();
        return;
    case wz_masspfeil_laenge:
    case wz_masspfeil_radius:
    case wz_masspfeil_durchmesser: {
        kreuz_z(mx, my);
        double sx = 0, sy = 0;
        leaderstart(sx, sy);
        linie_z(sx, sy, mx, my);
        return;
    }
    default:
        kreuz_z(mx, my);
        return;
    }
}

void figur3(double &mx, double &my)
{
    switch (werkzeugcode) {
    case wz_strecke:
    case wz_masskette:
    case wz_mehrfachbemassung:
    case wz_masskette_referenz:
        masslinie(masspunktx1, masspunkty1, masspunktx2, masspunkty2, mx, my,
                  !(strgtaste == 1 || punktgefangen == 1));
        return;
    case wz_winkelbogen: {
        kreuz_z(mx, my);
        const double cx = bogenmittelpunktx, cy = bogenmittelpunkty;
        // The arc's radius is the cursor's distance from the centre, rounded to whole drawing
        // units.
        abstand = std::max(0.0, ganz(std::hypot(mx - cx, my - cy)));
        bogen(pixel_x(cx), pixel_y(cy), abstand / ps(), messwinkel1, messwinkel2, 0);
        return;
    }
    case wz_winkelbemassung: {
        kreuz_z(mx, my);
        // Two short strokes of winkelsymbolgroesse, converted from drawing units, run from the
        // cursor along both measured angles.
        const double l = winkelsymbolgroesse / ps();
        for (const float w : {messwinkel1, messwinkel2}) {
            double ux = 0, uy = 0;
            einheit(w, ux, uy);
            linie(pixel_x(mx), pixel_y(my), pixel_x(mx) + ux * l, pixel_y(my) + uy * l);
        }
        return;
    }
    case wz_masspfeil_laenge:
    case wz_masspfeil_radius:
    case wz_masspfeil_durchmesser: {
        const double kx = masspunktx2, ky = masspunkty2;
        // The shoulder snaps to tens of drawing units along x only: a cursor 37 units right of
        // point 2 gives 40, so mx becomes point 2's x plus 40.
        abstand = ganz((mx - kx) / 10) * 10;
        mx = kx + abstand;
        kreuz_z(mx, my);
        double sx = 0, sy = 0;
        leaderstart(sx, sy);
        linie_z(sx, sy, kx, ky);
        // The shoulder is horizontal at point 2's y.
        linie_z(kx, ky, mx, ky);
        return;
    }
    default:
        kreuz_z(mx, my);
        return;
    }
}

void figur4(double mx, double my)
{
    kreuz_z(mx, my);
    lotfusspunkt(schnittpunktx, schnittpunkty, masspunktx1, masspunkty1, masspunktx2, masspunkty2, mx, my);
    // The offset direction comes from masslinienrichtung in radians, sine for x and cosine for y,
    // scaled by the abstand the last masslinie left.
    const double ux = std::sin(double(masslinienrichtung)), uy = std::cos(double(masslinienrichtung));
    const bool mehrfach = werkzeugcode == wz_mehrfachbemassung;
    // The multiple dimension measures from point 1, the others from point 2, in each case to the
    // foot.
    const double bx = mehrfach ? masspunktx1 : masspunktx2, by = mehrfach ? masspunkty1 : masspunkty2;
    masslinienpunktx1 = bx + abstand * ux;
    masslinienpunkty1 = by + abstand * uy;
    masslinienpunktx2 = schnittpunktx + abstand * ux;
    masslinienpunkty2 = schnittpunkty + abstand * uy;
    if (mehrfach) {
        const double h = masshilfslinienanfang;
        linie_z(masslinienpunktx2, masslinienpunkty2, schnittpunktx + h * ux, schnittpunkty + h * uy);
        linie_z(masspunktx1 + h * ux, masspunkty1 + h * uy, masslinienpunktx1, masslinienpunkty1);
    }
    linie_z(masslinienpunktx1, masslinienpunkty1, masslinienpunktx2, masslinienpunkty2);
    messwinkel2 = float(masslinienrichtung);
}

// ---- Phase 5.

// The number box with its top-left corner at (x0, y0) reading in direction a (degrees).
void zahlkasten(double x0, double y0, double a)
{
    // The corners go along the reading direction by the width, then across by the height, and
    // close at the start; every corner is rounded to whole pixels.
    double dx = 0, dy = 0, nx = 0, ny = 0;
    einheit(a, dx, dy);
    einheit(a + 90, nx, ny);
    const double w = masszahlbreite, h = masszahlhoehe;
    const double xs[5] = {x0, x0 + w * dx, x0 + w * dx - h * nx, x0 - h * nx, x0};
    const double ys[5] = {y0, y0 + w * dy, y0 + w * dy - h * ny, y0 - h * ny, y0};
    for (int k = 0; k < 4; ++k)
        linie(ganz(xs[k]), ganz(ys[k]), ganz(xs[k + 1]), ganz(ys[k + 1]));
}

// A number never reads towards the left; a vertical line gives one reading upwards.
double lesewinkel(double ax, double ay, double bx, double by)
{
    float a = 0;
    richtungswinkel(a, ax, ay, bx, by);
    double w = a;
    // 150° becomes 330°, and 270° becomes 450°, the same direction as 90°; angles from 0° to 90°
    // and from 271° upwards are kept, and the result is not normalised.
    if (w > 90 && w < 271)
        w += 180;
    return w;
}

void figur5(double mx, double my)
{
    // Phase 5 works in pixels: bemassungsfigur_vorschau does not convert its point, so the cursor
    // is used as it is.
    bemassungsfigur_kreuz(mx, my);
    switch (werkzeugcode) {
    case wz_strecke:
    case wz_durchmesser:
    case wz_radius:
    case wz_masskette:
    case wz_mehrfachbemassung: {
        double ax = 0, ay = 0, bx = 0, by = 0;
        ausstehende_masslinie(ax, ay, bx, by);
        linie(ganz(ax), ganz(ay), ganz(bx), ganz(by));
        zahlkasten(mx, my, lesewinkel(ax, ay, bx, by));
        return;
    }
    case wz_flaechen_messen:
        zahlkasten(mx, my, 0);
        return;
    case wz_masspfeil_laenge:
    case wz_masspfeil_radius:
    case wz_masspfeil_durchmesser: {
        double sx = 0, sy = 0;
        leaderstart(sx, sy);
        const double ax = ganz(pixel_x(masspunktx2)), ay = ganz(pixel_y(masspunkty2));
        const double bx = ganz(pixel_x(masspunktx3)), by = ay;
        // The shoulder's ends are also kept as whole-pixel preview points.
        vorschaupunktx1 = int32_t(ax);
        vorschaupunkty1 = int32_t(ay);
        vorschaupunktx2 = int32_t(bx);
        vorschaupunkty2 = int32_t(by);
        linie(ganz(pixel_x(sx)), ganz(pixel_y(sy)), ax, ay);
        linie(ax, ay, bx, by);
        // The shoulder is horizontal: the foot of the cursor on it.
        const double fx = mx, fy = ay;
        hilfspunktx = fx;
        linie(mx, my, fx, fy);
        const double a = lesewinkel(ax, ay, bx, by);
        double nx = 0, ny = 0;
        einheit(a + 90, nx, ny);
        const double h = masszahlhoehe;
        // masszahlposition 0 sets the box 1.1 heights off the shoulder, 1 sets it half a height
        // off, and any other value −0.1 heights, on the other side.
        const double k = masszahlposition == 0 ? 1.1 : masszahlposition == 1 ? 0.5 : -0.1;
        zahlkasten(fx + k * h * nx, fy + k * h * ny, a);
        return;
    }
    case wz_bogenlaenge: {
        const double cx = pixel_x(bogenmittelpunktx), cy = pixel_y(bogenmittelpunkty);
        bogenlaenge_figur();
        linie(cx, cy, mx, my);
        float b = 0;
        richtungswinkel(b, cx, cy, mx, my);
        masstextwinkel = b;
        double rx = 0, ry = 0, tx = 0, ty = 0;
        einheit(b, rx, ry);
        einheit(double(b) - 90, tx, ty);
        // g is b turned by 270 and kept at or below 360; text whose g lies strictly between 135
        // and 315 counts as upside down. With b 0, g is 270, so at position 0 the box goes inside
        // R' instead of outside.
        double g = double(b) + 270;
        if (g > 360)
            g -= 360;
        const bool kopfueber = g > 135 && g < 315;
        const double h = masszahlhoehe, w = masszahlbreite;
        double rho = massbogenradius;
        if (masszahlposition == 0)
            rho += kopfueber ? -0.1 * h * ps() : 1.1 * h * ps();
        else
            rho += 0.5 * h * ps();
        // rho is in drawing units, so it is divided by ps() to place the box centre in pixels
        // along the radial direction; the box is centred there across the radius.
        const double qx = cx + rho / ps() * rx, qy = cy + rho / ps() * ry;
        const double xs[5] = {qx - tx * w / 2, qx + tx * w / 2, qx + tx * w / 2 - h * rx, qx - tx * w / 2 - h * rx,
                              qx - tx * w / 2};
        const double ys[5] = {qy - ty * w / 2, qy + ty * w / 2, qy + ty * w / 2 - h * ry, qy - ty * w / 2 - h * ry,
                              qy - ty * w / 2};
        for (int k = 0; k < 4; ++k)
            linie(ganz(xs[k]), ganz(ys[k]), ganz(xs[k + 1]), ganz(ys[k + 1]));
        return;
    }
    default:
        return;
    }
}

void figur_bauen(int phase, double &mx, double &my)
{
    switch (phase) {
    case 2: figur2(mx, my); break;
    case 3: figur3(mx, my); break;
    case 4: figur4(mx, my); break;
    // Any phase other than 2, 3 or 4, phase 5 included, builds the phase 5 figure.
    default: figur5(mx, my); break;
    }
}

// Point n of the command (1..5).
void punkt_zellen(int n, double *&x, double *&y)
{
    static double *const xs[5] = {&masspunktx1, &masspunktx2, &masspunktx3, &masspunktx4, &masspunktx5};
    static double *const ys[5] = {&masspunkty1, &masspunkty2, &masspunkty3, &masspunkty4, &masspunkty5};
    // n is clamped, so a value below 1 uses point 1 and one above 5 uses point 5.
    x = xs[std::clamp(n, 1, 5) - 1];
    y = ys[std::clamp(n, 1, 5) - 1];
}

// Phases 2 to 4 work in drawing units; 318 keeps point 2 on the perpendicular to the reference
// line through point 1's foot.
void in_zeichnung(int phase, double &x, double &y)
{
    x = zeichnung_x(x);
    y = zeichnung_y(y);
    // The reference-chain tool shifts point 2 by the gap between its foot and the stored foot: a
    // foot at (7, 0) with referenzfusspunkt (3, 0) reduces x by 4.
    if (phase == 2 && werkzeugcode == wz_masskette_referenz) {
        double fx = 0, fy = 0;
        lotfusspunkt(fx, fy, referenzlinienx1, referenzlinieny1, referenzlinienx2, referenzlinieny2, x, y);
        x -= fx - referenzfusspunktx;
        y -= fy - referenzfusspunkty;
    }
}

} // namespace

void bemassungsfigur_kreuz(double x, double y)
{
    figur.kreuzx = x;
    figur.kreuzy = y;
    figur.striche.clear();
}

void bemassungsfigur_zeigen(double gx, double gy)
{
    malen();
    if (fadenkreuzverdeckt == 1)
        return;
    // The rubber-band point is recorded only when the figure was actually drawn; loeschen resets
    // it to −1.
    gummibandx = gx;
    gummibandy = gy;
}

void bemassungsfigur_loeschen()
{
    // Redrawing the recorded figure in XOR erases it; this is skipped when nothing is shown,
    // because drawing would then add it instead.
    if (gummiband_gezeichnet())
        malen();
    gummibandx = -1;
    gummibandy = -1;
}

void bemassungsfigur_vorschau(int phase, int32_t x, int32_t y)
{
    if (phase == 2)
        mausgezogen = 1;
    double *px = nullptr, *py = nullptr;
    punkt_zellen(phase, px, py);
    // While a click is being processed, the point cell keeps its value; otherwise punkt_fangen
    // writes the mouse position into point n.
    if (klickinbearbeitung != 1)
        punkt_fangen(x, y, *px, *py);
    if (TCanvas *c = flaechencanvas()) {
        // The XOR pen and the clear brush must be set before loeschen, whose redraw erases only in
        // XOR mode.
        c->Pen.Mode = pmXor;
        c->Brush.Style = bsClear;
    }
    if (phase != 5)
        in_zeichnung(phase, *px, *py);
    // The old figure is erased while figur still holds it, before figur_bauen replaces the
    // strokes.
    bemassungsfigur_loeschen();
    figur_bauen(phase, *px, *py);
    bemassungsfigur_zeigen(*px, *py);
    statuszeile_schreiben();
}

void bemassungsfigur_berechnen(int n)
{
    double *px = nullptr, *py = nullptr;
    punkt_zellen(n, px, py);
    // Unlike bemassungsfigur_vorschau, this converts point n to drawing units for every n, phase 5
    // included, and draws and erases nothing.
    in_zeichnung(n, *px, *py);
    figur_bauen(n, *px, *py);
}
