/*
 * Provides the drawing tools for lines, guide lines, circles, ellipses, arcs, rectangles, regular
 * polygons, Bézier curves, polylines and splines, plus coordinate-system rotation and the macro
 * point, as one tool family with up to four click phases. Each figurklickN takes the point already
 * stored in punktxN and either creates elements as one undo step or moves on to the next phase.
 * Each figurvorschauN snaps the cursor into punktxN and moves an XOR rubber band drawn by the
 * matching figurN_zeichnen. The phases share the global points, radii and arc angles, plus the
 * layer scale cached in massstab, so a click reads what the preceding preview left behind.
 * figurwerkzeuge_einrichten enters the handlers into the family table.
 */
#include "tools/figurwerkzeuge.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "editing/punktabfragen.h"
#include "kernel/ansicht.h"
#include "kernel/clipping.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/koordinatensystem.h"
#include "kernel/laengentexte.h"
#include "kernel/objektanlegen.h"
#include "editing/objektsuche.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "platform/canvas.h"
#include "platform/mauszeiger.h"
#include "platform/rundung.h"
#include "render/boegen.h"
#include "render/kurven.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/mehrfachlinien.h"
#include "render/objektfang.h"
#include "tools/polylinien.h"
#include "tools/werkzeughilfen.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/koordinateneingabe.h"
#include "view/overlays.h"
#include "kernel/raster.h"
#include "view/statuszeile.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

// Number of corners of the regular polygon. Each phase-1 click re-reads it from FSpinEdit16 and
// clamps it to 3..99.
uint8_t eckenzahl = 6;
// When 1, rotating the coordinate system also sets rasterwinkel to the new angle.
uint8_t rastermitdrehen = 0;
// An alias of makroklickart, so a write here changes that global: 1 after a macro-point click, 2
// after an abort.
uint8_t &makromaustaste = makroklickart;
// Element found by the last macro-point click; an abort clears it when lines are being picked.
int32_t makroobjekt = 0;

namespace {

// The scale denominator of the active layer, as the click handlers of phases 1 to 3 and the
// previews of phases 1 and 2 last found it.
double massstab = 1;

// Falls back to 1 when the layer scale is 0, negative, infinite or NaN, so the chain and
// multi-line painters never get an unusable scale.
void massstab_auffrischen()
{
    const double s = ebenenmassstab(aktiveebene);
    massstab = (std::isfinite(s) && s > 0) ? s : 1;
}

// Rotation of the user coordinate system in degrees. Several branches test for exactly 0 to tell
// an unrotated system.
float theta() { return koordinatensystemwinkel; }

bool innenkreis28()
{
    // Stays false when the checkbox cannot be read, since element_gedrueckt then leaves innen as
    // set here.
    bool innen = false;
    element_gedrueckt(QStringLiteral("CheckBox28"), innen);
    return innen;
}

// The axis direction of codes 7, 800 and 801 in a turned coordinate system.
float achsrichtung(TWerkzeugcode code, double x1, double y1, double x2, double y2)
{
    // The line direction is raised by up to four turns until it is not below t, then snapped by
    // 45° sectors to t, t+90, t+180 or t+270. Example: t = 30, a = 100 gives 120; t = 30, a = 10
    // becomes 370, falls in no sector and yields 30.
    const float t = theta();
    if (code == wz_hilfslinie_horizontal)
        return t;
    if (code == wz_hilfslinie_vertikal)
        return t + 90;
    float a = 0;
    richtungswinkel(a, x1, y1, x2, y2);
    for (int n = 0; n < 4 && a < t; ++n)
        a += 360;
    if (a < t + 45)
        return t;
    if (a < t + 135)
        return t + 90;
    if (a < t + 225)
        return t + 180;
    if (a < t + 315)
        return t + 270;
    // Anything at or beyond t + 315 lies within 45° of t + 360, which is the same direction as t.
    return t;
}

// Point 2 of codes 7, 800 and 801 moved onto the axis through point 1 (turned system).
void achsenfusspunkt(TWerkzeugcode code, double x2, double y2, double &fx, double &fy)
{
    // Builds a helper point 100 units along the snapped axis from point 1, then drops a
    // perpendicular from (x2, y2) onto that axis. Point 2 thus keeps only its distance along the
    // axis.
    const float d = achsrichtung(code, punktx1, punkty1, x2, y2);
    double ax = 0, ay = 0;
    richtungspunkt(punktx1, punkty1, d, 100, ax, ay);
    lotfusspunkt(fx, fy, punktx1, punkty1, ax, ay, x2, y2);
}

// ---- Creating elements.

// Creates one line in zeichenfarbe; its number, 0 when none was made.
int32_t neue_linie(double x1, double y1, double x2, double y2, int32_t farbe = -1)
{
    // Creation is detected by growth of objektanzahl, and the new element is taken to be the last
    // number. A farbe below 0 means zeichenfarbe.
    const int32_t vorher = objektanzahl;
    linie_anlegen(farbe < 0 ? zeichenfarbe : farbe, x1, y1, x2, y2);
    return objektanzahl > vorher ? objektanzahl : 0;
}

void neuer_bogen(int32_t farbe, double cx, double cy, double rx, double ry, float start, float ende,
                 float drehung)
{
    const int32_t vorher = objektanzahl;
    // Stamps and draws only when the element count grew. A failed creation leaves the screen
    // untouched.
    bogen_anlegen(farbe, cx, cy, rx, ry, start, ende, drehung);
    if (objektanzahl > vorher)
        stempeln_und_zeichnen(objektanzahl);
}

void werkzeuggruppe_bilden()
{
    // Expects the new elements to carry selection marks already. It refreshes the selection, flags
    // the group as made by a tool, groups, then deselects everything.
    auswahl_aktualisieren();
    werkzeuggruppe = 1;
    auswahl_gruppieren();
    alles_abwaehlen();
}

// A closed figure over the corners (pixels), as "Erzeugen als" says: grouped lines, one
// closed polygon, or single lines.
void umriss_anlegen(const std::vector<double> &xs, const std::vector<double> &ys, bool namenlos)
{
    const size_t n = xs.size();
    // Fewer than two corners make no edge, and no undo step is opened.
    if (n < 2)
        return;
    // Creation modes: 1 builds one polygon, 0 builds lines that are marked and grouped, and any
    // other value builds lines left single.
    const uint8_t art = erzeugungsart();
    undoschritt_beginnen();
    if (art == 1) {
        // Reserves n + 1 entries but fills only n. The rectangle passes its first corner again as
        // its fifth, which is how the polygon closes.
        punktliste_platz(n + 1);
        for (size_t k = 0; k < n; ++k) {
            punktlistex[k] = xs[k];
            punktlistey[k] = ys[k];
        }
        punktanzahl = uint16_t(n);
        const int32_t vorher = objektanzahl;
        polygon_anlegen(zeichenfarbe);
        if (objektanzahl > vorher)
            stempeln_und_zeichnen(objektanzahl);
        return;
    }
    bool gruppe = false;
    // n corners give n − 1 lines; for example, the five rectangle corners give four sides.
    for (size_t k = 0; k + 1 < n; ++k) {
        const int32_t i = neue_linie(xs[k], ys[k], xs[k + 1], ys[k + 1]);
        // A line that was not created is skipped. If none was created, gruppe stays false and no
        // empty group is made.
        if (i == 0)
            continue;
        stempeln_und_zeichnen(i);
        if (art == 0) {
            auswahlmarke_setzen(i, 1);
            gruppe = true;
        }
    }
    if (gruppe) {
        // Clearing neuergruppenname makes the group unnamed. The rectangle asks for this; the
        // regular polygon keeps whatever name is pending.
        if (namenlos)
            neuergruppenname.clear();
        werkzeuggruppe_bilden();
    }
}

// Keeps the current style and pen across the creation of a guide line.
class Attributwaechter {
public:
    // Captures linienstil and zeichenstift on construction and writes them back in the destructor.
    // Callers open a block so the guide-line pen and style last only until the line exists.
    Attributwaechter() : stil_(linienstil), stift_(zeichenstift) {}
    ~Attributwaechter()
    {
        linienstil = stil_;
        zeichenstift = stift_;
    }

private:
    // Saved style and pen, restored when the guard goes out of scope.
    int16_t stil_;
    uint8_t stift_;
};

// ---- The keyboard panel.

bool ist(TWerkzeugcode c, std::initializer_list<int> codes)
{
    // Compares the code as an int against each listed value; an empty list yields false.
    return std::find(codes.begin(), codes.end(), int(c)) != codes.end();
}

// ---- The figures of the phases, drawn with XOR at the pixel (x, y).

void figur1_zeichnen(TCanvas &c, double x, double y)
{
    // Phase 1 draws only for horizontal and vertical guide lines in infinite mode. The line
    // through the cursor reaches twice the surface width both ways, so it crosses the whole
    // surface at any angle.
    if ((werkzeugcode == wz_hilfslinie_horizontal || werkzeugcode == wz_hilfslinie_vertikal) &&
        hilfsgeraden == 1) {
        const float d = werkzeugcode == wz_hilfslinie_horizontal ? theta() : theta() + 90;
        const double w = 2.0 * flaechenbreite();
        double ax = 0, ay = 0, bx = 0, by = 0;
        richtungspunkt(x, y, d, -w, ax, ay);
        richtungspunkt(x, y, d, w, bx, by);
        xor_linie(c, ax, ay, bx, by);
    }
}

void figur2_zeichnen(TCanvas &c, double x2, double y2)
{
    const TWerkzeugcode code = werkzeugcode;
    const float t = theta();
    const double x1 = punktx1, y1 = punkty1;
    // Infinite guide line: the end points 2000 units on either side of point 1 are kept unclipped
    // in punktx3/4. Copies are clipped to the surface, and the line is drawn only when some part
    // remains visible.
    if (code == wz_hilfslinie && hilfsgeraden == 1) {
        float a = 0;
        koordinatenwinkel(a, x1, y1, x2, y2);
        richtungspunkt(x1, y1, a, 2000, punktx3, punkty3);
        richtungspunkt(x1, y1, a, -2000, punktx4, punkty4);
        double ax = punktx3, ay = punkty3, bx = punktx4, by = punkty4;
        if (streckeclip(ax, ay, bx, by, 0, 0, flaechenbreite(), flaechenhoehe()))
            xor_linie(c, ax, ay, bx, by);
        return;
    }
    if (code == wz_polygonzug || code == wz_spline) {
        kette_zeichnen(c, x2, y2, massstab);
        return;
    }
    // Multi-line mode lets the multi-line painter draw the preview instead of a single segment.
    if (code == wz_linie && mehrfachmodus == 1) {
        mehrfachlinie_zeichnen(c, x1, y1, x2, y2, massstab);
        return;
    }
    // In a rotated system, the axis-bound codes draw to the perpendicular foot on the snapped
    // axis. In an unrotated system, figurvorschau2 has already snapped point 2.
    if (ist(code, {wz_linie_orthogonal, wz_hilfslinie_horizontal, wz_hilfslinie_vertikal}) && t != 0) {
        double fx = 0, fy = 0;
        achsenfusspunkt(code, x2, y2, fx, fy);
        xor_linie(c, x1, y1, fx, fy);
        return;
    }
    if (ist(code, {wz_linie, wz_linie_orthogonal, wz_hilfslinie_horizontal, wz_hilfslinie_vertikal,
                   wz_hilfslinie, wz_koordinatensystem_drehen, wz_bezierkurve})) {
        xor_linie(c, x1, y1, x2, y2);
    } else if (ist(code, {wz_kreis_mittelpunkt, wz_hilfskreis, wz_kreisbogen_gegenuhrzeiger,
                          wz_kreisbogen_uhrzeiger})) {
        // The radius is the distance from the centre to the cursor and is stored in abstand,
        // radiusx and radiusy for the click.
        abstand = std::hypot(x2 - x1, y2 - y1);
        radiusx = radiusy = abstand;
        xor_kreis(c, x1, y1, abstand, abstand);
    } else if (ist(code,
                   {wz_ellipse_mittelpunkt, wz_ellipsenbogen_gegenuhrzeiger, wz_ellipsenbogen_uhrzeiger})) {
        // figurklick2 builds the centre-based ellipse from the radiusx and radiusy left here; it
        // does not compute them again.
        ellipsenradien(x2, y2);
        // Unrotated, the ellipse is drawn axis-aligned; rotated, it is drawn as a full 0–360° arc
        // turned by t.
        if (t == 0)
            xor_kreis(c, x1, y1, radiusx, radiusy);
        else
            bogen_vorschau(c, x1, y1, radiusx, radiusy, 0, 360, t);
    } else if (code == wz_kreis_zweipunkte) {
        // Points 1 and 2 are the ends of a diameter. Example: (0, 0) and (6, 8) give centre (3, 4)
        // and radius 5.
        kreismittelpunktx = (x1 + x2) / 2;
        kreismittelpunkty = (y1 + y2) / 2;
        abstand = std::hypot(x2 - x1, y2 - y1) / 2;
        xor_kreis(c, kreismittelpunktx, kreismittelpunkty, abstand, abstand);
    } else if (code == wz_ellipse_rechteck) {
        // Points 1 and 2 are opposite corners of the bounding box. Example: (0, 0) and (10, 4)
        // give centre (5, 2) and radii 5 and 2.
        kreismittelpunktx = (x1 + x2) / 2;
        kreismittelpunkty = (y1 + y2) / 2;
        radiusx = std::fabs(x2 - kreismittelpunktx);
        radiusy = std::fabs(y2 - kreismittelpunkty);
        xor_kreis(c, kreismittelpunktx, kreismittelpunkty, radiusx, radiusy);
    } else if (code == wz_vieleck) {
        std::vector<double> xs, ys;
        vieleckecken(eckenzahl, innenkreis28(), x2, y2, xs, ys);
        // Draws a segment between each pair of consecutive corners, the same segments
        // umriss_anlegen will create.
        for (size_t k = 0; k + 1 < xs.size(); ++k)
            xor_linie(c, xs[k], ys[k], xs[k + 1], ys[k + 1]);
    } else if (code == wz_rechteck) {
        // rechteckecken fills punktx3/4 with the other two corners. The outline runs 1, 3, 2, 4,
        // the same order figurklick2 uses to create it.
        rechteckecken(x2, y2);
        xor_linie(c, x1, y1, punktx3, punkty3);
        xor_linie(c, punktx3, punkty3, x2, y2);
        xor_linie(c, x2, y2, punktx4, punkty4);
        xor_linie(c, punktx4, punkty4, x1, y1);
    } else if (code == wz_kreisbogen_dreipunkte || code == wz_kreis_dreipunkte) {
        // Three-point tools show only a marker at point 1 in phase 2; marker takes the point
        // multiplied by pixelgroesse.
        marker(x1 * pixelgroesse, y1 * pixelgroesse);
    }
}

void figur3_zeichnen(TCanvas &c, double x3, double y3)
{
    const TWerkzeugcode code = werkzeugcode;
    const double x1 = punktx1, y1 = punkty1;
    if (code == wz_bezierkurve) {
        // The second control point is the cursor reflected through the midpoint of points 1 and 2.
        // Example: ends (0, 0) and (10, 0) with the cursor at (3, 5) give (7, −5).
        punktx4 = (x1 + punktx2) - x3;
        punkty4 = (y1 + punkty2) - y3;
        // The preview manner is switched on only around this call, so no other repaint draws in
        // it.
        vorschaumodus = 1;
        bezier_zeichnen(c, 0, x1, y1, x3, y3, punktx4, punkty4, punktx2, punkty2, 1, c.Pen.Color);
        vorschaumodus = 0;
        xor_linie(c, x1, y1, x3, y3);
        xor_linie(c, x3, y3, punktx4, punkty4);
        xor_linie(c, punktx4, punkty4, punktx2, punkty2);
    } else if (ist(code, {wz_kreisbogen_gegenuhrzeiger, wz_ellipsenbogen_gegenuhrzeiger,
                          wz_kreisbogen_uhrzeiger, wz_ellipsenbogen_uhrzeiger})) {
        // The start angle is the direction from the centre to the cursor. A reference copy is kept
        // for figurklick3 to restore when coordinates are typed.
        koordinatenwinkel(bogenstartwinkel, x1, y1, x3, y3);
        referenzbogenstartwinkel = bogenstartwinkel;
        // Only counterclockwise arcs follow the coordinate rotation; clockwise arcs are drawn and
        // created with rotation 0.
        const float drehung =
            (code == wz_kreisbogen_gegenuhrzeiger || code == wz_ellipsenbogen_gegenuhrzeiger) ? theta()
                                                                                              : 0.0f;
        bogen_vorschau(c, x1, y1, radiusx, radiusy, 0, 360, drehung);
        xor_linie(c, x1, y1, x3, y3);
    } else if (code == wz_kreisbogen_dreipunkte || code == wz_kreis_dreipunkte) {
        marker(x1 * pixelgroesse, y1 * pixelgroesse);
        marker(punktx2 * pixelgroesse, punkty2 * pixelgroesse);
        // figurklick3 creates the circle or arc from kreismittelpunktx/y, abstand and the arc
        // angles as they stand after this call, without computing them itself.
        dreipunktkreis(x1, y1, punktx2, punkty2, x3, y3);
        vorschaumodus = 0;
    }
}

void figur4_zeichnen(TCanvas &c, double x4, double y4)
{
    const TWerkzeugcode code = werkzeugcode;
    const double x1 = punktx1, y1 = punkty1;
    if (code == wz_bezierkurve) {
        // In phase 4 the cursor moves the second control point while the first stays at point 3.
        vorschaumodus = 1;
        bezier_zeichnen(c, 0, x1, y1, punktx3, punkty3, x4, y4, punktx2, punkty2, 1, c.Pen.Color);
        vorschaumodus = 0;
        xor_linie(c, x1, y1, punktx3, punkty3);
        xor_linie(c, punktx3, punkty3, x4, y4);
        xor_linie(c, x4, y4, punktx2, punkty2);
    } else if (code == wz_kreisbogen_gegenuhrzeiger || code == wz_ellipsenbogen_gegenuhrzeiger) {
        // The end angle is raised by one turn when it is below the start, so the arc runs
        // counterclockwise from start to end. Example: start 300° and cursor at 30° give end 390°,
        // a 90° arc.
        koordinatenwinkel(bogenendwinkel, x1, y1, x4, y4);
        if (bogenendwinkel < bogenstartwinkel)
            bogenendwinkel += 360;
        referenzbogenendwinkel = bogenendwinkel;
        bogen_vorschau(c, x1, y1, radiusx, radiusy, bogenstartwinkel, bogenendwinkel, theta());
        xor_linie(c, x1, y1, punktx3, punkty3);
        xor_linie(c, x1, y1, x4, y4);
    } else if (code == wz_kreisbogen_uhrzeiger || code == wz_ellipsenbogen_uhrzeiger) {
        koordinatenwinkel(bogenendwinkel, x1, y1, x4, y4);
        // The end angle is lowered by one turn when it is above the start, and the arc is drawn
        // from end to start. Example: start 30° and cursor at 300° give end −60°, drawn from −60°
        // to 30°.
        if (bogenstartwinkel < bogenendwinkel)
            bogenendwinkel -= 360;
        referenzbogenendwinkel = bogenendwinkel;
        bogen_vorschau(c, x1, y1, radiusx, radiusy, bogenendwinkel, bogenstartwinkel, 0);
        xor_linie(c, x1, y1, punktx3, punkty3);
        xor_linie(c, x1, y1, x4, y4);
    }
}

void eckenzahl_lesen()
{
    double n = 6;
    // Leaves eckenzahl unchanged when the field cannot be read or is not finite.
    if (!element_wert(QStringLiteral("FSpinEdit16"), n) || !std::isfinite(n))
        return;
    // Rounds, then clamps to 3..99. Example: 2.4 rounds to 2 and becomes 3; 150 becomes 99.
    eckenzahl = uint8_t(std::clamp<int64_t>(Round(n), 3, 99));
}

} // namespace

uint8_t erzeugungsart()
{
    int art = 0;
    // An unreadable radio group counts as mode 0, grouped lines.
    if (!element_index(QStringLiteral("RadioGroup2"), art))
        return 0;
    return uint8_t(std::clamp(art, 0, 2));
}

// Because the figures are drawn with XOR, calling the same painter again at the same place erases
// the figure.
void figurgummiband1() { gummiband_malen(figur1_zeichnen); }
void figurgummiband2() { gummiband_malen(figur2_zeichnen); }
void figurgummiband3() { gummiband_malen(figur3_zeichnen); }
void figurgummiband4() { gummiband_malen(figur4_zeichnen); }

// ---- Phase 1.

void figurklick1(QObject *, int32_t X, int32_t Y)
{
    // Corner count and scale are refreshed at the start of every figure.
    eckenzahl_lesen();
    massstab_auffrischen();
    cursorclip(0);
    // When the keyboard panel handles the point, only the centre used by the view is set, and the
    // phase is not advanced.
    if (panelpfad(1)) {
        mittelpunktx = punktx1;
        mittelpunkty = punkty1;
        return;
    }
    // The phase-1 figure must go before the phase changes, because afterwards the phase-2 painter
    // would be chosen to erase it.
    if (gummiband_gezeichnet())
        figurgummiband1();
    klickaktiv1 = 0;
    phase_setzen(2);
    // −1 marks that no phase-2 rubber band is on the screen yet.
    gummibandx = -1;
    gummibandy = -1;
    if (TCanvas *c = flaechencanvas())
        xor_stift(*c);
    const TWerkzeugcode code = werkzeugcode;
    if (code == wz_polygonzug || code == wz_spline) {
        kette_beginnen();
    }
    // A macro point stays in phase 1. When both are enabled, the arc search runs after the line
    // search and overwrites its result, even with 0.
    if (code == wz_makropunkt) {
        phase_setzen(1);
        makromaustaste = 1;
        int32_t nr = 0;
        if (makrolinienwahl == 1) {
            linie_suchen(X, Y, 0, nr);
            gefundenesobjekt = nr;
        }
        if (makrobogenwahl == 1) {
            nr = 0;
            bogen_an_punkt(X, Y, nr, 0);
            gefundenesobjekt = nr;
        }
        makroobjekt = gefundenesobjekt;
        mittelpunktx = punktx1;
        mittelpunkty = punkty1;
        fensterdienste().makro_fortsetzen();
        return;
    }
    // An infinite horizontal or vertical guide line needs only one click. It is stored as a
    // 100-unit line along the axis with style hilfslinienstift + 60, and the tool returns to phase
    // 1.
    if ((code == wz_hilfslinie_horizontal || code == wz_hilfslinie_vertikal) && hilfsgeraden == 1) {
        undoschritt_beginnen();
        {
            const Attributwaechter waechter;
            zeichenstift = 0;
            linienstil = int16_t(hilfslinienstift + 60);
            const float d = code == wz_hilfslinie_horizontal ? theta() : theta() + 90;
            double x2 = 0, y2 = 0;
            richtungspunkt(punktx1, punkty1, d, 100, x2, y2);
            if (const int32_t i = neue_linie(punktx1, punkty1, x2, y2, hilfslinienfarbe))
                stempeln_und_zeichnen(i);
        }
        phase_setzen(1);
    } else {
        // Only tools that wait for a second point have the cursor clipped.
        cursorclip(1);
    }
    mittelpunktx = punktx1;
    mittelpunkty = punkty1;
}

void figurvorschau1(QObject *, int32_t X, int32_t Y)
{
    massstab_auffrischen();
    // Shows the crosshair preview using the phase-1 painter.
    fadenkreuz_vorschau(figurgummiband1, X, Y, true);
}

// ---- Phase 2.

void figurklick2(QObject *, int32_t, int32_t)
{
    // A second point equal to the first is ignored, so no zero-size figure is made and the tool
    // stays in phase 2.
    if (punktx2 == punktx1 && punkty2 == punkty1)
        return;
    massstab_auffrischen();
    cursorclip(0);
    const TWerkzeugcode code = werkzeugcode;
    // Coordinate rotation bypasses the keyboard panel path.
    if (code != wz_koordinatensystem_drehen && panelpfad(2))
        return;
    klick_beginnen(2, figurgummiband2);
    const float t = theta();
    // Circles take their radius from point 2; ellipses keep the radii from the preview.
    if (ist(code, {wz_kreis_mittelpunkt, wz_hilfskreis, wz_kreisbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger}))
        kreisradius_vom_punkt2();

    if (ist(code, {wz_linie, wz_linie_orthogonal, wz_hilfslinie_horizontal, wz_hilfslinie_vertikal,
                   wz_hilfslinie})) {
        undoschritt_beginnen();
        // In a rotated system, point 2 is moved onto the axis before the line is created, so the
        // stored end matches the preview.
        if (ist(code, {wz_linie_orthogonal, wz_hilfslinie_horizontal, wz_hilfslinie_vertikal}) && t != 0) {
            double fx = 0, fy = 0;
            achsenfusspunkt(code, punktx2, punkty2, fx, fy);
            punktx2 = fx;
            punkty2 = fy;
        }
        int32_t letzte = 0;
        // Relies on the code order: codes from wz_hilfslinie_horizontal upward become guide lines
        // with pen 0, style + 60 when infinite or + 50 otherwise, in hilfslinienfarbe.
        if (code >= wz_hilfslinie_horizontal) {
            const Attributwaechter waechter;
            zeichenstift = 0;
            linienstil = int16_t(hilfslinienstift + (hilfsgeraden == 1 ? 60 : 50));
            letzte = neue_linie(punktx1, punkty1, punktx2, punkty2, hilfslinienfarbe);
        } else if (mehrfachmodus == 0) {
            letzte = neue_linie(punktx1, punkty1, punktx2, punkty2);
            if (letzte != 0)
                linienenden_setzen(letzte, linienanfang, linienende);
        } else {
            // The multi-line routine creates its own elements; letzte stays 0, so nothing is
            // stamped here.
            mehrfachlinie_anlegen(punktx1, punkty1, punktx2, punkty2, massstab);
        }
        if (letzte != 0)
            stempeln_und_zeichnen(letzte);
    } else if (code == wz_rechteck) {
        rechteckecken(punktx2, punkty2);
        // Five corners close the rectangle back at point 1, and the outline is created unnamed.
        umriss_anlegen({punktx1, punktx3, punktx2, punktx4, punktx1},
                       {punkty1, punkty3, punkty2, punkty4, punkty1}, true);
    } else if (code == wz_vieleck) {
        // Clears the point list before the regular polygon's corners are computed.
        punktanzahl = 0;
        std::vector<double> xs, ys;
        vieleckecken(eckenzahl, innenkreis28(), punktx2, punkty2, xs, ys);
        umriss_anlegen(xs, ys, false);
    } else if (ist(code, {wz_kreis_mittelpunkt, wz_ellipse_mittelpunkt, wz_hilfskreis})) {
        // Full ellipses and circles are created from 0 to 360° turned by t; the guide circle uses
        // style + 50.
        undoschritt_beginnen();
        if (code == wz_hilfskreis) {
            const Attributwaechter waechter;
            zeichenstift = 0;
            linienstil = int16_t(hilfslinienstift + 50);
            neuer_bogen(hilfslinienfarbe, punktx1, punkty1, radiusx, radiusy, 0, 360, t);
        } else {
            neuer_bogen(zeichenfarbe, punktx1, punkty1, radiusx, radiusy, 0, 360, t);
        }
    } else if (code == wz_kreis_zweipunkte) {
        undoschritt_beginnen();
        kreismittelpunktx = (punktx1 + punktx2) / 2;
        kreismittelpunkty = (punkty1 + punkty2) / 2;
        abstand = std::hypot(punktx2 - punktx1, punkty2 - punkty1) / 2;
        neuer_bogen(zeichenfarbe, kreismittelpunktx, kreismittelpunkty, abstand, abstand, 0, 360, 0);
        // Point 1 and the radii are replaced by the centre and radius, so the closing mittelpunkt
        // is the circle centre.
        punktx1 = kreismittelpunktx;
        punkty1 = kreismittelpunkty;
        radiusx = radiusy = abstand;
    } else if (code == wz_ellipse_rechteck) {
        undoschritt_beginnen();
        kreismittelpunktx = (punktx1 + punktx2) / 2;
        kreismittelpunkty = (punkty1 + punkty2) / 2;
        radiusx = std::fabs(punktx2 - kreismittelpunktx);
        radiusy = std::fabs(punkty2 - kreismittelpunkty);
        neuer_bogen(zeichenfarbe, kreismittelpunktx, kreismittelpunkty, radiusx, radiusy, 0, 360, 0);
    } else if (ist(code,
                   {wz_kreisbogen_gegenuhrzeiger, wz_ellipsenbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger,
                    wz_ellipsenbogen_uhrzeiger, wz_kreisbogen_dreipunkte, wz_kreis_dreipunkte})) {
        // Arc tools and three-point tools keep non-negative radii and go on to phase 3 without
        // creating anything yet.
        abstand = std::fabs(abstand);
        radiusx = std::fabs(radiusx);
        radiusy = std::fabs(radiusy);
        weiter_zu_phase(3);
    } else if (code == wz_bezierkurve) {
        weiter_zu_phase(3);
    } else if (code == wz_polygonzug || code == wz_spline) {
        // Each click adds a point and stays in phase 2; the chain ends only through figurabbruch.
        kette_fortsetzen();
        weiter_zu_phase(2);
    } else if (code == wz_koordinatensystem_drehen) {
        float w = 0;
        // The angle from point 1 to point 2 is added to the current rotation, so repeated
        // rotations accumulate.
        koordinatenwinkel(w, punktx1, punkty1, punktx2, punkty2);
        koordinatensystemwinkel += w;
        if (rastermitdrehen == 1)
            rasterwinkel = koordinatensystemwinkel;
        // A full repaint follows, since every element's display depends on the rotation.
        teilneuzeichnen = 0;
        fensterdienste().Figurzeichnen();
        if (bedienelement_sichtbar("Koordinateneingabe"))
            koordinateneingabe_anpassen();
    }
    cursorclip(0);
    mittelpunktx = punktx1;
    mittelpunkty = punkty1;
}

void figurvorschau2(QObject *, int32_t X, int32_t Y)
{
    massstab_auffrischen();
    // During a click being processed, the point stored by the panel is kept rather than
    // re-snapped.
    if (klickinbearbeitung != 1)
        punkt_fangen(X, Y, punktx2, punkty2);
    const TWerkzeugcode code = werkzeugcode;
    if (theta() == 0) {
        if (code == wz_linie_orthogonal) {
            // The raw mouse offset from point 1 picks the axis. Example: point 1 at (100, 100) and
            // the mouse at (130, 110) make the line horizontal, so punkty2 becomes 100.
            if (std::fabs(X - punktx1) <= std::fabs(Y - punkty1))
                punktx2 = punktx1;
            else
                punkty2 = punkty1;
        } else if (code == wz_hilfslinie_vertikal) {
            punktx2 = punktx1;
        } else if (code == wz_hilfslinie_horizontal) {
            punkty2 = punkty1;
        }
    }
    gummiband_verschieben(figur2_zeichnen, punktx2, punkty2);
}

// ---- Phase 3.

void figurklick3(QObject *, int32_t X, int32_t Y)
{
    massstab_auffrischen();
    cursorclip(0);
    if (panelpfad(3))
        return;
    klick_beginnen(3, figurgummiband3);
    const TWerkzeugcode code = werkzeugcode;
    // A typed start angle replaces the one the preview computed, and the mouse position becomes
    // point 3.
    if (ist(code, {wz_kreisbogen_gegenuhrzeiger, wz_ellipsenbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger,
                   wz_ellipsenbogen_uhrzeiger}) &&
        koordinateneingabeaktiv == 1) {
        // A typed start angle: the panel hands over the arc point at that angle.
        bogenstartwinkel = referenzbogenstartwinkel;
        punktx3 = X;
        punkty3 = Y;
    }
    // Bézier curves and centre-based arcs need a fourth point.
    if (ist(code, {wz_bezierkurve, wz_kreisbogen_gegenuhrzeiger, wz_ellipsenbogen_gegenuhrzeiger,
                   wz_kreisbogen_uhrzeiger, wz_ellipsenbogen_uhrzeiger})) {
        weiter_zu_phase(4);
    } else if (code == wz_kreis_dreipunkte) {
        // The three-point circle is created from the centre and radius left by the phase-3
        // preview, and point 1 becomes the centre.
        undoschritt_beginnen();
        neuer_bogen(zeichenfarbe, kreismittelpunktx, kreismittelpunkty, abstand, abstand, 0, 360, 0);
        punktx1 = kreismittelpunktx;
        punkty1 = kreismittelpunkty;
        radiusx = radiusy = abstand;
    } else if (code == wz_kreisbogen_dreipunkte) {
        undoschritt_beginnen();
        // bogendrehwinkel serves as the end angle and is copied into bogenendwinkel.
        neuer_bogen(zeichenfarbe, kreismittelpunktx, kreismittelpunkty, abstand, abstand,
                    bogenstartwinkel, bogendrehwinkel, 0);
        bogenendwinkel = bogendrehwinkel;
    }
    // The painters switch the renderer's preview manner on only around their own calls, so
    // that no repaint between two clicks draws the drawing in it.
    vorschaumodus = 0;
}

void figurvorschau3(QObject *, int32_t X, int32_t Y)
{
    const TWerkzeugcode code = werkzeugcode;
    if (klickinbearbeitung != 1) {
        punkt_fangen(X, Y, punktx3, punkty3);
    } else if (code == wz_kreisbogen_gegenuhrzeiger || code == wz_ellipsenbogen_gegenuhrzeiger) {
        punktx3 = X;
        punkty3 = Y;
    }
    gummiband_verschieben(figur3_zeichnen, punktx3, punkty3);
}

// ---- Phase 4.

void figurklick4(QObject *, int32_t, int32_t)
{
    // The preview manner is cleared both before and after creation.
    vorschaumodus = 0;
    cursorclip(0);
    if (panelpfad(4))
        return;
    klick_beginnen(4, figurgummiband4);
    const TWerkzeugcode code = werkzeugcode;
    // With typed coordinates, the stored reference angles replace those from the previews.
    if (ist(code, {wz_kreisbogen_gegenuhrzeiger, wz_ellipsenbogen_gegenuhrzeiger, wz_kreisbogen_uhrzeiger,
                   wz_ellipsenbogen_uhrzeiger}) &&
        koordinateneingabeaktiv == 1) {
        // The typed angles stand for the directions of the clicks.
        bogenstartwinkel = referenzbogenstartwinkel;
        bogenendwinkel = referenzbogenendwinkel;
    }
    if (code == wz_bezierkurve) {
        undoschritt_beginnen();
        const int32_t vorher = objektanzahl;
        // The argument order is start, first control point, second control point, end, as in the
        // preview.
        bezier_anlegen(zeichenfarbe, punktx1, punkty1, punktx3, punkty3, punktx4, punkty4, punktx2,
                       punkty2);
        if (objektanzahl > vorher)
            stempeln_und_zeichnen(objektanzahl);
    } else if (code == wz_kreisbogen_gegenuhrzeiger || code == wz_ellipsenbogen_gegenuhrzeiger) {
        undoschritt_beginnen();
        neuer_bogen(zeichenfarbe, punktx1, punkty1, radiusx, radiusy, bogenstartwinkel,
                    bogenendwinkel, theta());
    } else if (code == wz_kreisbogen_uhrzeiger || code == wz_ellipsenbogen_uhrzeiger) {
        // Like the preview, a clockwise arc is created from end to start with rotation 0.
        undoschritt_beginnen();
        neuer_bogen(zeichenfarbe, punktx1, punkty1, radiusx, radiusy, bogenendwinkel,
                    bogenstartwinkel, 0);
    }
    vorschaumodus = 0;
}

void figurvorschau4(QObject *, int32_t X, int32_t Y)
{
    const TWerkzeugcode code = werkzeugcode;
    if (klickinbearbeitung != 1) {
        punkt_fangen(X, Y, punktx4, punkty4);
    } else if (code == wz_kreisbogen_gegenuhrzeiger || code == wz_ellipsenbogen_gegenuhrzeiger) {
        punktx4 = X;
        punkty4 = Y;
    }
    gummiband_verschieben(figur4_zeichnen, punktx4, punkty4);
}

// ---- Abort and erase.

namespace {

// Selects, among the four painters, the one for the current phase.
void maler_der_phase() { ::maler_der_phase(figurgummiband1, figurgummiband2, figurgummiband3, figurgummiband4); }

} // namespace

void figurabbruch()
{
    // Only the figure of the current phase is on the screen; painting the others at the same
    // place would draw them instead of erasing.
    maler_der_phase();
    // Finishing work runs only when funktionsabbruchaktiv is 0. A chain in phase 2 is completed
    // with its points so far, and the point list is emptied.
    if (funktionsabbruchaktiv == 0) {
        const TWerkzeugcode code = werkzeugcode;
        if (code == wz_polygonzug || code == wz_spline) {
            if (aktuelle_phase() == 2)
                kette_abschliessen(massstab);
            punktanzahl = 0;
        } else if (code == wz_makropunkt) {
            // A macro point reports the abort as 2 and continues the macro.
            phase_setzen(1);
            makromaustaste = 2;
            // GETLINE hands over no line.
            if (makrolinienwahl == 1)
                gefundenesobjekt = makroobjekt = 0;
            fensterdienste().makro_fortsetzen();
        }
    }
    // Ends the abort through abbruch_beenden.
    abbruch_beenden();
}

void figurvorschau_loeschen()
{
    maler_der_phase();
    // Marks that no rubber band is drawn, so the next preview does not erase before it draws.
    gummibandx = -1;
    gummibandy = -1;
}

void figurwerkzeuge_einrichten()
{
    TFamilienroutinen &f = werkzeugfamilien[wf_figur];
    // Figures use at most four phases, so the fifth slot stays empty.
    f.klick = {figurklick1, figurklick2, figurklick3, figurklick4, nullptr};
    f.vorschau = {figurvorschau1, figurvorschau2, figurvorschau3, figurvorschau4, nullptr};
    f.abbruch = figurabbruch;
    f.vorschau_loeschen = figurvorschau_loeschen;
}
