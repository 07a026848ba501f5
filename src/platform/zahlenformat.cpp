#include "platform/zahlenformat.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

TFormatSettings FormatSettings;

void formateinstellungen_zuruecksetzen() { FormatSettings = TFormatSettings(); }

EConvertError::EConvertError(const QString &meldung) : std::runtime_error(meldung.toStdString()) {}

QString EConvertError::meldung() const { return QString::fromStdString(what()); }

namespace {

// A value as decimal digits: 0.ziffern × 10^exponent, without trailing zeros; zero has no digits.
struct Dezimal {
    bool negativ = false;
    int exponent = 0;
    std::string ziffern;
    bool null() const { return ziffern.empty(); }
};

constexpr int KeineDezimalgrenze = -1;

// Rounds to at most `praezision` significant digits and, when given, `dezimalen` places after
// the point. Starts from 18 correctly rounded digits and rounds halves away from zero, which
// is how the platform's conversion behaves (0.125 with two places gives 0.13).
Dezimal zerlegen(double wert, int praezision, int dezimalen)
{
    Dezimal d;
    const double betrag = std::fabs(wert);
    if (betrag == 0.0 || !std::isfinite(betrag))
        return d;
    char puffer[64];
    const auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific, 17);
    const std::string_view text(puffer, size_t(ergebnis.ptr - puffer));
    const size_t e = text.find('e');
    std::string ziffern;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            ziffern += text[i];
    int exponent10 = 0;
    const char *exp_anfang = text.data() + e + 1;
    if (*exp_anfang == '+')
        ++exp_anfang;
    std::from_chars(exp_anfang, text.data() + text.size(), exponent10);

    d.negativ = std::signbit(wert);
    d.exponent = exponent10 + 1;
    int stellen = std::clamp(praezision, 1, 18);
    if (dezimalen != KeineDezimalgrenze)
        stellen = std::min(stellen, d.exponent + dezimalen);
    if (stellen < 0)
        return Dezimal();
    if (stellen < int(ziffern.size())) {
        const bool aufrunden = ziffern[size_t(stellen)] >= '5';
        ziffern.resize(size_t(stellen));
        if (aufrunden) {
            int j = stellen - 1;
            while (j >= 0 && ziffern[size_t(j)] == '9') {
                ziffern[size_t(j)] = '0';
                --j;
            }
            if (j < 0) {
                ziffern.insert(ziffern.begin(), '1');
                ++d.exponent;
            } else {
                ++ziffern[size_t(j)];
            }
        }
    }
    while (!ziffern.empty() && ziffern.back() == '0')
        ziffern.pop_back();
    if (ziffern.empty())
        return Dezimal();
    d.ziffern = std::move(ziffern);
    return d;
}

QString sonderwert(double wert)
{
    if (std::isnan(wert))
        return QStringLiteral("NAN");
    return wert < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString nullen(int anzahl) { return anzahl > 0 ? QString(anzahl, QLatin1Char('0')) : QString(); }

QString exponententext(int exponent, bool plus_zeigen, int mindeststellen)
{
    QString s;
    if (exponent < 0) {
        s += QLatin1Char('-');
        exponent = -exponent;
    } else if (plus_zeigen) {
        s += QLatin1Char('+');
    }
    const QString zahl = QString::number(exponent);
    return s + nullen(std::clamp(mindeststellen, 0, 4) - int(zahl.size())) + zahl;
}

QString allgemein(const Dezimal &d, int praezision, int digits, const TFormatSettings &fs)
{
    if (d.null())
        return QStringLiteral("0");
    const QString z = QString::fromLatin1(d.ziffern.data(), qsizetype(d.ziffern.size()));
    QString s = d.negativ ? QStringLiteral("-") : QString();
    // Fixed notation from 0.0001 up to `praezision` integer digits; the platform's own
    // documentation says 0.00001, but its conversion switches below 0.0001.
    if (d.exponent > praezision || d.exponent < -3) {
        s += z[0];
        if (z.size() > 1)
            s += fs.DecimalSeparator + z.mid(1);
        return s + QLatin1Char('E') + exponententext(d.exponent - 1, false, digits);
    }
    if (d.exponent <= 0)
        return s + QLatin1Char('0') + fs.DecimalSeparator + nullen(-d.exponent) + z;
    s += z.left(d.exponent) + nullen(d.exponent - int(z.size()));
    if (z.size() > d.exponent)
        s += fs.DecimalSeparator + z.mid(d.exponent);
    return s;
}

QString tausender_einfuegen(const QString &ganz, QChar trenner)
{
    QString s;
    const int n = int(ganz.size());
    for (int i = 0; i < n; ++i) {
        s += ganz[i];
        const int rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0)
            s += trenner;
    }
    return s;
}

// Integer and fraction digits of a fixed-point text with exactly `dezimalen` places.
void festkomma_teile(const Dezimal &d, int dezimalen, QString &ganz, QString &bruch)
{
    ganz.clear();
    bruch.clear();
    const int n = int(d.ziffern.size());
    if (d.exponent > 0)
        for (int i = 0; i < d.exponent; ++i)
            ganz += QLatin1Char(i < n ? d.ziffern[size_t(i)] : '0');
    for (int i = 0; i < dezimalen; ++i) {
        const int pos = d.exponent + i;
        bruch += QLatin1Char(pos >= 0 && pos < n ? d.ziffern[size_t(pos)] : '0');
    }
}

QString waehrung(const QString &zahl, bool negativ, const TFormatSettings &fs)
{
    const QString &w = fs.CurrencyString;
    if (!negativ) {
        switch (fs.CurrencyFormat) {
        case 0: return w + zahl;
        case 1: return zahl + w;
        case 2: return w + QLatin1Char(' ') + zahl;
        default: return zahl + QLatin1Char(' ') + w;
        }
    }
    const QString m = QStringLiteral("-");
    const QString b = QStringLiteral(" ");
    switch (fs.NegCurrFormat) {
    case 0: return QLatin1Char('(') + w + zahl + QLatin1Char(')');
    case 1: return m + w + zahl;
    case 2: return w + m + zahl;
    case 3: return w + zahl + m;
    case 4: return QLatin1Char('(') + zahl + w + QLatin1Char(')');
    case 5: return m + zahl + w;
    case 6: return zahl + m + w;
    case 7: return zahl + w + m;
    case 9: return m + w + b + zahl;
    case 10: return zahl + b + w + m;
    case 11: return w + b + zahl + m;
    case 12: return w + b + m + zahl;
    case 13: return zahl + m + b + w;
    case 14: return QLatin1Char('(') + w + b + zahl + QLatin1Char(')');
    case 15: return QLatin1Char('(') + zahl + b + w + QLatin1Char(')');
    default: return m + zahl + b + w;
    }
}

// ---- FormatFloat ----

struct Bildabschnitt {
    QString text;
    int vor_komma = 0;        // digit placeholders before the decimal point
    int erste_null = -1;      // index of the first '0' among them
    int nach_komma = 0;       // digit placeholders after the decimal point
    int letzte_null_nach = 0; // places up to the last '0' after the point
    bool tausender = false;
    bool wissenschaftlich = false;
    bool exp_plus = false;
    int exp_stellen = 0;
};

int anfuehrung_ende(const QString &s, int i)
{
    const QChar q = s[i];
    int j = i + 1;
    while (j < s.size() && s[j] != q)
        ++j;
    return j; // index of the closing quote or s.size()
}

bool ist_exponent(const QString &s, int i)
{
    return (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e')) && i + 1 < s.size() &&
           (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'));
}

Bildabschnitt analysieren(const QString &text)
{
    Bildabschnitt b;
    b.text = text;
    bool punkt = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = anfuehrung_ende(text, i);
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!punkt) {
                if (c == QLatin1Char('0') && b.erste_null < 0)
                    b.erste_null = b.vor_komma;
                ++b.vor_komma;
            } else {
                ++b.nach_komma;
                if (c == QLatin1Char('0'))
                    b.letzte_null_nach = b.nach_komma;
            }
        } else if (c == QLatin1Char('.')) {
            punkt = true;
        } else if (c == QLatin1Char(',')) {
            b.tausender = true;
        } else if (ist_exponent(text, i)) {
            b.wissenschaftlich = true;
            b.exp_plus = text[i + 1] == QLatin1Char('+');
            i += 2;
            while (i < text.size() && text[i] == QLatin1Char('0')) {
                ++b.exp_stellen;
                ++i;
            }
            break; // what follows the exponent is literal text
        }
    }
    b.vor_komma = std::min(b.vor_komma, 18);
    b.nach_komma = std::min(b.nach_komma, 18);
    b.letzte_null_nach = std::min(b.letzte_null_nach, b.nach_komma);
    return b;
}

struct Zahlteile {
    QString ganz;  // integer digits, zero-padded to the minimum count
    QString bruch; // fraction digits, trailing zeros beyond the minimum dropped
    QString exponent;
    bool null = true;
    bool zu_gross = false;
};

Zahlteile teile_bilden(const Bildabschnitt &b, double betrag)
{
    Zahlteile t;
    const int min_ganz = b.erste_null < 0 ? 0 : b.vor_komma - b.erste_null;
    Dezimal d;
    if (b.wissenschaftlich) {
        d = zerlegen(betrag, std::max(1, b.vor_komma + b.nach_komma), KeineDezimalgrenze);
        const int n = int(d.ziffern.size());
        for (int i = 0; i < b.vor_komma && !d.null(); ++i)
            t.ganz += QLatin1Char(i < n ? d.ziffern[size_t(i)] : '0');
        for (int i = 0; i < b.nach_komma; ++i) {
            const int pos = b.vor_komma + i;
            t.bruch += QLatin1Char(pos < n ? d.ziffern[size_t(pos)] : '0');
        }
        t.exponent = exponententext(d.null() ? 0 : d.exponent - b.vor_komma, b.exp_plus,
                                    b.exp_stellen);
    } else {
        d = zerlegen(betrag, 18, b.nach_komma);
        if (d.exponent > 18) {
            t.zu_gross = true;
            return t;
        }
        festkomma_teile(d, b.nach_komma, t.ganz, t.bruch);
    }
    t.null = d.null();
    if (t.ganz.size() < min_ganz)
        t.ganz = nullen(min_ganz - int(t.ganz.size())) + t.ganz;
    while (t.bruch.size() > b.letzte_null_nach && t.bruch.endsWith(QLatin1Char('0')))
        t.bruch.chop(1);
    return t;
}

QString bild_anwenden(const Bildabschnitt &b, const Zahlteile &t, const TFormatSettings &fs)
{
    const QString &s = b.text;
    QString aus;
    const int p = b.vor_komma;
    const int l = int(t.ganz.size());
    bool punkt = false;
    bool zahl_ausgegeben = false;
    int ganz_index = 0;
    int bruch_index = 0;

    auto ziffer = [&](int von_rechts) {
        aus += t.ganz[l - 1 - von_rechts];
        if (b.tausender && von_rechts > 0 && von_rechts % 3 == 0)
            aus += fs.ThousandSeparator;
    };
    auto ganzzahl_komplett = [&]() {
        for (int r = l - 1; r >= 0; --r)
            ziffer(r);
    };
    auto dezimalteil = [&]() {
        if (!t.bruch.isEmpty())
            aus += fs.DecimalSeparator;
    };

    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int ende = anfuehrung_ende(s, i);
            aus += s.mid(i + 1, ende - i - 1);
            i = ende;
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !punkt) {
            if (ganz_index >= p)
                continue;
            const int r = p - 1 - ganz_index;
            if (ganz_index == 0) {
                for (int k = l - 1; k >= r; --k)
                    ziffer(k);
            } else if (r < l) {
                ziffer(r);
            }
            ++ganz_index;
            zahl_ausgegeben = true;
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && punkt) {
            if (bruch_index < t.bruch.size())
                aus += t.bruch[bruch_index];
            ++bruch_index;
        } else if (c == QLatin1Char('.')) {
            if (punkt)
                continue;
            punkt = true;
            if (p == 0)
                ganzzahl_komplett();
            dezimalteil();
            zahl_ausgegeben = true;
        } else if (c == QLatin1Char(',')) {
            continue;
        } else if (b.wissenschaftlich && ist_exponent(s, i)) {
            if (!zahl_ausgegeben) {
                ganzzahl_komplett();
                dezimalteil();
                aus += t.bruch;
                zahl_ausgegeben = true;
            }
            aus += c + t.exponent;
            i += 2;
            while (i < s.size() && s[i] == QLatin1Char('0'))
                ++i;
            --i;
        } else {
            aus += c;
        }
    }
    if (!zahl_ausgegeben) {
        ganzzahl_komplett();
        dezimalteil();
        aus += t.bruch;
    }
    return aus;
}

QStringList abschnitte_teilen(const QString &bild)
{
    QStringList teile;
    int anfang = 0;
    for (int i = 0; i < bild.size(); ++i) {
        const QChar c = bild[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            i = anfuehrung_ende(bild, i);
        else if (c == QLatin1Char(';')) {
            teile << bild.mid(anfang, i - anfang);
            anfang = i + 1;
            if (teile.size() == 2)
                break;
        }
    }
    teile << bild.mid(anfang);
    // A third section ends at a further ";" as well.
    if (teile.size() == 3) {
        QString &dritte = teile[2];
        for (int i = 0; i < dritte.size(); ++i) {
            const QChar c = dritte[i];
            if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                i = anfuehrung_ende(dritte, i);
            else if (c == QLatin1Char(';')) {
                dritte.truncate(i);
                break;
            }
        }
    }
    return teile;
}

// ---- Parsing ----

bool ist_leer(QChar c) { return c == QLatin1Char(' '); }

// Decimal magnitude of a plain "[-]ddd.ddde[-]ddd" text: negative when its value is below 1.
int64_t groessenordnung(const std::string &a)
{
    const size_t e = a.find('e');
    const std::string mantisse = a.substr(0, e);
    int64_t stelle = 0;
    const size_t punkt = mantisse.find('.');
    const size_t ganz_ende = punkt == std::string::npos ? mantisse.size() : punkt;
    const size_t erste = mantisse.find_first_of("123456789");
    if (erste == std::string::npos)
        return -1; // zero
    if (erste < ganz_ende)
        stelle = int64_t(ganz_ende - erste);
    else
        stelle = -int64_t(erste - ganz_ende - 1);
    int64_t exponent = 0;
    if (e != std::string::npos) {
        size_t i = e + 1;
        const bool minus = i < a.size() && a[i] == '-';
        if (i < a.size() && (a[i] == '-' || a[i] == '+'))
            ++i;
        for (; i < a.size() && exponent < 100000000; ++i)
            exponent = exponent * 10 + (a[i] - '0');
        if (minus)
            exponent = -exponent;
    }
    return stelle + exponent;
}

bool gleitkomma_lesen(const QString &text, QChar trenner, double &wert)
{
    const int n = int(text.size());
    int i = 0;
    while (i < n && ist_leer(text[i]))
        ++i;
    std::string a;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            a += '-';
        ++i;
    }
    int ziffern = 0;
    bool punkt = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            a += char(c.unicode());
            ++ziffern;
        } else if (c == trenner && !punkt) {
            a += '.';
            punkt = true;
        } else {
            break;
        }
    }
    if (ziffern == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        a += 'e';
        ++i;
        if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
            a += char(text[i].unicode());
            ++i;
        }
        int exp_ziffern = 0;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            a += char(text[i].unicode());
            ++exp_ziffern;
            ++i;
        }
        if (exp_ziffern == 0)
            return false;
    }
    while (i < n && ist_leer(text[i]))
        ++i;
    if (i != n)
        return false;
    double w = 0;
    const char *anfang = a.data();
    if (*anfang == '+')
        ++anfang;
    const auto ergebnis = std::from_chars(anfang, a.data() + a.size(), w);
    if (ergebnis.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is not a number this program can use.
        if (groessenordnung(a) >= 0)
            return false;
        wert = a.front() == '-' ? -0.0 : 0.0;
        return true;
    }
    if (ergebnis.ec != std::errc() || ergebnis.ptr != a.data() + a.size() || !std::isfinite(w))
        return false;
    wert = w;
    return true;
}

// Optional sign, then decimal digits or hexadecimal after "$" or "0x"; hexadecimal values
// may use the full unsigned range and wrap, as the platform's conversion does.
bool ganzzahl_lesen(const QString &text, int bits, int64_t &wert)
{
    const int n = int(text.size());
    int i = 0;
    while (i < n && ist_leer(text[i]))
        ++i;
    bool negativ = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negativ = text[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && text[i] == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    const uint64_t hex_grenze = bits == 32 ? 0xFFFFFFFFull : ~0ull;
    const uint64_t dez_grenze =
        bits == 32 ? (negativ ? 0x80000000ull : 0x7FFFFFFFull)
                   : (negativ ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull);
    const uint64_t grenze = hex ? hex_grenze : dez_grenze;
    const uint64_t basis = hex ? 16 : 10;
    uint64_t betrag = 0;
    int ziffern = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int z;
        if (c >= u'0' && c <= u'9')
            z = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            z = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            z = c - u'A' + 10;
        else
            break;
        if (betrag > (grenze - uint64_t(z)) / basis)
            return false;
        betrag = betrag * basis + uint64_t(z);
        ++ziffern;
    }
    if (ziffern == 0)
        return false;
    while (i < n && ist_leer(text[i]))
        ++i;
    if (i != n)
        return false;
    if (bits == 32) {
        const uint32_t u = negativ ? uint32_t(0u - uint32_t(betrag)) : uint32_t(betrag);
        wert = int32_t(u);
    } else {
        const uint64_t u = negativ ? 0ull - betrag : betrag;
        wert = int64_t(u);
    }
    return true;
}

QString float_fehler(const QString &text)
{
    return QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text);
}

QString int_fehler(const QString &text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
}

// ---- Date and time ----

const char *const KurzeTage[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
const char *const LangeTage[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                 "Donnerstag", "Freitag", "Samstag"};
const char *const KurzeMonate[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                   "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
const char *const LangeMonate[] = {"Januar",    "Februar", "März",     "April",
                                   "Mai",       "Juni",    "Juli",     "August",
                                   "September", "Oktober", "November", "Dezember"};

QString zweistellig(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

bool beginnt_mit(const QString &s, int i, const char *wort)
{
    return s.mid(i).startsWith(QLatin1String(wort), Qt::CaseInsensitive);
}

int laeuft(const QString &s, int i)
{
    const QChar c = s[i].toLower();
    int j = i;
    while (j < s.size() && s[j].toLower() == c)
        ++j;
    return j - i;
}

// Whether an am/pm code follows somewhere after position i: then hours count 1..12.
bool zwoelf_stunden_ab(const QString &s, int i)
{
    for (int j = i; j < s.size(); ++j) {
        const QChar c = s[j];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            j = anfuehrung_ende(s, j);
        } else if (beginnt_mit(s, j, "am/pm") || beginnt_mit(s, j, "a/p") ||
                   beginnt_mit(s, j, "ampm")) {
            return true;
        }
    }
    return false;
}

void datum_zeit_formatieren(QString &aus, const QString &s, const QDate &datum, const QTime &zeit,
                            int tiefe)
{
    if (tiefe > 2)
        return; // a date format naming itself
    const TFormatSettings &fs = FormatSettings;
    const int jahr = datum.year();
    bool nach_stunde = false;
    for (int i = 0; i < s.size();) {
        const QChar c = s[i];
        const char16_t k = c.toLower().unicode();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int ende = anfuehrung_ende(s, i);
            aus += s.mid(i + 1, ende - i - 1);
            i = ende + 1;
            continue;
        }
        if (k == u'a') {
            const bool nachmittag = zeit.hour() >= 12;
            if (beginnt_mit(s, i, "am/pm")) {
                const QString teil = nachmittag ? s.mid(i + 3, 2) : s.mid(i, 2);
                aus += teil;
                i += 5;
            } else if (beginnt_mit(s, i, "a/p")) {
                aus += nachmittag ? s[i + 2] : s[i];
                i += 3;
            } else if (beginnt_mit(s, i, "ampm")) {
                aus += nachmittag ? fs.TimePMString : fs.TimeAMString;
                i += 4;
            } else {
                aus += c;
                ++i;
            }
            continue;
        }
        const int n = (k == u'd' || k == u'm' || k == u'y' || k == u'h' || k == u'n' ||
                       k == u's' || k == u'z' || k == u't' || k == u'e' || k == u'g')
                          ? laeuft(s, i)
                          : 1;
        switch (k) {
        case u'c':
            datum_zeit_formatieren(aus, fs.ShortDateFormat, datum, zeit, tiefe + 1);
            if (zeit != QTime(0, 0)) {
                aus += QLatin1Char(' ');
                datum_zeit_formatieren(aus, fs.LongTimeFormat, datum, zeit, tiefe + 1);
            }
            break;
        case u'd':
            if (n == 1)
                aus += QString::number(datum.day());
            else if (n == 2)
                aus += zweistellig(datum.day());
            else if (n == 3)
                aus += QLatin1String(KurzeTage[datum.dayOfWeek() % 7]);
            else if (n == 4)
                aus += QString::fromUtf8(LangeTage[datum.dayOfWeek() % 7]);
            else if (n == 5)
                datum_zeit_formatieren(aus, fs.ShortDateFormat, datum, zeit, tiefe + 1);
            else
                datum_zeit_formatieren(aus, fs.LongDateFormat, datum, zeit, tiefe + 1);
            break;
        case u'm':
            if (nach_stunde && n <= 2)
                aus += n == 1 ? QString::number(zeit.minute()) : zweistellig(zeit.minute());
            else if (n == 1)
                aus += QString::number(datum.month());
            else if (n == 2)
                aus += zweistellig(datum.month());
            else if (n == 3)
                aus += QLatin1String(KurzeMonate[datum.month() - 1]);
            else
                aus += QString::fromUtf8(LangeMonate[datum.month() - 1]);
            break;
        case u'y':
            aus += n <= 2 ? zweistellig(((jahr % 100) + 100) % 100)
                          : QStringLiteral("%1").arg(jahr, 4, 10, QLatin1Char('0'));
            break;
        case u'e':
            aus += QString::number(jahr);
            break;
        case u'g':
            aus += QStringLiteral("n. Chr.");
            break;
        case u'h': {
            int stunde = zeit.hour();
            if (zwoelf_stunden_ab(s, i + n)) {
                stunde %= 12;
                if (stunde == 0)
                    stunde = 12;
            }
            aus += n == 1 ? QString::number(stunde) : zweistellig(stunde);
            break;
        }
        case u'n':
            aus += n == 1 ? QString::number(zeit.minute()) : zweistellig(zeit.minute());
            break;
        case u's':
            aus += n == 1 ? QString::number(zeit.second()) : zweistellig(zeit.second());
            break;
        case u'z':
            aus += n == 1 ? QString::number(zeit.msec())
                          : QStringLiteral("%1").arg(zeit.msec(), 3, 10, QLatin1Char('0'));
            break;
        case u't':
            datum_zeit_formatieren(aus, n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, datum,
                                   zeit, tiefe + 1);
            break;
        case u'/':
            aus += fs.DateSeparator;
            break;
        case u':':
            aus += fs.TimeSeparator;
            break;
        default:
            aus += c;
            break;
        }
        // "m" right after an hour code is the minute; literals in between do not matter.
        if (k == u'h')
            nach_stunde = true;
        else if (QChar(k).isLetter())
            nach_stunde = false;
        i += n;
    }
}

} // namespace

// ---- Float to text ----

QString FloatToStr(double wert, const TFormatSettings &einstellungen)
{
    return FloatToStrF(wert, ffGeneral, 15, 0, einstellungen);
}

QString FloatToStr(double wert) { return FloatToStr(wert, FormatSettings); }

QString FloatToStrF(double wert, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &fs)
{
    if (!std::isfinite(wert))
        return sonderwert(wert);
    precision = std::clamp(precision, 1, 18);
    switch (format) {
    case ffGeneral:
        return allgemein(zerlegen(wert, precision, KeineDezimalgrenze), precision, digits, fs);
    case ffExponent: {
        const Dezimal d = zerlegen(wert, precision, KeineDezimalgrenze);
        QString s = d.negativ ? QStringLiteral("-") : QString();
        const int n = int(d.ziffern.size());
        s += QLatin1Char(d.null() ? '0' : d.ziffern[0]);
        if (precision > 1) {
            s += fs.DecimalSeparator;
            for (int i = 1; i < precision; ++i)
                s += QLatin1Char(i < n ? d.ziffern[size_t(i)] : '0');
        }
        return s + QLatin1Char('E') + exponententext(d.null() ? 0 : d.exponent - 1, true, digits);
    }
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
        const int dezimalen = std::clamp(digits, 0, 18);
        const Dezimal d = zerlegen(wert, precision, dezimalen);
        // More integer digits than the precision: the general format takes over.
        if (d.exponent > precision)
            return allgemein(zerlegen(wert, precision, KeineDezimalgrenze), precision, 0, fs);
        QString ganz, bruch;
        festkomma_teile(d, dezimalen, ganz, bruch);
        if (ganz.isEmpty())
            ganz = QStringLiteral("0");
        if (format != ffFixed)
            ganz = tausender_einfuegen(ganz, fs.ThousandSeparator);
        QString zahl = ganz;
        if (dezimalen > 0)
            zahl += fs.DecimalSeparator + bruch;
        if (format == ffCurrency)
            return waehrung(zahl, d.negativ && !d.null(), fs);
        return (d.negativ && !d.null() ? QStringLiteral("-") : QString()) + zahl;
    }
    }
    return QString();
}

QString FloatToStrF(double wert, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(wert, format, precision, digits, FormatSettings);
}

QString FormatFloat(const QString &bild, double wert, const TFormatSettings &fs)
{
    if (!std::isfinite(wert))
        return sonderwert(wert);
    const QStringList abschnitte = abschnitte_teilen(bild);
    if (abschnitte[0].isEmpty())
        return FloatToStr(wert, fs);
    const bool eigener_negativ = abschnitte.size() >= 2 && !abschnitte[1].isEmpty();
    const bool eigene_null = abschnitte.size() >= 3 && !abschnitte[2].isEmpty();
    const bool negativ = wert < 0;
    const double betrag = std::fabs(wert);

    const Bildabschnitt b = analysieren(abschnitte[negativ && eigener_negativ ? 1 : 0]);
    const Zahlteile t = teile_bilden(b, betrag);
    if (t.zu_gross)
        return FloatToStr(wert, fs);
    if (t.null && eigene_null) {
        const Bildabschnitt bn = analysieren(abschnitte[2]);
        return bild_anwenden(bn, teile_bilden(bn, 0.0), fs);
    }
    const QString s = bild_anwenden(b, t, fs);
    // The negative section writes its own sign; a value that rounds to zero has none.
    if (negativ && !eigener_negativ && !t.null)
        return QLatin1Char('-') + s;
    return s;
}

QString FormatFloat(const QString &bild, double wert) { return FormatFloat(bild, wert, FormatSettings); }

// ---- Text to float ----

bool TryStrToFloat(const QString &text, double &wert, const TFormatSettings &fs)
{
    return gleitkomma_lesen(text, fs.DecimalSeparator, wert);
}

bool TryStrToFloat(const QString &text, double &wert) { return TryStrToFloat(text, wert, FormatSettings); }

double StrToFloat(const QString &text, const TFormatSettings &fs)
{
    double w = 0;
    if (!TryStrToFloat(text, w, fs))
        throw EConvertError(float_fehler(text));
    return w;
}

double StrToFloat(const QString &text) { return StrToFloat(text, FormatSettings); }

double StrToFloatDef(const QString &text, double vorgabe)
{
    double w = 0;
    return TryStrToFloat(text, w) ? w : vorgabe;
}

// ---- Integers ----

bool TryStrToInt(const QString &text, int32_t &wert)
{
    int64_t w = 0;
    if (!ganzzahl_lesen(text, 32, w))
        return false;
    wert = int32_t(w);
    return true;
}

int32_t StrToInt(const QString &text)
{
    int32_t w = 0;
    if (!TryStrToInt(text, w))
        throw EConvertError(int_fehler(text));
    return w;
}

int32_t StrToIntDef(const QString &text, int32_t vorgabe)
{
    int32_t w = 0;
    return TryStrToInt(text, w) ? w : vorgabe;
}

bool TryStrToInt64(const QString &text, int64_t &wert) { return ganzzahl_lesen(text, 64, wert); }

int64_t StrToInt64(const QString &text)
{
    int64_t w = 0;
    if (!TryStrToInt64(text, w))
        throw EConvertError(int_fehler(text));
    return w;
}

QString IntToStr(int64_t wert) { return QString::number(wert); }

// ---- Date and time ----

QString FormatDateTime(const QString &format, const QDateTime &zeit)
{
    // An invalid moment shows as the platform's day zero.
    const QDate datum = zeit.date().isValid() ? zeit.date() : QDate(1899, 12, 30);
    const QTime uhr = zeit.time().isValid() ? zeit.time() : QTime(0, 0);
    QString aus;
    datum_zeit_formatieren(aus, format.isEmpty() ? QStringLiteral("c") : format, datum, uhr, 0);
    return aus;
}

QString DateToStr(const QDate &datum)
{
    return FormatDateTime(FormatSettings.ShortDateFormat, QDateTime(datum, QTime(0, 0)));
}

QString TimeToStr(const QTime &zeit)
{
    return FormatDateTime(FormatSettings.LongTimeFormat, QDateTime(QDate(1899, 12, 30), zeit));
}

QString DateTimeToStr(const QDateTime &zeit) { return FormatDateTime(QStringLiteral("c"), zeit); }

void dezimaltrenner_angleichen(QString &text)
{
    // Asks the program's own format which separator the conversion expects.
    const QString probe = FloatToStr(9.9);
    if (!probe.contains(QLatin1Char('.'))) {
        if (probe.contains(QLatin1Char(','))) {
            const qsizetype punkt = text.indexOf(QLatin1Char('.'));
            if (punkt >= 0)
                text[punkt] = QLatin1Char(',');
        }
    } else {
        const qsizetype komma = text.indexOf(QLatin1Char(','));
        if (komma >= 0)
            text[komma] = QLatin1Char('.');
    }
}
