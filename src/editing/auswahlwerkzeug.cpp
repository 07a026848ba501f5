/*
 * Turns mouse presses and releases on the drawing surface into the select tool's actions, and
 * provides its abort and erase routines. auswahl_mausunten records the press, sets the XOR pen and
 * the cursor clip, then sends the press to pfeil_mausunten for code wz_auswahl or to
 * werkzeug_mausunten for most other codes. pfeil_mausunten writes into werkzeugcode which drag
 * follows: a handle, a move, a sheet drag, point editing or a frame. auswahl_mausoben reads that
 * code and calls the matching release routine, which sets werkzeugcode back to wz_auswahl. Almost
 * all state is shared globals. The routines only run after auswahlwerkzeug_einrichten has put them
 * into the family table.
 */
#include "editing/auswahlwerkzeug.h"

#include "editing/auswahl.h"
#include "editing/auswahlvorschau.h"
#include "layers/blattverschiebung.h"
#include "editing/ebenenauswahl.h"
#include "editing/fensterauswahl.h"
#include "editing/mehrfachkopie.h"
#include "editing/neuzeichnen.h"
#include "editing/transformationen.h"
#include "editing/trefferpruefung.h"
#include "kernel/ansicht.h"
#include "kernel/ansichtszustand.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bildaufbau.h"
#include "kernel/blaetter.h"
#include "kernel/eingabepunkte.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "layers/ansichten.h"
#include "platform/bedienelemente.h"
#include "platform/canvas.h"
#include "platform/rundung.h"
#include "render/objektfang.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/koordinateneingabe.h"
#include "view/overlays.h"
#include "view/punktmarker.h"
#include "view/statuszeile.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

int32_t mausuntenx = 0, mausunteny = 0;
uint8_t blattverschieben = 0;
int32_t griffpunktzaehler = 0;
double griffpunktx = 0, griffpunkty = 0;
int32_t letzterklickx = 0, letzterklicky = 0;
// Starts at 1 and is set back to 1 by each plain click, so a new pick offers its candidates from
// the first one.
uint16_t trefferindex = 1;
int32_t bearbeitungspunktnr = 0;
namespace {

// The pixel size with a guard: zero, a negative value, NaN or infinity gives 1.0, so the divisions
// by pg() below never divide by zero.
double pg() { return pixelgroesse > 0 && std::isfinite(pixelgroesse) ? pixelgroesse : 1.0; }

int32_t skaliert(double v) { return TNeuzeichnen::skaliert(v); }

// A drawing coordinate in whole pixels of the surface.
int32_t pixelx(double x) { return skaliert(x - ansichtlinks); }
int32_t pixely(double y) { return skaliert(y - ansichtoben); }

// XOR drawing: a figure drawn twice at the same place is erased again, which the rubber band and
// the marks of a drag rely on. The brush is cleared so frames are drawn without a fill. Without a
// surface canvas nothing changes.
void xor_stift()
{
    if (TCanvas *c = flaechencanvas()) {
        c->Pen.Mode = pmXor;
        c->Pen.Width = 1;
        c->Brush.Style = bsClear;
    }
}

// Plain copy mode, set at release so the finishing routines paint normally. auswahl_mausoben
// switches back to XOR at its end.
void kopierstift()
{
    if (TCanvas *c = flaechencanvas())
        c->Pen.Mode = pmCopy;
}

// True only when the lookup succeeds and reports the element visible, so an unknown element reads
// as hidden.
bool sichtbar(const char *name)
{
    bool wert = false;
    return element_sichtbar(QString::fromLatin1(name), wert) && wert;
}

// As sichtbar: a failed lookup reads as not pressed.
bool gedrueckt(const char *name)
{
    bool wert = false;
    return element_gedrueckt(QString::fromLatin1(name), wert) && wert;
}

// Does nothing when no element has that name or when it is not a button.
void klicken(const char *name)
{
    if (auto *b = qobject_cast<QAbstractButton *>(bedienelement(QString::fromLatin1(name))))
        b->click();
}

void koordinatenpanel_anpassen()
{
    if (!sichtbar("Koordinateneingabe"))
        return;
    koordinateneingabe_anpassen();
}

// The back buffer onto the surface: every XOR mark is gone afterwards.
void flaeche_aus_puffer()
{
    // Without a surface or a back buffer nothing is copied, and the XOR marks stay.
    TCanvas *flaeche = flaechencanvas();
    if (!flaeche || !ansichtsziele.bildpuffer)
        return;
    flaeche->BitBlt(0, 0, flaechenbreite(), flaechenhoehe(), ansichtsziele.bildpuffer->Bild(), 0,
                    0, SRCCOPY);
    flaeche_aktualisieren();
}

// The box of the handles and of the move body in whole pixels: the selection extents, or the
// dragged frame while it is shown.
struct TGanzbox {
    // Left, top, right and bottom, in surface pixels.
    int32_t l, o, r, u;
};

TGanzbox griffbox()
{
    // The frame's corners are sorted with min and max because the drag may have gone in any
    // direction.
    if (rahmenanzeigen == 1) {
        const auto &f = auswahlrechteck;
        return {pixelx(std::min(f[0], f[2])), pixely(std::min(f[1], f[3])),
                pixelx(std::max(f[0], f[2])), pixely(std::max(f[1], f[3]))};
    }
    return {pixelx(auswahlminx), pixely(auswahlminy), pixelx(auswahlmaxx), pixely(auswahlmaxy)};
}

// Inclusive, with one pixel of slack on each side. For a box 10..20, x = 9 is inside and x = 8 is
// not.
bool im_koerper(const TGanzbox &b, double x, double y)
{
    return b.l - 1 <= x && x <= b.r + 1 && b.o - 1 <= y && y <= b.u + 1;
}

// The handle under (x, y), in the order 111, 114, 110, 112, 115, 116, 117, 118; 0 when none.
uint16_t griff_finden(const TGanzbox &b, double x, double y)
{
    // Corner handles exist only when the selection has both width and height. An edge handle needs
    // extent along its axis. For integer pixels the hit window of a handle at (10, 10) is x 8..13
    // and y 8..13. The bottom handle passes oben = 4, so its window reaches one pixel higher. The
    // test order gives corners precedence when handles overlap on a small box.
    const bool breite = auswahlminx != auswahlmaxx, hoehe = auswahlminy != auswahlmaxy;
    const double mx = (b.l + b.r) / 2.0, my = (b.o + b.u) / 2.0;
    auto trifft = [&](double hx, double hy, int oben) {
        return hx - 3 < x && x < hx + 4 && hy - oben < y && y < hy + 4;
    };
    if (breite && hoehe) {
        if (trifft(b.l, b.o, 3))
            return griff_obenlinks;
        if (trifft(b.r, b.o, 3))
            return griff_obenrechts;
        if (trifft(b.l, b.u, 3))
            return griff_untenlinks;
        if (trifft(b.r, b.u, 3))
            return griff_untenrechts;
    }
    // With flowing text in the selection, only the four corner handles are offered.
    if (auswahlmitfliesstext == 1)
        return 0;
    if (hoehe) {
        if (trifft(mx, b.o, 3))
            return griff_oben;
        if (trifft(mx, b.u, 4))
            return griff_unten;
    }
    if (breite) {
        if (trifft(b.l, my, 3))
            return griff_links;
        if (trifft(b.r, my, 3))
            return griff_rechts;
    }
    return 0;
}

// The sheet's edges in pixels, not rounded.
bool auf_blattkante(int32_t X, int32_t Y)
{
    // Edge positions in surface pixels, kept unrounded. The left edge has a wider band: for L =
    // 100, X from 96 to 101 hits it. The right edge R = 300 only takes X from 299 to 301. Each
    // edge also needs the other coordinate within the sheet's span, give or take two pixels.
    const double L = (blattlinks - ansichtlinks) / pg();
    const double R = (blattlinks + blattbreite - ansichtlinks) / pg();
    const double T = (blattoben - ansichtoben) / pg();
    const double B = (blattoben + blatthoehe - ansichtoben) / pg();
    const bool senkrecht = T - 2 < Y && Y < B + 2;
    const bool waagrecht = L - 2 < X && X < R + 2;
    return (L - 5 < X && X < L + 2 && senkrecht) || (R - 2 < X && X < R + 2 && senkrecht) ||
           (T - 2 < Y && Y < T + 2 && waagrecht) || (B - 2 < Y && Y < B + 2 && waagrecht);
}

void punktbearbeitung_beenden()
{
    // Acts only when the fence of edit points is drawn: the markers are erased, point editing ends
    // and the single-element functions are disabled.
    if (zaungezeichnet == 1) {
        punktmarkerloeschen();
        zaunaktiv = 0;
        fensterdienste().einzelelementfunktionen_inaktiv();
    }
}

// The mouse-down of the select tool proper (code 100).
void pfeil_mausunten(int32_t X, int32_t Y)
{
    // Point 1 is kept as the point for the hit tests. A hit on a sheet edge snaps the raw pixel
    // again and takes the new value.
    masspunktx1 = punktx1;
    masspunkty1 = punkty1;

    // In the layout view, unless CheckBox11 is pressed, a press on a sheet edge starts a sheet
    // drag. It uses the move code, and the release tells it apart from a move by blattverschieben.
    if (layoutmodus == 1 && !gedrueckt("CheckBox11") && auf_blattkante(X, Y)) {
        blattverschieben = 1;
        werkzeugcode = griff_verschieben;
        punkt_fangen(X, Y, punktx1, punkty1);
        masspunktx1 = punktx1;
        masspunkty1 = punkty1;
    }
    const double x = masspunktx1, y = masspunkty1;

    if (shifttaste == 1 && blattverschieben == 0) {
        // Shift toggles the element under the cursor; no drag follows.
        punktbearbeitung_beenden();
        rahmenloeschen();
        // The old extents are repainted too: an element taken out of the selection loses its
        // highlight there.
        TNeuzeichnen neu;
        if (auswahlvorhanden == 1)
            neu.auswahl();
        int32_t nr = 0;
        objekt_finden(X, Y, nr);
        gefundenesobjekt = nr;
        // The phase goes back to 1, undoing the 2 that auswahl_mausunten set, because no drag
        // follows a Shift click.
        phase_setzen(1);
        if (nr != 0) {
            auswahl_aktualisieren();
            neu.auswahl();
            if (rahmenanzeigen == 1)
                neu.rahmen();
            if (teilmarkenvorhanden == 1)
                neu.teilmarken();
            neu.neuzeichnen();
            rahmenzeichnen();
        }
        return;
    }

    // Point editing: a press within four pixels of an edit point takes that point. The loop does
    // not break, so among overlapping points the highest number wins. The count is capped at the
    // arrays' size minus one because the points are 1-based. Alt skips the test.
    if (zaunaktiv == 1) {
        int32_t treffer = 0;
        if (alttaste != 1) {
            const int32_t n = std::min<int64_t>(
                zaunpunktanzahl, int64_t(std::min(zaunpunktex.size(), zaunpunktey.size())) - 1);
            for (int32_t i = 1; i <= n; ++i) {
                // Edit points are stored in pixel units of the whole drawing, so the view offset
                // is divided by the pixel size before subtracting. With ansichtlinks 50, pixel
                // size 0.5 and a point at 140, the surface pixel is 140 - 100 = 40.
                const double px = double(Round(zaunpunktex[size_t(i)] - ansichtlinks / pg()));
                const double py = double(Round(zaunpunktey[size_t(i)] - ansichtoben / pg()));
                if (px - 4 <= x && x <= px + 4 && py - 4 <= y && y <= py + 4)
                    treffer = i;
            }
        }
        if (treffer != 0) {
            bearbeitungspunktnr = treffer;
            bearbeitungsgrenzen_berechnen();
            TNeuzeichnen neu;
            neu.auswahl();
            neu.festlegen();
            werkzeugcode = wz_punktbearbeitung;
            phase_setzen(2);
            return;
        }
        // Without a point hit, Alt or a press on an element starts a move. Otherwise werkzeugcode
        // stays wz_auswahl and the release draws a frame. objekt_treffen takes the pixel with the
        // view offset added back.
        hilfslinie_begrenzt = 0;
        if (alttaste == 1)
            werkzeugcode = griff_verschieben;
        else if (objekt_treffen(int32_t(Round(x + ansichtlinks / pg())),
                                int32_t(Round(y + ansichtoben / pg())), gefundenesobjekt) == 1)
            werkzeugcode = griff_verschieben;
        return;
    }

    // With a selection the press is tested in a fixed order: layer-move mode, Alt, the handles,
    // the body, and finally a press beside it.
    if (auswahlvorhanden == 1 && blattverschieben == 0) {
        const TGanzbox b = griffbox();
        // In layer-move mode no handles are offered: the press either moves or ends the mode.
        if (ebenenverschiebemodus == 1) {
            if (alttaste == 1 || im_koerper(b, x, y)) {
                werkzeugcode = griff_verschieben;
            } else {
                // The layer move or the number in hand ends; the press starts a frame.
                rahmenloeschen();
                // When markierungaus is 1 the current selection is kept; the flag is cleared just
                // below.
                if (markierungaus != 1)
                    alles_abwaehlen();
                ebenenverschiebemodus = 0;
                markierungaus = 0;
                xor_stift();
                cursorclip(0);
            }
            return;
        }
        if (alttaste == 1) {
            werkzeugcode = griff_verschieben;
            return;
        }
        if (const uint16_t griff = griff_finden(b, x, y)) {
            werkzeugcode = griff;
            return;
        }
        if (im_koerper(b, x, y)) {
            werkzeugcode = griff_verschieben;
            return;
        }
        // A press beside the selection only deselects.
        auswahl_aktualisieren();
        alles_abwaehlen();
        rahmenloeschen();
        xor_stift();
        cursorclip(0);
        // werkzeugcode stays wz_auswahl, so the release is handled as a frame or as a plain click.
        phase_setzen(1);
    }
}

// ---- Release.

// The release of the select tool proper: a frame or a plain click.
void pfeil_mausoben(int32_t X, int32_t Y)
{
    punktx2 = X;
    punkty2 = Y;
    // A frame needs at least two pixels of movement on either axis from the raw press pixel. A
    // press at (100, 100) released at (101, 101) is a click, and a release at (102, 100) is a
    // frame.
    const bool rahmen = std::abs(X - mausuntenx) >= 2 || std::abs(Y - mausunteny) >= 2 ||
                        ebenenverschiebemodus == 1 || blattverschieben == 1;
    if (rahmen) {
        // The old extents go into the repaint, so elements that drop out of the selection lose
        // their highlight.
        const bool vorher = auswahlvorhanden == 1;
        TNeuzeichnen neu;
        if (vorher) {
            neu.auswahl();
            if (rahmenanzeigen == 1)
                neu.rahmen();
        }
        // A frame drawn during point editing ends point editing and keeps the element as a
        // selection.
        if (zaunaktiv == 1) {
            bearbeitungsgrenzen_berechnen();
            neu.auswahl();
            auswahlvorhanden = 1;
            zaunaktiv = 0;
        }
        rahmenloeschen();
        // With Shift the existing marks stay, so the frame adds to the selection.
        if (shifttaste != 1) {
            std::fill(auswahlmarken.begin(), auswahlmarken.end(), uint8_t(0));
            std::fill(teilmarken.begin(), teilmarken.end(), uint8_t(0));
        }
        const double x1 = punktx1, y1 = punkty1, x2 = punktx2, y2 = punkty2;
        // Pixels to drawing units: pixel × pixel size + view offset. With pixel size 0.5 and
        // ansichtlinks 50, pixel 40 becomes 70.
        auswahlrechteck = {x1 * pg() + ansichtlinks, y1 * pg() + ansichtoben,
                           x2 * pg() + ansichtlinks, y2 * pg() + ansichtoben};
        auswahlrahmenminx = std::min(auswahlrechteck[0], auswahlrechteck[2]);
        auswahlrahmenminy = std::min(auswahlrechteck[1], auswahlrechteck[3]);
        auswahlrahmenmaxx = std::max(auswahlrechteck[0], auswahlrechteck[2]);
        auswahlrahmenmaxy = std::max(auswahlrechteck[1], auswahlrechteck[3]);
        // Dragged to the right: window; to the left (or straight up or down): crossing.
        fensterauswahl(x1, y1, x2, y2);
        // The window selection always runs; the crossing selection is added only when the drag did
        // not go to the right.
        if (!(x2 > x1))
            kreuzauswahl(x1, y1, x2, y2);
        auswahl_aktualisieren();
        // The repaint runs only when something is or was selected.
        if (auswahlvorhanden == 1 || vorher) {
            neu.auswahl();
            neu.rahmen();
            neu.neuzeichnen();
            rahmenzeichnen();
            // With the selection now empty, the area and bitmap functions are disabled.
            if (auswahlvorhanden != 1) {
                fensterdienste().bereichsfunktionen_inaktiv();
                fensterdienste().bitmapfunktionen_inaktiv();
            }
        }
        return;
    }

    // A plain click: the element under the cursor becomes the only selected one.
    auswahl_aktualisieren();
    alles_abwaehlen();
    rahmenloeschen();
    // Kept, together with trefferindex back at 1, for the search for the next element at this
    // place.
    letzterklickx = X;
    letzterklicky = Y;
    int32_t nr = 0;
    objekt_finden(X, Y, nr);
    gefundenesobjekt = nr;
    trefferindex = 1;
    // No hit, or layer-move mode: the click only deselects.
    if (nr == 0 || ebenenverschiebemodus != 0)
        return;
    const TObjektart art = objektart(nr);
    // These kinds start point editing on a click. A gradient does so only when verlaufsoptionen
    // reports 3, 4, 5 or 7.
    bool punktbearbeitung = art == art_linie || art == art_polygon || art == art_spline ||
                            art == art_bezier || art == art_bemassung || art == art_bitmap ||
                            art == art_metafile;
    if (art == art_verlauf) {
        uint8_t wert = 0, hls = 0, gegen = 0;
        verlaufsoptionen(nr, wert, hls, gegen);
        punktbearbeitung = wert == 3 || wert == 4 || wert == 5 || wert == 7;
    }
    // When no edit points load, the click falls through and shows the element's frame.
    if (punktbearbeitung && bearbeitungspunkte_laden()) {
        fensterdienste().bitmapfunktionen_aktiv();
        return;
    }
    auswahl_aktualisieren();
    TNeuzeichnen neu;
    neu.auswahl();
    if (rahmenanzeigen == 1)
        neu.rahmen();
    neu.neuzeichnen();
    rahmenzeichnen();
}

// The scale factor of a handle dragged to (x, y) in drawing units.
double griff_faktor(uint16_t griff, double x, double y)
{
    // The ratio of the new extent to the old one, measured from the side the handle keeps. With
    // minx 10 and maxx 30, the right handle released at x = 50 gives (50 - 10) / 20 = 2. Pulled
    // past the kept side, the ratio turns negative. A zero extent, a non-finite ratio or an
    // unknown code gives 0.
    double zaehler = 0, nenner = 0;
    switch (griff) {
    case griff_untenlinks:
    case griff_obenlinks:
    case griff_links:
        zaehler = auswahlmaxx - x, nenner = auswahlmaxx - auswahlminx;
        break;
    case griff_untenrechts:
    case griff_obenrechts:
    case griff_rechts:
        zaehler = x - auswahlminx, nenner = auswahlmaxx - auswahlminx;
        break;
    case griff_oben:
        zaehler = auswahlmaxy - y, nenner = auswahlmaxy - auswahlminy;
        break;
    case griff_unten:
        zaehler = y - auswahlminy, nenner = auswahlmaxy - auswahlminy;
        break;
    default:
        break;
    }
    if (nenner == 0)
        return 0;
    const double f = zaehler / nenner;
    return std::isfinite(f) ? f : 0;
}

// The corner or edge a handle keeps in place: for x and y the side of the extents (0 the
// minimum, 1 the maximum); -1 where the handle keeps no side.
struct TAnker {
    // 0 for the minimum side, 1 for the maximum side, -1 for no side.
    int seitex, seitey;
};

TAnker griff_anker(uint16_t griff)
{
    switch (griff) {
    case griff_untenlinks: return {1, 0};   // top-right corner
    case griff_obenlinks: return {1, 1};    // bottom-right corner
    case griff_untenrechts: return {0, 0};  // top-left corner
    case griff_obenrechts: return {0, 1};   // bottom-left corner
    case griff_oben: return {-1, 1};        // bottom edge
    case griff_unten: return {-1, 0};       // top edge
    case griff_links: return {1, -1};       // right edge
    case griff_rechts: return {0, -1};      // left edge
    default: return {-1, -1};
    }
}

// Any value other than 1, including -1, gives the minimum. Callers do not use the result for -1.
double seite(double minimum, double maximum, int s) { return s == 1 ? maximum : minimum; }

void griff_loslassen(uint16_t griff)
{
    // The release point in drawing units.
    const double x = punktx2 * pg() + ansichtlinks, y = punkty2 * pg() + ansichtoben;
    TNeuzeichnen neu;
    neu.auswahl();
    rahmenloeschen();
    werkzeugcode = wz_auswahl;
    const double f = griff_faktor(griff, x, y);
    // With a factor of 0 the release only erases the frame and resets the tool. This happens when
    // the handle is released on the kept side or the extent is zero.
    if (f == 0)
        return;
    const bool ecke = griff == griff_untenlinks || griff == griff_obenlinks ||
                      griff == griff_untenrechts || griff == griff_obenrechts;
    // Corner handles scale both axes by f. Edge handles scale only their own axis and leave the
    // other at 1.
    const double fx = ecke || griff == griff_links || griff == griff_rechts ? f : 1;
    const double fy = ecke || griff == griff_oben || griff == griff_unten ? f : 1;
    const TAnker a = griff_anker(griff);
    // The kept side's coordinate before scaling; the shift below brings the scaled selection back
    // to it.
    const double altx = seite(auswahlminx, auswahlmaxx, a.seitex);
    const double alty = seite(auswahlminy, auswahlmaxy, a.seitey);
    // The undo copies are taken before the selection is scaled.
    aenderung_vorbereiten();
    auswahl_skalieren(fx, fy);
    auswahl_aktualisieren();
    // Pulled across the kept side, the selection was mirrored through it: its new place is on
    // the other side of the new extents.
    const int sx = a.seitex < 0 ? -1 : (f > 0 ? a.seitex : 1 - a.seitex);
    // Example: the right handle of extents 10..30 released at x = 0 gives f = -0.5. The kept side
    // becomes the maximum (sx = 1). If the scaled extents are 40..50, dx = 10 - 50 = -40, and the
    // result lies at 0..10, on the far side of the old left edge.
    const int sy = a.seitey < 0 ? -1 : (f > 0 ? a.seitey : 1 - a.seitey);
    const double dx = a.seitex < 0 ? 0 : altx - seite(auswahlminx, auswahlmaxx, sx);
    const double dy = a.seitey < 0 ? 0 : alty - seite(auswahlminy, auswahlmaxy, sy);
    auswahl_verschieben(dx, dy);
    auswahl_aktualisieren();
    neu.auswahl();
    neu.neuzeichnen();
}

void blatt_loslassen(double dx, double dy)
{
    // dx and dy are pixels; wx and wy are the same drag in drawing units.
    const double wx = dx * pg(), wy = dy * pg();
    if (zaunaktiv == 1) {
        const int32_t n = std::min<int64_t>(
            zaunpunktanzahl, int64_t(std::min(zaunpunktex.size(), zaunpunktey.size())) - 1);
        for (int32_t i = 1; i <= n; ++i) {
            // Edit points are stored in pixels, so they take the pixel drag with the opposite sign
            // and stay on their elements.
            zaunpunktex[size_t(i)] -= dx;
            zaunpunktey[size_t(i)] -= dy;
        }
    }
    zeichnung_verschieben(-wx, -wy);
    // The dragged sheet keeps its place in the world; the drawing, the views and the other
    // sheets move under it.
    ansichten_verschieben(-wx, -wy);
    blaetter_verschieben(-wx, -wy, aktivesblatt);
    koordinatenursprungx -= wx;
    koordinatenursprungy -= wy;
    blattverschieben = 0;
    // After point editing the selection is emptied, with the extents set inverted (minimum above
    // maximum).
    if (zaunaktiv == 1) {
        auswahlvorhanden = 0;
        auswahlminx = auswahlminy = 1000000;
        auswahlmaxx = auswahlmaxy = -1000000;
    } else {
        auswahl_aktualisieren();
    }
    importlaeuft = 0;
    ganz_neuzeichnen();
    werkzeugcode = wz_auswahl;
}

void masszahl_loslassen(double dx, double dy)
{
    const int32_t m = gefundenesobjekt;
    // The picked dimension is marked only for the undo copy and unmarked again. Its number is
    // placed at frame corner 0 plus the drag.
    if (m >= 1 && m <= objektanzahl) {
        auswahlmarke_setzen(m, 1);
        aenderung_vorbereiten();
        const int32_t jetzt = gefundenesobjekt; // the copy-on-modify may renumber it
        auswahlmarke_setzen(jetzt, 0);
        masszahlposition_setzen(jetzt, masszahlrahmenx[0] + dx * pg(),
                                masszahlrahmeny[0] + dy * pg());
    }
    TNeuzeichnen neu;
    // The bounding box of the first four frame corners goes into the repaint. It is called once
    // before the offset and once after, so both the old and the new place are redrawn.
    auto ecken = [&] {
        double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
        for (int k = 0; k < 4; ++k) {
            minx = std::min(minx, masszahlrahmenx[size_t(k)]);
            maxx = std::max(maxx, masszahlrahmenx[size_t(k)]);
            miny = std::min(miny, masszahlrahmeny[size_t(k)]);
            maxy = std::max(maxy, masszahlrahmeny[size_t(k)]);
        }
        neu.box(minx, miny, maxx, maxy);
    };
    ecken();
    for (size_t k = 0; k < masszahlrahmenx.size(); ++k) {
        masszahlrahmenx[k] += dx * pg();
        masszahlrahmeny[k] += dy * pg();
    }
    ecken();
    // The extents are set inverted after a number move.
    auswahlminx = auswahlminy = 1e9;
    auswahlmaxx = auswahlmaxy = -1e9;
    neu.neuzeichnen();
    werkzeugcode = wz_auswahl;
}

void verschieben_loslassen(double dx, double dy)
{
    // A part move needs the frame shown, part moving switched on, and no symbol just inserted.
    const bool teil = rahmenanzeigen == 1 && teilverschieben == 1 && symboleingefuegt == 0;
    // The undo copies must cover what moves besides the selection: the part-marked elements
    // of a part move, and the elements of the active layer in a layer move.
    const bool ebene = ebenenverschiebemodus == 1 && symboleingefuegt == 0;
    if (teil || ebene) {
        // The marks are widened only while the undo copies are taken; auswahl_wiederherstellen
        // brings back the real selection before the move. Only indices up to both the element
        // count and the capacity are visited.
        auswahl_sichern();
        const int32_t bis = std::min(objektanzahl, objektkapazitaet);
        for (int32_t i = 1; i <= bis; ++i)
            if ((teil && teilmarken[size_t(i)] != 0) || (ebene && ebenenverschiebung_erfasst(i)))
                auswahlmarken[size_t(i)] = 1;
    }
    // A symbol just inserted gets no undo copy here.
    if (symboleingefuegt != 1)
        aenderung_vorbereiten();
    if (teil || ebene)
        auswahl_wiederherstellen();
    // With Ctrl the selection is duplicated before the move, so the drag yields a copy.
    if (strgtaste == 1)
        auswahl_duplizieren();
    if (zaunaktiv == 1)
        bearbeitungsgrenzen_berechnen();
    // The redraw region takes the old place here and the new place after the move.
    TNeuzeichnen neu;
    if (teil)
        neu.teilmarken();
    else
        neu.auswahl();
    if (rahmenanzeigen == 1)
        neu.rahmen();
    if (zaunaktiv == 1)
        punktmarkerloeschen();
    else
        rahmenloeschen();
    werkzeugcode = wz_auswahl;
    if (teil)
        teilauswahl_verschieben(dx * pg(), dy * pg());
    else
        auswahl_verschieben(dx * pg(), dy * pg());
    // Edit points follow the move in pixel units, and their limits are computed again.
    if (zaunaktiv == 1) {
        const int32_t n = std::min<int64_t>(
            zaunpunktanzahl, int64_t(std::min(zaunpunktex.size(), zaunpunktey.size())) - 1);
        for (int32_t i = 1; i <= n; ++i) {
            zaunpunktex[size_t(i)] += dx;
            zaunpunktey[size_t(i)] += dy;
        }
        bearbeitungsgrenzen_berechnen();
    } else {
        auswahl_aktualisieren();
    }
    // After inserting a symbol, the region gathered before the move is replaced by one holding
    // only the selection's new place.
    if (symboleingefuegt == 1) {
        TNeuzeichnen nur;
        nur.auswahl();
        neu = nur;
    } else {
        if (teil)
            neu.teilmarken();
        else
            neu.auswahl();
        neu.rahmen();
    }
    symboleingefuegt = 0;
    eingefuegteauswahl = 0;
    // A limited guide line forces a full redraw instead of the region redraw.
    if (hilfslinie_begrenzt == 1) {
        hilfslinie_begrenzt = 0;
        ganz_neuzeichnen();
    } else {
        neu.neuzeichnen();
    }
    werkzeugcode = wz_auswahl;
    // A paste placed with its own tool ends here: XOR pen, clip released, toolbox cursor, rubber
    // band reset and the function switched off.
    if (eingefuegteauswahlwerkzeug == 1) {
        xor_stift();
        cursorclip(0);
        toolboxcursor();
        gummibandx = gummibandy = -1;
        funktionaus();
        eingefuegteauswahlwerkzeug = 0;
    }
}

void spiegeln_loslassen(TWerkzeugcode code)
{
    // Points 1 and 2, in drawing units, give the mirror axis.
    const double x1 = punktx1 * pg() + ansichtlinks, y1 = punkty1 * pg() + ansichtoben;
    const double x2 = punktx2 * pg() + ansichtlinks, y2 = punkty2 * pg() + ansichtoben;
    const bool zaun = zaungezeichnet == 1;
    if (zaun)
        bearbeitungsgrenzen_berechnen();
    TNeuzeichnen neu;
    neu.auswahl();
    // Without a copy the selection's undo copies are prepared. With a copy a new undo step begins
    // and the selection is duplicated before mirroring.
    if (code == wz_spiegeln_ohne_kopie) {
        aenderung_vorbereiten();
    } else {
        undoschritt_beginnen();
        auswahl_duplizieren();
    }
    auswahl_spiegeln(x1, y1, x2, y2);
    if (zaun)
        bearbeitungsgrenzen_berechnen();
    else
        auswahl_aktualisieren();
    rahmenloeschen();
    ganz_neuzeichnen();
    werkzeugcode = wz_auswahl;
    phase_setzen(1);
    // Only the mirror with a copy draws the frame again, and only while a selection exists.
    if (code == wz_spiegeln_mit_kopie && auswahlvorhanden == 1)
        rahmenzeichnen();
}

} // namespace

// One F8 step: the grab point moves to the next point of the box or of the edit points.
void griffpunkt_weiter(double l, double o, double r, double u)
{
    griffpunktwechseln = 0;
    strgtaste = 0;
    // Step 0 saves the press point, so the step after the last point can return to it.
    const int32_t k = griffpunktzaehler;
    if (k == 0) {
        griffpunktx = punktx1;
        griffpunkty = punkty1;
    }
    // During point editing the cycle runs through edit points 1..n in pixels, converted as in the
    // press hit test, then back to the press point.
    if (zaunaktiv == 1) {
        const int32_t n = std::min<int64_t>(
            zaunpunktanzahl, int64_t(std::min(zaunpunktex.size(), zaunpunktey.size())) - 1);
        if (k < n) {
            punktx1 = double(Round(zaunpunktex[size_t(k + 1)] - ansichtlinks / pg()));
            punkty1 = double(Round(zaunpunktey[size_t(k + 1)] - ansichtoben / pg()));
            griffpunktzaehler = k + 1;
        } else {
            punktx1 = griffpunktx;
            punkty1 = griffpunkty;
            griffpunktzaehler = 0;
        }
        return;
    }
    const double mx = (l + r) / 2, my = (o + u) / 2;
    // The order is top-left, top-middle, top-right, right-middle, bottom-right, bottom-middle,
    // bottom-left, left-middle, centre. For the box 0, 0, 10, 20 the first step gives (0, 0), the
    // second (5, 0), the ninth (5, 10), and the tenth the press point.
    const double punkte[9][2] = {{l, o}, {mx, o}, {r, o}, {r, my}, {r, u},
                                 {mx, u}, {l, u}, {l, my}, {mx, my}};
    if (k < 9) {
        punktx1 = punkte[k][0];
        punkty1 = punkte[k][1];
        griffpunktzaehler = k + 1;
    } else {
        punktx1 = griffpunktx;
        punkty1 = griffpunkty;
        griffpunktzaehler = 0;
    }
}

void auswahl_mausunten(QObject *, int32_t X, int32_t Y)
{
    const TWerkzeugcode code = werkzeugcode;
    // A press during rotation goes to the panel's button and returns before any drag state is
    // touched.
    if (code == wz_drehen) {
        // A press on the surface cancels the rotation in the panel.
        klicken("SpeedButton24");
        ganz_neuzeichnen();
        return;
    }
    mausgezogen = 0;
    zeigermarke_loeschen();
    phase_setzen(2);
    gummibandx = gummibandy = -1;
    mausuntenx = X;
    mausunteny = Y;
    xor_stift();
    // The cursor clip is skipped for the pick, origin, reference-point and fill codes.
    if (code != wz_farbe_auswaehlen && code != wz_eigenschaften_auswaehlen && code != wz_ursprung &&
        code != wz_referenzpunkt && code != wz_flaechen_fuellen)
        cursorclip(1);

    // The mirror and multiple-copy codes get no press handling here; the mirror is finished at
    // release.
    if (code == wz_auswahl)
        pfeil_mausunten(X, Y);
    else if (code != wz_spiegeln_ohne_kopie && code != wz_spiegeln_mit_kopie &&
             code != wz_mehrfachkopie_radial && code != wz_mehrfachkopie_rotation)
        werkzeug_mausunten(X, Y);

    if (ebenenverschiebemodus == 1 || blattverschieben == 1)
        umrissvorschau = 1;
    koordinatenpanel_anpassen();
    // Every press restarts the F8 grab-point cycle at step 0.
    griffpunktzaehler = 0;
    // With buffered drawing the surface is restored from the buffer, which clears every XOR mark.
    // The frame and edit-point markers are then drawn again on the clean surface after their flags
    // say they are off. No frame is drawn for a double click, a paste being placed or an import.
    if (pufferzeichnen == 1) {
        flaeche_aus_puffer();
        gummibandx = gummibandy = -1;
        rahmengezeichnet = 0;
        if (auswahlvorhanden == 1 && werkzeugcode != wz_doppelklick && eingefuegteauswahl == 0 &&
            eingefuegteauswahlwerkzeug == 0 && importlaeuft == 0)
            rahmenzeichnen();
        zaungezeichnet = 0;
        if (zaunaktiv == 1)
            punktmarkerzeichnen();
    }
}

void auswahl_mausoben(QObject *, int32_t X, int32_t Y)
{
    trefferanzahl = 1;
    const TWerkzeugcode code = werkzeugcode;
    if (sichtbar("Koordinateneingabe") && koordinateneingabeaktiv == 0 &&
        (code == griff_verschieben || code == wz_punktbearbeitung)) {
        // The drag stays open until the coordinate panel's OK brings the typed end point.
        referenzpunktzeichnen();
        // Stored in pixel units of the whole drawing, like the edit points.
        referenzpunktx = punktx2 + ansichtlinks / pg();
        referenzpunkty = punkty2 + ansichtoben / pg();
        // Called once before the update and once after, as an XOR mark is: at the old reference
        // point and at the new one.
        referenzpunktzeichnen();
        statuszeile_schreiben();
        klickaktiv2 = 1;
        koordinatenpanel_anpassen();
        if (auto *feld = qobject_cast<QWidget *>(bedienelement(QStringLiteral("x2eingabe"))))
            feld->setFocus();
        return;
    }
    klickaktiv2 = 0;
    ziehvorschau_loeschen();
    phase_setzen(1);
    kopierstift();

    // The drag in pixels, from point 1 to point 2.
    const double dx = punktx2 - punktx1, dy = punkty2 - punkty1;
    if (code == wz_auswahl) {
        pfeil_mausoben(X, Y);
    } else if (code >= griff_untenlinks && code <= griff_rechts) {
        griff_loslassen(code);
    } else if (code == griff_verschieben) {
        // The sheet drag is checked first because it shares the move code.
        if (blattverschieben == 1)
            blatt_loslassen(dx, dy);
        else if (markierungaus == 1)
            masszahl_loslassen(dx, dy);
        else
            verschieben_loslassen(dx, dy);
    } else if (code == wz_spiegeln_ohne_kopie || code == wz_spiegeln_mit_kopie) {
        spiegeln_loslassen(code);
    } else {
        werkzeug_mausoben(X, Y);
    }

    // Every release ends in XOR mode with the clip released, ready for the next preview.
    xor_stift();
    cursorclip(0);
    gummibandx = gummibandy = -1;
}

void auswahlwerkzeug_abbrechen()
{
    importlaeuft = 0;
    // Phase 1 shows a pointer mark and phase 2 or above a drag preview; only the one shown is
    // erased.
    const int phase = aktuelle_phase();
    if (phase == 1)
        zeigermarke_loeschen();
    else if (phase >= 2)
        ziehvorschau_loeschen();
    gummibandx = gummibandy = -1;
    cursorclip(0);

    const TWerkzeugcode code = werkzeugcode;
    if (code == griff_verschieben) {
        // Aborting a move drops a paste that is still being placed.
        if (eingefuegteauswahl == 1) {
            // The paste being placed is dropped.
            eingefuegteauswahl = 0;
            auswahl_entfernen();
        }
        if (eingefuegteauswahlwerkzeug == 1) {
            xor_stift();
            cursorclip(0);
            toolboxcursor();
            gummibandx = gummibandy = -1;
            funktionaus();
            eingefuegteauswahlwerkzeug = 0;
            auswahl_entfernen();
            auswahl_aktualisieren();
        }
    }
    // A sheet drag released without movement ends as well.
    blattverschieben = 0;
    // These codes get their tool's own abort. Other codes, apart from plain select, go back to
    // waiting for their first point. The magnifier also aborts, and the rest return to the arrow
    // unless no tool is set.
    if (code == wz_eigenschaften_uebertragen || code == wz_polygonauswahl || code == wz_punktbearbeitung) {
        werkzeug_abbrechen();
    } else if (code != wz_auswahl) {
        wartetaufpunkt2 = wartetaufpunkt3 = wartetaufpunkt4 = 0;
        wartetaufpunkt1 = 1;
        if (code == wz_lupe) {
            werkzeug_abbrechen();
        } else if (werkzeugcode != wz_kein) {
            pfeilaktiv();
        }
    }
    // The coordinate panel's click steps are reset so that no typed point is still expected.
    if (sichtbar("Koordinateneingabe")) {
        klickaktiv1 = klickaktiv2 = klickaktiv3 = 0;
        koordinatenpanel_anpassen();
    }
}

// The same erase as at the start of the abort, but without changing any tool state.
void auswahlvorschau_loeschen()
{
    const int phase = aktuelle_phase();
    if (phase == 1)
        zeigermarke_loeschen();
    else if (phase >= 2)
        ziehvorschau_loeschen();
    gummibandx = gummibandy = -1;
}

void auswahlwerkzeug_einrichten()
{
    // The click slots take press and release, the preview slots take move and drag, and the three
    // further slots stay empty.
    TFamilienroutinen &f = werkzeugfamilien[wf_auswahl];
    f.klick = {auswahl_mausunten, auswahl_mausoben, nullptr, nullptr, nullptr};
    f.vorschau = {auswahl_mausbewegung, auswahl_mausziehen, nullptr, nullptr, nullptr};
    f.abbruch = auswahlwerkzeug_abbrechen;
    f.vorschau_loeschen = auswahlvorschau_loeschen;
}
