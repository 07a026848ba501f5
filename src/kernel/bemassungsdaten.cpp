/*
 * Reads a stored dimension record back into module-wide values that the renderer and dialogs read.
 * bemassungsdaten picks the layer scale, falling back to the drawing scale, and copies the points
 * and style. Style bytes outside their range read as defaults. A stored edited value is turned
 * into the user's unit, and in format 4 the text is rebuilt by architektentext. The pick-up pair
 * shares one function-local static record, so bemassungseigenschaften_merken has to run before
 * bemassungseigenschaften_uebertragen carries a real style.
 */
#include "kernel/bemassungsdaten.h"

#include "kernel/ansicht.h"
#include "kernel/bemassungselement.h"
#include "kernel/darstellung.h"
#include "kernel/ebenenmodell.h"
#include "kernel/geometrie.h"
#include "kernel/laengentexte.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"

#include <cmath>
#include <numbers>

uint8_t objektmassbegrenzungsart = 0;
uint8_t objektmasszahlposition = 0;
QString objektmassschrift = QStringLiteral("Arial");
float objekttoleranztexthoehe = 2.5f;
uint8_t massnachkommastellen = 2;
// This is a reference to objektstift, so writing the dimension line pen also changes the element
// pen.
uint8_t &objektmasslinienstift = objektstift;
uint8_t objektmasshilfslinienstift = 3, objektbegrenzungsstift = 3;
float objektmassueberstand = 1.5f, objekthilfslinienueberstand = 2.5f, objekthilfslinienlaenge = 2.5f;
uint8_t objektplatzmangelrechts = 0, objektkeinenullen = 0, objektohnemasslinie = 0;
uint8_t objektkotendarstellung = 0;
uint8_t objektradiusbuchstabe = 0, objektdurchmesserbuchstabe = 0, objektzeichenm = 0,
        objektdurchmessersymbol = 0, objektmasseinheitanzeigen = 0, objektgradzeichen = 0,
        objekttoleranzplusminus = 0, objekttoleranznichthochstellen = 0, objekttildezeichen = 0,
        objektenglischdezimal = 0;
QString textvormasszahl, texthintermasszahl;
double objektkotenbezugswert = 0;
uint8_t objektmasstextstil = 0;
double objektkotensymbolgroesse = 4;
QString toleranzoben, toleranzunten;

double masszahlortx = 0, masszahlorty = 0;
// All four names are references to masszahlortx and masszahlorty. A write through any of them
// moves the same position.
double &objektmasszahlx = masszahlortx, &objektmasszahly = masszahlorty;
double &masszahlpositionx = masszahlortx, &masszahlpositiony = masszahlorty;
QString editiertemasszahl, editiertemasszahltext;
QString &masszahlwerttext = editiertemasszahltext;
uint8_t masstextvorhanden = 0, masszahleditiert = 0, bemassung_rohlesen = 0;
int32_t gelesenebemassung = 0;
QString gemerktebemassungsschrift;

namespace {

// The text always shows two decimals.
void zwei_nachkommastellen(QString &text)
{
    // The separator comes from the format settings. With a comma separator, "3" becomes "3,00" and
    // "3,5" becomes "3,50"; two or more decimals are left alone.
    const QChar trenner = FormatSettings.DecimalSeparator;
    const qsizetype k = text.indexOf(trenner);
    if (k < 0)
        text += trenner + QStringLiteral("00");
    else if (text.size() - k - 1 == 1)
        text += QLatin1Char('0');
}

// The arc length of a sub-kind 11 dimension in drawing millimetres.
double bogenlaenge(const tmessdaten &m)
{
    double cx = 0, cy = 0;
    // The centre is the point schnittpunkt writes from the four points. If it stays exactly (0,
    // 0), the midpoint of P1 and P3 is used as the centre.
    schnittpunkt(cx, cy, m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4);
    if (cx == 0 && cy == 0) {
        cx = (m.x1 + m.x3) / 2;
        cy = (m.y1 + m.y3) / 2;
    }
    const double a1 = richtung(cx, cy, m.x1, m.y1);
    double a2 = richtung(cx, cy, m.x3, m.y3);
    // The sweep is wrapped into one turn. For example, a1 = 350 and a2 = 10 gives a2 = 370, a 20
    // degree arc.
    if (a2 < a1)
        a2 += 360;
    // The degrees are multiplied by the circumference over 360, with the radius measured from the
    // centre to P1. For example, 90 degrees at radius 10 gives 90 × 62.83 / 360 ≈ 15.71.
    return (a2 - a1) * (2 * std::numbers::pi * std::hypot(m.x1 - cx, m.y1 - cy) / 360);
}

// The pick-up tool's copy of a style.
tmessdaten &gemerkt()
{
    // One static record serves every call, so each new pick overwrites the previous one.
    static tmessdaten m;
    return m;
}

// Only the style fields are copied. Points, sub-kind, colour, layers, texts, number position,
// bezugswert, symbolgroesse, symbolart, textstil, ohnenullen and ohnelinie stay with the target.
void stil_kopieren(tmessdaten &ziel, const tmessdaten &q)
{
    ziel.obertoleranz = q.obertoleranz;
    ziel.untertoleranz = q.untertoleranz;
    ziel.begrenzungsart = q.begrenzungsart;
    ziel.zahlposition = q.zahlposition;
    ziel.linienstift = q.linienstift;
    ziel.hilfslinienstift = q.hilfslinienstift;
    ziel.schrift = q.schrift;
    ziel.texthoehe = q.texthoehe;
    ziel.toleranztexthoehe = q.toleranztexthoehe;
    ziel.zahlformat = q.zahlformat;
    ziel.begrenzungsgroesse = q.begrenzungsgroesse;
    ziel.begrenzungsstift = q.begrenzungsstift;
    ziel.linienueberstand = q.linienueberstand;
    ziel.hilfslinienueberstand = q.hilfslinienueberstand;
    ziel.hilfslinienlaenge = q.hilfslinienlaenge;
    ziel.gefuellt = q.gefuellt;
    ziel.mitr = q.mitr;
    ziel.mitd = q.mitd;
    ziel.mitm = q.mitm;
    ziel.mitdurchmesserzeichen = q.mitdurchmesserzeichen;
    ziel.miteinheit = q.miteinheit;
    ziel.mitgradzeichen = q.mitgradzeichen;
    ziel.mitplusminus = q.mitplusminus;
    ziel.toleranzflach = q.toleranzflach;
    ziel.mittilde = q.mittilde;
    ziel.dezimalenglisch = q.dezimalenglisch;
    ziel.nachrechts = q.nachrechts;
}

} // namespace

QString architektentext(double meter, bool kote, bool unterhalb, double bezugswert,
                        QString &hochgestellt)
{
    // Round of the value × 1000, divided by 1000, keeps three decimals before the centimetre
    // split.
    double s = double(Round(meter * 1000.0)) / 1000.0;
    hochgestellt.clear();
    QString text;
    // Levels always take the metre branch, whatever their size. Other values take it only from one
    // metre up in magnitude.
    if (std::fabs(s) >= 1 || kote) {
        if (kote)
            s = unterhalb ? bezugswert * 0.001 - s : s + bezugswert * 0.001;
        // The magnitude first, so that negative levels round and raise as positive ones do.
        const bool negativ = s < 0;
        const double c = std::fabs(s) * 100.0;
        // c is in centimetres and f is its fraction. From 0.25 to 0.75 adds a superscript 5, from
        // 0.75 rounds up one centimetre, and below 0.25 is dropped. For example, 1.237 m gives f ≈
        // 0.7 and the text 1.23 with a 5; 1.238 m gives 1.24.
        const double ganz = Int(c);
        const double f = c - ganz;
        double m = ganz / 100.0;
        if (f >= 0.25 && f < 0.75)
            hochgestellt = QStringLiteral("5");
        if (f >= 0.75 && f < 1)
            m += 0.01;
        text = FloatToStr(m);
        zwei_nachkommastellen(text);
        // The minus is dropped when the text rounds to zero with no superscript, so a level of
        // -0.001 m shows unsigned.
        if (negativ && (m != 0 || !hochgestellt.isEmpty()))
            text.prepend(QLatin1Char('-'));
        // Positive levels, zero included, get an explicit plus sign.
        if (kote && !negativ)
            text.prepend(QLatin1Char('+'));
    } else {
        // Below one metre the text is whole centimetres. For example, 0.456 m gives c = 45.6 and f
        // = 0.6, so the text is "45" with a superscript 5.
        const bool negativ = s < 0;
        const double c = std::fabs(s) * 100.0;
        double ganz = Int(c);
        const double f = c - ganz;
        if (f >= 0.25 && f < 0.75)
            hochgestellt = QStringLiteral("5");
        if (f >= 0.75 && f < 1)
            ganz += 1;
        text = QString::number(int64_t(ganz));
        if (negativ && (ganz != 0 || !hochgestellt.isEmpty()))
            text.prepend(QLatin1Char('-'));
    }
    return text;
}

bool bemassungsdaten(int32_t i, double ursprungx, double ursprungy, double &x1, double &y1,
                     double &x2, double &y2, double &x3, double &y3, double &x4, double &y4,
                     uint8_t &art)
{
    const tmessdaten *d = bemassungsdatensatz(i);
    if (!d)
        return false;
    const tmessdaten &m = *d;
    double massstab = ebenenmassstaebe[ebene_gueltig(m.ebene)];
    // A zero or non-finite layer scale would make the conversions below infinite or NaN, so the
    // drawing scale is used instead.
    if (massstab == 0 || !std::isfinite(massstab))
        massstab = zeichnungsmassstab;
    x1 = m.x1, y1 = m.y1, x2 = m.x2, y2 = m.y2;
    x3 = m.x3, y3 = m.y3, x4 = m.x4, y4 = m.y4;
    art = m.art;
    // Each read clears the tool's winkelmassabstand and records i as the dimension read last.
    winkelmassabstand = 0;
    gelesenebemassung = i;

    masszahlortx = m.zahlx;
    masszahlorty = m.zahly;
    // (0, 0) means automatic placement and is kept. Any other stored position becomes relative to
    // the given origin.
    if (masszahlortx != 0 || masszahlorty != 0) {
        masszahlortx -= ursprungx;
        masszahlorty -= ursprungy;
    }
    objektkotendarstellung = m.symbolart;
    // The opening height of a wall opening always shows its text.
    const bool zeigen = editiertebemassunganzeigen == 1 || (m.art == 2 && m.symbolart == 1);

    eingabetext = m.masstext;
    editiertemasszahl = m.masstext;
    // Unless reading raw, a stored text that is not to be shown is cleared so the value is
    // computed from the points. editiertemasszahl still keeps it.
    if (bemassung_rohlesen == 0 && !zeigen)
        eingabetext.clear();
    masstextvorhanden = eingabetext.isEmpty() ? 0 : 1;

    toleranzoben = m.obertoleranz;
    toleranzunten = m.untertoleranz;
    // Bytes a file may hold outside their range read as the defaults; the record keeps them.
    objektmassbegrenzungsart = m.begrenzungsart <= 3 ? m.begrenzungsart : 3;
    objektmasszahlposition = m.zahlposition <= 2 ? m.zahlposition : 0;
    objektmassschrift = m.schrift;
    objektmasstexthoehe = m.texthoehe;
    objekttoleranztexthoehe = m.toleranztexthoehe;
    massnachkommastellen = m.zahlformat <= 9 ? m.zahlformat : 2;
    objektmasslinienstift = m.linienstift;
    objektmasshilfslinienstift = m.hilfslinienstift;
    objektbegrenzungsgroesse = m.begrenzungsgroesse;
    objektbegrenzungsstift = m.begrenzungsstift;
    objektmassueberstand = m.linienueberstand;
    objekthilfslinienueberstand = m.hilfslinienueberstand;
    objekthilfslinienlaenge = m.hilfslinienlaenge;
    objektplatzmangelrechts = m.nachrechts;
    objektkeinenullen = m.ohnenullen;
    objektohnemasslinie = m.ohnelinie;
    objektbegrenzunggefuellt = m.gefuellt;
    objektradiusbuchstabe = m.mitr;
    objektdurchmesserbuchstabe = m.mitd;
    objektzeichenm = m.mitm;
    objektdurchmessersymbol = m.mitdurchmesserzeichen;
    objektmasseinheitanzeigen = m.miteinheit;
    objektgradzeichen = m.mitgradzeichen;
    objekttoleranzplusminus = m.mitplusminus;
    objekttoleranznichthochstellen = m.toleranzflach;
    objekttildezeichen = m.mittilde;
    objektenglischdezimal = m.dezimalenglisch;
    textvormasszahl = m.textvor;
    texthintermasszahl = m.textnach;
    objektkotenbezugswert = m.bezugswert;
    objektmasstextstil = m.textstil;
    objektkotensymbolgroesse = m.symbolgroesse;

    // The edited value in the user's unit; a stored text that is no number shows as it stands.
    double wert = 0;
    bool zahl = false;
    if (!eingabetext.isEmpty()) {
        try {
            // A non-number throws EConvertError. An infinite or NaN result also counts as no
            // number.
            wert = zahl_lesen(m.masstext);
            zahl = std::isfinite(wert);
        } catch (const EConvertError &) {
            zahl = false;
        }
        if (zahl) {
            // The stored millimetres are multiplied by the unit factor and the layer scale, then
            // rounded to four decimals. For example, 2.5 at factor 1 and scale 50 gives 125.
            const double v = wert * einheitenfaktor * massstab;
            editiertemasszahltext = FloatToStr(double(Round(v * 10000.0)) / 10000.0);
        } else {
            editiertemasszahltext = m.masstext;
        }
        // In format 4 with a numeric value, eingabetext keeps the stored text, because the block
        // below rebuilds it.
        if (massnachkommastellen != 4 || bemassung_rohlesen != 0 || !zahl)
            eingabetext = editiertemasszahltext;
    } else {
        editiertemasszahltext.clear();
    }
    masszahleditiert = !eingabetext.isEmpty() && editiertebemassunganzeigen == 1 ? 1 : 0;
    // Sub-kinds 10 and 14 take two decimals instead of the architectural format.
    if ((m.art == 10 || m.art == 14) && massnachkommastellen == 4)
        massnachkommastellen = 2;

    if (massnachkommastellen == 4 && bemassung_rohlesen == 0 && (eingabetext.isEmpty() || zahl)) {
        // The tolerance height becomes three quarters of the text height, so 3.5 mm gives 2.625
        // mm. The superscript goes into toleranzoben.
        objekttoleranztexthoehe = objektmasstexthoehe / 4 * 3;
        double s = 0;
        // The metre value comes from the edited value (capped at 10^6), or else from the geometry:
        // the arc for 11, P1–P2 above 6, and P3–P4 otherwise. Each is × layer scale × 0.001.
        if (!eingabetext.isEmpty())
            s = std::min(wert * massstab * 0.001, 1000000.0);
        else if (m.art == 11)
            s = bogenlaenge(m) * massstab * 0.001;
        else if (m.art > 6)
            s = std::hypot(m.x2 - m.x1, m.y2 - m.y1) * massstab * 0.001;
        else
            s = std::hypot(m.x4 - m.x3, m.y4 - m.y3) * massstab * 0.001;
        if (!std::isfinite(s))
            s = 0;
        // Sub-kinds above 11 are levels. y2 > y1 is passed as the side below the reference.
        const bool kote = m.art > 11;
        eingabetext = architektentext(s, kote, m.y2 > m.y1, objektkotenbezugswert, toleranzoben);
    }
    return true;
}

void bemassungseigenschaften_merken(int32_t i)
{
    if (const tmessdaten *m = bemassungsdatensatz(i)) {
        stil_kopieren(gemerkt(), *m);
        gemerktebemassungsschrift = m->schrift;
    }
}

void bemassungseigenschaften_uebertragen(int32_t i)
{
    if (tmessdaten *m = bemassungsdatensatz_aendern(i)) {
        stil_kopieren(*m, gemerkt());
        // The drawing is marked changed only when i is a dimension.
        zeichnunggeaendert = 1;
    }
}
