/*
 * Renders elements of the store onto a canvas. objekte_zeichnen checks the pixel size and packs
 * the transform and culling window into a Lauf. It prepares pen pixel widths and, where
 * transparency may be needed, a scratch bitmap. It then picks the elements to visit: spatial index
 * candidates, every number in the range, or one element. For each visible element,
 * element_zeichnen dispatches by kind. The handlers convert drawing positions to device pixels,
 * cull against the window, read fill attributes into one shared buffer and pass them on, partly
 * through the replaceable zeichenroutinen table. Many globals are written per element as side
 * channels for those routines and keep their last values after the render.
 */
#include "render/renderer.h"

#include "render/waehlbarkeit.h"
#include "kernel/auswahlzustand.h"

#include "kernel/ansicht.h"
#include "kernel/anzeigeoptionen.h"
#include "kernel/bemassungslesen.h"
#include "kernel/bildaufbau.h"
#include "kernel/clipping.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/global.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/raumindex.h"
#include "kernel/stifte.h"
#include "kernel/treffer.h"
#include "platform/dienste.h"
#include "platform/rundung.h"
#include "render/textbearbeitung.h"
#include "render/bemassung.h"
#include "render/bitmaps.h"
#include "render/boegen.h"
#include "render/druckzustand.h"
#include "render/fliesstext.h"
#include "render/fuellung.h"
#include "render/kurven.h"
#include "render/linienenden.h"
#include "render/musterlinien.h"
#include "render/sichtbarkeit.h"
#include "kernel/sichtbarkeitsschalter.h"
#include "view/overlays.h"

#include <algorithm>
#include <cmath>

TZeichenziele zeichenziele;
// Aggregate initialisation is positional, so this order must match the field order of
// TZeichenroutinen exactly.
const TZeichenroutinen standardzeichenroutinen = {
    fuellung_zeichnen, verlauf_zeichnen, verlauf_einblenden, bemassung_zeichnen,
    bitmap_zeichnen,   metafile_zeichnen, fliesstext_zeichnen,
};
// Starts as a copy of the standard table; assigning standardzeichenroutinen back undoes any
// replacement.
TZeichenroutinen zeichenroutinen = standardzeichenroutinen;

// Index 0 is pen 0, fixed at 1 pixel (3 for PDF printing); indices 1 to 24 follow stiftbreiten and
// are recomputed at the start of every render.
std::array<int32_t, 25> stiftpixelbreiten{};
double zeichenpixelgroesse = 0;
int32_t schraffurvorschaubreite = 0, schraffurvorschauhoehe = 0;
uint8_t schraffurlistenvorschau = 0;
double schraffurteiler = 1;
double elementmassstab = 0;
int32_t gruppentiefe = 0;
uint8_t gruppesichtbar = 0;
TBitmap *transparenzpuffer = nullptr;
uint16_t aktuelletexturnummer = 0;
int16_t elementtexturdrehung = 0;
uint8_t elementtexturgroesse = 100;
float elementschraffurdrehung = 0;
double fliesstextpositionx = 0, fliesstextpositiony = 0;
int32_t gezeichneteobjekte = 0;
uint8_t elementverlaufhls = 0, elementverlaufgegenuhrzeiger = 0;

// Classifies by pointer identity in a fixed order, so a canvas entered under two roles gets the
// first matching one. Null and unregistered canvases both give sonstige.
TZeichenziel zeichenziel(const TCanvas *c)
{
    if (!c)
        return TZeichenziel::sonstige;
    const TZeichenziele &z = zeichenziele;
    if (c == z.bildpuffer) return TZeichenziel::bildpuffer;
    if (c == z.zeichenflaeche) return TZeichenziel::zeichenflaeche;
    if (c == z.drucker) return TZeichenziel::drucker;
    if (c == z.vorschaubild) return TZeichenziel::vorschaubild;
    if (c == z.symbolbild) return TZeichenziel::symbolbild;
    if (c == z.metafile) return TZeichenziel::metafile;
    if (c == z.multiimage) return TZeichenziel::multiimage;
    if (c == z.uebersichtpuffer) return TZeichenziel::uebersichtpuffer;
    return TZeichenziel::sonstige;
}

bool bildschirmziel(const TCanvas *c)
{
    const TZeichenziel z = zeichenziel(c);
    return z == TZeichenziel::bildpuffer || z == TZeichenziel::zeichenflaeche;
}

namespace {

// The values of one render that the drawing of each element needs.
struct Lauf {
    TCanvas &c;
    TZeichenziel ziel;
    bool bildschirm;
    // ox and oy are the drawing position of the target's top-left corner; ps is drawing units per
    // device pixel and is positive, which objekte_zeichnen ensures.
    double ox, oy, ps;
    int32_t links, oben, rechts, unten; // culling window
    // The area that endless construction lines are clipped to, from (0,0).
    int32_t clipbreite, cliphoehe;
    // Dimension scale used when the element's layer has none of its own.
    double massstab;

    // Drawing to device: with ox = 100 and ps = 0.5, w = 150 maps to (150 − 100) ÷ 0.5 = 100
    // pixels.
    double x(double w) const { return (w - ox) / ps; }
    double y(double w) const { return (w - oy) / ps; }
};

// The fill attributes of the closed shape being drawn.
struct Fuellung {
    // Cleared before each element; keine_fuellung leaves it empty.
    QString schraffur;
    // 1 asks for an outline in the outline colour as well; with two-pass styles it is drawn in a
    // pass of its own.
    uint8_t mitrand = 0;
    int32_t randfarbe = 0;
    uint8_t transparenz = 0;
};

// Kept between elements, so that reading the hatch name allocates nothing.
Fuellung &fuellpuffer()
{
    // One instance for the whole program: each call of fuellung_lesen or keine_fuellung overwrites
    // what the previous one returned. Each handler finishes with the reference before it reads
    // another element.
    static Fuellung f;
    return f;
}

TBitmap &kratzbitmap()
{
    // Resized by kratzbitmap_anlegen; transparenzpuffer points here only while a render runs.
    static TBitmap b(1, 1, pf24bit);
    return b;
}

bool hervorgehoben(int32_t i)
{
    // Selected, or partly marked while a frame exists; then vetoed by colour mode 3, marks
    // switched off, an export in progress or the symbol preview. fuellung_lesen skips textures for
    // such elements.
    const bool markiert = auswahlmarke(i) == 1 || (teilmarke(i) == 1 && rahmenvorhanden == 1);
    return markiert && markierungsfarbmodus != 3 && markierungaus != 1 && exportieren_aktiv != 1 &&
           symbolvorschauzeichnen != 1;
}

uint8_t wirksame_transparenz(const Lauf &l, int32_t i, uint8_t t)
{
    // Metafiles and a switched-off transparency display always get opaque fills.
    if (l.ziel == TZeichenziel::metafile || transparenzanzeige == 0)
        return 0;
    // On screen, a selected element is drawn opaque while the mark colour mode is below 3.
    if (l.bildschirm && auswahlmarke(i) == 1 && markierungsfarbmodus < 3)
        return 0;
    return t;
}

int32_t elementfarbe(const Lauf &l, int32_t i)
{
    int32_t farbe = 0;
    // Screen targets take the display colour, every other target the stored object colour.
    if (l.bildschirm)
        darstellungsfarbe(i, farbe);
    else
        objektfarbe(i, farbe);
    return farbe;
}

// Hatch, outline, transparency and texture of a closed shape.
Fuellung &fuellung_lesen(const Lauf &l, int32_t i)
{
    Fuellung &f = fuellpuffer();
    f.schraffur.clear();
    schraffurname(i, f.schraffur);
    // Writes the global hatch rotation as a side channel for the fill routines rather than into
    // the Fuellung.
    schraffurdrehung(i, elementschraffurdrehung);
    f.mitrand = 0;
    rand(i, f.mitrand);
    f.randfarbe = 0;
    darstellungsfuellfarbe(i, f.randfarbe);
    uint8_t t = 0;
    transparenz(i, t);
    f.transparenz = wirksame_transparenz(l, i, t);
    // Reset first so that an element without a texture, or a highlighted one, never inherits the
    // previous shape's texture.
    aktuelletexturnummer = 0;
    if (texturenanzeigen == 1 && !hervorgehoben(i)) {
        int16_t nummer = 0, drehung = 0;
        uint8_t groesse = 100;
        textur(i, nummer, groesse, drehung);
        // A negative texture number counts as none: −3 becomes 0.
        aktuelletexturnummer = uint16_t(std::max<int16_t>(nummer, 0));
        elementtexturdrehung = drehung;
        elementtexturgroesse = groesse;
    }
    return f;
}

// Open shapes of kinds 2, 4, 5 carry no fill; 4 and 5 keep their transparency byte.
Fuellung &keine_fuellung(const Lauf &l, int32_t i, bool mittransparenz)
{
    Fuellung &f = fuellpuffer();
    f.schraffur.clear();
    f.mitrand = 0;
    f.randfarbe = 0;
    f.transparenz = 0;
    // Arcs pass false and stay opaque; Béziers and splines keep their transparency byte.
    if (mittransparenz) {
        uint8_t t = 0;
        transparenz(i, t);
        f.transparenz = wirksame_transparenz(l, i, t);
    }
    return f;
}

// One pass for styles −1 and −101 or when no outline is wanted. Otherwise two passes: for example,
// stil −3 with mitrand 1 fills with mitrand 0, then draws the outline with style 3 in randfarbe.
bool einmal_zeichnen(int16_t stil, const Fuellung &f) { return stil == -1 || stil == -101 || f.mitrand == 0; }

// Converts the first n entries of the global point lists in place, so they must already hold the
// element's n points in drawing units.
void punkte_umrechnen(const Lauf &l, int32_t n)
{
    for (int32_t k = 0; k < n; ++k) {
        punktlistex[size_t(k)] = l.x(punktlistex[size_t(k)]);
        punktlistey[size_t(k)] = l.y(punktlistey[size_t(k)]);
    }
}

// The fallback for a line whose record is missing; reads every attribute through the accessors.
void linie(const Lauf &l, int32_t i, uint8_t stift, int16_t stil, int32_t farbe)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    letzterlinienanfang = 0;
    letzteslinienende = 0;
    linienpunkte(i, x1, y1, x2, y2);
    x1 = l.x(x1), y1 = l.y(y1), x2 = l.x(x2), y2 = l.y(y2);
    // Styles 60–69 are endless: clipped to the clip rectangle, drawn with pen 0 and never culled.
    if (stil >= 60 && stil <= 69) {
        rechteckschnittpunkte(x1, y1, x2, y2, 0, 0, l.clipbreite, l.cliphoehe);
        musterlinie_zeichnen(l.c, 0, x1, y1, x2, y2, stil, farbe);
        return;
    }
    // The printer draws every line regardless of the window.
    if (l.ziel != TZeichenziel::drucker &&
        !strecke_sichtbar(l.links, l.oben, l.rechts, l.unten, x1, y1, x2, y2))
        return;
    const uint8_t anfang = letzterlinienanfang, ende = letzteslinienende;
    musterlinie_zeichnen(l.c, stift, x1, y1, x2, y2, stil, farbe);
    if (anfang != 0 || ende != 0)
        linienenden_zeichnen(l.c, stift, x1, y1, x2, y2, anfang, ende, farbe);
}

void bogen(const Lauf &l, int32_t i, uint8_t stift, int16_t stil, int32_t farbe)
{
    double mx = 0, my = 0, rx = 0, ry = 0;
    float start = 0, ende = 0, drehung = 0;
    bogendaten(i, mx, my, rx, ry, start, ende, drehung);
    const double cx = l.x(mx), cy = l.y(my);
    // Only the centre is shifted by the origin; radii are lengths and are just scaled.
    rx /= l.ps;
    ry /= l.ps;
    if (!kreis_sichtbar(l.links, l.oben, l.rechts, l.unten, cx, cy, rx, ry))
        return;
    // A negative style marks a closed, filled arc.
    const Fuellung &f = stil < 0 ? fuellung_lesen(l, i) : keine_fuellung(l, i, false);
    if (einmal_zeichnen(stil, f)) {
        bogen_zeichnen(l.c, stift, cx, cy, rx, ry, start, ende, drehung, stil, farbe, f.schraffur,
                       f.mitrand, f.randfarbe, f.transparenz);
        return;
    }
    bogen_zeichnen(l.c, stift, cx, cy, rx, ry, start, ende, drehung, stil, farbe, f.schraffur, 0,
                   f.randfarbe, f.transparenz);
    if (f.mitrand == 1)
        bogen_zeichnen(l.c, stift, cx, cy, rx, ry, start, ende, drehung, int16_t(-stil),
                       f.randfarbe, QString(), 0, f.randfarbe, f.transparenz);
}

// Joins consecutive points only, n − 1 segments; fewer than two points draw nothing.
void kanten(const Lauf &l, int32_t n, uint8_t stift, int16_t stil, int32_t farbe)
{
    for (int32_t k = 0; k + 1 < n; ++k)
        musterlinie_zeichnen(l.c, stift, punktlistex[size_t(k)], punktlistey[size_t(k)],
                             punktlistex[size_t(k + 1)], punktlistey[size_t(k + 1)], stil, farbe);
}

void polygon(const Lauf &l, int32_t i, uint8_t stift, int16_t stil, int32_t farbe)
{
    uint16_t n = 0;
    polygonpunkte(i, n);
    // The fill routine reads the point count from this global, not from an argument alone.
    punktanzahl = n;
    punkte_umrechnen(l, n);
    if (!polygon_sichtbar(n, l.links, l.oben, l.rechts, l.unten))
        return;
    // A non-negative style draws the outline only, with no fill attributes read.
    if (stil >= 0) {
        kanten(l, n, stift, stil, farbe);
        return;
    }
    const Fuellung &f = fuellung_lesen(l, i);
    auto fuellen = [&](uint8_t mitrand) {
        zeichenroutinen.fuellung_zeichnen(l.c, n, stift, stil, farbe, f.schraffur, mitrand,
                                          f.randfarbe, f.transparenz);
    };
    if (einmal_zeichnen(stil, f)) {
        fuellen(f.mitrand);
        return;
    }
    fuellen(0);
    if (f.mitrand == 1) {
        // The fill may have clipped the point list; the outline takes the element's points.
        polygonpunkte(i, n);
        punkte_umrechnen(l, n);
        kanten(l, n, stift, int16_t(-stil), f.randfarbe);
    }
}

void bezier(const Lauf &l, int32_t i, uint8_t stift, int16_t stil, int32_t farbe)
{
    double p[8] = {};
    // Four points, start, two controls and end, stored as x/y pairs in p.
    bezierpunkte(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    for (int k = 0; k < 8; k += 2) {
        p[k] = l.x(p[k]);
        p[k + 1] = l.y(p[k + 1]);
    }
    if (!bezier_sichtbar(l.links, l.oben, l.rechts, l.unten, p[0], p[1], p[2], p[3], p[4], p[5],
                         p[6], p[7]))
        return;
    const Fuellung &f = stil < 0 ? fuellung_lesen(l, i) : keine_fuellung(l, i, true);
    if (einmal_zeichnen(stil, f)) {
        bezier_zeichnen(l.c, stift, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], stil, farbe,
                        f.schraffur, f.mitrand, f.randfarbe, f.transparenz);
        return;
    }
    bezier_zeichnen(l.c, stift, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], stil, farbe,
                    f.schraffur, 0, f.randfarbe, f.transparenz);
    if (f.mitrand == 1)
        bezier_zeichnen(l.c, stift, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7],
                        int16_t(-stil), f.randfarbe, QString(), 0, f.randfarbe, f.transparenz);
}

void spline(const Lauf &l, int32_t i, uint8_t stift, int16_t stil, int32_t farbe)
{
    uint16_t n = 0;
    uint8_t art = 0;
    // Loads the control points into the global point lists; punktliste_zeichnen interprets them
    // according to art.
    polygonpunkte_laden(i, n);
    splineart(i, art);
    punkte_umrechnen(l, n);
    if (!polygon_sichtbar(n, l.links, l.oben, l.rechts, l.unten))
        return;
    const Fuellung &f = stil < 0 ? fuellung_lesen(l, i) : keine_fuellung(l, i, true);
    if (einmal_zeichnen(stil, f)) {
        punktliste_zeichnen(l.c, n, 3, stift, stil, farbe, f.schraffur, f.mitrand, f.randfarbe,
                            f.transparenz, art);
        return;
    }
    punktliste_zeichnen(l.c, n, 3, stift, stil, farbe, f.schraffur, 0, f.randfarbe,
                        f.transparenz, art);
    if (f.mitrand == 1) {
        // The fill pass left its flattened outline in the point list; the outline pass
        // starts again from the control points.
        polygonpunkte_laden(i, n);
        punkte_umrechnen(l, n);
        punktliste_zeichnen(l.c, n, 3, stift, int16_t(-stil), f.randfarbe, QString(), 0,
                            f.randfarbe, f.transparenz, art);
    }
}

void verlauf(const Lauf &l, int32_t i)
{
    uint16_t n = 0;
    polygonpunkte(i, n);
    punktanzahl = n;
    // Gradients carry no texture.
    aktuelletexturnummer = 0;
    punkte_umrechnen(l, n);
    if (!polygon_sichtbar(n, l.links, l.oben, l.rechts, l.unten))
        return;
    int32_t a = 0, b = 0;
    if (l.bildschirm)
        darstellungsverlaufsfarben(i, a, b);
    else
        verlaufsfarben(i, a, b);
    uint8_t art = 0;
    // Also writes the HLS and counter-clockwise flags into their globals for the gradient
    // routines.
    verlaufsoptionen(i, art, elementverlaufhls, elementverlaufgegenuhrzeiger);
    uint8_t t = 0;
    transparenz(i, t);
    t = wirksame_transparenz(l, i, t);
    uint16_t n2 = 0;
    // Only kind 7 uses a second point count; for every other kind n2 stays 0.
    if (art == 7)
        polygonpunktzahl2(i, n2);
    // Any remaining transparency sends every gradient kind to the blending routine, whose count
    // arguments come in the order (n2, n).
    if (t != 0) {
        punktanzahl2 = n2;
        zeichenroutinen.verlauf_einblenden(l.c, art, t, a, b, n2, n);
        return;
    }
    // Opaque gradients of kind 0 or above 7 draw nothing.
    if (art >= 1 && art <= 7) {
        punktanzahl2 = n2;
        zeichenroutinen.verlauf_zeichnen(l.c, art, n, n2, a, b);
    }
}

void bemassung(const Lauf &l, int32_t i)
{
    uint8_t e = 1;
    ebene(i, e);
    // The layer's scale, falling back to the render's scale when the layer's is 0.
    double massstab = ebenenmassstaebe[ebene_gueltig(e)];
    if (massstab == 0)
        massstab = l.massstab;
    double p[8] = {};
    uint8_t unterart = 0;
    // A dimension that cannot be read is skipped.
    if (!bemassung_lesen(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], unterart))
        return;
    uint8_t stift_ = 0;
    stift(i, stift_);
    // Pen width in drawing units: a stiftbreiten value of 5000 gives 0.5.
    linienbreite = double(stiftbreiten[size_t(stift_gueltig(stift_))]) / 10000.0;
    for (int k = 0; k < 8; k += 2) {
        // For subkind 10 the fourth pair is a length, not a position: it is only scaled, so 50 at
        // ps = 0.5 becomes 100.
        if (k == 6 && unterart == 10) {
            p[k] /= l.ps;
            p[k + 1] /= l.ps;
        } else {
            p[k] = l.x(p[k]);
            p[k + 1] = l.y(p[k + 1]);
        }
    }
    if (bemassung_ausserhalb(i, unterart, p, l.ps, l.links, l.oben, l.rechts, l.unten))
        return;
    zeichenroutinen.bemassung_zeichnen(l.c, i, unterart, p, uint8_t(stift_gueltig(stift_)),
                                       elementfarbe(l, i), massstab, l.ps);
}

void bild(const Lauf &l, int32_t i, TObjektart art)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    if (art == art_metafile)
        metafileecken(i, x1, y1, x2, y2, x3, y3);
    else
        bitmapecken(i, x1, y1, x2, y2, x3, y3);
    x1 = l.x(x1), y1 = l.y(y1), x2 = l.x(x2), y2 = l.y(y2), x3 = l.x(x3), y3 = l.y(y3);
    // Completes the parallelogram: corner 4 = corner 2 − corner 1 + corner 3. With (0,0), (10,0)
    // and (0,5) it gives (10,5).
    const double x4 = x2 - x1 + x3, y4 = y2 - y1 + y3;
    if (viereck_ausserhalb(1, l.links, l.oben, l.rechts, l.unten, x1, y1, x2, y2, x3, y3, x4, y4))
        return;
    // Metafiles draw from their stored data; bitmaps and area fills take the bitmap path.
    if (art == art_metafile) {
        double a1, b1, a2, b2, a3, b3;
        QByteArray daten;
        metafiledaten(i, a1, b1, a2, b2, a3, b3, daten);
        zeichenroutinen.metafile_zeichnen(l.c, i, x1, y1, x2, y2, x3, y3, daten);
        return;
    }
    QImage b;
    uint8_t transparent = 0;
    bitmapbild(i, b, transparent);
    // The automatic transparent colour: the bottom-left pixel.
    const TColor transparentfarbe =
        b.isNull() ? clWhite : qrgb_zu_farbe(b.pixel(0, b.height() - 1));
    zeichenroutinen.bitmap_zeichnen(l.c, i, x1, y1, x2, y2, x3, y3, b, transparent, transparentfarbe);
}

void fliesstext(const Lauf &l, int32_t i)
{
    // The text being edited in the text input is not drawn, so only the editor shows it.
    if (i == textobjekt && texteingabeaktiv == 1)
        return;
    int32_t a = 0, b = 0;
    if (l.bildschirm)
        darstellungsverlaufsfarben(i, a, b);
    else
        verlaufsfarben(i, a, b);
    // Static so the font name's buffer is reused between elements.
    static QString schrift;
    float hoehe = 0, breite = 0, winkel = 0;
    uint8_t absatz = 0, verlauf_ = 0, schattenrichtung = 0, schattengroesse = 0, abstand = 100;
    fliesstextformat(i, schrift, hoehe, breite, winkel, absatz, verlauf_, schattenrichtung,
                     schattengroesse, abstand);
    // Spacing and shadow options go to globals that the flowing text routine reads.
    elementtextprozent = abstand;
    elementtextoption1 = schattenrichtung;
    elementtextoption2 = schattengroesse;
    elementtextoption3 = verlauf_;
    double x = 0, y = 0;
    uint8_t zeilen = 0;
    fliesstextzeilen(i, x, y, zeilen);
    double r[8] = {};
    fliesstextrahmen(i, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
    // Kept in drawing units, unlike every value passed to the routine below.
    fliesstextpositionx = x;
    fliesstextpositiony = y;
    for (int k = 0; k < 8; k += 2) {
        r[k] = l.x(r[k]);
        r[k + 1] = l.y(r[k + 1]);
    }
    // The anchor and frame are converted as positions; the width and font height are divided by ps
    // only; the angle passes unchanged.
    zeichenroutinen.fliesstext_zeichnen(l.c, zeilen, l.x(x), l.y(y), r, breite / l.ps, absatz,
                                        schrift, float(hoehe / l.ps), winkel, a, b, verlauf_);
}

// A straight line from its record, read once: the culling test before any other attribute,
// so that a line outside the window costs one record read; then what stift, objektlinienstil
// and linienpunkte would read of it (no style renumbering happens while a render runs).
// Endless construction lines and the printer skip the culling test: they draw always.
void strecke(const Lauf &l, int32_t i, const Tliniendaten &d)
{
    const int16_t stil = d.linienstil;
    const bool endlos = stil >= 60 && stil <= 69;
    double x1 = l.x(d.x1), y1 = l.y(d.y1), x2 = l.x(d.x2), y2 = l.y(d.y2);
    const bool pruefen = !endlos && l.ziel != TZeichenziel::drucker;
    if (pruefen && !strecke_sichtbar(l.links, l.oben, l.rechts, l.unten, x1, y1, x2, y2)) {
        // A culled line still leaves its end markers in these globals, just as a drawn one does.
        letzterlinienanfang = d.linienanfang;
        letzteslinienende = d.linienende;
        return;
    }
    const int32_t farbe = elementfarbe(l, i);
    // Clamps the stored pen to a valid index before it indexes pen tables.
    const uint8_t stift_ = uint8_t(stift_gueltig(uint8_t(d.stift)));
    const uint8_t anfang = d.linienanfang, ende = d.linienende;
    letzterlinienanfang = anfang;
    letzteslinienende = ende;
    if (endlos) {
        rechteckschnittpunkte(x1, y1, x2, y2, 0, 0, l.clipbreite, l.cliphoehe);
        musterlinie_zeichnen(l.c, 0, x1, y1, x2, y2, stil, farbe);
        return;
    }
    musterlinie_zeichnen(l.c, stift_, x1, y1, x2, y2, stil, farbe);
    if (anfang != 0 || ende != 0)
        linienenden_zeichnen(l.c, stift_, x1, y1, x2, y2, anfang, ende, farbe);
}

void element_zeichnen(const Lauf &l, int32_t i)
{
    const TObjektart art = objektart(i);
    // Clears a texture left by the previous element before any kind is drawn.
    aktuelletexturnummer = 0;
    if (art == art_linie || art == art_mauerkante || art == art_linie14) {
        // Fast path: the line record is found through the element's record number. Kind linie14 is
        // drawn only while hatches are shown.
        if (const Tliniendaten *d = linienliste[datensatznummern[size_t(i)]]) {
            elementmassstab = ebenenmassstaebe[ebene_gueltig(d->ebene)];
            if (art != art_linie14 || schraffurenanzeigen == 1)
                strecke(l, i, *d);
            return;
        }
    }
    uint8_t e = 1;
    ebene(i, e);
    // Stored for hatches whose spacing depends on the layer scale.
    elementmassstab = ebenenmassstaebe[ebene_gueltig(e)];
    switch (art) {
    case art_linie:
    case art_mauerkante:
    case art_linie14:
        if (art == art_linie14 && schraffurenanzeigen != 1)
            return;
        [[fallthrough]]; // a line without its record
    case art_bogen:
    case art_polygon:
    case art_bezier:
    case art_spline: {
        const int32_t farbe = elementfarbe(l, i);
        uint8_t stift_ = 0;
        stift(i, stift_);
        stift_ = uint8_t(stift_gueltig(stift_));
        int16_t stil = 0;
        objektlinienstil(i, stil);
        switch (art) {
        case art_bogen: bogen(l, i, stift_, stil, farbe); break;
        case art_polygon: polygon(l, i, stift_, stil, farbe); break;
        case art_bezier: bezier(l, i, stift_, stil, farbe); break;
        case art_spline: spline(l, i, stift_, stil, farbe); break;
        default: linie(l, i, stift_, stil, farbe); break;
        }
        break;
    }
    case art_verlauf: verlauf(l, i); break;
    case art_bemassung: bemassung(l, i); break;
    case art_bitmap:
    case art_flaechenfuellung:
    case art_metafile: bild(l, i, art); break;
    case art_fliesstext: fliesstext(l, i); break;
    default: break; // texts (kind 10), group markers, wall lines, kind 15: nothing
    }
}

void stiftbreiten_berechnen(double ps)
{
    stiftpixelbreiten[0] = pdfdruck == 1 ? 3 : 1;
    for (size_t p = 1; p < stiftpixelbreiten.size(); ++p) {
        // Pen width in device pixels = width ÷ 10000 ÷ ps: 5000 at ps = 0.25 gives 2. A non-finite
        // value gives 0, and huge values are capped at 1,000,000.
        const double w = double(stiftbreiten[p]) / ps / 10000.0;
        int32_t b = std::isfinite(w) ? int32_t(std::clamp<int64_t>(Round(w), 0, 1000000)) : 0;
        // PDF printing raises every pen to at least 3 pixels.
        if (pdfdruck == 1 && b < 3)
            b = 3;
        stiftpixelbreiten[p] = b;
    }
}

void kratzbitmap_anlegen(const Lauf &l)
{
    int w = 1, h = 1;
    // Printer and metafile use a 2×2 bitmap, and the printer also switches transparency display
    // off. Unregistered canvases use 1×1, and every other target uses the canvas size, at least
    // 1×1.
    switch (l.ziel) {
    case TZeichenziel::drucker:
        transparenzsichtbar = 0;
        [[fallthrough]];
    case TZeichenziel::metafile:
        w = h = 2;
        break;
    case TZeichenziel::sonstige:
        break;
    default:
        w = std::max(l.c.Breite(), 1);
        h = std::max(l.c.Hoehe(), 1);
        break;
    }
    TBitmap &b = kratzbitmap();
    // Resized only when the size changes, so repeated renders of one target keep the bitmap.
    if (b.Width() != w || b.Height() != h)
        b.SetSize(w, h);
    b.Canvas().Pen.Style = psSolid;
    b.Canvas().SetClipRect(Rect(0, 0, w - 1, h - 1));
    transparenzpuffer = &b;
}

// The elements a range render visits, ascending: on every target but the printer (which
// draws lines wherever they lie) those the spatial index finds for the culling window; the
// culling tests of the kinds then drop the same elements the walk over every one would.
void zu_besuchen(const Lauf &l, int32_t von, int32_t bis, std::vector<int32_t> &nummern)
{
    nummern.clear();
    // Only a non-empty window queries the index; otherwise every number from von to bis is
    // visited.
    if (l.ziel != TZeichenziel::drucker && l.links <= l.rechts && l.oben <= l.unten) {
        // Converts the pixel window back to drawing units for the index query.
        const double x1 = l.ox + l.links * l.ps, x2 = l.ox + l.rechts * l.ps;
        const double y1 = l.oy + l.oben * l.ps, y2 = l.oy + l.unten * l.ps;
        // Two pixels and a relative share against rounding on either side of the division.
        const double rand = 2 * l.ps + 1e-9 * std::max({std::fabs(x1), std::fabs(x2),
                                                        std::fabs(y1), std::fabs(y2)});
        raumindex_zeichenkandidaten(x1, y1, x2, y2, rand, bis, nummern);
        // Drops candidates below von; this relies on the ascending order of the result.
        nummern.erase(nummern.begin(), std::lower_bound(nummern.begin(), nummern.end(), von));
        return;
    }
    for (int32_t i = von; i <= bis; ++i)
        nummern.push_back(i);
}

// elemente_laden and the marks the visibility test reads.
void block_laden(std::span<const int32_t> nummern)
{
    elemente_laden(nummern);
    uint32_t summe = 0;
    for (const int32_t i : nummern)
        summe += uint32_t(auswahlmarken[size_t(i)]) + teilmarken[size_t(i)] +
                 gezeichnetmarken[size_t(i)];
    // Keeps the reads, whose result nobody needs.
    asm volatile("" : : "r"(summe));
}

} // namespace

void objekte_zeichnen(const TZeichenparameter &p)
{
    // A parameter set without a canvas draws nothing.
    if (p.canvas)
        objekte_zeichnen(*p.canvas, p.erstes, p.letztes, p.ursprungx, p.ursprungy, p.clipbreite,
                         p.cliphoehe, p.versatzx, p.versatzy, p.zielbreite, p.zielhoehe,
                         p.pixelgroesse, p.massstab);
}

void objekte_zeichnen(TCanvas &canvas, int32_t erstes, int32_t letztes, double ursprungx,
                      double ursprungy, int32_t clipbreite, int32_t cliphoehe, int32_t versatzx,
                      int32_t versatzy, int32_t zielbreite, int32_t zielhoehe,
                      double pixelgroesse_, double massstab)
{
    // !(x > 0) also rejects a NaN pixel size.
    if (!(pixelgroesse_ > 0) || !std::isfinite(pixelgroesse_) || !std::isfinite(ursprungx) ||
        !std::isfinite(ursprungy))
        return;
    // Raised for the whole render and lowered only at the end.
    zeichnetgerade = 1;
    canvas.Lock();
    const TWahldurchlauf durchlauf; // reads "Hilfslinien auf Ebenen" once per render

    const TZeichenziel ziel = zeichenziel(&canvas);
    const Lauf l{canvas,   ziel,      ziel == TZeichenziel::bildpuffer || ziel == TZeichenziel::zeichenflaeche,
                 ursprungx, ursprungy, pixelgroesse_, versatzx, versatzy, zielbreite, zielhoehe,
                 clipbreite, cliphoehe, massstab};
    // erstes == letztes draws the single element letztes; any other pair is a range.
    const bool bereich = erstes != letztes;

    bool kratz = bereich;
    // A single element needs the scratch bitmap only when it is transparent; out-of-range numbers
    // never do.
    if (!bereich && letztes >= 1 && letztes <= objektanzahlgesamt) {
        uint8_t t = 0;
        transparenz(letztes, t);
        kratz = t != 0;
    }
    if (kratz)
        kratzbitmap_anlegen(l);

    stiftbreiten_berechnen(pixelgroesse_);
    zeichenpixelgroesse = pixelgroesse_;
    schraffurteiler = pixelgroesse_;
    schraffurvorschaubreite = clipbreite;
    schraffurvorschauhoehe = cliphoehe;
    gruppentiefe = 0;
    gruppesichtbar = 0;
    nurvermessen = 0;
    // A fifth of the range: from 0 to 1000, the back buffer is shown after every 201 shown
    // elements, once the render counts as long.
    const int64_t blitschritt = Round((double(letztes) - double(erstes)) / 5.0);

    // Numbers beyond the store's element count are never visited.
    const int32_t bis = std::min(letztes, objektanzahlgesamt);
    int32_t seitblit = 0;
    int letzteprozent = -1;
    gezeichneteobjekte = 0;
    // The gauge and the intermediate copies of the back buffer only for a render that has run
    // for 150 ms: on a quick one they cost more than the drawing. The clock is asked every 256
    // elements, the first time at the first.
    const uint32_t beginn = bereich ? GetTickCount() : 0;
    bool lang = false;
    uint32_t bisuhr = 0;
    // Kept between renders (no allocation per frame); a render inside a render finds it
    // empty and takes its own.
    static std::vector<int32_t> vorrat;
    std::vector<int32_t> nummern;
    nummern.swap(vorrat);
    if (bereich)
        zu_besuchen(l, std::max(erstes, 1), bis, nummern);
    else {
        nummern.clear();
        if (letztes >= 1 && letztes <= bis)
            nummern.push_back(letztes);
    }
    // The index's candidates lie scattered over the store: what the visibility test and the
    // drawing read of them is read a block at a time in a pass of its own, just before the
    // walk comes to the block, so that the misses overlap.
    const bool verstreut = bereich && nummern.size() * 2 < size_t(std::max(bis, 1));
    for (size_t k = 0; k < nummern.size(); ++k) {
        const int32_t i = nummern[k];
        if (verstreut && k % elementblock == 0)
            block_laden(std::span(nummern).subspan(k, std::min(elementblock, nummern.size() - k)));
        try {
            // bisuhr starts at 0, so the first element reads the clock; after that every 256th
            // does, and none once lang is set.
            if (bereich && !lang && bisuhr-- == 0) {
                bisuhr = 255;
                lang = uint32_t(GetTickCount() - beginn) >= 150;
            }
            if (lang && letztes > 0) {
                // The percentage is the element number relative to letztes, not the share of
                // candidates done.
                const int prozent = int(Round(double(i) / double(letztes) * 100.0));
                if (prozent != letzteprozent) {
                    letzteprozent = prozent;
                    fensterdienste().fortschritt_zeigen(prozent);
                }
            }
            uint8_t ebene_ = 0;
            // Layer, visibility switches and marks decide; hidden elements are neither counted nor
            // drawn.
            if (objektsichtbar(&canvas, i, ebene_)) {
                ++seitblit;
                ++gezeichneteobjekte;
                // Only screen targets record that an element was painted.
                if (l.bildschirm)
                    gezeichnetmarke_setzen(i, 1);
                element_zeichnen(l, i);
            }
            if (bereich && seitblit > blitschritt) {
                if (lang && ziel == TZeichenziel::bildpuffer)
                    fensterdienste().bildpuffer_zeigen();
                seitblit = 0;
            }
        } catch (...) {
            // A broken element leaves a gap; the next one is drawn.
        }
    }

    // Hands the vector and its capacity back for the next render.
    nummern.swap(vorrat);
    transparenzpuffer = nullptr;
    // After a back-buffer render, draws a black frame around the drawing surface size; bsClear
    // leaves the inside untouched.
    if (ziel == TZeichenziel::bildpuffer) {
        TSize flaeche{clipbreite, cliphoehe};
        fensterdienste().zeichenflaechengroesse(flaeche.cx, flaeche.cy);
        canvas.Pen.Color = clBlack;
        canvas.Pen.Width = 1;
        canvas.Pen.Mode = pmCopy;
        canvas.Pen.Style = psSolid;
        canvas.Brush.Style = bsClear;
        canvas.Brush.Color = clWhite;
        canvas.Rectangle(0, 0, flaeche.cx, flaeche.cy);
    }
    // Ends the gauge for every range, whether or not it was ever shown.
    if (bereich)
        fensterdienste().fortschritt_beenden();
    canvas.Unlock();
    zeichnetgerade = 0;
}

void vorschau_zeichnen(QImage &bild, double pixel)
{
    // The picture is drawn through a 24-bit bitmap and converted back to its own format at the
    // end.
    TBitmap puffer(bild.width(), bild.height(), pf24bit);
    puffer.Assign(bild);
    // Restores the preview target and the global pixel size on every exit, exceptions included.
    struct TZurueck {
        TCanvas *ziel = zeichenziele.vorschaubild;
        double pixel = pixelgroesse;
        ~TZurueck()
        {
            zeichenziele.vorschaubild = ziel;
            pixelgroesse = pixel;
        }
    } zurueck;
    // Registering the bitmap's canvas lets zeichenziel classify this render as the preview
    // picture.
    zeichenziele.vorschaubild = &puffer.Canvas();
    pixelgroesse = pixel;
    // From 0 to objektanzahl is a range render; the origin is the sheet's rounded top-left corner.
    objekte_zeichnen(puffer.Canvas(), 0, objektanzahl, double(Round(blattlinks)),
                     double(Round(blattoben)), bild.width(), bild.height(), 0, 0, bild.width(),
                     bild.height(), pixel, zeichnungsmassstab);
    bild = puffer.Bild().convertToFormat(bild.format());
}
