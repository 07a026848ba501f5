// The small tools of the select family: zoom by frame or step, the colour and property
// pipettes, the origins and the reference point, the fence polygon, the property transfer, the
// parallel alignment, the pixel area fill, and the drag of an edit point. The family's entry
// points (editing/auswahlwerkzeug.h) call them by tool code.
#include "editing/aufnahmewerkzeuge.h"
#include "kernel/werkzeugcodes.h"

#include "editing/auswahl.h"
#include "editing/auswahlwerkzeug.h"
#include "editing/eigenschaftsuebertragung.h"
#include "editing/fensterauswahl.h"
#include "editing/objektsuche.h"
#include "editing/punktbearbeitung.h"
#include "editing/transformationen.h"
#include "editing/trefferpruefung.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/auswahlzustand.h"
#include "kernel/bildaufbau.h"
#include "kernel/ebenenmodell.h"
#include "kernel/eingabepunkte.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/overlayzustand.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugoptionen.h"
#include "kernel/zeichenattribute.h"
#include "kernel/ansichtszustand.h"
#include "platform/bedienelemente.h"
#include "platform/canvas.h"
#include "platform/zeichenflaeche.h"
#include "platform/rundung.h"
#include "platform/symbole.h"
#include "platform/zahlenformat.h"
#include "render/renderer.h"
#include "view/gummiband.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsbefehle.h"
#include "view/ansichtsziele.h"
#include "view/ebenenlisten.h"
#include "view/overlays.h"
#include "kernel/raster.h"
#include "view/zoom.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

// The pixel size and the view's top-left corner as they were before the last frame zoom, saved by
// lupe_oben.
double vorherigepixelgroesse = 0, vorherigeansichtlinks = 0, vorherigeansichtoben = 0;

namespace {

// The font list shows the font: its item when it has one, else the text.
void schriftliste_zeigen(const QString &schrift)
{
    // A listed font is selected; an editable list without it shows it as edit text; a non-editable
    // list stays unchanged.
    auto *liste = qobject_cast<QComboBox *>(bedienelement(QStringLiteral("FontlistCL")));
    if (!liste)
        return;
    const int k = liste->findText(schrift);
    if (k >= 0)
        liste->setCurrentIndex(k);
    else if (liste->isEditable())
        liste->setEditText(schrift);
}

// The transfer button shows the full pipette while properties are picked up.
void pipettenbild_setzen(bool voll)
{
    if (auto *knopf = qobject_cast<QAbstractButton *>(bedienelement(QStringLiteral("SpeedButton45"))))
        knopf->setIcon(programmsymbol(voll ? QStringLiteral("pipette_voll") : QStringLiteral("pipette_leer")));
}

// Pixel size guarded against 0 and negative values for the divisions that turn view coordinates
// into pixels.
double pg() { return pixelgroesse > 0 ? pixelgroesse : 1.0; }

// Resets the partial-repaint flag set by the attribute routines, so Figurzeichnen is not limited
// to a partial area.
void zeichnen_ganz()
{
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
}

// ---- 107: zoom.

void lupe_unten(QObject *Sender)
{
    // Modes 2 and 3 zoom in or out by 2 on the press itself; modes 0 and 1 wait for the release in
    // lupe_oben.
    if (lupenmodus == 2 || lupenmodus == 3) {
        if (lupenmodus == 2)
            cursorvergroessern(Sender, 2.0);
        else
            cursorverkleinern(Sender, 2.0);
        phase_setzen(1);
    }
}

void lupe_oben(int32_t X, int32_t Y)
{
    if (lupenmodus != 0 && lupenmodus != 1)
        return;
    vorherigepixelgroesse = pixelgroesse;
    vorherigeansichtlinks = ansichtlinks;
    vorherigeansichtoben = ansichtoben;
    // Mode 1 takes the press as the frame's centre and mirrors the release: press (100, 50) and
    // release (140, 80) give the frame from (60, 20) to (140, 80).
    double x1 = punktx1, y1 = punkty1, x2 = X, y2 = Y;
    if (lupenmodus == 1) {
        x1 = 2 * punktx1 - x2;
        y1 = 2 * punkty1 - y2;
    }
    // A zero width or height is widened by one pixel, so the frame never collapses and f below
    // cannot be 0 for a real frame.
    if (x2 == x1)
        x2 = x1 + 1;
    if (y2 == y1)
        y2 = y1 + 1;
    int32_t b = 0, h = 0;
    // With Ctrl only the pixel size changes: a 200 by 100 frame on an 800 by 600 surface gives f =
    // max(0.25, 0.167) = 0.25, so pixelgroesse is divided by 0.25; the scroll bars then follow.
    if (strgtaste == 1) {
        if (fensterdienste().zeichenflaechengroesse(b, h) && b > 0 && h > 0) {
            const double f = std::max(std::fabs(x2 - x1) / b, std::fabs(y2 - y1) / h);
            if (f > 0 && std::isfinite(f))
                pixelgroesse /= f;
            rollbalken_setzen(nullptr);
        }
    } else {
        // Without Ctrl the frame's corners in drawing coordinates become the new view section.
        ausschnitt_setzen(zeichnung_x(x1), zeichnung_y(y1), zeichnung_x(x2), zeichnung_y(y2));
    }
    // After either zoom the cursor clip is released and the rubber-band point forgotten.
    cursorclip(0);
    gummibandx = gummibandy = -1;
}

// ---- 130, 131: pipettes.

void farbpipette(int32_t X, int32_t Y)
{
    int32_t nr = 0;
    objekt_finden(X, Y, nr);
    if (nr >= 1 && nr <= objektanzahl) {
        const TObjektart art = objektart(nr);
        // Image-like elements give the colour of the screen pixel under the cursor; a point
        // outside the screen image leaves zeichenfarbe unchanged.
        if (art == art_bitmap || art == art_flaechenfuellung || art == art_metafile || art == art_verlauf) {
            if (ansichtsziele.Zeichenflaeche) {
                const QImage &bild = ansichtsziele.Zeichenflaeche->Bildschirm();
                if (bild.valid(X, Y))
                    zeichenfarbe = qrgb_zu_farbe(bild.pixel(X, Y));
            }
        } else {
            objektfarbe(nr, zeichenfarbe);
        }
        // The area colour follows the picked colour, and both colour panels show it.
        flaechenfarbe = zeichenfarbe;
        for (const char *panel : {"Primaerfarbe", "Sekundaerfarbe"})
            if (auto *w = qobject_cast<QWidget *>(bedienelement(QString::fromLatin1(panel))))
                panelfarbe_setzen(w, zeichenfarbe);
        auswahlmarke_setzen(nr, 0);
    }
    // The tool ends in phase 1 whether or not an element was hit.
    gefundenesobjekt = 0;
    pfeilaktiv();
    phase_setzen(1);
}

void eigenschaftspipette(int32_t X, int32_t Y)
{
    int32_t nr = 0;
    objekt_finden(X, Y, nr);
    if (nr >= 1 && nr <= objektanzahl) {
        // Every hit element gives its colour; texts also fill the text panel, flowing texts only
        // font and height, and other kinds except bitmaps give sub-layer, line style and pen.
        objektfarbe(nr, zeichenfarbe);
        const TObjektart art = objektart(nr);
        if (art == art_text) {
            QString schrift;
            float hoehe = 0, textwert = 0, winkel = 0;
            uint8_t fett = 0, kursiv = 0, unter = 0, b1 = 0, b2 = 0, b3 = 0;
            textformat(nr, schrift, hoehe, textwert, winkel, fett, kursiv, unter, b1, b2, b3);
            schriftliste_zeigen(schrift);
            element_text_setzen(QStringLiteral("TexthoeheCL"), FloatToStr(hoehe));
            element_text_setzen(QStringLiteral("TextwinkelCL"), FloatToStr(winkel));
            element_druecken(QStringLiteral("fettcl"), fett != 0);
            element_druecken(QStringLiteral("kursivcl"), kursiv != 0);
            element_druecken(QStringLiteral("underlinecl"), unter != 0);
        } else if (art == art_fliesstext) {
            QString schrift;
            float hoehe = 0, breite = 0, winkel = 0;
            uint8_t a = 0, b = 0, c = 0, d = 0, e = 0;
            fliesstextformat(nr, schrift, hoehe, breite, winkel, a, b, c, d, e);
            schriftliste_zeigen(schrift);
            element_text_setzen(QStringLiteral("TexthoeheCL"), FloatToStr(hoehe));
        } else if (art != art_bitmap) {
            // The sub-layer list is filled again so that it shows the taken sub-layer.
            unterebene(nr, aktiveunterebene);
            unterebenenlistefuellen();
            objektlinienstil(nr, linienstil);
            stift(nr, zeichenstift);
        }
    }
    phase_setzen(1);
}

// ---- 132, 134: origins and reference point.

void ursprung_setzen()
{
    // The two flags choose on their own whether the coordinate origin, the grid origin or both
    // move to the clicked point.
    if (koordinatenursprungsetzen == 1) {
        koordinatenursprungx = zeichnung_x(punktx1);
        koordinatenursprungy = zeichnung_y(punkty1);
    }
    if (ursprungsetzen == 1) {
        rasterursprungx = zeichnung_x(punktx1);
        rasterursprungy = zeichnung_y(punkty1);
    }
    if (werkzeugcode == wz_referenzpunkt) {
        // The reference point is drawn at its old place and again at its new one; it is kept in
        // whole-drawing pixels, not in drawing units.
        referenzpunktzeichnen();
        // View corner in pixels plus the surface point: ansichtlinks 20 at pixel size 0.5 and
        // punktx1 100 give 40 + 100 = 140.
        referenzpunktx = ansichtlinks / pg() + punktx1;
        referenzpunkty = ansichtoben / pg() + punkty1;
        referenzpunktzeichnen();
    }
    phase_setzen(1);
    zeichnen_ganz();
    // zaunbehalten is 1 only while startparameter runs.
    zaunbehalten = 1;
    fensterdienste().startparameter();
    zaunbehalten = 0;
}

// ---- 139: fence polygon.

void zaunpunkt_anhaengen(double x, double y)
{
    // The list holds at most 32766 points and further points are dropped; room for punktanzahl + 2
    // entries is asked for before index punktanzahl is written.
    if (punktanzahl >= 32766)
        return;
    punktliste_platz(size_t(punktanzahl) + 2);
    punktlistex[punktanzahl] = x;
    punktlistey[punktanzahl] = y;
    ++punktanzahl;
}

void zaun_abschliessen()
{
    // An active fence first computes its edit limits and counts as a selection.
    if (zaunaktiv == 1) {
        bearbeitungsgrenzen_berechnen();
        auswahlvorhanden = 1;
        zaunaktiv = 0;
    }
    // Unless zaunauswahlmodus is 1, every element's selection and part marks are cleared before
    // the fence selects.
    if (zaunauswahlmodus != 1)
        for (int32_t i = 1; i <= objektanzahl; ++i) {
            auswahlmarke_setzen(i, 0);
            teilmarke_setzen(i, 0);
        }
    // The first two corners become the command points; with fewer corners the earlier command
    // points remain.
    if (punktanzahl >= 1) {
        punktx1 = punktlistex[0];
        punkty1 = punktlistey[0];
    }
    if (punktanzahl >= 2) {
        punktx2 = punktlistex[1];
        punkty2 = punktlistey[1];
    }
    // Kept in the order given, not normalised, in drawing coordinates.
    auswahlrechteck = {zeichnung_x(punktx1), zeichnung_y(punkty1), zeichnung_x(punktx2), zeichnung_y(punkty2)};
    zaunauswahl(punktx1, punkty1, punktx2, punkty2);
    auswahl_aktualisieren();
    zeichnen_ganz();
    rahmenzeichnen();
    // Without a selection the area and bitmap functions are switched off.
    if (auswahlvorhanden == 1) {
        pfeilaktiv();
    } else {
        fensterdienste().bereichsfunktionen_inaktiv();
        fensterdienste().bitmapfunktionen_inaktiv();
    }
    // Emptied so that the next press starts a new fence.
    punktanzahl = 0;
    phase_setzen(1);
    cursorclip(0);
}

// ---- 142: parallel alignment.

void parallel_erste(int32_t X, int32_t Y)
{
    int32_t nr = 0;
    // A press beside every line ends the round in phase 1; a hit line starts the blinking that
    // parallel_zweite ends.
    linie_suchen(X, Y, 1, nr);
    gefundenesobjekt = nr;
    if (nr == 0) {
        phase_setzen(1);
        return;
    }
    blinken_starten();
}

void parallel_zweite(int32_t X, int32_t Y)
{
    int32_t nr = 0;
    linie_suchen(X, Y, 1, nr);
    zweitesobjekt = nr;
    // The blinking is told to stop and the first line is drawn again.
    blinkenbeenden = 1;
    if (gefundenesobjekt >= 1 && gefundenesobjekt <= objektanzahl)
        fensterdienste().objektzeichnen(gefundenesobjekt, 1);
    // Alignment runs only when a second line, different from the first, was hit; the release point
    // goes along in drawing coordinates.
    if (nr != 0 && nr != gefundenesobjekt)
        parallel_ausrichten(zeichnung_x(X), zeichnung_y(Y));
    phase_setzen(1);
}

// ---- 140: property transfer.

void uebertragung_quelle(int32_t X, int32_t Y)
{
    // Phase 1 unless a source is hit; a hit gives up its properties, is deselected, the pipette
    // shows full and phase 2 waits for targets.
    phase_setzen(1);
    int32_t nr = 0;
    objekt_finden(X, Y, nr);
    if (nr >= 1 && nr <= objektanzahl) {
        auswahlmarke_setzen(nr, 0);
        eigenschaften_aufnehmen(nr);
        pipettenbild_setzen(true);
        phase_setzen(2);
    } else {
        pipettenbild_setzen(false);
    }
}

void uebertragung_ziel(int32_t X, int32_t Y)
{
    int32_t nr = 0;
    objekt_finden(X, Y, nr);
    if (nr >= 1 && nr <= objektanzahl) {
        // Only the target is selected, so the limits and undo copies cover it alone; after the
        // transfer it is deselected again.
        auswahl_aufheben();
        auswahlmarke_setzen(nr, 1);
        gefundenesobjekt = nr;
        auswahlgrenzen_berechnen();
        aenderung_vorbereiten();
        const int32_t i = gefundenesobjekt;
        eigenschaften_uebertragen(i);
        auswahlmarke_setzen(i, 0);
        // The tool code is set again and the phase stays 2, so further targets take the same
        // properties until werkzeug_abbrechen.
        werkzeugcode = wz_eigenschaften_uebertragen;
        auswahlvorhanden = 0;
        zaungezeichnet = 0;
        zeichnen_ganz();
    }
    phase_setzen(2);
}

// The information tool's press: the element there, selected, in its dialog.
void informationswerkzeug_klick(int32_t X, int32_t Y)
{
    // A miss does nothing more; a hit is selected and shown in the information dialog.
    textobjekt = 0;
    int32_t nr = 0;
    objekt_finden(X, Y, nr);
    gefundenesobjekt = nr >= 1 && nr <= objektanzahl ? nr : 0;
    if (gefundenesobjekt == 0)
        return;
    auswahlmarke_setzen(gefundenesobjekt, 1);
    auswahl_aktualisieren();
    gefundenesobjekt = nr;
    fensterdienste().information_zeigen();
}

} // namespace

void werkzeug_mausunten(int32_t X, int32_t Y)
{
    // Press dispatch by tool code; codes not listed ignore the press.
    switch (werkzeugcode) {
    case wz_lupe:
        lupe_unten(ansichtsziele.Zeichenflaeche);
        break;
    case wz_doppelklick:
        informationswerkzeug_klick(X, Y);
        phase_setzen(1);
        break;
    case wz_farbe_auswaehlen:
        farbpipette(X, Y);
        break;
    case wz_eigenschaften_auswaehlen:
        eigenschaftspipette(X, Y);
        break;
    case wz_ursprung:
    case wz_referenzpunkt:
        ursprung_setzen();
        break;
    case wz_polygonauswahl:
        // A press starts a new fence: the list is emptied and the press point becomes its first
        // corner.
        punktanzahl = 0;
        zaunpunkt_anhaengen(punktx1, punkty1);
        break;
    case wz_eigenschaften_uebertragen:
        uebertragung_quelle(X, Y);
        break;
    case wz_flaechen_fuellen:
        phase_setzen(1);
        flaeche_fuellen(X, Y);
        break;
    case wz_paralleldrehen:
        parallel_erste(X, Y);
        break;
    default:
        break;
    }
}

void werkzeug_mausoben(int32_t X, int32_t Y)
{
    switch (werkzeugcode) {
    case wz_lupe:
        lupe_oben(X, Y);
        break;
    case wz_polygonauswahl:
        // Each release adds a corner and makes it the start of the next rubber-band segment; phase
        // 2 keeps the fence open until werkzeug_abbrechen closes it.
        phase_setzen(2);
        punktx1 = punktx2;
        punkty1 = punkty2;
        zaunpunkt_anhaengen(punktx2, punkty2);
        gummibandx = gummibandy = -1;
        break;
    case wz_eigenschaften_uebertragen:
        uebertragung_ziel(X, Y);
        break;
    case wz_paralleldrehen:
        parallel_zweite(X, Y);
        break;
    case wz_punktbearbeitung:
        bearbeitungspunkt_ablegen();
        break;
    default:
        break;
    }
}

void werkzeug_ziehfigur(double x2, double y2)
{
    TCanvas *c = flaechencanvas();
    // Without a canvas for the drawing surface nothing is drawn.
    if (!c)
        return;
    switch (werkzeugcode) {
    case wz_lupe:
        if (lupenmodus == 0 || lupenmodus == 1) {
            // The same mirrored corner as in lupe_oben, so the rubber frame matches the zoom
            // frame.
            const double x1 = lupenmodus == 1 ? 2 * punktx1 - x2 : punktx1;
            const double y1 = lupenmodus == 1 ? 2 * punkty1 - y2 : punkty1;
            xor_linie(*c, x1, y1, x2, y1);
            xor_linie(*c, x2, y1, x2, y2);
            xor_linie(*c, x2, y2, x1, y2);
            xor_linie(*c, x1, y2, x1, y1);
        }
        break;
    case wz_polygonauswahl:
        // The fixed edges between consecutive corners, then the open edge from the last corner to
        // the cursor.
        for (int32_t k = 1; k < punktanzahl; ++k)
            xor_linie(*c, punktlistex[size_t(k - 1)], punktlistey[size_t(k - 1)], punktlistex[size_t(k)],
                      punktlistey[size_t(k)]);
        if (punktanzahl >= 1)
            xor_linie(*c, punktlistex[size_t(punktanzahl - 1)], punktlistey[size_t(punktanzahl - 1)], x2, y2);
        break;
    case wz_punktbearbeitung:
        bearbeitungspunkt_ziehfigur(x2, y2);
        break;
    default:
        break;
    }
}

void werkzeug_abbrechen()
{
    switch (werkzeugcode) {
    case wz_lupe:
        phase_setzen(1);
        // The zoom button is shown released before the start parameters are set again.
        element_druecken(QStringLiteral("ToolButton103"), false);
        fensterdienste().startparameter();
        break;
    case wz_polygonauswahl:
        // For the fence, cancelling is what closes it and selects by it.
        zaun_abschliessen();
        break;
    case wz_eigenschaften_uebertragen:
        phase_setzen(1);
        pipettenbild_setzen(false);
        break;
    case wz_punktbearbeitung:
        bearbeitungspunkt_abbrechen();
        break;
    default:
        break;
    }
}

void flaeche_fuellen(int32_t X, int32_t Y)
{
    int32_t b = 0, h = 0;
    if (!fensterdienste().zeichenflaechengroesse(b, h))
        return;
    bool doppelt = false;
    // A pressed CheckBox16 gives the factor 2, so the fill works on an image of twice the surface
    // size.
    element_gedrueckt(QStringLiteral("CheckBox16"), doppelt);
    flaeche_fuellen_bei(b, h, doppelt ? 2 : 1, X, Y);
}

void flaeche_fuellen_bei(int32_t b, int32_t h, int q, int32_t X, int32_t Y)
{
    try {
        // Points outside the surface, or a factor other than 1 and 2, do nothing.
        if (b <= 0 || h <= 0 || X < 0 || Y < 0 || X >= b || Y >= h || (q != 1 && q != 2))
            return;
        const int32_t breite = q * b, hoehe = q * h;
        QImage bild(breite, hoehe, QImage::Format_RGB32);
        if (bild.isNull())
            return;
        // A white image with every element drawn from the current view at pixel size / q, so the
        // fill stops at drawn lines; q 2 doubles the resolution.
        bild.fill(Qt::white);
        {
            TCanvas c(&bild);
            teilneuzeichnen = 0;
            c.Pen.Color = clBlack;
            objekte_zeichnen(c, 0, objektanzahl, ansichtlinks, ansichtoben, breite, hoehe, 0, 0, breite,
                             hoehe, pixelgroesse / q, zeichnungsmassstab);
        }
        const int32_t sx = q * X, sy = q * Y;
        // Colours are compared without alpha; a region that already has the fill colour is left
        // alone.
        const QRgb c0 = bild.pixel(sx, sy) & 0xFFFFFF;
        const QRgb fuellung = farbe_zu_qrgb(flaechenfarbe) & 0xFFFFFF;
        if (c0 == fuellung)
            return;
        beschaeftigt = 1;
        std::vector<uint8_t> maske;
        int32_t minx = 0, miny = 0, maxx = 0, maxy = 0;
        flutfuellung(bild, sx, sy, maske, minx, miny, maxx, maxy);
        // The filled box grows by one pixel on each side, clipped to the image; maxx and maxy grow
        // by 2 because the width below is maxx - minx: a fill over columns 10..20 gives 9 and 22,
        // width 13, covering 9..21.
        minx = std::max(minx - 1, 0);
        miny = std::max(miny - 1, 0);
        maxx = std::min(maxx + 2, breite - 1);
        maxy = std::min(maxy + 2, hoehe - 1);
        // The transparent colour always differs from the fill: black for a white fill, white
        // otherwise.
        const QRgb durchsichtig = fuellung == 0xFFFFFF ? 0xFF000000 : 0xFFFFFFFF;
        QImage teil(std::max(maxx - minx, 1), std::max(maxy - miny, 1), QImage::Format_RGB32);
        if (teil.isNull()) {
            beschaeftigt = 0;
            return;
        }
        for (int32_t y = 0; y < teil.height(); ++y) {
            auto *zeile = reinterpret_cast<QRgb *>(teil.scanLine(y));
            // Mask rows are breite bytes long, so the copy starts at row y + miny, column minx of
            // the whole image.
            const uint8_t *m = maske.data() + size_t(y + miny) * size_t(breite) + size_t(minx);
            for (int32_t x = 0; x < teil.width(); ++x)
                zeile[x] = m[x] ? (0xFF000000 | fuellung) : durchsichtig;
        }
        // The element takes its transparent colour from the bottom-left pixel.
        teil.setPixel(0, teil.height() - 1, durchsichtig);
        // Surface pixels divided by q plus the view corner in pixels give the corners top-left,
        // top-right and bottom-left in whole-drawing pixels.
        const double l = ansichtlinks / pg(), o = ansichtoben / pg();
        undoschritt_beginnen();
        const int32_t vorher = objektanzahl;
        bitmap_anlegen(0, teil, double(minx) / q + l, double(miny) / q + o, double(maxx) / q + l,
                       double(miny) / q + o, double(minx) / q + l, double(maxy) / q + o, 1);
        // Undo states are set only when an element was really added.
        if (objektanzahl > vorher) {
            undozustand_setzen(objektanzahl, undostufe);
            undotauschzustand_setzen(objektanzahl, 0);
        }
        zeichnen_ganz();
    } catch (const std::exception &) {
    }
    // Cleared after the fill or after a swallowed std::exception; the return on a null partial
    // image clears it itself.
    beschaeftigt = 0;
}

void flutfuellung(const QImage &bild, int32_t sx, int32_t sy, std::vector<uint8_t> &maske, int32_t &minx,
                  int32_t &miny, int32_t &maxx, int32_t &maxy)
{
    const int32_t b = bild.width(), h = bild.height();
    // One byte per pixel, row by row, b wide, 1 for filled; an invalid seed leaves all zero and
    // the box at the seed.
    maske.assign(size_t(b) * size_t(h), 0);
    minx = maxx = sx;
    miny = maxy = sy;
    if (!bild.valid(sx, sy))
        return;
    // A pixel joins when its RGB equals the seed's exactly and it is not yet marked, so no pixel
    // is filled twice.
    const QRgb farbe = bild.pixel(sx, sy) & 0xFFFFFF;
    const auto gleich = [&](int32_t x, int32_t y) {
        return maske[size_t(y) * size_t(b) + size_t(x)] == 0 &&
               (reinterpret_cast<const QRgb *>(bild.constScanLine(y))[x] & 0xFFFFFF) == farbe;
    };
    // Scan-line fill: each stack entry is a seed; its run is filled whole and the rows above
    // and below are searched for new runs.
    std::vector<std::pair<int32_t, int32_t>> stapel{{sx, sy}};
    while (!stapel.empty()) {
        auto [x, y] = stapel.back();
        stapel.pop_back();
        // A seed may be pushed twice or filled by another run before it is popped; such entries
        // are skipped.
        if (!gleich(x, y))
            continue;
        int32_t l = x, r = x;
        while (l > 0 && gleich(l - 1, y))
            --l;
        while (r + 1 < b && gleich(r + 1, y))
            ++r;
        std::fill(maske.begin() + std::ptrdiff_t(size_t(y) * size_t(b) + size_t(l)),
                  maske.begin() + std::ptrdiff_t(size_t(y) * size_t(b) + size_t(r) + 1), uint8_t(1));
        minx = std::min(minx, l);
        maxx = std::max(maxx, r);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
        // Only the first pixel of each matching run in a neighbouring row is pushed: under l..r =
        // 2..9 with matches at 3..5 and 8, the seeds are (3, ny) and (8, ny).
        for (const int32_t ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool lauf = false;
            for (int32_t k = l; k <= r; ++k) {
                const bool g = gleich(k, ny);
                if (g && !lauf)
                    stapel.push_back({k, ny});
                lauf = g;
            }
        }
    }
}
