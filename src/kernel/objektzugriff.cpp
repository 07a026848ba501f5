/*
 * Reads and writes the per-kind records of drawing elements, addressed by element number, through
 * accessors that yield null for numbers outside 1..objektkapazitaet. Getters copy fields into
 * reference out-parameters and leave them untouched when no matching record is found, so callers
 * must preset them. Several getters also leave side results in file-level globals, such as line
 * ends, wall background, current colour, group name and text layout, that callers read right after
 * the call. Many setters raise ausdehnungsstand or zeichnungsstand as change counters, often
 * before checking that the element exists. Point lists travel through the shared punktlistex/y and
 * punktliste2x/y vectors, and flowing-text lines through the textzeilen, schreibzeilen and
 * textformatzeilen arrays.
 */
#include "kernel/objektzugriff.h"

#include "kernel/auswahlzustand.h"
#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/artentabelle.h"
#include "kernel/bildaufbau.h"
#include "kernel/bildspeicher.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/elementdialoge.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/overlayzustand.h"
#include "kernel/punktliste.h"
#include "kernel/stifte.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "kernel/zeichenattribute.h"
#include "kernel/zeichnungsinfo.h"
#include "platform/rundung.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numbers>

// Side results of linienpunkte and linienpunkte3d: the end codes of the last line record read.
uint8_t letzterlinienanfang = 0, letzteslinienende = 0;
// Chooses the polygon edge that linienpunkte reads: edge k runs from point k-1 to point k, so it
// must be set to at least 1 before calling linienpunkte on a polygon.
uint16_t polygonkante = 0;
// Side results of polygonpunkte, taken from the polygon record read last.
uint8_t letztermauerhintergrund = 0;
int32_t letztemauerhintergrundfarbe = 0;
// Set by polygonpunkte_laden and polygonpunkte_holen to the colour of the polygon read.
int32_t aktuellefarbe = 0;
// Set by gruppenrahmen to the name of the group read.
QString objektgruppenname;
// Cleared by objektfarbe; darstellungsfarbe sets it to 1 when it returns a highlight colour
// instead of the element's own.
uint8_t auswahlfarbe_aktiv = 0;
// Set by darstellungsfarbe to 1 when the element is drawn grey because its layer or sublayer is
// not the active one.
uint8_t grauanzeige_aktiv = 0;
uint8_t objektstift = 0;
// Second point list, filled by polygonpunkte_holen so that a polygon can be read without
// overwriting punktlistex/punktlistey.
std::vector<double> punktliste2x(punktlistegroesse), punktliste2y(punktlistegroesse);

namespace {

// Grey used by the display colour functions for elements of inactive layers.
constexpr int32_t clSilver = 0xC0C0C0;

// Element numbers outside the arrays are caller errors; they read as "no such element"
// instead of reading beyond the arrays.
inline bool nummer_gueltig(int32_t i) { return i >= 1 && i <= objektkapazitaet; }

// Invalid numbers read as kind 0, so comparisons with the art_ constants fail for them.
inline TObjektart art_von(int32_t i) { return nummer_gueltig(i) ? objektarten[size_t(i)] : 0; }

// Yields null for invalid numbers before objektsatz is asked; every typed accessor below goes
// through it.
template <class T>
inline T *satz(int32_t i) { return nummer_gueltig(i) ? objektsatz<T>(i) : nullptr; }

inline Tliniendaten *linie(int32_t i) { return satz<Tliniendaten>(i); }
inline tbogendaten *bogen(int32_t i) { return satz<tbogendaten>(i); }
inline Tbezierdaten *bezier(int32_t i) { return satz<Tbezierdaten>(i); }
inline Tpolygondaten *polygon(int32_t i) { return satz<Tpolygondaten>(i); }
inline Ttextdaten *text(int32_t i) { return satz<Ttextdaten>(i); }
inline Tfliestextdaten *fliesstext(int32_t i) { return satz<Tfliestextdaten>(i); }
inline tmessdaten *bemassung(int32_t i) { return satz<tmessdaten>(i); }
inline tgruppendaten *gruppe(int32_t i) { return satz<tgruppendaten>(i); }
inline Tbitmapdaten *bitmap(int32_t i) { return satz<Tbitmapdaten>(i); }
inline Tmetafiledaten *metafile(int32_t i) { return satz<Tmetafiledaten>(i); }

// Setters that check this do nothing at all while the drawing holds no elements.
inline bool store_leer() { return objektanzahl == 0; }

// Calls f with the record of element i, whatever its kind has; false for kinds without one.
template <class F>
bool mit_datensatz(int32_t i, F &&f)
{
    // Short-circuits so datensatz_anwenden is never called with a number outside the arrays.
    return nummer_gueltig(i) && datensatz_anwenden(i, f);
}

// Makes sure the point list can take n points; false when it cannot.
bool punktliste_platz(std::vector<double> &x, std::vector<double> &y, size_t n)
{
    // Only grows the vectors, never shrinks them; if y fails after x has grown, x keeps its new
    // size.
    try {
        if (x.size() < n)
            x.resize(n);
        if (y.size() < n)
            y.resize(n);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void punkte_kopieren(const Tpolygondaten &p, std::vector<double> &x, std::vector<double> &y,
                     uint16_t &anzahl)
{
    // Bounded by the stored count and both vector sizes, so a punktzahl of 10 with only 8 stored x
    // values copies 8 points and sets anzahl to 8.
    const size_t n = std::min({size_t(p.punktzahl), p.xwerte.size(), p.ywerte.size()});
    // On allocation failure anzahl and the lists keep their previous contents.
    if (!punktliste_platz(x, y, n))
        return;
    std::copy_n(p.xwerte.begin(), n, x.begin());
    std::copy_n(p.ywerte.begin(), n, y.begin());
    anzahl = uint16_t(n);
}

inline double bogenmass(double grad) { return grad * std::numbers::pi / 180.0; }

// Corners of a rectangle rotated by winkel degrees, starting at corner 1 = (x, y). For winkel 0
// the width runs along +x and the height along +y: corner 2 = (x+breite, y), corner 3 = (x+breite,
// y+hoehe), corner 4 = (x, y+hoehe). For winkel 90, corner 2 = (x, y−breite) and corner 4 =
// (x+hoehe, y).
void rahmen_ecken(double x, double y, double winkel, double breite, double hoehe, double &x1,
                  double &y1, double &x2, double &y2, double &x3, double &y3, double &x4,
                  double &y4)
{
    const double t = bogenmass(winkel);
    const double t90 = bogenmass(winkel + 90.0);
    x1 = x;
    y1 = y;
    x2 = x1 + breite * std::sin(t90);
    y2 = y1 + breite * std::cos(t90);
    x3 = x2 + hoehe * std::sin(t);
    y3 = y2 + hoehe * std::cos(t);
    x4 = x1 + hoehe * std::sin(t);
    y4 = y1 + hoehe * std::cos(t);
}

// Selected, or partly marked while a selection frame exists. The number is not checked here, so
// callers check it first.
inline bool hervorgehoben(int32_t i)
{
    return auswahlmarken[size_t(i)] == 1 || (teilmarken[size_t(i)] == 1 && rahmenvorhanden == 1);
}

// Fixed highlight colours for modes 0 to 2; any other mode gives 0.
int32_t markierungsfarbe_nach_modus(uint8_t modus)
{
    switch (modus) {
    case 0: return 255;
    case 1: return 0x8000;
    case 2: return 0xFF0000;
    default: return 0;
    }
}

// The sublayer grey rules apply only to layers whose sublayer slot 2 carries a name.
bool zweite_unterebene_benannt(uint8_t l) { return !unterebenennamen[l][2].isEmpty(); }

} // namespace

// Geometry.

void linienpunkte(int32_t i, double &x1, double &y1, double &x2, double &y2)
{
    // Line records give both ends and also leave their end codes in the side-result globals.
    if (const Tliniendaten *l = linie(i)) {
        x1 = l->x1;
        y1 = l->y1;
        x2 = l->x2;
        y2 = l->y2;
        letzterlinienanfang = l->linienanfang;
        letzteslinienende = l->linienende;
        return;
    }
    // Any other kind reads nothing, and the outputs keep what the caller put in.
    if (art_von(i) == art_polygon) {
        const Tpolygondaten *p = polygon(i);
        // With polygonkante 3 the edge runs from point 2 to point 3; 0, or an index beyond either
        // vector, leaves the outputs unchanged.
        const size_t k = polygonkante;
        if (p && k >= 1 && k < p->xwerte.size() && k < p->ywerte.size()) {
            x1 = p->xwerte[k - 1];
            y1 = p->ywerte[k - 1];
            x2 = p->xwerte[k];
            y2 = p->ywerte[k];
        }
    }
}

void linienpunkte3d(int32_t i, double &x1, double &y1, double &z1, double &x2, double &y2,
                    double &z2)
{
    // Only plain line records are read; without one, all six outputs keep their values.
    const Tliniendaten *l = linie(i);
    if (!l)
        return;
    x1 = l->x1;
    y1 = l->y1;
    x2 = l->x2;
    y2 = l->y2;
    letzterlinienanfang = l->linienanfang;
    letzteslinienende = l->linienende;
    // z of a plain drawing is noise from imports: tiny or absurd values read as 0.
    auto z_lesen = [](double z) {
        const double betrag = std::fabs(z);
        // For example 1e-7, 2e8 and NaN all read as 0, while 12.5 stays 12.5.
        return (!std::isfinite(z) || betrag < 0.00001 || betrag > 100000000.0) ? 0.0 : z;
    };
    // z is read from the line list, not from the line record; linien_z resets both values to 0
    // first.
    linien_z(i, z1, z2);
    z1 = z_lesen(z1);
    z2 = z_lesen(z2);
}

void linien_z(int32_t i, double &z1, double &z2)
{
    // Both z values stay 0 for any kind that is not a line kind.
    z1 = 0;
    z2 = 0;
    if (ist_linienart(objektart(i)))
        linienliste.zwerte(datensatznummern[size_t(i)], z1, z2);
}

void linien_z_setzen(int32_t i, double z1, double z2)
{
    // Writes only when the element is of a line kind and also has a line record.
    if (ist_linienart(objektart(i)) && linie(i))
        linienliste.zwerte_setzen(datensatznummern[size_t(i)], z1, z2);
}

void linienpunkte_setzen(int32_t i, double x1, double y1, double x2, double y2)
{
    // The counter rises even when i has no line record.
    ++ausdehnungsstand;
    if (Tliniendaten *l = linie(i)) {
        l->x1 = x1;
        l->y1 = y1;
        l->x2 = x2;
        l->y2 = y2;
    }
}

void linienenden_setzen(int32_t i, uint8_t anfang, uint8_t ende)
{
    if (Tliniendaten *l = linie(i)) {
        l->linienanfang = anfang;
        l->linienende = ende;
    }
}

void bogendaten(int32_t i, double &mx, double &my, double &rx, double &ry, float &startwinkel,
                float &endwinkel, float &drehung)
{
    if (const tbogendaten *b = bogen(i)) {
        mx = b->mx;
        my = b->my;
        rx = b->rx;
        ry = b->ry;
        startwinkel = b->startwinkel;
        endwinkel = b->endwinkel;
        drehung = b->drehung;
    }
}

void bogendrehung(int32_t i, float &drehung)
{
    if (const tbogendaten *b = bogen(i))
        drehung = b->drehung;
}

void bogendaten_setzen(int32_t i, double mx, double my, double rx, double ry, float startwinkel,
                       float endwinkel, float drehung)
{
    ++ausdehnungsstand;
    tbogendaten *b = bogen(i);
    if (!b)
        return;
    b->mx = mx;
    b->my = my;
    // Radii are stored as absolute values, and the angles are normalised before they are stored.
    b->rx = std::fabs(rx);
    b->ry = std::fabs(ry);
    bogenwinkel_normieren(startwinkel, endwinkel);
    b->startwinkel = startwinkel;
    b->endwinkel = endwinkel;
    b->drehung = drehung;
}

// Unlike bogendaten_setzen, stores the angles exactly as given, without normalising them.
void bogenwinkel_setzen(int32_t i, float startwinkel, float endwinkel, float drehung)
{
    ++ausdehnungsstand;
    if (tbogendaten *b = bogen(i)) {
        b->startwinkel = startwinkel;
        b->endwinkel = endwinkel;
        b->drehung = drehung;
    }
}

void bezierpunkte(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                  double &y3, double &x4, double &y4)
{
    if (const Tbezierdaten *b = bezier(i)) {
        x1 = b->x1; y1 = b->y1; x2 = b->x2; y2 = b->y2;
        x3 = b->x3; y3 = b->y3; x4 = b->x4; y4 = b->y4;
    }
}

void bezierpunkte_setzen(int32_t i, double x1, double y1, double x2, double y2, double x3,
                         double y3, double x4, double y4)
{
    ++ausdehnungsstand;
    if (Tbezierdaten *b = bezier(i)) {
        b->x1 = x1; b->y1 = y1; b->x2 = x2; b->y2 = y2;
        b->x3 = x3; b->y3 = y3; b->x4 = x4; b->y4 = y4;
    }
}

// Fills punktlistex/punktlistey and leaves the wall background values in the side-result globals.
void polygonpunkte(int32_t i, uint16_t &anzahl)
{
    if (const Tpolygondaten *p = polygon(i)) {
        punkte_kopieren(*p, punktlistex, punktlistey, anzahl);
        letztermauerhintergrund = p->mauerhintergrund;
        letztemauerhintergrundfarbe = p->mauerhintergrundfarbe;
    }
}

// Fills the same list as polygonpunkte but leaves the polygon colour in aktuellefarbe instead.
void polygonpunkte_laden(int32_t i, uint16_t &anzahl)
{
    if (const Tpolygondaten *p = polygon(i)) {
        punkte_kopieren(*p, punktlistex, punktlistey, anzahl);
        aktuellefarbe = p->farbe;
    }
}

// Fills punktliste2x/punktliste2y, so the main point list stays untouched.
void polygonpunkte_holen(int32_t i, uint16_t &anzahl)
{
    if (const Tpolygondaten *p = polygon(i)) {
        punkte_kopieren(*p, punktliste2x, punktliste2y, anzahl);
        aktuellefarbe = p->farbe;
    }
}

void polygonpunktzahl2(int32_t i, uint16_t &n)
{
    // punktzahl2 is narrowed to 16 bits.
    if (const Tpolygondaten *p = polygon(i))
        n = uint16_t(p->punktzahl2);
}

// Replaces the polygon's points with the first anzahl entries of punktlistex/punktlistey.
void polygonpunkte_setzen(int32_t i, uint16_t anzahl)
{
    ++ausdehnungsstand;
    Tpolygondaten *p = polygon(i);
    if (!p)
        return;
    // Bounded by anzahl, both list sizes and maxpolygonpunkte, so the copy never reads past the
    // lists.
    const size_t n = std::min({size_t(anzahl), punktlistex.size(), punktlistey.size(),
                               size_t(maxpolygonpunkte)});
    try {
        // New vectors hold one slot more than n, with the extra slot 0; anzahl 5 gives vectors of
        // 6 and punktzahl 5.
        std::vector<double> x(n + 1, 0.0), y(n + 1, 0.0);
        std::copy_n(punktlistex.begin(), n, x.begin());
        std::copy_n(punktlistey.begin(), n, y.begin());
        // The record changes only after both vectors are built, so an allocation failure leaves
        // the old points in place.
        p->xwerte = std::move(x);
        p->ywerte = std::move(y);
        p->punktzahl = uint16_t(n);
    } catch (const std::bad_alloc &) {
    }
}

void splineart(int32_t i, uint8_t &wert)
{
    // The spline type is read and written only for elements of the spline kind.
    if (art_von(i) == art_spline)
        if (const Tpolygondaten *p = polygon(i))
            wert = p->splineart;
}

void splineart_setzen(int32_t i, uint8_t wert)
{
    if (art_von(i) == art_spline)
        if (Tpolygondaten *p = polygon(i))
            p->splineart = wert;
}

void bitmapecken(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                 double &y3)
{
    if (const Tbitmapdaten *b = bitmap(i)) {
        x1 = b->x1; y1 = b->y1; x2 = b->x2; y2 = b->y2; x3 = b->x3; y3 = b->y3;
    }
}

void bitmapecken_setzen(int32_t i, double x1, double y1, double x2, double y2, double x3,
                        double y3)
{
    ++ausdehnungsstand;
    if (Tbitmapdaten *b = bitmap(i)) {
        b->x1 = x1; b->y1 = y1; b->x2 = x2; b->y2 = y2; b->x3 = x3; b->y3 = y3;
    }
}

void metafileecken(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                   double &y3)
{
    if (const Tmetafiledaten *m = metafile(i)) {
        x1 = m->x1; y1 = m->y1; x2 = m->x2; y2 = m->y2; x3 = m->x3; y3 = m->y3;
    }
}

void metafileecken_setzen(int32_t i, double x1, double y1, double x2, double y2, double x3,
                          double y3)
{
    ++ausdehnungsstand;
    if (Tmetafiledaten *m = metafile(i)) {
        m->x1 = x1; m->y1 = y1; m->x2 = x2; m->y2 = y2; m->x3 = x3; m->y3 = y3;
    }
}

void gruppenrahmen(int32_t i, double &x1, double &y1, double &x2, double &y2)
{
    if (const tgruppendaten *g = gruppe(i)) {
        x1 = g->x1;
        y1 = g->y1;
        x2 = g->x2;
        y2 = g->y2;
        objektgruppenname = g->name;
    }
}

// Common attributes.

void objektfarbe(int32_t i, int32_t &farbe)
{
    // Any colour read here is the element's own, so the highlight flag is cleared.
    auswahlfarbe_aktiv = 0;
    // The first accessor that yields a record supplies the colour; when none does, farbe keeps the
    // caller's value.
    if (const Tliniendaten *l = linie(i)) farbe = l->farbe;
    else if (const tbogendaten *b = bogen(i)) farbe = b->farbe;
    else if (const Tpolygondaten *p = polygon(i)) farbe = p->farbe;
    else if (const Tbezierdaten *z = bezier(i)) farbe = z->farbe;
    else if (const Ttextdaten *t = text(i)) farbe = t->farbe;
    else if (const Tfliestextdaten *f = fliesstext(i)) farbe = f->farbe;
    else if (const tmessdaten *m = bemassung(i)) farbe = m->farbe;
}

void objektfarbe_zuweisen(int32_t i, int32_t farbe)
{
    const TObjektart a = art_von(i);
    if (ist_linienart(a)) {
        // Helper lines keep their colour.
        if (!isthilfslinie(i))
            if (Tliniendaten *l = linie(i))
                l->farbe = farbe;
    } else if (a == art_polygon || a == art_spline) {
        if (Tpolygondaten *p = polygon(i))
            p->farbe = farbe;
    } else if (tbogendaten *b = bogen(i)) b->farbe = farbe;
    else if (Tbezierdaten *z = bezier(i)) z->farbe = farbe;
    else if (Ttextdaten *t = text(i)) t->farbe = farbe;
    else if (Tfliestextdaten *f = fliesstext(i)) f->farbe = farbe;
    else if (tmessdaten *m = bemassung(i)) m->farbe = farbe;
}

void objektfarbe_setzen(int32_t i, int32_t farbe)
{
    // Does nothing while the drawing is empty, unlike objektfarbe_zuweisen, which does not check.
    if (store_leer())
        return;
    objektfarbe_zuweisen(i, farbe);
}

void objektlinienstil(int32_t i, int16_t &stil)
{
    const TObjektart a = art_von(i);
    // Kinds with no style field report style 1.
    int16_t s = 1;
    if (const Tliniendaten *l = linie(i)) s = l->linienstil;
    else if (const tbogendaten *b = bogen(i)) s = b->linienstil;
    else if (const Tbezierdaten *z = bezier(i)) s = z->linienstil;
    else if (a == art_polygon || a == art_spline) {
        if (const Tpolygondaten *p = polygon(i))
            s = p->linienstil;
    }
    // The style list of the information dialogs skips the codes 32..70.
    if (infodialogaktiv == 1 && zeichnetgerade == 0) {
        if (std::abs(int(s)) >= 100) {
            if (s >= 170) s = int16_t(s - 39);
            else if (s < -169) s = int16_t(s + 39);
        } else {
            if (s >= 70) s = int16_t(s - 39);
            else if (s < -69) s = int16_t(s + 39);
        }
    }
    stil = s;
}

void linienstil_setzen(int32_t i, int16_t stil)
{
    ++ausdehnungsstand;
    // Both counters rise before the empty check, so they also rise when nothing is written.
    ++zeichnungsstand;
    if (store_leer())
        return;
    const TObjektart a = art_von(i);
    // Only these two tools may overwrite a closed shape's style that is below 1; other tools
    // change only styles of 1 or more.
    const bool fuellwerkzeug = werkzeugcode == wz_doppelklick || werkzeugcode == wz_eigenschaften_uebertragen;
    if (ist_linienart(a)) {
        // Helper lines keep their style, and lines never take a negative style.
        if (!isthilfslinie(i) && stil >= 0)
            if (Tliniendaten *l = linie(i))
                l->linienstil = stil;
        return;
    }
    // Points at the style field of the matching record, or stays null when none is found.
    int16_t *feld = nullptr;
    if (a == art_polygon || a == art_spline) {
        if (Tpolygondaten *p = polygon(i)) feld = &p->linienstil;
    } else if (Tbezierdaten *z = bezier(i)) feld = &z->linienstil;
    else if (tbogendaten *b = bogen(i)) feld = &b->linienstil;
    if (feld && (*feld >= 1 || fuellwerkzeug))
        *feld = stil;
}

// Helper lines are recognised by a style from 50 to 69, read through objektlinienstil.
bool isthilfslinie(int32_t i)
{
    int16_t stil = 0;
    objektlinienstil(i, stil);
    return stil >= 50 && stil <= 69;
}

// Scans every live element up to objektanzahlgesamt and stops at the first style whose absolute
// value lies from 91 to 124.
bool erweitertelinienstile_vorhanden()
{
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i) {
        if (!objekt_lebt(i))
            continue;
        int16_t s = 1;
        const TObjektart a = art_von(i);
        if (const Tliniendaten *l = linie(i)) s = l->linienstil;
        else if (const tbogendaten *b = bogen(i)) s = b->linienstil;
        else if (const Tbezierdaten *z4 = bezier(i)) s = z4->linienstil;
        else if (a == art_polygon || a == art_spline) {
            if (const Tpolygondaten *p = polygon(i))
                s = p->linienstil;
        }
        const int betrag = std::abs(int(s));
        if (betrag >= 91 && betrag <= 124)
            return true;
    }
    return false;
}

void stift(int32_t i, uint8_t &nr)
{
    // Kinds with no pen field report pen 1; dimension records give their line pen.
    const TObjektart a = art_von(i);
    int wert = 1;
    if (const Tliniendaten *l = linie(i)) wert = l->stift;
    else if (const tbogendaten *b = bogen(i)) wert = b->stift;
    else if (const Tbezierdaten *z = bezier(i)) wert = z->stift;
    else if (a == art_polygon || a == art_spline) {
        if (const Tpolygondaten *p = polygon(i))
            wert = p->stift;
    } else if (const tmessdaten *m = bemassung(i)) wert = m->linienstift;
    // The stored pen as a byte: a negative pen of a closed shape or arc, or one beyond the
    // table, is kept (files store it so); only drawing maps such pens to pen 0.
    nr = uint8_t(wert);
}

// Line kinds take any pen except on helper lines; for the other kinds a negative stored pen is
// never overwritten.
void stift_setzen(int32_t i, uint8_t nr)
{
    if (store_leer())
        return;
    const TObjektart a = art_von(i);
    if (ist_linienart(a)) {
        if (!isthilfslinie(i))
            if (Tliniendaten *l = linie(i))
                l->stift = nr;
        return;
    }
    int8_t *feld = nullptr;
    if (a == art_polygon || a == art_spline) {
        if (Tpolygondaten *p = polygon(i)) feld = &p->stift;
    } else if (Tbezierdaten *z = bezier(i)) feld = &z->stift;
    else if (tbogendaten *b = bogen(i)) feld = &b->stift;
    if (feld && *feld >= 0)
        *feld = int8_t(nr);
}

// Removes any rubber-band crosshair, then marks the selection box, in pixels and padded by 10, for
// a partial redraw.
void auswahlbereich_neuzeichnen_markieren()
{
    // A coordinate of -1 on both axes means no crosshair is shown.
    if (gummibandx >= 0 || gummibandy >= 0) {
        fensterdienste().fadenkreuzzeichnen(gummibandx, gummibandy);
        gummibandx = -1;
        gummibandy = -1;
    }
    auto gerundet = [](double wert) {
        // Clamped to half the int32 range so that the ±10 padding cannot overflow. auswahlminx 5.0
        // with pixelgroesse 0.5 gives 10, so neuzeichnenlinks becomes 0.
        return int32_t(std::clamp<int64_t>(Round(wert / pixelgroesse), INT32_MIN / 2, INT32_MAX / 2));
    };
    neuzeichnenlinks = gerundet(auswahlminx) - 10;
    neuzeichnenoben = gerundet(auswahlminy) - 10;
    neuzeichnenrechts = gerundet(auswahlmaxx) + 10;
    neuzeichnenunten = gerundet(auswahlmaxy) + 10;
    teilneuzeichnen = 1;
}

// Gives every selected element the current drawing pen, with the same rules as stift_setzen, then
// schedules a redraw of the selection area.
void auswahlstift_setzen()
{
    if (store_leer())
        return;
    // The change is prepared first only when no information dialog is open.
    if (infodialogaktiv != 1)
        aenderung_vorbereiten();
    for (int32_t i = 1; i <= objektanzahl; ++i) {
        if (auswahlmarken[size_t(i)] != 1)
            continue;
        const TObjektart a = art_von(i);
        if (ist_linienart(a)) {
            if (!isthilfslinie(i))
                if (Tliniendaten *l = linie(i))
                    l->stift = zeichenstift;
        } else if (tbogendaten *b = bogen(i)) {
            if (!isthilfslinie(i) && b->stift >= 0)
                b->stift = int8_t(zeichenstift);
        } else if (Tbezierdaten *z = bezier(i)) {
            if (z->stift >= 0)
                z->stift = int8_t(zeichenstift);
        } else if (a == art_polygon || a == art_spline) {
            Tpolygondaten *p = polygon(i);
            if (p && p->stift >= 0)
                p->stift = int8_t(zeichenstift);
        }
    }
    auswahlbereich_neuzeichnen_markieren();
}

void ebene(int32_t i, uint8_t &nr)
{
    uint8_t wert = 0;
    // The stored layer passes through ebene_gueltig; without a record the active layer is reported
    // instead.
    if (nummer_gueltig(i) && datensatz_lesen(i, [&](const auto &d) { wert = d.ebene; }))
        nr = ebene_gueltig(wert);
    else
        nr = aktiveebene;
}

void unterebene(int32_t i, uint8_t &nr)
{
    uint8_t wert = 0;
    // Same as ebene, but falls back to the active sublayer.
    if (nummer_gueltig(i) && datensatz_lesen(i, [&](const auto &d) { wert = d.unterebene; }))
        nr = ebene_gueltig(wert);
    else
        nr = aktiveunterebene;
}

void ebene_setzen(int32_t i, uint8_t nr)
{
    // Unlike unterebene_setzen, there is no empty-drawing check, and the counter rises even when
    // nothing is written.
    ++zeichnungsstand;
    mit_datensatz(i, [&](auto &d) { d.ebene = nr; });
}

void unterebene_setzen(int32_t i, uint8_t nr)
{
    ++zeichnungsstand;
    if (store_leer())
        return;
    mit_datensatz(i, [&](auto &d) { d.unterebene = nr; });
}

void verlaufsfarben(int32_t i, int32_t &farbe, int32_t &farbe2)
{
    // Gradient elements keep both colours in their polygon record; flowing texts have the same
    // pair.
    if (art_von(i) == art_verlauf) {
        if (const Tpolygondaten *p = polygon(i)) {
            farbe = p->farbe;
            farbe2 = p->farbe2;
        }
    } else if (const Tfliestextdaten *f = fliesstext(i)) {
        farbe = f->farbe;
        farbe2 = f->farbe2;
    }
}

void verlaufsfarben_setzen(int32_t i, int32_t farbe, int32_t farbe2)
{
    if (art_von(i) == art_verlauf) {
        if (Tpolygondaten *p = polygon(i)) {
            p->farbe = farbe;
            p->farbe2 = farbe2;
        }
    } else if (Tfliestextdaten *f = fliesstext(i)) {
        f->farbe = farbe;
        // The second colour is kept when both given colours are equal.
        if (farbe2 != farbe)
            f->farbe2 = farbe2;
    }
}

void verlaufsoptionen(int32_t i, uint8_t &wert, uint8_t &hls, uint8_t &gegenuhrzeiger)
{
    if (art_von(i) != art_verlauf)
        return;
    const Tpolygondaten *p = polygon(i);
    if (!p)
        return;
    // Decodes one byte: 0–50 is plain, 51–150 is HLS, and above 150 is HLS counter-clockwise. For
    // example, 170 gives hls 1, gegenuhrzeiger 1, wert 20, and 80 gives hls 1, gegenuhrzeiger 0,
    // wert 30.
    const uint8_t b = p->verlaufsart;
    if (b > 150) {
        hls = 1;
        gegenuhrzeiger = 1;
        wert = uint8_t(b - 150);
    } else if (b <= 50) {
        hls = 0;
        gegenuhrzeiger = 0;
        wert = b;
    } else {
        hls = 1;
        gegenuhrzeiger = 0;
        wert = uint8_t(b - 50);
    }
}

uint8_t verlaufsoption_kodieren(uint8_t wert, uint8_t hls, uint8_t gegenuhrzeiger)
{
    // Inverse of verlaufsoptionen: wert 20 with hls 1 and gegenuhrzeiger 1 gives 170.
    // Counter-clockwise is ignored without HLS, and wert must stay at or below 50 to decode back
    // unchanged, since 60 without HLS decodes as HLS with wert 10.
    uint8_t option = wert;
    if (hls == 1) {
        option = uint8_t(option + 50);
        if (gegenuhrzeiger == 1)
            option = uint8_t(option + 100);
    }
    return option;
}

void verlaufsoptionen_setzen(int32_t i, uint8_t wert, uint8_t hls, uint8_t gegenuhrzeiger)
{
    if (art_von(i) == art_verlauf)
        if (Tpolygondaten *p = polygon(i))
            p->verlaufsart = verlaufsoption_kodieren(wert, hls, gegenuhrzeiger);
}

// Colours to draw with.

void darstellungsfarbe(int32_t i, int32_t &farbe)
{
    // Invalid numbers leave farbe and both flags unchanged.
    if (!nummer_gueltig(i))
        return;
    grauanzeige_aktiv = 0;
    // The highlight colour is used unless markings are off, an export or symbol preview is
    // running, or the mode is 3 or higher.
    if (hervorgehoben(i) && markierungaus != 1 && exportieren_aktiv != 1 &&
        symbolvorschauzeichnen != 1 && markierungsfarbmodus < 3) {
        farbe = markierungsfarbe_nach_modus(markierungsfarbmodus);
        auswahlfarbe_aktiv = 1;
    } else {
        auswahlfarbe_aktiv = 0;
        // The element's own colour is shown when pen widths are displayed, or with the
        // double-click tool outside a redraw; otherwise the colour of its pen, with the pen number
        // checked by stift_gueltig.
        if (stiftbreitenanzeigen == 1 || (werkzeugcode == wz_doppelklick && bildaufbaulaeuft == 0)) {
            objektfarbe(i, farbe);
        } else {
            uint8_t nr = 0;
            stift(i, nr);
            farbe = stiftfarben[size_t(stift_gueltig(nr))];
        }
        // Greying never applies while printing or exporting.
        if ((ebenengrau == 1 || unterebenengrau == 1) && drucken_aktiv != 1 &&
            exportieren_aktiv != 1) {
            uint8_t l = 1, u = 1;
            ebene(i, l);
            unterebene(i, u);
            bool grau = l != aktiveebene && ebenengrau == 1;
            // The sublayer rule compares a foreign layer with that layer's own active sublayer,
            // and the active layer with aktiveunterebene.
            if (zweite_unterebene_benannt(l) && unterebenengrau == 1 &&
                ((l != aktiveebene && u != aktiveunterebenen[l]) ||
                 (l == aktiveebene && u != aktiveunterebene)))
                grau = true;
            if (grau) {
                farbe = clSilver;
                grauanzeige_aktiv = 1;
            }
        }
    }
    // The blink phase overrides every colour chosen above, the highlight colour included.
    if (blinkphase == 1)
        farbe = markierungsfarbe;
}

void darstellungsverlaufsfarben(int32_t i, int32_t &farbe, int32_t &farbe2)
{
    if (!nummer_gueltig(i))
        return;
    // Unlike darstellungsfarbe, this ignores export and symbol preview and blinking, sets no
    // flags, and greys on the sublayer rule whenever the layer or the sublayer differs from the
    // active one.
    if (hervorgehoben(i) && markierungaus != 1 && markierungsfarbmodus < 3) {
        farbe = markierungsfarbe_nach_modus(markierungsfarbmodus);
        farbe2 = farbe;
        return;
    }
    verlaufsfarben(i, farbe, farbe2);
    if ((ebenengrau == 1 || unterebenengrau == 1) && drucken_aktiv != 1) {
        uint8_t l = 1, u = 1;
        ebene(i, l);
        unterebene(i, u);
        bool grau = l != aktiveebene && ebenengrau == 1;
        if (zweite_unterebene_benannt(l) && unterebenengrau == 1 &&
            (l != aktiveebene || u != aktiveunterebene))
            grau = true;
        if (grau) {
            farbe = clSilver;
            farbe2 = clSilver;
        }
    }
}

// Texts and flowing texts.

void textposition(int32_t i, double &x, double &y, QString &textinhalt)
{
    if (const Ttextdaten *t = text(i)) {
        x = t->x;
        y = t->y;
        textinhalt = t->text;
    }
}

void textformat(int32_t i, QString &schrift, float &hoehe, float &textwert, float &winkel,
                uint8_t &fett, uint8_t &kursiv, uint8_t &unterstrichen, uint8_t &textbyte1,
                uint8_t &textbyte2, uint8_t &textbyte3)
{
    if (const Ttextdaten *t = text(i)) {
        schrift = t->schrift;
        hoehe = t->hoehe;
        textwert = t->textwert;
        winkel = t->winkel;
        fett = t->fett;
        kursiv = t->kursiv;
        unterstrichen = t->unterstrichen;
        textbyte1 = t->textbyte1;
        textbyte2 = t->textbyte2;
        textbyte3 = t->textbyte3;
    }
}

void textrahmen(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                double &y3, double &x4, double &y4)
{
    const Ttextdaten *t = text(i);
    if (!t)
        return;
    // Measured with a font ten times the element's size (× 1.38, the cell height of the
    // text height), then scaled back.
    const double hoehe = std::isfinite(t->hoehe) ? double(t->hoehe) : 0.0;
    // With Round, a height of 2.5 gives 3 × 10 = 30 pixels; the clamp keeps the size from 1 to
    // 1,000,000, and a non-finite height gives 1.
    const int64_t pixel = std::clamp<int64_t>(Round(hoehe * 1.38) * 10, 1, 1000000);
    QFont schrift(t->schrift);
    schrift.setPixelSize(int(pixel));
    schrift.setBold(t->fett != 0);
    schrift.setItalic(t->kursiv != 0);
    schrift.setUnderline(t->unterstrichen != 0);
    const QFontMetricsF masse(schrift);
    // Both measures are divided by 10 to undo the enlarged font, and the height also by 1.38 to
    // get back from the cell height to the text height.
    const double breite = masse.horizontalAdvance(t->text) / 10.0;
    const double texthoehe = masse.height() / 1.38 / 10.0;
    rahmen_ecken(t->x, t->y, t->winkel, breite, texthoehe, x1, y1, x2, y2, x3, y3, x4, y4);
}

namespace {

void zeilen_kopieren(const Tfliestextdaten &f, std::array<QString, 256> &zeilen,
                     std::array<QString, 256> &formatzeilen)
{
    // Lines are numbered from 1, slot 0 is unused, and at most 255 lines are copied.
    for (int k = 1; k <= f.zeilenzahl && k < 256; ++k) {
        zeilen[size_t(k)] = f.zeilen[size_t(k)];
        formatzeilen[size_t(k)] = f.formatzeilen[size_t(k)];
    }
}

} // namespace

// Copies the lines into textzeilen/textformatzeilen.
void fliesstextzeilen(int32_t i, double &x, double &y, uint8_t &zeilenzahl)
{
    if (const Tfliestextdaten *f = fliesstext(i)) {
        x = f->x;
        y = f->y;
        zeilenzahl = f->zeilenzahl;
        zeilen_kopieren(*f, textzeilen, textformatzeilen);
    }
}

// Same as fliesstextzeilen, but copies the lines into schreibzeilen/schreibformatzeilen.
void fliesstextzeilen_sichern(int32_t i, double &x, double &y, uint8_t &zeilenzahl)
{
    if (const Tfliestextdaten *f = fliesstext(i)) {
        x = f->x;
        y = f->y;
        zeilenzahl = f->zeilenzahl;
        zeilen_kopieren(*f, schreibzeilen, schreibformatzeilen);
    }
}

void fliesstextformat(int32_t i, QString &schrift, float &hoehe, float &boxbreite, float &winkel,
                      uint8_t &absatzformat, uint8_t &textverlauf, uint8_t &schattenrichtung,
                      uint8_t &schattengroesse, uint8_t &zeilenabstand)
{
    if (const Tfliestextdaten *f = fliesstext(i)) {
        schrift = f->schrift;
        hoehe = f->hoehe;
        boxbreite = f->boxbreite;
        winkel = f->winkel;
        absatzformat = f->absatzformat;
        textverlauf = f->textverlauf;
        schattenrichtung = f->schattenrichtung;
        schattengroesse = f->schattengroesse;
        // A stored spacing of 0 reads as 100.
        zeilenabstand = f->zeilenabstand == 0 ? 100 : f->zeilenabstand;
    }
}

void fliesstextformat_setzen(int32_t i, const QString &schrift, float hoehe, float boxbreite,
                             float winkel, uint8_t absatzformat, uint8_t textverlauf,
                             uint8_t schattenrichtung, uint8_t schattengroesse,
                             uint8_t zeilenabstand)
{
    if (Tfliestextdaten *f = fliesstext(i)) {
        f->schrift = schrift;
        f->hoehe = hoehe;
        f->boxbreite = boxbreite;
        f->winkel = winkel;
        f->absatzformat = absatzformat;
        f->textverlauf = textverlauf;
        f->schattenrichtung = schattenrichtung;
        f->schattengroesse = schattengroesse;
        f->zeilenabstand = zeilenabstand;
    }
}

void fliesstext_setzen(int32_t i, const QString &schrift, double x, double y, float breite,
                       float hoehe, float winkel, uint8_t zeilenzahl, uint8_t absatzformat,
                       int32_t farbe, int32_t farbe2, uint8_t textverlauf,
                       uint8_t schattenrichtung, uint8_t schattengroesse,
                       uint8_t zeilenabstand)
{
    ++ausdehnungsstand;
    Tfliestextdaten *f = fliesstext(i);
    if (!f)
        return;
    // Position values are multiplied by pixelgroesse, the inverse of the division by pixelgroesse
    // used for the redraw box.
    f->x = x * pixelgroesse;
    f->y = y * pixelgroesse;
    // Lines come from textzeilen/textformatzeilen and are capped at 255.
    for (int k = 1; k <= zeilenzahl && k < 256; ++k) {
        f->zeilen[size_t(k)] = textzeilen[size_t(k)];
        f->formatzeilen[size_t(k)] = textformatzeilen[size_t(k)];
    }
    f->zeilenzahl = zeilenzahl;
    // The box width is kept as an absolute value, while breite keeps its sign.
    f->boxbreite = std::fabs(breite);
    f->breite = breite;
    f->schrift = schrift;
    f->hoehe = hoehe;
    f->winkel = winkel;
    f->absatzformat = absatzformat;
    f->farbe = farbe;
    f->farbe2 = farbe2;
    f->textverlauf = textverlauf;
    f->schattenrichtung = schattenrichtung;
    f->schattengroesse = schattengroesse;
    f->zeilenabstand = zeilenabstand;
    // Marks the drawing as changed, which the other setters here do not do.
    zeichnunggeaendert = 1;
}

void fliesstextbreite_setzen(int32_t i, float breite)
{
    if (Tfliestextdaten *f = fliesstext(i))
        f->boxbreite = breite;
}

void fliesstextbreiten_setzen(int32_t i, float breite)
{
    if (Tfliestextdaten *f = fliesstext(i)) {
        f->boxbreite = std::fabs(breite);
        f->breite = breite;
    }
}

void fliesstextformatzeilen_setzen(int32_t i)
{
    Tfliestextdaten *f = fliesstext(i);
    if (!f)
        return;
    // Each format line is cut or padded with '0' to the length of its text line: the text "Hallo"
    // with format "12" gets "12000".
    for (int k = 1; k <= f->zeilenzahl && k < 256; ++k) {
        const qsizetype laenge = f->zeilen[size_t(k)].size();
        QString format = textformatzeilen[size_t(k)].left(laenge);
        if (format.size() < laenge)
            format += QString(laenge - format.size(), QLatin1Char('0'));
        f->formatzeilen[size_t(k)] = format;
    }
}

void fliesstextrahmen(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                      double &y3, double &x4, double &y4)
{
    const Tfliestextdaten *f = fliesstext(i);
    if (!f)
        return;
    // Line height scaled by 20, the same factor by which w and hb are divided again below.
    const double h = double(f->hoehe) * 1.38 * 20.0;
    double w = f->boxbreite;
    // A text that is only a placeholder is as wide as what it shows.
    if (f->zeilenzahl >= 1) {
        // Rows 0 to 48 of the drawing info are searched for a code equal to the first line.
        for (int zeile = 0; zeile <= 48; ++zeile) {
            const QString code = zeichnungsinfo_zelle(zeile, 0);
            if (code.isEmpty() || f->zeilen[1] != code)
                continue;
            QString gezeigt = code;
            if (platzhalteranzeigen == 1)
                gezeigt = zeile == 34 ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))
                                      : zeichnungsinfo_zelle(zeile, 1);
            // For height 10 and 10 shown characters, h is 276 and w is 10 × 276 × 0.6 / 20 = 82.8.
            w = double(gezeigt.size()) * h * 0.6 / 20.0;
            break;
        }
    }
    const double abstand = f->zeilenabstand == 0 ? 100.0 : double(f->zeilenabstand);
    // For height 10, 3 lines and spacing 100, hb is 13.8 × 1.1 × 3 = 45.54.
    const double hb = h * 1.1 * double(f->zeilenzahl) / 100.0 * abstand / 20.0;
    rahmen_ecken(f->x, f->y, f->winkel, w, hb, x1, y1, x2, y2, x3, y3, x4, y4);
    // Side results for the element dialogs: the line spacing and the text flow.
    elementtextprozent = int32_t(abstand);
    elementtextoption3 = f->textverlauf;
}

// Bitmaps and metafiles.

namespace {

// The picture of a bitmap element, decoded once and then taken from the cache.
QImage bitmap_bild_lesen(Tbitmapdaten &b, bool nur_gueltige_cachen)
{
    // A valid cache is returned without decoding the stored data again.
    if (b.bildcachegueltig == 1)
        return b.bildcache;
    QImage bild = bild_aus_daten(b.bilddaten);
    // With nur_gueltige_cachen false, even an empty decode result is cached, so a failed decode is
    // not retried until the picture is replaced.
    if (!nur_gueltige_cachen || (bild.width() > 0 && bild.height() > 0)) {
        b.bildcache = bild;
        b.bildcachegueltig = 1;
    }
    return bild;
}

} // namespace

void bitmapdaten(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                 double &y3, QImage &bild, uint8_t &transparent)
{
    Tbitmapdaten *b = bitmap(i);
    if (!b)
        return;
    x1 = b->x1; y1 = b->y1; x2 = b->x2; y2 = b->y2; x3 = b->x3; y3 = b->y3;
    transparent = b->transparent;
    // Caches whatever the decode returns.
    bild = bitmap_bild_lesen(*b, false);
}

void bitmapbild(int32_t i, QImage &bild, uint8_t &transparent)
{
    Tbitmapdaten *b = bitmap(i);
    if (!b)
        return;
    transparent = b->transparent;
    // Caches only a picture that has a non-empty size.
    bild = bitmap_bild_lesen(*b, true);
}

void bitmapstrom(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                 double &y3, QByteArray &strom, uint8_t &transparent)
{
    const Tbitmapdaten *b = bitmap(i);
    if (!b)
        return;
    x1 = b->x1; y1 = b->y1; x2 = b->x2; y2 = b->y2; x3 = b->x3; y3 = b->y3;
    transparent = b->transparent;
    // Hands out the stored encoded bytes, not the decoded picture.
    strom = QByteArray(b->bilddaten.constData(), b->bilddaten.size());
}

void bitmapmaskenstrom(int32_t i, QByteArray &strom, uint8_t &vorhanden)
{
    if (const Tbitmapdaten *b = bitmap(i)) {
        vorhanden = b->maskevorhanden;
        strom = QByteArray(b->maske.constData(), b->maske.size());
    }
}

bool bitmapmaske_vorhanden(int32_t i)
{
    const Tbitmapdaten *b = bitmap(i);
    return b && b->maskevorhanden == 1;
}

void bitmapmaske(int32_t i, QImage &maske)
{
    // Bounded like the picture: a crafted mask must not exhaust the memory.
    if (const Tbitmapdaten *b = bitmap(i))
        maske = bild_aus_daten(b->maske);
}

void bitmapbild_setzen(int32_t i, QImage bild)
{
    if (Tbitmapdaten *b = bitmap(i)) {
        // The stored data is re-encoded as PNG, and the cache is reset so the next read decodes
        // the new data.
        b->bilddaten = bild_als_png(bild, 9);
        b->bildcache = QImage();
        b->bildcachegueltig = 0;
    }
}

void bitmapmaske_setzen(int32_t i, const QImage *maske)
{
    Tbitmapdaten *b = bitmap(i);
    if (!b)
        return;
    // Setting a mask also switches on transparency; a null mask switches both flags off but keeps
    // the old mask bytes.
    if (maske) {
        b->maske = bild_als_bmp(*maske);
        b->maskevorhanden = 1;
        b->transparent = 1;
    } else {
        b->maskevorhanden = 0;
        b->transparent = 0;
    }
}

void bitmaptransparenz_setzen(int32_t i, uint8_t wert)
{
    if (Tbitmapdaten *b = bitmap(i))
        b->transparent = wert;
}

void metafiledaten(int32_t i, double &x1, double &y1, double &x2, double &y2, double &x3,
                   double &y3, QByteArray &bild)
{
    if (const Tmetafiledaten *m = metafile(i)) {
        x1 = m->x1; y1 = m->y1; x2 = m->x2; y2 = m->y2; x3 = m->x3; y3 = m->y3;
        bild = m->metafiledaten;
    }
}

// Groups.

void gruppenname_lesen(int32_t i, QString &name)
{
    if (const tgruppendaten *g = gruppe(i))
        name = g->name;
}

void gruppenname_setzen(int32_t i, const QString &name)
{
    ++zeichnungsstand;
    if (tgruppendaten *g = gruppe(i))
        g->name = name;
}

// Walks the group begin and end markers and tracks the nesting depth. Returns true when a selected
// element lies inside a top-level group whose begin marker is not selected: begin (not selected),
// line (selected), end gives true.
bool gruppenteil_ausgewaehlt()
{
    int32_t tiefe = 0;
    bool anfang_gewaehlt = false;
    for (int32_t k = 1; k <= objektanzahl; ++k) {
        if (!objekt_lebt(k))
            continue;
        const TObjektart a = objektarten[size_t(k)];
        if (a == art_gruppenanfang) {
            // Only the outermost begin marker decides; selections of nested begin markers are
            // ignored.
            if (tiefe == 0)
                anfang_gewaehlt = auswahlmarken[size_t(k)] == 1;
            ++tiefe;
        } else if (a == art_gruppenende) {
            // Surplus end markers are ignored, so the depth never goes below 0.
            if (tiefe > 0)
                --tiefe;
        } else if (tiefe > 0 && !anfang_gewaehlt && auswahlmarken[size_t(k)] == 1) {
            return true;
        }
    }
    return false;
}

void objekt_verschieben(int32_t i, double dx, double dy)
{
    // Shifts every point that objektpunkte_besuchen hands to the visitor by dx and dy.
    objektpunkte_besuchen(i, [&](double &x, double &y) {
        x += dx;
        y += dy;
    });
}

// After layer l is removed, every record above it moves down by one: with l = 3, layer 5 becomes 4
// and layer 3 stays 3.
void ebenennummern_nachruecken(uint8_t l)
{
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
        datensatz_anwenden(i, [&](auto &d) {
            if (d.ebene > l)
                --d.ebene;
        });
    ++zeichnungsstand;
}

void unterebenennummern_nachruecken(uint8_t s)
{
    // To the last entry, dead ones too, as the layers are renumbered.
    for (int32_t i = 1; i <= objektanzahlgesamt; ++i)
        datensatz_anwenden(i, [&](auto &d) {
            // Only sublayers of the active layer are renumbered; those of other layers keep their
            // numbers.
            if (d.ebene == aktiveebene && d.unterebene > s)
                --d.unterebene;
        });
    ++zeichnungsstand;
}
