// The commands that draw: a current point like a pen, elements made in the run's undo step
// and drawn at once, the attributes they take, texts, areas, dimensions, groups, the
// coordinate system's turn and the sheet size.
#include "macros/makrobefehlsfamilien.h"

#include "editing/auswahl.h"
#include "editing/gruppenmarken.h"
#include "editing/gruppieren.h"
#include "files/zeichnungsdatei.h"
#include "kernel/ansicht.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/clipping.h"
#include "kernel/fensterdienste.h"
#include "kernel/fuellattribute.h"
#include "kernel/geometrie.h"
#include "kernel/global.h"
#include "kernel/koordinatensystem.h"
#include "kernel/laengentexte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/punktliste.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/zeichenattribute.h"
#include "macros/makrobefehle.h"
#include "macros/makrodaten.h"
#include "macros/makrofehler.h"
#include "macros/makrointerpreter.h"
#include "macros/makrozustand.h"
#include "platform/canvas.h"
#include "platform/zahlenformat.h"
#include "render/textfunktionen.h"
#include "render/verlaeufe.h"

#include <QImage>

#include <cmath>

namespace {

// The most points AREA, SPLINE, FSPLINE and MEASURE take, as the point list holds them.
constexpr int32_t punktgrenze = 32768;

// Passes a finite value through unchanged. NaN or infinity throws EMakroschwer, so the command
// stops before such a coordinate, length or angle reaches an element; callers that only want the
// check ignore the return value.
double endlich(double wert)
{
    if (!std::isfinite(wert))
        throw EMakroschwer();
    return wert;
}

// The drawing point of the user coordinates n places (x) and n - 1 places (y) from the top.
void punkt_lesen(int32_t n, double &x, double &y)
{
    koordinatentext_lesen(stapelwert(n), stapelwert(n - 1), x, y);
    endlich(x);
    endlich(y);
}

// The current point moved by the user offset n and n - 1 places from the top.
void versatz_lesen(int32_t n, double &x, double &y)
{
    double px = 0, py = 0;
    // The offset is read like an absolute point. Subtracting the user origin below leaves only the
    // offset: with origin x 50 and a read x of 60, a current x of 100 becomes 110.
    punkt_lesen(n, px, py);
    x = endlich(makropunktx + px - koordinatenursprungx);
    y = endlich(makropunkty + py - koordinatenursprungy);
}

// User lengths are divided by the unit factor and the scale: 10 with factor 2 and scale 0.5 gives
// 10 / 2 / 0.5 = 10.
double laenge_lesen(int32_t n) { return endlich(makrozahl(stapelwert(n)) / einheitenfaktor / makromassstab); }

// Angles are taken as given and only checked to be finite.
double winkel_lesen(int32_t n) { return endlich(makrozahl(stapelwert(n))); }

// Drawing to view units: the distance from the view's left or top edge divided by the pixel size,
// so x 150 with left edge 100 and pixel size 0.5 gives 100.
double sichtx(double x) { return (x - ansichtlinks) / pixelgroesse; }
double sichty(double y) { return (y - ansichtoben) / pixelgroesse; }

void undo_oeffnen()
{
    // Only the first drawing command of a run opens an undo step; the flag makes every later
    // element of the run join that same step.
    if (makroundoschritt == 0) {
        undoschritt_beginnen();
        makroundoschritt = 1;
    }
}

// The element just made, when the creator made one.
int32_t neues_element(int32_t vorher) { return objektanzahl > vorher ? objektanzahl : 0; }

void fertigstellen(int32_t e)
{
    // A creator that made nothing yields 0, so every caller can pass its result here unchecked.
    if (e <= 0)
        return;
    // The element is tied to the current undo level before it is drawn. While BEGINGROUP is in
    // effect it is also marked selected, so that ENDGROUP can group it.
    undozustand_setzen(e, undostufe);
    undotauschzustand_setzen(e, 0);
    fensterdienste().objektzeichnen(e, 1);
    if (makrogruppeoffen == 1)
        auswahlmarke_setzen(e, 1);
}

// What a closed shape gets: outline flag, outline colour, hatch, no texture, transparency.
void flaechenattribute(int32_t e, uint8_t rand, int32_t fuellfarbe, const QString &schraffur)
{
    if (e <= 0)
        return;
    // Border colour and hatch go in as given, the texture is cleared, and transparency always
    // comes from SETTRANS.
    rand_setzen(e, rand);
    fuellfarbe_setzen(e, fuellfarbe);
    schraffurname_setzen(e, schraffur);
    textur_setzen(e, 0, 0, 0);
    transparenz_setzen(e, makrotransparenz);
}

// Filled shapes use the macro's border flag, border colour (set by SETBORDERCOLOR) and hatch.
void gefuellt_attribute(int32_t e) { flaechenattribute(e, makrorand, makrofuellfarbe, makroschraffur); }

// A filled shape is made while linienstil holds the negated style; linienstil is restored
// afterwards so that later outlines and the style boxes stay as they were.
class TFuellstil {
public:
    // Saves the current style and stores its negation, which marks the shape being created as
    // filled. The callers scope the object so the style is restored before attributes are set.
    explicit TFuellstil(int16_t stil) : alt(linienstil) { linienstil = int16_t(-stil); }
    ~TFuellstil() { linienstil = alt; }
    TFuellstil(const TFuellstil &) = delete;
    TFuellstil &operator=(const TFuellstil &) = delete;

private:
    int16_t alt;
};

int32_t linie_machen(double x1, double y1, double x2, double y2)
{
    const int32_t vorher = objektanzahl;
    // The line is made with placeholder ends and then gets its real end points; nothing is set
    // when no element appeared.
    linie_anlegen(zeichenfarbe, 0, 0, 1, 1);
    const int32_t e = neues_element(vorher);
    if (e > 0)
        linienpunkte_setzen(e, x1, y1, x2, y2);
    fertigstellen(e);
    return e;
}

int32_t bogen_machen(int32_t farbe, double mx, double my, double rx, double ry, double w1, double w2,
                     double drehung)
{
    endlich(w1);
    endlich(w2);
    endlich(drehung);
    const int32_t vorher = objektanzahl;
    // The arc is made as a full placeholder and then gets its real data. Radii are stored as
    // absolute values, so a negative length still gives a proper arc. The element is not finished
    // here: callers pass it to fertigstellen after setting attributes.
    bogen_anlegen(farbe, 0, 0, 1, 1, 0, 360, 0);
    const int32_t e = neues_element(vorher);
    if (e > 0)
        bogendaten_setzen(e, mx, my, std::fabs(rx), std::fabs(ry), float(w1), float(w2), float(drehung));
    return e;
}

void punkt_in_liste(int32_t i, double x, double y)
{
    // Point-list entries are in view units, which the polygon and spline creators take.
    punktlistex[size_t(i)] = sichtx(x);
    punktlistey[size_t(i)] = sichty(y);
}

// The corners C2 and C4 of the rectangle from P to T whose sides follow the user axes.
void rechteckecken(double px, double py, double tx, double ty, double &c2x, double &c2y, double &c4x,
                   double &c4y)
{
    const double a = koordinatensystemwinkel;
    // With the axes unturned the corners are plain: P(0,0), T(10,5) give C2(10,0) and C4(0,5).
    if (a == 0) {
        c2x = tx;
        c2y = py;
        c4x = px;
        c4y = ty;
        return;
    }
    // A step of 100 along the turned user x-axis, with y negated. C2 is the foot of T on the line
    // through P in that direction, and C4 is the foot of P on the line through T.
    const double dx = 100 * cosinusgrad(float(a)), dy = -100 * sinusgrad(float(a));
    lotfusspunkt(c2x, c2y, px, py, px + dx, py + dy, tx, ty);
    lotfusspunkt(c4x, c4y, tx, ty, tx + dx, ty + dy, px, py);
}

void box(double tx, double ty)
{
    double c2x = 0, c2y = 0, c4x = 0, c4y = 0;
    const double px = makropunktx, py = makropunkty;
    rechteckecken(px, py, tx, ty, c2x, c2y, c4x, c4y);
    // Four separate lines, not one closed element. The current point moves to T, but the path
    // start stays where it was.
    undo_oeffnen();
    linie_machen(px, py, c2x, c2y);
    linie_machen(c2x, c2y, tx, ty);
    linie_machen(tx, ty, c4x, c4y);
    linie_machen(c4x, c4y, px, py);
    makropunktx = tx;
    makropunkty = ty;
}

void fbox(double tx, double ty)
{
    double c2x = 0, c2y = 0, c4x = 0, c4y = 0;
    const double px = makropunktx, py = makropunkty;
    rechteckecken(px, py, tx, ty, c2x, c2y, c4x, c4y);
    undo_oeffnen();
    // Room for five entries, though only the four corners are filled and counted.
    punktliste_platz(5);
    punkt_in_liste(0, px, py);
    punkt_in_liste(1, c2x, c2y);
    punkt_in_liste(2, tx, ty);
    punkt_in_liste(3, c4x, c4y);
    punktanzahl = 4;
    const int32_t vorher = objektanzahl;
    {
        const TFuellstil stil(makrolinienstil);
        polygon_anlegen(flaechenfarbe);
    }
    const int32_t e = neues_element(vorher);
    gefuellt_attribute(e);
    fertigstellen(e);
}

enum class TKreis { kreis, fkreis, ellipse, fellipse };

void kreis(TKreis art)
{
    const bool ellipse = art == TKreis::ellipse || art == TKreis::fellipse;
    // A circle pops one operand and reads it as both radii; an ellipse takes x then y. Only
    // ellipses turn with the coordinate system.
    const int32_t n = ellipse ? 2 : 1;
    if (!makrooperanden(n))
        return;
    const double rx = laenge_lesen(n), ry = laenge_lesen(1);
    stapel_entfernen(n);
    undo_oeffnen();
    const bool gefuellt = art == TKreis::fkreis || art == TKreis::fellipse;
    const double drehung = ellipse ? koordinatensystemwinkel : 0;
    int32_t e = 0;
    if (gefuellt) {
        const TFuellstil stil(makrolinienstil);
        e = bogen_machen(flaechenfarbe, makropunktx, makropunkty, rx, ry, 0, 360, drehung);
    } else {
        e = bogen_machen(zeichenfarbe, makropunktx, makropunkty, rx, ry, 0, 360, drehung);
    }
    // Unfilled shapes get no fill colour and no hatch. An ellipse keeps the border flag, while a
    // circle always gets none.
    if (gefuellt)
        gefuellt_attribute(e);
    else
        flaechenattribute(e, art == TKreis::ellipse ? makrorand : 0, 0, QString());
    fertigstellen(e);
}

enum class TBogen { bogen, gegenbogen, torte };

void bogen(TBogen art)
{
    if (!makrooperanden(5))
        return;
    double mx = 0, my = 0;
    // Five operands: centre (5th and 4th from the top), radius (3rd), start angle (2nd), end angle
    // (1st).
    punkt_lesen(5, mx, my);
    const double r = laenge_lesen(3);
    const double a = koordinatensystemwinkel;
    // Both angles are turned with the coordinate system, so 0 and 90 at a system angle of 30
    // become 30 and 120. ARCN swaps them, running from 120 to 30.
    double w1 = winkel_lesen(2) + a, w2 = winkel_lesen(1) + a;
    stapel_entfernen(5);
    if (art == TBogen::gegenbogen)
        std::swap(w1, w2);
    undo_oeffnen();
    if (art == TBogen::torte) {
        int32_t e = 0;
        {
            // PIE negates the style currently in use, not the one SETDASH stored, unlike the other
            // filled shapes.
            const TFuellstil stil(linienstil);
            e = bogen_machen(flaechenfarbe, mx, my, r, r, w1, w2, 0);
        }
        gefuellt_attribute(e);
        fertigstellen(e);
        return;
    }
    fertigstellen(bogen_machen(zeichenfarbe, mx, my, r, r, w1, w2, 0));
}

enum class TPunktfigur { flaeche, spline, fspline };

// Pops the count k and k points, the top pair first, into the point list (view units, or
// drawing units for MEASURE). False when the command has already reported its error.
bool punkte_holen(int32_t &k, bool zeichnungseinheiten)
{
    if (!makrooperanden(1))
        return false;
    // The count is popped first. A count below 0 or above the limit gives error 5 with only the
    // count consumed.
    k = makroganzzahl(stapelwert(1));
    stapel_entfernen(1);
    if (k < 0 || k > punktgrenze) {
        zqfehler(5, makrobefehlsname);
        return false;
    }
    // MEASURE draws nothing, so it opens no undo step.
    if (!zeichnungseinheiten)
        undo_oeffnen();
    punktliste_platz(size_t(k) + 1);
    for (int32_t i = 0; i < k; ++i) {
        // Running out of operands partway gives error 1. The pairs already taken stay popped, and
        // nothing is drawn.
        if (makrostapelhoehe() < 2) {
            zqfehler(1, makrobefehlsname);
            return false;
        }
        double x = 0, y = 0;
        // The top pair becomes entry 0, so the last pushed point is the first in the list.
        punkt_lesen(2, x, y);
        stapel_entfernen(2);
        if (zeichnungseinheiten) {
            punktlistex[size_t(i)] = x;
            punktlistey[size_t(i)] = y;
        } else {
            punkt_in_liste(i, x, y);
        }
    }
    return true;
}

void punktfigur(TPunktfigur art)
{
    int32_t k = 0;
    if (!punkte_holen(k, false))
        return;
    // SPLINE needs at least 2 points, AREA and FSPLINE at least 3. Fewer returns silently with all
    // operands consumed. The limit of 32768 points fits the 16-bit count.
    if (k < (art == TPunktfigur::spline ? 2 : 3))
        return;
    punktanzahl = uint16_t(k);
    const int32_t vorher = objektanzahl;
    switch (art) {
    case TPunktfigur::flaeche: {
        const TFuellstil stil(makrolinienstil);
        polygon_anlegen(flaechenfarbe);
        break;
    }
    case TPunktfigur::fspline: {
        const TFuellstil stil(makrolinienstil);
        spline_anlegen(zeichenfarbe);
        break;
    }
    case TPunktfigur::spline:
        spline_anlegen(zeichenfarbe);
        break;
    }
    const int32_t e = neues_element(vorher);
    // SPLINE keeps the border flag and colour but never gets a hatch.
    if (art == TPunktfigur::spline)
        flaechenattribute(e, makrorand, makrofuellfarbe, QString());
    else
        gefuellt_attribute(e);
    fertigstellen(e);
}

// ---- Colours: red in the low byte; only the low 8 bits of each part count.

int32_t rgb(int32_t r, int32_t g, int32_t b) { return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16; }

// Pops three values as integers; error 5 (false) when one is none.
bool drei_ganzzahlen(int32_t &a, int32_t &b, int32_t &c)
{
    if (!makrooperanden(3))
        return false;
    // All three operands are popped before converting, so a bad value still consumes them.
    const QString ta = stapelwert(3), tb = stapelwert(2), tc = stapelwert(1);
    stapel_entfernen(3);
    try {
        a = makroganzzahl(ta);
        b = makroganzzahl(tb);
        c = makroganzzahl(tc);
    } catch (const EConvertError &) {
        zqfehler(5, makrobefehlsname);
        return false;
    }
    return true;
}

void farben_setzen(int32_t farbe)
{
    // Line and fill colour change together, and the colour boxes are refreshed.
    zeichenfarbe = farbe;
    flaechenfarbe = farbe;
    fensterdienste().zeichenfarben_zeigen();
}

// An integer operand, or the fallback after error 5.
int32_t ganzzahl_oder(int32_t n, int32_t ersatz)
{
    try {
        return makroganzzahl(stapelwert(n));
    } catch (const EConvertError &) {
        zqfehler(5, makrobefehlsname);
        return ersatz;
    }
}

// Like ganzzahl_oder, for real numbers.
double zahl_oder(int32_t n, double ersatz)
{
    try {
        return makrozahl(stapelwert(n));
    } catch (const EConvertError &) {
        zqfehler(5, makrobefehlsname);
        return ersatz;
    }
}

// ---- Texts.

// The format character of the text style: its decimal digit.
QChar aktivstilchar() { return makroschriftstil < 10 ? QChar(u'0' + makroschriftstil) : QChar(u'0'); }

// A canvas to measure texts on, as the drawing surface measures them.
int32_t zeilenbreite(int zeile, int32_t escapement, int32_t hoehe)
{
    // A 1×1 image provides a canvas for measuring line zeile of the text buffer. End finishes
    // painting before the image goes away.
    QImage bild(1, 1, QImage::Format_RGB32);
    TCanvas c(&bild);
    const int32_t w = formattextbreite(c, zeile, escapement, hoehe, makroschriftart);
    c.End();
    return w;
}

// The flowing text of lines 1..k of the text buffer at the current point.
void text_machen(int32_t k)
{
    undo_oeffnen();
    const float winkel = float(endlich(makroschriftwinkel + koordinatensystemwinkel));
    // Height in the text routines' units: 3.5 gives round(1.38 × 3.5 × 100) = 483.
    const int32_t hoehe = int32_t(std::nearbyint(1.38 * makroschrifthoehe * 100));
    int32_t breite = 0;
    for (int zeile = 1; zeile <= k; ++zeile)
        breite = std::max(breite, zeilenbreite(zeile, int32_t(std::nearbyint(winkel)), hoehe));
    // The widest line plus half the scaled height. A widest line of 2000 at height 3.5 gives
    // round(2002.415) = 2002, stored as round(20.02) = 20.
    const double w2 = std::nearbyint(breite + 1.38 * makroschrifthoehe * 0.5);
    const int32_t vorher = objektanzahl;
    // The line count fits one byte, since SHOWBLOCK rejects counts beyond the buffer.
    fliesstext_anlegen(makroschriftart, uint8_t(k), sichtx(makropunktx), sichty(makropunkty), 100,
                       makroschrifthoehe, winkel, 0, zeichenfarbe, 0, 0, 0, 0, 0);
    const int32_t e = neues_element(vorher);
    if (e > 0)
        fliesstextbreite_setzen(e, float(std::nearbyint(w2 / 100)));
    fertigstellen(e);
}

void textzeile_setzen(int zeile, const QString &text)
{
    textzeilen[size_t(zeile)] = text;
    // Each character of the line gets the current text style digit as its format.
    textformatzeilen[size_t(zeile)] = QString(text.size(), aktivstilchar());
}

} // namespace

// ---- Pen and path.

void befehl_moveto()
{
    if (!makrooperanden(2))
        return;
    double x = 0, y = 0;
    punkt_lesen(2, x, y);
    stapel_entfernen(2);
    // MOVETO and RMOVETO are the only commands that also set the path start, which CLOSEPATH
    // returns to.
    makropunktx = makropfadanfangx = x;
    makropunkty = makropfadanfangy = y;
}

void befehl_rmoveto()
{
    if (!makrooperanden(2))
        return;
    double x = 0, y = 0;
    versatz_lesen(2, x, y);
    stapel_entfernen(2);
    makropunktx = makropfadanfangx = x;
    makropunkty = makropfadanfangy = y;
}

void befehl_lineto()
{
    if (!makrooperanden(2))
        return;
    double x = 0, y = 0;
    punkt_lesen(2, x, y);
    stapel_entfernen(2);
    undo_oeffnen();
    // The line runs from the current point, which then moves to the end point; the path start is
    // kept.
    linie_machen(makropunktx, makropunkty, x, y);
    makropunktx = x;
    makropunkty = y;
}

void befehl_rlineto()
{
    if (!makrooperanden(2))
        return;
    double x = 0, y = 0;
    versatz_lesen(2, x, y);
    stapel_entfernen(2);
    undo_oeffnen();
    linie_machen(makropunktx, makropunkty, x, y);
    makropunktx = x;
    makropunkty = y;
}

void befehl_closepath()
{
    undo_oeffnen();
    // Takes no operands and always draws the line, even when the current point already is the path
    // start.
    linie_machen(makropunktx, makropunkty, makropfadanfangx, makropfadanfangy);
    makropunktx = makropfadanfangx;
    makropunkty = makropfadanfangy;
}

// ---- Rectangles.

void befehl_box()
{
    if (!makrooperanden(2))
        return;
    double x = 0, y = 0;
    punkt_lesen(2, x, y);
    stapel_entfernen(2);
    box(x, y);
}

void befehl_rbox()
{
    if (!makrooperanden(2))
        return;
    double x = 0, y = 0;
    versatz_lesen(2, x, y);
    stapel_entfernen(2);
    box(x, y);
}

void befehl_fbox()
{
    if (!makrooperanden(2))
        return;
    double x = 0, y = 0;
    punkt_lesen(2, x, y);
    stapel_entfernen(2);
    fbox(x, y);
}

void befehl_rfbox()
{
    if (!makrooperanden(2))
        return;
    double x = 0, y = 0;
    versatz_lesen(2, x, y);
    stapel_entfernen(2);
    fbox(x, y);
    // Unlike FBOX, RFBOX moves the current point to the far corner.
    makropunktx = x;
    makropunkty = y;
}

// ---- Circles, ellipses, arcs.

void befehl_circle() { kreis(TKreis::kreis); }
void befehl_fcircle() { kreis(TKreis::fkreis); }
void befehl_ellipse() { kreis(TKreis::ellipse); }
void befehl_fellipse() { kreis(TKreis::fellipse); }
void befehl_arc() { bogen(TBogen::bogen); }
void befehl_arcn() { bogen(TBogen::gegenbogen); }
void befehl_pie() { bogen(TBogen::torte); }

// ---- Curves and areas.

void befehl_curveto()
{
    if (!makrooperanden(4))
        return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Spline through three points: the current point, then the two operand pairs. The current
    // point ends on the second pair.
    punkt_lesen(4, x1, y1);
    punkt_lesen(2, x2, y2);
    stapel_entfernen(4);
    undo_oeffnen();
    punktliste_platz(4);
    punkt_in_liste(0, makropunktx, makropunkty);
    punkt_in_liste(1, x1, y1);
    punkt_in_liste(2, x2, y2);
    punktanzahl = 3;
    const int32_t vorher = objektanzahl;
    spline_anlegen(zeichenfarbe);
    const int32_t e = neues_element(vorher);
    flaechenattribute(e, makrorand, 0, QString());
    fertigstellen(e);
    makropunktx = x2;
    makropunkty = y2;
}

void befehl_area() { punktfigur(TPunktfigur::flaeche); }
void befehl_spline() { punktfigur(TPunktfigur::spline); }
void befehl_fspline() { punktfigur(TPunktfigur::fspline); }

// Starts a fresh undo step directly. It does not touch the run's flag, so later drawing commands
// add to this new step.
void befehl_newundo() { undoschritt_beginnen(); }

// ---- Attributes.

void befehl_setpen()
{
    if (!makrooperanden(1))
        return;
    // Only the low byte counts, so 257 selects pen 1. Pens 25 and above are ignored without an
    // error.
    const uint8_t p = uint8_t(ganzzahl_oder(1, 1) & 0xFF);
    stapel_entfernen(1);
    if (p < 25) {
        zeichenstift = p;
        fensterdienste().stift_zeigen();
    }
}

void befehl_setdash()
{
    if (!makrooperanden(1))
        return;
    const int16_t s = int16_t(ganzzahl_oder(1, 1));
    stapel_entfernen(1);
    // Any style is kept for filled shapes, but only 1..31 becomes the current line style.
    makrolinienstil = s;
    if (s >= 1 && s <= 31) {
        linienstil = s;
        fensterdienste().linienstil_zeigen();
    }
}

void befehl_findpen()
{
    if (!makrooperanden(1))
        return;
    try {
        const double w = makrozahl(stapelwert(1));
        // A non-finite width yields pen 0. A non-number puts "0" in the operand's place and
        // reports error 5.
        makroergebnis(1, makroganzzahltext(std::isfinite(w) ? stiftnummer(w) : 0));
    } catch (const EConvertError &) {
        stapel_setzen(1, QStringLiteral("0"));
        zqfehler(5, makrobefehlsname);
    }
}

void befehl_rgbcolor()
{
    int32_t r = 0, g = 0, b = 0;
    if (drei_ganzzahlen(r, g, b))
        farben_setzen(rgb(r, g, b));
}

void befehl_cmycolor()
{
    int32_t c = 0, m = 0, y = 0;
    if (drei_ganzzahlen(c, m, y))
        farben_setzen(rgb(255 - (c & 0xFF), 255 - (m & 0xFF), 255 - (y & 0xFF)));
}

void befehl_hlscolor()
{
    int32_t h = 0, l = 0, s = 0;
    if (!drei_ganzzahlen(h, l, s))
        return;
    uint8_t r = 0, g = 0, b = 0;
    // Lightness and saturation are percentages scaled to 0..255, so 100 gives 255; only the low
    // byte of each is kept.
    hlszurgb(uint16_t(int16_t(h)), uint8_t(int64_t(std::nearbyint(l * 2.55)) & 0xFF),
             uint8_t(int64_t(std::nearbyint(s * 2.55)) & 0xFF), r, g, b);
    farben_setzen(rgb(r, g, b));
}

void befehl_setgray()
{
    if (!makrooperanden(1))
        return;
    const QString t = stapelwert(1);
    stapel_entfernen(1);
    int32_t p = 0;
    try {
        p = makroganzzahl(t);
    } catch (const EConvertError &) {
        zqfehler(5, makrobefehlsname);
        return;
    }
    // Gray is a percentage of black: 0 gives 255 (white), 100 gives 0, and 50 gives 127.5, rounded
    // to 128.
    const int32_t teil = int32_t(int64_t(std::nearbyint(255 - p * 2.55)) & 0xFF);
    farben_setzen(rgb(teil, teil, teil));
}

void befehl_setbordercolor()
{
    int32_t r = 0, g = 0, b = 0;
    if (drei_ganzzahlen(r, g, b))
        makrofuellfarbe = rgb(r, g, b);
}

void befehl_setdialogcolor()
{
    int32_t r = 0, g = 0, b = 0;
    if (drei_ganzzahlen(r, g, b))
        makrodialogfarbe = rgb(r, g, b);
}

void befehl_setborder()
{
    if (!makrooperanden(1))
        return;
    // Only the exact text "0" turns the border off; any other text, "00" included, turns it on.
    makrorand = stapelwert(1) == QLatin1String("0") ? 0 : 1;
    stapel_entfernen(1);
}

void befehl_setpattern()
{
    if (!makrooperanden(1))
        return;
    const QString name = stapelwert(1);
    stapel_entfernen(1);
    // " " and "0" both clear the hatch.
    makroschraffur = name == QLatin1String(" ") || name == QLatin1String("0") ? QString() : name;
}

void befehl_settrans()
{
    if (!makrooperanden(1))
        return;
    // A non-number reports error 5 and is taken as 0.
    const int32_t p = ganzzahl_oder(1, 0);
    stapel_entfernen(1);
    makrotransparenz = transparenzwert(p);
}

void befehl_setfont()
{
    if (!makrooperanden(1))
        return;
    makroschriftart = stapelwert(1);
    stapel_entfernen(1);
}

void befehl_scalefont()
{
    if (!makrooperanden(1))
        return;
    const double h = zahl_oder(1, 3.5);
    stapel_entfernen(1);
    // Heights outside 0.01..1000, and non-numbers, fall back to 3.5.
    makroschrifthoehe = h >= 0.01 && h <= 1000 ? float(h) : 3.5f;
}

void befehl_textrotate()
{
    if (!makrooperanden(1))
        return;
    const double w = zahl_oder(1, 0);
    stapel_entfernen(1);
    // Angles beyond ±360, and non-numbers, fall back to 0.
    makroschriftwinkel = w >= -360 && w <= 360 ? float(w) : 0.0f;
}

void befehl_settextstyle()
{
    if (!makrooperanden(1))
        return;
    const double s = std::trunc(makrozahl(stapelwert(1)));
    stapel_entfernen(1);
    // The truncated value must lie in 0..7; anything else leaves the style unchanged. Its three
    // bits are passed separately to the font in TEXTWIDTH.
    if (s >= 0 && s < 8)
        makroschriftstil = uint8_t(s);
}

// ---- Texts.

void befehl_show()
{
    if (!makrooperanden(1))
        return;
    textzeile_setzen(1, stapelwert(1));
    stapel_entfernen(1);
    text_machen(1);
}

void befehl_showblock()
{
    if (!makrooperanden(1))
        return;
    const int32_t k = makroganzzahl(stapelwert(1));
    stapel_entfernen(1);
    // The text buffer holds lines 1..255.
    if (k < 0 || k >= int32_t(textzeilen.size())) {
        zqfehler(13, makrobefehlsname);
        return;
    }
    if (makrostapelhoehe() < k) {
        zqfehler(1, makrobefehlsname);
        return;
    }
    for (int32_t zeile = 1; zeile <= k; ++zeile)
        textzeile_setzen(zeile, stapelwert(k - zeile + 1));
    stapel_entfernen(k);
    if (k > 0)
        text_machen(k);
}

void befehl_textwidth()
{
    // The text stays on the stack until makroergebnis replaces it with the width.
    if (!makrooperanden(1))
        return;
    const QString t = stapelwert(1);
    const double f = einheitenfaktor, m = makromassstab;
    const int32_t escapement = int32_t(std::nearbyint(endlich(makroschriftwinkel + koordinatensystemwinkel)));
    const int32_t hoehe = int32_t(std::nearbyint(157.0 * makroschrifthoehe));
    schrift_setzen(-hoehe, 0, escapement, uint8_t(makroschriftstil & 1), uint8_t((makroschriftstil >> 1) & 1),
                   uint8_t((makroschriftstil >> 2) & 1), 0, makroschriftart);
    // Measured in the text routines' bounded size, then scaled to the font's height.
    textzeile_setzen(1, t);
    const double w = zeilenbreite(1, escapement, hoehe);
    textformatzeilen[1] = QString(t.size(), QLatin1Char('0'));
    // Scaled back to user units, the inverse of laenge_lesen.
    makroergebnis(1, makrozahltext(w * f * m / 100.0));
}

// ---- Measuring.

void befehl_measure()
{
    int32_t k = 0;
    if (!punkte_holen(k, true))
        return;
    // No points give area 0 at once.
    if (k == 0) {
        stapel_schieben(QStringLiteral("0"));
        return;
    }
    // The area in square drawing units: the store's measure without the user's scale, then
    // rounded to three decimals as the store rounds it.
    const double teiler = einheitenfaktor * makromassstab;
    rohflaeche = 1;
    const double roh = polygonflaeche(0, k);
    rohflaeche = 0;
    // An area is divided by the factor twice because it is square: a raw 400 with factor 2 and
    // scale 1 gives 100. Rounding to three decimals turns 12.34567 into 12.346.
    const double flaeche = std::fabs(endlich(roh / teiler / teiler));
    stapel_schieben(makrozahltext(endlich(std::nearbyint(flaeche * 1000.0) / 1000.0)));
}

void befehl_measureline()
{
    if (!makrooperanden(6))
        return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    punkt_lesen(6, x1, y1);
    punkt_lesen(4, x2, y2);
    punkt_lesen(2, x3, y3);
    stapel_entfernen(6);
    double fx = 0, fy = 0;
    lotfusspunkt(fx, fy, x1, y1, x2, y2, x3, y3);
    // The offsets of P1 and P2 from the foot of P3 on the line P1–P2, added to P3, put the
    // dimension line through P3. P1(0,0), P2(10,0), P3(5,4) give a line from (0,4) to (10,4).
    const double d1x = x1 - fx, d1y = y1 - fy, d2x = x2 - fx, d2y = y2 - fy;
    undo_oeffnen();
    // The dimension line is forced on for this element, and the previous setting is restored right
    // after.
    const uint8_t ohne = ohnemasslinie;
    ohnemasslinie = 0;
    eingabetext.clear();
    const int32_t vorher = objektanzahl;
    bemassung_anlegen(2, zeichenfarbe, sichtx(x3 + d1x), sichty(y3 + d1y), sichtx(x3 + d2x), sichty(y3 + d2y),
                      sichtx(x1), sichty(y1), sichtx(x2), sichty(y2), 0, 0);
    ohnemasslinie = ohne;
    fertigstellen(neues_element(vorher));
}

// ---- Groups.

void befehl_begingroup()
{
    if (!makrooperanden(1))
        return;
    // A second BEGINGROUP only replaces the name. Every element finished from now on is marked
    // selected.
    makrogruppenname = stapelwert(1);
    stapel_entfernen(1);
    makrogruppeoffen = 1;
}

void befehl_endgroup()
{
    // ENDGROUP without BEGINGROUP reports error 4.
    if (makrogruppeoffen == 0) {
        zqfehler(4, makrobefehlsname);
        return;
    }
    // The marked elements are grouped under the stored name and then deselected.
    neuergruppenname = makrogruppenname;
    auswahl_aktualisieren();
    werkzeuggruppe = 1;
    auswahl_gruppieren();
    alles_abwaehlen();
    makrogruppeoffen = 0;
}

// ---- Coordinate system and sheet.

void befehl_rotate()
{
    if (!makrooperanden(1))
        return;
    const double w = endlich(makrozahl(stapelwert(1)));
    stapel_entfernen(1);
    // The picked point keeps naming the same drawing point.
    const int32_t zx = variable_zeile(QStringLiteral("cursorx")), zy = variable_zeile(QStringLiteral("cursory"));
    double px = 0, py = 0;
    bool gepickt = false;
    if (zx >= 0 && zy >= 0) {
        try {
            koordinatentext_lesen(makrovariablen[size_t(zx)].wert, makrovariablen[size_t(zy)].wert, px, py);
            gepickt = std::isfinite(px) && std::isfinite(py);
        } catch (const EConvertError &) {
        }
    }
    // A turn of 0 resets the system to unturned instead of adding. Sums are kept within ±360: 350
    // plus 30 gives 20.
    double neu = w == 0 ? 0 : koordinatensystemwinkel + w;
    while (neu > 360)
        neu -= 360;
    while (neu < -360)
        neu += 360;
    koordinatensystemwinkel = neu;
    if (gepickt) {
        double ux = 0, uy = 0;
        benutzerkoordinaten(ux, uy, px, py);
        variable_wert_setzen(zx, makrozahltext(endlich(ux)));
        variable_wert_setzen(zy, makrozahltext(endlich(uy)));
    }
}

void befehl_setformat()
{
    if (!makrooperanden(2))
        return;
    const QString tw = stapelwert(2), th = stapelwert(1);
    stapel_entfernen(2);
    double b = 0, h = 0;
    try {
        b = std::nearbyint(makrozahl(tw) / einheitenfaktor / makromassstab);
        h = std::nearbyint(makrozahl(th) / einheitenfaktor / makromassstab);
    } catch (const EConvertError &) {
        // Non-numbers leave the sheet unchanged, with the operands already consumed.
        return;
    }
    // A sheet below one unit or beyond the world is no sheet.
    if (!(b >= 1 && h >= 1 && b <= weltbreite && h <= welthoehe))
        return;
    blattbreite = b;
    blatthoehe = h;
    // The sheet is centred in the world: a world width of 10000 and a sheet width of 2100 give a
    // left edge of 5000 − 1050 = 3950.
    blattlinks = int32_t(std::nearbyint(weltbreite / 2.0 - blattbreite / 2));
    blattoben = int32_t(std::nearbyint(welthoehe / 2.0 - blatthoehe / 2));
    fensterdienste().setblatt();
    blattvariablen_schreiben(makromassstab, false);
    fensterdienste().Figurzeichnen();
}
