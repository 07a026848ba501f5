/*
 * Builds the display texts of a dimension from the kernel globals of the dimension read last and
 * from its points. The sub-kind selects a variant, and the variant decides whether the number is
 * measured from the points or taken from the entered text. Values pass as ten-thousandths in int64
 * into massdezimaltext or the fraction text. The text then gets the program's decimal separator,
 * the prefixes, the tolerance texts and the text after the number. For the fraction text, the
 * global massnachkommastellen is swapped for the call and put back afterwards.
 */
#include "render/masstext.h"

#include "kernel/bruchtext.h"
#include "kernel/ansicht.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/geometrie.h"
#include "kernel/laengentexte.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"

#include <cmath>
#include <numbers>

namespace {

// Indexed by the decimals n: v / zehnerpotenz[n] rounds ten-thousandths to n decimals, and
// zehnerpotenz[4 − n] is the divisor that splits those decimals off.
constexpr int64_t zehnerpotenz[] = {10000, 1000, 100, 10, 1};

// Ten-thousandths held in 64 bits; whatever does not fit counts as 0.
int64_t zehntausendstel(double wert)
{
    const double v = wert * 10000.0;
    // Non-finite values and values beyond ±9·10^18, which is below the int64 limit, give 0 instead
    // of a conversion out of range.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e18)
        return 0;
    return Round(v);
}

double laenge(double x1, double y1, double x2, double y2, double ps)
{
    return std::hypot(x2 - x1, y2 - y1) * ps;
}

// A value in the drawing's unit: decimals, or fractions for the imperial units.
QString laengentext(int64_t v, uint8_t n, uint8_t einheit_, bool winkel)
{
    // Units below 5, the English-decimal switch and any angle use decimals. Otherwise bruchtext
    // reads the decimals from the global, so the global is set to n for the call and then
    // restored.
    if (einheit_ < 5 || objektenglischdezimal == 1 || winkel)
        return massdezimaltext(v, n, objektkeinenullen == 1);
    QString text;
    const uint8_t alt = massnachkommastellen;
    massnachkommastellen = n;
    bruchtext(text, v);
    massnachkommastellen = alt;
    return text;
}

bool zahl_aus(const QString &text, double &wert)
{
    try {
        // Both a conversion error and a non-finite result count as "not a number".
        wert = zahl_lesen(text);
        return std::isfinite(wert);
    } catch (const EConvertError &) {
        return false;
    }
}

void voranstellen(QString &zahl, bool schalter, QStringView zeichen)
{
    if (schalter)
        zahl.prepend(zeichen);
}

} // namespace

TMassvariante massvariante(uint8_t art)
{
    if (art >= 7 && art <= 9)
        return TMassvariante::masspfeil;
    if (art == 10 || art == 14)
        return TMassvariante::winkel;
    if (art == 11)
        return TMassvariante::bogen;
    if (art == 12 || art == 13)
        return TMassvariante::kote;
    return TMassvariante::linear;
}

QString massdezimaltext(int64_t v, uint8_t n, bool kurz)
{
    if (kurz) {
        if (n > 3)
            return FloatToStr(double(v) / 10000.0);
        // With kurz and n ≤ 3, the value is rounded to n decimals and then scaled back to units,
        // so FloatToStr drops trailing zeros. Example: v = 12345 and n = 2 give Round(123.45) =
        // 123, then 123 / 100 = 1.23.
        const int64_t q = Round(double(v) / double(zehnerpotenz[n]));
        return FloatToStr(double(q) / double(zehnerpotenz[4 - n]));
    }
    // A decimals count above 4 is treated as 4.
    n = std::min<uint8_t>(n, 4);
    const int64_t q = Round(double(v) / double(zehnerpotenz[n]));
    const int64_t teiler = zehnerpotenz[4 - n];
    const bool negativ = q < 0;
    // The magnitude is taken in unsigned arithmetic, so even the most negative q can be negated.
    const uint64_t betrag = negativ ? uint64_t(0) - uint64_t(q) : uint64_t(q);
    // The integer part and the zero-padded fraction are built separately. For example, q = −123
    // with n = 2 (teiler 100) gives "-1.23", and q = 5 with n = 2 gives "0.05".
    QString text = QString::number(betrag / uint64_t(teiler));
    if (n > 0)
        text += QLatin1Char('.') +
                QString::number(betrag % uint64_t(teiler)).rightJustified(n, QLatin1Char('0'));
    if (negativ)
        text.prepend(QLatin1Char('-'));
    return text;
}

void masstexte_bauen(uint8_t art, const double p[8], double pixelgroesse, double massstab,
                     TMasstexte &t)
{
    const TMassvariante var = massvariante(art);
    uint8_t n = massnachkommastellen;
    uint8_t einheit_ = einheit;
    double faktor = einheitenfaktor;
    const bool berechnet = eingabetext.isEmpty();
    // Centimetre codes of computed values; angles take code − 5 decimals.
    if (berechnet && n > 4) {
        // Codes above 4 on computed values: code 7 gives 2 decimals, and non-angles switch to
        // factor 0.1 and unit 2.
        n = uint8_t(n - 5);
        if (var != TMassvariante::winkel) {
            faktor = 0.1;
            einheit_ = 2;
        }
    }
    // Angles and arcs show 2 decimals in place of code 4.
    if ((var == TMassvariante::winkel || var == TMassvariante::bogen) && n == 4)
        n = 2;
    t.stellen = n;
    const double x1 = p[0], y1 = p[1], x2 = p[2], y2 = p[3], x3 = p[4], y3 = p[5], x4 = p[6],
                 y4 = p[7];
    // oberhalb (y2 ≤ y1) decides whether the height is added to the reference or subtracted from
    // it.
    const bool oberhalb = y2 <= y1;
    const bool gleich = y2 == y1;
    const bool kurz = objektkeinenullen == 1;

    QString &zahl = t.zahl;
    bool wie_gespeichert = false; // an edited text that is no number shows as it stands
    if (berechnet) {
        double wert = 0;
        switch (var) {
        // linear measures p3–p4 and masspfeil measures p1–p2, each as pixel distance × pixel size
        // × unit factor × layer scale.
        case TMassvariante::linear: wert = laenge(x3, y3, x4, y4, pixelgroesse) * faktor * massstab; break;
        case TMassvariante::masspfeil: wert = laenge(x1, y1, x2, y2, pixelgroesse) * faktor * massstab; break;
        case TMassvariante::winkel: {
            // The angle runs from ray p1→p2 to ray p1→p3 and is brought up by 360 when the second
            // direction is smaller: a1 = 350 and a2 = 10 give 20.
            const double a1 = richtung(x1, y1, x2, y2);
            double a2 = richtung(x1, y1, x3, y3);
            if (a2 < a1)
                a2 += 360;
            wert = a2 - a1;
            break;
        }
        case TMassvariante::bogen: {
            double cx = 0, cy = 0;
            // The arc's centre is the intersection of p1–p2 and p3–p4. A result of exactly (0, 0)
            // is treated as no intersection, and the midpoint of p1 and p3 is used instead.
            schnittpunkt(cx, cy, x1, y1, x2, y2, x3, y3, x4, y4);
            if (cx == 0 && cy == 0) {
                cx = (x1 + x3) / 2;
                cy = (y1 + y3) / 2;
            }
            const double a1 = richtung(cx, cy, x1, y1);
            double a2 = richtung(cx, cy, x3, y3);
            if (a2 < a1)
                a2 += 360;
            const double r = laenge(cx, cy, x1, y1, pixelgroesse);
            // Arc length = degrees × 2πr/360. For example, 90° at r = 10 gives about 15.708 before
            // scale and factor.
            wert = massstab * (a2 - a1) * (2 * std::numbers::pi * r / 360) * faktor;
            break;
        }
        case TMassvariante::kote: {
            const double d = laenge(x1, y1, x2, y2, pixelgroesse) * faktor * massstab;
            // The height is measured from the reference objektkotenbezugswert, which is converted
            // by the same factor as the distance.
            const double r = objektkotenbezugswert * faktor;
            wert = oberhalb ? r + d : r - d;
            break;
        }
        }
        zahl = laengentext(zehntausendstel(wert), n, einheit_, var == TMassvariante::winkel);
        // With reference 0, a level mark shows ±0.00 and a mark above gets a leading '+'.
        if (var == TMassvariante::kote && objektkotenbezugswert == 0) {
            if (gleich)
                zahl = QStringLiteral("±0.00");
            else if (oberhalb)
                zahl.prepend(QLatin1Char('+'));
        }
    } else if (var == TMassvariante::linear) {
        double wert = 0;
        // Only codes 0–3 reformat a numeric entry. Other codes, and entries that are not numbers,
        // keep the entered text as it stands.
        if (n <= 3 && zahl_aus(eingabetext, wert))
            zahl = laengentext(zehntausendstel(wert), n, einheit_, false);
        else
            zahl = eingabetext;
        // wie_gespeichert also keeps the number out of the separator change further down.
        wie_gespeichert = !zahl_aus(eingabetext, wert);
    } else if (var == TMassvariante::kote) {
        QString rest = eingabetext;
        // Everything up to and including the first '+' is dropped.
        const qsizetype plus = rest.indexOf(QLatin1Char('+'));
        if (plus >= 0)
            rest.remove(0, plus + 1);
        double e = 0;
        wie_gespeichert = !zahl_aus(rest, e);
        if (wie_gespeichert || (n >= 4 && !kurz)) {
            zahl = rest;
        } else {
            // The architectural text holds the reference already.
            const double r = objektkotenbezugswert * einheitenfaktor;
            // Code 4 takes the entered value unchanged; other codes add the reference (in the
            // drawing's unit) above the base or subtract it below.
            const double wert = n == 4 ? e : (oberhalb ? e + r : r - e);
            zahl = massdezimaltext(zehntausendstel(wert), n, kurz);
        }
        if (objektkotenbezugswert == 0) {
            if (gleich) {
                // Indexed by n; code 4 shows two decimals, like code 2.
                static const char *const null[] = {"±0", "±0.0", "±0.00", "±0.000", "±0.00"};
                if (n <= 4)
                    zahl = QString::fromUtf8(null[n]);
            } else if (oberhalb) {
                zahl.prepend(QLatin1Char('+'));
            } else if (!zahl.contains(QLatin1Char('-'))) {
                double v = 0;
                if (zahl_aus(zahl, v) && v > 0)
                    zahl.prepend(QLatin1Char('-'));
            }
        }
    } else {
        zahl = eingabetext;
    }

    // The program's decimal separator, where the variant brings the number to it.
    if (!wie_gespeichert && (var == TMassvariante::linear || var == TMassvariante::kote ||
                             (var == TMassvariante::winkel && berechnet)))
        dezimaltrenner_angleichen(zahl);

    // Prefixes: each goes in front, so the last one ends up first.
    const bool mitvortext = !textvormasszahl.isEmpty();
    switch (var) {
    case TMassvariante::linear:
    case TMassvariante::masspfeil: {
        // Sub-kinds 6 and 8 count as radius, and 5 and 9 as diameter. For example, with the tilde
        // and M both switched on, 20 becomes "M~20".
        const bool radius = art == 6 || art == 8;
        const bool durchmesser = art == 5 || art == 9;
        voranstellen(zahl, objekttildezeichen == 1, u"~");
        voranstellen(zahl, radius && objektradiusbuchstabe == 1, u"R");
        voranstellen(zahl, durchmesser && objektdurchmesserbuchstabe == 1, u"D");
        voranstellen(zahl, durchmesser && objektdurchmessersymbol == 1, u"\u00D8");
        voranstellen(zahl, objektzeichenm == 1, u"M");
        break;
    }
    case TMassvariante::winkel:
        voranstellen(zahl, objekttildezeichen == 1, u"~");
        break;
    case TMassvariante::bogen:
        if (berechnet) {
            voranstellen(zahl, objekttildezeichen == 1, u"~");
            voranstellen(zahl, objektzeichenm == 1, u"M");
        }
        break;
    case TMassvariante::kote: break;
    }
    // The text before the number goes in front of all prefixes, except on arcs whose text was
    // entered.
    if (mitvortext && (var != TMassvariante::bogen || berechnet))
        zahl.prepend(textvormasszahl + QLatin1Char(' '));
    if (var == TMassvariante::winkel) {
        // Angles get the 'º' sign and the text after the number here; the other variants put that
        // text into nachsatz instead.
        if (objektgradzeichen == 1)
            zahl += QChar(0x00BA);
        zahl += QLatin1Char(' ') + texthintermasszahl;
    }

    // Tolerances.
    t.oben = toleranzoben;
    t.unten = toleranzunten;
    // '±' is added only when an upper tolerance stands alone and the switch is on.
    if (!t.oben.isEmpty() && t.unten.isEmpty() && objekttoleranzplusminus == 1)
        t.oben.prepend(QChar(0x00B1));

    // The text after the tolerance column.
    t.nachsatz.clear();
    if (var != TMassvariante::winkel && (var != TMassvariante::bogen || berechnet)) {
        // Code 4 suppresses the unit name.
        if (objektmasseinheitanzeigen == 1 && n != 4)
            t.nachsatz = QLatin1Char(' ') + einheitenname;
        t.nachsatz += QLatin1Char(' ') + texthintermasszahl;
        // A single space means that neither a unit name nor a text after the number was added.
        if (t.nachsatz == QLatin1String(" "))
            t.nachsatz.clear();
    }
}
