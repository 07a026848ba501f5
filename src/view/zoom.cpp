/*
 * Changes the view transform for step zoom, cursor zoom and rectangle fitting, and sets the scroll
 * bars from it. The transform is the scale pixelgroesse (drawing units per surface pixel) plus the
 * offsets ansichtlinks and ansichtoben. Each routine first converts the running command's
 * surface-pixel state into drawing units with zustand_nehmen while the old transform holds. It
 * then changes the scale, clamped by kleinster_massstab or groesster_massstab, and the offsets,
 * and converts the state back with zustand_zurueck under the new transform. The reference point,
 * the fence points and the last mouse position are instead multiplied by the ratio of old to new
 * scale.
 */
#include "view/zoom.h"

#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/auswahlzustand.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/mauszeiger.h"
#include "platform/rundung.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"

#include <QAbstractSlider>
#include <QObject>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

int32_t letztemausx = 0, letztemausy = 0;
uint8_t ausdehnungsberechnung = 0;
uint8_t rollbalkensperre = 0;

namespace {

// The eight command point coordinates in the order x1, y1 … x4, y4. An even index is an x value
// and an odd one a y value, which is how zustand_nehmen and zustand_zurueck choose ansichtlinks or
// ansichtoben as the offset.
double *befehlspunkte[8] = {&punktx1, &punkty1, &punktx2, &punkty2,
                            &punktx3, &punkty3, &punktx4, &punkty4};

// Entries 1..bis of the point list that exist.
int32_t listenende(int64_t bis)
{
    // With list sizes 6 and 5, vorhanden is 4, and a request for 7 yields 4. Entries are counted
    // from index 1.
    const int64_t vorhanden = int64_t(std::min(punktlistex.size(), punktlistey.size())) - 1;
    return int32_t(std::clamp<int64_t>(bis, 0, vorhanden));
}

// Converts surface pixels to drawing units as value * pixelgroesse plus the view offset; lengths
// are only scaled. With pixelgroesse 2 and ansichtlinks 100, punktx1 = 30 becomes 160. Point list
// entries 1..listenbis (clamped to the list) are taken and index 0 stays zero; the pixel lists are
// taken from 0 for up to punktanzahl entries.
TBefehlszustand zustand_nehmen(int64_t listenbis)
{
    const double p = pixelgroesse;
    TBefehlszustand z;
    for (int k = 0; k < 8; ++k)
        z.punkte[k] = *befehlspunkte[k] * p + ((k % 2) ? ansichtoben : ansichtlinks);
    const int32_t n = listenende(listenbis);
    z.listex.resize(size_t(n) + 1);
    z.listey.resize(size_t(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        z.listex[size_t(i)] = punktlistex[size_t(i)] * p + ansichtlinks;
        z.listey[size_t(i)] = punktlistey[size_t(i)] * p + ansichtoben;
    }
    const size_t m = std::min<size_t>(punktanzahl, std::min(pixelpunktlistex.size(), pixelpunktlistey.size()));
    for (size_t i = 0; i < m; ++i) {
        z.pixelx.push_back(pixelpunktlistex[i] * p + ansichtlinks);
        z.pixely.push_back(pixelpunktlistey[i] * p + ansichtoben);
    }
    z.abstand = abstand * p;
    z.abstand2 = abstand2 * p;
    z.radiusx = radiusx * p;
    z.radiusy = radiusy * p;
    // For the angle dimension tool, the raw values of points 1 and 3, dimension point 4, abstand
    // and the arc angles are also kept unconverted, so zustand_zurueck can give them back exactly.
    if (werkzeugcode == wz_winkelbemassung) {
        z.winkelmass = true;
        z.w_punkte[0] = punktx1;
        z.w_punkte[1] = punkty1;
        z.w_punkte[2] = punktx3;
        z.w_punkte[3] = punkty3;
        z.w_mass4[0] = masspunktx4;
        z.w_mass4[1] = masspunkty4;
        z.w_abstand = abstand;
        z.w_start = bogenstartwinkel;
        z.w_ende = bogenendwinkel;
    }
    return z;
}

// Bit mask for zustand_zurueck: it selects which lengths are written back, and the others keep
// their current pixel values.
enum Laengen : unsigned { l_abstand = 1, l_abstand2 = 2, l_radien = 4 };

// Inverse of zustand_nehmen under the transform in force at call time: 160 units with pixelgroesse
// 1 and ansichtlinks 100 become 60 pixels. Only entries present in both the state and the live
// lists are written, from index 1 for the point list and from index 0 for the pixel lists.
void zustand_zurueck(const TBefehlszustand &z, unsigned laengen)
{
    const double p = pixelgroesse;
    for (int k = 0; k < 8; ++k)
        *befehlspunkte[k] = (z.punkte[k] - ((k % 2) ? ansichtoben : ansichtlinks)) / p;
    const size_t n = std::min(z.listex.size(), std::min(punktlistex.size(), punktlistey.size()));
    for (size_t i = 1; i < n; ++i) {
        punktlistex[i] = (z.listex[i] - ansichtlinks) / p;
        punktlistey[i] = (z.listey[i] - ansichtoben) / p;
    }
    for (size_t i = 0; i < z.pixelx.size() && i < pixelpunktlistex.size() && i < pixelpunktlistey.size(); ++i) {
        pixelpunktlistex[i] = (z.pixelx[i] - ansichtlinks) / p;
        pixelpunktlistey[i] = (z.pixely[i] - ansichtoben) / p;
    }
    // Chains and multiple dimensions keep their spacing as it was.
    if ((laengen & l_abstand) && werkzeugcode != wz_masskette && werkzeugcode != wz_mehrfachbemassung)
        abstand = z.abstand / p;
    if (laengen & l_abstand2)
        abstand2 = z.abstand2 / p;
    if (laengen & l_radien) {
        radiusx = z.radiusx / p;
        radiusy = z.radiusy / p;
    }
    // Restored last, so these raw values overwrite the converted points 1 and 3 and the abstand
    // written above.
    if (z.winkelmass) {
        punktx1 = z.w_punkte[0];
        punkty1 = z.w_punkte[1];
        punktx3 = z.w_punkte[2];
        punkty3 = z.w_punkte[3];
        masspunktx4 = z.w_mass4[0];
        masspunkty4 = z.w_mass4[1];
        abstand = z.w_abstand;
        bogenstartwinkel = z.w_start;
        bogenendwinkel = z.w_ende;
    }
}

// Finite and positive; NaN, infinities, zero and negatives fail.
bool massstab_brauchbar(double p) { return std::isfinite(p) && p > 0; }

// The world is never wider or higher than 3,200,000 pixels.
void kleinster_massstab(double vorher)
{
    // Lower bound, used after zooming in: a world 6,400,000 units wide allows no less than 2 units
    // per pixel. A NaN scale passes both comparisons, so the final check falls back to the
    // previous scale or to 1.0.
    if (weltbreite > 0 && pixelgroesse < weltbreite / 3200000.0)
        pixelgroesse = weltbreite / 3200000.0;
    if (welthoehe > 0 && pixelgroesse < welthoehe / 3200000.0)
        pixelgroesse = welthoehe / 3200000.0;
    if (!massstab_brauchbar(pixelgroesse))
        pixelgroesse = massstab_brauchbar(vorher) ? vorher : 1.0;
}

// The surface never shows more than the world.
void groesster_massstab(double vorher)
{
    const int w = flaechenbreite(), h = flaechenhoehe();
    // Upper bound, used after zooming out: with a world 10,000 units wide and a surface 1000
    // pixels wide, pixelgroesse stops at 10. A zero world or surface size skips its limit.
    if (weltbreite > 0 && w > 0 && pixelgroesse > double(weltbreite) / w)
        pixelgroesse = double(weltbreite) / w;
    if (welthoehe > 0 && h > 0 && pixelgroesse > double(welthoehe) / h)
        pixelgroesse = double(welthoehe) / h;
    if (!massstab_brauchbar(pixelgroesse))
        pixelgroesse = massstab_brauchbar(vorher) ? vorher : 1.0;
}

// A scale read from a file or a stored view may be unusable; the routines start from a sane one.
void massstab_pruefen()
{
    if (!massstab_brauchbar(pixelgroesse))
        pixelgroesse = 1.0;
}

void skalierte_punkte(double r)
{
    // These points are not part of TBefehlszustand, so they follow the zoom by the ratio r of old
    // to new scale.
    referenzpunktx *= r;
    referenzpunkty *= r;
    if (zaunaktiv == 1)
        zaunpunkte_skalieren(float(r));
}

// Single precision, as the zoom-in steps and the fitted rectangle hold it.
float verhaeltnis_einfach(double alt, double neu) { return float(float(alt) / neu); }

int32_t auf_int32(double wert)
{
    // Rounds and clamps to the int32 range, so 3e10 gives INT32_MAX instead of overflowing.
    if (!std::isfinite(wert))
        return 0;
    return int32_t(std::clamp<int64_t>(Round(wert), INT32_MIN, INT32_MAX));
}

// mx, my is the drawing point at the surface centre, taken before the scale changes: with an
// 800-pixel surface, pixelgroesse 2 and ansichtlinks 100, mx is 900. The list state is taken up to
// punktanzahl + 1.
void schrittzoom(QObject *Sender, bool hinein)
{
    massstab_pruefen();
    TBefehlszustand z = zustand_nehmen(int64_t(punktanzahl) + 1);
    const double w = flaechenbreite(), h = flaechenhoehe();
    const double mx = w / 2 * pixelgroesse + ansichtlinks;
    const double my = h / 2 * pixelgroesse + ansichtoben;
    const double alt = pixelgroesse;
    double r;
    // Zooming in divides the scale and checks the lower bound; zooming out multiplies and checks
    // the upper one. The inward ratio is single precision, the outward one double.
    if (hinein) {
        pixelgroesse = pixelgroesse / zoomschritt;
        kleinster_massstab(alt);
        freie_ansicht_waehlen();
        r = verhaeltnis_einfach(alt, pixelgroesse);
    } else {
        pixelgroesse = pixelgroesse * zoomschritt;
        groesster_massstab(alt);
        freie_ansicht_waehlen();
        r = alt / pixelgroesse;
        teilneuzeichnen = 0;
    }
    skalierte_punkte(r);
    letztemausx = auf_int32(letztemausx * r);
    letztemausy = auf_int32(letztemausy * r);
    // When zooming out is stopped at the upper bound, the scale is unchanged and the view is not
    // recentred.
    if (hinein || pixelgroesse != alt)
        zentriere(Sender, mx, my);
    // Runs after zentriere, so the saved state is converted back under the new scale and offsets.
    zustand_zurueck(z, l_abstand | l_abstand2 | l_radien);
}

void cursorzoom(QObject *Sender, double faktor, bool hinein)
{
    // A factor that is not finite or not positive leaves everything unchanged.
    if (!std::isfinite(faktor) || faktor <= 0)
        return;
    massstab_pruefen();
    // The cursor's surface position becomes the last mouse position before the state is taken, and
    // mx, my is the drawing point under it at the old scale.
    const TPoint maus = flaeche_von_bildschirm(GetCursorPos());
    letztemausx = maus.x;
    letztemausy = maus.y;
    TBefehlszustand z = zustand_nehmen(int64_t(punktanzahl) + 1);
    const double mx = letztemausx * pixelgroesse + ansichtlinks;
    const double my = letztemausy * pixelgroesse + ansichtoben;
    const double alt = pixelgroesse;
    double r;
    if (hinein) {
        pixelgroesse = pixelgroesse / faktor;
        kleinster_massstab(alt);
        freie_ansicht_waehlen();
        r = verhaeltnis_einfach(alt, pixelgroesse);
    } else {
        pixelgroesse = pixelgroesse * faktor;
        groesster_massstab(alt);
        freie_ansicht_waehlen();
        r = alt / pixelgroesse;
    }
    skalierte_punkte(r);
    teilneuzeichnen = 0;
    if (hinein || pixelgroesse != alt)
        zentriere(Sender, mx, my);
    zustand_zurueck(z, l_abstand | l_abstand2 | l_radien);
    // The last mouse position is recomputed from that drawing point under the new transform. The
    // screen cursor then moves to the surface centre, rounded to whole pixels.
    letztemausx = auf_int32((mx - ansichtlinks) / pixelgroesse);
    letztemausy = auf_int32((my - ansichtoben) / pixelgroesse);
    const TPoint mitte =
        bildschirm_von_flaeche(Point(int32_t(Round(flaechenbreite() / 2.0)),
                                     int32_t(Round(flaechenhoehe() / 2.0))));
    SetCursorPos(mitte.x, mitte.y);
}

void rollbalken_einstellen(QAbstractSlider *balken, double seite, double position)
{
    if (!balken)
        return;
    // PageSize is the visible extent in drawing units, LargeChange a quarter of it, and
    // SmallChange an eighth of that plus one. For example, seite 1600 gives 1600, 400 and 51.
    // LargeChange only feeds SmallChange, and both steps are kept at 1 or more.
    const int32_t PageSize = auf_int32(seite);
    const int32_t LargeChange = auf_int32(PageSize / 4.0);
    const int32_t SmallChange = auf_int32(LargeChange / 8.0 + 1);
    // Qt has one step for the thumb's size and the page click; the thumb shows the view.
    balken->setPageStep(std::max(PageSize, 1));
    balken->setSingleStep(std::max(SmallChange, 1));
    balken->setValue(auf_int32(position));
}

} // namespace

void zaunpunkte_skalieren(float faktor)
{
    // Only fence entries 1..zaunpunktanzahl present in both lists are scaled; entry 0 is
    // untouched.
    const int64_t vorhanden = int64_t(std::min(zaunpunktex.size(), zaunpunktey.size())) - 1;
    const int32_t n = int32_t(std::clamp<int64_t>(zaunpunktanzahl, 0, vorhanden));
    for (int32_t i = 1; i <= n; ++i) {
        zaunpunktex[size_t(i)] *= faktor;
        zaunpunktey[size_t(i)] *= faktor;
    }
}

void vergroessern(QObject *Sender) { schrittzoom(Sender, true); }

void verkleinern(QObject *Sender) { schrittzoom(Sender, false); }

void cursorvergroessern(QObject *Sender, double faktor) { cursorzoom(Sender, faktor, true); }

void cursorverkleinern(QObject *Sender, double faktor) { cursorzoom(Sender, faktor, false); }

// Takes the list state only up to punktanzahl and gives back only the radii. A rectangle that is
// not finite, or not over 2 units in both directions, leaves the scale and offsets unchanged, but
// the scroll bars, the state and the free view are still set.
void ausschnitt_setzen(double x1, double y1, double x2, double y2)
{
    massstab_pruefen();
    TBefehlszustand z = zustand_nehmen(punktanzahl);
    const double alt = pixelgroesse;
    const bool endlich =
        std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
    if (endlich && std::abs(x2 - x1) > 2 && std::abs(y2 - y1) > 2) {
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
        // sx and sy are the units per pixel the width and height need; the larger wins so both
        // fit, and the other axis is centred. For a 1000 by 500 surface and a 2000 by 500
        // rectangle, pixelgroesse is 2, ansichtlinks is x1, and ansichtoben is y1 - (500 - 250) /
        // 2 * 2 = y1 - 250.
        const double w = std::max(flaechenbreite(), 1), h = std::max(flaechenhoehe(), 1);
        const double sx = (x2 - x1) / w, sy = (y2 - y1) / h;
        if (sx < sy) {
            pixelgroesse = sy;
            // Only the lower bound applies here, and the centring uses the scale after it.
            kleinster_massstab(alt);
            ansichtlinks = auf_int32(x1 - (w - (x2 - x1) / pixelgroesse) / 2 * pixelgroesse);
            ansichtoben = auf_int32(y1);
        } else {
            pixelgroesse = sx;
            kleinster_massstab(alt);
            ansichtlinks = auf_int32(x1);
            ansichtoben = auf_int32(y1 - (h - (y2 - y1) / pixelgroesse) / 2 * pixelgroesse);
        }
    }
    // With the scale unchanged the ratio is 1 and nothing moves.
    skalierte_punkte(verhaeltnis_einfach(alt, pixelgroesse));
    rollbalken_setzen(nullptr);
    zustand_zurueck(z, l_radien);
    freie_ansicht_waehlen();
}

void gesamtesblattzeigen()
{
    ausschnitt_setzen(blattlinks - 15.0, blattoben - 10.0, blattlinks + blattbreite + 15.0,
                      blattoben + blatthoehe + 10.0);
}

TBefehlszustand ausdehnung_vormerken()
{
    massstab_pruefen();
    TBefehlszustand z = zustand_nehmen(int64_t(punktanzahl) + 1);
    // Keeps the point count too, because working out the extents can change it.
    z.punktanzahl = punktanzahl;
    return z;
}

void ausdehnung_einpassen(const TBefehlszustand &z, bool gefunden, double x1, double y1, double x2, double y2)
{
    // ausschnitt_setzen takes and restores its own state. This earlier state then overrides it
    // under the transform now in force, restoring abstand and the radii but not abstand2.
    if (gefunden)
        ausschnitt_setzen(x1, y1, x2, y2);
    punktanzahl = z.punktanzahl;
    zustand_zurueck(z, l_abstand | l_radien);
}

void rollbalken_setzen(QObject *Sender)
{
    rollbalkensperre = 1;
    // Page sizes are the surface extent in drawing units and values are the offsets. With
    // ansichtaufrufaktiv at 1, no repaint follows.
    rollbalken_einstellen(ansichtsziele.hscrollbar, flaechenbreite() * pixelgroesse, ansichtlinks);
    rollbalken_einstellen(ansichtsziele.vscrollbar, flaechenhoehe() * pixelgroesse, ansichtoben);
    if (ansichtaufrufaktiv != 1) {
        teilneuzeichnen = 0;
        fensterdienste().Figurzeichnen();
    }
    rollbalkensperre = 0;
}
