/*
 * Gives the main window's current drawing attributes to the selected elements. Each public routine
 * first calls vorbereiten, which stops on an empty drawing and otherwise may take undo copies. It
 * then walks the selection with ausgewaehlte_durchlaufen and changes each element by its kind,
 * through objektsatz records or geschlossen_anwenden for closed shapes. Every routine raises
 * zeichnungsstand at the end; those that change what is seen also call teilweise_neuzeichnen,
 * which clears the rubber-band cross-hair and asks for a partial repaint of the selection. The
 * text routine reads the text panel's controls by name through feldtext, feldzahl and gedrueckt.
 */
#include "editing/attributzuweisung.h"

#include "editing/auswahl.h"
#include "editing/auswahlschleifen.h"
#include "editing/neuzeichnen.h"
#include "kernel/artentabelle.h"
#include "kernel/ebenenmodell.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/overlayzustand.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "kernel/ansicht.h"
#include "platform/bedienelemente.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "render/textbearbeitung.h"

#include <QComboBox>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// The number of addressable elements: objektanzahl clipped to objektkapazitaet, so a count above
// the storage gives the storage size.
int32_t letztes_element() { return std::min(objektanzahl, objektkapazitaet); }

// Copy-on-modify unless the caller has done it for this change.
bool vorbereiten(bool auchwennvorbereitet)
{
    // With no element (or a non-positive count) false makes the caller return before any change,
    // so zeichnungsstand is not raised either.
    if (letztes_element() <= 0)
        return false;
    // With auchwennvorbereitet false and infodialogaktiv 1 no copy is taken here; every other
    // combination calls aenderung_vorbereiten.
    if (auchwennvorbereitet || infodialogaktiv != 1)
        aenderung_vorbereiten();
    return true;
}

// The four closed kinds that the colour routines hand to geschlossen_anwenden: arc, polygon,
// Bezier and spline.
bool geschlossene_art(TObjektart a)
{
    return a == art_bogen || a == art_polygon || a == art_bezier || a == art_spline;
}

// The callers repaint the selection's extents; a cross-hair over it goes first.
void teilweise_neuzeichnen()
{
    // A cross-hair is present when either coordinate is 0 or above; it is drawn once more to take
    // it away, and the point is reset to -1 so that this happens only once.
    if (gummibandx >= 0 || gummibandy >= 0)
        fensterdienste().fadenkreuzzeichnen(gummibandx, gummibandy);
    gummibandx = gummibandy = -1;
    // The repaint area is set up from the selection, and teilneuzeichnen 1 asks for a partial
    // repaint instead of the full one (zeichnen_ganz in the select tools sets it to 0).
    TNeuzeichnen neu;
    neu.auswahl();
    neu.festlegen();
    teilneuzeichnen = 1;
}

// Styles 50 to 69 inclusive are construction styles, which linienstil_zuweisen leaves on lines and
// arcs unless the double-click tool is active.
bool hilfsstil(int16_t w) { return w >= 50 && w <= 69; }

QString feldtext(const char *name)
{
    // An empty string when no combo box of that name exists; the text is trimmed, so " 2.5 " reads
    // as 2.5.
    const auto *k = qobject_cast<const QComboBox *>(bedienelement(QString::fromLatin1(name)));
    return k ? k->currentText().trimmed() : QString();
}

// A number of the panel; false for an empty, unreadable or non-finite entry, which changes
// nothing.
bool feldzahl(const char *name, double &wert)
{
    double v = 0;
    // NaN or infinity parsed from the text is rejected like unreadable text, and wert keeps its
    // earlier value whenever false is returned.
    if (!TryStrToFloat(feldtext(name), v) || !std::isfinite(v))
        return false;
    wert = v;
    return true;
}

uint8_t gedrueckt(const char *name)
{
    bool unten = false;
    // 1 only when element_gedrueckt succeeds and reports the control as pressed; otherwise 0.
    return element_gedrueckt(QString::fromLatin1(name), unten) && unten ? 1 : 0;
}

} // namespace

void linienstil_zuweisen()
{
    if (!vorbereiten(false))
        return;
    const int16_t w = linienstil;
    // With the double-click tool the style is taken over without conditions, also onto
    // construction lines and onto filled shapes, which then lose their negative sign.
    const bool uebernehmen = werkzeugcode == wz_doppelklick;
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        if (ist_linienart(a)) {
            if (Tliniendaten *l = objektsatz<Tliniendaten>(i))
                if (!hilfsstil(l->linienstil) || uebernehmen)
                    l->linienstil = w;
        } else if (a == art_polygon || a == art_spline || a == art_bezier) {
            geschlossen_anwenden(i, [&](auto &s) {
                // The sign carries the fill: a style at 0 or below stays negative, so -3 becomes
                // -5 and 0 becomes -5 for linienstil 5, while 3 becomes 5.
                s.linienstil = (s.linienstil > 0 || uebernehmen) ? w : int16_t(-w);
            });
        } else if (a == art_bogen) {
            if (tbogendaten *b = objektsatz<tbogendaten>(i)) {
                // Arcs: a positive style outside 50 to 69 takes w, a style at 0 or below becomes
                // -w, and a positive construction style stays unless uebernehmen.
                if (uebernehmen || (b->linienstil > 0 && !hilfsstil(b->linienstil)))
                    b->linienstil = w;
                else if (b->linienstil <= 0)
                    b->linienstil = int16_t(-w);
            }
        }
    });
    ++zeichnungsstand;
    teilweise_neuzeichnen();
}

void farbe_zuweisen()
{
    if (!vorbereiten(false))
        return;
    const int32_t c = zeichenfarbe;
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        // Lines, wall lines, wall edges, texts, dimensions and flowing texts take the colour as
        // their own colour.
        if (a == art_linie || a == art_mauerlinie || a == art_mauerkante || a == art_text ||
            a == art_bemassung || a == art_fliesstext) {
            objektfarbe_setzen(i, c);
        } else if (geschlossene_art(a)) {
            geschlossen_anwenden(i, [&](auto &s) {
                // With the colour assignment tool a filled shape (negative style) takes the colour
                // as its border colour randfarbe; otherwise it becomes farbe.
                if (werkzeugcode == wz_farbzuweisung && s.linienstil < 0)
                    s.randfarbe = c;
                else
                    s.farbe = c;
            });
        }
    });
    ++zeichnungsstand;
    teilweise_neuzeichnen();
}

void flaechenfuellfarbe_zuweisen(int32_t farbe)
{
    if (!vorbereiten(false))
        return;
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        // The colour assignment tool changes only area fills and filled closed shapes; the return
        // at its end skips the other branch for this element.
        if (werkzeugcode == wz_farbzuweisung) {
            if (a == art_flaechenfuellung) {
                double x1, y1, x2, y2, x3, y3;
                QImage bild;
                uint8_t transparent = 0;
                bitmapdaten(i, x1, y1, x2, y2, x3, y3, bild, transparent);
                // An area fill without a bitmap is skipped.
                if (bild.isNull())
                    return;
                // RGB32 lets each scan line be read as one QRgb per pixel.
                bild = bild.convertToFormat(QImage::Format_RGB32);
                // What differs from the transparent colour, the bottom-left pixel, is the fill:
                // a white fill is recoloured too and its background stays.
                const QRgb hintergrund = bild.pixel(0, bild.height() - 1) | 0xff000000u;
                // farbe keeps red in the lowest byte, green in the next and blue in the third, so
                // 0x0000ff gives pure red.
                const QRgb neu = qRgb(farbe & 0xff, (farbe >> 8) & 0xff, (farbe >> 16) & 0xff);
                // Alpha is forced to opaque on both sides of the comparison, so only the RGB
                // values decide what counts as background.
                for (int y = 0; y < bild.height(); ++y) {
                    auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
                    for (int x = 0; x < bild.width(); ++x)
                        if ((zeile[x] | 0xff000000u) != hintergrund)
                            zeile[x] = neu;
                }
                // The recoloured image replaces the element's bitmap.
                bitmapbild_setzen(i, bild);
            } else if (geschlossene_art(a)) {
                geschlossen_anwenden(i, [&](auto &s) {
                    // Only filled closed shapes (negative style) take the area colour, as farbe.
                    if (s.linienstil < 0)
                        s.farbe = farbe;
                });
            }
            return;
        }
        // Other tools: wall lines, wall edges, art_linie14 and art_linie15 take the colour as
        // their own, closed shapes as their border colour randfarbe.
        if (a == art_mauerlinie || a == art_mauerkante || a == art_linie14 || a == art_linie15)
            objektfarbe_setzen(i, farbe);
        else if (geschlossene_art(a))
            geschlossen_anwenden(i, [&](auto &s) { s.randfarbe = farbe; });
    });
    ++zeichnungsstand;
    teilweise_neuzeichnen();
}

void farben_tauschen()
{
    if (!vorbereiten(false))
        return;
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        if (a == art_verlauf) {
            // Gradients exchange their two colours; closed shapes exchange colour and border
            // colour only when rand is 1.
            if (Tpolygondaten *p = objektsatz<Tpolygondaten>(i))
                std::swap(p->farbe, p->farbe2);
        } else if (geschlossene_art(a)) {
            geschlossen_anwenden(i, [&](auto &s) {
                if (s.rand == 1)
                    std::swap(s.farbe, s.randfarbe);
            });
        }
    });
    ++zeichnungsstand;
    teilweise_neuzeichnen();
}

void hintergrund_zuweisen(uint8_t b)
{
    // true forces undo copies even while infodialogaktiv is 1; this routine and the other polygon
    // and flowing-text setters below raise zeichnungsstand without calling teilweise_neuzeichnen.
    if (!vorbereiten(true))
        return;
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        if (a == art_polygon)
            if (Tpolygondaten *p = objektsatz<Tpolygondaten>(i))
                p->mauerhintergrund = b;
    });
    ++zeichnungsstand;
}

void hintergrundfarbe_zuweisen(int32_t c)
{
    if (!vorbereiten(true))
        return;
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        if (a == art_polygon)
            if (Tpolygondaten *p = objektsatz<Tpolygondaten>(i))
                p->mauerhintergrundfarbe = c;
    });
    ++zeichnungsstand;
}

void textausrichtung_zuweisen()
{
    if (!vorbereiten(true))
        return;
    // The kind is not checked; elements for which objektsatz yields no flowing-text record are
    // skipped.
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart) {
        if (Tfliestextdaten *f = objektsatz<Tfliestextdaten>(i))
            f->absatzformat = textabsatzformat;
    });
    ++zeichnungsstand;
}

// Set to 1 by the text panel; textattribute_zuweisen reads them only for flowing texts and never
// resets them.
uint8_t textstilgeaendert = 0, textschriftgeaendert = 0, textwinkelgeaendert = 0,
        texthoehegeaendert = 0;

void textattribute_zuweisen()
{
    if (!vorbereiten(false))
        return;
    // An empty font name leaves every font as it is.
    const QString schrift = feldtext("FontlistCL");
    double hoehe = 0, winkel = 0;
    // A height must be above 0; an unreadable one leaves the heights as they are.
    const bool mithoehe = feldzahl("TexthoeheCL", hoehe) && hoehe > 0;
    const bool mitwinkel = feldzahl("TextwinkelCL", winkel);
    // Unlike font and height, the three buttons are always written into texts, so an unpressed
    // button clears bold, italic or underline.
    const uint8_t fett = gedrueckt("fettcl"), kursiv = gedrueckt("kursivcl"),
                  unterstrichen = gedrueckt("underlinecl");
    // A non-positive or non-finite pixel size falls back to 1, so the divisions below stay finite.
    const double pg = pixelgroesse > 0 && std::isfinite(pixelgroesse) ? pixelgroesse : 1.0;
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart a) {
        if (a == art_text) {
            if (Ttextdaten *t = objektsatz<Ttextdaten>(i)) {
                t->fett = fett;
                t->kursiv = kursiv;
                t->unterstrichen = unterstrichen;
                if (!schrift.isEmpty())
                    t->schrift = schrift;
                if (mithoehe)
                    t->hoehe = float(hoehe);
            }
        } else if (a == art_fliesstext) {
            Tfliestextdaten *f = objektsatz<Tfliestextdaten>(i);
            if (!f)
                return;
            // A flowing text changes only the attributes whose flag is 1 and whose panel value is
            // usable.
            if (textschriftgeaendert == 1 && !schrift.isEmpty())
                f->schrift = schrift;
            if (texthoehegeaendert == 1 && mithoehe)
                f->hoehe = float(hoehe);
            if (textwinkelgeaendert == 1 && mitwinkel)
                f->winkel = float(winkel);
            // Laid out in the text's own font and height, whichever of them changed.
            const int32_t pixel =
                int32_t(std::clamp<int64_t>(Round(double(f->hoehe) * 1.38 / pg), 1, 32767));
            // Box width in pixels, clamped to 0..INT32_MAX/2; the height above, for hoehe 10 at
            // pixel size 0.5, is Round(27.6) = 28 pixels, kept between 1 and 32767.
            const int32_t breite = int32_t(
                std::clamp<int64_t>(Round(double(f->boxbreite) / pg), 0, INT32_MAX / 2));
            // The current style digit is passed only when textstilgeaendert is 1, an empty string
            // otherwise.
            fliesstext_neu_setzen(*f, pixel, breite,
                                  textstilgeaendert == 1 ? textstilziffer() : QString());
        }
    });
    ++zeichnungsstand;
    teilweise_neuzeichnen();
}

void fliesstextwert_zuweisen(int32_t v)
{
    if (!vorbereiten(true))
        return;
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart) {
        if (Tfliestextdaten *f = objektsatz<Tfliestextdaten>(i))
            f->zeilenabstand = uint8_t(std::clamp(v, 0, 255));
    });
    ++zeichnungsstand;
}

void unterebene_zuweisen()
{
    if (!vorbereiten(false))
        return;
    // Every selected element takes the active sub-layer, whatever its kind.
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart) { unterebene_setzen(i, aktiveunterebene); });
    ++zeichnungsstand;
}

void auswahl_uebertragen(uint8_t modus)
{
    if (!vorbereiten(true))
        return;
    bool neuernamen = false;
    ausgewaehlte_durchlaufen([&](int32_t i, TObjektart) {
        uint8_t l = 0, s = 0;
        // The old layer and sub-layer are read before the element moves to the active layer, since
        // the name lookup needs them.
        ebene(i, l);
        unterebene(i, s);
        ebene_setzen(i, aktiveebene);
        if (modus == 0) {
            unterebene_setzen(i, aktiveunterebene);
            return;
        }
        // Indices are capped at 64, the last table entry; an element whose old sub-layer has no
        // name keeps its sub-layer number.
        const QString name = unterebenennamen[std::min<size_t>(l, 64)][std::min<size_t>(s, 64)];
        if (name.isEmpty())
            return;
        auto &namen = unterebenennamen[std::min<size_t>(aktiveebene, 64)];
        uint8_t ziel = 64;
        // Slots 1 to 64 of the active layer are searched in order: the first empty slot takes the
        // name, so it wins over a matching slot further on, or the first name equal ignoring case
        // is reused; with all 64 named and none matching, ziel stays 64.
        for (size_t k = 1; k <= 64; ++k) {
            if (namen[k].isEmpty()) {
                namen[k] = name;
                neuernamen = true;
                ziel = uint8_t(k);
                break;
            }
            if (namen[k].compare(name, Qt::CaseInsensitive) == 0) {
                ziel = uint8_t(k);
                break;
            }
        }
        unterebene_setzen(i, ziel);
    });
    // New names need the layer menus built again, once after the loop.
    if (neuernamen)
        fensterdienste().ebenenmenues_anlegen();
    ++zeichnungsstand;
}
