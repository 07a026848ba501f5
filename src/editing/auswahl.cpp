/*
 * Keeps the selection state: walks the selection marks and part marks of elements
 * 1..min(objektanzahl, objektkapazitaet) and collects each marked element's points into the global
 * selection extents or part-mark extents. The Regel value chooses slightly different point rules
 * per routine. auswahl_aktualisieren also sets flags on what the selection holds, enables or
 * disables menu functions and times one preview draw to decide on outline previews. Other routines
 * measure one element, a group or the fence, and clear, select all or delete. While measuring,
 * nurvermessen is 1 and is reset afterwards.
 */
#include "editing/auswahl.h"

#include "editing/masszahlrahmen.h"
#include "kernel/wandzustand.h"
#include "editing/auswahlvorschau.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/artentabelle.h"
#include "kernel/bemassungslesen.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "editing/palettenzustand.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "render/kurven.h"
#include "render/objektfang.h"
#include "view/punktmarker.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace {

// Which routine asks for an element's points: the rules differ slightly between them.
enum class Regel {
    aktualisieren, // auswahl_aktualisieren, selected elements
    berechnen,     // auswahlgrenzen_berechnen and gruppengrenzen_berechnen
    gruppe,        // gruppengrenzen_berechnen: only kind-1 lines are clipped
    teilmarken,    // part-marked elements (every routine)
};

using Erweitern = void (*)(double, double);

// The start value 1 is what the caller gets if objektlinienstil leaves stil unchanged; a negative
// style marks a closed element in geschlossen and bogenpunkte.
inline int16_t stilwort(int32_t i)
{
    int16_t stil = 1;
    objektlinienstil(i, stil);
    return stil;
}

// Empty extents have min above max (r and −r), so they hold no point until something extends them.
void auswahlgrenzen_leeren(double r)
{
    auswahlminx = auswahlminy = r;
    auswahlmaxx = auswahlmaxy = -r;
}

void teilmarkengrenzen_leeren(double r)
{
    teilmarkenminx = teilmarkenminy = r;
    teilmarkenmaxx = teilmarkenmaxy = -r;
}

// The tick count as the program takes it everywhere: the absolute value of the signed count.
int64_t ticks() { return std::llabs(int64_t(int32_t(GetTickCount()))); }

// A point of the ellipse outline at angle a (degrees).
void ellipsenpunkt(double cx, double cy, double rx, double ry, double drehung, double a,
                   Erweitern erweitern)
{
    // v is negated because screen y grows downward: rx = ry = 1, a = 90, no rotation gives (cx, cy
    // − 1), above the centre.
    constexpr double grad = std::numbers::pi / 180.0;
    const double u = rx * std::cos(a * grad), v = -ry * std::sin(a * grad);
    const double cr = std::cos(drehung * grad), sr = std::sin(drehung * grad);
    erweitern(cx + u * cr + v * sr, cy + v * cr - u * sr);
}

// Steps of the outline samples; bounded, so that no angle pair can keep it turning.
constexpr int maxschritte = 100000;

// Samples the arc from start angle s to end angle e. In 36-step mode the span is cut into 36 equal
// steps; otherwise the step aims at about 5 units between samples, clamped to 1..18 degrees.
// Example: rx = ry = 100 gives umfang ≈ 628 and d ≈ 360 / 125.7 ≈ 2.9 degrees; rx = ry = 10 gives
// ≈ 28.6, clamped to 18.
void bogenpunkte(int32_t i, bool sechsunddreissig, bool immerschritte, Erweitern erweitern)
{
    double mx = 0, my = 0, rx = 0, ry = 0;
    float s = 0, e = 0, r = 0;
    bogendaten(i, mx, my, rx, ry, s, e, r);
    double d;
    bool schritte = true;
    if (sechsunddreissig) {
        d = (double(e) - double(s)) / 36.0;
    } else {
        const double umfang = (std::fabs(rx) + std::fabs(ry)) * std::numbers::pi;
        d = umfang < 1 ? 18.0 : 360.0 / (umfang / 5.0);
        d = std::clamp(d, 1.0, 18.0);
        // Without immerschritte an arc spanning 1 degree or less adds only its two end points.
        schritte = immerschritte || std::fabs(double(e) - double(s)) > 1;
    }
    ellipsenpunkt(mx, my, rx, ry, r, s, erweitern);
    // A non-finite or non-positive step, as when e < s in 36-step mode, skips the stepping and
    // leaves only the ends.
    if (schritte && std::isfinite(d) && d > 0) {
        double a = s;
        int n = 0;
        do {
            a += d;
            ellipsenpunkt(mx, my, rx, ry, r, a, erweitern);
        } while (double(e) - d > a && ++n < maxschritte);
    }
    ellipsenpunkt(mx, my, rx, ry, r, e, erweitern);
    // A closed arc also adds its centre.
    if (stilwort(i) < 0)
        erweitern(mx, my);
}

// Direction p1 → p2 in degrees, 0 ≤ a < 360, counter-clockwise on the screen.
double richtung(double x1, double y1, double x2, double y2)
{
    if (x1 == x2 && y1 == y2)
        return 0;
    // y is negated for screen coordinates: p1 = (0, 0), p2 = (0, −1) gives 90.
    double a = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / std::numbers::pi;
    if (a < 0)
        a += 360;
    if (a >= 360)
        a -= 360;
    return a;
}

// Intersection of the lines through p1–p2 and p3–p4; false when they are parallel.
bool geradenschnitt(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double &sx, double &sy)
{
    const double dx1 = x2 - x1, dy1 = y2 - y1, dx2 = x4 - x3, dy2 = y4 - y3;
    // The denominator is the cross product of the two directions; below 1e-7 the lines count as
    // parallel and no intersection is given.
    const double nenner = dx1 * dy2 - dy1 * dx2;
    if (std::fabs(nenner) < 1e-7 || !std::isfinite(nenner))
        return false;
    // t is the parameter along p1 → p2 at which the lines meet.
    const double t = ((x3 - x1) * dy2 - (y3 - y1) * dx2) / nenner;
    sx = x1 + t * dx1;
    sy = y1 + t * dy1;
    return std::isfinite(sx) && std::isfinite(sy);
}

// Points every degree on the arc about (cx, cy) from the direction towards (ax, ay) to the
// direction towards (bx, by), radius |r − c|.
void winkelbogenpunkte(double cx, double cy, double ax, double ay, double bx, double by,
                       double rxp, double ryp)
{
    const double anfang = richtung(cx, cy, ax, ay);
    double ende = richtung(cx, cy, bx, by);
    // Keeps the sweep counter-clockwise from a to b: 350 to 10 becomes 350 to 370, twenty
    // one-degree steps.
    if (ende < anfang)
        ende += 360;
    const double radius = std::hypot(rxp - cx, ryp - cy);
    constexpr double grad = std::numbers::pi / 180.0;
    double a = anfang;
    int n = 0;
    // Sampling starts one degree past the start direction and is capped at 1000 steps.
    do {
        a += 1;
        auswahlgrenzen_erweitern(cx + radius * std::cos(a * grad), cy - radius * std::sin(a * grad));
    } while (ende - 1 > a && ++n < 1000);
}

// Reads the dimension's four points and kind; an unreadable dimension adds nothing. The kinds
// listed get their own point rules, and every other kind goes through the linear helper. With
// bearbeitung set, kinds 12 and 13 also use the linear helper.
void bemassungspunkte(int32_t i, Regel regel, bool bearbeitung)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    uint8_t art = 0;
    if (!bemassung_lesen(i, x1, y1, x2, y2, x3, y3, x4, y4, art))
        return;
    auto allgemein = [&] {
        bemassungsgrenzen_linear(art, x1, y1, x2, y2, x3, y3, x4, y4);
    };
    switch (art) {
    case 7:
        auswahlgrenzen_erweitern((x1 + x2) / 2, (y1 + y2) / 2);
        auswahlgrenzen_erweitern(x3, y3);
        auswahlgrenzen_erweitern(x4, y4);
        break;
    case 8:
    case 9:
        auswahlgrenzen_erweitern(x2, y2);
        auswahlgrenzen_erweitern(x3, y3);
        auswahlgrenzen_erweitern(x4, y4);
        break;
    case 10:
        bemassungsgrenzen_winkel(art, x1, y1, x2, y2, x3, y3, x4, y4);
        break;
    case 11: {
        // Arc length: samples of the arc about the intersection of the two legs. Parallel
        // legs have no centre and add only their points.
        double sx = 0, sy = 0;
        if (geradenschnitt(x1, y1, x2, y2, x3, y3, x4, y4, sx, sy))
            winkelbogenpunkte(sx, sy, x1, y1, x3, y3, x4, y4);
        auswahlgrenzen_erweitern(x1, y1);
        auswahlgrenzen_erweitern(x2, y2);
        auswahlgrenzen_erweitern(x3, y3);
        auswahlgrenzen_erweitern(x4, y4);
        break;
    }
    case 12:
    case 13:
        if (bearbeitung) {
            allgemein();
        } else if (regel == Regel::aktualisieren) {
            auswahlgrenzen_erweitern(x1, y1);
            bemassungsgrenzen_kote(x1, y1, x2, y2, x3, y3, x4, y4);
        } else {
            auswahlgrenzen_erweitern(x1, y1);
            auswahlgrenzen_erweitern(x3, y3);
            // The third point pairs x4 with y3, as the code stands.
            auswahlgrenzen_erweitern(x4, y3);
        }
        break;
    case 14:
        if (regel == Regel::aktualisieren && !bearbeitung) {
            // Under the update rule, outside editing, kind 14 samples the arc about (x1, y1) and
            // adds that centre.
            winkelbogenpunkte(x1, y1, x2, y2, x3, y3, x4, y4);
            auswahlgrenzen_erweitern(x1, y1);
        } else {
            allgemein();
        }
        break;
    default:
        allgemein();
        break;
    }
}

void kurvenpunkte(const std::vector<double> &x, const std::vector<double> &y, uint8_t art,
                  uint8_t splineart, Erweitern erweitern)
{
    std::vector<double> kx, ky;
    // Only as many points as the shorter of the two flattened lists are passed on.
    kurve_flachlegen(art, splineart, x, y, kx, ky);
    const size_t n = std::min(kx.size(), ky.size());
    for (size_t k = 0; k < n; ++k)
        erweitern(kx[k], ky[k]);
}

// The stored vertices of a polygon, spline or gradient area, read without touching the
// point list that a running tool may be using.
const Tpolygondaten *polygondaten(int32_t i)
{
    // Goes through datensatznummern into polygonliste; the result can be null, and callers check
    // it.
    return polygonliste[datensatznummern[size_t(i)]];
}

void eckpunkte(int32_t i, Erweitern erweitern)
{
    if (const Tpolygondaten *p = polygondaten(i)) {
        // The count is bounded by the vector sizes as well as punktzahl, so a punktzahl larger
        // than the stored lists reads no further than they go.
        const size_t n = std::min({size_t(p->punktzahl), p->xwerte.size(), p->ywerte.size()});
        for (size_t k = 0; k < n; ++k)
            erweitern(p->xwerte[k], p->ywerte[k]);
    }
}

void bezierkurve(int32_t i, Erweitern erweitern)
{
    std::vector<double> x(4), y(4);
    bezierpunkte(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    kurvenpunkte(x, y, art_bezier, 0, erweitern);
}

void splinekurve(int32_t i, Erweitern erweitern)
{
    const Tpolygondaten *p = polygondaten(i);
    if (!p)
        return;
    const size_t n = std::min({size_t(p->punktzahl), p->xwerte.size(), p->ywerte.size()});
    std::vector<double> x(p->xwerte.begin(), p->xwerte.begin() + std::ptrdiff_t(n));
    std::vector<double> y(p->ywerte.begin(), p->ywerte.begin() + std::ptrdiff_t(n));
    kurvenpunkte(x, y, art_spline, p->splineart, erweitern);
}

void ecken_mit_viertem(double x1, double y1, double x2, double y2, double x3, double y3,
                       Erweitern erweitern)
{
    erweitern(x1, y1);
    erweitern(x2, y2);
    erweitern(x3, y3);
    // The fourth corner completes the parallelogram as p3 + (p2 − p1): p1 = (0, 0), p2 = (4, 0),
    // p3 = (0, 3) gives (4, 3).
    erweitern(x3 + (x2 - x1), y3 + (y2 - y1));
}

// The points a selected element adds to the selection extents (rules by routine).
void element_erweitern(int32_t i, Regel regel)
{
    const Erweitern erweitern = auswahlgrenzen_erweitern;
    const TObjektart art = objektart(i);
    if (ist_linienart(art)) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(i, x1, y1, x2, y2);
        if (regel != Regel::gruppe || art == art_linie)
            hilfslinie_begrenzen(i, x1, y1, x2, y2);
        if (regel == Regel::berechnen && hilfslinie_erkannt == 1)
            return;
        erweitern(x1, y1);
        erweitern(x2, y2);
        return;
    }
    switch (art) {
    case art_bitmap:
    case art_flaechenfuellung: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        bitmapecken(i, x1, y1, x2, y2, x3, y3);
        ecken_mit_viertem(x1, y1, x2, y2, x3, y3, erweitern);
        break;
    }
    case art_metafile: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        metafileecken(i, x1, y1, x2, y2, x3, y3);
        ecken_mit_viertem(x1, y1, x2, y2, x3, y3, erweitern);
        break;
    }
    case art_fliesstext: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
        fliesstextrahmen(i, x1, y1, x2, y2, x3, y3, x4, y4);
        erweitern(x1, y1);
        erweitern(x2, y2);
        erweitern(x3, y3);
        erweitern(x4, y4);
        break;
    }
    case art_polygon:
    case art_verlauf:
        eckpunkte(i, erweitern);
        break;
    case art_bezier:
        bezierkurve(i, erweitern);
        break;
    case art_spline:
        if (regel == Regel::aktualisieren)
            eckpunkte(i, erweitern);
        else
            splinekurve(i, erweitern);
        break;
    case art_bogen:
        bogenpunkte(i, regel == Regel::aktualisieren, false, erweitern);
        break;
    case art_bemassung:
        bemassungspunkte(i, regel, false);
        break;
    default: // texts and group markers add nothing
        break;
    }
}

// The points a part-marked element adds to the part-marked extents.
void teilmarke_erweitern(int32_t i)
{
    // Part marks cover fewer kinds than selections: lines are always clipped, splines always
    // flattened and arcs always stepped.
    const Erweitern erweitern = teilmarkengrenzen_erweitern;
    const TObjektart art = objektart(i);
    if (ist_linienart(art)) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(i, x1, y1, x2, y2);
        hilfslinie_begrenzen(i, x1, y1, x2, y2);
        erweitern(x1, y1);
        erweitern(x2, y2);
        return;
    }
    switch (art) {
    case art_polygon:
    case art_verlauf:
        eckpunkte(i, erweitern);
        break;
    case art_bezier:
        bezierkurve(i, erweitern);
        break;
    case art_spline:
        splinekurve(i, erweitern);
        break;
    case art_bogen:
        bogenpunkte(i, false, true, erweitern);
        break;
    default:
        break;
    }
}

// One element whose extents cannot be computed (a dimension text that is no number, a
// damaged record) adds nothing; it does not stop the walk over the others.
template <class F>
void erweitern_geschuetzt(F &&f)
{
    // Any exception from one element is swallowed, so the extents keep the points added before it.
    try {
        f();
    } catch (...) {
    }
}

bool geschlossen(int32_t i)
{
    const TObjektart art = objektart(i);
    // Closed means one of the four outline kinds with a negative style word.
    return (art == art_polygon || art == art_bezier || art == art_spline || art == art_bogen) &&
           stilwort(i) < 0;
}

// round(v / pixelgroesse), kept inside the 32-bit range (empty extents are ±1e9).
int32_t skaliert(double v)
{
    // A zero or non-finite pixel size is replaced by 1 so the division stays defined.
    const double pg = pixelgroesse != 0 && std::isfinite(pixelgroesse) ? pixelgroesse : 1.0;
    const int64_t r = Round(v / pg);
    // Clamping to half the 32-bit range leaves room for the ±10 pixel margins that callers add:
    // empty extents of 1e9 at pixel size 0.001 give 1e12, clamped to about 1.07e9.
    return int32_t(std::clamp<int64_t>(r, INT32_MIN / 2, INT32_MAX / 2));
}

void zaun_entfernen()
{
    if (zaungezeichnet == 1) {
        punktmarkerloeschen();
        zaunaktiv = 0;
        zaungezeichnet = 0;
    }
}

void marken_leeren()
{
    if (!auswahlmarken.empty())
        std::memset(auswahlmarken.data(), 0, auswahlmarken.size());
    if (!teilmarken.empty())
        std::memset(teilmarken.data(), 0, teilmarken.size());
}

bool menues_gesperrt()
{
    // While any of these flags is set, menu functions are not enabled or disabled.
    return beschaeftigt != 0 || importlaeuft != 0 || gruppenendebenannt != 0 ||
           gruppenausdehnungaktiv != 0;
}

} // namespace

// Counts n marked elements, t selection units, g the group depth and f the first marked index. A
// group start is counted in t because depth is tested before it is raised, and its members and end
// are not. Example: marked group start, two members, group end and then a line give n = 5 and t =
// 2. Only top-level group starts raise ausgewaehltegruppen.
void auswahl_aktualisieren()
{
    vorschaumessung = 0;
    auswahlmitfuellung = auswahlmitmetafile = auswahlmitfliesstext = auswahlmitverlauf = 0;
    auswahlmitschraffur = 0;
    hilfslinie_begrenzt = 0;
    ausgewaehltegruppen = 0;
    auswahlvorhanden = 0;
    auswahlgrenzen_leeren(1e9);
    teilmarkengrenzen_leeren(1e9);
    nurvermessen = 1;
    int32_t n = 0, t = 0, g = 0, f = 0;
    bool bild = false;
    const int32_t bis = std::min(objektanzahl, objektkapazitaet);
    for (int32_t i = 1; i <= bis; ++i) {
        if (auswahlmarken[size_t(i)] != 0) {
            if (f == 0)
                f = i;
            ++n;
            if (g == 0)
                ++t;
            auswahlvorhanden = 1;
            const TObjektart art = objektart(i);
            switch (art) {
            case art_gruppenanfang:
                if (g == 0)
                    ++ausgewaehltegruppen;
                ++g;
                break;
            case art_gruppenende:
                --g;
                break;
            case art_bitmap:
            case art_flaechenfuellung:
            case art_metafile:
                bild = true;
                // With several pictures marked, auswahlbild holds the last one.
                auswahlbild = i;
                break;
            case art_fliesstext:
                auswahlmitfliesstext = 1;
                break;
            case art_verlauf:
                auswahlmitverlauf = 1;
                break;
            default:
                break;
            }
            if (geschlossen(i)) {
                auswahlmitfuellung = 1;
                if (art == art_polygon) {
                    QString name;
                    schraffurname(i, name);
                    if (!name.isEmpty())
                        auswahlmitschraffur = 1;
                }
            }
            erweitern_geschuetzt([i] { element_erweitern(i, Regel::aktualisieren); });
        } else if (teilmarken[size_t(i)] != 0) {
            teilmarkenvorhanden = 1;
            erweitern_geschuetzt([i] { teilmarke_erweitern(i); });
        }
    }
    auswahleinheiten = t;
    gefundenesobjekt = f;
    nurvermessen = 0;

    // Bitmap functions are enabled only when exactly one element is marked and it is a picture
    // kind.
    if (!menues_gesperrt() && fuellungsablage == 0) {
        if (auswahlvorhanden == 1 && ebenenverschiebemodus == 0)
            fensterdienste().bereichsfunktionen_aktiv();
        if (n == 1 && bild)
            fensterdienste().bitmapfunktionen_aktiv();
        else
            fensterdienste().bitmapfunktionen_inaktiv();
    }
    if (auswahlvorhanden == 1)
        fensterdienste().loeschtaste_zuweisen();

    umrissvorschau = umrissvorschaudrehen = umrissvorschauspiegeln = 0;
    if (gruppenausdehnungaktiv == 0) {
        int64_t dauer = 0;
        // Under 5000 marked elements the preview is drawn once in measuring mode and timed in
        // GetTickCount milliseconds. Over 100 ticks, or with 5000 or more elements, the outline
        // previews are switched on.
        if (n < 5000) {
            const int64_t beginn = ticks();
            vorschaumessung = 1;
            erweitern_geschuetzt([] { auswahlvorschau_zeichnen(0.0, 0.0); });
            vorschaumessung = 0;
            dauer = std::max<int64_t>(0, ticks() - beginn);
            fensterdienste().label73_setzen(QString::number(dauer) + QStringLiteral("      "));
        }
        if (dauer > 100 || n >= 5000)
            umrissvorschau = umrissvorschaudrehen = umrissvorschauspiegeln = 1;
    }

    // Moving part-marked points counts as a selection, so the area functions are enabled even with
    // no whole element marked.
    if (teilmarkenvorhanden == 1 && teilverschieben == 1) {
        auswahlvorhanden = 1;
        fensterdienste().bereichsfunktionen_aktiv();
    }
}

// An index outside 1..min(objektanzahl, objektkapazitaet) leaves the extents empty. nurvermessen
// is restored to its earlier value rather than 0, so the function can be called while another
// measurement is running.
void objektgrenzen_berechnen(int32_t i)
{
    auswahlgrenzen_leeren(1e9);
    if (i < 1 || i > std::min(objektanzahl, objektkapazitaet))
        return;
    const uint8_t vorher = nurvermessen;
    nurvermessen = 1;
    erweitern_geschuetzt([i] { element_erweitern(i, Regel::aktualisieren); });
    nurvermessen = vorher;
}

// Works like the walk in auswahl_aktualisieren but sets no flags and no menus. It uses
// Regel::berechnen, so recognised construction lines are left out and splines and arcs are sampled
// as curves.
void auswahlgrenzen_berechnen()
{
    auswahlmitmetafile = 0;
    nurvermessen = 1;
    auswahlgrenzen_leeren(1e9);
    teilmarkengrenzen_leeren(1e9);
    auswahlvorhanden = 0;
    const int32_t bis = std::min(objektanzahl, objektkapazitaet);
    for (int32_t i = 1; i <= bis; ++i) {
        if (auswahlmarken[size_t(i)] != 0) {
            auswahlvorhanden = 1;
            const TObjektart art = objektart(i);
            if (art == art_bitmap || art == art_flaechenfuellung || art == art_metafile) {
                auswahlbild = i;
                if (art == art_metafile)
                    auswahlmitmetafile = 1;
            }
            erweitern_geschuetzt([i] { element_erweitern(i, Regel::berechnen); });
        } else if (teilmarken[size_t(i)] != 0) {
            erweitern_geschuetzt([i] { teilmarke_erweitern(i); });
        }
    }
    nurvermessen = 0;
}

// Walks from a group start, skipping elements that are not living, until the depth returns to 0.
// The extents found are written into the group record. The caller's selection extents are saved
// and put back, so only the record changes. If the list ends before the group closes, or an
// exception is thrown, the record is left as it was.
void gruppengrenzen_berechnen(int32_t i)
{
    vorschaumessung = 0;
    auswahlmitfuellung = auswahlmitmetafile = auswahlmitfliesstext = auswahlmitverlauf = 0;
    hilfslinie_begrenzt = 0;
    nurvermessen = 1;
    const double alt[4] = {auswahlminx, auswahlminy, auswahlmaxx, auswahlmaxy};
    auswahlgrenzen_leeren(1e9);
    const int32_t bis = std::min(objektanzahl, objektkapazitaet);
    if (i >= 1 && i <= bis && objektart(i) == art_gruppenanfang) {
        try {
            int32_t tiefe = 0;
            int32_t k = i;
            do {
                if (objekt_lebt(k)) {
                    const TObjektart art = objektart(k);
                    if (art == art_gruppenanfang) {
                        ++tiefe;
                    } else if (art == art_gruppenende) {
                        --tiefe;
                    } else {
                        if (art == art_verlauf)
                            auswahlmitverlauf = 1;
                        else if (art == art_polygon || geschlossen(k))
                            auswahlmitfuellung = 1;
                        element_erweitern(k, Regel::gruppe);
                    }
                }
                ++k;
            } while (tiefe != 0 && k <= bis);
            if (tiefe == 0) {
                if (tgruppendaten *g = gruppenliste[datensatznummern[size_t(i)]]) {
                    g->x1 = auswahlminx;
                    g->y1 = auswahlminy;
                    g->x2 = auswahlmaxx;
                    g->y2 = auswahlmaxy;
                }
            }
        } catch (...) {
            // The group record stays as it was.
        }
    }
    auswahlminx = alt[0];
    auswahlminy = alt[1];
    auswahlmaxx = alt[2];
    auswahlmaxy = alt[3];
    nurvermessen = 0;
}

// Measures the fence being edited plus the found element. Fence points are read from index 1 in
// pixel units and scaled by pixelgroesse into drawing units.
void bearbeitungsgrenzen_berechnen()
{
    auswahlgrenzen_leeren(1e6);
    auswahlmitverlauf = 0;
    auswahlmitfuellung = 0;
    const double pg = pixelgroesse;
    // Index 0 is unused, so the count is bounded by the vector size minus 1: zaunpunktanzahl 4
    // with vectors of size 4 gives 3.
    const int32_t n = std::min<int64_t>(
        zaunpunktanzahl, int64_t(std::min(zaunpunktex.size(), zaunpunktey.size())) - 1);
    for (int32_t k = 1; k <= n; ++k)
        auswahlgrenzen_erweitern(zaunpunktex[size_t(k)] * pg, zaunpunktey[size_t(k)] * pg);
    const int32_t e = gefundenesobjekt;
    if (e < 1 || e > std::min(objektanzahlgesamt, objektkapazitaet))
        return;
    const TObjektart art = objektart(e);
    switch (art) {
    case art_bitmap:
        auswahlbild = e;
        break;
    case art_verlauf:
        auswahlmitverlauf = 1;
        break;
    case art_polygon:
        auswahlmitfuellung = 1;
        break;
    case art_bezier:
    case art_spline:
        if (stilwort(e) < 0)
            auswahlmitfuellung = 1;
        break;
    case art_linie: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(e, x1, y1, x2, y2);
        hilfslinie_begrenzen(e, x1, y1, x2, y2);
        // A line adds its clipped end points only when it is recognised as an endless construction
        // line.
        if (endloshilfslinie_erkannt == 1) {
            auswahlgrenzen_erweitern(x1, y1);
            auswahlgrenzen_erweitern(x2, y2);
        }
        break;
    }
    case art_bemassung:
        bemassungspunkte(e, Regel::berechnen, true);
        break;
    default:
        break;
    }
}

// Before the marks are cleared, the selection is measured again to find the screen area to
// repaint, in pixels with a 10-pixel margin. Example: auswahlminx 50 at pixel size 0.5 gives 100 −
// 10 = 90. With the frame shown and part moving on, the part-mark extents and auswahlrechteck
// widen the area.
void alles_abwaehlen()
{
    bool neuzeichnen = false;
    if (auswahlvorhanden == 1) {
        auswahl_aktualisieren();
        if (gruppenausdehnungaktiv == 0) {
            int32_t links = skaliert(auswahlminx) - 10, oben = skaliert(auswahlminy) - 10;
            int32_t rechts = skaliert(auswahlmaxx) + 10, unten = skaliert(auswahlmaxy) + 10;
            if (rahmenanzeigen == 1 && teilverschieben == 1) {
                links = std::min(links, skaliert(teilmarkenminx) - 10);
                oben = std::min(oben, skaliert(teilmarkenminy) - 10);
                rechts = std::max(rechts, skaliert(teilmarkenmaxx) + 10);
                unten = std::max(unten, skaliert(teilmarkenmaxy) + 10);
                const auto [rx1, ry1, rx2, ry2] = auswahlrechteck;
                links = std::min(links, skaliert(std::min(rx1, rx2)) - 10);
                oben = std::min(oben, skaliert(std::min(ry1, ry2)) - 10);
                rechts = std::max(rechts, skaliert(std::max(rx1, rx2)) + 10);
                unten = std::max(unten, skaliert(std::max(ry1, ry2)) + 10);
            }
            neuzeichnenlinks = links;
            neuzeichnenoben = oben;
            neuzeichnenrechts = rechts;
            neuzeichnenunten = unten;
            teilneuzeichnen = 1;
            neuzeichnen = true;
        }
    }
    zaun_entfernen();
    gefundenesobjekt = 0;
    zweitesobjekt = 0;
    marken_leeren();
    auswahlvorhanden = 0;
    teilmarkenvorhanden = 0;
    // These drawing tools and the wall tools get no repaint when the selection is cleared.
    const bool werkzeug_ohne_neuzeichnen = werkzeugcode == wz_linie || werkzeugcode == wz_rechteck ||
                                           werkzeugcode == wz_polygonzug || werkzeugcode == wz_vieleck ||
                                           wandcode(werkzeugcode);
    if (neuzeichnen && waendeverschneidenaktiv == 0 && importlaeuft == 0 &&
        gruppenausdehnungaktiv == 0 && markierungsfarbmodus < 3 && !werkzeug_ohne_neuzeichnen)
        fensterdienste().Figurzeichnen();
    if (!menues_gesperrt()) {
        fensterdienste().bereichsfunktionen_inaktiv();
        fensterdienste().bitmapfunktionen_inaktiv();
    }
    zaungezeichnet = 0;
    zaunaktiv = 0;
    zaunpunktanzahl = 0;
    umrissvorschau = umrissvorschaudrehen = umrissvorschauspiegeln = 0;
    aenderungswerkzeug = -1;
    ebenenverschiebemodus = 0;
    palettenklickmerker = 0;
    palettenklickmerker2 = 0;
}

void auswahl_aufheben()
{
    zaun_entfernen();
    gefundenesobjekt = 0;
    // The line-trim tool keeps its second element across a deselection.
    if (werkzeugcode != wz_linien_trimmen)
        zweitesobjekt = 0;
    marken_leeren();
    auswahlvorhanden = 0;
    teilmarkenvorhanden = 0;
    if (!menues_gesperrt()) {
        fensterdienste().bereichsfunktionen_inaktiv();
        fensterdienste().bitmapfunktionen_inaktiv();
    }
    zaungezeichnet = 0;
    zaunaktiv = 0;
    zaunpunktanzahl = 0;
    umrissvorschau = umrissvorschaudrehen = umrissvorschauspiegeln = 0;
    aenderungswerkzeug = -1;
}

void alles_auswaehlen()
{
    const int32_t bis = std::min(objektanzahl, objektkapazitaet);
    // During an import only the elements added after objektanzahlvorimport are marked, and the
    // existing selection is kept.
    if (importlaeuft == 1) {
        for (int32_t i = std::max(objektanzahlvorimport, 0) + 1; i <= bis; ++i) {
            if (objekt_lebt(i)) {
                auswahlmarken[size_t(i)] = 1;
                auswahlvorhanden = 1;
            }
        }
        return;
    }
    if (bis <= 0)
        return;
    // Outside reading, the old selection and the frame are cleared first, then every living
    // element is marked.
    if (einlesenaktiv == 0) {
        alles_abwaehlen();
        fensterdienste().rahmenloeschen();
    }
    for (int32_t i = 1; i <= bis; ++i) {
        if (objekt_lebt(i)) {
            auswahlmarken[size_t(i)] = 1;
            auswahlvorhanden = 1;
        }
    }
}

void auswahl_entfernen()
{
    symboleingefuegt = 0;
    const uint8_t vorher = beschaeftigt;
    // beschaeftigt stays 1 during removal so menus_gesperrt holds the menus, and the caller's
    // value is restored afterwards.
    beschaeftigt = 1;
    if (auswahlvorhanden == 1 && objektanzahl > 0) {
        const int32_t bis = objektanzahl;
        // Only indices up to the element count at the start are removed, even if the count changes
        // during removal.
        objekte_entfernen_wenn(
            [&](int32_t k) { return k <= bis && auswahlmarken[size_t(k)] != 0; });
    }
    auswahlvorhanden = 0;
    auswahlgrenzen_leeren(1e6);
    beschaeftigt = vorher;
    // auswahlvorhanden is already 0, so alles_abwaehlen repaints nothing here and only clears
    // marks, fence and menus.
    alles_abwaehlen();
}
