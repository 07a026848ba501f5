/*
 * Implements the macro commands that only compute on the operand stack. Each command checks its
 * operand count with makrooperanden, reads entries with stapelwert(n), where 1 is the top, and
 * puts one result in place of its operands with makroergebnis. Numbers travel as texts: makrozahl
 * parses them, and makrozahltext or makroganzzahltext formats them back. Failures that end the run
 * throw EMakroschwer. Milder ones are reported with zqfehler and leave the stack as it was. The
 * templates zwei_zahlen, eine_zahl, vergleich and bitlogik share this pattern among most of the
 * commands.
 */
#include "macros/makrorechnen.h"

#include "kernel/ansicht.h"
#include "kernel/geometrie.h"
#include "macros/makrobefehle.h"
#include "macros/makrodaten.h"
#include "macros/makrofehler.h"
#include "macros/makrozustand.h"
#include "platform/zahlenformat.h"

#include <cmath>
#include <numbers>
#include <random>

namespace {

// Default-seeded until makrozufall_saeen seeds it at a run start; only RND draws from it.
std::mt19937 zufall;

// Parses the n-th entry from the top; a text that is no number makes makrozahl throw.
double zahl(int32_t n) { return makrozahl(stapelwert(n)); }

// Trigonometric commands take and give degrees; this factor converts them to radians.
constexpr double grad = std::numbers::pi / 180.0;

// The number result of a command on k operands; no finite number is error 13.
void zahlergebnis(int32_t k, double wert) { makroergebnis(k, makrozahltext(wert)); }

template <class F>
void zwei_zahlen(F f)
{
    if (!makrooperanden(2))
        return;
    // a is the deeper operand and b the top one. For example, "10 3 SUB" reads a = 10 and b = 3
    // and leaves "7".
    const double a = zahl(2), b = zahl(1);
    zahlergebnis(2, f(a, b));
}

template <class F>
void eine_zahl(F f)
{
    if (!makrooperanden(1))
        return;
    zahlergebnis(1, f(zahl(1)));
}

template <class F>
void vergleich(F f)
{
    if (!makrooperanden(2))
        return;
    const double a = zahl(2), b = zahl(1);
    makroergebnis(2, f(a, b) ? QStringLiteral("-1") : QStringLiteral("0"));
}

template <class F>
void bitlogik(F f)
{
    if (!makrooperanden(2))
        return;
    const int32_t a = makroganzzahl(stapelwert(2)), b = makroganzzahl(stapelwert(1));
    makroergebnis(2, makroganzzahltext(f(a, b)));
}

// DIV, IDIV, MOD: a divisor written exactly "0" is error 9; false then.
bool teiler_pruefen()
{
    // Compared as text, so only a divisor written exactly "0" is refused here. Other spellings of
    // zero reach the division, and the non-finite quotient ends in error 13.
    if (stapelwert(1) == QLatin1String("0")) {
        zqfehler(9, makrobefehlsname);
        return false;
    }
    return true;
}

// The integer part of a quotient as an integer text; beyond 64 bits error 13.
QString ganzteil(double x)
{
    if (!std::isfinite(x))
        throw EMakroschwer();
    const double t = std::trunc(x);
    // The literal rounds to 2^63 as a double, so the cast below runs only for values that fit into
    // int64_t.
    if (std::fabs(t) >= 9223372036854775807.0)
        throw EMakroschwer();
    return makroganzzahltext(int64_t(t));
}

// The fixed-point text of FORMAT: "." as separator, no thousands separators.
QString festkomma(double x, int64_t dezimalen)
{
    // Works on a copy, so the program-wide number format keeps its separators.
    TFormatSettings punkt = FormatSettings;
    punkt.DecimalSeparator = QLatin1Char('.');
    punkt.ThousandSeparator = QChar();
    // At most 18 places go to FloatToStrF. For example, 20 places become 18 plus two appended
    // zeros; an exponent text gets no zeros.
    const int kurz = int(std::min<int64_t>(dezimalen, 18));
    QString text = FloatToStrF(x, ffFixed, 18, kurz, punkt);
    // Places beyond the 18 the conversion gives are zeros.
    if (dezimalen > kurz && !text.contains(QLatin1Char('E')))
        text += QString(qsizetype(dezimalen - kurz), QLatin1Char('0'));
    return text;
}

// Characters of a fixed-point text, worked out before it is built.
int64_t festkommalaenge(double x, int64_t dezimalen)
{
    const double betrag = std::fabs(x);
    // Digits before the point are floor(log10)+1, or 1 for the leading "0" below 1. For example,
    // -123.4 with 2 places gives 1 + 3 + 3 = 7 characters, for "-123.40".
    const int64_t vorne = betrag < 1 ? 1 : int64_t(std::floor(std::log10(betrag))) + 1;
    return (x < 0 ? 1 : 0) + vorne + (dezimalen > 0 ? 1 + dezimalen : 0);
}

} // namespace

void makrozufall_saeen(uint32_t saat) { zufall.seed(saat); }

// ---- Stack.

void befehl_dup()
{
    if (!makrooperanden(1))
        return;
    stapel_schieben(QString(stapelwert(1)));
}

void befehl_multidup()
{
    if (!makrooperanden(1))
        return;
    // The count is popped first, then truncated; a count below 1 only removes it. For example, "a
    // b 2 MULTIDUP" pops 2 and then pushes stapelwert(2) twice: first a, then b, leaving "a b a
    // b".
    const double k = std::trunc(zahl(1));
    stapel_entfernen(1);
    if (k < 1)
        return;
    if (k > makrostapelhoehe()) {
        zqfehler(1, makrobefehlsname);
        return;
    }
    const int32_t n = int32_t(k);
    // The bound is checked before any push, so the stack never grows partly.
    if (makrostapelhoehe() + int64_t(n) > makrostapelgrenze)
        throw EMakroschwer();
    for (int32_t i = 0; i < n; ++i)
        stapel_schieben(QString(stapelwert(n)));
}

void befehl_pop()
{
    if (!makrooperanden(1))
        return;
    stapel_entfernen(1);
}

void befehl_exch()
{
    if (!makrooperanden(2))
        return;
    // With "\VAR" (any case) on top, the name below is replaced by that variable's value and the
    // marker is dropped. If variable_suchen finds no row, the name stays.
    if (ascii_gross(stapelwert(1)) == QLatin1String("\\VAR")) {
        const int32_t zeile = variable_suchen(stapelwert(2));
        if (zeile < makrovariablenanzahl())
            stapel_setzen(2, makrovariablen[size_t(zeile)].wert);
        stapel_entfernen(1);
        return;
    }
    const QString a = stapelwert(2), b = stapelwert(1);
    stapel_setzen(2, b);
    stapel_setzen(1, a);
}

void befehl_clear() { stapel_leeren(); }

// ---- Arithmetic.

void befehl_add() { zwei_zahlen([](double a, double b) { return a + b; }); }
void befehl_sub() { zwei_zahlen([](double a, double b) { return a - b; }); }
void befehl_mul() { zwei_zahlen([](double a, double b) { return a * b; }); }

void befehl_div()
{
    if (!makrooperanden(2) || !teiler_pruefen())
        return;
    // Runs through zwei_zahlen, so an infinite or NaN quotient reaches error 13 through
    // zahlergebnis.
    zwei_zahlen([](double a, double b) { return a / b; });
}

void befehl_idiv()
{
    if (!makrooperanden(2) || !teiler_pruefen())
        return;
    const double a = zahl(2), b = zahl(1);
    // The quotient is truncated toward zero. For example, "-7 2 IDIV" computes -3.5 and gives
    // "-3".
    makroergebnis(2, ganzteil(a / b));
}

void befehl_mod()
{
    if (!makrooperanden(2) || !teiler_pruefen())
        return;
    const double a = zahl(2), b = zahl(1);
    // The remainder keeps the sign of a and drops its fraction through ganzteil. For example, -7
    // and 3 give q = -2.33…, trunc -2, and -7 + 6 = -1. Likewise 7.5 and 2 give 1.5, which becomes
    // "1".
    const double q = a / b;
    if (!std::isfinite(q))
        throw EMakroschwer();
    makroergebnis(2, ganzteil(a - std::trunc(q) * b));
}

void befehl_max() { zwei_zahlen([](double a, double b) { return a > b ? a : b; }); }
// When the values are equal, both MAX and MIN return the top operand b.
void befehl_min() { zwei_zahlen([](double a, double b) { return a >= b ? b : a; }); }

void befehl_round()
{
    zwei_zahlen([](double a, double b) {
        // Rounds at b places. For example, 3.14159 with b = 2 gives faktor 100,
        // makrorunden(314.159) = 314, and 3.14. A negative b rounds to tens, hundreds and so on.
        const double faktor = std::pow(10.0, b);
        return double(makrorunden(a * faktor)) / faktor;
    });
}

void befehl_format()
{
    if (!makrooperanden(2))
        return;
    const QString a = stapelwert(2);
    double x = 0, b = 0;
    int64_t dezimalen = 0;
    // If either operand fails to parse or round, the first operand is left as the result in place
    // of both. A negative count of places counts as 0.
    try {
        x = makrozahl(a);
        b = makrozahl(stapelwert(1));
        dezimalen = std::max<int64_t>(makrorunden(b), 0);
    } catch (...) {
        makroergebnis(2, a);
        return;
    }
    // The text is checked against the character bound before it is built.
    if (makrozeichenanzahl - stapelwert(2).size() - stapelwert(1).size() +
            festkommalaenge(x, dezimalen) > makrozeichengrenze)
        throw EMakroschwer();
    makroergebnis(2, festkomma(x, dezimalen));
}

void befehl_stradd()
{
    if (!makrooperanden(2))
        return;
    // The deeper text comes first; for example, "ab" "cd" gives "abcd".
    makroergebnis(2, stapelwert(2) + stapelwert(1));
}

// ---- Functions of one number.

void befehl_abs() { eine_zahl([](double x) { return std::fabs(x); }); }
void befehl_dec() { eine_zahl([](double x) { return x - 1; }); }
void befehl_inc() { eine_zahl([](double x) { return x + 1; }); }
void befehl_neg() { eine_zahl([](double x) { return x * -1; }); }
void befehl_sin() { eine_zahl([](double x) { return std::sin(x * grad); }); }

void befehl_cos()
{
    if (!makrooperanden(1))
        return;
    // Only the exact texts "90" and "270" give an exact 0, since the cosine of π/2 in double is a
    // tiny nonzero number. "90.0" or "-90" still go through std::cos.
    if (stapelwert(1) == QLatin1String("90") || stapelwert(1) == QLatin1String("270")) {
        makroergebnis(1, QStringLiteral("0"));
        return;
    }
    eine_zahl([](double x) { return std::cos(x * grad); });
}

// At 90 degrees the cosine is tiny but not zero, so the result is huge but finite and not an
// error.
void befehl_tan() { eine_zahl([](double x) { return std::sin(x * grad) / std::cos(x * grad); }); }
// An argument outside -1 to 1 gives NaN, which zahlergebnis turns into error 13.
void befehl_asin() { eine_zahl([](double x) { return std::asin(x) / grad; }); }
void befehl_acos() { eine_zahl([](double x) { return std::acos(x) / grad; }); }
void befehl_atn() { eine_zahl([](double x) { return std::atan(x) / grad; }); }
void befehl_sqr() { eine_zahl([](double x) { return std::sqrt(x); }); }
// The natural logarithm: 0 gives minus infinity and a negative number gives NaN, so both end in
// error 13.
void befehl_log() { eine_zahl([](double x) { return std::log(x); }); }
void befehl_log10() { eine_zahl([](double x) { return std::log10(x); }); }
void befehl_log2() { eine_zahl([](double x) { return std::log2(x); }); }
// Truncates toward zero: -2.7 gives -2.
void befehl_int() { eine_zahl([](double x) { return std::trunc(x); }); }

void befehl_rnd()
{
    if (!makrooperanden(1))
        return;
    // A bound below 1 gives 0. Otherwise the result is uniform in 0 to bound-1; for example, 6
    // gives 0 to 5.
    const int32_t grenze = makrorunden32(zahl(1));
    int32_t r = 0;
    if (grenze >= 1)
        r = std::uniform_int_distribution<int32_t>(0, grenze - 1)(zufall);
    makroergebnis(1, makroganzzahltext(r));
}

namespace {

// Tests the rounded value. Since % keeps the sign in C++, -3 % 2 is -1 and -3 counts as odd. A
// failure in parsing or rounding yields the text "Error" instead of an error report.
void paritaet(bool ungerade)
{
    if (!makrooperanden(1))
        return;
    QString ergebnis;
    try {
        const int64_t r = makrorunden(zahl(1));
        ergebnis = ((r % 2 != 0) == ungerade) ? QStringLiteral("-1") : QStringLiteral("0");
    } catch (...) {
        ergebnis = QStringLiteral("Error");
    }
    makroergebnis(1, ergebnis);
}

} // namespace

void befehl_odd() { paritaet(true); }
void befehl_even() { paritaet(false); }

void befehl_fakultaet()
{
    if (!makrooperanden(1))
        return;
    double ergebnis = 1;
    bool gut = true;
    try {
        const double x = std::trunc(zahl(1));
        // The count is 16 bits wide; a count outside it is no parameter to wrap around.
        if (x < 0 || x > 65535) {
            gut = false;
        } else {
            // The loop stops once the product becomes infinite. 170! still fits into a double, but
            // 171 and above end with -1 and error 5.
            for (int k = 2; k <= int(x) && gut; ++k) {
                ergebnis *= k;
                gut = std::isfinite(ergebnis);
            }
        }
    } catch (...) {
        gut = false;
    }
    if (!gut) {
        // The operand is replaced by "-1" first, then error 5 is reported.
        makroergebnis(1, QStringLiteral("-1"));
        zqfehler(5, makrobefehlsname);
        return;
    }
    makroergebnis(1, makrozahltext(ergebnis));
}

// ---- Two points.

void befehl_distance()
{
    if (!makrooperanden(4))
        return;
    const double x1 = zahl(4), y1 = zahl(3), x2 = zahl(2), y2 = zahl(1);
    zahlergebnis(4, std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)));
}

void befehl_angle()
{
    if (!makrooperanden(4))
        return;
    const double x1 = zahl(4), y1 = zahl(3), x2 = zahl(2), y2 = zahl(1);
    if (!std::isfinite(x2 - x1) || !std::isfinite(y2 - y1))
        throw EMakroschwer();
    float w = 0;
    // koordinatenwinkel fills a float, so the angle carries only single precision.
    koordinatenwinkel(w, x1, -y1, x2, -y2);
    zahlergebnis(4, w);
}

// ---- Comparisons.

void befehl_eq()
{
    if (!makrooperanden(2))
        return;
    // EQ and NE compare texts exactly, so "1" and "1.0" differ. GE, GT, LE and LT compare numbers.
    makroergebnis(2, stapelwert(2) == stapelwert(1) ? QStringLiteral("-1") : QStringLiteral("0"));
}

void befehl_ne()
{
    if (!makrooperanden(2))
        return;
    makroergebnis(2, stapelwert(2) != stapelwert(1) ? QStringLiteral("-1") : QStringLiteral("0"));
}

void befehl_ge() { vergleich([](double a, double b) { return a >= b; }); }
void befehl_gt() { vergleich([](double a, double b) { return a > b; }); }
void befehl_le() { vergleich([](double a, double b) { return a <= b; }); }
void befehl_lt() { vergleich([](double a, double b) { return a < b; }); }

// ---- Bit logic.

void befehl_and() { bitlogik([](int32_t a, int32_t b) { return a & b; }); }
void befehl_or() { bitlogik([](int32_t a, int32_t b) { return a | b; }); }
void befehl_xor() { bitlogik([](int32_t a, int32_t b) { return a ^ b; }); }
// Bitwise complement of XOR. For example, 5 and 3 give ~6, which is -7.
void befehl_eqv() { bitlogik([](int32_t a, int32_t b) { return ~(a ^ b); }); }

void befehl_not()
{
    if (!makrooperanden(1))
        return;
    // Bitwise complement: 0 gives -1 and -1 gives 0, matching the -1 for true used by the
    // comparisons.
    makroergebnis(1, makroganzzahltext(~makroganzzahl(stapelwert(1))));
}

// ---- Texts.

void befehl_length()
{
    if (!makrooperanden(1))
        return;
    // Counts UTF-16 code units, the size of the QString.
    makroergebnis(1, makroganzzahltext(stapelwert(1).size()));
}

void befehl_pos()
{
    if (!makrooperanden(2))
        return;
    const QString &s = stapelwert(1);
    // Gives the 1-based position of the top text within the text below it, or 0. For example,
    // "abcd" "cd" finds index 2 and gives 3. An empty search text gives 0.
    const qsizetype p = s.isEmpty() ? -1 : stapelwert(2).indexOf(s);
    makroergebnis(2, makroganzzahltext(p + 1));
}

namespace {

// LEFTSTR and RIGHTSTR: the first or last k characters; a k that is no integer keeps t.
void randtext(bool links)
{
    if (!makrooperanden(2))
        return;
    int32_t k = 0;
    if (!TryStrToInt(stapelwert(1), k)) {
        makroergebnis(2, stapelwert(2));
        return;
    }
    // A count beyond the text's length gives the whole text.
    makroergebnis(2, k <= 0 ? QString() : links ? stapelwert(2).left(k) : stapelwert(2).right(k));
}

} // namespace

void befehl_leftstr() { randtext(true); }
void befehl_rightstr() { randtext(false); }

void befehl_midstr()
{
    if (!makrooperanden(3))
        return;
    int32_t i = 0, k = 0;
    if (!TryStrToInt(stapelwert(2), i) || !TryStrToInt(stapelwert(1), k)) {
        makroergebnis(3, stapelwert(3));
        return;
    }
    const QString &t = stapelwert(3);
    // The start is 1-based, and anything below 1 counts as 1. For example, "abcdef" 2 3 gives
    // mid(1, 3), which is "bcd".
    const qsizetype anfang = i < 1 ? 0 : qsizetype(i) - 1;
    makroergebnis(3, k <= 0 || anfang >= t.size() ? QString() : t.mid(anfang, k));
}

void befehl_istext()
{
    if (!makrooperanden(1))
        return;
    bool zahlig = true;
    try {
        makrozahl(stapelwert(1));
    } catch (...) {
        zahlig = false;
    }
    // The -1 for true means the operand failed to parse as a number.
    makroergebnis(1, zahlig ? QStringLiteral("0") : QStringLiteral("-1"));
}

// ---- Variables.

void befehl_def()
{
    // Fewer than two entries is no error here: the stack stays and nothing is defined.
    if (makrostapelhoehe() < 2)
        return;
    QString name = stapelwert(2);
    const QString wert = stapelwert(1);
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    // The name "einheit" in any case also sets the unit code, factor and name from the matching
    // table row. An unmatched value keeps the old unit, but umrfaktor is still rewritten and the
    // variable is stored.
    if (ascii_klein(name) == QLatin1String("einheit")) {
        struct TEinheit {
            const char *wert;
            uint8_t code;
            double faktor;
            const char *name;
        };
        static const TEinheit einheiten[] = {
            {"mm", 1, 1.0, "mm"},           {"cm", 2, 0.1, "cm"},
            {"m", 3, 0.001, "m"},           {"km", 4, 0.000001, "km"},
            {"inch", 5, 0.03937, "in"},     {"feet", 6, 0.0032786, "ft"},
            {"yard", 7, 0.001094, "yd"},    {"miles", 8, 0.0000005399568, "mls"},
        };
        const QString klein = ascii_klein(wert);
        for (const TEinheit &e : einheiten)
            if (klein == QLatin1String(e.wert)) {
                einheit = e.code;
                einheitenfaktor = e.faktor;
                einheitenname = QLatin1String(e.name);
            }
        variable_schreiben(QStringLiteral("umrfaktor"), makrozahltext(einheitenfaktor));
    }
    // Stores the variable with the '/' removed from its name, then pops both operands.
    variable_setzen(name, wert);
    stapel_entfernen(2);
}
