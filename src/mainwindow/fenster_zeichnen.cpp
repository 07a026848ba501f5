// Repaint of the drawing surface through the back buffer: the background with the sheet, the
// elements through the renderer, the sheet frame with its fold marks, the grid, the rulers and
// the marks, then one copy to the surface. A partial repaint limits all of it to the dirty
// rectangle.
#include "mainwindow/fenster.h"

#include "kernel/werkzeugcodes.h"
#include "render/fuellung.h"

#include "editing/auswahl.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeschalter.h"
#include "kernel/bildaufbau.h"
#include "kernel/blaetter.h"
#include "kernel/clipping.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenschutz.h"
#include "kernel/eingabepunkte.h"
#include "kernel/einlesezustand.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/punktliste.h"
#include "kernel/raster.h"
#include "kernel/werkzeug.h"
#include "kernel/darstellungsfarben.h"
#include "layers/uebersicht.h"
#include "platform/bedienelemente.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "platform/zeichenflaeche.h"
#include "render/druckzustand.h"
#include "render/fuellung.h"
#include "render/renderer.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtshilfen.h"
#include "view/druckerseite.h"
#include "view/overlays.h"
#include "view/punktmarker.h"
#include "view/statuszeile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

// The grey used outside the sheet and for the print margins.
constexpr TColor randgrau = RGB(232, 232, 232);

// The tick count is read as a signed 32-bit value and its absolute value is taken.
uint32_t tickzahl() { return uint32_t(std::llabs(int64_t(int32_t(GetTickCount())))); }

// Drawing coordinate to surface pixel relative to the view origin. For example, p 110, origin 100
// and pixel size 0.25 give 40.
int32_t px(double p, double ursprung) { return int32_t(Round((p - ursprung) / pixelgroesse)); }


// The fold marks along the long side S of a sheet, measured from its left or top edge.
std::vector<float> faltmarken(double s)
{
    // The marks depend on the length of the long side. For example, 420 gives 125 and 230, and 700
    // gives 210, 400, 510 and (400 + 510) / 2 = 455. Below 320 or from 1330 up, there are no
    // marks.
    if (s >= 320 && s < 430)
        return {125.0f, 230.0f};
    if (s >= 430 && s < 610)
        return {210.0f, 402.0f};
    if (s >= 610 && s < 950)
        return {210.0f, 400.0f, float(s - 190), float((400 + (s - 190)) / 2)};
    if (s >= 950 && s < 1330)
        return {210.0f, 400.0f, 590.0f, 780.0f, float(s - 190), float((780 + (s - 190)) / 2)};
    return {};
}

} // namespace

// The back buffer covers the desktop; should the surface ever grow beyond it (a larger
// screen attached later), the buffer grows with it instead of leaving a strip undrawn.
void TFenster::bildpuffer_anpassen()
{
    // Without a primary screen the size starts at 1×1.
    QSize groesse(1, 1);
    if (QScreen *schirm = QGuiApplication::primaryScreen())
        groesse = schirm->virtualSize();
    // The maximum includes the buffer's own size, so the buffer never shrinks.
    const int w = std::max({groesse.width(), Zeichenflaeche ? Zeichenflaeche->width() : 1, bildpuffer.Width(), 1});
    const int h = std::max({groesse.height(), Zeichenflaeche ? Zeichenflaeche->height() : 1, bildpuffer.Height(), 1});
    // The buffer is reallocated only when its size actually changes.
    if (w != bildpuffer.Width() || h != bildpuffer.Height())
        bildpuffer.SetSize(w, h);
}

// The XOR selection frame after a repaint: the repaint has wiped the old one.
void TFenster::auswahlrahmenregel()
{
    // The drawn flags are reset first, because the repaint has wiped the XOR figures. Redrawing
    // them while the flags were still set would erase them instead.
    auswahlrahmengezeichnet = 0;
    // No frame is drawn during a double-click command, with a pasted selection, or during an
    // import.
    if (auswahlvorhanden == 1 && werkzeugcode != wz_doppelklick && eingefuegteauswahl == 0 &&
        eingefuegteauswahlwerkzeug == 0 && importaktiv == 0)
        rahmenzeichnen();
    zaungezeichnet = 0;
    if (zaunaktiv == 1)
        punktmarkerzeichnen();
}

void TFenster::blattrahmen_zeichnen(TCanvas &c)
{
    const double L = blattlinks, T = blattoben, W = blattbreite, H = blatthoehe;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Mode = pmCopy;
    // The pen is 0.25 mm wide in pixels, and at least 1. For example, a pixel size of 0.05 gives 5
    // pixels.
    c.Pen.Width = int32_t(std::max<int64_t>(1, Round(0.25 / pixelgroesse)));
    c.Brush.Style = bsClear;
    const auto linie = [&c](double x1, double y1, double x2, double y2) {
        c.MoveTo(px(x1, ansichtlinks), px(y1, ansichtoben));
        c.LineTo(px(x2, ansichtlinks), px(y2, ansichtoben));
    };
    // Draws a polyline: the first point is moved to, and each later point is joined to the one
    // before it.
    const auto pfad = [&c](std::initializer_list<std::pair<double, double>> punkte) {
        bool erster = true;
        for (const auto &[x, y] : punkte) {
            if (erster)
                c.MoveTo(px(x, ansichtlinks), px(y, ansichtoben));
            else
                c.LineTo(px(x, ansichtlinks), px(y, ansichtoben));
            erster = false;
        }
    };

    // The frame: a 20 mm binding margin on the left or at the top.
    const bool klein = W < 300 && H < 300;
    // The binding margin is chosen by exclusive-or. A large landscape sheet gives x = 1, so the
    // margin is on the left. A large portrait sheet gives x = 0, so the margin is at the top. A
    // small portrait sheet gives 0^1^0 = 1, so the margin is on the left. A small landscape sheet
    // uses the left margin only when heftrandlinks is set.
    const int q = (klein && H <= W) ? (heftrandlinks ? 1 : 0) : 0;
    const int x = int(W > H) ^ int(klein) ^ q;
    if (x == 1)
        pfad({{L + 20, T + 5}, {L + 20, T + H - 5}, {L + W - 5, T + H - 5}, {L + W - 5, T + 5}, {L + 20, T + 5}});
    else
        pfad({{L + 5, T + 20}, {L + 5, T + H - 5}, {L + W - 5, T + H - 5}, {L + W - 5, T + 20}, {L + 5, T + 20}});

    // Fold marks along the long side; a square sheet gets none.
    if (W > H)
        for (float m : faltmarken(W)) {
            // For a landscape sheet, 5 mm ticks go down from the top edge and up from the bottom
            // edge.
            linie(L + m, T, L + m, T + 5);
            linie(L + m, T + H, L + m, T + H - 5);
        }
    else if (H > W)
        for (float m : faltmarken(H)) {
            linie(L, T + m, L + 5, T + m);
            linie(L + W, T + m, L + W - 5, T + m);
        }

    // Cross marks every 297 mm. The counts are bounded by the sheet, at most a few per metre.
    if (W > H && H > 300)
        for (double y = T + H - 297; y > T; y -= 297) {
            linie(L, y, L + 20, y);
            linie(L + W, y, L + W - 5, y);
        }
    else if (H > W && W > 300)
        for (double xx = L + W - 297; xx > L; xx -= 297) {
            linie(xx, T, xx, T + 20);
            linie(xx, T + H, xx, T + H - 5);
        }
}

void TFenster::Figurzeichnen(QObject *)
{
    // Without a drawing surface nothing is drawn.
    if (!Zeichenflaeche)
        return;
    // With optimised drawing off, every repaint covers the whole surface.
    if (optimiertzeichnen == 0)
        teilneuzeichnen = 0;
    const uint32_t start = tickzahl();
    // The sheet number is clamped to 1..128 before it indexes the sheet names.
    element_text_setzen(QStringLiteral("Panel24"),
                        blattnamen[size_t(std::clamp<int32_t>(aktivesblatt, 1, 128))] +
                            QStringLiteral("  ") + FloatToStr(blattbreite) + QStringLiteral("*") +
                            FloatToStr(blatthoehe) + QStringLiteral(" mm"));
    pdfdruck = 0;
    bildpuffer_anpassen();
    TCanvas &flaeche = Zeichenflaeche->Canvas();
    // With back buffering everything goes into the buffer and is copied at the end; otherwise it
    // is drawn on the surface directly.
    TCanvas &ziel = pufferzeichnen == 1 ? bildpuffer.Canvas() : flaeche;
    refreshpanels();
    linienanzeigen = 1;
    schraffurneuladen = 1; // edited hatch definitions show at once

    // The renderer uses the point list as scratch space: the running command keeps its points.
    const uint16_t gesichertanzahl = punktanzahl;
    // Saves entries 0 to punktanzahl, capped to the length of the list.
    const size_t n = std::min<size_t>(size_t(punktanzahl) + 1, punktlistex.size());
    const std::vector<double> gesichertx(punktlistex.begin(), punktlistex.begin() + ptrdiff_t(n));
    const std::vector<double> gesicherty(punktlistey.begin(), punktlistey.begin() + ptrdiff_t(n));
    const uint8_t gesichertvorschau = vorschaumodus;

    const int32_t w = Zeichenflaeche->width();
    const int32_t h = Zeichenflaeche->height();
    const bool teil = teilneuzeichnen == 1;
    bool teilkopie = false; // the dirty rectangle fits the platform's coordinate range
    bildaufbaulaeuft = 1;
    try {
        Timer1->stop();
        Timer2->stop();
        // The culling window starts as the whole surface.
        int32_t kl = 0, ko = 0, kr = w, ku = h; // the culling window
        if (teil) {
            // The dirty rectangle is stored in absolute pixels. Subtracting the view offset and
            // adding a 20-pixel margin gives surface pixels. For example, left 90 with an offset
            // of 20 gives 90 - 20 - 20 = 50.
            const int32_t dx = int32_t(Round(ansichtlinks / pixelgroesse));
            const int32_t dy = int32_t(Round(ansichtoben / pixelgroesse));
            neuzeichnenlinks = neuzeichnenlinks - dx - 20;
            neuzeichnenoben = neuzeichnenoben - dy - 20;
            neuzeichnenrechts = neuzeichnenrechts - dx + 20;
            neuzeichnenunten = neuzeichnenunten - dy + 20;
            // If the rectangle falls outside the platform's coordinate range, teilkopie stays
            // false. The elements are then drawn in full and the whole buffer is copied.
            if (gdikoordinaten_gueltig(neuzeichnenlinks, neuzeichnenoben, neuzeichnenrechts, neuzeichnenunten)) {
                ziel.SetClipRect(Rect(neuzeichnenlinks, neuzeichnenoben, neuzeichnenrechts, neuzeichnenunten));
                // The culling window reaches 20 pixels beyond the clip, so elements that only
                // touch the edge are still drawn.
                kl = neuzeichnenlinks - 20;
                ko = neuzeichnenoben - 20;
                kr = neuzeichnenrechts + 20;
                ku = neuzeichnenunten + 20;
                teilkopie = true;
            }
        } else {
            ziel.ClearClip();
        }

        // Background.
        ziel.Pen.Mode = pmCopy;
        ziel.Pen.Width = 1;
        ziel.Pen.Style = psSolid;
        if (layoutmodus == 1) {
            const int32_t lx = px(blattlinks, ansichtlinks), ty = px(blattoben, ansichtoben);
            const int32_t rx = px(blattlinks + blattbreite, ansichtlinks);
            const int32_t by = px(blattoben + blatthoehe, ansichtoben);
            ziel.Brush.Style = bsSolid;
            ziel.Brush.Bitmap = QImage();
            ziel.Pen.Color = randgrau;
            ziel.Brush.Color = randgrau;
            // Each grey strip is drawn only where the sheet leaves room on that side.
            if (ty > 0)
                ziel.Rectangle(0, 0, w, ty);
            if (lx > 0)
                ziel.Rectangle(0, 0, lx, h);
            if (h > by)
                ziel.Rectangle(0, by, w, h);
            if (w > rx)
                ziel.Rectangle(rx, 0, w, h);
            ziel.Brush.Color = clWhite;
            ziel.Pen.Color = clBlack;
            if (lx >= 0 || rx <= w || ty >= 0 || by <= h) {
                ziel.Rectangle(lx, ty, rx, by);
                // A two-pixel shadow at the right and bottom.
                ziel.MoveTo(lx, by);
                ziel.LineTo(rx, by);
                ziel.LineTo(rx, ty);
                ziel.MoveTo(lx + 1, by + 1);
                ziel.LineTo(rx + 1, by + 1);
                ziel.LineTo(rx + 1, ty + 1);
                ziel.MoveTo(lx, ty);
                ziel.LineTo(lx, by);
                ziel.MoveTo(lx, ty);
                ziel.LineTo(rx, ty);
            } else {
                ziel.Rectangle(0, 0, w, h);
            }
            // Print margins are shaded grey inside the sheet edges, and the frame drawn earlier is
            // kept.
            if (druckrandoben != 0 || druckrandunten != 0 || druckrandlinks != 0 || druckrandrechts != 0) {
                ziel.Pen.Style = psClear;
                ziel.Brush.Color = randgrau;
                ziel.Rectangle(lx + 1, ty + 1, rx, px(blattoben + druckrandoben, ansichtoben));
                ziel.Rectangle(lx + 1, ty + 1, px(blattlinks + druckrandlinks, ansichtlinks), by);
                ziel.Rectangle(lx + 1, px(blattoben + blatthoehe - druckrandunten, ansichtoben), rx, by);
                ziel.Rectangle(px(blattlinks + blattbreite - druckrandrechts, ansichtlinks), ty + 1, rx, by);
            } else {
                // With no print margins, randkorrekturaus is set to 1.
                randkorrekturaus = 1;
            }
            ziel.Pen.Style = psSolid;
            ziel.Brush.Style = bsClear;
            ziel.Pen.Width = 1;
            ziel.Pen.Color = clBlack;
            ziel.Rectangle(0, 0, w, h);
        } else {
            ziel.Pen.Color = clBlack;
            ziel.Brush.Style = bsSolid;
            ziel.Brush.Bitmap = QImage();
            ziel.Brush.Color = clWhite;
            ziel.Rectangle(0, 0, w, h);
        }

        ziel.Pen.Color = clBlack;
        vorschaumodus = 0;

        // Elements.
        const int32_t anzahl = importaktiv == 1 ? objektanzahlvorimport : objektanzahl;
        if (anzahl > 0) {
            // A full pass clears the drawn marks for elements 1 to bis, where bis is capped at
            // objektanzahlgesamt. It also widens culling to the whole surface.
            if (!teil || !teilkopie) {
                const int32_t bis = std::min(anzahl, objektanzahlgesamt);
                if (bis >= 1)
                    std::fill(gezeichnetmarken.begin() + 1, gezeichnetmarken.begin() + bis + 1, uint8_t(0));
                kl = 0;
                ko = 0;
                kr = w;
                ku = h;
            }
            objekte_zeichnen(ziel, 0, anzahl, ansichtlinks, ansichtoben, w, h, kl, ko, kr, ku,
                             pixelgroesse, zeichnungsmassstab);
            elementstil = 0;
        }

        if (layoutmodus == 1 && blattrandanzeigen == 1)
            blattrahmen_zeichnen(ziel);
        if (rasteranzeigen == 1)
            rasterzeichnen();
        if (zeitmessungaktiv == 1)
            element_text_setzen(QStringLiteral("statusanzeige"),
                                FloatToStr((tickzahl() - start) / 1000.0) + QStringLiteral(" s"));
        // Without a buffer the selection frame goes straight onto the surface here. With a buffer
        // it waits until after the copy, which would otherwise overwrite it.
        if (pufferzeichnen == 0)
            auswahlrahmenregel();

        flaeche.Pen.Mode = pmXor;
        flaeche.Brush.Style = bsClear;
        flaeche.Pen.Width = 1;
        // The crosshair is redrawn only for a paint call without a buffer and with a known
        // position; otherwise its position is forgotten.
        if (paintaufruf == 1 && pufferzeichnen == 0 && (gummibandx != -1 || gummibandy != -1)) {
            fadenkreuzzeichnen(gummibandx, gummibandy);
        } else {
            gummibandx = -1;
            gummibandy = -1;
        }

        if (linealanzeigen == 1)
            linealzeichnen();
        if (nullpunktanzeigen == 1)
            nullpunktzeichnen();
        // A whole repaint copies the buffer onto the surface below.
        referenzpunktzeichnen(teil && teilkopie);
        fadenkreuzverdeckt = 0;
        Timer1->start();
        Timer2->start();
        bildaufbaulaeuft = 0;
    } catch (const std::exception &) {
        // The running flag is also cleared when drawing throws.
        bildaufbaulaeuft = 0;
    }
    // The next repaint must reach the whole surface.
    ziel.ClearClip();

    if (pufferzeichnen == 1) {
        try {
            TRect kopie = Rect(0, 0, w, h);
            // A partial repaint copies only the dirty rectangle, clamped to the surface; an empty
            // rectangle copies nothing.
            if (teil && teilkopie)
                kopie = Rect(std::max(0, neuzeichnenlinks), std::max(0, neuzeichnenoben),
                             std::min(w, neuzeichnenrechts), std::min(h, neuzeichnenunten));
            if (!kopie.leer()) {
                flaeche.BitBlt(kopie.Left, kopie.Top, kopie.Width(), kopie.Height(), bildpuffer.Bild(),
                               kopie.Left, kopie.Top, SRCCOPY);
                Zeichenflaeche->Invalidate(kopie);
            }
        } catch (const std::exception &) {
        }
        auswahlrahmenregel();
        flaeche.Pen.Mode = pmXor;
        flaeche.Brush.Style = bsClear;
        flaeche.Pen.Width = 1;
    } else {
        Zeichenflaeche->update();
    }

    zeichenflaechenbreite = w;
    zeichenflaechenhoehe = h;
    // The buffer size is recorded only after a full repaint.
    if (!teil) {
        pufferbreite = w;
        pufferhoehe = h;
    }

    // Restoring the points and preview mode gives the running command back the state that the
    // renderer overwrote.
    punktanzahl = gesichertanzahl;
    std::copy(gesichertx.begin(), gesichertx.end(), punktlistex.begin());
    std::copy(gesicherty.begin(), gesicherty.end(), punktlistey.begin());
    vorschaumodus = gesichertvorschau;
    // The next repaint is a full one unless a partial repaint is requested again.
    teilneuzeichnen = 0;
}

void TFenster::objektzeichnen(int32_t i, uint8_t blit)
{
    if (!Zeichenflaeche)
        return;
    pdfdruck = 0;
    bildpuffer_anpassen();
    TCanvas &flaeche = Zeichenflaeche->Canvas();
    TCanvas &ziel = pufferzeichnen == 1 ? bildpuffer.Canvas() : flaeche;
    const int32_t w = Zeichenflaeche->width();
    const int32_t h = Zeichenflaeche->height();
    // A single element is clipped to the whole surface; it is not limited to a dirty rectangle.
    ziel.SetClipRect(Rect(0, 0, w, h));
    if (blit == 1)
        referenzpunktzeichnen();
    bildaufbaulaeuft = 1;
    vorschaumodus = 0;
    ziel.Pen.Color = clBlack;
    ziel.Brush.Style = bsSolid;
    ziel.Brush.Color = clWhite;
    ziel.Pen.Width = 1;
    // With weisszeichnen set, the element is painted over in white instead of drawn.
    ziel.Pen.Mode = weisszeichnen == 1 ? pmWhite : pmCopy;
    objekte_zeichnen(ziel, i, i, ansichtlinks, ansichtoben, w, h, 0, 0, w, h, pixelgroesse,
                     zeichnungsmassstab);
    elementstil = 0;
    // The rubber band position is kept only while Timer5 runs.
    if (!Timer5->isActive()) {
        gummibandx = -1;
        gummibandy = -1;
    }
    if (uebersichtoffen == 1)
        uebersicht_objektzeichnen(i);
    ziel.Pen.Mode = pmXor;
    ziel.Brush.Style = bsClear;
    ziel.Pen.Width = 1;
    bildaufbaulaeuft = 0;
    if (blit == 1)
        referenzpunktzeichnen();
    // Only a blit copies the buffer to the surface; without a blit the element waits in the buffer
    // until a later copy.
    if (pufferzeichnen == 1 && blit == 1) {
        flaeche.BitBlt(0, 0, w, h, bildpuffer.Bild(), 0, 0, SRCCOPY);
        Zeichenflaeche->Invalidate(Rect(0, 0, w, h));
        gummibandx = -1;
        gummibandy = -1;
        auswahlrahmenregel();
    } else if (pufferzeichnen == 0) {
        Zeichenflaeche->update();
    }
}

void TFenster::Timer1Timer()
{
    // nichts is true when no crosshair needed restoring and no repaint was requested; it is passed
    // on to zeitgeber_ruhig.
    const bool nichts = fadenkreuzverdeckt == 0 && neuzeichnenangefordert == 0;
    fadenkreuzverdeckt = 0;
    // A requested repaint waits 250 ms after the request. For example, a request at tick 1000 is
    // drawn at the first tick after 1250.
    if (neuzeichnenangefordert == 1 && tickzahl() - neuzeichnenanforderungszeit > 250) {
        neuzeichnenangefordert = 0;
        Figurzeichnen();
    }
    zeitgeber_ruhig(Timer1, nichts);
}

// These two members only pass the call on.
void TFenster::rasterzeichnen() { rasterpunktezeichnen(); }

void TFenster::koordinaten() { statuszeile_schreiben(); }
