// Property replacement: pens, line styles, guide-line styles, colours, text heights and
// hatches on the chosen classes, and a missing hatch replaced in the whole drawing.
#include "auswahltest.h"

#include "editing/eigenschaftenersetzen.h"
#include "files/zeichnungsdatei.h"
#include "kernel/artentabelle.h"
#include "kernel/bildaufbau.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/schraffurordner.h"

namespace {

class Ersetzen : public AuswahlTest {
protected:
    void TearDown() override
    {
        fehlendeschraffuren.clear();
        AuswahlTest::TearDown();
    }
};

template <class T>
T &satz(int32_t i)
{
    return *objektsatz<T>(i);
}

} // namespace

TEST_F(Ersetzen, StifteNurAufLinienDerKlasse)
{
    const int32_t linie = neue_linie(0, 0, 1, 1);
    const int32_t andere = neue_linie(0, 1, 1, 1);
    const int32_t hilfe = neue_linie(0, 2, 1, 2, 51);
    const int32_t bogen = neuer_bogen(5, 5, 1, 0, 360, 1);
    const int32_t fremd = neue_linie(0, 3, 1, 3);
    for (int32_t i : {linie, hilfe, fremd})
        satz<Tliniendaten>(i).stift = 2;
    satz<Tliniendaten>(andere).stift = 3;
    satz<tbogendaten>(bogen).stift = 2;
    auswaehlen({linie, andere, hilfe, bogen});
    stifte_ersetzen(2, 5, false, true, false, false, false);
    EXPECT_EQ(satz<Tliniendaten>(linie).stift, 5);
    EXPECT_EQ(satz<Tliniendaten>(andere).stift, 3);
    EXPECT_EQ(satz<Tliniendaten>(hilfe).stift, 2);
    EXPECT_EQ(satz<tbogendaten>(bogen).stift, 2);
    EXPECT_EQ(satz<Tliniendaten>(fremd).stift, 2);
}

TEST_F(Ersetzen, LinienstileUndHilfslinienstile)
{
    EXPECT_EQ(linienstil_der_listenposition(0), 1);
    EXPECT_EQ(linienstil_der_listenposition(30), 31);
    EXPECT_EQ(linienstil_der_listenposition(31), 71);
    EXPECT_EQ(linienstil_der_listenposition(80), 41);
    EXPECT_EQ(linienstil_der_listenposition(81), 42);
    EXPECT_EQ(linienstil_der_listenposition(82), 120);

    const int32_t offen = neuer_bogen(5, 5, 1, 0, 360, 1);
    const int32_t voll = neuer_bogen(5, 5, 2, 0, 360, -1);
    auswaehlen({offen, voll});
    linienstile_ersetzen(0, 4, true, false, true, false, false);
    EXPECT_EQ(satz<tbogendaten>(offen).linienstil, 5);
    EXPECT_EQ(satz<tbogendaten>(voll).linienstil, -1);

    const int32_t strecke = neue_linie(0, 0, 1, 0, 51);
    const int32_t gerade = neue_linie(0, 1, 1, 1, 61);
    const int32_t andere = neue_linie(0, 2, 1, 2, 52);
    auswaehlen({strecke, gerade, andere});
    hilfslinienstile_ersetzen(1, 3, false);
    EXPECT_EQ(satz<Tliniendaten>(strecke).linienstil, 53);
    EXPECT_EQ(satz<Tliniendaten>(gerade).linienstil, 63);
    EXPECT_EQ(satz<Tliniendaten>(andere).linienstil, 52);
}

TEST_F(Ersetzen, FarbenAllerObjekteOhneWandlinien)
{
    const int32_t linie = neue_linie(0, 0, 1, 1);
    mauerkante_anlegen(7, 0, 0, 5, 0);
    const int32_t wand = objektanzahl;
    undozustand_setzen(wand, undostufe);
    const int32_t flaeche = neues_polygon({{0, 0}, {5, 0}, {5, 5}}, -1);
    satz<Tliniendaten>(linie).farbe = 7;
    satz<Tpolygondaten>(flaeche).farbe = 7;
    satz<Tpolygondaten>(flaeche).randfarbe = 7;
    auswaehlen({linie, wand, flaeche});
    std::array<bool, fk_anzahl> alle{};
    alle.fill(true);
    alle[fk_wandlinien] = false;
    farben_ersetzen(7, 9, false, alle);
    EXPECT_EQ(satz<Tliniendaten>(linie).farbe, 9);
    EXPECT_EQ(satz<Tpolygondaten>(flaeche).farbe, 9);
    EXPECT_EQ(satz<Tpolygondaten>(flaeche).randfarbe, 9);
    EXPECT_EQ(satz<Tliniendaten>(wand).farbe, 7);
    std::array<bool, fk_anzahl> wandlinien{};
    wandlinien[fk_wandlinien] = true;
    farben_ersetzen(7, 9, false, wandlinien);
    EXPECT_EQ(satz<Tliniendaten>(wand).farbe, 9);
}

TEST_F(Ersetzen, SchrifthoeheSkaliertDieBreite)
{
    fliesstext_anlegen(QStringLiteral("Arial"), 0, 0, 0, 7, 3.5f, 0, 0, 0, 0, 0, 0, 0, 0);
    const int32_t t = objektanzahl;
    undozustand_setzen(t, undostufe);
    satz<Tfliestextdaten>(t).hoehe = 3.5f;
    satz<Tfliestextdaten>(t).breite = 7;
    auswaehlen({t});
    schriftgroessen_ersetzen(false, true, 3.5, 5, false);
    EXPECT_FLOAT_EQ(satz<Tfliestextdaten>(t).hoehe, 5);
    EXPECT_FLOAT_EQ(satz<Tfliestextdaten>(t).breite, 10);
}

TEST_F(Ersetzen, SchraffurenDerPolygoneNehmenBoegenMit)
{
    schraffurkennzahl = QStringLiteral("999999");
    const int32_t bogen = neuer_bogen(5, 5, 2, 0, 360, -1);
    const int32_t poly = neues_polygon({{0, 0}, {5, 0}, {5, 5}}, -1);
    satz<tbogendaten>(bogen).schraffurname = QStringLiteral("Kreuz()999999");
    satz<Tpolygondaten>(poly).schraffurname = QStringLiteral("Kreuz()999999");
    auswaehlen({bogen, poly});
    schraffuren_ersetzen(QStringLiteral("Kreuz"), QStringLiteral("Linie"), false, false, false, true);
    EXPECT_EQ(satz<tbogendaten>(bogen).schraffurname, QStringLiteral("Linie()999999"));
    EXPECT_EQ(satz<Tpolygondaten>(poly).schraffurname, QStringLiteral("Linie()999999"));
}

TEST_F(Ersetzen, FehlendeSchraffurUeberallAberNichtInTotenElementen)
{
    schraffurkennzahl = QStringLiteral("999999");
    fehlendeschraffuren = {QStringLiteral("Alt")};
    bildschraffurnamen = {QStringLiteral("Alt()123")};
    const int32_t gewaehlt = neues_polygon({{0, 0}, {5, 0}, {5, 5}}, -1);
    const int32_t frei = neuer_bogen(5, 5, 2, 0, 360, 1); // not filled: changed too
    const int32_t tot = neues_polygon({{0, 0}, {6, 0}, {6, 6}}, -1);
    for (int32_t i : {gewaehlt, tot})
        satz<Tpolygondaten>(i).schraffurname = QStringLiteral("Alt()123");
    satz<tbogendaten>(frei).schraffurname = QStringLiteral("Alt()123");
    undozustand_setzen(tot, -1);
    auswaehlen({gewaehlt});
    EXPECT_TRUE(schraffur_fehlt(QStringLiteral("Alt")));
    schraffuren_ersetzen(QStringLiteral("Alt"), QStringLiteral("Neu"), false, true, true, true);
    EXPECT_EQ(satz<Tpolygondaten>(gewaehlt).schraffurname, QStringLiteral("Neu()999999"));
    EXPECT_EQ(satz<tbogendaten>(frei).schraffurname, QStringLiteral("Neu()999999"));
    EXPECT_EQ(satz<Tpolygondaten>(tot).schraffurname, QStringLiteral("Alt()123"));
    EXPECT_TRUE(fehlendeschraffuren.isEmpty());
    EXPECT_FALSE(bildschraffurnamen.contains(QStringLiteral("Alt()123")));
}
