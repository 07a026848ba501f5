// Number and date texts as a German system writes and reads them.
#include "platform/zahlenformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Unendlich = std::numeric_limits<double>::infinity();

// Every test starts and ends with the German defaults, whatever it switched.
class Zahlenformat : public ::testing::Test {
protected:
    void SetUp() override { formateinstellungen_zuruecksetzen(); }
    void TearDown() override { formateinstellungen_zuruecksetzen(); }
};

struct TextFall {
    double wert;
    const char *text;
};

TEST_F(Zahlenformat, FloatToStrAllgemeinesFormat)
{
    const TextFall faelle[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.5, "-1,5"},
        {0.1, "0,1"},
        {9.9, "9,9"},
        {100.0, "100"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {1e100, "1E100"},
        {0.0001, "0,0001"},
        {0.0001 * 0.9999999, "9,999999E-5"},
        {1e-5, "1E-5"},
        {1.5e-5, "1,5E-5"},
        {2.5e-7, "2,5E-7"},
        {1e-300, "1E-300"},
        {123456789012345678.0, "1,23456789012346E17"},
        {1234567890.123456789, "1234567890,12346"},
        {1234567890123456.123, "1,23456789012346E15"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {-2.0 / 3.0, "-0,666666666666667"},
        {0.1 + 0.2, "0,3"},
        {999999999999999.9, "1E15"},
        {NaN, "NAN"},
        {Unendlich, "INF"},
        {-Unendlich, "-INF"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(FloatToStr(f.wert), QString::fromUtf8(f.text)) << f.text;
}

TEST_F(Zahlenformat, FloatToStrFolgtDemEingestelltenTrenner)
{
    FormatSettings.DecimalSeparator = QLatin1Char('.');
    EXPECT_EQ(FloatToStr(-1.5), QStringLiteral("-1.5"));
    EXPECT_EQ(FloatToStr(2.5e-7), QStringLiteral("2.5E-7"));
    TFormatSettings punkt;
    punkt.DecimalSeparator = QLatin1Char('.');
    formateinstellungen_zuruecksetzen();
    EXPECT_EQ(FloatToStr(0.25, punkt), QStringLiteral("0.25"));
    EXPECT_EQ(FloatToStr(0.25), QStringLiteral("0,25"));
}

TEST_F(Zahlenformat, FloatToStrF)
{
    struct Fall {
        double wert;
        TFloatFormat format;
        int precision;
        int digits;
        const char *text;
    };
    const Fall faelle[] = {
        {1.5, ffFixed, 7, 2, "1,50"},
        {12.0, ffFixed, 7, 2, "12,00"},
        {1234.5678, ffFixed, 7, 2, "1234,57"},
        // Seven significant digits first, then padded to two places.
        {123456.789, ffFixed, 7, 2, "123456,80"},
        {0.125, ffFixed, 15, 2, "0,13"},
        {-0.125, ffFixed, 15, 2, "-0,13"},
        {0.005, ffFixed, 15, 2, "0,01"},
        {0.004, ffFixed, 15, 2, "0,00"},
        {-0.001, ffFixed, 7, 2, "0,00"},
        {2.5, ffFixed, 15, 0, "3"},
        {0.0, ffFixed, 7, 3, "0,000"},
        {1e20, ffFixed, 7, 2, "1E20"},
        {1234567.891, ffNumber, 15, 2, "1.234.567,89"},
        {-1234.5, ffNumber, 15, 0, "-1.235"},
        {999.0, ffNumber, 15, 1, "999,0"},
        {1234.5, ffExponent, 5, 2, "1,2345E+03"},
        {0.00012, ffExponent, 3, 0, "1,20E-4"},
        {-1234.5, ffExponent, 2, 4, "-1,2E+0003"},
        {0.0, ffExponent, 4, 2, "0,000E+00"},
        {1.5, ffGeneral, 15, 2, "1,5"},
        {1e20, ffGeneral, 15, 3, "1E020"},
        {1.5e-7, ffGeneral, 15, 2, "1,5E-07"},
        {1234.5, ffGeneral, 4, 0, "1235"},
        {12345.0, ffGeneral, 4, 0, "1,235E4"},
        {1234.5, ffCurrency, 15, 2, "1.234,50 €"},
        {-1234.5, ffCurrency, 15, 2, "-1.234,50 €"},
        {NaN, ffFixed, 7, 2, "NAN"},
        {-Unendlich, ffNumber, 7, 2, "-INF"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(FloatToStrF(f.wert, f.format, f.precision, f.digits), QString::fromUtf8(f.text))
            << f.text;
}

TEST_F(Zahlenformat, FormatFloatBilder)
{
    struct Fall {
        const char *bild;
        double wert;
        const char *text;
    };
    const Fall faelle[] = {
        {"0.00", 1.5, "1,50"},
        {"0.00", -1.5, "-1,50"},
        {"0.00", 0.0, "0,00"},
        {"0.00", -0.001, "0,00"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 12.0, "12,00"},
        {"#,##0", 999.6, "1.000"},
        {"#,##0.###", 1234.5, "1.234,5"},
        {"#.##", 0.5, ",5"},
        {"0.##", 1.0, "1"},
        {"0.##", 1.006, "1,01"},
        {"0.0", 0.05, "0,1"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"000", 7.0, "007"},
        {"#", 0.0, ""},
        {"00-00", 1234.0, "12-34"},
        {"0", 123456.0, "123456"},
        {"0.00 \"mm\"", 12.5, "12,50 mm"},
        {"'Länge: '0.0", 3.0, "Länge: 3,0"},
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E-00", 1234.5, "1,23E03"},
        {"0.00E+00", 0.00012345, "1,23E-04"},
        {"0.00e-0", 0.00012345, "1,23e-4"},
        {"00.0E+0", 1234.5, "12,3E+2"},
        {"0.00E+00", 0.0, "0,00E+00"},
        {"0.00;(0.00)", -1.5, "(1,50)"},
        {"0.00;(0.00)", 1.5, "1,50"},
        {"0.00;(0.00);\"null\"", 0.0, "null"},
        {"0.0;-0.0;\"null\"", 0.01, "null"},
        {"0.00;;\"null\"", -1.5, "-1,50"},
        {"0.00;\"a;b\"0", -2.0, "a;b2"},
        {"", 1.5, "1,5"},
        {"0", 1e20, "1E20"},
        {"0.00", NaN, "NAN"},
        {"0.00", -Unendlich, "-INF"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(f.bild), f.wert), QString::fromUtf8(f.text))
            << f.bild << " " << f.wert;
}

TEST_F(Zahlenformat, FormatFloatMitPunktAlsTrenner)
{
    FormatSettings.DecimalSeparator = QLatin1Char('.');
    FormatSettings.ThousandSeparator = QLatin1Char(',');
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1,234.50"));
}

TEST_F(Zahlenformat, StrToFloatGueltig)
{
    const TextFall faelle[] = {
        {1.5, "1,5"},     {1.5, " 1,5 "},  {-0.25, "-0,25"}, {3.0, "+3"},       {1000.0, "1E3"},
        {0.0015, "1,5e-3"}, {0.5, ",5"},   {5.0, "5,"},      {1e20, "1E20"},    {0.0, "0"},
        {0.0, "1e-400"},  {1e15, "1E+15"}, {12.0, "0012"},
    };
    for (const auto &f : faelle)
        EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf8(f.text)), f.wert) << f.text;
}

TEST_F(Zahlenformat, StrToFloatUngueltig)
{
    const char *const faelle[] = {"1.5", "", " ", "abc", "1,2,3", "1E", "--1", "1 5", "1e400",
                                  "1.234,5", ",", "NAN", "INF", "12a", "1,5 mm", "- 1", "0x10"};
    for (const char *text : faelle) {
        const QString t = QString::fromUtf8(text);
        double w = 99;
        EXPECT_FALSE(TryStrToFloat(t, w)) << text;
        EXPECT_EQ(w, 99) << text;
        EXPECT_EQ(StrToFloatDef(t, -7.5), -7.5) << text;
        try {
            StrToFloat(t);
            ADD_FAILURE() << "keine Ausnahme fuer " << text;
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.meldung(), QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(t));
        }
    }
}

TEST_F(Zahlenformat, StrToFloatMitPunktAlsTrenner)
{
    FormatSettings.DecimalSeparator = QLatin1Char('.');
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1.5")), 1.5);
    EXPECT_THROW(StrToFloat(QStringLiteral("1,5")), EConvertError);
    TFormatSettings komma;
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1,5"), komma), 1.5);
}

// What the general format writes with 17 digits reads back to the very same double.
TEST_F(Zahlenformat, HinUndZurueck)
{
    const double werte[] = {0.1,  1.0 / 3.0, -2.0 / 7.0, 1e-5,   123456789.123456789, 5e-324,
                            1e300, 2.5e-7,   -1e15,      9.9,    std::nextafter(1.0, 2.0)};
    for (double w : werte) {
        const QString text = FloatToStrF(w, ffGeneral, 17, 0);
        EXPECT_EQ(StrToFloat(text), w) << text.toStdString();
        // Fifteen digits read back within the last digit.
        EXPECT_NEAR(StrToFloat(FloatToStr(w)), w, std::fabs(w) * 1e-14) << w;
    }
}

TEST_F(Zahlenformat, StrToInt)
{
    struct Fall {
        const char *text;
        int32_t wert;
    };
    const Fall faelle[] = {
        {"12", 12},           {" -7 ", -7},          {"+5", 5},          {"$1F", 31},
        {"0x1f", 31},         {"0X1F", 31},          {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()}, {"$FFFFFFFF", -1}, {"007", 7},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(StrToInt(QString::fromUtf8(f.text)), f.wert) << f.text;

    const char *const ungueltig[] = {"",   "x",  "1.5", "1,5", "2147483648", "-2147483649",
                                     "$",  "0x", "12 3", "ja", "$1FFFFFFFF", "1e3", "- 1"};
    for (const char *text : ungueltig) {
        const QString t = QString::fromUtf8(text);
        int32_t w = 99;
        EXPECT_FALSE(TryStrToInt(t, w)) << text;
        EXPECT_EQ(w, 99) << text;
        EXPECT_EQ(StrToIntDef(t, -3), -3) << text;
        try {
            StrToInt(t);
            ADD_FAILURE() << "keine Ausnahme fuer " << text;
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.meldung(), QStringLiteral("'%1' ist kein gültiger Integerwert").arg(t));
        }
    }
}

TEST_F(Zahlenformat, StrToInt64UndIntToStr)
{
    EXPECT_EQ(StrToInt64(QStringLiteral("9223372036854775807")),
              std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToInt64(QStringLiteral("-9223372036854775808")),
              std::numeric_limits<int64_t>::min());
    EXPECT_EQ(StrToInt64(QStringLiteral("4294967296")), 4294967296LL);
    EXPECT_THROW(StrToInt64(QStringLiteral("9223372036854775808")), EConvertError);
    EXPECT_THROW(StrToInt64(QStringLiteral("")), EConvertError);
    EXPECT_EQ(IntToStr(-42), QStringLiteral("-42"));
    EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()),
              QStringLiteral("-9223372036854775808"));
}

TEST_F(Zahlenformat, FormatDateTime)
{
    const QDateTime zeit(QDate(2024, 3, 5), QTime(14, 7, 9, 45)); // a Tuesday
    struct Fall {
        const char *format;
        const char *text;
    };
    const Fall faelle[] = {
        {"dd.mm.yyyy", "05.03.2024"},
        {"d.m.yy", "5.3.24"},
        {"dddd, d. mmmm yyyy", "Dienstag, 5. März 2024"},
        {"ddd", "Di"},
        {"mmm", "Mrz"},
        {"hh:nn:ss", "14:07:09"},
        {"hh:mm", "14:07"},
        {"h:n:s.zzz", "14:7:9.045"},
        {"yyyy/mm/dd", "2024.03.05"},
        {"hh:nn am/pm", "02:07 pm"},
        {"h A/P", "2 P"},
        {"'Stand:' dd.mm.", "Stand: 05.03."},
        {"\"mm\"", "mm"},
        {"c", "05.03.2024 14:07:09"},
        {"ddddd", "05.03.2024"},
        {"dddddd", "Dienstag, 5. März 2024"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"DD.MM.YYYY HH:NN", "05.03.2024 14:07"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(f.format), zeit), QString::fromUtf8(f.text))
            << f.format;

    const QDateTime mitternacht(QDate(2023, 12, 31), QTime(0, 5));
    EXPECT_EQ(FormatDateTime(QStringLiteral("h:nn am/pm dddd mmmm"), mitternacht),
              QStringLiteral("12:05 am Sonntag Dezember"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("mmm mmmm"), QDateTime(QDate(2024, 5, 1), QTime())),
              QStringLiteral("Mai Mai"));
}

TEST_F(Zahlenformat, DatumUndZeitAlsText)
{
    EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    EXPECT_EQ(TimeToStr(QTime(8, 5, 3)), QStringLiteral("08:05:03"));
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(8, 5, 3))),
              QStringLiteral("05.03.2024 08:05:03"));
    // Midnight leaves the time out.
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(0, 0))),
              QStringLiteral("05.03.2024"));
    FormatSettings.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    FormatSettings.DateSeparator = QLatin1Char('-');
    EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
}

} // namespace
