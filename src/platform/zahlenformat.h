// Number and date texts as on a German Windows system, whatever the machine's locale.
// Every number the program shows or writes "with the locale's separator" goes through here;
// the C locale (printf, strtod) is never used for that.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <stdexcept>

// The program-wide format settings. Tests pin them; nothing reads the machine's locale.
struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
    QChar DateSeparator = QLatin1Char('.');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d. mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString;  // empty on a German system
    QString TimePMString;
    // ffCurrency: "1.234,50 €" and "-1.234,50 €" (the platform's format codes 3 and 8).
    QString CurrencyString = QStringLiteral("€");
    int CurrencyFormat = 3;
    int NegCurrFormat = 8;
};

extern TFormatSettings FormatSettings;

// Restores the German defaults (decimal comma, dd.mm.yyyy).
void formateinstellungen_zuruecksetzen();

// Raised where a text is no number of the expected kind; callers catch it where they can go on.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &meldung);
    QString meldung() const;
};

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// General format with 15 significant digits: "1,5", "100", "1E20", "1,5E-5".
QString FloatToStr(double wert);
// Precision = significant digits (max 18), Digits = decimals (ffFixed, ffNumber) or exponent
// digits (ffGeneral, ffExponent), as the platform function of that name.
QString FloatToStrF(double wert, TFloatFormat format, int precision, int digits);
// Picture formats such as "0.00", "#,##0.###", "0.0E+00"; "." and "," in the picture mean
// the decimal and thousands separator of FormatSettings.
QString FormatFloat(const QString &bild, double wert);
// The same with explicit settings (the global ones are used by the forms above).
QString FloatToStr(double wert, const TFormatSettings &einstellungen);
QString FloatToStrF(double wert, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &einstellungen);
QString FormatFloat(const QString &bild, double wert, const TFormatSettings &einstellungen);

// Brings the first decimal separator of text to the program's: with a decimal comma the first
// "." becomes ","; with a decimal point the first "," becomes ".". Readers use it so that
// files and fields written with either separator read the same.
void dezimaltrenner_angleichen(QString &text);

// Strict conversion with FormatSettings.DecimalSeparator; leading and trailing blanks are
// allowed, an exponent is allowed, any other character raises EConvertError.
double StrToFloat(const QString &text);
bool TryStrToFloat(const QString &text, double &wert);
double StrToFloatDef(const QString &text, double vorgabe);
double StrToFloat(const QString &text, const TFormatSettings &einstellungen);
bool TryStrToFloat(const QString &text, double &wert, const TFormatSettings &einstellungen);

// Optional sign, decimal digits, or hexadecimal after "$" / "0x"; blanks around allowed.
int32_t StrToInt(const QString &text);
bool TryStrToInt(const QString &text, int32_t &wert);
int32_t StrToIntDef(const QString &text, int32_t vorgabe);
int64_t StrToInt64(const QString &text);
bool TryStrToInt64(const QString &text, int64_t &wert);
QString IntToStr(int64_t wert);

// Date and time with the codes of the platform's format strings (d dd ddd dddd m mm mmm mmmm
// yy yyyy h hh n nn s ss z zzz am/pm "..." '...'), month and day names in German.
QString FormatDateTime(const QString &format, const QDateTime &zeit);
QString DateToStr(const QDate &datum);
QString TimeToStr(const QTime &zeit);
QString DateTimeToStr(const QDateTime &zeit);
