// Imperial lengths as whole numbers with fractions, or as feet and inches.
#include "kernel/bruchtext.h"

#include "kernel/ansicht.h"

#include <gtest/gtest.h>

namespace {

struct Fall {
    uint8_t einheit, stellen;
    int64_t wert;
    const char *text;
};

const Fall faelle[] = {
    {5, 0, 0, "0"},
    {5, 0, 10000, "1"},
    {5, 0, 12500, "1 1/4"},
    {5, 0, 5000, " 1/2"},
    {5, 1, 5000, " 1/2"},
    {5, 1, 10625, "1 1/16"},
    {5, 2, 10625, "1 1/16"},
    {5, 3, 1, "0"},
    {5, 2, 9995, "1"},          // within 0.001 of a whole unit
    {5, 0, 29000, "3"},         // the quarter rounds up to a whole unit
    {5, 0, 8800, "1"},          // 0.88 is 4/4 in quarters
    {5, 3, 123456789, "12345 87/128"},
    {5, 2, -12500, "-1 1/4"},   // negative: the magnitude with a minus
    {5, 0, -2500, "- 1/4"},
    {6, 2, -12500, "-1'-3\""},
    {6, 2, 10000, "1'-"},
    {6, 2, 12500, "1'-3\""},
    {6, 2, 1250, "1 1/2\""},
    {6, 2, 13750, "1'-4 1/2\""},
    {6, 0, 8333, "10\""},
    {6, 0, 9990, "12\""},   // 0.999 foot is twelve inches
    {6, 1, 9000, "10 13/16\""},
    {6, 0, 1240, "1 1/2\""},
    {6, 0, 8320, "10\""},
    {6, 0, 830, "1\""},        // 0.996 inch gives the whole inch
    {7, 1, 30000, "3"},
};

} // namespace

TEST(Bruchtext, Faelle)
{
    const uint8_t vorher = einheit;
    const uint8_t stellenvorher = massnachkommastellen;
    for (const Fall &f : faelle) {
        einheit = f.einheit;
        massnachkommastellen = f.stellen;
        QString text = QStringLiteral("alt");
        bruchtext(text, f.wert);
        EXPECT_EQ(text, QString::fromUtf8(f.text)) << int(f.einheit) << " " << f.wert;
    }
    einheit = vorher;
    massnachkommastellen = stellenvorher;
}
