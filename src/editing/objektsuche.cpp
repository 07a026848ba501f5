/*
 * Finds the element under a click given in pixels. Bitmaps and metafiles are found by the
 * quadrilateral of their corners; lines, wall faces and polygon edges by their distance to the
 * segment, within fangradius. Each search walks the elements from the topmost down, passes the
 * group depth to the pickability test and returns the element number in an out parameter, or 0 for
 * none. Side results go to globals: polygonkante for the edge hit, trefferabstand for the last
 * line test and the fang box around a wall-face click.
 */
#include "editing/objektsuche.h"

#include "kernel/auswahlzustand.h"
#include "editing/trefferpruefung.h"
#include "render/waehlbarkeit.h"
#include "kernel/ansicht.h"
#include "kernel/fangoptionen.h"
#include "kernel/geometrie.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "platform/rundung.h"
#include "render/objektfang.h"

#include <algorithm>
#include <cmath>

double trimmpixelgroesse = 1.0;
uint8_t trimmpixelgroesseaktiv = 0;
// These are references, not copies: the search names and the trim names are the same two
// variables.
double &suchpixelgroesse = trimmpixelgroesse;
uint8_t &suchzoomaktiv = trimmpixelgroesseaktiv;
double fangboxlinks = 0, fangboxrechts = 0, fangboxoben = 0, fangboxunten = 0;
double trefferabstand = 0;

namespace {

inline bool waehlbar(int32_t i, int32_t tiefe) { return objekt_waehlbar(i, tiefe) == 1; }

// Converts drawing coordinates to pixels measured from the view's top-left corner; the searches
// return early when pixelgroesse is 0.
inline double pixelx(double x) { return (x - ansichtlinks) / pixelgroesse; }
inline double pixely(double y) { return (y - ansichtoben) / pixelgroesse; }

inline bool im_polygon(int32_t n, int32_t x, int32_t y) { return punkt_in_polygon(n, x, y) == 1; }

// Distance of the click to the segment in pixels, when the foot of the perpendicular lies in
// the segment's box widened by one pixel; negative otherwise.
double abstand_zur_strecke(int32_t x, int32_t y, double x1, double y1, double x2, double y2)
{
    const double ax = pixelx(x1), ay = pixely(y1), bx = pixelx(x2), by = pixely(y2);
    double fx = 0, fy = 0;
    lotfusspunkt(fx, fy, ax, ay, bx, by, x, y);
    // The foot of the perpendicular must lie in the segment's box widened by 1 pixel, so a click
    // beyond an end does not count. For a segment from (0,0) to (10,0), a click at (15,2) has its
    // foot at (15,0) and gives −1.
    if (!(std::min(ax, bx) - 1 <= fx && fx <= std::max(ax, bx) + 1 &&
          std::min(ay, by) - 1 <= fy && fy <= std::max(ay, by) + 1))
        return -1;
    return std::hypot(x - fx, y - fy);
}

// Walks the elements from the top down, with the depth of the groups passed so far; besuchen
// returns false to stop.
template <class F>
void abwaerts(F besuchen)
{
    TWahldurchlauf durchlauf;
    int32_t tiefe = 0;
    // Walking down, a group's end comes before its begin, so the depth rises at the end and falls
    // at the begin. Only live markers count.
    for (int32_t i = objektanzahl; i >= 1; --i) {
        const TObjektart art = objektart(i);
        if (art == art_gruppenende && objekt_lebt(i))
            ++tiefe;
        else if (art == art_gruppenanfang && objekt_lebt(i))
            --tiefe;
        // The pickability test remembers the name of each group begin it is shown, which
        // decides on the symbol groups among the members it judges next.
        if (art == art_gruppenanfang)
            objekt_waehlbar(i, tiefe);
        if (!besuchen(i, tiefe))
            return;
    }
}

void ecken_suchen(int32_t x, int32_t y, int32_t &nr, TObjektart gesucht)
{
    nr = 0;
    if (objektanzahl == 0 || pixelgroesse == 0)
        return;
    abwaerts([&](int32_t i, int32_t tiefe) {
        if (objektart(i) != gesucht || !waehlbar(i, tiefe))
            return true;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        if (gesucht == art_bitmap)
            bitmapecken(i, x1, y1, x2, y2, x3, y3);
        else
            metafileecken(i, x1, y1, x2, y2, x3, y3);
        // The fourth corner completes the parallelogram: corners (0,0), (10,0) and (0,5) give
        // (10,5). The order walks round the outline.
        const double xs[4] = {x1, x2, x2 + x3 - x1, x3}, ys[4] = {y1, y2, y2 + y3 - y1, y3};
        for (size_t k = 0; k < 4; ++k) {
            // The four corners go into the shared point list before the polygon test, which is
            // given the count 4.
            punktlistex[k] = xs[k];
            punktlistey[k] = ys[k];
        }
        if (im_polygon(4, x, y)) {
            nr = i; // the first hit from the top wins
            return false;
        }
        return true;
    });
}

bool ist_endloshilfslinie(int16_t stil) { return stil >= 60 && stil <= 69; }

} // namespace

void bitmap_suchen(int32_t x, int32_t y, int32_t &nr) { ecken_suchen(x, y, nr, art_bitmap); }

void metafile_suchen(int32_t x, int32_t y, int32_t &nr) { ecken_suchen(x, y, nr, art_metafile); }

void linie_suchen(int32_t x, int32_t y, uint8_t mitpolygonen, int32_t &nr)
{
    // Set for the time of the search and reset to 0 on each way out.
    auswahlfilteraus = mitpolygonen;
    nr = 0;
    if (objektanzahl == 0 || pixelgroesse == 0) {
        auswahlfilteraus = 0;
        return;
    }
    double bester = fangradius;
    // With the trim pixel size active, distances are scaled by pixelgroesse / trimmpixelgroesse:
    // with trimmpixelgroesse 2 and pixelgroesse 1, 6 pixels count as 3.
    const double teiler =
        (trimmpixelgroesseaktiv == 1 && trimmpixelgroesse != 0) ? trimmpixelgroesse / pixelgroesse : 1.0;
    auto pruefen = [&](double d) {
        if (d < 0)
            return false;
        d /= teiler;
        // Only a strictly nearer hit replaces the best so far. Of equal distances, the first met
        // from the top is kept, and a hit at exactly fangradius is not taken.
        if (d < bester && d <= fangradius) {
            bester = d;
            return true;
        }
        return false;
    };
    abwaerts([&](int32_t i, int32_t tiefe) {
        const TObjektart art = objektart(i);
        if (art != art_linie && art != art_mauerkante && art != art_polygon)
            return true;
        if (art == art_polygon && mitpolygonen != 1)
            return true;
        if (!waehlbar(i, tiefe))
            return true;
        if (art == art_polygon) {
            uint16_t n = 0;
            polygonpunkte(i, n);
            // Edge k runs from point k − 1 to point k, so n points give n − 1 edges and no edge
            // closes the outline.
            for (int32_t k = 1; k <= int32_t(n) - 1; ++k) {
                if (pruefen(abstand_zur_strecke(x, y, punktlistex[size_t(k - 1)], punktlistey[size_t(k - 1)],
                                                punktlistex[size_t(k)], punktlistey[size_t(k)]))) {
                    nr = i;
                    polygonkante = uint16_t(k);
                }
            }
            return true;
        }
        int16_t stil = 1;
        objektlinienstil(i, stil);
        // Styles 60 to 69 are found only when polygons are searched too.
        if (ist_endloshilfslinie(stil) && mitpolygonen != 1)
            return true;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(i, x1, y1, x2, y2);
        // Guide lines are measured on the points that hilfslinie_begrenzen leaves.
        hilfslinie_begrenzen(i, x1, y1, x2, y2);
        if (pruefen(abstand_zur_strecke(x, y, x1, y1, x2, y2)))
            nr = i;
        return true;
    });
    auswahlfilteraus = 0;
}

void linie_suchen2(int32_t x, int32_t y, int32_t ausser, int32_t &nr)
{
    // Searches plain lines only and skips the element ausser, with unscaled distances; the nearest
    // line within fangradius wins.
    nr = 0;
    if (objektanzahl == 0 || pixelgroesse == 0) {
        auswahlfilteraus = 0;
        return;
    }
    double bester = fangradius;
    abwaerts([&](int32_t i, int32_t tiefe) {
        if (i == ausser || objektart(i) != art_linie || !waehlbar(i, tiefe))
            return true;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(i, x1, y1, x2, y2);
        hilfslinie_begrenzen(i, x1, y1, x2, y2);
        const double d = abstand_zur_strecke(x, y, x1, y1, x2, y2);
        if (d >= 0 && d < bester && d <= fangradius) {
            bester = d;
            nr = i;
        }
        return true;
    });
    auswahlfilteraus = 0;
}

bool punktauflinie(int32_t x, int32_t y, double x1, double y1, double x2, double y2)
{
    // 2 × fangradius marks a miss; a hit stores its own distance.
    trefferabstand = 2.0 * fangradius;
    double fx = 0, fy = 0;
    lotfusspunkt(fx, fy, x1, y1, x2, y2, x, y);
    if (!(std::min(x1, x2) - 1 <= fx && fx <= std::max(x1, x2) + 1 &&
          std::min(y1, y2) - 1 <= fy && fy <= std::max(y1, y2) + 1))
        return false;
    const double d = std::hypot(x - fx, y - fy);
    if (d <= fangradius) {
        trefferabstand = d;
        return true;
    }
    return false;
}

bool punktinrechteck(double x, double y)
{
    // Strictly inside: points on the frame do not count, and no point counts unless corner 0 has
    // the smaller x and y.
    return auswahlrechteck[0] < x && x < auswahlrechteck[2] && auswahlrechteck[1] < y &&
           y < auswahlrechteck[3];
}

void mauerseiten_suchen(int32_t x, int32_t y, int32_t &erste, int32_t &zweite)
{
    erste = 0;
    zweite = 0;
    if (objektanzahl == 0 || pixelgroesse == 0)
        return;
    // The click's fang box in pixels, with fangradius on each side.
    fangboxlinks = x - fangradius;
    fangboxrechts = x + fangradius;
    fangboxoben = y - fangradius;
    fangboxunten = y + fangradius;
    // Takes the first wall face from the top within fangradius of the click, with its ends rounded
    // to pixels; depth 0 is passed to the pickability test.
    for (int32_t c = objektanzahl; c >= 1 && erste == 0; --c) {
        if (objektart(c) != art_mauerkante || !waehlbar(c, 0))
            continue;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(c, x1, y1, x2, y2);
        if (punktauflinie(x, y, double(Round(pixelx(x1))), double(Round(pixely(y1))),
                          double(Round(pixelx(x2))), double(Round(pixely(y2)))))
            erste = c;
    }
    if (erste == 0)
        return;
    double ex1 = 0, ey1 = 0, ex2 = 0, ey2 = 0;
    linienpunkte(erste, ex1, ey1, ex2, ey2);
    float a = 0;
    koordinatenwinkel(a, ex1, ey1, ex2, ey2);
    auto pruefen = [&](int32_t i) {
        if (i == erste || objektart(i) != art_mauerkante || !waehlbar(i, 0))
            return false;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienpunkte(i, x1, y1, x2, y2);
        float b = 0;
        koordinatenwinkel(b, x1, y1, x2, y2);
        const float d = std::fabs(a - b);
        // The faces must be parallel within 1 degree, running either the same way or the opposite
        // way.
        if (!(d < 1 || std::fabs(d - 360) < 1 || std::fabs(d - 180) < 1))
            return false;
        double fx = 0, fy = 0;
        // The foot of i's first end on erste's line, in drawing units; a distance of 0.1 or less
        // counts as lying on the line.
        lotfusspunkt(fx, fy, ex1, ey1, ex2, ey2, x1, y1);
        // A face on erste's own line is no second face.
        if (!(std::hypot(x1 - fx, y1 - fy) > 0.1))
            return false;
        zweite = i;
        return true;
    };
    // Downwards within the group, then upwards.
    for (int32_t i = erste; i >= 1; --i) {
        // Stops at element 1 or when the element below is a group begin, so the search stays
        // within erste's group; pruefen skips erste itself.
        if (pruefen(i) || i == 1 || objektart(i - 1) == art_gruppenanfang)
            break;
    }
    if (zweite != 0)
        return;
    // Up to the topmost element, which is examined as well.
    for (int32_t j = erste; j <= objektanzahl; ++j) {
        // Stops at the last element or before a group end.
        if (pruefen(j) || j == objektanzahl || objektart(j + 1) == art_gruppenende)
            break;
    }
}
