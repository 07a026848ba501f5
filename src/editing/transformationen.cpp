/*
 * Moves, scales, rotates, mirrors and aligns the elements whose auswahlmarken entry is set,
 * walking element numbers 1 up to the lower of objektanzahl and objektkapazitaet. Each element
 * passes through datensatz_anwenden with an overload set. Plain records only have their points fed
 * to a per-point functor: an offset, a factor pair, TDrehung or TSpiegelung. Arcs, texts, flow
 * texts, dimensions and groups get their own rules so that their angles, frames, sub-kinds and
 * extents stay consistent. Rotation and mirroring collect group ends while they walk and recompute
 * group extents afterwards. The routines share auswahlrechteck, the selection extents
 * auswahlmin/max and the fence points, which are kept in pixel units.
 */
#include "editing/transformationen.h"

#include "editing/auswahl.h"
#include "editing/ebenenauswahl.h"
#include "editing/linienhelfer.h"
#include "render/waehlbarkeit.h"
#include "kernel/ansicht.h"
#include "kernel/artentabelle.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/fensterzustand.h"
#include "kernel/fuellattribute.h"
#include "kernel/geometrie.h"
#include "kernel/global.h"
#include "kernel/hilfslinienoptionen.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/textfunktionen.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/werkzeugcodes.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"
#include "render/textbearbeitung.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

// A reference to ebenenumrechnung, so writing either name changes both; bemassung_skalieren reads
// it to decide whether dimension text heights scale.
uint8_t &ebenenumskalierung = ebenenumrechnung;
// 0 lets the layer move catch every sublayer of the active layer; any other value limits it to the
// active sublayer.
uint8_t unterebenenumfang = 0;

namespace {

// Elements are numbered from 1, and the last usable number is the lower of count and capacity, so
// no loop indexes past the arrays.
inline int32_t letztes_element() { return std::min(objektanzahl, objektkapazitaet); }

// A line or arc drawn as a construction line (style word 50..69).
bool hilfslinie(int32_t i)
{
    // Records that are neither lines nor arcs keep style 0 and so never count as construction
    // lines.
    int16_t stil = 0;
    if (const Tliniendaten *l = objektsatz<Tliniendaten>(i))
        stil = l->linienstil;
    else if (const tbogendaten *b = objektsatz<tbogendaten>(i))
        stil = b->linienstil;
    return stil >= 50 && stil <= 69;
}

// An angle brought into 0..360 without a loop that a huge or broken value could keep turning.
double winkel_einpassen(double w)
{
    if (!std::isfinite(w))
        return 0;
    // fmod keeps the sign of w: -30 stays -30 and then becomes 330, while 725 becomes 5.
    w = std::fmod(w, 360.0);
    if (w < 0)
        w += 360.0;
    return w;
}

// Lowers a by 360 while it exceeds grenze (at least once above it), as a bounded step.
double senken_ueber(double a, double grenze)
{
    if (!std::isfinite(a) || a <= grenze)
        return a;
    // Example: a = 725 with grenze 360 gives n = ceil(365/360) = 2 and a result of 5. The result
    // lies above grenze - 360 and at most at grenze, so a value equal to grenze is kept.
    const double n = std::ceil((a - grenze) / 360.0);
    return a - n * 360.0;
}

// Raises a by 360 while it lies below grenze.
double heben_unter(double a, double grenze)
{
    if (!std::isfinite(a) || a >= grenze)
        return a;
    // Example: a = -30 with grenze 0 gives n = 1 and a result of 330. The result lies from grenze
    // up to just below grenze + 360.
    const double n = std::ceil((grenze - a) / 360.0);
    return a + n * 360.0;
}

// The pair (start, end) shifted by whole turns while start lies outside 0..360, both the same.
void paar_einpassen(double &start, double &ende)
{
    if (!std::isfinite(start) || !std::isfinite(ende))
        return;
    // The span end - start is kept. Example: -30..60 becomes 330..420, while a start of exactly
    // 360 stays as it is.
    double s = heben_unter(start, 0.0);
    s = senken_ueber(s, 360.0);
    ende += s - start;
    start = s;
}

// After a reflection: the angles run the other way round.
void winkel_spiegeln(double &start, double &ende)
{
    // A reflection maps each angle t to 360 - t and swaps the ends. Example: 30..120 becomes
    // 240..330, and 30..400 becomes -40..330, which is shifted to 320..690.
    double s = 360.0 - ende, e = 360.0 - start;
    if (s < 0 || e < 0) {
        s += 360;
        e += 360;
    }
    if (s > 720 || e > 720) {
        s -= 360;
        e -= 360;
    }
    start = s;
    ende = e;
}

// Once into 0..360 (the rotation of a mirrored arc or text).
double einmal_einpassen(double w)
{
    // Only one shift is made, so a value outside -360..720 stays outside 0..360.
    if (w < 0)
        w += 360;
    else if (w > 360)
        w -= 360;
    return w;
}

// Direction of the segment as seen on the screen, without the user coordinate system's turn:
// the records keep their angles that way.
double achsenwinkel(double x1, double y1, double x2, double y2)
{
    return richtung(x1, y1, x2, y2);
}

// A number position of (0, 0) means the dimension places its number automatically.
bool masszahl_gesetzt(const tmessdaten &m) { return m.zahlx != 0 || m.zahly != 0; }

// ---- Move.

// The rules of the move for one element; hilfslinien_bleiben keeps construction lines.
void element_verschieben(int32_t i, double dx, double dy, bool hilfslinien_bleiben)
{
    // Only the layer move passes true, so that construction lines on the layer stay unless the
    // user allows moving them.
    if (hilfslinien_bleiben && hilfslinie(i))
        return;
    objektpunkte_besuchen(i, [&](double &x, double &y) {
        x += dx;
        y += dy;
    });
}

void rechteck_schieben(double dx, double dy)
{
    // The frame is kept as x1, y1, x2, y2, and both corners shift by the same offset.
    auswahlrechteck[0] += dx;
    auswahlrechteck[1] += dy;
    auswahlrechteck[2] += dx;
    auswahlrechteck[3] += dy;
}

// ---- Scale.

// The edited number text of a dimension times f. A text that is no number (a free text)
// stays as it is.
void masstext_skalieren(QString &text, double f)
{
    // An empty text means there is no edited number and the computed value is shown.
    if (text.isEmpty())
        return;
    double wert = 0;
    try {
        // zahl_lesen throws EConvertError for a text that is not a number; the text then stays
        // unchanged. A text read as 12.5 with f = 2 becomes the text of 25.
        wert = zahl_lesen(text);
    } catch (const EConvertError &) {
        return;
    }
    const double neu = wert * f;
    // An infinite or NaN product leaves the old text.
    if (std::isfinite(neu))
        text = FloatToStr(neu);
}

void bemassung_skalieren(tmessdaten &m, double fx, double fy)
{
    // art is the dimension sub-kind; kinds 15 and above are left completely untouched.
    const uint8_t u = m.art;
    if (u >= 15)
        return;
    auto punkt = [&](double &x, double &y) {
        x *= fx;
        y *= fy;
    };
    // Kind 10 keeps its reference points; only a set number position is scaled.
    if (u != 10) {
        punkt(m.x1, m.y1);
        punkt(m.x2, m.y2);
        punkt(m.x3, m.y3);
        punkt(m.x4, m.y4);
    }
    if (masszahl_gesetzt(m))
        punkt(m.zahlx, m.zahly);
    // Only a uniform factor rescales the number text, because an uneven factor changes lengths
    // differently in each direction.
    if (u != 10 && fx == fy)
        masstext_skalieren(m.masstext, fx);
    // Heights change only when both flags are 1, and they use fy alone.
    if (ebenenumskalierung == 1 && texthoehenmassstabsabhaengig == 1) {
        const auto g = float(fy);
        if (u <= 11 || u == 14) {
            m.texthoehe *= g;
            m.toleranztexthoehe *= g;
        }
        if (u <= 6 || u == 11 || u == 14) {
            m.begrenzungsgroesse *= g;
            m.linienueberstand *= g;
            m.hilfslinienueberstand *= g;
            m.hilfslinienlaenge *= g;
        }
    }
}

// Length of a segment; 0 counts as 1 so that a collapsed box divides safely.
double laenge_oder_eins(double x1, double y1, double x2, double y2)
{
    const double l = std::hypot(x2 - x1, y2 - y1);
    // NaN also counts as 1, so the ratios in text_skalieren never divide by zero.
    return (l == 0 || !std::isfinite(l)) ? 1.0 : l;
}

void text_skalieren(int32_t i, Ttextdaten &t, double fx, double fy)
{
    // With a uniform factor the angle and proportions are kept, and only the position and height
    // scale.
    if (fx == fy) {
        t.x *= fx;
        t.y *= fy;
        t.hoehe = float(double(t.hoehe) * fx);
        return;
    }
    double x1 = t.x, y1 = t.y, x2 = t.x, y2 = t.y, x3 = t.x, y3 = t.y, x4 = t.x, y4 = t.y;
    // textrahmen fills the four frame corners. Corner 1 to 2 is the base side and corner 1 to 4 is
    // the height side; corner 3 is not used.
    textrahmen(i, x1, y1, x2, y2, x3, y3, x4, y4);
    const double w0 = laenge_oder_eins(x1, y1, x2, y2), h0 = laenge_oder_eins(x1, y1, x4, y4);
    x1 *= fx, y1 *= fy, x2 *= fx, y2 *= fy, x4 *= fx, y4 *= fy;
    const double w1 = laenge_oder_eins(x1, y1, x2, y2), h1 = laenge_oder_eins(x1, y1, x4, y4);
    t.x *= fx;
    t.y *= fy;
    // The new angle is that of the scaled base side, because an uneven factor turns slanted text.
    t.winkel = float(achsenwinkel(x1, y1, x2, y2));
    t.hoehe = float(double(t.hoehe) * h1 / h0);
    // This is how much the width-to-height ratio changed. Example: level text with fx = 2 and fy =
    // 1 gives w1 = 2·w0 and h1 = h0, so the ratio is 2, and a textwert of 0 (counted as 100)
    // becomes 200.
    const double verhaeltnis = (w1 / h1) / (w0 / h0);
    t.textwert = t.textwert == 0 ? float(100.0 * verhaeltnis) : float(double(t.textwert) * verhaeltnis);
}

void fliesstext_skalieren(int32_t i, Tfliestextdaten &f, double fx, double fy)
{
    const bool gleich = fx == fy;
    double x1 = f.x, y1 = f.y, x2 = f.x, y2 = f.y, x3 = f.x, y3 = f.y, x4 = f.x, y4 = f.y;
    // Only corners 1 and 2 are used: the scaled base side gives the new box width and angle.
    fliesstextrahmen(i, x1, y1, x2, y2, x3, y3, x4, y4);
    x1 *= fx, y1 *= fy, x2 *= fx, y2 *= fy;
    f.x *= fx;
    f.y *= fy;
    if (gleich)
        f.hoehe = float(double(f.hoehe) * fx);
    f.boxbreite = float(std::hypot(x2 - x1, y2 - y1));
    if (!gleich)
        f.winkel = float(achsenwinkel(x1, y1, x2, y2));

    // Re-laid through the text tool's buffers, at the current zoom.
    const double pg = pixelgroesse > 0 && std::isfinite(pixelgroesse) ? pixelgroesse : 1.0;
    auto gerundet = [&](double v) {
        // Coordinates are turned into pixels at the current zoom and clamped to half the int32
        // range, so that rounding cannot overflow.
        return int32_t(std::clamp<int64_t>(Round(v / pg), INT32_MIN / 2, INT32_MAX / 2));
    };
    if (!gleich) {
        // The pixel height is clamped to 1..32767, so a tiny or huge height still gives a valid
        // value for re-laying the text.
        const int32_t hoehe = int32_t(std::clamp<int64_t>(Round(double(f.hoehe) * 1.38 / pg), 1, 32767));
        // An uneven factor re-lays the text at the new box width, while a uniform one only scales
        // the stored breite.
        fliesstext_neu_setzen(f, hoehe, gerundet(f.boxbreite));
    } else {
        f.breite = float(double(f.breite) * fx);
    }
}

// An ellipse turned by another angle than a multiple of 90 and scaled unevenly becomes a curve
// (kind 5) with the same element number. False when no record could be made.
bool bogen_in_kurve(int32_t i, const tbogendaten &b, double fx, double fy)
{
    // When no free polygon slot exists, nothing is changed and false is returned.
    const int32_t platz = polygonliste.freien_platz_suchen();
    if (platz <= 0)
        return false;
    auto neu = std::make_unique<Tpolygondaten>();
    Tpolygondaten &p = *neu;
    // 256 slots are made and punkt stops at 255 samples, so the record can never overflow.
    constexpr size_t plaetze = 256;
    p.xwerte.assign(plaetze, 0.0);
    p.ywerte.assign(plaetze, 0.0);

    // A point of the turned ellipse at parameter t is computed as x = mx + cos r·rx·cos t − sin
    // r·ry·sin t and y = my − cos r·ry·sin t − sin r·rx·cos t. The point is scaled afterwards, so
    // every sample lies exactly on the unevenly scaled arc.
    const double r = b.drehung, cr = cosinusgrad(float(r)), sr = sinusgrad(float(r));
    const double start = b.startwinkel, ende = b.endwinkel;
    size_t n = 0;
    auto punkt = [&](double t) {
        if (n >= plaetze - 1)
            return;
        const double ct = cosinusgrad(float(t)), st = sinusgrad(float(t));
        const double x = b.mx + cr * b.rx * ct - sr * b.ry * st;
        const double y = b.my - cr * b.ry * st - sr * b.rx * ct;
        p.xwerte[n] = x * fx;
        p.ywerte[n] = y * fy;
        ++n;
    };
    punkt(start);
    // The span is split into tenths. Example: 0..90 gives a step of 9 and samples at 0, 9, …, 81
    // and then 90, which is 11 points. If the end lies below the start, the loop does not run, and
    // the loop is capped at 20 steps.
    const double schritt = std::fabs(ende - start) / 10.0;
    // A zero or broken span has no steps: the curve keeps its two end samples.
    if (schritt > 0 && std::isfinite(schritt)) {
        double t = start;
        for (int k = 0; k < 20 && t < ende - schritt; ++k) {
            t += schritt;
            punkt(t);
        }
    }
    punkt(ende);
    p.punktzahl = uint16_t(n);
    p.farbe = b.farbe;
    p.unterebene = b.unterebene;
    p.ebene = b.ebene;
    p.linienstil = b.linienstil;
    p.stift = b.stift;
    p.transparenz = b.transparenz;
    p.texturnummer = b.texturnummer;
    p.schraffurname = b.schraffurname;
    p.rand = b.rand;
    p.randfarbe = b.randfarbe;

    // Element number i keeps its place in the drawing order but points to the new polygon record.
    // The new record is placed before the kind changes and before the old arc record is freed.
    const int32_t alt = datensatznummern[size_t(i)];
    polygonliste.einsetzen(platz, std::move(neu));
    datensatznummern[size_t(i)] = platz;
    objektart_setzen(i, art_spline);
    bogenliste.freigeben(alt);
    return true;
}

void bogen_skalieren(int32_t i, tbogendaten &b, double fx, double fy)
{
    const bool gleich = fx == fy;
    double start = b.startwinkel, ende = b.endwinkel, r = b.drehung;
    double rx = b.rx, ry = b.ry;
    // A full ellipse needs no angle shift when its radii swap.
    const bool voll = start == 0 && ende == 360;
    // An ellipse turned by 90 is the same as an unturned one with its radii swapped and its angles
    // shifted by 90. Example: 300..350 becomes 390..440 and then 30..80.
    if ((r == 90 || r == -270) && rx != ry) {
        if (!voll) {
            start += 90;
            ende += 90;
            const double s = senken_ueber(start, 360.0);
            ende += s - start;
            start = s;
        }
        r = 0;
        std::swap(rx, ry);
    } else if ((r == 270 || r == -90) && rx != ry) {
        if (!voll) {
            start -= 90;
            ende -= 90;
            const double s = heben_unter(start, 0.0);
            ende += s - start;
            start = s;
        }
        r = 0;
        std::swap(rx, ry);
    }
    // These are the cases in which scaling keeps an ellipse: an axis-aligned one, a uniform
    // factor, or a circle. Every other case becomes a curve.
    if (r == 0 || r == 360 || r == 180 || gleich || rx == ry) {
        // For a turned arc under an uneven factor, the turn is folded into its angles so that the
        // scaling acts on an axis-aligned record.
        if (r != 0 && !gleich) {
            start += r;
            ende += r;
            paar_einpassen(start, ende);
            r = 0;
        }
        b.mx *= fx;
        b.my *= fy;
        rx *= fx;
        ry *= fy;
        // Two negative factors make a half turn: the radii become positive again and the rotation
        // gains 180.
        if (fx < 0 && fy < 0) {
            rx = -rx;
            ry = -ry;
            r += 180;
        } else if (fx < 0 || fy < 0) {
            if (fx < 0) {
                rx = -rx;
                r = 180 - r;
            } else {
                ry = -ry;
                r = -r;
            }
            r = einmal_einpassen(r);
            winkel_spiegeln(start, ende);
        }
        b.rx = rx;
        b.ry = ry;
        b.startwinkel = float(start);
        b.endwinkel = float(ende);
        b.drehung = float(r);
        return;
    }
    // The record still holds the unscaled arc: the curve is sampled from it.
    bogen_in_kurve(i, b, fx, fy);
}

void element_skalieren(int32_t i, double fx, double fy)
{
    auto punkt = [&](double &x, double &y) {
        x *= fx;
        y *= fy;
    };
    datensatz_anwenden(i, ueberladen{
        [&](Tliniendaten &l) {
            datensatzpunkte_besuchen(l, punkt);
            // The z heights scale only under a uniform factor, by fx.
            if (fx == fy) {
                double z1 = 0, z2 = 0;
                linien_z(i, z1, z2);
                linien_z_setzen(i, z1 * fx, z2 * fx);
            }
        },
        [&](tgruppendaten &g) {
            datensatzpunkte_besuchen(g, punkt);
            // A negative factor swaps the sides; the extents stay minimum and maximum.
            if (g.x1 > g.x2)
                std::swap(g.x1, g.x2);
            if (g.y1 > g.y2)
                std::swap(g.y1, g.y2);
        },
        [&](Ttextdaten &t) { text_skalieren(i, t, fx, fy); },
        [&](Tfliestextdaten &f) { fliesstext_skalieren(i, f, fx, fy); },
        [&](tbogendaten &b) { bogen_skalieren(i, b, fx, fy); },
        [&](tmessdaten &m) { bemassung_skalieren(m, fx, fy); },
        [&](auto &satz) { datensatzpunkte_besuchen(satz, punkt); },
    });
}

// ---- Rotate and mirror.

// Group extents are recomputed after the walk, once every member has its new place.
void gruppen_nachziehen(const std::vector<int32_t> &gruppenenden)
{
    // For each group end, the loop walks backwards counting nesting until it reaches the matching
    // group start. A nested end raises the depth and a start lowers it, and dead elements are
    // skipped.
    for (const int32_t ende : gruppenenden) {
        int32_t tiefe = 1;
        int32_t k = ende;
        while (k > 1 && tiefe != 0) {
            --k;
            if (!objekt_lebt(k))
                continue;
            if (objektart(k) == art_gruppenanfang)
                --tiefe;
            else if (objektart(k) == art_gruppenende)
                ++tiefe;
        }
        // If no matching start is found down to element 1, nothing is recomputed.
        if (tiefe == 0 && objektart(k) == art_gruppenanfang)
            gruppengrenzen_berechnen(k);
    }
}

struct TDrehung {
    // s and c are the sine and cosine of the angle, and cx, cy is the centre. Example: with 90 (s
    // = 1, c = 0) the point (cx+1, cy) goes to (cx, cy−1).
    double s, c, cx, cy;
    void operator()(double &x, double &y) const
    {
        const double ux = x - cx, uy = y - cy;
        x = cx + c * ux + s * uy;
        y = cy + c * uy - s * ux;
    }
};

// Only sums above 360 are lowered: 300 + 90 gives 30, while negative sums are kept.
double winkel_addieren(double w, double d) { return senken_ueber(w + d, 360.0); }

// Dimensions keep their own rules: the reference line of a level dimension (7 to 9) stays
// level, and an automatic number of a linear dimension goes back to its place.
void bemassung_drehen(tmessdaten &m, const TDrehung &drehen)
{
    // The old x3 is kept so that x4 keeps its horizontal offset from x3 after the turn.
    const double altx3 = m.x3;
    drehen(m.x1, m.y1);
    drehen(m.x2, m.y2);
    drehen(m.x3, m.y3);
    if (m.art >= 7 && m.art <= 9) {
        m.x4 = m.x3 + m.x4 - altx3;
        m.y4 = m.y3;
    } else if (m.art != 10) {
        drehen(m.x4, m.y4);
    }
    // Linear kinds (below 7) drop back to automatic number placement, while the other kinds turn
    // their number with them.
    if (masszahl_gesetzt(m)) {
        if (m.art < 7)
            m.zahlx = m.zahly = 0;
        else
            drehen(m.zahlx, m.zahly);
    }
}

void element_drehen(int32_t i, const TDrehung &drehen, double winkel,
                    std::vector<int32_t> &gruppenenden)
{
    // A group end is only recorded here, and its extents are rebuilt once all members have turned.
    if (objektart(i) == art_gruppenende) {
        gruppenenden.push_back(i);
        return;
    }
    // Record angles are added with winkel_addieren, so sums above 360 fold back.
    auto drehwinkel = [&](float &w) { w = float(winkel_addieren(w, winkel)); };
    datensatz_anwenden(i, ueberladen{
        [&](tbogendaten &b) {
            datensatzpunkte_besuchen(b, drehen);
            drehwinkel(b.drehung);
        },
        [&](Ttextdaten &t) {
            datensatzpunkte_besuchen(t, drehen);
            drehwinkel(t.winkel);
        },
        [&](Tfliestextdaten &f) {
            datensatzpunkte_besuchen(f, drehen);
            drehwinkel(f.winkel);
        },
        [&](tmessdaten &m) { bemassung_drehen(m, drehen); },
        // The extents follow the members once they have turned (gruppen_nachziehen).
        [](tgruppendaten &) {},
        [&](auto &satz) { datensatzpunkte_besuchen(satz, drehen); },
    });
}

struct TSpiegelung {
    double x1, y1, x2, y2;
    // Reflects the point about the line through (x1, y1) and (x2, y2).
    void operator()(double &x, double &y) const { punkt_spiegeln(x, y, x1, y1, x2, y2); }
};

// Within one degree of a (strictly).
bool nahe(double w, double a) { return w > a - 1 && w < a + 1; }
// Each window is open at both ends, so 1 and 179 are not level.
bool waagerecht(double w) { return nahe(w, 0) || nahe(w, 180) || nahe(w, 360); }
bool senkrecht(double w) { return nahe(w, 90) || nahe(w, 270); }

// The arc turns the other way round: its rotation and its angles are reflected too.
void bogen_spiegeln(tbogendaten &b, const TSpiegelung &spiegeln, double alpha)
{
    datensatzpunkte_besuchen(b, spiegeln);
    // A rotation t about an axis at alpha becomes 2·alpha − t. Example: an axis at 90 and a
    // rotation of 30 give 150.
    b.drehung = float(einmal_einpassen(2 * alpha - double(b.drehung)));
    double s = b.startwinkel, e = b.endwinkel;
    winkel_spiegeln(s, e);
    b.startwinkel = float(s);
    b.endwinkel = float(e);
}

// The reflected points of a dimension trade places where the sub-kind's order of points
// would otherwise turn the dimension inside out.
void bemassung_spiegeln(tmessdaten &m, const TSpiegelung &spiegeln)
{
    // All four points are reflected first and then assigned in the order of the sub-kind.
    double x[4] = {m.x1, m.x2, m.x3, m.x4}, y[4] = {m.y1, m.y2, m.y3, m.y4};
    for (int k = 0; k < 4; ++k)
        spiegeln(x[k], y[k]);
    int ordnung[4] = {0, 1, 2, 3};
    // Kind 11 swaps point 1 with point 3 and point 2 with point 4; kind 14 swaps points 2 and 3.
    if (m.art == 11) {
        ordnung[0] = 2, ordnung[1] = 3, ordnung[2] = 0, ordnung[3] = 1;
    } else if (m.art == 14) {
        ordnung[1] = 2, ordnung[2] = 1;
    }
    m.x1 = x[ordnung[0]], m.y1 = y[ordnung[0]];
    m.x2 = x[ordnung[1]], m.y2 = y[ordnung[1]];
    m.x3 = x[ordnung[2]], m.y3 = y[ordnung[2]];
    // Kind 10 keeps its fourth point unchanged, as it does when scaling.
    if (m.art != 10)
        m.x4 = x[ordnung[3]], m.y4 = y[ordnung[3]];
    if (masszahl_gesetzt(m))
        spiegeln(m.zahlx, m.zahly);
}

// Text stays readable: it starts at the reflected bottom-left corner of its frame.
void text_spiegeln(int32_t i, Ttextdaten &t, const TSpiegelung &spiegeln, double alpha)
{
    double x1 = t.x, y1 = t.y, x2 = t.x, y2 = t.y, x3 = t.x, y3 = t.y;
    double x4 = t.x, y4 = t.y;
    textrahmen(i, x1, y1, x2, y2, x3, y3, x4, y4);
    // Only frame corner 4 is reflected and becomes the new anchor.
    spiegeln(x4, y4);
    t.x = x4;
    t.y = y4;
    // Example: an axis at 0 and a text at 30 give -30, which is brought to 330.
    t.winkel = float(einmal_einpassen(2 * alpha - double(t.winkel)));
}

void fliesstext_spiegeln(int32_t i, Tfliestextdaten &f, const TSpiegelung &spiegeln, double alpha)
{
    double x1 = f.x, y1 = f.y, x2 = f.x, y2 = f.y, x3 = f.x, y3 = f.y;
    double x4 = f.x, y4 = f.y;
    fliesstextrahmen(i, x1, y1, x2, y2, x3, y3, x4, y4);
    const double theta = winkel_einpassen(f.winkel);
    // The text angle and the axis are sorted into level and upright within one degree; any other
    // angle falls into the last case.
    const bool t_waag = waagerecht(theta), t_senk = senkrecht(theta);
    const bool a_waag = waagerecht(alpha), a_senk = senkrecht(alpha);
    // Level text on an upright axis, or upright text on a level axis, takes reflected corner 2 as
    // its anchor and keeps its angle.
    if ((t_waag && a_senk) || (t_senk && a_waag)) {
        spiegeln(x2, y2);
        f.x = x2;
        f.y = y2;
    } else if ((t_waag && a_waag) || (t_senk && a_senk)) {
        spiegeln(x4, y4);
        f.x = x4;
        f.y = y4;
    } else {
        // A slanted text or axis gets reflected corner 4 as its anchor and the angle 2·alpha −
        // theta.
        spiegeln(x4, y4);
        f.x = x4;
        f.y = y4;
        f.winkel = float(einmal_einpassen(2 * alpha - double(f.winkel)));
    }
}

void element_spiegeln(int32_t i, const TSpiegelung &spiegeln, double alpha,
                      std::vector<int32_t> &gruppenenden)
{
    // As when rotating, a group end is only recorded, and gruppen_nachziehen rebuilds the extents
    // later.
    if (objektart(i) == art_gruppenende) {
        gruppenenden.push_back(i);
        return;
    }
    datensatz_anwenden(i, ueberladen{
        [&](tbogendaten &b) { bogen_spiegeln(b, spiegeln, alpha); },
        [&](tmessdaten &m) { bemassung_spiegeln(m, spiegeln); },
        [&](Ttextdaten &t) { text_spiegeln(i, t, spiegeln, alpha); },
        [&](Tfliestextdaten &f) { fliesstext_spiegeln(i, f, spiegeln, alpha); },
        // The extents follow the members once they are reflected (gruppen_nachziehen).
        [](tgruppendaten &) {},
        [&](auto &satz) { datensatzpunkte_besuchen(satz, spiegeln); },
    });
}

// ---- Align.

struct TBox {
    double minx, miny, maxx, maxy;
};

TBox ausrichtungsversatz_box(int32_t i)
{
    // A group start measures the whole group through gruppenrahmen. Any other element is measured
    // by objektgrenzen_berechnen, which overwrites the global selection extents.
    if (objektart(i) == art_gruppenanfang) {
        TBox b{0, 0, 0, 0};
        gruppenrahmen(i, b.minx, b.miny, b.maxx, b.maxy);
        return b;
    }
    objektgrenzen_berechnen(i);
    return {auswahlminx, auswahlminy, auswahlmaxx, auswahlmaxy};
}

} // namespace

// True only in layer move mode 1, for a living element on the active layer, and on the active
// sublayer unless unterebenenumfang is 0.
bool ebenenverschiebung_erfasst(int32_t i)
{
    if (ebenenverschiebemodus != 1 || i < 1 || i > letztes_element() || !objekt_lebt(i))
        return false;
    uint8_t l = 0, u = 0;
    ebene(i, l);
    if (l != aktiveebene)
        return false;
    unterebene(i, u);
    return unterebenenumfang == 0 || u == aktiveunterebene;
}

void auswahl_verschieben(double dx, double dy)
{
    fensterdienste().wartecursor(true);
    const int32_t bis = letztes_element();
    for (int32_t i = 1; i <= bis; ++i) {
        const bool ausgewaehlt = auswahlmarken[size_t(i)] != 0;
        // Unselected elements of the active layer move along in layer mode; their construction
        // lines stay unless hilfslinienverschiebbar is 1.
        const bool ebenenteil = !ausgewaehlt && ebenenverschiebung_erfasst(i);
        if (ausgewaehlt)
            element_verschieben(i, dx, dy, false);
        else if (ebenenteil)
            element_verschieben(i, dx, dy, hilfslinienverschiebbar != 1);
    }
    rechteck_schieben(dx, dy);
    fensterdienste().wartecursor(false);
}

void teilauswahl_verschieben(double dx, double dy)
{
    // The frame as a box whichever way it was dragged: a frame dragged leftwards part-marks
    // the same elements as one dragged rightwards.
    const double lx = std::min(auswahlrechteck[0], auswahlrechteck[2]);
    const double rx = std::max(auswahlrechteck[0], auswahlrechteck[2]);
    const double oy = std::min(auswahlrechteck[1], auswahlrechteck[3]);
    const double uy = std::max(auswahlrechteck[1], auswahlrechteck[3]);
    // The comparison is strict, so a point lying on the frame edge stays put.
    auto innen = [&](double x, double y) { return lx < x && x < rx && oy < y && y < uy; };
    auto schieben = [&](double &x, double &y) {
        if (innen(x, y)) {
            x += dx;
            y += dy;
        }
    };
    TWahldurchlauf durchlauf;
    // Counts the open groups, so that objekt_waehlbar judges each element at its nesting depth.
    int32_t tiefe = 0;
    const int32_t bis = letztes_element();
    for (int32_t i = 1; i <= bis; ++i) {
        const TObjektart art = objektart(i);
        const bool lebt = objekt_lebt(i);
        // A group end drops the depth before it is tested, so it is judged at the depth of its
        // start; a start raises the depth only after its own test.
        if (lebt && art == art_gruppenende && tiefe > 0)
            --tiefe;
        const bool markiert = auswahlmarken[size_t(i)] != 0 || teilmarken[size_t(i)] != 0;
        if (markiert && objekt_waehlbar(i, tiefe) == 1) {
            // Lines and polygon-list records only move their points inside the frame and stretch;
            // every other element moves whole.
            if (ist_linienart(art) || datensatzliste(art) == TDatensatzliste::polygone)
                objektpunkte_besuchen(i, schieben);
            else
                element_verschieben(i, dx, dy, false);
        }
        if (lebt && art == art_gruppenanfang)
            ++tiefe;
    }
    rechteck_schieben(dx, dy);
}

void masszahlposition_setzen(int32_t i, double x, double y)
{
    // Element numbers out of range and non-dimension elements are ignored.
    if (i < 1 || i > letztes_element() || objektart(i) != art_bemassung)
        return;
    if (tmessdaten *m = objektsatz<tmessdaten>(i)) {
        m->zahlx = x;
        m->zahly = y;
    }
}

void auswahl_skalieren(double fx, double fy)
{
    // A NaN or infinite factor would ruin every coordinate, so the whole scale is skipped.
    if (!std::isfinite(fx) || !std::isfinite(fy))
        return;
    const int32_t bis = letztes_element();
    for (int32_t i = 1; i <= bis; ++i)
        if (auswahlmarken[size_t(i)] != 0)
            element_skalieren(i, fx, fy);
}

void zeichnung_verschieben(double dx, double dy)
{
    // Marks every element and moves them all, construction lines included, then restores the layer
    // mode and the earlier selection.
    auswahl_sichern();
    const int32_t bis = std::min(objektanzahl, objektkapazitaet);
    std::fill(auswahlmarken.begin() + 1, auswahlmarken.begin() + bis + 1, uint8_t(1));
    const uint8_t ebenenmodus = ebenenverschiebemodus;
    ebenenverschiebemodus = 0;
    auswahl_verschieben(dx, dy);
    ebenenverschiebemodus = ebenenmodus;
    auswahl_wiederherstellen();
}

void objekt_skalieren(int32_t i, double fx, double fy) { element_skalieren(i, fx, fy); }

void auswahl_umrechnen(double massstab)
{
    // Rejects a scale of zero, a negative one or NaN, because it is used as a divisor.
    if (!(massstab > 0) || !std::isfinite(massstab))
        return;
    const double bx = blattlinks, by = blattoben;
    const int32_t bis = letztes_element();
    for (int32_t i = 1; i <= bis; ++i) {
        if (auswahlmarken[size_t(i)] == 0)
            continue;
        uint8_t l = 1;
        ebene(i, l);
        // The factor is the layer scale divided by the new one. Example: a layer at 100 with a new
        // scale of 50 gives k = 2, and an invalid or equal layer scale gives 1.
        const double s = ebenenmassstab(l);
        const double k = (s != massstab && s > 0 && std::isfinite(s)) ? s / massstab : 1.0;
        // Scaling happens about the sheet's top-left corner: the element moves there, is scaled
        // and moves back.
        element_verschieben(i, -bx, -by, false);
        element_skalieren(i, k, k);
        element_verschieben(i, bx, by, false);
    }
}

void auswahl_drehen(uint8_t modus, double winkel, double cx, double cy)
{
    if (!std::isfinite(winkel) || !std::isfinite(cx) || !std::isfinite(cy))
        return;
    // Brings the angle into -360..360. Example: 450 becomes 90 and -400 becomes -40.
    winkel = senken_ueber(winkel, 360.0);
    winkel = heben_unter(winkel, -360.0);
    const float w = float(winkel);
    const TDrehung drehen{sinusgrad(w), cosinusgrad(w), cx, cy};
    const int32_t bis = letztes_element();
    // Mode 1 also turns the hatch angle, shifted once back into 0..360.
    if (modus == 1) {
        for (int32_t i = 1; i <= bis; ++i) {
            if (auswahlmarken[size_t(i)] == 0)
                continue;
            float h = 0;
            schraffurdrehung(i, h);
            double neu = double(h) + winkel;
            if (neu > 360)
                neu -= 360;
            if (neu < 0)
                neu += 360;
            schraffurdrehung_setzen(i, float(neu));
        }
    }
    std::vector<int32_t> gruppenenden;
    for (int32_t i = 1; i <= bis; ++i)
        if (auswahlmarken[size_t(i)] != 0)
            element_drehen(i, drehen, winkel, gruppenenden);
    // Group extents are rebuilt only after every member has turned.
    gruppen_nachziehen(gruppenenden);
    // The fence turns with the selection, except in the two multiple-copy tools.
    if (zaungezeichnet == 1 && werkzeugcode != wz_mehrfachkopie_radial &&
        werkzeugcode != wz_mehrfachkopie_rotation) {
        const double pg = pixelgroesse > 0 ? pixelgroesse : 1.0;
        // Fence points are in pixels, so the centre is divided by the pixel size; the sine and
        // cosine need no change.
        const TDrehung zaun{drehen.s, drehen.c, cx / pg, cy / pg};
        // Fence points run from 1 to n, and n is capped by the shorter array minus one so that
        // index k stays valid.
        const int32_t n = std::min<int64_t>(
            zaunpunktanzahl, int64_t(std::min(zaunpunktex.size(), zaunpunktey.size())) - 1);
        for (int32_t k = 1; k <= n; ++k)
            zaun(zaunpunktex[size_t(k)], zaunpunktey[size_t(k)]);
    }
}

void auswahl_spiegeln(double x1, double y1, double x2, double y2)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    const double alpha = achsenwinkel(x1, y1, x2, y2);
    const TSpiegelung spiegeln{x1, y1, x2, y2};
    std::vector<int32_t> gruppenenden;
    const int32_t bis = letztes_element();
    for (int32_t i = 1; i <= bis; ++i)
        if (auswahlmarken[size_t(i)] != 0)
            element_spiegeln(i, spiegeln, alpha, gruppenenden);
    gruppen_nachziehen(gruppenenden);
    if (zaungezeichnet == 1) {
        const double pg = pixelgroesse > 0 ? pixelgroesse : 1.0;
        const int32_t n = std::min<int64_t>(
            zaunpunktanzahl, int64_t(std::min(zaunpunktex.size(), zaunpunktey.size())) - 1);
        for (int32_t k = 1; k <= n; ++k) {
            // The point is converted to drawing units, reflected, and converted back to pixels.
            double x = zaunpunktex[size_t(k)] * pg, y = zaunpunktey[size_t(k)] * pg;
            spiegeln(x, y);
            zaunpunktex[size_t(k)] = x / pg;
            zaunpunktey[size_t(k)] = y / pg;
        }
    }
}

void auswahl_ausrichten(uint8_t art)
{
    // Kinds 1 to 6 align minimum x, minimum y, maximum x, maximum y, centre x and centre y.
    if (art < 1 || art > 6)
        return;
    // The target box is taken before ausrichtungsversatz_box overwrites the global extents.
    const TBox ziel{auswahlminx, auswahlminy, auswahlmaxx, auswahlmaxy};
    const int32_t bis = letztes_element();
    if (bis < 1)
        return;
    // The marks are saved and cleared; each element is then marked by itself while it is measured
    // and moved, and unmarked again.
    std::vector<uint8_t> gesichert(auswahlmarken.begin(), auswahlmarken.begin() + bis + 1);
    const uint8_t vorhanden = auswahlvorhanden;
    std::fill(auswahlmarken.begin() + 1, auswahlmarken.begin() + bis + 1, uint8_t(0));

    int32_t tiefe = 0;
    double dx = 0, dy = 0;
    for (int32_t i = 1; i <= bis; ++i) {
        if (gesichert[size_t(i)] == 0)
            continue;
        const TObjektart a = objektart(i);
        if (a == art_gruppenende && tiefe > 0)
            --tiefe;
        auswahlmarken[size_t(i)] = 1;
        // Only elements outside any group measure their own offset. Members inside a group reuse
        // the dx, dy of their group start, so the group moves as one.
        if (tiefe == 0) {
            const TBox b = ausrichtungsversatz_box(i);
            dx = dy = 0;
            switch (art) {
            case 1: dx = ziel.minx - b.minx; break;
            case 2: dy = ziel.miny - b.miny; break;
            case 3: dx = ziel.maxx - b.maxx; break;
            case 4: dy = ziel.maxy - b.maxy; break;
            case 5: dx = (ziel.minx + ziel.maxx) / 2 - (b.minx + b.maxx) / 2; break;
            case 6: dy = (ziel.miny + ziel.maxy) / 2 - (b.miny + b.maxy) / 2; break;
            default: break;
            }
            // An element without extents (a text, an empty group) has no place to align.
            if (!std::isfinite(dx) || std::fabs(dx) > 1e8)
                dx = 0;
            if (!std::isfinite(dy) || std::fabs(dy) > 1e8)
                dy = 0;
        }
        element_verschieben(i, dx, dy, false);
        if (a == art_gruppenanfang)
            ++tiefe;
        auswahlmarken[size_t(i)] = 0;
    }
    for (int32_t i = 1; i <= bis; ++i)
        auswahlmarken[size_t(i)] = gesichert[size_t(i)];
    auswahlvorhanden = vorhanden;
    // The per-item boxes went through the selection extents; the caller recomputes them.
    auswahlminx = ziel.minx;
    auswahlminy = ziel.miny;
    auswahlmaxx = ziel.maxx;
    auswahlmaxy = ziel.maxy;
}

void parallel_ausrichten(double x, double y)
{
    double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0, bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
    // gefundenesobjekt is the line that turns and zweitesobjekt is the reference line.
    linienpunkte(gefundenesobjekt, ax1, ay1, ax2, ay2);
    linienpunkte(zweitesobjekt, bx1, by1, bx2, by2);
    double sx = 0, sy = 0;
    schnittpunkt(sx, sy, ax1, ay1, ax2, ay2, bx1, by1, bx2, by2);
    // An intersection at exactly (0, 0) counts as none, for example with parallel lines, and
    // nothing changes.
    if (sx == 0.0 && sy == 0.0)
        return;
    // The end of the line to turn that lies farther from the intersection.
    const bool erstesende = std::hypot(ax1 - sx, ay1 - sy) > std::hypot(ax2 - sx, ay2 - sy);
    const double ex = erstesende ? ax1 : ax2, ey = erstesende ? ay1 : ay2;
    double fx = 0, fy = 0;
    // This is the foot of the perpendicular from the clicked point onto the reference line. The
    // turned line points from the intersection towards it, so the click picks the side.
    lotfusspunkt(fx, fy, bx1, by1, bx2, by2, x, y);
    // Both directions in the same frame, so that a turned user coordinate system cannot skew
    // the turn.
    const float alpha1 = richtung(sx, sy, ex, ey);
    const float alpha2 = richtung(sx, sy, fx, fy);
    // The change is prepared before any element moves.
    aenderung_vorbereiten();
    // Mode 0 turns the line without turning a hatch.
    auswahl_drehen(0, double(alpha2) - double(alpha1), sx, sy);
    if (zaungezeichnet == 1)
        bearbeitungsgrenzen_berechnen();
    else
        auswahl_aktualisieren();
    // The tool then returns to selection with the arrow cursor.
    teilneuzeichnen = 0;
    fensterdienste().Figurzeichnen();
    werkzeugcode = wz_auswahl;
    fensterdienste().pfeilaktiv();
}
