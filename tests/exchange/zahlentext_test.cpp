// Numbers and truth values in text files, read on machines with either decimal separator.
#include "kernel/zahlentext.h"

#include "platform/zahlenformat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fixture parameterised by the local decimal separator: SetUp installs the parameter before each
// test body and TearDown restores the defaults so it does not leak into later tests.
class Zahlentext : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override { FormatSettings.DecimalSeparator = QLatin1Char(GetParam()); }
    void TearDown() override { formateinstellungen_zuruecksetzen(); }
};

TEST_P(Zahlentext, LiestBeideTrenner)
{
    struct Fall {
        const char *text;
        double wert;
    };
    // Each text must read the same whichever separator is local; the empty text yields 0.0 rather
    // than throwing, and the exponent letter may be upper or lower case.
    const Fall faelle[] = {{"12,5", 12.5}, {"12.5", 12.5}, {"", 0.0},      {"-0,25", -0.25},
                           {"-0.25", -0.25}, {"7", 7.0},   {"1,5E3", 1500.0}, {"1.5e-3", 0.0015}};
    for (const auto &f : faelle)
        EXPECT_DOUBLE_EQ(textzuzahl(QString::fromUtf8(f.text)), f.wert) << f.text;
}

TEST_P(Zahlentext, KeineZahl)
{
    // Only the first foreign separator is exchanged, so a thousands separator fails.
    const char *const faelle[] = {"abc", "1.234,5", "1,234.5", "1,2,3", "12 mm", " "};
    for (const char *text : faelle)
        EXPECT_THROW(textzuzahl(QString::fromUtf8(text)), EConvertError) << text;
}

TEST_P(Zahlentext, GeschriebenesLiestSichZurueck)
{
    const double werte[] = {0.1, -1234.5678, 1e-7, 2.5e20, 1.0 / 3.0};
    // The tolerance scales with the value, e.g. 2.5e20 may differ by 2.5e6 and 1e-7 by 1e-21, so
    // what the writer produces must read back nearly exactly.
    for (double w : werte)
        EXPECT_NEAR(textzuzahl(FloatToStr(w)), w, std::abs(w) * 1e-14) << w;
}

// Runs every Zahlentext TEST_P twice, once with ',' and once with '.' as the local separator.
INSTANTIATE_TEST_SUITE_P(Trenner, Zahlentext, ::testing::Values(',', '.'));

TEST(Zahlentext, TausenderpunktWirdZumZweitenKomma)
{
    formateinstellungen_zuruecksetzen();
    try {
        textzuzahl(QStringLiteral("1.234,5"));
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const EConvertError &e) {
        // The message quotes the text after the exchange, showing the thousands point became a
        // second comma before parsing failed.
        EXPECT_EQ(e.meldung(), QStringLiteral("'1,234,5' ist kein gültiger Gleitkommawert"));
    }
}

TEST(Wahrheitswert, Text)
{
    struct Fall {
        uint8_t wert;
        const char *text;
    };
    // Any non-zero byte is written as "-1", not only 1.
    const Fall faelle[] = {{0, "0"}, {1, "-1"}, {2, "-1"}, {255, "-1"}};
    for (const auto &f : faelle)
        EXPECT_EQ(wahrheitstext(f.wert), QString::fromUtf8(f.text)) << int(f.wert);
    EXPECT_EQ(wahrheitstext(true), QStringLiteral("-1"));
    EXPECT_EQ(wahrheitstext(false), QStringLiteral("0"));
}

TEST(Wahrheitswert, AusText)
{
    struct Fall {
        const char *text;
        bool wert;
    };
    // Any integer other than zero reads as true, and "-0" counts as zero.
    const Fall faelle[] = {{"-1", true}, {"1", true}, {"0", false}, {"42", true}, {"-0", false}};
    for (const auto &f : faelle)
        EXPECT_EQ(textwahrheitswert(QString::fromUtf8(f.text)), f.wert) << f.text;
    const char *const keine[] = {"", "ja", "wahr", "1,0", "-"};
    for (const char *text : keine)
        EXPECT_THROW(textwahrheitswert(QString::fromUtf8(text)), EConvertError) << text;
    // What the writer writes reads back.
    EXPECT_TRUE(textwahrheitswert(wahrheitstext(7)));
    EXPECT_FALSE(textwahrheitswert(wahrheitstext(0)));
}

} // namespace
