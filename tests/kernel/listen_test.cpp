// Arrays kept as one settings value, read and written on machines with either separator.
#include "kernel/listen.h"

#include "platform/zahlenformat.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <vector>

namespace {

class Listen : public ::testing::Test {
protected:
    void SetUp() override { formateinstellungen_zuruecksetzen(); }
    void TearDown() override { formateinstellungen_zuruecksetzen(); }
};

constexpr int32_t Unberuehrt = -99;

// Reads with zahlenliste_lesen into an array of `platz` entries preset to Unberuehrt.
std::vector<int32_t> zahlen(const char *liste, size_t platz)
{
    std::vector<int32_t> werte(platz, Unberuehrt);
    EXPECT_TRUE(zahlenliste_lesen(QString::fromUtf8(liste), werte));
    return werte;
}

TEST_F(Listen, EintraegeZaehlen)
{
    struct Fall {
        const char *liste;
        std::vector<int32_t> erwartet;
    };
    const Fall faelle[] = {
        {"", {Unberuehrt, Unberuehrt, Unberuehrt}},
        {";", {Unberuehrt, Unberuehrt, Unberuehrt}},
        {"7;", {7, Unberuehrt, Unberuehrt}},
        {"1;2;3;", {1, 2, 3}},
        // More entries than places: the rest is ignored.
        {"1;2;3;4;5;", {1, 2, 3}},
        // A last entry without ";" is read; a single leftover character is not.
        {"1;23", {1, 23, Unberuehrt}},
        {"1;2", {1, Unberuehrt, Unberuehrt}},
        {"12", {12, Unberuehrt, Unberuehrt}},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(zahlen(f.liste, 3), f.erwartet) << f.liste;
    EXPECT_TRUE(zahlen("1;2;3;", 0).empty());
}

TEST_F(Listen, RealListeMitBeidenTrennern)
{
    for (char trenner : {',', '.'}) {
        FormatSettings.DecimalSeparator = QLatin1Char(trenner);
        std::array<double, 3> werte{-1, -1, -1};
        EXPECT_TRUE(realliste_lesen(QStringLiteral("2.5;3,25;"), werte));
        EXPECT_DOUBLE_EQ(werte[0], 2.5) << trenner;
        EXPECT_DOUBLE_EQ(werte[1], 3.25) << trenner;
        EXPECT_DOUBLE_EQ(werte[2], -1) << trenner;
        // An empty entry reads as 0.
        EXPECT_TRUE(realliste_lesen(QStringLiteral(";;-0,5;"), werte));
        EXPECT_EQ(werte, (std::array<double, 3>{0.0, 0.0, -0.5})) << trenner;
    }
}

TEST_F(Listen, RealListeFehlerBehaeltGelesenes)
{
    std::array<double, 3> werte{-1, -1, -1};
    EXPECT_THROW(realliste_lesen(QStringLiteral("1,5;abc;3;"), werte), EConvertError);
    EXPECT_EQ(werte, (std::array<double, 3>{1.5, -1, -1}));
    EXPECT_THROW(realliste_lesen(QStringLiteral("1.234,5;"), werte), EConvertError);
}

TEST_F(Listen, RealListeSchreiben)
{
    const double werte[] = {1.5, 12.0, -0.125, 123456.789};
    QString liste = QStringLiteral("alt");
    EXPECT_TRUE(realliste_schreiben(liste, std::span(werte).first(2), 2));
    EXPECT_EQ(liste, QStringLiteral("1,50;12,00;"));
    EXPECT_TRUE(realliste_schreiben(liste, werte, 4));
    EXPECT_EQ(liste, QStringLiteral("1,50;12,00;-0,13;123456,80;"));
    // n beyond the array writes what is there; n <= 0 writes nothing.
    EXPECT_TRUE(realliste_schreiben(liste, std::span(werte).first(1), 5));
    EXPECT_EQ(liste, QStringLiteral("1,50;"));
    EXPECT_TRUE(realliste_schreiben(liste, werte, -1));
    EXPECT_EQ(liste, QString());

    FormatSettings.DecimalSeparator = QLatin1Char('.');
    EXPECT_TRUE(realliste_schreiben(liste, werte, 2));
    EXPECT_EQ(liste, QStringLiteral("1.50;12.00;"));
    // Read back on a machine with the other separator.
    formateinstellungen_zuruecksetzen();
    std::array<double, 2> gelesen{};
    EXPECT_TRUE(realliste_lesen(liste, gelesen));
    EXPECT_EQ(gelesen, (std::array<double, 2>{1.5, 12.0}));
}

TEST_F(Listen, GanzzahllisteUebergehtUngueltiges)
{
    struct Fall {
        const char *liste;
        int32_t n;
        std::vector<int32_t> erwartet; // over an array of five places preset to Unberuehrt
    };
    const Fall faelle[] = {
        {"4;x;;9;", 5, {4, 0, 0, 9, 0}},
        {"", 3, {0, 0, 0, Unberuehrt, Unberuehrt}},
        {"1;2;3;4;5;6;7;", 5, {1, 2, 3, 4, 5}},
        {"-3;$10;2147483648;", 5, {-3, 16, 0, 0, 0}},
        {"1;2;3;", 9, {1, 2, 3, 0, 0}},
    };
    for (const auto &f : faelle) {
        std::vector<int32_t> werte(5, Unberuehrt);
        EXPECT_TRUE(ganzzahlliste_lesen(QString::fromUtf8(f.liste), werte, f.n));
        EXPECT_EQ(werte, f.erwartet) << f.liste;
    }
}

TEST_F(Listen, GanzzahllisteSchreibenUndLesen)
{
    const int32_t werte[] = {0, -17, 2147483647, 5};
    QString liste;
    EXPECT_TRUE(ganzzahlliste_schreiben(liste, werte, 4));
    EXPECT_EQ(liste, QStringLiteral("0;-17;2147483647;5;"));
    std::array<int32_t, 4> gelesen{};
    EXPECT_TRUE(ganzzahlliste_lesen(liste, gelesen, 4));
    EXPECT_EQ(gelesen, (std::array<int32_t, 4>{0, -17, 2147483647, 5}));
    EXPECT_TRUE(ganzzahlliste_schreiben(liste, werte, 0));
    EXPECT_EQ(liste, QString());
}

TEST_F(Listen, ZahlenlisteFehlerBehaeltGelesenes)
{
    std::array<int32_t, 4> werte{Unberuehrt, Unberuehrt, Unberuehrt, Unberuehrt};
    for (const char *liste : {"4;x;9;", "4;;9;", "4;1,5;9;"}) {
        werte.fill(Unberuehrt);
        EXPECT_THROW(zahlenliste_lesen(QString::fromUtf8(liste), werte), EConvertError) << liste;
        EXPECT_EQ(werte, (std::array<int32_t, 4>{4, Unberuehrt, Unberuehrt, Unberuehrt})) << liste;
    }
}

TEST_F(Listen, Byteliste)
{
    std::array<uint8_t, 5> werte{};
    EXPECT_TRUE(byteliste_lesen(QStringLiteral("0;255;256;-1;300;"), werte));
    EXPECT_EQ(werte, (std::array<uint8_t, 5>{0, 255, 0, 255, 44}));
    werte.fill(7);
    EXPECT_THROW(byteliste_lesen(QStringLiteral("1;a;"), werte), EConvertError);
    EXPECT_EQ(werte, (std::array<uint8_t, 5>{1, 7, 7, 7, 7}));
}

TEST_F(Listen, Schalterliste)
{
    std::array<uint8_t, 4> werte{9, 9, 9, 9};
    EXPECT_TRUE(schalterliste_lesen(QStringLiteral("1;2;0;"), werte));
    EXPECT_EQ(werte, (std::array<uint8_t, 4>{1, 0, 0, 9}));
    EXPECT_TRUE(schalterliste_lesen(QStringLiteral("-1;01;"), werte));
    EXPECT_EQ(werte, (std::array<uint8_t, 4>{0, 1, 0, 9}));
    EXPECT_THROW(schalterliste_lesen(QStringLiteral("1;ja;"), werte), EConvertError);
}

TEST_F(Listen, InizahlLesen)
{
    struct Fall {
        const char *text;
        double wert;
    };
    const Fall faelle[] = {{"", 0.0}, {"5,00", 5.0}, {"12.50", 12.5}, {"-0,25", -0.25}};
    for (char trenner : {',', '.'}) {
        FormatSettings.DecimalSeparator = QLatin1Char(trenner);
        for (const auto &f : faelle)
            EXPECT_DOUBLE_EQ(inizahl_lesen(QString::fromUtf8(f.text)), f.wert) << f.text;
        EXPECT_THROW(inizahl_lesen(QStringLiteral("x")), EConvertError);
        EXPECT_THROW(inizahl_lesen(QStringLiteral("1.234,5")), EConvertError);
    }
}

TEST_F(Listen, IniversionPruefen)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("einstellungen.ini"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Allgemein]\r\nVersion=7.5a\r\nLeer=\r\n");
    f.close();

    struct Fall {
        const char *datei;
        const char *abschnitt;
        const char *schluessel;
        const char *version;
        bool gleich;
    };
    const Fall faelle[] = {
        {"einstellungen.ini", "Allgemein", "Version", "7.5a", true},
        {"einstellungen.ini", "allgemein", "VERSION", "7.5a", true},
        {"einstellungen.ini", "Allgemein", "Version", "7.5A", false},
        {"einstellungen.ini", "Allgemein", "Version", "7.5", false},
        {"einstellungen.ini", "Allgemein", "Fehlt", "7.5a", false},
        {"einstellungen.ini", "Anderes", "Version", "7.5a", false},
        {"einstellungen.ini", "Allgemein", "Leer", "", true},
        {"fehlt.ini", "Allgemein", "Version", "7.5a", false},
    };
    for (const auto &c : faelle)
        EXPECT_EQ(iniversion_pruefen(ordner.filePath(QString::fromUtf8(c.datei)),
                                     QString::fromUtf8(c.abschnitt),
                                     QString::fromUtf8(c.schluessel), QString::fromUtf8(c.version)),
                  c.gleich)
            << c.datei << " " << c.schluessel << " " << c.version;
}

} // namespace
