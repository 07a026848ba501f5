/*
 * Checks eingabeberechnen, which evaluates the expression held in a QString and writes the
 * formatted result back into that same string, or "0" when the input is rejected or yields no
 * finite number. A table covers arithmetic, precedence, exponents, functions and rejected input.
 * Further tests cover control characters, long or deeply nested input, the program's decimal
 * separator, and that a failed call leaves nothing behind. Teardown resets the format settings, so
 * a separator changed in one test never reaches another.
 */
#include "mainwindow/fenster.h"
#include "platform/ausdruck.h"
#include "platform/zahlenformat.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// One table row: the input, and the exact text expected in its place after the call.
struct Rechnung {
    const char16_t *ausdruck;
    const char16_t *ergebnis;
};

// Results in the German format the tests pin: decimal comma, general format, 15 digits.
const Rechnung rechnungen[] = {
    {u"2*(3+4.5)", u"15"},
    {u"1.5", u"1,5"},
    {u"-1.5", u"-1,5"},
    {u"0.5", u"0,5"},
    {u"-.5", u"-0,5"},
    {u"1.5/2", u"0,75"},
    {u"1/3", u"0,333333333333333"},
    {u"2/3", u"0,666666666666667"},
    {u"2^10", u"1024"},
    {u"-2^2", u"-4"},
    {u"2*-3", u"-6"},
    {u"  7 + 1 ", u"8"},
    {u"1e3", u"1000"},
    {u"1.5e-5", u"1,5E-5"},
    {u"1e20", u"1E20"},
    {u"sqrt(16)", u"4"},
    {u"sin(_pi/2)", u"1"},
    {u"abs(-3)", u"3"},
    {u"-0", u"0"},
    {u"0*-1", u"0"},
    // Everything the parser rejects, and results that are no finite number.
    {u"", u"0"},
    {u"abc", u"0"},
    {u"x", u"0"},
    {u"1,5", u"0"},
    {u"1.2.3", u"0"},
    {u"2 3", u"0"},
    {u"(1+2", u"0"},
    {u"1+2)", u"0"},
    {u"3*", u"0"},
    {u"1/0", u"0"},
    {u"sqrt(-1)", u"0"},
    {u"1e400", u"0"},
    {u"1 = 2", u"0"},
    {u"3\u00e4", u"0"},
    {u"0x10", u"0"},
};

class Eingabeberechnen : public ::testing::Test {
protected:
    void TearDown() override { formateinstellungen_zuruecksetzen(); }
};

TEST_F(Eingabeberechnen, Ausdruecke)
{
    for (const Rechnung &r : rechnungen) {
        QString text = QString::fromUtf16(r.ausdruck);
        eingabeberechnen(text);
        // The input goes into the failure message, since nothing else tells which row failed.
        EXPECT_EQ(text, QString::fromUtf16(r.ergebnis)) << QString::fromUtf16(r.ausdruck).toStdString();
    }
}

TEST_F(Eingabeberechnen, SteuerzeichenUndNullZeichenGebenNull)
{
    // A trailing newline, a lone NUL, and a NUL inside an expression. For the last, "0" rather
    // than "5" shows that the text after the NUL is not cut off.
    for (const QString &ausdruck : {QString(QStringLiteral("1\n")), QString(QChar(0)),
                                    QStringLiteral("5") + QChar(0) + QStringLiteral("+x")}) {
        QString text = ausdruck;
        eingabeberechnen(text);
        EXPECT_EQ(text, QStringLiteral("0"));
    }
}

TEST_F(Eingabeberechnen, LangeAusdrueckeBleibenBegrenzt)
{
    // 4000 copies of "1+" plus a final "1" make 8001 characters, which sum to 4001.
    QString lang = QStringLiteral("1+").repeated(4000) + QStringLiteral("1");
    eingabeberechnen(lang);
    EXPECT_EQ(lang, QStringLiteral("4001"));

    QString zulang = QStringLiteral("1+").repeated(20000) + QStringLiteral("1");
    // At 20000 copies (40001 characters) the input is rejected and becomes "0".
    eingabeberechnen(zulang);
    EXPECT_EQ(zulang, QStringLiteral("0"));

    QString tief = QStringLiteral("(").repeated(3000) + QStringLiteral("2") + QStringLiteral(")").repeated(3000);
    eingabeberechnen(tief);
    EXPECT_EQ(tief, QStringLiteral("2"));
}

// The expression always takes "."; only the result follows the program's separator.
TEST_F(Eingabeberechnen, ErgebnisMitDemTrennzeichenDesProgramms)
{
    FormatSettings.DecimalSeparator = QLatin1Char('.');
    FormatSettings.ThousandSeparator = QLatin1Char(',');
    QString text = QStringLiteral("2.5*3");
    eingabeberechnen(text);
    EXPECT_EQ(text, QStringLiteral("7.5"));

    formateinstellungen_zuruecksetzen();
    text = QStringLiteral("2.5*3");
    eingabeberechnen(text);
    EXPECT_EQ(text, QStringLiteral("7,5"));
}

TEST_F(Eingabeberechnen, FehlerHinterlaesstKeinenZustand)
{
    // Both results are checked only after the second call, so the valid expression runs right
    // after a failed parse of unclosed brackets.
    QString falsch = QStringLiteral("(((");
    eingabeberechnen(falsch);
    QString richtig = QStringLiteral("4/8");
    eingabeberechnen(richtig);
    EXPECT_EQ(falsch, QStringLiteral("0"));
    EXPECT_EQ(richtig, QStringLiteral("0,5"));
}

} // namespace
