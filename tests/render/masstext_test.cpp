// The texts of dimensions under the German number format: computed, edited and architectural
// values, level signs, prefixes, the text after the number, and the read-back's range rules.
#include "bemassungshilfen.h"

#include "kernel/ansicht.h"
#include "kernel/bemassungsdaten.h"
#include "kernel/bemassungselement.h"
#include "kernel/bemassungsstil.h"
#include "kernel/ebenenmodell.h"
#include "render/masstext.h"
#include "kernel/sichtbarkeitsschalter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Masstext : public ::testing::Test {
protected:
    void SetUp() override
    {
        bemassungsstil_zuruecksetzen();
        ebenenmassstaebe[1] = 1;
    }

    // Reads dimension i back and builds its texts at pixel size 1, scale of layer 1.
    TMasstexte texte(int32_t i)
    {
        double p[8];
        uint8_t art = 0;
        EXPECT_TRUE(bemassungsdaten(i, 0, 0, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], art));
        TMasstexte t;
        masstexte_bauen(art, p, 1, ebenenmassstaebe[1], t);
        return t;
    }
};

struct Fall {
    const char *name;
    std::function<int32_t()> anlegen;
    const char *zahl;
    const char *oben = "";
    const char *nachsatz = "";
};

// A linear dimension whose measured points are len apart.
int32_t linear(double len, uint8_t art = 2)
{
    return testbemassung(art, 0, 0, len, 0, 0, 20, len, 20);
}

const Fall faelle[] = {
    {"Zwei Stellen", [] { return linear(1234.5); }, "1234,50"},
    {"Keine Nullen", [] { keinenullen = 1; return linear(1234.5); }, "1234,5"},
    {"Zentimetercode", [] { nachkommastellen = 7; return linear(1234.5); }, "123,45"},
    {"Null Stellen", [] { nachkommastellen = 0; return linear(12.5); }, "12"},
    {"Zoll als Bruch", [] { einheit = 5; einheitenfaktor = 1; return linear(3.25); }, "3 1/4"},
    {"Zoll dezimal", [] { einheit = 5; englischdezimal = 1; return linear(3.25); }, "3,25"},
    {"Masspfeil behaelt den Punkt",
     [] { return testbemassung(7, 0, 0, 12.5, 0, 30, 30, 60, 30); }, "12.50"},
    {"Durchmesser mit allen Zeichen",
     [] {
         zeichentilde = durchmesserzeichend = durchmesserzeichen = 1;
         const int32_t i = linear(25, 5);
         masszahltexte_setzen(i, QStringLiteral("ca."), 1, 0, QString());
         return i;
     },
     "ca. \u00D8D~25,00"},
    {"Radius und M", [] { radiuszeichen = zeichenm = 1; return linear(5, 6); }, "MR5,00"},
    {"Einheit und Text danach",
     [] {
         masseinheitanzeigen = 1;
         const int32_t i = linear(10);
         masszahltexte_setzen(i, QString(), 0, 1, QStringLiteral("roh"));
         return i;
     },
     "10,00", "", " mm roh"},
    {"Winkel mit Gradzeichen",
     [] { gradzeichen = 1; return testbemassung(14, 0, 0, 10, 0, 0, -10, 5, 0); }, "90,00\u00BA "},
    {"Winkel Zentimetercode gibt Stellen",
     [] { nachkommastellen = 6; return testbemassung(14, 0, 0, 10, 0, 0, -10, 5, 0); }, "90,0 "},
    {"Kote gleiche Hoehe", [] { return testbemassung(13, 0, 0, 10, 0, 0, 0, 20, -5); }, "\u00B10,00"},
    {"Kote oberhalb",
     [] { einheit = 3; einheitenfaktor = 0.001; return testbemassung(12, 0, 0, 0, -2500, 0, 0, 20, -5); },
     "+2,50"},
    {"Kote unterhalb",
     [] { einheit = 3; einheitenfaktor = 0.001; return testbemassung(12, 0, 0, 0, 2500, 0, 0, 20, 5); },
     "-2,50"},
    {"Editierter Wert", [] { eingabetext = QStringLiteral("250"); return linear(10); }, "250,00"},
    {"Editierter Text ohne Zahl", [] { eingabetext = QStringLiteral("ca. 3 m"); return linear(10); },
     "ca. 3 m"},
    {"Architekt unter einem Meter", [] { nachkommastellen = 4; return linear(885); }, "88", "5"},
    {"Architekt aufgerundet", [] { nachkommastellen = 4; return linear(888); }, "89"},
    {"Architekt Meter mit halbem", [] { nachkommastellen = 4; return linear(1015); }, "1,01", "5"},
    {"Architekt zwei Stellen", [] { nachkommastellen = 4; return linear(1200); }, "1,20"},
    {"Architekt Kote", [] { nachkommastellen = 4; return testbemassung(12, 0, 0, 0, -500, 0, 0, 20, -5); },
     "+0,50"},
    {"Architekt negative Kote",
     [] { nachkommastellen = 4; return testbemassung(12, 0, 0, 0, 2457, 0, 0, 20, 5); }, "-2,45", "5"},
    {"Architekt Kote mit Bezug ohne Nullen",
     [] {
         nachkommastellen = 4;
         keinenullen = 1;
         kotenbezugswert = 1000;
         return testbemassung(12, 0, 0, 0, -500, 0, 0, 20, -5);
     },
     "1,5"},
    {"Toleranz mit Plusminus",
     [] { toleranzplusminus = 1; toleranztextoben = QStringLiteral("0,1"); return linear(10); },
     "10,00", "\u00B10,1"},
};

class Texte : public Masstext, public ::testing::WithParamInterface<Fall> {};

TEST_P(Texte, WieGezeigt)
{
    const Fall &f = GetParam();
    const int32_t i = f.anlegen();
    ASSERT_GT(i, 0);
    eingabetext.clear();
    const uint8_t einheit_vorher = einheit;
    const double faktor_vorher = einheitenfaktor;
    const TMasstexte t = texte(i);
    EXPECT_EQ(t.zahl, QString::fromUtf8(f.zahl));
    EXPECT_EQ(t.oben, QString::fromUtf8(f.oben));
    EXPECT_EQ(t.nachsatz, QString::fromUtf8(f.nachsatz));
    EXPECT_EQ(einheit, einheit_vorher);
    EXPECT_EQ(einheitenfaktor, faktor_vorher);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Texte, ::testing::ValuesIn(faelle), [](const auto &info) {
    std::string n = info.param.name;
    for (char &c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
});

struct Architektfall {
    double meter;
    bool kote, unterhalb;
    double bezug;
    const char *text, *hoch;
};

TEST(Architektentext, Tabelle)
{
    const Architektfall faelle[] = {
        {0.885, false, false, 0, "88", "5"},  {0.888, false, false, 0, "89", ""},
        {1.015, false, false, 0, "1,01", "5"}, {1.2, false, false, 0, "1,20", ""},
        {0.5, true, false, 0, "+0,50", ""},    {2.457, true, true, 0, "-2,45", "5"},
        {2.4575, true, true, 0, "-2,46", ""},
        {0, true, false, 0, "+0,00", ""},      {12.345, false, false, 0, "12,34", "5"},
        {0.4, true, true, 1000, "+0,60", ""},  {1.999, false, false, 0, "2,00", ""},
    };
    for (const Architektfall &f : faelle) {
        QString hoch;
        EXPECT_EQ(architektentext(f.meter, f.kote, f.unterhalb, f.bezug, hoch), QString::fromUtf8(f.text))
            << f.meter;
        EXPECT_EQ(hoch, QString::fromUtf8(f.hoch)) << f.meter;
    }
}

TEST_F(Masstext, EditierteWerteNurWennAngezeigt)
{
    eingabetext = QStringLiteral("250");
    const int32_t i = linear(10);
    editiertebemassunganzeigen = 0;
    EXPECT_EQ(texte(i).zahl, QStringLiteral("10,00"));
    EXPECT_EQ(masszahleditiert, 0);
    // The opening height of a wall opening shows its text anyway.
    datensatz(i).symbolart = 1;
    EXPECT_EQ(texte(i).zahl, QStringLiteral("250,00"));
}

TEST_F(Masstext, EditierterWertInEinheitUndMassstab)
{
    eingabetext = QStringLiteral("5000");
    const int32_t i = linear(10);
    ebenenmassstaebe[1] = 50;
    einheitenfaktor = 0.001;
    einheit = 3;
    double p[8];
    uint8_t art;
    ASSERT_TRUE(bemassungsdaten(i, 0, 0, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], art));
    EXPECT_EQ(editiertemasszahltext, QStringLiteral("250"));
    EXPECT_EQ(masszahleditiert, 1);
}

TEST_F(Masstext, BytesAusserhalbIhresBereichs)
{
    const int32_t i = linear(10);
    tmessdaten &m = datensatz(i);
    m.zahlposition = 7;
    m.begrenzungsart = 9;
    m.zahlformat = 200;
    double p[8];
    uint8_t art;
    ASSERT_TRUE(bemassungsdaten(i, 0, 0, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], art));
    EXPECT_EQ(objektmasszahlposition, 0);
    EXPECT_EQ(objektmassbegrenzungsart, 3);
    EXPECT_EQ(massnachkommastellen, 2);
    EXPECT_EQ(m.zahlposition, 7); // the record keeps its bytes
    EXPECT_EQ(m.zahlformat, 200);
}

TEST_F(Masstext, HandpositionRelativZumUrsprung)
{
    const int32_t i = testbemassung(2, 0, 0, 100, 0, 0, 20, 100, 20, 40, 50);
    double p[8];
    uint8_t art;
    ASSERT_TRUE(bemassungsdaten(i, 10, 20, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], art));
    EXPECT_DOUBLE_EQ(masszahlortx, 30);
    EXPECT_DOUBLE_EQ(masszahlorty, 30);
    EXPECT_EQ(art, 2);
    EXPECT_FALSE(bemassungsdaten(0, 0, 0, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], art));
}

TEST_F(Masstext, EigenschaftenUebertragen)
{
    nachkommastellen = 3;
    massbegrenzungsart = 2;
    bemassungsfont = QStringLiteral("Courier");
    const int32_t a = linear(10);
    nachkommastellen = 1;
    massbegrenzungsart = 0;
    bemassungsfont = QStringLiteral("Arial");
    const int32_t b = linear(20);
    bemassungseigenschaften_merken(a);
    EXPECT_EQ(gemerktebemassungsschrift, QStringLiteral("Courier"));
    bemassungseigenschaften_uebertragen(b);
    EXPECT_EQ(datensatz(b).zahlformat, 3);
    EXPECT_EQ(datensatz(b).begrenzungsart, 2);
    EXPECT_EQ(datensatz(b).schrift, QStringLiteral("Courier"));
    EXPECT_DOUBLE_EQ(datensatz(b).x2, 20); // the geometry stays
}

} // namespace
