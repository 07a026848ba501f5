// Lengths and coordinates as the user sees and types them.
#include "kernel/laengentexte.h"

#include "kernel/ansicht.h"
#include "kernel/ebenenmodell.h"
#include "kernel/koordinatensystem.h"
#include "platform/zahlenformat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The defaults are the format settings reset, factor and drawing scale 1, active layer 1 and every
// layer scale 0. A layer scale of 0 leaves the drawing scale in force.
class Laengentexte : public ::testing::Test {
protected:
    void SetUp() override { zuruecksetzen(); }
    void TearDown() override { zuruecksetzen(); }
    static void zuruecksetzen()
    {
        formateinstellungen_zuruecksetzen();
        einheitenfaktor = 1;
        zeichnungsmassstab = 1;
        ebenenmassstaebe.fill(0);
        aktiveebene = 1;
        koordinatensystemwinkel = 0;
        koordinatenursprungx = 0;
        koordinatenursprungy = 0;
    }
};

// laengentext writes into t; the preset text shows if it is left unwritten.
QString laenge(double mm)
{
    QString t = QStringLiteral("unberuehrt");
    laengentext(t, mm);
    return t;
}

// The text is mm × einheitenfaktor × scale. A nonzero scale on the active layer replaces the
// drawing scale. For example, 1234.5 × 0.001 × 100 = 123.45. The reset format uses a comma, keeps
// at most three decimals, drops trailing zeros and clamps at ±2000000000.
TEST_F(Laengentexte, Laengentext)
{
    struct Fall {
        double mm, faktor, zeichnung, ebene;
        const char *text;
    };
    const Fall faelle[] = {
        {1234.5, 1, 1, 0, "1234,5"},
        {1234.5, 0.001, 100, 0, "123,45"},    // metres at 1:100
        {1234.5, 0.001, 1, 100, "123,45"},    // the layer's own scale wins
        {1234.5, 0.1, 1, 0, "123,45"},        // centimetres
        {10, 1, 1, 0, "10"},
        {-2.25, 1, 1, 0, "-2,25"},
        {0.0004, 1, 1, 0, "0"},               // three decimals
        {1.23456, 1, 1, 0, "1,235"},
        {3e10, 1, 1, 0, "2000000000"},        // held to the limit
        {-3e10, 1, 1, 0, "-2000000000"},
        {1e300, 1, 1, 0, "2000000000"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        einheitenfaktor = f.faktor;
        zeichnungsmassstab = f.zeichnung;
        ebenenmassstaebe[1] = f.ebene;
        EXPECT_EQ(laenge(f.mm), QString::fromUtf8(f.text));
    }
    // Another layer's scale does not count: only the active layer's.
    einheitenfaktor = 1;
    zeichnungsmassstab = 1;
    ebenenmassstaebe[1] = 0;
    ebenenmassstaebe[2] = 50;
    EXPECT_EQ(laenge(2), QStringLiteral("2"));
    aktiveebene = 2;
    // Layer 2's scale now applies: 2 × 50 = 100.
    EXPECT_EQ(laenge(2), QStringLiteral("100"));
}

// Coordinates are measured from the origin with y pointing up, rotated by the system angle, scaled
// and clamped at ±20000000. (110, 190) from (100, 200) is (10, 10), and with 0.1 × 50 = 5 it reads
// 50, 50. At 180 degrees, (3, 4) is (3, -4) turned to (-3, 4).
TEST_F(Laengentexte, Koordinatentext)
{
    struct Fall {
        double ox, oy;
        float drehung;
        double faktor, massstab;
        double x, y;
        const char *tx, *ty;
    };
    const Fall faelle[] = {
        {100, 200, 0, 1, 1, 110, 190, "10", "10"},           // y grows upwards
        {100, 200, 0, 0.1, 50, 110, 190, "50", "50"},
        {100, 200, 0, 1, 1, 100, 200, "0", "0"},
        {0, 0, 90, 1, 1, 1, 0, "0", "-1"},                   // one mm right: on the user's y axis
        {5, 5, 90, 1, 1, 6, 5, "0", "-1"},
        {0, 0, 180, 1, 1, 3, 4, "-3", "4"},
        {0, 0, 0, 1, 1, 3e7, -3e7, "20000000", "20000000"}, // held to the limit
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.tx << " " << f.ty);
        koordinatenursprungx = f.ox;
        koordinatenursprungy = f.oy;
        koordinatensystemwinkel = f.drehung;
        einheitenfaktor = f.faktor;
        zeichnungsmassstab = f.massstab;
        QString tx, ty;
        koordinatentext(tx, ty, f.x, f.y);
        EXPECT_EQ(tx, QString::fromUtf8(f.tx));
        EXPECT_EQ(ty, QString::fromUtf8(f.ty));
    }
}

// koordinatentext_lesen inverts koordinatentext for every rotation, factor and scale combined
// here.
TEST_F(Laengentexte, KoordinatenHinUndZurueck)
{
    struct Fall {
        float drehung;
        double faktor, massstab;
    };
    const Fall faelle[] = {{0, 1, 1}, {90, 1, 1}, {30, 0.001, 100}, {-135.5f, 0.1, 20}, {270, 1, 2.5}};
    const double punkte[][2] = {{5001, 4000}, {5000, 4000}, {4321.125, 6789.5}, {0, 0}};
    koordinatenursprungx = 5000;
    koordinatenursprungy = 4000;
    for (const Fall &f : faelle) {
        koordinatensystemwinkel = f.drehung;
        einheitenfaktor = f.faktor;
        zeichnungsmassstab = f.massstab;
        for (const auto &p : punkte) {
            SCOPED_TRACE(testing::Message() << "Drehung " << f.drehung << " Punkt " << p[0] << ", " << p[1]);
            double ux, uy;
            benutzerkoordinaten(ux, uy, p[0], p[1]);
            // The user's distance from the origin is the drawing distance in user units.
            EXPECT_NEAR(std::hypot(ux, uy),
                        std::hypot(p[0] - 5000, p[1] - 4000) * f.faktor * f.massstab, 1e-9);
            QString tx, ty;
            koordinatentext(tx, ty, p[0], p[1]);
            double x, y;
            koordinatentext_lesen(tx, ty, x, y);
            // The texts keep three decimals of the user value.
            const double toleranz = 0.0006 / (f.faktor * f.massstab) * 1.5;
            EXPECT_NEAR(x, p[0], toleranz);
            EXPECT_NEAR(y, p[1], toleranz);
        }
    }
}

// At exactly 90 degrees, both directions must agree to within 1e-12.
TEST_F(Laengentexte, NeunzigGradGenau)
{
    koordinatensystemwinkel = 90;
    double ux, uy;
    benutzerkoordinaten(ux, uy, 1, 0);
    EXPECT_NEAR(ux, 0, 1e-12);
    EXPECT_NEAR(uy, -1, 1e-12);
    double x, y;
    koordinatentext_lesen(QStringLiteral("0"), QStringLiteral("-1"), x, y);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
}

// Both '.' and ',' are read as decimal marks. An empty y reads as 0, and y "4" becomes drawing y
// -4 because y points up. An expression such as "2*3" throws EConvertError.
TEST_F(Laengentexte, KoordinatentextLesenLiestBeideTrenner)
{
    double x, y;
    koordinatentext_lesen(QStringLiteral("1.5"), QStringLiteral(""), x, y);
    EXPECT_DOUBLE_EQ(x, 1.5);
    EXPECT_DOUBLE_EQ(y, 0);
    koordinatentext_lesen(QStringLiteral("-2,25"), QStringLiteral("4"), x, y);
    EXPECT_DOUBLE_EQ(x, -2.25);
    EXPECT_DOUBLE_EQ(y, -4);
    EXPECT_THROW(koordinatentext_lesen(QStringLiteral("2*3"), QStringLiteral("0"), x, y), EConvertError);
}

// Under either separator setting, both '.' and ',' work as the decimal mark, and empty text gives
// 0. A thousands mark ("1.234,5") or two decimal marks ("1,5,6") throw EConvertError.
TEST_F(Laengentexte, ZahlLesen)
{
    struct Fall {
        const char *text;
        bool gelingt;
        double wert;
    };
    const Fall faelle[] = {
        {"1,5", true, 1.5},   {"1.5", true, 1.5},  {"", true, 0},      {"-0,25", true, -0.25},
        {"12", true, 12},     {"1.234,5", false, 0}, {"abc", false, 0}, {"1,5,6", false, 0},
    };
    for (const QChar trenner : {QLatin1Char(','), QLatin1Char('.')}) {
        FormatSettings.DecimalSeparator = trenner;
        FormatSettings.ThousandSeparator = trenner == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        for (const Fall &f : faelle) {
            SCOPED_TRACE(testing::Message() << "Trenner " << char(trenner.unicode()) << ": \"" << f.text << "\"");
            if (f.gelingt)
                EXPECT_DOUBLE_EQ(zahl_lesen(QString::fromUtf8(f.text)), f.wert);
            else
                EXPECT_THROW(zahl_lesen(QString::fromUtf8(f.text)), EConvertError);
        }
    }
}

} // namespace
