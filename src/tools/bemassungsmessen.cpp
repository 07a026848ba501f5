// What the dimension family measures: the size of a number before its dimension exists, the
// value of a dimension for "Maße addieren", and the area and perimeter of "Flächen messen".
#include "tools/bemassungsfigur.h"
#include "tools/bemassungswerkzeuge.h"

#include "kernel/ansicht.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/clipping.h"
#include "kernel/ebenenmodell.h"
#include "kernel/fensterdienste.h"
#include "kernel/geometrie.h"
#include "kernel/global.h"
#include "kernel/laengentexte.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektdaten.h"
#include "kernel/objektverwaltung.h"
#include "kernel/overlayzustand.h"
#include "kernel/punktliste.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"
#include "platform/bedienelemente.h"
#include "platform/canvas.h"
#include "platform/zahlenformat.h"
#include "platform/rundung.h"
#include "render/bemassung.h"
#include "render/masstext.h"
#include "tools/werkzeughilfen.h"
#include "kernel/werkzeugzustand.h"
#include "view/ansichtsziele.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// A canvas to measure texts on, apart from the surface, whose pen and font the previews own.
TCanvas &messcanvas()
{
    // Function-local statics, built on the first call and shared by every measurement here, so the
    // font one measurement assigns stays on the canvas until the next Assign.
    static QImage bild(8, 8, QImage::Format_RGB32);
    static TCanvas canvas(&bild);
    return canvas;
}

// A zero, negative, NaN or infinite layer scale falls back to 1.
double aktiver_massstab()
{
    const double s = ebenenmassstab(aktiveebene);
    return s > 0 && std::isfinite(s) ? s : 1;
}

// v × 10000 rounded to n decimals (0..3; other n: unchanged).
int64_t auf_stellen(int64_t w, uint8_t n)
{
    // Example: w = 123456 (12.3456) with n = 2 gives teiler 100, 1234.56 rounds to 1235, times 100
    // gives 123500 (12.35); n = 0 divides by 10000 and keeps only whole units.
    if (n > 3)
        return w;
    const double teiler = std::pow(10.0, 4 - n);
    return Round(double(w) / teiler) * int64_t(teiler);
}

int64_t zehntausendstel(double v)
{
    // Non-finite input gives 0; finite input is clamped to ±1e14 so that ×10000 (at most 1e18)
    // still fits in int64.
    if (!std::isfinite(v))
        return 0;
    return Round(std::clamp(v, -1e14, 1e14) * 10000.0);
}

// The text of a measured value (v in the user's unit, or its square for areas) in the style's
// format. Architect notation gives metres (the value / faktor × meter: faktor the unit factor
// or its square, meter what one unit of it is in metres' terms), always with two decimals and
// the program's separator, then the suffix.
QString messtext(double v, double faktor, double meter, const QString &einheit_, const QString &architektenendung)
{
    // A setting of 4 decimals selects architect notation; any other setting prints w with that
    // many decimals followed by the unit name.
    int64_t w = auf_stellen(zehntausendstel(v), nachkommastellen);
    if (nachkommastellen != 4)
        return massdezimaltext(w, nachkommastellen, true) + QLatin1Char(' ') + einheit_;
    // The rescale by meter / faktor is skipped when the unit factor is exactly 0.001 or faktor is
    // not positive; the result is then cut to two decimals, printed without the unit name, its dot
    // swapped for the locale separator, and given the suffix.
    if (einheitenfaktor != 0.001 && faktor > 0)
        w = Round(double(w) / faktor * meter);
    return massdezimaltext(auf_stellen(w, 2), 2, false).replace(QLatin1Char('.'), FormatSettings.DecimalSeparator) +
           architektenendung;
}

} // namespace

void masszahl_vermessen()
{
    TLogFont lf;
    // Pixel height is text height × 1.57 / pixel size (1 if the pixel size is not positive),
    // clamped to 1..32767; e.g. 3.5 × 1.57 / 0.5 = 10.99 rounds to 11.
    lf.lfHeight = int32_t(std::clamp<int64_t>(Round(masstexthoehe * 1.57 / (pixelgroesse > 0 ? pixelgroesse : 1)),
                                              1, 32767));
    lf.lfCharSet = 3;
    lf.lfOutPrecision = 2;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 2;
    lf.lfFaceName = bemassungsfont;
    TCanvas &c = messcanvas();
    c.Font.Assign(lf);
    // Measures whatever is in eingabetext, so callers fill it first; width and height go to the
    // shared masszahlbreite and masszahlhoehe.
    const TSize g = c.TextExtent(eingabetext);
    masszahlbreite = g.cx;
    masszahlhoehe = g.cy;
}

void masszahlrahmen_messen(uint8_t art, const double p[8])
{
    // A temporary record on the active layer and sublayer, filled from the current style and the
    // active prefix and suffix texts, lets the renderer lay out a number before the dimension
    // exists.
    tmessdaten m;
    m.art = art;
    m.ebene = aktiveebene;
    m.unterebene = aktiveunterebene;
    m.x1 = p[0], m.y1 = p[1], m.x2 = p[2], m.y2 = p[3];
    m.x3 = p[4], m.y3 = p[5], m.x4 = p[6], m.y4 = p[7];
    bemassungsstil_uebernehmen(m);
    m.textvor = masstextvoraktiv == 1 ? masstextvor : QString();
    m.textnach = masstextnachaktiv == 1 ? masstextnach : QString();
    bemassungsentwurf_lesen(m);
    const double ps = pixelgroesse > 0 ? pixelgroesse : 1;
    double q[8];
    for (int k = 0; k < 8; k += 2) {
        // For sub-kind 10 the fourth pair is a length, so it is only divided by the pixel size
        // instead of being converted as a position.
        if (art == 10 && k == 6) {
            q[k] = p[k] / ps;
            q[k + 1] = p[k + 1] / ps;
        } else {
            q[k] = pixel_x(p[k]);
            q[k + 1] = pixel_y(p[k + 1]);
        }
    }
    bemassung_vermessen(messcanvas(), art, q, aktiver_massstab(), ps);
    // When the layout has no number the size is 0 × 0.
    masszahlbreite = masszahllage.vorhanden ? int32_t(Round(masszahllage.breite)) : 0;
    masszahlhoehe = masszahllage.vorhanden ? int32_t(Round(masszahllage.hoehe)) : 0;
    // Cleared so no later measurement picks up a stale text.
    eingabetext.clear();
}

bool masswert(int32_t i, double &wert)
{
    const tmessdaten *satz = bemassungsdatensatz(i);
    if (!satz)
        return false;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    uint8_t k = 0;
    // Raw reading is switched on only around this one read and the previous setting restored
    // afterwards.
    const uint8_t roh = bemassung_rohlesen;
    bemassung_rohlesen = 1;
    const bool gelesen = bemassungsdaten(i, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, k);
    bemassung_rohlesen = roh;
    // Sub-kinds 10 and 12 upwards give no value; 11 (arc length) is the only one above 9 that is
    // measured.
    if (!gelesen || (k >= 10 && k != 11))
        return false;
    // The scale of the record's layer, or the drawing scale when that is 0 or not finite.
    double s = ebenenmassstaebe[ebene_gueltig(satz->ebene)];
    if (s == 0 || !std::isfinite(s))
        s = zeichnungsmassstab;
    double laenge = 0;
    // Sub-kinds 0..6 measure P3–P4, sub-kinds 7..9 measure P1–P2.
    if (k <= 6) {
        laenge = std::hypot(x4 - x3, y4 - y3);
    } else if (k <= 9) {
        laenge = std::hypot(x2 - x1, y2 - y1);
    } else {
        double cx = 0, cy = 0;
        // Without an intersection of P1P2 and P3P4 the centre is taken halfway between P1 and P3.
        if (!schnittpunkt_finden(cx, cy, x1, y1, x2, y2, x3, y3, x4, y4)) {
            cx = (x1 + x3) / 2;
            cy = (y1 + y3) / 2;
        }
        double a1 = richtung(cx, cy, x1, y1), a2 = richtung(cx, cy, x3, y3);
        // Example: a1 = 350, a2 = 10 gives a2 = 370, a sweep of 20°; with radius 5 the arc length
        // is 20 × 2π × 5 / 360 ≈ 1.745.
        if (a2 < a1)
            a2 += 360;
        laenge = (a2 - a1) * 2 * M_PI * std::hypot(x1 - cx, y1 - cy) / 360;
    }
    double v = 0;
    if (!satz->masstext.isEmpty()) {
        // An edited text that is no number gives the dimension no value.
        try {
            v = zahl_lesen(eingabetext);
        } catch (const EConvertError &) {
            return false;
        }
        if (!std::isfinite(v))
            return false;
        // With four decimals, a read value above laenge / 1000 × s × 50 is divided by 100; e.g.
        // laenge 2000, s 1 gives the threshold 100, so 250 becomes 2.5. An upper tolerance of "5"
        // then adds 0.005.
        if (massnachkommastellen == 4) {
            if (laenge / 1000 * s * 50 < v)
                v /= 100;
            if (toleranzoben == QLatin1String("5"))
                v += 0.005;
        }
    } else {
        // Example: length 1234.5678 with factor 1, scale 1 and 2 decimals gives 12345678, rounded
        // to 12345700, i.e. 1234.57.
        v = double(auf_stellen(zehntausendstel(laenge * einheitenfaktor * s), massnachkommastellen)) / 10000.0;
    }
    wert = v;
    return true;
}

namespace {

bool umfang_angeben()
{
    bool an = false;
    // False both when the checkbox is off and when its state cannot be read.
    return element_gedrueckt(QStringLiteral("CheckBox17"), an) && an;
}

} // namespace

void flaeche_schliessen()
{
    bemassungsfigur_loeschen();
    // Bounded by the list size so a point count larger than the stored points is never read.
    const int n = std::min<int>(punktanzahl, int(punktlistex.size()));
    punktliste_platz(size_t(n) + 2);
    for (int k = 0; k < n; ++k) {
        // Corners were stored in pixels; multiplying by the pixel size gives drawing units for the
        // area and the perimeter.
        punktlistex[size_t(k)] *= pixelgroesse;
        punktlistey[size_t(k)] *= pixelgroesse;
    }
    const double f = einheitenfaktor;
    // Area uses the squared unit factor both for the value and for the architect conversion.
    QString text = messtext(polygonflaeche(0, n), f * f, 0.000001, einheitenname + QStringLiteral("²"),
                            QStringLiteral(" m²"));
    const bool umfang = umfang_angeben();
    // Prefix and suffix texts are added only when no perimeter line is shown.
    if (!umfang) {
        if (masstextvoraktiv == 1)
            text = masstextvor + QLatin1Char(' ') + text;
        if (masstextnachaktiv == 1)
            text = text + QLatin1Char(' ') + masstextnach;
    }
    eingabetext = text;
    masszahl_vermessen();
    flaechentext = text;
    if (umfang) {
        const int32_t breite = masszahlbreite;
        umfangtext = messtext(polygonlaenge(0, n), f, 0.001, einheitenname, QStringLiteral(" m"));
        eingabetext = umfangtext;
        masszahl_vermessen();
        // The frame is as wide as the wider of the two lines; the height is the one measured last.
        masszahlbreite = std::max(breite, masszahlbreite);
    }
    eingabetext.clear();
    // Phase 5 waits for the click that places the text.
    phase_setzen(5);
}

void flaechentext_anlegen(double x, double y)
{
    undoschritt_beginnen();
    eingabetext.clear();
    const bool umfang = umfang_angeben();
    uint8_t zeilen = 1;
    if (umfang) {
        textzeilen[1] = QStringLiteral("F: ") + flaechentext;
        textzeilen[2] = QStringLiteral("U: ") + umfangtext;
        textformatzeilen[2] = QStringLiteral("0");
        zeilen = 2;
    } else {
        textzeilen[1] = flaechentext;
    }
    textformatzeilen[1] = QStringLiteral("0");
    // The longer line by character count is measured, plus one extra '1'; e.g. "F: 12.35 m²" (11)
    // beats "U: 14.10 m" (10).
    const QString &laengste = zeilen == 2 && textzeilen[1].size() > textzeilen[2].size() ? textzeilen[1]
                                                                                      : textzeilen[zeilen];
    eingabetext = laengste + QLatin1Char('1');
    masszahl_vermessen();
    eingabetext.clear();
    const int32_t vorher = objektanzahl;
    // The pixel width times the pixel size gives the text width in drawing units.
    fliesstext_anlegen(bemassungsfont, zeilen, x, y, float(masszahlbreite * pixelgroesse), masstexthoehe, 0, 4,
                       massfarbe, 0, 0, 0, 0, 100);
    // Stamped and drawn only when an object was actually added.
    if (objektanzahl > vorher)
        stempeln_und_zeichnen(objektanzahl);
}
