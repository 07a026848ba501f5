/*
 * Holds the macro run's tables and the conversions between texts and numbers. The stack, the
 * variables and the compiled program are global vectors that the functions below change.
 * makrozeichenanzahl counts the characters of all stack values plus every variable's name and
 * value. Each function that grows a table checks that count and the table's bound before changing
 * anything, so an EMakroschwer leaves the tables as they were. variablenindex mirrors
 * makrovariablen and is filled and cleared only together with it.
 */
#include "macros/makrodaten.h"

#include "kernel/zahlentext.h"
#include "macros/makrobefehle.h"
#include "macros/makrozustand.h"
#include "platform/rundung.h"
#include "platform/zahlenformat.h"

#include <cmath>

const QString makroliteralmarke = QString::fromUtf8("$@§");

std::vector<QString> makrostapel;
int64_t makrozeichenanzahl = 0;
std::vector<TMakrovariable> makrovariablen;
// Starts at 50 and is raised only by variable_setzen.
int32_t makrovariablenzeilen = 50;
std::vector<TMakrozeile> makroprogramm;
std::vector<QString> makroprogrammbackup;
int32_t makroprogrammlaenge = 0, makroprogrammzeiger = 0;

namespace {

// Lower-cased name to row in makrovariablen, kept in step by variable_anhaengen and
// variablen_leeren; variable_wert_setzen leaves it alone as rows never move.
QHash<QString, int32_t> variablenindex;

// Scans first for a character in von..bis and returns the input unchanged when there is none;
// otherwise copies it and shifts every such character by abstand, for instance 'a' (97) minus 32
// gives 'A' (65).
template <char16_t von, char16_t bis, int abstand>
QString buchstaben_wandeln(const QString &text)
{
    const QChar *z = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (z[i].unicode() < von || z[i].unicode() > bis))
        ++i;
    if (i == n)
        return text;
    QString aus = text;
    QChar *a = aus.data();
    for (; i < n; ++i)
        if (a[i].unicode() >= von && a[i].unicode() <= bis)
            a[i] = QChar(char16_t(a[i].unicode() + abstand));
    return aus;
}

// Throws before the caller changes anything; dazu is negative when a value shrinks.
void zeichen_pruefen(int64_t dazu)
{
    if (makrozeichenanzahl + dazu > makrozeichengrenze)
        throw EMakroschwer();
}

} // namespace

QString ascii_gross(const QString &text) { return buchstaben_wandeln<u'a', u'z', -32>(text); }
QString ascii_klein(const QString &text) { return buchstaben_wandeln<u'A', u'Z', 32>(text); }

double makrozahl(const QString &text)
{
    // Whole numbers of up to 15 digits, the most common operands, read exactly without the
    // general conversion.
    const qsizetype n = text.size();
    const QChar *z = text.constData();
    const qsizetype anfang = n > 0 && z[0] == QLatin1Char('-') ? 1 : 0;
    // Up to 15 digits keeps wert below 10^15, exact both in int64 and in a double. Example "-042":
    // anfang is 1, three digits give 42, the result is -42. "1.5" stops at the dot, and a lone "-"
    // fails the length test; both go to textzuzahl.
    if (n - anfang >= 1 && n - anfang <= 15) {
        int64_t wert = 0;
        qsizetype i = anfang;
        for (; i < n && z[i].unicode() >= u'0' && z[i].unicode() <= u'9'; ++i)
            wert = wert * 10 + (z[i].unicode() - u'0');
        if (i == n)
            return anfang ? -double(wert) : double(wert);
    }
    return textzuzahl(text);
}

int32_t makroganzzahl(const QString &text) { return StrToInt(text); }

QString makrozahltext(double wert)
{
    if (!std::isfinite(wert))
        throw EMakroschwer();
    // Whole numbers below 15 digits are written as plain integers, as the general format does.
    if (std::fabs(wert) < 1e15 && std::trunc(wert) == wert)
        return QString::number(int64_t(wert));
    return FloatToStr(wert);
}

QString makroganzzahltext(int64_t wert) { return QString::number(wert); }

int64_t makrorunden(double wert)
{
    // The bound is 2^63 as a double; no value at or beyond it fits into int64.
    if (!std::isfinite(wert) || std::fabs(wert) >= 9223372036854775807.0)
        throw EMakroschwer();
    return Round(wert);
}

int32_t makrorunden32(double wert)
{
    const int64_t r = makrorunden(wert);
    // The 64-bit rounding runs first, so non-finite input already threw there.
    if (r < INT32_MIN || r > INT32_MAX)
        throw EMakroschwer();
    return int32_t(r);
}

int32_t makroabschneiden32(double wert)
{
    if (!std::isfinite(wert))
        throw EMakroschwer();
    // Truncation comes before the range test, so 2147483647.9 becomes 2147483647 and passes.
    const double t = std::trunc(wert);
    if (t < double(INT32_MIN) || t > double(INT32_MAX))
        throw EMakroschwer();
    return int32_t(t);
}

// ---- Stack.

void stapel_schieben(const QString &wert)
{
    // The height bound is tested before the character bound, and both before the push.
    if (makrostapelhoehe() >= makrostapelgrenze)
        throw EMakroschwer();
    zeichen_pruefen(wert.size());
    makrostapel.push_back(wert);
    makrozeichenanzahl += wert.size();
}

// n = 1 reads the last element, height - 1.
const QString &stapelwert(int32_t n) { return makrostapel[size_t(makrostapelhoehe() - n)]; }

void stapel_entfernen(int32_t n)
{
    // Stops at an empty stack, so at most the stack's height is popped and subtracted.
    for (int32_t i = 0; i < n && !makrostapel.empty(); ++i) {
        makrozeichenanzahl -= makrostapel.back().size();
        makrostapel.pop_back();
    }
}

void stapel_setzen(int32_t n, const QString &wert)
{
    QString &zeile = makrostapel[size_t(makrostapelhoehe() - n)];
    // The difference may be negative; the check still runs before the write.
    zeichen_pruefen(wert.size() - zeile.size());
    makrozeichenanzahl += wert.size() - zeile.size();
    zeile = wert;
}

void stapel_leeren()
{
    // Subtracted value by value, not zeroed, as the count also holds the variables' characters.
    for (const QString &w : makrostapel)
        makrozeichenanzahl -= w.size();
    makrostapel.clear();
}

// ---- Variables.

int32_t variable_zeile(const QString &kleinername) { return variablenindex.value(kleinername, -1); }

int32_t variable_suchen(const QString &name)
{
    const int32_t zeile = variable_zeile(ascii_klein(name));
    // An absent name yields the count, the row an append would take.
    return zeile < 0 ? makrovariablenanzahl() : zeile;
}

void variable_anhaengen(const QString &name, const QString &wert)
{
    if (makrovariablenanzahl() >= makrovariablengrenze)
        throw EMakroschwer();
    zeichen_pruefen(name.size() + wert.size());
    makrozeichenanzahl += name.size() + wert.size();
    // The last row of a name is the one lookups find.
    variablenindex.insert(name, makrovariablenanzahl());
    makrovariablen.push_back({name, wert});
}

void variable_wert_setzen(int32_t zeile, const QString &wert)
{
    TMakrovariable &v = makrovariablen[size_t(zeile)];
    zeichen_pruefen(wert.size() - v.wert.size());
    makrozeichenanzahl += wert.size() - v.wert.size();
    v.wert = wert;
}

void variable_schreiben(const QString &name, const QString &wert)
{
    // Lower-cased once; the same text is looked up and, when absent, stored as the name.
    const QString klein = ascii_klein(name);
    const int32_t zeile = variable_zeile(klein);
    if (zeile < 0)
        variable_anhaengen(klein, wert);
    else
        variable_wert_setzen(zeile, wert);
}

void variable_setzen(const QString &name, const QString &wert)
{
    variable_schreiben(name, wert);
    // Runs only after a successful write. Example: with 50 grid rows, the 49th variable makes 49 >
    // 48 and the grid grows to 100.
    if (makrovariablenanzahl() > makrovariablenzeilen - 2)
        makrovariablenzeilen += 50;
}

void variablen_leeren()
{
    for (const TMakrovariable &v : makrovariablen)
        makrozeichenanzahl -= v.name.size() + v.wert.size();
    makrovariablen.clear();
    variablenindex.clear();
}

// ---- Program.

void programm_leeren()
{
    // Only the lines go; makroprogrammlaenge and makroprogrammzeiger keep their values.
    makroprogramm.clear();
}

void programm_anhaengen(const QString &zeile)
{
    TMakrozeile z;
    z.text = zeile;
    z.klein = ascii_klein(zeile);
    const QString gross = ascii_gross(zeile);
    z.befehl = makrobefehlsnummer(gross);
    // IF, ELSE and ENDIF match in any ASCII case through the upper-cased text; the braces must be
    // the whole line exactly.
    if (gross == QLatin1String("IF"))
        z.art = TZeilenart::wenn;
    else if (gross == QLatin1String("ELSE"))
        z.art = TZeilenart::sonstwenn;
    else if (gross == QLatin1String("ENDIF"))
        z.art = TZeilenart::endewenn;
    else if (zeile == QLatin1String("{"))
        z.art = TZeilenart::schleifenanfang;
    else if (zeile == QLatin1String("}"))
        z.art = TZeilenart::schleifenende;
    const qsizetype raute = zeile.indexOf(QLatin1Char('#'));
    // Uses the first "#": "abc#" is an end line, "#a#" is not (its first "#" is at 0), and "a" is
    // not (indexOf gives -1).
    z.ende = zeile.isEmpty() || raute == zeile.size() - 1;
    const qsizetype auf = zeile.indexOf(QLatin1Char('[')), zu = zeile.indexOf(QLatin1Char(']'));
    // Compares the first "[" with the first "]", so "a]b[c]" is false.
    z.index = auf >= 0 && zu >= 0 && auf < zu;
    z.literal = zeile.contains(makroliteralmarke);
    makroprogramm.push_back(std::move(z));
}

std::vector<QString> programm_zeilen()
{
    std::vector<QString> zeilen;
    zeilen.reserve(makroprogramm.size());
    for (const TMakrozeile &z : makroprogramm)
        zeilen.push_back(z.text);
    return zeilen;
}

void programm_setzen(const std::vector<QString> &zeilen)
{
    programm_leeren();
    // Clears first, then rebuilds each line's derived fields through programm_anhaengen.
    makroprogramm.reserve(zeilen.size());
    for (const QString &z : zeilen)
        programm_anhaengen(z);
}

bool programm_endzeile(int32_t i)
{
    // Indices outside the program count as end lines, so a scan stops at either edge.
    return i < 0 || size_t(i) >= makroprogramm.size() || makroprogramm[size_t(i)].ende;
}
