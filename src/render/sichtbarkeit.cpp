/*
 * Decides whether a drawing element belongs on a canvas, and whether its device-pixel geometry can
 * touch a window. objektsichtbar works through a fixed cascade: range and liveness, then
 * selection-only targets and export of one layer or sub-layer, then group state, then layer,
 * sub-layer and kind switches, with a selection overriding a negative answer. Group begin and end
 * markers update the shared gruppentiefe and gruppesichtbar, so elements must be asked in
 * ascending order, and the outermost group's decision holds for all its members. The culling tests
 * reject a shape only when all of its points lie beyond the same side, so they can pass shapes
 * that miss the window.
 */
#include "render/sichtbarkeit.h"

#include "render/waehlbarkeit.h"
#include "kernel/auswahlzustand.h"

#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/elementdialoge.h"
#include "kernel/exportzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "platform/rundung.h"
#include "render/druckeinstellungen.h"
#include "render/druckzustand.h"
#include "render/renderer.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <QPolygon>
#include <QRegion>
#include <QString>

#include <algorithm>
#include <cmath>


namespace {

bool ausgewaehlt(int32_t i) { return auswahlmarke(i) == 1; }

// Symbol and detail groups carry one of these words in their names.
bool symbolgruppenname(const QString &name)
{
    // A substring match that ignores case, so a name such as "xdet2" counts as a detail group.
    for (const char *wort : {"SYM", "SY2", "KDS", "DET"})
        if (name.contains(QLatin1String(wort), Qt::CaseInsensitive))
            return true;
    return false;
}

// The outermost group that begins at element i decides over its members.
void gruppe_entscheiden(const TCanvas *canvas, int32_t i)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    gruppenrahmen(i, x1, y1, x2, y2);
    const double p = zeichenpixelgroesse;
    // The group frame is turned into preview pixels by subtracting the view origin and dividing by
    // the pixel size, e.g. x1 = 110, ansichtlinks = 100, p = 0.5 gives 20, then tested against the
    // box (0, 0) to (breite, hoehe).
    const bool sichtbar = gruppenrahmen_sichtbar(
        0, 0, schraffurvorschaubreite, schraffurvorschauhoehe, (x1 - ansichtlinks) / p,
        (y1 - ansichtoben) / p, (x2 - ansichtlinks) / p, (y2 - ansichtoben) / p);
    // An off-screen group is hidden only when drawing into the image buffer. Otherwise
    // symboleanzeigen == 1 shows every group, and any other value hides symbol and detail groups.
    if (!sichtbar && zeichenziel(canvas) == TZeichenziel::bildpuffer)
        gruppesichtbar = 0;
    else if (symboleanzeigen == 1)
        gruppesichtbar = 1;
    else
        gruppesichtbar = symbolgruppenname(objektgruppenname) ? 0 : 1;
}

bool ebene_gezeigt(uint8_t e, bool hilfslinie)
{
    // When hilfslinien_merken() is false, guide lines pass whatever their layer. Otherwise mode 1
    // shows every layer, mode 2 reads row 0 of ebensichtbarkeit, and any other mode hides.
    if (e == aktiveebene || alleebenensichtbar == 1 || (hilfslinie && !hilfslinien_merken()))
        return true;
    return ebenenanzeigemodus == 1 || (ebenenanzeigemodus == 2 && ebenensichtbarkeit[0][e] != 0);
}

bool unterebene_gezeigt(uint8_t e, uint8_t u, bool hilfslinie)
{
    // Guide lines pass the sub-layer test unconditionally, unlike the layer test. The table is
    // indexed [layer][sub-layer].
    if (u == aktiveunterebenen[e] || alleebenensichtbar == 1 || hilfslinie)
        return true;
    return unterebenenanzeigemodi[e] == 1 ||
           (unterebenenanzeigemodi[e] == 2 && ebenensichtbarkeit[e][u] != 0);
}

bool art_gezeigt(int32_t i, TObjektart art)
{
    bool r = true;
    if (art == art_bemassung)
        r = r && bemassungenanzeigen == 1;
    if (art == art_bitmap || art == art_metafile)
        r = r && bitmapsanzeigen == 1;
    if (art == art_verlauf)
        r = r && verlaeufeanzeigen == 1;
    if (art == art_flaechenfuellung)
        r = r && flaechenanzeigen == 1;
    if (art == art_text || art == art_fliesstext)
        r = r && beschriftungenanzeigen == 1;
    // The kind switches are combined with AND. Only line-shaped kinds go on to the style check.
    if (art != art_linie && art != art_bogen && art != art_polygon && art != art_bezier &&
        art != art_spline)
        return r;
    int16_t stil = 0;
    objektlinienstil(i, stil);
    if (art == art_linie || art == art_bogen) {
        // Styles 50 to 69 mark guide lines, which are also hidden while printing if
        // hilfslinienausblenden is 1.
        if (stil >= 50 && stil <= 69) {
            r = r && hilfslinienanzeigen == 1;
            if (drucken_aktiv == 1 && hilfslinienausblenden == 1)
                r = false;
        } else {
            r = r && linienanzeigen == 1;
        }
    }
    if (art != art_linie) {
        // A negative style marks a filled shape, and r is assigned rather than combined here. For
        // an arc with a negative style, the line switch read above therefore no longer counts.
        if (stil < 0) {
            static QString name; // kept, so that reading the name allocates nothing
            name.clear();
            schraffurname(i, name);
            // As a side effect, the element's hatch rotation is stored in elementschraffurdrehung.
            schraffurdrehung(i, elementschraffurdrehung);
            // With no hatch name the shape is a plain fill, judged by flaechenanzeigen. A named
            // hatch is shown unless both the hatch switch and the hatch-outline switch are 0.
            if (name.isEmpty())
                r = flaechenanzeigen == 1;
            else
                r = !(schraffurenanzeigen == 0 && schraffurrandanzeigen == 0);
        } else if (stil > 0) {
            r = r && linienanzeigen == 1;
        }
    }
    return r;
}

// The record of a line-shaped element when its style is read as stored (no information
// dialog renumbering the styles outside a render), else nullptr.
const Tliniendaten *linie_direkt(int32_t i, TObjektart art)
{
    // A nullptr here, or an empty list entry, sends objektsichtbar down its per-field path
    // instead.
    if (!ist_linienart(art) || (infodialogaktiv == 1 && zeichnetgerade == 0))
        return nullptr;
    return linienliste[datensatznummern[size_t(i)]];
}

// Layer, sub-layer and kind switches of a line-shaped element from its record read once:
// the answers ebene, isthilfslinie, unterebene and art_gezeigt give, for most of a drawing.
bool linie_gezeigt(const Tliniendaten &d, TObjektart art, uint8_t &ebenennr)
{
    // ebenennr receives the clamped layer here, whereas the per-field path hands back the layer as
    // read.
    const uint8_t e = ebene_gueltig(d.ebene);
    ebenennr = e;
    const bool hilfslinie = d.linienstil >= 50 && d.linienstil <= 69;
    if (!ebene_gezeigt(e, hilfslinie))
        return false;
    if (!unterebene_gezeigt(e, ebene_gueltig(d.unterebene), hilfslinie))
        return false;
    // Kinds other than art_linie pass as soon as layer and sub-layer allow them.
    if (art != art_linie)
        return true;
    if (hilfslinie)
        return hilfslinienanzeigen == 1 && !(drucken_aktiv == 1 && hilfslinienausblenden == 1);
    return linienanzeigen == 1;
}

} // namespace

bool objektsichtbar(const TCanvas *canvas, int32_t i, uint8_t &ebenennr)
{
    if (i < 1 || i > objektanzahlgesamt)
        return false;
    if (!objekt_lebt(i))
        return false;

    const TZeichenziel ziel = zeichenziel(canvas);
    // Symbol pictures and the clipboard draw only the selection, ignoring layers and groups. Like
    // the export paths below, these returns come before the group markers are counted.
    if (ziel == TZeichenziel::symbolbild || zwischenablagezeichnen == 1)
        return ausgewaehlt(i);
    if ((ziel == TZeichenziel::drucker || ziel == TZeichenziel::multiimage) &&
        nurauswahldrucken == 1)
        return ausgewaehlt(i);

    // Exporting only the active layer compares the unclamped layer number and skips the group
    // logic.
    if (exportlaeuft == 1 && exportaktiveebene == 1) {
        ebene(i, ebenennr);
        return ebenennr == aktiveebene;
    }
    if (exportlaeuft == 1 && exportaktiveunterebene == 1) {
        uint8_t u = 1;
        ebene(i, ebenennr);
        unterebene(i, u);
        return ebenennr == aktiveebene && u == aktiveunterebene;
    }

    const TObjektart art = objektart(i);
    if (art == art_gruppenanfang) {
        // Only the outermost begin decides. Inner begins only deepen the count, so their members
        // follow the outer group's verdict.
        ++gruppentiefe;
        if (gruppentiefe == 1)
            gruppe_entscheiden(canvas, i);
    } else if (art == art_gruppenende) {
        // A group end without its begin (a damaged drawing) must not hide what follows.
        if (gruppentiefe > 0)
            --gruppentiefe;
    }

    bool ergebnis = false;
    if (gruppentiefe == 0 || gruppesichtbar == 1) {
        // The record path returns early, so it repeats the selection override itself.
        if (const Tliniendaten *d = linie_direkt(i, art)) {
            ergebnis = linie_gezeigt(*d, art, ebenennr);
            return ergebnis || (auswahlvorhanden == 1 && ausgewaehlt(i));
        }
        uint8_t e = 1;
        ebene(i, e);
        ebenennr = e;
        e = ebene_gueltig(e);
        const bool hilfslinie = isthilfslinie(i);
        if (ebene_gezeigt(e, hilfslinie)) {
            uint8_t u = 1;
            unterebene(i, u);
            u = ebene_gueltig(u);
            if (unterebene_gezeigt(e, u, hilfslinie))
                ergebnis = art_gezeigt(i, art);
        }
    }
    // With a selection present, a selected element is shown whatever layer, group or switch said.
    if (auswahlvorhanden == 1 && ausgewaehlt(i))
        return true;
    return ergebnis;
}

bool strecke_sichtbar(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1,
                      double y1, double x2, double y2)
{
    // Rejects only when both ends lie beyond the same side. For example, (−10, 5) to (5, −10)
    // against (0, 0)–(100, 100) passes even though the segment misses the window.
    if (y1 < oben && y2 < oben)
        return false;
    if (y1 > unten && y2 > unten)
        return false;
    if (x1 < links && x2 < links)
        return false;
    if (x1 > rechts && x2 > rechts)
        return false;
    return true;
}

bool gruppenrahmen_sichtbar(int32_t links, int32_t oben, int32_t rechts, int32_t unten,
                            double x1, double y1, double x2, double y2)
{
    return strecke_sichtbar(links, oben, rechts, unten, x1, y1, x2, y2);
}

bool kreis_sichtbar(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double cx,
                    double cy, double rx, double ry)
{
    // The ellipse is tested as a square of its larger radius. With rx = 10 and ry = 2, the
    // vertical reach is also 10.
    const double r = std::max(std::fabs(rx), std::fabs(ry));
    return !(cy + r < oben || cy - r > unten || cx + r < links || cx - r > rechts);
}

bool polygon_sichtbar(int32_t anzahl, int32_t links, int32_t oben, int32_t rechts,
                      int32_t unten)
{
    // Counts beyond the shorter point list are cut to its length.
    const int32_t n = std::min<int64_t>(anzahl, int64_t(std::min(punktlistex.size(), punktlistey.size())));
    bool darueber = false, darunter = false, davor = false, dahinter = false;
    for (int32_t k = 0; k < n; ++k) {
        const double x = punktlistex[size_t(k)], y = punktlistey[size_t(k)];
        if (x >= links && x <= rechts && y >= oben && y <= unten)
            return true;
        darueber = darueber || y < oben;
        darunter = darunter || y > unten;
        davor = davor || x < links;
        dahinter = dahinter || x > rechts;
    }
    // With no point inside, the polygon passes when its points reach both above and below, or both
    // left and right, of the window. Points that lie only above-left are rejected.
    return (darueber && darunter) || (davor && dahinter);
}

bool bezier_sichtbar(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1,
                     double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4)
{
    // A Bézier curve stays inside the hull of its four control points, so all four lying beyond
    // one side proves it misses.
    if (y1 < oben && y2 < oben && y3 < oben && y4 < oben)
        return false;
    if (y1 > unten && y2 > unten && y3 > unten && y4 > unten)
        return false;
    if (x1 < links && x2 < links && x3 < links && x4 < links)
        return false;
    if (x1 > rechts && x2 > rechts && x3 > rechts && x4 > rechts)
        return false;
    return true;
}

bool viereck_ausserhalb(uint8_t modus, double links, double oben, double rechts, double unten,
                        double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4)
{
    if (modus == 1) {
        return (x1 < links && x2 < links && x3 < links && x4 < links) ||
               (x1 > rechts && x2 > rechts && x3 > rechts && x4 > rechts) ||
               (y1 < oben && y2 < oben && y3 < oben && y4 < oben) ||
               (y1 > unten && y2 > unten && y3 > unten && y4 > unten);
    }
    // Non-finite values, or values beyond 1e9, count as outside, which keeps the rounded values
    // within int range for the region.
    for (const double v : {links, oben, rechts, unten, x1, y1, x2, y2, x3, y3, x4, y4})
        if (!std::isfinite(v) || std::fabs(v) > 1.0e9)
            return true;
    const int l = int(Round(links)), o = int(Round(oben));
    const QRegion rechteck(l, o, int(Round(rechts)) - l, int(Round(unten)) - o);
    QPolygon viereck;
    // Corner 4 lies opposite corner 1, so the order 1, 2, 4, 3 walks the outline instead of
    // crossing it.
    viereck << QPoint(int(Round(x1)), int(Round(y1))) << QPoint(int(Round(x2)), int(Round(y2)))
            << QPoint(int(Round(x4)), int(Round(y4))) << QPoint(int(Round(x3)), int(Round(y3)));
    // Mode 1 can pass a tilted picture that this region test would reject.
    return rechteck.intersected(QRegion(viereck, Qt::WindingFill)).isEmpty();
}

void transparenz_pruefen(TCanvas *canvas)
{
    transparenzsichtbar = 0;
    if (transparenzanzeige != 1)
        return;
    // Calls objektsichtbar in ascending order, as it requires, and leaves the group state where
    // the scan stopped.
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        const TObjektart a = objektart(i);
        bool transparent = false;
        if (a == art_bitmap || a == art_flaechenfuellung) {
            // Bitmaps and fills take the flag from their record. A missing record counts as
            // opaque.
            if (const Tbitmapdaten *b = bitmapliste[datensatznummern[size_t(i)]])
                transparent = b->transparent == 1;
        } else {
            uint8_t t = 0;
            transparenz(i, t);
            transparent = t != 0;
        }
        if (!transparent)
            continue;
        uint8_t ebene = 1;
        if (!objektsichtbar(canvas, i, ebene))
            continue;
        // The first transparent element that is drawn is enough.
        transparenzsichtbar = 1;
        return;
    }
}
