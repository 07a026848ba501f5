/*
 * Implements the construction tools: perpendiculars, angled lines, parallels (free or at a fixed
 * distance), parallelograms, angle bisectors, tangents, tangential arcs, concentric arcs and
 * divided segments, as elements or as guide lines. Each tool runs in up to four click phases. For
 * each phase a preview routine snaps the cursor, draws the kept XOR figure again to erase it,
 * recomputes the state and draws the new figure. The click routine of that phase reads the same
 * state, creates elements under an undo step and moves to another phase. The phases share the
 * file-level variables below, for example the reference line R, the foot F, the reference arc and
 * the offsets, so a click relies on what the preview or the earlier click left in them.
 * konstruktionswerkzeuge_einrichten puts the routines into the construction family table.
 */
#include "tools/konstruktionswerkzeuge.h"

#include "editing/objektsuche.h"
#include "editing/punktabfragen.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/auswahlzustand.h"
#include "kernel/clipping.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/laengentexte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/overlayzustand.h"
#include "kernel/tangenten.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "kernel/darstellungsfarben.h"
#include "platform/bedienelemente.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "view/eingabeboxen.h"
#include "tools/figurwerkzeuge.h"
#include "render/objektfang.h"
#include "tools/werkzeughilfen.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/koordinateneingabe.h"
#include "view/overlays.h"
#include "view/statuszeile.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

// The reference line R in drawing units, from the picked line or polygon edge; the division tools
// overwrite it with point 1 and W when they switch to their length step.
double referenzliniex1 = 0, referenzliniey1 = 0, referenzliniex2 = 0, referenzliniey2 = 0;
// The foot F in drawing units: of point 1 on R for the perpendicular tools, or of the first
// division point for the division tools; the phase-2 lines end there.
double fusspunktx = 0, fusspunkty = 0;
// The picked arc's centre and radii in drawing units; the concentric preview rewrites
// referenzbogenradiusy with the new y radius, while radiuskopiex/-y keep the picked values.
double referenzbogenmittex = 0, referenzbogenmittey = 0, referenzbogenradiusx = 0,
       referenzbogenradiusy = 0;
// The picked arc's rotation; parallele_anlegen reuses it as the fixed direction of the phase-3
// guide segment, set to the direction of R.
float referenzbogendrehwinkel = 0;
float halbierungswinkel = 0;
// The n of the division tools, clamped to 0..1000 by teilung_lesen.
int32_t konstruktionsanzahl = 0;
// The stored distance of the concentric guide arc at a fixed distance, in drawing units.
double bogenabstand = 0;

namespace {

// What the previews keep for the clicks and for erasing their figures.
double versatz1x = 0, versatz1y = 0, versatz2x = 0, versatz2y = 0; // R1 − S, R2 − S (204: R2 − R1)
// Set by zustand2_berechnen for the parallel tools; auf_abstand measures the fixed distance from
// it along S → W.
double lotx = 0, loty = 0;                                         // S, drawing units
// Kept while the concentric preview changes referenzbogenradiusy; the tangent test and
// konzentrisch_fest read these.
double radiuskopiex = 0, radiuskopiey = 0;                         // rx, ry as picked
// Drawing units; phase 3 of the bisector starts its segment here.
double schnittx = 0, schnitty = 0;                                 // I of the bisector
// Step between two neighbouring division points; updated only by a preview with n ≥ 2, so the last
// step stays otherwise.
double teilungdx = 0, teilungdy = 0;                               // Δ, pixels
double teilungprozent = 0;                                         // p
double tangentex = 0, tangentey = 0;                               // T of 202
// True only while W lies farther from the centre than radiuskopiex; the preview draws no tangent
// and click 2 creates none otherwise.
bool tangentegueltig = false;
uint16_t erstekante = 0; // the polygon edge of the first pick of 212 and 809

// The active layer's scale, or 1 when it is not positive or not finite, so the divisions by it in
// the distance code stay defined.
double lagemassstab()
{
    const double s = ebenenmassstab(aktiveebene);
    return s > 0 && std::isfinite(s) ? s : 1;
}

// Same fallback to 1 as lagemassstab, for the unit factor.
double einheit()
{
    return einheitenfaktor > 0 && std::isfinite(einheitenfaktor) ? einheitenfaktor : 1;
}

// A number of a panel field into its variable; the variable stays when the field is not there.
double feld(const char *name, double &variable)
{
    // Starts from the variable, so a missing field or a non-finite value returns the variable
    // unchanged.
    double wert = variable;
    if (element_wert(QString::fromLatin1(name), wert) && std::isfinite(wert))
        variable = wert;
    return variable;
}

// 0 when the field is missing or not finite; the distance code takes 0 as "no value in the panel".
double feldwert(const char *name)
{
    double wert = 0;
    return element_wert(QString::fromLatin1(name), wert) && std::isfinite(wert) ? wert : 0;
}

// referenzpunktzeichnen is called before and after the move, so the cross at the old place is
// taken away and shown at the new one; with a non-positive pixel size the position stays and the
// cross is drawn again where it was.
void referenzkreuz_auf(double x, double y)
{
    referenzpunktzeichnen();
    if (pixelgroesse > 0) {
        referenzpunktx = x / pixelgroesse;
        referenzpunkty = y / pixelgroesse;
    }
    referenzpunktzeichnen();
}

// R from the line or polygon edge just picked.
void referenzlinie_lesen(int32_t nr)
{
    // The endpoints are then passed through hilfslinie_begrenzen for the same object, which may
    // change them.
    linienpunkte(nr, referenzliniex1, referenzliniey1, referenzliniex2, referenzliniey2);
    hilfslinie_begrenzen(nr, referenzliniex1, referenzliniey1, referenzliniex2, referenzliniey2);
}

// Foot of the perpendicular from (px, py) on the line through R, all in drawing units.
void lot_auf_r(double px, double py, double &fx, double &fy)
{
    lotfusspunkt(fx, fy, referenzliniex1, referenzliniey1, referenzliniex2, referenzliniey2, px, py);
}

// Direction of R from its first to its second end, in the degrees that richtung returns.
float richtung_r() { return richtung(referenzliniex1, referenzliniey1, referenzliniex2, referenzliniey2); }

// false when the surface size is not available; the callers then leave their lines at 100 pixels
// instead of stretching them to the surface edges.
bool flaechengroesse(double &b, double &h)
{
    int32_t w = 0, hh = 0;
    if (!fensterdienste().zeichenflaechengroesse(w, hh))
        return false;
    b = w;
    h = hh;
    return true;
}

// ---- Creating.

void stempeln_wenn_neu(int32_t vorher)
{
    // Stamps only when the creation call really added an object, judged by the object count.
    if (objektanzahl > vorher)
        stempeln_und_zeichnen(objektanzahl);
}

// A drawing element in the current colour; the coordinates are pixels, as the callers pass
// pixel_x/pixel_y values.
void element_linie(double x1, double y1, double x2, double y2)
{
    const int32_t vorher = objektanzahl;
    linie_anlegen(zeichenfarbe, x1, y1, x2, y2);
    stempeln_wenn_neu(vorher);
}

// A guide line: endless (style + 60) or a segment (style + 50), pen 0, the guide colour.
void hilfslinie(double x1, double y1, double x2, double y2, bool endlos)
{
    // Style and pen are saved and restored around the creation, so the user's settings for
    // elements stay as they were.
    const int16_t stil = linienstil;
    const uint8_t stift = zeichenstift;
    zeichenstift = 0;
    linienstil = int16_t(hilfslinienstift + (endlos ? 60 : 50));
    const int32_t vorher = objektanzahl;
    linie_anlegen(hilfslinienfarbe, x1, y1, x2, y2);
    linienstil = stil;
    zeichenstift = stift;
    stempeln_wenn_neu(vorher);
}

// An arc round C (pixels) with the reference arc's angles; radii in drawing units.
void neuer_bogen(double rx, double ry, bool hilfs)
{
    // The negated tests also reject NaN radii, so nothing is created for them.
    if (!(rx > 0) || !(ry > 0) || !(pixelgroesse > 0))
        return;
    // Centre converted to pixels and radii divided by the pixel size, as bogen_anlegen takes them;
    // the angles come from the reference arc.
    const double cx = pixel_x(referenzbogenmittex), cy = pixel_y(referenzbogenmittey);
    const int16_t stil = linienstil;
    const uint8_t stift = zeichenstift;
    int32_t farbe = zeichenfarbe;
    // A guide arc uses pen 0, the segment style (stift + 50) and the guide colour, as hilfslinie
    // does.
    if (hilfs) {
        zeichenstift = 0;
        linienstil = int16_t(hilfslinienstift + 50);
        farbe = hilfslinienfarbe;
    }
    const int32_t vorher = objektanzahl;
    bogen_anlegen(farbe, cx, cy, rx / pixelgroesse, ry / pixelgroesse, referenzbogenstartwinkel,
                  referenzbogenendwinkel, referenzbogendrehwinkel);
    linienstil = stil;
    zeichenstift = stift;
    stempeln_wenn_neu(vorher);
}

// Sets the flag that ends the blinking of the picked object.
void blinken_beenden() { blinkenbeenden = 1; }

// ---- Phase 1: the endless guide line of 803 and 804 under the cursor.

bool hilfsgerade_aktiv()
{
    // Only the perpendicular and angled guide tools, and only when guide lines are endless
    // (hilfsgeraden == 1), have this one-click mode.
    return code_ist({wz_hilfslinie_senkrecht, wz_hilfslinie_winklig}) && hilfsgeraden == 1;
}

// Picks the line at (X, Y) and puts the endless line through the foot of the cursor into points
// 3 and 4 (pixels, spanning the surface); false when no line is there.
bool hilfsgerade_berechnen(int32_t X, int32_t Y)
{
    // Reset first, so figur1 draws nothing when no line is under the cursor.
    gefundenesobjekt = 0;
    int32_t nr = 0;
    linie_suchen(X, Y, 1, nr);
    if (nr == 0)
        return false;
    gefundenesobjekt = nr;
    referenzlinie_lesen(nr);
    // F is the foot of the cursor itself here, not of a snapped point.
    lot_auf_r(zeichnung_x(X), zeichnung_y(Y), fusspunktx, fusspunkty);
    referenzkreuz_auf(fusspunktx, fusspunkty);
    const float a = richtung_r();
    punktx3 = pixel_x(fusspunktx);
    punkty3 = pixel_y(fusspunkty);
    // 90° for the perpendicular guide, else the panel angle, kept in linienwinkel when the field
    // is missing.
    const double w = werkzeugcode == wz_hilfslinie_senkrecht ? 90.0 : feld("FSpinEdit1", linienwinkel);
    // Point 4 lies 100 pixels from point 3 at R's direction plus w, e.g. R at 30° and w = 90 give
    // 120°; rechteckschnittpunkte then stretches the line to the surface edges.
    richtungspunkt(punktx3, punkty3, a + float(w), 100, punktx4, punkty4);
    double b = 0, h = 0;
    if (flaechengroesse(b, h))
        rechteckschnittpunkte(punktx3, punkty3, punktx4, punkty4, 0, 0, b, h);
    return true;
}

// Drawn with an XOR line, so a second call with the same points erases it.
void figur1(TCanvas &c, double, double)
{
    if (!hilfsgerade_aktiv() || gefundenesobjekt <= 0)
        return;
    c.Pen.Color = TColor(overlayfarbe(objektfarbmodus));
    xor_linie(c, punktx3, punkty3, punktx4, punkty4);
}

// ---- Phase 2.

bool ist_teilung() { return code_ist({wz_hilfslinie_mittig, wz_mittige_linie}); }

// n and p of the division tools from their panels; teilerprozent follows n.
void teilung_lesen()
{
    // The guide division reads hlanzahl, the element division lanzahl; a missing or non-finite
    // field keeps the previous n.
    const bool hilfs = werkzeugcode == wz_hilfslinie_mittig;
    double n = konstruktionsanzahl;
    if (!element_wert(QString::fromLatin1(hilfs ? "hlanzahl" : "lanzahl"), n) || !std::isfinite(n))
        n = konstruktionsanzahl;
    // Rounded and clamped, e.g. 3.6 gives 4 and −2 gives 0.
    konstruktionsanzahl = int32_t(std::clamp<int64_t>(Round(n), 0, 1000));
    const int32_t k = konstruktionsanzahl;
    // With n < 2 p comes from the panel (FSpinEdit2 into teilerprozent for guides, FSpinEdit7 into
    // hilfslinienteiler for elements); with n ≥ 2 the segment is cut evenly, e.g. n = 3 gives p =
    // 25 and points at 25, 50 and 75 %.
    if (k < 2)
        teilungprozent = hilfs ? feld("FSpinEdit2", teilerprozent) : feld("FSpinEdit7", hilfslinienteiler);
    else
        teilungprozent = teilerprozent = 100.0 / (k + 1);
}

// Division point k (pixels) of the segment point 1 - (x2, y2).
void teilungspunkt(int k, double x2, double y2, double &qx, double &qy)
{
    // Point at k·p percent of the way from point 1; e.g. point 1 at (0, 0), end (200, 100), p = 25
    // and k = 2 give (100, 50).
    qx = punktx1 + (x2 - punktx1) * teilungprozent * k / 100.0;
    qy = punkty1 + (y2 - punkty1) * teilungprozent * k / 100.0;
}

// Point 2 (pixels) moved so that W lies on the perpendicular or the angled line through F.
void punkt2_einschraenken()
{
    // With a non-positive pixel size point 2 stays as snapped.
    if (pixelgroesse <= 0)
        return;
    const double wx = zeichnung_x(punktx2), wy = zeichnung_y(punkty2);
    double px = 0, py = 0;
    // P is the foot of W on R; point 2 is then shifted by P − F, so its foot becomes F and W stays
    // on the perpendicular through F.
    if (code_ist({wz_lot, wz_hilfslinie_senkrecht, wz_hilfslinie_mittig_laenge, wz_mittige_linie_laenge})) {
        lot_auf_r(wx, wy, px, py);
    } else if (code_ist({wz_hilfslinie_winklig, wz_winkel})) {
        // P is where the line from W at R's direction plus φ meets R; when the lines do not cross,
        // point 2 is left unchanged.
        const double phi = werkzeugcode == wz_hilfslinie_winklig ? feld("FSpinEdit1", linienwinkel)
                                                                 : feld("FSpinEdit6", hilfslinienwinkel);
        double zx = 0, zy = 0;
        richtungspunkt(wx, wy, richtung_r() + float(phi), 100, zx, zy);
        if (!schnittpunkt_finden(px, py, referenzliniex1, referenzliniey1, referenzliniex2,
                                 referenzliniey2, wx, wy, zx, zy))
            return;
    } else {
        return;
    }
    // The drawing-unit difference P − F, turned into pixels.
    punktx2 -= (px - fusspunktx) / pixelgroesse;
    punkty2 -= (py - fusspunkty) / pixelgroesse;
}

// What the figure of phase 2 and click 2 need of W = point 2: offsets, foot, tangent point,
// new radii, division.
void zustand2_berechnen()
{
    // W in drawing units, kept in masspunkt 2 for click 2, auf_abstand and phase 3.
    masspunktx2 = zeichnung_x(punktx2);
    masspunkty2 = zeichnung_y(punkty2);
    const double wx = masspunktx2, wy = masspunkty2;
    if (code_ist(
            {wz_parallele, wz_hilfslinie_parallel, wz_hilfslinie_parallel_abstand, wz_parallele_abstand})) {
        // Offsets of R's ends from S, the foot of W; W plus them gives a parallel through W of R's
        // length.
        lot_auf_r(wx, wy, lotx, loty);
        versatz1x = referenzliniex1 - lotx;
        versatz1y = referenzliniey1 - loty;
        versatz2x = referenzliniex2 - lotx;
        versatz2y = referenzliniey2 - loty;
    } else if (werkzeugcode == wz_parallelogramm) {
        // The fourth vertex of the parallelogram is W + (R2 − R1).
        versatz1x = referenzliniex2 - referenzliniex1;
        versatz1y = referenzliniey2 - referenzliniey1;
    } else if (werkzeugcode == wz_tangente_kreis) {
        // A tangent point exists only outside the circle; the x radius is taken as the circle's
        // radius.
        tangentegueltig = std::hypot(wx - referenzbogenmittex, wy - referenzbogenmittey) > radiuskopiex;
        if (tangentegueltig)
            tangentenpunkt(tangentex, tangentey, referenzbogenmittex, referenzbogenmittey, radiuskopiex, wx, wy);
    } else if (code_ist({wz_konzentrisch, wz_konzentrisch_abstand, wz_hilfslinie_konzentrisch,
                         wz_hilfslinie_konzentrisch_abstand})) {
        // The new x radius is the distance C–W and k the change from rx; the y radius moves by the
        // same k. Example: rx = 10, ry = 6, W 3 from C gives k = 7 > ry, so k = 6, x radius 4 and
        // y radius 0, for which the preview draws nothing.
        double r = std::hypot(referenzbogenmittex - wx, referenzbogenmittey - wy);
        double k = radiuskopiex - r;
        if (radiuskopiey - k < 0) {
            k = radiuskopiey;
            r = radiuskopiex - radiuskopiey;
        }
        abstand = r;
        referenzbogenradiusy = radiuskopiey - k;
    } else if (ist_teilung()) {
        // referenzbogenstartwinkel is reused for the direction point 1 → W; the division lines run
        // at this direction plus 90°.
        referenzbogenstartwinkel = richtung(punktx1, punkty1, punktx2, punkty2);
        teilung_lesen();
        double q1x = 0, q1y = 0, q2x = 0, q2y = 0;
        teilungspunkt(1, punktx2, punkty2, q1x, q1y);
        teilungspunkt(2, punktx2, punkty2, q2x, q2y);
        // Δ is taken only when there are at least two division points to measure it from.
        if (konstruktionsanzahl >= 2) {
            teilungdx = q2x - q1x;
            teilungdy = q2y - q1y;
        }
    }
}

// The phase-2 figure with W at the pixel (x, y), from the kept state.
void figur2(TCanvas &c, double x, double y)
{
    // W in drawing units, for the offset figures.
    const double wx = zeichnung_x(x), wy = zeichnung_y(y);
    if (code_ist({wz_lot, wz_hilfslinie_senkrecht, wz_hilfslinie_winklig, wz_winkel})) {
        xor_linie(c, x, y, pixel_x(fusspunktx), pixel_y(fusspunkty));
    } else if (code_ist({wz_hilfslinie_mittig_laenge, wz_mittige_linie_laenge})) {
        // n lines starting at k = 0: each from W moved by kΔ to the foot of W on R moved the same,
        // so they stand at consecutive division points.
        double sx = 0, sy = 0;
        lot_auf_r(wx, wy, sx, sy);
        for (int32_t k = 0; k < konstruktionsanzahl; ++k)
            xor_linie(c, x + k * teilungdx, y + k * teilungdy, pixel_x(sx) + k * teilungdx,
                      pixel_y(sy) + k * teilungdy);
    } else if (ist_teilung()) {
        // The segment point 1 – W, and through each division point a line across it, stretched to
        // the surface when its size is known.
        xor_linie(c, punktx1, punkty1, x, y);
        double b = 0, h = 0;
        const bool flaeche = flaechengroesse(b, h);
        for (int32_t k = 1; k <= konstruktionsanzahl; ++k) {
            double qx = 0, qy = 0, zx = 0, zy = 0;
            teilungspunkt(k, x, y, qx, qy);
            richtungspunkt(qx, qy, referenzbogenstartwinkel + 90, 100, zx, zy);
            if (flaeche)
                rechteckschnittpunkte(qx, qy, zx, zy, 0, 0, b, h);
            xor_linie(c, qx, qy, zx, zy);
        }
    } else if (code_ist({wz_parallele, wz_hilfslinie_parallel, wz_hilfslinie_parallel_abstand,
                         wz_parallele_abstand})) {
        xor_linie(c, pixel_x(wx + versatz1x), pixel_y(wy + versatz1y), pixel_x(wx + versatz2x),
                  pixel_y(wy + versatz2y));
    } else if (werkzeugcode == wz_parallelogramm) {
        // The three new sides R1 – W, W – fourth vertex, fourth vertex – R2.
        xor_linie(c, pixel_x(referenzliniex1), pixel_y(referenzliniey1), x, y);
        xor_linie(c, x, y, pixel_x(wx + versatz1x), pixel_y(wy + versatz1y));
        xor_linie(c, pixel_x(wx + versatz1x), pixel_y(wy + versatz1y), pixel_x(referenzliniex2),
                  pixel_y(referenzliniey2));
    } else if (werkzeugcode == wz_tangente_kreis) {
        if (tangentegueltig)
            xor_linie(c, x, y, pixel_x(tangentex), pixel_y(tangentey));
    } else if (code_ist({wz_konzentrisch, wz_konzentrisch_abstand, wz_hilfslinie_konzentrisch,
                         wz_hilfslinie_konzentrisch_abstand})) {
        // Previewed only with a positive pixel size and positive new radii, the same conditions
        // under which neuer_bogen creates the arc.
        if (pixelgroesse > 0 && abstand > 0 && referenzbogenradiusy > 0)
            bogen_vorschau(c, pixel_x(referenzbogenmittex), pixel_y(referenzbogenmittey),
                           abstand / pixelgroesse, referenzbogenradiusy / pixelgroesse,
                           referenzbogenstartwinkel, referenzbogenendwinkel, referenzbogendrehwinkel);
    }
}

// ---- Phases 3 and 4: a segment from a start along a fixed direction, on the cursor's side.

void segmentpunkt(double gx, double gy, float richtung0, double px, double py, double &qx, double &qy,
                  float &d)
{
    // The end lies at the cursor's distance l from the start, along richtung0 or its opposite;
    // e.g. richtung0 = 30° and the cursor at 200° differ by 170°, so d = 210°. d is not brought
    // back into 0..360.
    const double l = std::hypot(px - gx, py - gy);
    const float c = richtung(gx, gy, px, py);
    d = richtung0;
    const float unterschied = std::fabs(c - d);
    if (unterschied > 90 && unterschied < 270)
        d += 180;
    richtungspunkt(gx, gy, d, l, qx, qy);
}

void segmentstart(double &gx, double &gy, float &d)
{
    if (code_ist({wz_winkelhalbierende, wz_hilfslinie_winkelhalbierende})) {
        gx = pixel_x(schnittx);
        gy = pixel_y(schnitty);
        d = halbierungswinkel;
    } else {
        gx = pixel_x(masspunktx2);
        gy = pixel_y(masspunkty2);
        d = referenzbogendrehwinkel;
    }
}

// The phase-3 segment from its fixed start to the cursor's projection on the fixed direction.
void figur3(TCanvas &c, double x, double y)
{
    double gx = 0, gy = 0, qx = 0, qy = 0;
    float d = 0, e = 0;
    segmentstart(gx, gy, d);
    segmentpunkt(gx, gy, d, x, y, qx, qy, e);
    xor_linie(c, gx, gy, qx, qy);
}

// Phase 4 starts at point 3, the end that click 3 kept, along the bisector.
void figur4(TCanvas &c, double x, double y)
{
    double qx = 0, qy = 0;
    float e = 0;
    segmentpunkt(punktx3, punkty3, halbierungswinkel, x, y, qx, qy, e);
    xor_linie(c, punktx3, punkty3, qx, qy);
}

// The cross-hair at the constrained point and the segment; (x, y) is the cursor as kept.
void segmentmaler(void (*figur)(TCanvas &, double, double), bool vierte)
{
    // Nothing when no rubber band is shown. The cross-hair goes to the constrained end q instead
    // of the raw cursor, then the XOR pen and figure are drawn and the surface is updated.
    if (!gummiband_gezeichnet())
        return;
    TCanvas *c = flaechencanvas();
    if (!c)
        return;
    double gx = 0, gy = 0, qx = 0, qy = 0;
    float d = 0, e = 0;
    if (vierte) {
        segmentpunkt(punktx3, punkty3, halbierungswinkel, gummibandx, gummibandy, qx, qy, e);
    } else {
        segmentstart(gx, gy, d);
        segmentpunkt(gx, gy, d, gummibandx, gummibandy, qx, qy, e);
    }
    fadenkreuzzeichnen(qx, qy);
    xor_stift(*c);
    figur(*c, gummibandx, gummibandy);
    flaeche_aktualisieren();
}

// ---- Click 2 of the fixed distances.

// The distance of 208 and 807 in user units: the panel's when it holds one and Ctrl is not
// held, else the entry box's (0 after "Abbrechen").
double parallelabstand_fragen()
{
    // The panel value is used when it is non-zero and Ctrl is not held; it is stored divided by
    // unit and scale, e.g. 5 with f = 10 and s = 2 gives 0.25. The return value stays in user
    // units.
    const double s = lagemassstab(), f = einheit();
    const double wert =
        feldwert(werkzeugcode == wz_hilfslinie_parallel_abstand ? "FSpinEdit3" : "FSpinEdit5");
    if (wert != 0 && strgtaste == 0) {
        (werkzeugcode == wz_hilfslinie_parallel_abstand ? parallelabstand : referenzabstand) = wert / f / s;
        return wert;
    }
    // The entry box has limits of ±10⁴ user units and shows the kept distance; eingabewert is set
    // to 0 before exec, so cancelling returns 0, which auf_abstand rejects.
    TEingabefenster box(hauptfenster());
    box.setWindowTitle(QStringLiteral("Abstand paralleler Linien"));
    box.Label1->setText(QStringLiteral("Abstand zur Referenzlinie"));
    box.Label2->setText(einheitenname);
    eingabeminimum = -1e4 * f * s;
    eingabemaximum = 1e4 * f * s;
    box.Edit1->setText(FloatToStr(parallelabstand * f * s));
    eingabewert = 0;
    box.exec();
    // Kept in drawing units, as the panel path and the concentric arcs keep it.
    parallelabstand = eingabewert / f / s;
    // Cleared after the box, so the panel is read again unless strgtaste is set anew.
    strgtaste = 0;
    return eingabewert;
}

// The stored distance of 213 and 812 (drawing units) after the panel or the entry box; false
// after "Abbrechen".
bool bogenabstand_fragen(double &d)
{
    const double s = lagemassstab(), f = einheit();
    // The concentric element tool keeps its distance in parallelabstand and reads FSpinEdit5; the
    // concentric guide tool uses bogenabstand and FSpinEdit3.
    double &gespeichert = werkzeugcode == wz_konzentrisch_abstand ? parallelabstand : bogenabstand;
    const double wert = feldwert(werkzeugcode == wz_konzentrisch_abstand ? "FSpinEdit5" : "FSpinEdit3");
    if (wert != 0 && strgtaste == 0) {
        gespeichert = wert / f / s;
    } else {
        TEingabefenster box(hauptfenster());
        box.setWindowTitle(QString::fromUtf8("Abstand konzentrischer Bögen"));
        box.Label1->setText(QStringLiteral("Abstand zum Referenzbogen"));
        box.Label2->setText(einheitenname);
        eingabeminimum = -1e4 * f * s;
        eingabemaximum = 1e4 * f * s;
        box.Edit1->setText(FloatToStr(gespeichert * f * s));
        // Prefilled with the stored value; a result other than 1 from exec counts as cancel and
        // leaves the stored value unchanged.
        eingabewert = gespeichert * f * s;
        if (box.exec() != 1)
            return false;
        gespeichert = eingabewert / f / s;
        strgtaste = 0;
    }
    d = gespeichert;
    return true;
}

// W moved along the perpendicular through S to the distance t (user units) on its side.
bool auf_abstand(double t)
{
    // Zero or a non-finite distance moves nothing, so a cancelled box creates no parallel.
    if (t == 0 || !std::isfinite(t))
        return false;
    // W is placed m drawing units from S along S → W, so it keeps the cursor's side; a negative t
    // puts it on the other side. Point 2 is then updated in pixels.
    const double m = t / lagemassstab() / einheit();
    const float a = richtung(lotx, loty, masspunktx2, masspunkty2);
    richtungspunkt(lotx, loty, a, m, masspunktx2, masspunkty2);
    punktx2 = pixel_x(masspunktx2);
    punkty2 = pixel_y(masspunkty2);
    return true;
}

// The parallel of 201, 208, 805, 807 at W: an element, an endless guide line, or phase 3.
void parallele_anlegen(bool element)
{
    // The ends of the parallel in pixels, from W and the offsets of zustand2_berechnen.
    const double wx = masspunktx2, wy = masspunkty2;
    const double x1 = pixel_x(wx + versatz1x), y1 = pixel_y(wy + versatz1y);
    const double x2 = pixel_x(wx + versatz2x), y2 = pixel_y(wy + versatz2y);
    // An element, or an endless guide when hilfsgeraden == 1; otherwise phase 3 lets the user
    // choose a guide segment along R's direction from W.
    if (element) {
        undoschritt_beginnen();
        element_linie(x1, y1, x2, y2);
    } else if (hilfsgeraden == 1) {
        undoschritt_beginnen();
        hilfslinie(x1, y1, x2, y2, true);
    } else {
        referenzbogendrehwinkel = richtung_r();
        weiter_zu_phase(3);
    }
}

void halbierende_waehlen(int32_t X, int32_t Y)
{
    // linie_suchen sets polygonkante for the second pick; it is saved here because the first
    // pick's edge must be put back before its points are read.
    int32_t nr = 0;
    linie_suchen(X, Y, 1, nr);
    const uint16_t zweitekante = polygonkante;
    zweitesobjekt = nr;
    if (gefundenesobjekt >= 1 && gefundenesobjekt <= objektanzahl)
        fensterdienste().objektzeichnen(gefundenesobjekt, 1);
    // No second line, or the first line again, ends the blinking and creates nothing.
    if (nr == 0 || nr == gefundenesobjekt) {
        blinken_beenden();
        return;
    }
    const double m1x = zeichnung_x(punktx1), m1y = zeichnung_y(punkty1);
    const double m2x = zeichnung_x(punktx2), m2y = zeichnung_y(punkty2);
    double a1x = 0, a1y = 0, a2x = 0, a2y = 0, b1x = 0, b1y = 0, b2x = 0, b2y = 0;
    // Each object's picked edge is set before linienpunkte, so a polygon gives the edge that was
    // clicked.
    polygonkante = erstekante;
    linienpunkte(gefundenesobjekt, a1x, a1y, a2x, a2y);
    polygonkante = zweitekante;
    linienpunkte(nr, b1x, b1y, b2x, b2y);
    // Lines that do not cross have no bisector; blinking ends and nothing else happens.
    if (!schnittpunkt_finden(schnittx, schnitty, a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y)) {
        blinken_beenden();
        return;
    }
    double f1x = 0, f1y = 0, f2x = 0, f2y = 0;
    lotfusspunkt(f1x, f1y, a1x, a1y, a2x, a2y, m1x, m1y);
    lotfusspunkt(f2x, f2y, b1x, b1y, b2x, b2y, m2x, m2y);
    const float w1 = richtung(schnittx, schnitty, f1x, f1y);
    float w2 = richtung(schnittx, schnitty, f2x, f2y);
    // Keeps the mean on the short arc across 0°: w1 = 350 and w2 = 10 give w2 = 370 and a mean of
    // 360 instead of 180.
    if (w1 > 180 && w2 < 180)
        w2 += 360;
    halbierungswinkel = (w1 + w2) / 2;
    // With endless guides the guide bisector is created at once through I; otherwise phase 3 picks
    // the start of the segment on it.
    if (werkzeugcode == wz_hilfslinie_winkelhalbierende && hilfsgeraden == 1) {
        double zx = 0, zy = 0;
        const double ix = pixel_x(schnittx), iy = pixel_y(schnitty);
        richtungspunkt(ix, iy, halbierungswinkel, 1000, zx, zy);
        undoschritt_beginnen();
        hilfslinie(ix, iy, zx, zy, true);
        blinken_beenden();
        return;
    }
    weiter_zu_phase(3);
}

void zwei_kreise(int32_t X, int32_t Y)
{
    masspunktx2 = zeichnung_x(X);
    masspunkty2 = zeichnung_y(Y);
    blinken_beenden();
    int32_t nr = 0;
    // W is set and the blinking ends first, so they hold even when no second arc is found.
    bogen_an_punkt(X, Y, nr, 0);
    if (nr == 0 || nr == gefundenesobjekt)
        return;
    zweitesobjekt = nr;
    if (werkzeugcode == wz_tangente_zwei_kreise) {
        zweikreistangente_anlegen();
    } else {
        undoschritt_beginnen();
        const int32_t vorher = objektanzahl;
        tangentialbogen_anlegen();
        // The tangential arc is stamped only when it was really created.
        stempeln_wenn_neu(vorher);
    }
}

void konzentrisch_fest()
{
    double d = 0;
    if (!bogenabstand_fragen(d))
        return;
    // abstand holds the radius from the last preview; when it is not less than rx the new arc lies
    // outside (+d), else inside (−d). E.g. rx = 10, ry = 6, d = 2 inside give 8 and 4.
    const bool aussen = abstand >= radiuskopiex;
    const double rx = aussen ? radiuskopiex + d : radiuskopiex - d;
    const double ry = aussen ? radiuskopiey + d : radiuskopiey - d;
    abstand = rx;
    if (!(rx > 0) || !(ry > 0))
        return;
    undoschritt_beginnen();
    neuer_bogen(rx, ry, werkzeugcode == wz_hilfslinie_konzentrisch_abstand);
}

} // namespace

// Each phase's rubber-band routine draws its figure through gummiband_malen or segmentmaler.
void konstruktionsgummiband1() { gummiband_malen(figur1); }
void konstruktionsgummiband2() { gummiband_malen(figur2); }
void konstruktionsgummiband3() { segmentmaler(figur3, false); }
void konstruktionsgummiband4() { segmentmaler(figur4, true); }

void konstruktionsklick1(QObject *, int32_t X, int32_t Y)
{
    // The tools for which click 1 also fixes the foot F on R.
    const bool fusspunktcodes = code_ist({wz_lot, wz_hilfslinie_senkrecht, wz_hilfslinie_winklig, wz_winkel});
    // When panelpfad(1) holds, the click only picks R and F and returns; without a line
    // klickaktiv1 is cleared.
    if (panelpfad(1)) {
        gefundenesobjekt = 0;
        zweitesobjekt = 0;
        if (fusspunktcodes) {
            int32_t nr = 0;
            linie_suchen(X, Y, 1, nr);
            if (nr != 0) {
                gefundenesobjekt = nr;
                referenzlinie_lesen(nr);
                lot_auf_r(zeichnung_x(punktx1), zeichnung_y(punkty1), fusspunktx, fusspunkty);
                referenzkreuz_auf(fusspunktx, fusspunkty);
            } else {
                klickaktiv1 = 0;
            }
        }
        return;
    }
    // The guide line shown belongs to the element the last preview found.
    if (gummiband_gezeichnet())
        konstruktionsgummiband1();
    // The picks are reset and phase 2 is set first; each branch below falls back to phase 1 when
    // its pick fails.
    gefundenesobjekt = 0;
    zweitesobjekt = 0;
    klickaktiv1 = 0;
    weiter_zu_phase(2);
    int32_t nr = 0;
    // The one-click guide mode creates the endless line at once and stays in phase 1 for the next
    // one.
    if (hilfsgerade_aktiv()) {
        if (hilfsgerade_berechnen(X, Y)) {
            undoschritt_beginnen();
            hilfslinie(punktx3, punkty3, punktx4, punkty4, true);
        }
        gefundenesobjekt = 0;
        phase_setzen(1);
    } else if (code_ist({wz_lot, wz_winkel, wz_parallele, wz_parallelogramm, wz_hilfslinie_parallel,
                         wz_parallele_abstand, wz_hilfslinie_parallel_abstand, wz_hilfslinie_senkrecht,
                         wz_hilfslinie_winklig})) {
        // Point 1 in drawing units; R comes from the clicked line, and F only for the tools that
        // need a foot.
        masspunktx1 = zeichnung_x(punktx1);
        masspunkty1 = zeichnung_y(punkty1);
        linie_suchen(X, Y, 1, nr);
        if (nr != 0) {
            gefundenesobjekt = nr;
            referenzlinie_lesen(nr);
            if (fusspunktcodes) {
                lot_auf_r(masspunktx1, masspunkty1, fusspunktx, fusspunkty);
                referenzkreuz_auf(fusspunktx, fusspunkty);
            }
        } else {
            phase_setzen(1);
        }
    } else if (code_ist({wz_winkelhalbierende, wz_hilfslinie_winkelhalbierende})) {
        // linie_suchen leaves the picked polygon edge in polygonkante; erstekante keeps it for the
        // second pick.
        linie_suchen(X, Y, 1, nr);
        erstekante = polygonkante;
        if (nr != 0) {
            gefundenesobjekt = nr;
            blinken_starten();
        } else {
            phase_setzen(1);
        }
    } else if (code_ist({wz_tangente_kreis, wz_konzentrisch, wz_konzentrisch_abstand,
                         wz_hilfslinie_konzentrisch, wz_hilfslinie_konzentrisch_abstand,
                         wz_tangente_zwei_kreise, wz_tangentialbogen})) {
        // The picked radii are written both to the reference arc and to the copies, because the
        // concentric preview later changes referenzbogenradiusy.
        masspunktx1 = zeichnung_x(punktx1);
        masspunkty1 = zeichnung_y(punkty1);
        bogen_an_punkt(X, Y, nr, 0);
        bool gut = nr != 0;
        if (gut) {
            double rx = 0, ry = 0;
            bogendaten(nr, referenzbogenmittex, referenzbogenmittey, rx, ry, referenzbogenstartwinkel,
                       referenzbogenendwinkel, referenzbogendrehwinkel);
            referenzbogenradiusx = rx;
            referenzbogenradiusy = ry;
            radiuskopiex = rx;
            radiuskopiey = ry;
            if (code_ist({wz_tangente_zwei_kreise, wz_tangentialbogen})) {
                gefundenesobjekt = nr;
                blinken_starten();
            } else {
                // A zero radius is rejected, and the single-circle tangent needs a near circle
                // with x and y radii at most 0.1 apart.
                gut = rx != 0 && ry != 0 &&
                      (werkzeugcode != wz_tangente_kreis || std::fabs(ry - rx) <= 0.1 + 1e-9);
                if (gut)
                    gefundenesobjekt = nr;
            }
        }
        if (!gut)
            phase_setzen(1);
    } else if (!ist_teilung()) {
        phase_setzen(1);
    }
    // The cursor is clipped only while the tool waits for its second point.
    if (aktuelle_phase() == 2)
        cursorclip(1);
    if (bedienelement_sichtbar("Koordinateneingabe"))
        koordinateneingabe_anpassen();
}

// The click in progress keeps point 1 as it is; otherwise it is snapped first.
void konstruktionsvorschau1(QObject *, int32_t X, int32_t Y)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx1, punkty1);
    // The old figure is drawn again, and so erased, before hilfsgerade_berechnen changes the state
    // it was drawn from.
    konstruktionsgummiband1();
    // The kept cursor is set to −1 and gets point 1 again only when the cursor is inside the area.
    gummibandx = gummibandy = -1;
    if (hilfsgerade_aktiv())
        hilfsgerade_berechnen(X, Y);
    if (cursor_im_bereich()) {
        gummibandx = punktx1;
        gummibandy = punkty1;
        konstruktionsgummiband1();
    }
    statuszeile_schreiben();
}

void konstruktionsvorschau2(QObject *, int32_t X, int32_t Y)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx2, punkty2);
    punkt2_einschraenken();
    // The erasing draw uses the state of the previous preview, so it must come before
    // zustand2_berechnen; recomputing first would leave the old figure on screen.
    konstruktionsgummiband2();
    cursor_im_bereich();
    zustand2_berechnen();
    gummibandx = punktx2;
    gummibandy = punkty2;
    konstruktionsgummiband2();
    statuszeile_schreiben();
}

void konstruktionsklick2(QObject *, int32_t X, int32_t Y)
{
    cursorclip(0);
    if (panelpfad(2))
        return;
    klick_beginnen(2, konstruktionsgummiband2);
    // A point typed through the coordinate entry is not constrained, so it stays where it was
    // typed.
    if (koordinateneingabeaktiv != 1)
        punkt2_einschraenken();
    // Recomputed for the final point 2, as the creation below reads this state.
    zustand2_berechnen();
    const double px = punktx2, py = punkty2;
    const double fx = pixel_x(fusspunktx), fy = pixel_y(fusspunkty);
    switch (werkzeugcode) {
    case wz_lot:
    case wz_winkel:
        undoschritt_beginnen();
        element_linie(px, py, fx, fy);
        break;
    case wz_hilfslinie_senkrecht:
        undoschritt_beginnen();
        // The perpendicular guide is endless only when hilfsgeraden == 1; the angled guide is a
        // segment here.
        hilfslinie(px, py, fx, fy, hilfsgeraden == 1);
        break;
    case wz_hilfslinie_winklig:
        undoschritt_beginnen();
        hilfslinie(px, py, fx, fy, false);
        break;
    case wz_hilfslinie_mittig_laenge:
    case wz_mittige_linie_laenge:
        undoschritt_beginnen();
        // n lines at the division points, shifted by kΔ from the line W – F, as the preview shows.
        for (int32_t k = 0; k < konstruktionsanzahl; ++k) {
            const double x1 = px + k * teilungdx, y1 = py + k * teilungdy;
            const double x2 = fx + k * teilungdx, y2 = fy + k * teilungdy;
            if (werkzeugcode == wz_hilfslinie_mittig_laenge)
                hilfslinie(x1, y1, x2, y2, hilfsgeraden == 1);
            else
                element_linie(x1, y1, x2, y2);
        }
        // Back to the base division code, so the next use of the tool starts with the division
        // step again.
        werkzeugcode = werkzeugcode == wz_hilfslinie_mittig_laenge ? wz_hilfslinie_mittig : wz_mittige_linie;
        break;
    case wz_hilfslinie_mittig:
    case wz_mittige_linie:
        // With endless guides the guide division is finished here: a guide through each division
        // point, across the segment.
        if (werkzeugcode == wz_hilfslinie_mittig && hilfsgeraden == 1) {
            undoschritt_beginnen();
            for (int32_t k = 1; k <= konstruktionsanzahl; ++k) {
                double qx = 0, qy = 0, zx = 0, zy = 0;
                teilungspunkt(k, px, py, qx, qy);
                richtungspunkt(qx, qy, referenzbogenstartwinkel + 90, 100, zx, zy);
                hilfslinie(qx, qy, zx, zy, true);
            }
        } else {
            // Otherwise the tool switches to its length step: R becomes the segment point 1 – W
            // and F the first division point, and phase 2 then picks how far the lines reach.
            werkzeugcode =
                werkzeugcode == wz_hilfslinie_mittig ? wz_hilfslinie_mittig_laenge : wz_mittige_linie_laenge;
            double q1x = 0, q1y = 0;
            teilungspunkt(1, px, py, q1x, q1y);
            fusspunktx = zeichnung_x(q1x);
            fusspunkty = zeichnung_y(q1y);
            referenzliniex1 = zeichnung_x(punktx1);
            referenzliniey1 = zeichnung_y(punkty1);
            referenzliniex2 = masspunktx2;
            referenzliniey2 = masspunkty2;
            weiter_zu_phase(2);
        }
        break;
    case wz_tangente_kreis:
        // A tangent is created only for a W outside the circle.
        if (tangentegueltig) {
            undoschritt_beginnen();
            element_linie(px, py, pixel_x(tangentex), pixel_y(tangentey));
        }
        break;
    case wz_parallele:
    case wz_hilfslinie_parallel:
        parallele_anlegen(werkzeugcode == wz_parallele);
        break;
    case wz_parallele_abstand:
    case wz_hilfslinie_parallel_abstand:
        // auf_abstand rejects the 0 of a cancelled box, so nothing is created then.
        if (auf_abstand(parallelabstand_fragen())) {
            // The box may have moved nothing of the kept state; W is now at the distance.
            parallele_anlegen(werkzeugcode == wz_parallele_abstand);
        }
        break;
    case wz_parallelogramm: {
        undoschritt_beginnen();
        // The fourth vertex W + (R2 − R1) in pixels.
        const double dx = pixel_x(masspunktx2 + versatz1x), dy = pixel_y(masspunkty2 + versatz1y);
        element_linie(pixel_x(referenzliniex1), pixel_y(referenzliniey1), px, py);
        element_linie(px, py, dx, dy);
        element_linie(dx, dy, pixel_x(referenzliniex2), pixel_y(referenzliniey2));
        break;
    }
    case wz_winkelhalbierende:
    case wz_hilfslinie_winkelhalbierende:
        halbierende_waehlen(X, Y);
        break;
    case wz_tangente_zwei_kreise:
    case wz_tangentialbogen:
        zwei_kreise(X, Y);
        break;
    case wz_konzentrisch:
    case wz_hilfslinie_konzentrisch:
        undoschritt_beginnen();
        // The arc with the radii of the last preview: abstand as x radius, referenzbogenradiusy as
        // y radius.
        neuer_bogen(abstand, referenzbogenradiusy, werkzeugcode == wz_hilfslinie_konzentrisch);
        break;
    case wz_konzentrisch_abstand:
    case wz_hilfslinie_konzentrisch_abstand:
        konzentrisch_fest();
        break;
    default:
        break;
    }
    // After creating, the canvas gets the XOR pen again and the kept cursor goes back to −1, the
    // value the previews also set before drawing.
    if (TCanvas *c = flaechencanvas())
        xor_stift(*c);
    gummibandx = gummibandy = -1;
    // The cursor stays clipped only while the tool waits for a further point.
    if (aktuelle_phase() == 1) {
        cursorclip(0);
    } else {
        cursorclip(1);
    }
    if (bedienelement_sichtbar("Koordinateneingabe"))
        koordinateneingabe_anpassen();
}

void konstruktionsvorschau3(QObject *, int32_t X, int32_t Y)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx3, punkty3);
    // Copies the pixel values of point 3 into masspunkt 3.
    masspunktx3 = punktx3;
    masspunkty3 = punkty3;
    // Erase with the kept cursor, then draw at the new one.
    konstruktionsgummiband3();
    cursor_im_bereich();
    gummibandx = punktx3;
    gummibandy = punkty3;
    konstruktionsgummiband3();
    statuszeile_schreiben();
}

void konstruktionsklick3(QObject *, int32_t, int32_t)
{
    cursorclip(0);
    if (panelpfad(3))
        return;
    // Click 3 starts from the same start and direction as the phase-3 preview.
    klick_beginnen(3, konstruktionsgummiband3);
    double gx = 0, gy = 0, qx = 0, qy = 0;
    float d = 0;
    segmentstart(gx, gy, d);
    // The segment end is projected onto the fixed direction; the direction used is left in
    // referenzbogenendwinkel.
    segmentpunkt(gx, gy, d, punktx3, punkty3, qx, qy, referenzbogenendwinkel);
    // For the bisector this click fixes the start of the segment and phase 4 picks its end; the
    // other tools create a guide segment at once.
    if (code_ist({wz_winkelhalbierende, wz_hilfslinie_winkelhalbierende})) {
        punktx3 = qx;
        punkty3 = qy;
        weiter_zu_phase(4);
        cursorclip(1);
    } else {
        undoschritt_beginnen();
        hilfslinie(gx, gy, qx, qy, false);
        if (TCanvas *c = flaechencanvas())
            xor_stift(*c);
        gummibandx = gummibandy = -1;
    }
}

void konstruktionsvorschau4(QObject *, int32_t X, int32_t Y)
{
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx4, punkty4);
    masspunktx4 = punktx4;
    masspunkty4 = punkty4;
    // Same erase-then-draw order as the other previews.
    konstruktionsgummiband4();
    cursor_im_bereich();
    gummibandx = punktx4;
    gummibandy = punkty4;
    konstruktionsgummiband4();
    statuszeile_schreiben();
}

void konstruktionsklick4(QObject *, int32_t, int32_t)
{
    cursorclip(0);
    if (panelpfad(4))
        return;
    klick_beginnen(4, konstruktionsgummiband4);
    // The blinking of the first picked line ends with the bisector's last click.
    blinken_beenden();
    double qx = 0, qy = 0;
    float e = 0;
    // The end is projected onto the bisector through point 3, as in the phase-4 preview.
    segmentpunkt(punktx3, punkty3, halbierungswinkel, punktx4, punkty4, qx, qy, e);
    punktx4 = qx;
    punkty4 = qy;
    undoschritt_beginnen();
    // The guide bisector becomes a guide segment, the element bisector a line in the current
    // colour.
    if (werkzeugcode == wz_hilfslinie_winkelhalbierende)
        hilfslinie(punktx3, punkty3, qx, qy, false);
    else
        element_linie(punktx3, punkty3, qx, qy);
    if (TCanvas *c = flaechencanvas())
        xor_stift(*c);
    gummibandx = gummibandy = -1;
}

// maler_der_phase erases the figure of the current phase.
void konstruktionsabbruch()
{
    maler_der_phase(konstruktionsgummiband1, konstruktionsgummiband2, konstruktionsgummiband3,
                    konstruktionsgummiband4);
    blinken_beenden();
    // The length codes go back to their division codes, so an aborted length step starts with the
    // division step the next time.
    if (werkzeugcode == wz_mittige_linie_laenge)
        werkzeugcode = wz_mittige_linie;
    else if (werkzeugcode == wz_hilfslinie_mittig_laenge)
        werkzeugcode = wz_hilfslinie_mittig;
    abbruch_beenden();
}

// Only the figure is erased; the tool's state and phase stay.
void konstruktionsvorschau_loeschen()
{
    maler_der_phase(konstruktionsgummiband1, konstruktionsgummiband2, konstruktionsgummiband3,
                    konstruktionsgummiband4);
    gummibandx = gummibandy = -1;
}

void konstruktionswerkzeuge_einrichten()
{
    TFamilienroutinen &f = werkzeugfamilien[wf_konstruktion];
    // The four phases each get a click and a preview routine; the fifth slot is left empty.
    f.klick = {konstruktionsklick1, konstruktionsklick2, konstruktionsklick3, konstruktionsklick4, nullptr};
    f.vorschau = {konstruktionsvorschau1, konstruktionsvorschau2, konstruktionsvorschau3,
                  konstruktionsvorschau4, nullptr};
    f.abbruch = konstruktionsabbruch;
    f.vorschau_loeschen = konstruktionsvorschau_loeschen;
}
