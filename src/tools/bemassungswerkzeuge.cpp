/*
 * Runs the click and preview handlers of the dimension tool family through phases 1 to 5, and
 * registers them in werkzeugfamilien. Each click erases the XOR figure and takes over a typed
 * point when the coordinate panel is active. It then sets the next phase and stores picked lines,
 * circles and points in the file-level globals that the previews and later clicks read. Once the
 * geometry is fixed, abschliessen either creates the dimension as one undo step or, when the
 * number is placed by hand, keeps it in ausstehend until the phase-5 click creates it there. The
 * pen is XOR while a rubber band is shown and copy when creating or back in phase 1; area
 * measuring collects corner pixels in the point list, and adding dimensions keeps its running
 * total in the Masanzeige field.
 */
#include "tools/bemassungswerkzeuge.h"

#include "editing/auswahl.h"
#include "editing/fensterauswahl.h"
#include "editing/objektsuche.h"
#include "editing/punktabfragen.h"
#include "editing/trefferpruefung.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/geometrie.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/overlayzustand.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "tools/bemassungsfigur.h"
#include "render/objektfang.h"
#include "tools/polylinien.h"
#include "tools/werkzeughilfen.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/koordinateneingabe.h"
#include "view/overlays.h"
#include "view/statuszeile.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

// Polygon edge numbers of the first and second picked line; the second leg is refused when it is
// the same object and the same edge.
uint16_t erstekante = 0, zweitekante = 0;
// Ends of the picked line, or the diameter ends D1 and D2 of a picked circle, in drawing units.
double objektpunktx1 = 0, objektpunkty1 = 0, objektpunktx2 = 0, objektpunkty2 = 0;
double masslinienpunktx1 = 0, masslinienpunkty1 = 0, masslinienpunktx2 = 0, masslinienpunkty2 = 0;
// bogenradius comes from the arc's x radius and massbogenradius from its y radius; only equal,
// positive radii are accepted.
double bogenmittelpunktx = 0, bogenmittelpunkty = 0, bogenradius = 0, massbogenradius = 0;
// Leg angles in degrees; durchmesser_legen stores radians in messwinkel2.
float messwinkel1 = 0, messwinkel2 = 0, messwinkel3 = 0;
double massversatzx1 = 0, massversatzy1 = 0, massversatzx2 = 0, massversatzy2 = 0;
double masslinienrichtung = 0;
double masshilfslinienanfang = 0;
double referenzlinienx1 = 0, referenzlinieny1 = 0, referenzlinienx2 = 0, referenzlinieny2 = 0;
double referenzfusspunktx = 0, referenzfusspunkty = 0;
// Constraints of a chain: on click 2, horizontal copies point 1's y into point 2 and vertical
// copies its x.
uint8_t masskettehorizontal = 0, masskettevertikal = 0;
uint8_t bemassungsschrittmerker = 0;
// 1 for the first dimension of a series, raised by each click of phase 4.
int32_t kettensegmentnummer = 0;
// Pixel size of the number measured last, read by phase 5 and the arrow placement.
int32_t masszahlbreite = 0, masszahlhoehe = 0;
int32_t vorschaupunktx1 = 0, vorschaupunkty1 = 0, vorschaupunktx2 = 0, vorschaupunkty2 = 0;
double hilfspunktx = 0;
float masstextwinkel = 0;
// Area and perimeter texts, kept from closing the polygon until the click that places them.
QString flaechentext, umfangtext;

namespace {

constexpr double bogenmass = M_PI / 180.0;

// The dimension a click fixed while its number waits for the click of phase 5.
struct Ausstehend {
    uint8_t art = 0;
    double p[8] = {};
};
Ausstehend ausstehend;

void stift_kopieren()
{
    // Without a surface canvas the pen is left as it is.
    if (TCanvas *c = flaechencanvas())
        c->Pen.Mode = pmCopy;
}

void stift_xor()
{
    if (TCanvas *c = flaechencanvas()) {
        // XOR with width 1 and no fill, so drawing the same figure a second time restores the
        // pixels under it.
        c->Pen.Mode = pmXor;
        c->Pen.Width = 1;
        c->Brush.Style = bsClear;
    }
}

void kein_gummiband()
{
    // -1, -1 marks that no rubber band point is set.
    gummibandx = -1;
    gummibandy = -1;
}

// The unit vector of angle w (degrees) in drawing coordinates (y downwards).
void einheit(float w, double &ux, double &uy)
{
    ux = cosinusgrad(w);
    uy = -sinusgrad(w);
}

// ---- Creating.

// A dimension of sub-kind art from the drawing points P1..P4 (for sub-kind 10 the fourth
// pair is a length) and the number position P5 in pixels ((0, 0): none), as one undo step.
void anlegen(uint8_t art, const double p[8], double p5x = 0, double p5y = 0)
{
    // The undo step is opened before the pixel-size check, so a creation that is skipped still
    // opens a step.
    undoschritt_beginnen();
    eingabetext.clear();
    if (!(pixelgroesse > 0))
        return;
    const int32_t vorher = objektanzahl;
    // P1..P3 are converted to pixel positions; sub-kind 10's length pair is only divided by the
    // pixel size.
    const double x4 = art == 10 ? p[6] / pixelgroesse : pixel_x(p[6]);
    const double y4 = art == 10 ? p[7] / pixelgroesse : pixel_y(p[7]);
    bemassung_anlegen(art, massfarbe, pixel_x(p[0]), pixel_y(p[1]), pixel_x(p[2]), pixel_y(p[3]),
                      pixel_x(p[4]), pixel_y(p[5]), x4, y4, p5x, p5y);
    if (objektanzahl <= vorher)
        return;
    // The new dimension is the last object, so its index is the new object count.
    const int32_t neu = objektanzahl;
    masszahltexte_setzen(neu, masstextvor, masstextvoraktiv, masstextnachaktiv, masstextnach);
    stift_kopieren();
    stempeln_und_zeichnen(neu);
}

// The number is placed by hand for every style value but 0 and 2.
bool von_hand() { return masszahlmanuell != 0 && masszahlmanuell != 2; }

// Once the geometry is fixed: created at once (true), or kept for phase 5 with the size of
// its number measured.
bool abschliessen(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                  double x4, double y4)
{
    const double p[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    if (!von_hand()) {
        anlegen(art, p);
        return true;
    }
    // Copied by value, so phase 5 creates the geometry of this click even after the working
    // globals have been overwritten.
    ausstehend.art = art;
    std::copy(p, p + 8, ausstehend.p);
    // Leaves masszahlbreite and masszahlhoehe describing this dimension's number when phase 5
    // starts.
    masszahlrahmen_messen(art, p);
    phase_setzen(5);
    return false;
}

void ausstehend_anlegen(double p5x, double p5y) { anlegen(ausstehend.art, ausstehend.p, p5x, p5y); }

} // namespace

void ausstehende_masslinie(double &ax, double &ay, double &bx, double &by)
{
    ax = pixel_x(ausstehend.p[0]);
    ay = pixel_y(ausstehend.p[1]);
    bx = pixel_x(ausstehend.p[2]);
    by = pixel_y(ausstehend.p[3]);
}

namespace {

// ---- Picks.

// The line (or polygon edge) under the mouse into nr and its edge number; false when none.
bool linie_unter(int32_t x, int32_t y, int32_t &nr, uint16_t &kante)
{
    // nr starts at 0, so a 0 after the search means no line was hit.
    nr = 0;
    linie_suchen(x, y, 1, nr);
    if (nr == 0)
        return false;
    // The edge number is taken from the global polygonkante as the search leaves it.
    kante = polygonkante;
    return true;
}

// The circle or arc under the mouse into the working variables; false for none or an ellipse.
bool kreis_unter(int32_t x, int32_t y)
{
    int32_t nr = 0;
    bogen_an_punkt(x, y, nr, 1);
    if (nr == 0 || objektart(nr) != art_bogen)
        return false;
    double rx = 0, ry = 0;
    // Centre, radii and angles are written to the working globals before the checks, so they
    // change even when the pick is refused.
    bogendaten(nr, bogenmittelpunktx, bogenmittelpunkty, rx, ry, messwinkel1, messwinkel2, messwinkel3);
    bogenradius = rx;
    massbogenradius = ry;
    // Unequal radii (an ellipse) and a radius that is not positive are refused.
    if (rx != ry || !(rx > 0))
        return false;
    // Set only on success.
    gefundenesobjekt = nr;
    return true;
}

// The diameter of the picked circle through its centre in the direction of point 1, snapped
// to 15°: D1, D2 into objektpunkt.
void durchmesser_legen()
{
    float w = 0;
    richtungswinkel(w, bogenmittelpunktx, bogenmittelpunkty, masspunktx1, masspunkty1);
    // Snaps to the nearest 15° with halves rounding up: 37° gives trunc(44.5 / 15) = 2, i.e. 30°;
    // 38° gives 45°; 355° gives 360°.
    w = float(std::trunc((double(w) + 7.5) / 15.0) * 15.0);
    messwinkel1 = w;
    // messwinkel2 holds w + 90° in radians, while messwinkel1 stays in degrees.
    messwinkel2 = float((double(w) + 90.0) * bogenmass);
    double ux = 0, uy = 0;
    einheit(w, ux, uy);
    // D1 and D2 lie one radius on either side of the centre along the snapped direction.
    objektpunktx1 = bogenmittelpunktx - bogenradius * ux;
    objektpunkty1 = bogenmittelpunkty - bogenradius * uy;
    objektpunktx2 = bogenmittelpunktx + bogenradius * ux;
    objektpunkty2 = bogenmittelpunkty + bogenradius * uy;
}

// Of the segment ends (ax, ay), (bx, by) the leg point on the side of the click (mx, my): the
// first end when the click lies strictly between the vertex and it in x or in y.
void schenkel_waehlen(double mx, double my, double &ax, double &ay, double bx, double by)
{
    const double cx = bogenmittelpunktx, cy = bogenmittelpunkty;
    // Example: vertex at x 0, click at x 5 and end a at x 10 gives 0 < 5 < 10, so a is kept; with
    // a at x −10 and no match in y either, b takes its place.
    const bool zwischen_x = (cx > mx && mx > ax) || (cx < mx && mx < ax);
    const bool zwischen_y = (cy > my && my > ay) || (cy < my && my < ay);
    if (!zwischen_x && !zwischen_y) {
        ax = bx;
        ay = by;
    }
}

// Second leg of an angle (310, 319); phase 3 on success, else phase 1.
void zweiter_schenkel(int32_t x, int32_t y)
{
    int32_t nr = 0;
    uint16_t kante = 0;
    // A miss, or the same edge of the same object as the first leg, returns to phase 1.
    if (!linie_unter(x, y, nr, kante) || (nr == gefundenesobjekt && kante == erstekante)) {
        phase_setzen(1);
        return;
    }
    zweitesobjekt = nr;
    zweitekante = kante;
    // The edge is passed through polygonkante, which is set to each leg's edge before reading its
    // points.
    polygonkante = erstekante;
    linienpunkte(gefundenesobjekt, objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2);
    hilfslinie_begrenzen(gefundenesobjekt, objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2);
    polygonkante = zweitekante;
    linienpunkte(zweitesobjekt, masslinienpunktx1, masslinienpunkty1, masslinienpunktx2, masslinienpunkty2);
    hilfslinie_begrenzen(zweitesobjekt, masslinienpunktx1, masslinienpunkty1, masslinienpunktx2,
                         masslinienpunkty2);
    // Parallel legs have no vertex (a vertex at a coordinate 0 is a vertex all the same).
    if (!schnittpunkt_finden(bogenmittelpunktx, bogenmittelpunkty, objektpunktx1, objektpunkty1,
                             objektpunktx2, objektpunkty2, masslinienpunktx1, masslinienpunkty1,
                             masslinienpunktx2, masslinienpunkty2)) {
        phase_setzen(1);
        return;
    }
    // Each leg's first end becomes the end on the side of click 1 or click 2.
    schenkel_waehlen(masspunktx1, masspunkty1, objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2);
    schenkel_waehlen(masspunktx2, masspunkty2, masslinienpunktx1, masslinienpunkty1, masslinienpunktx2,
                     masslinienpunkty2);
    richtungswinkel(messwinkel1, bogenmittelpunktx, bogenmittelpunkty, objektpunktx1, objektpunkty1);
    richtungswinkel(messwinkel2, bogenmittelpunktx, bogenmittelpunkty, masslinienpunktx1, masslinienpunkty1);
    // Makes the sweep positive: 300° and 30° give 300° to 390°.
    if (messwinkel2 < messwinkel1)
        messwinkel2 += 360;
    phase_setzen(3);
}

// The reference line of 318 under the mouse, point 1's foot on it and the reference cross
// moved there; false when there is none.
bool referenzlinie_waehlen(int32_t x, int32_t y)
{
    int32_t nr = 0;
    uint16_t kante = 0;
    if (!linie_unter(x, y, nr, kante))
        return false;
    linienpunkte(nr, referenzlinienx1, referenzlinieny1, referenzlinienx2, referenzlinieny2);
    hilfslinie_begrenzen(nr, referenzlinienx1, referenzlinieny1, referenzlinienx2, referenzlinieny2);
    lotfusspunkt(referenzfusspunktx, referenzfusspunkty, referenzlinienx1, referenzlinieny1,
                 referenzlinienx2, referenzlinieny2, masspunktx1, masspunkty1);
    // The cross is drawn before and after the move, so its old image is removed and the new one
    // shown.
    referenzpunktzeichnen();
    // With a pixel size that is not positive the cross does not move and is drawn twice in the
    // same place.
    if (pixelgroesse > 0) {
        referenzpunktx = referenzfusspunktx / pixelgroesse;
        referenzpunkty = referenzfusspunkty / pixelgroesse;
    }
    referenzpunktzeichnen();
    return true;
}

// A typed point of the coordinate panel arrives in punktxN (pixels): it becomes point N and,
// in phases 2 to 4, goes through the computation of the preview that never saw it.
void getippter_punkt(int n, int32_t &x, int32_t &y)
{
    // Only when the coordinate panel is active; otherwise x, y and the points stay as the mouse
    // gave them.
    if (koordinateneingabeaktiv != 1)
        return;
    double px = 0, py = 0;
    punkt_von(n, px, py);
    // x and y are replaced so the rest of the click works on the typed point as if it had been
    // clicked there.
    x = werkzeugpixel(px);
    y = werkzeugpixel(py);
    double *mx[4] = {&masspunktx1, &masspunktx2, &masspunktx3, &masspunktx4};
    double *my[4] = {&masspunkty1, &masspunkty2, &masspunkty3, &masspunkty4};
    *mx[n - 1] = px;
    *my[n - 1] = py;
    // Point 1 is only stored, because phase 1 has no preview computation.
    if (n >= 2)
        bemassungsfigur_berechnen(n);
}

// ---- Adding dimensions (316).

QLineEdit *summenfeld() { return qobject_cast<QLineEdit *>(bedienelement(QStringLiteral("Masanzeige"))); }

double summe_lesen()
{
    QLineEdit *f = summenfeld();
    if (!f)
        return 0;
    bool ok = false;
    QString t = f->text();
    // A comma is accepted as the decimal separator; an unreadable or non-finite text reads as 0.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

void summe_zeigen(double s)
{
    if (QLineEdit *f = summenfeld())
        f->setText(FloatToStr(s));
}

void objekt_neu_zeichnen(int32_t i) { fensterdienste().objektzeichnen(i, 1); }

} // namespace

// ---- Phase 1.

void bemassungsvorschau1(QObject *, int32_t x, int32_t y)
{
    massaddierenfenster = 0;
    // While a click is being processed the snap is skipped, so the point that click set is kept.
    if (klickinbearbeitung != 1)
        punkt_fangen(x, y, masspunktx1, masspunkty1);
    bemassungsfigur_loeschen();
    // For adding dimensions, phase 1 resets the sum field to "0", writing only when it shows
    // something else.
    if (werkzeugcode == wz_masse_addieren)
        if (QLineEdit *f = summenfeld(); f && f->text() != QLatin1String("0"))
            f->setText(QStringLiteral("0"));
    // The cross and its point are drawn only while the cursor is in the drawing area.
    if (cursor_im_bereich()) {
        bemassungsfigur_kreuz(masspunktx1, masspunkty1);
        bemassungsfigur_zeigen(masspunktx1, masspunkty1);
    }
    statuszeile_schreiben();
}

void bemassungsklick1(QObject *, int32_t x, int32_t y)
{
    // The typed point is taken over first so that everything below sees it.
    getippter_punkt(1, x, y);
    mehrfachmasszaehler = 0;
    mausgezogen = 0;
    bemassungsfigur_loeschen();
    gefundenesobjekt = 0;
    zweitesobjekt = 0;
    phase_setzen(2);
    kein_gummiband();
    stift_xor();
    // Point 1 arrives in pixels; the pixel copy is kept for the area list before the point is
    // converted to drawing units.
    const double pixelx = masspunktx1, pixely = masspunkty1;
    masspunktx1 = zeichnung_x(pixelx);
    masspunkty1 = zeichnung_y(pixely);
    erstekante = 0;
    zweitekante = 0;
    switch (werkzeugcode) {
    case wz_masspfeil_laenge:
    case wz_winkelbemassung:
    case wz_winkelbogen: {
        int32_t nr = 0;
        if (!linie_unter(x, y, nr, erstekante)) {
            phase_setzen(1);
            break;
        }
        gefundenesobjekt = nr;
        linienpunkte(nr, objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2);
        break;
    }
    case wz_durchmesser:
    case wz_radius:
    case wz_bogenlaenge:
    case wz_masspfeil_radius:
    case wz_masspfeil_durchmesser:
        if (!kreis_unter(x, y)) {
            phase_setzen(1);
            break;
        }
        if (werkzeugcode == wz_bogenlaenge) {
            // A sweep of equal angles, or of angles exactly 360 apart, is refused.
            if (messwinkel1 == messwinkel2 || messwinkel1 + 360 == messwinkel2)
                phase_setzen(1);
            break;
        }
        durchmesser_legen();
        // Radius is finished on the first click as sub-kind 6 from the centre to D2; phase 1 is
        // set first so abschliessen can still move to phase 5 for manual placement.
        if (werkzeugcode == wz_radius) {
            objektpunktx1 = bogenmittelpunktx;
            objektpunkty1 = bogenmittelpunkty;
            stift_kopieren();
            phase_setzen(1);
            abschliessen(6, objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2, objektpunktx1,
                         objektpunkty1, objektpunktx2, objektpunkty2);
        }
        break;
    case wz_masskette_referenz:
        if (!referenzlinie_waehlen(x, y)) {
            phase_setzen(1);
            klickaktiv1 = 0;
        }
        break;
    case wz_flaechen_messen:
        // The first corner is stored in pixels.
        punktliste_platz(1);
        punktanzahl = 1;
        punktlistex[0] = pixelx;
        punktlistey[0] = pixely;
        break;
    case wz_masse_addieren: {
        alles_abwaehlen();
        rahmenloeschen();
        int32_t nr = 0;
        objekt_finden(int32_t(Round(x)), int32_t(Round(y)), nr);
        double wert = 0;
        // A dimension with a value shows that value as the sum and is marked; any other object is
        // unmarked and returns to phase 1; empty space sets massaddierenfenster.
        if (nr != 0 && objektart(nr) == art_bemassung && masswert(nr, wert)) {
            summe_zeigen(wert);
            auswahlmarke_setzen(nr, 1);
            objekt_neu_zeichnen(nr);
        } else if (nr != 0) {
            phase_setzen(1);
            auswahlmarke_setzen(nr, 0);
            objekt_neu_zeichnen(nr);
        } else {
            massaddierenfenster = 1;
        }
        break;
    }
    default:
        break;
    }
    // Back in phase 1 the copy pen is restored.
    if (aktuelle_phase() == 1)
        stift_kopieren();
    if (bedienelement_sichtbar("Koordinateneingabe"))
        koordinateneingabe_anpassen();
}

// ---- Phases 2 to 4.

void bemassungsvorschau2(QObject *, int32_t x, int32_t y) { bemassungsfigur_vorschau(2, x, y); }
void bemassungsvorschau3(QObject *, int32_t x, int32_t y) { bemassungsfigur_vorschau(3, x, y); }
void bemassungsvorschau4(QObject *, int32_t x, int32_t y) { bemassungsfigur_vorschau(4, x, y); }
void bemassungsvorschau5(QObject *, int32_t x, int32_t y) { bemassungsfigur_vorschau(5, x, y); }

void bemassungsklick2(QObject *, int32_t x, int32_t y)
{
    getippter_punkt(2, x, y);
    bemassungsfigur_loeschen();
    phase_setzen(3);
    kein_gummiband();
    // Point 2 is copied before the switch, which may change the working points.
    const double m2x = masspunktx2, m2y = masspunkty2;
    switch (werkzeugcode) {
    case wz_durchmesser:
        phase_setzen(1);
        // Diameter: the dimension line ends are point 2 plus the two offsets, D1 and D2 become P3
        // and P4 of sub-kind 5.
        abschliessen(5, m2x + massversatzx1, m2y + massversatzy1, m2x + massversatzx2, m2y + massversatzy2,
                     objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2);
        break;
    case wz_bogenlaenge:
        stift_kopieren();
        phase_setzen(1);
        // When the arc length waits for phase 5, the XOR pen returns for its preview.
        if (!abschliessen(11, objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2, masslinienpunktx1,
                          masslinienpunkty1, masslinienpunktx2, masslinienpunkty2))
            stift_xor();
        break;
    case wz_winkelbemassung:
    case wz_winkelbogen:
        zweiter_schenkel(x, y);
        break;
    case wz_masskette:
        // Chains constrained to horizontal or vertical line up point 2 with point 1.
        if (masskettehorizontal == 1)
            masspunkty2 = masspunkty1;
        else if (masskettevertikal == 1)
            masspunktx2 = masspunktx1;
        break;
    case wz_flaechen_messen:
        // Area measuring stays in phase 2; each corner also becomes point 1 for the next rubber
        // band segment.
        phase_setzen(2);
        stift_xor();
        // Once the cap is reached further corners are dropped with a message.
        if (punktanzahl >= kettenhoechstzahl) {
            fensterdienste().statuszeile_setzen(
                QStringLiteral("Die Fläche kann höchstens %1 Ecken haben.").arg(kettenhoechstzahl));
            break;
        }
        masspunktx1 = masspunktx2;
        masspunkty1 = masspunkty2;
        punktliste_platz(size_t(punktanzahl) + 1);
        punktlistex[punktanzahl] = pixel_x(masspunktx2);
        punktlistey[punktanzahl] = pixel_y(masspunkty2);
        ++punktanzahl;
        break;
    case wz_masse_addieren: {
        phase_setzen(2);
        int32_t nr = 0;
        objekt_finden(x, y, nr);
        double wert = 0;
        if (nr != 0 && objektart(nr) == art_bemassung && masswert(nr, wert)) {
            // The value is added when the dimension's mark is 1 and subtracted otherwise.
            const double s = summe_lesen() + (auswahlmarke(nr) == 1 ? wert : -wert);
            summe_zeigen(s);
            objekt_neu_zeichnen(nr);
        }
        break;
    }
    default:
        break;
    }
    if (aktuelle_phase() == 1)
        stift_kopieren();
    else
        stift_xor();
    if (bedienelement_sichtbar("Koordinateneingabe"))
        koordinateneingabe_anpassen();
}

namespace {

// The first dimension of a chain or of a stacked series (311, 312, and 318 going on as 311).
void massreihe_beginnen()
{
    // The ends of the first dimension line are point 3 plus the two offsets.
    const double e1x = masspunktx3 + massversatzx1, e1y = masspunkty3 + massversatzy1;
    const double e2x = masspunktx3 + massversatzx2, e2y = masspunkty3 + massversatzy2;
    // A reference chain goes on as an ordinary chain; only the other series set
    // masshilfslinienanfang to abstand minus the extension length.
    if (werkzeugcode == wz_masskette_referenz) {
        werkzeugcode = wz_masskette;
    } else {
        masshilfslinienanfang = abstand - masshilfslinienlaenge;
    }
    // The direction the linear rubber band left (messwinkel2 holds it in single precision).
    masslinienrichtung = (double(messwinkel1) + 90.0) * M_PI / 180.0;
    masslinienpunktx1 = e1x;
    masslinienpunkty1 = e1y;
    masslinienpunktx2 = e2x;
    masslinienpunkty2 = e2y;
    phase_setzen(4);
    kettensegmentnummer = 1;
    // Sub-kind 2 with the dimension line as P1, P2 and the measured points 1 and 2 as P3, P4.
    const bool sofort = abschliessen(2, e1x, e1y, e2x, e2y, masspunktx1, masspunkty1, masspunktx2, masspunkty2);
    // The text was measured for this dimension line: the next one lies one spacing further out.
    if (werkzeugcode == wz_mehrfachbemassung)
        abstand += mehrfachmassabstand;
    // When created at once, phase 4 goes on with the XOR pen.
    if (sofort)
        stift_xor();
}

} // namespace

void bemassungsklick3(QObject *, int32_t x, int32_t y)
{
    getippter_punkt(3, x, y);
    // Read before the switch, which can change werkzeugcode.
    const bool fenster316 = werkzeugcode == wz_masse_addieren;
    bemassungsfigur_loeschen();
    // Phase 1 and the copy pen are the default; cases may raise the phase.
    phase_setzen(1);
    stift_kopieren();
    kein_gummiband();
    const double m3x = masspunktx3, m3y = masspunkty3;
    switch (werkzeugcode) {
    case wz_strecke:
        abschliessen(2, m3x + massversatzx1, m3y + massversatzy1, m3x + massversatzx2, m3y + massversatzy2,
                     masspunktx1, masspunkty1, masspunktx2, masspunkty2);
        break;
    case wz_masspfeil_laenge:
        // Arrow sub-kinds 7–9 put P4 at (point 3's x, point 2's y), level with point 2.
        abschliessen(7, objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2, masspunktx2, masspunkty2, m3x,
                     masspunkty2);
        break;
    case wz_masspfeil_radius:
        abschliessen(8, bogenmittelpunktx, bogenmittelpunkty, objektpunktx2, objektpunkty2, masspunktx2,
                     masspunkty2, m3x, masspunkty2);
        break;
    case wz_masspfeil_durchmesser:
        abschliessen(9, objektpunktx1, objektpunkty1, objektpunktx2, objektpunkty2, masspunktx2, masspunkty2, m3x,
                     masspunkty2);
        break;
    case wz_winkelbemassung: {
        // Sub-kind 10 carries winkelsymbolgroesse and 0 as a length in its fourth pair; its number
        // is placed at point 3.
        const double p[8] = {bogenmittelpunktx, bogenmittelpunkty, objektpunktx1, objektpunkty1,
                             masslinienpunktx1, masslinienpunkty1, winkelsymbolgroesse, 0};
        anlegen(10, p, pixel_x(m3x), pixel_y(m3y));
        break;
    }
    case wz_winkelbogen: {
        // Its number stands on the bisector whatever the style says: created at once.
        const double p[8] = {bogenmittelpunktx, bogenmittelpunkty, objektpunktx1, objektpunkty1,
                             masslinienpunktx1, masslinienpunkty1, m3x, m3y};
        anlegen(14, p);
        break;
    }
    case wz_masskette:
    case wz_mehrfachbemassung:
    case wz_masskette_referenz:
        massreihe_beginnen();
        break;
    default:
        break;
    }
    if (fenster316) {
        // The rectangle from point 1 to point 2 is selected; the values of all marked dimensions
        // are summed and each is redrawn.
        bereichsauswahl_bemassung(pixel_x(masspunktx1), pixel_y(masspunkty1), pixel_x(masspunktx2),
                                  pixel_y(masspunkty2));
        double summe = 0;
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            if (auswahlmarke(i) != 1)
                continue;
            double wert = 0;
            if (masswert(i, wert))
                summe += wert;
            objekt_neu_zeichnen(i);
        }
        summe_zeigen(summe);
        // A positive total keeps phase 2 for further clicks; zero or below ends at phase 1.
        phase_setzen(summe > 0 ? 2 : 1);
        massaddierenfenster = 0;
    }
    if (aktuelle_phase() != 1)
        stift_xor();
    if (bedienelement_sichtbar("Koordinateneingabe"))
        koordinateneingabe_anpassen();
}

void bemassungsklick4(QObject *, int32_t x, int32_t y)
{
    getippter_punkt(4, x, y);
    bemassungsfigur_loeschen();
    kein_gummiband();
    stift_kopieren();
    const bool mehrfach = werkzeugcode == wz_mehrfachbemassung;
    // The link ends at the foot of the click on the base line.
    const double fx = schnittpunktx, fy = schnittpunkty;
    // A stacked series measures from point 1 each time, a chain from point 2.
    const double ax = mehrfach ? masspunktx1 : masspunktx2, ay = mehrfach ? masspunkty1 : masspunkty2;
    ++kettensegmentnummer;
    phase_setzen(4);
    const bool sofort = abschliessen(2, masslinienpunktx1, masslinienpunkty1, masslinienpunktx2,
                                     masslinienpunkty2, ax, ay, fx, fy);
    if (sofort) {
        stift_xor();
        // In a chain the foot becomes point 2, so the next link starts where this one ends.
        if (!mehrfach) {
            masspunktx2 = fx;
            masspunkty2 = fy;
        }
    }
    // The spacing grows after every stacked dimension, whether created or pending.
    if (mehrfach)
        abstand += mehrfachmassabstand;
}

void bemassungsklick5(QObject *, int32_t, int32_t)
{
    bemassungsfigur_loeschen();
    phase_setzen(1);
    stift_kopieren();
    kein_gummiband();
    const double m5x = masspunktx5, m5y = masspunkty5;
    switch (werkzeugcode) {
    case wz_strecke:
    case wz_durchmesser:
    case wz_radius:
        ausstehend_anlegen(m5x, m5y);
        break;
    case wz_masspfeil_laenge:
    case wz_masspfeil_radius:
    case wz_masspfeil_durchmesser: {
        const double w = masszahlbreite;
        // Example: vorschaupunktx1 100, vorschaupunktx2 180, width 40, hilfspunktx 200 gives 200 −
        // (180 − 40) = 60; with vorschaupunktx2 left of vorschaupunktx1 it is 200 − 180 = 20.
        winkelmassabstand = vorschaupunktx2 > vorschaupunktx1 ? hilfspunktx - (vorschaupunktx2 - w)
                                                              : hilfspunktx - vorschaupunktx2;
        ausstehend_anlegen(0, 0);
        break;
    }
    case wz_bogenlaenge:
        // For arc length the offset handed on is the text angle.
        winkelmassabstand = masstextwinkel;
        ausstehend_anlegen(0, 0);
        break;
    case wz_masskette:
    case wz_mehrfachbemassung:
        // Chains and stacked series go on in phase 4 with the XOR pen after their number is
        // placed.
        ausstehend_anlegen(m5x, m5y);
        stift_xor();
        phase_setzen(4);
        // The next link starts where this one ends.
        if (werkzeugcode == wz_masskette) {
            masspunktx2 = ausstehend.p[6];
            masspunkty2 = ausstehend.p[7];
        }
        break;
    case wz_flaechen_messen:
        flaechentext_anlegen(m5x, m5y);
        break;
    default:
        break;
    }
}

// ---- Abort and clearing.

void bemassungsabbruch()
{
    // Aborting while collecting corners closes and measures the polygon instead of discarding it.
    if (werkzeugcode == wz_flaechen_messen && aktuelle_phase() == 2) {
        flaeche_schliessen();
        return;
    }
    bemassungsfigur_loeschen();
    phase_setzen(1);
    kein_gummiband();
    cursorclip(0);
    // Adding dimensions clears the selection and redraws the whole figure.
    if (werkzeugcode == wz_masse_addieren) {
        alles_abwaehlen();
        teilneuzeichnen = 0;
        fensterdienste().Figurzeichnen();
    }
    // The tool returns to the group's measuring tool.
    werkzeugcode = TWerkzeugcode(gruppenwerkzeug_messen);
}

void bemassungsvorschau_loeschen()
{
    bemassungsfigur_loeschen();
    kein_gummiband();
}

void bemassungswerkzeuge_einrichten()
{
    // Click and preview slots are filled in phase order 1 to 5.
    TFamilienroutinen &f = werkzeugfamilien[wf_bemassung];
    f.klick = {bemassungsklick1, bemassungsklick2, bemassungsklick3, bemassungsklick4, bemassungsklick5};
    f.vorschau = {bemassungsvorschau1, bemassungsvorschau2, bemassungsvorschau3, bemassungsvorschau4,
                  bemassungsvorschau5};
    f.abbruch = bemassungsabbruch;
    f.vorschau_loeschen = bemassungsvorschau_loeschen;
}
