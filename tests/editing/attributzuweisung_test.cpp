// The current attributes given to the selection: line style, colours, area fills, colour
// exchange, layer transfer and the renumbering after a deleted layer. One undo restores.
#include "auswahltest.h"
#include "elementauszug.h"

#include "editing/attributzuweisung.h"
#include "editing/auswahl.h"
#include "kernel/ebenenmodell.h"
#include "kernel/global.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektverwaltung.h"
#include "kernel/objektzugriff.h"
#include "kernel/treffer.h"
#include "kernel/undo.h"
#include "kernel/werkzeug.h"
#include "kernel/zeichenattribute.h"

#include <QImage>

namespace {

// Tests here change the global tool code and the sub-layer names, so TearDown clears both before
// the base teardown; otherwise the next test would inherit them.
class Attribute : public AuswahlTest {
protected:
    void TearDown() override
    {
        werkzeugcode = 0;
        for (auto &namen : unterebenennamen)
            namen.fill(QString());
        AuswahlTest::TearDown();
    }
};

template <class T>
T &satz(int32_t i)
{
    // Dereferences the record pointer unchecked, so i must name a record of kind T; the reference
    // lets tests read fields and also write them directly, as the colour-swap test does.
    return *objektsatz<T>(i);
}

} // namespace

TEST_F(Attribute, LinienstilBehaeltFuellungUndHilfslinien)
{
    // The last argument is the line style the object is created with: 1 and 55 for the lines, -1
    // for the polygon, 0 and 52 for the arcs.
    const int32_t linie = neue_linie(0, 0, 1, 1, 1);
    const int32_t hilfe = neue_linie(0, 2, 1, 2, 55);
    const int32_t flaeche = neues_polygon({{0, 0}, {5, 0}, {5, 5}}, -1);
    const int32_t bogen0 = neuer_bogen(5, 5, 2, 0, 360, 0);
    const int32_t hilfsbogen = neuer_bogen(5, 5, 3, 0, 360, 52);
    auswaehlen({linie, hilfe, flaeche, bogen0, hilfsbogen});
    // The snapshot is taken before any change, so the undo check compares the whole drawing and
    // not only the touched fields.
    const auto vorher = zeichnungsauszug();
    linienstil = 7;
    linienstil_zuweisen();
    // Expected: the plain line takes 7, the styles 55 and 52 stay, and the polygon made with -1
    // and the arc made with 0 both take -7.
    EXPECT_EQ(satz<Tliniendaten>(linie).linienstil, 7);
    EXPECT_EQ(satz<Tliniendaten>(hilfe).linienstil, 55);
    EXPECT_EQ(satz<Tpolygondaten>(flaeche).linienstil, -7);
    EXPECT_EQ(satz<tbogendaten>(bogen0).linienstil, -7);
    EXPECT_EQ(satz<tbogendaten>(hilfsbogen).linienstil, 52);
    rueckgaengig();
    EXPECT_EQ(zeichnungsauszug(), vorher);

    // Tool 120 (the information dialogs) takes the word as it is.
    wiederherstellen();
    // With tool code 120 even the arc with style 52 takes the new value, 9, unchanged.
    werkzeugcode = 120;
    auswaehlen({hilfsbogen});
    linienstil = 9;
    linienstil_zuweisen();
    EXPECT_EQ(satz<tbogendaten>(hilfsbogen).linienstil, 9);
    // The global style goes back to 1 so later tests do not draw with 9.
    linienstil = 1;
}

TEST_F(Attribute, FarbeUndPalettenklick)
{
    const int32_t linie = neue_linie(0, 0, 1, 1);
    const int32_t flaeche = neues_polygon({{0, 0}, {5, 0}, {5, 5}}, -1);
    // Same triangle shape, but made with style 1 instead of -1: an outline, not a filled area.
    const int32_t umriss = neues_polygon({{0, 0}, {6, 0}, {6, 6}}, 1);
    auswaehlen({linie, flaeche, umriss});
    zeichenfarbe = 0x0000ff;
    farbe_zuweisen();
    EXPECT_EQ(satz<Tliniendaten>(linie).farbe, 0x0000ff);
    EXPECT_EQ(satz<Tpolygondaten>(flaeche).farbe, 0x0000ff);

    // The palette: the left colour borders filled shapes, the right one fills them.
    werkzeugcode = 901;
    zeichenfarbe = 0x00ff00;
    farbe_zuweisen();
    // With tool code 901 the fill colour comes from the argument, while zeichenfarbe (0x00ff00)
    // goes to the filled polygon's border and to the outline's own colour.
    flaechenfuellfarbe_zuweisen(0xff0000);
    EXPECT_EQ(satz<Tpolygondaten>(flaeche).randfarbe, 0x00ff00);
    EXPECT_EQ(satz<Tpolygondaten>(flaeche).farbe, 0xff0000);
    EXPECT_EQ(satz<Tpolygondaten>(umriss).farbe, 0x00ff00);
    zeichenfarbe = 0;
}

TEST_F(Attribute, WeisseFlaechenfuellungWirdUmgefaerbt)
{
    // A white fill on the black of the transparent background (bottom-left pixel).
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(qRgb(0, 0, 0));
    bild.setPixel(1, 1, qRgb(255, 255, 255));
    bild.setPixel(2, 1, qRgb(255, 255, 255));
    // Set before creating, so the bitmap becomes an area fill, which the ASSERT on its kind
    // checks.
    flaechenfuellungaktiv = 1;
    bitmap_anlegen(0, bild, 0, 0, 4, 0, 0, 4, 1);
    // The record just created is the last one, at index objektanzahl.
    const int32_t f = objektanzahl;
    undozustand_setzen(f, undostufe);
    ASSERT_EQ(objektart(f), art_flaechenfuellung);
    auswaehlen({f});
    werkzeugcode = 901;
    // 0x0000ff in the drawing's colour word reads back as QRgb 0xff0000; both are red.
    flaechenfuellfarbe_zuweisen(0x0000ff); // red
    QImage neu;
    uint8_t transparent = 0;
    bitmapbild(f, neu, transparent);
    EXPECT_EQ(neu.pixel(1, 1) & 0xffffff, 0xff0000u);
    EXPECT_EQ(neu.pixel(2, 1) & 0xffffff, 0xff0000u);
    // Black pixels, such as the bottom-left one, are the transparent background and stay 0.
    EXPECT_EQ(neu.pixel(0, 3) & 0xffffff, 0u);
    EXPECT_EQ(neu.pixel(3, 0) & 0xffffff, 0u);
}

TEST_F(Attribute, FarbenTauschenNurMitRand)
{
    const int32_t mit = neues_polygon({{0, 0}, {5, 0}, {5, 5}}, -1);
    const int32_t ohne = neues_polygon({{0, 0}, {6, 0}, {6, 6}}, -1);
    satz<Tpolygondaten>(mit).farbe = 1;
    satz<Tpolygondaten>(mit).randfarbe = 2;
    // Only this polygon has rand set. After the swap it has farbe 2 and randfarbe 1, while the one
    // without rand keeps farbe 1.
    satz<Tpolygondaten>(mit).rand = 1;
    satz<Tpolygondaten>(ohne).farbe = 1;
    satz<Tpolygondaten>(ohne).randfarbe = 2;
    auswaehlen({mit, ohne});
    farben_tauschen();
    EXPECT_EQ(satz<Tpolygondaten>(mit).farbe, 2);
    EXPECT_EQ(satz<Tpolygondaten>(mit).randfarbe, 1);
    EXPECT_EQ(satz<Tpolygondaten>(ohne).farbe, 1);
}

TEST_F(Attribute, UebertragenAufGleichnamigeUnterebenen)
{
    aktiveebene = 1;
    // Layer 1, sub-layer 3 is named "Möbel"; on layer 2 the name "MÖBEL" is sub-layer 2. The move
    // to layer 2 finds it despite the different case and puts line a on sub-layer 2.
    unterebenennamen[1][3] = QStringLiteral("Möbel");
    const int32_t a = neue_linie(0, 0, 1, 1);
    unterebene_setzen(a, 3);
    const int32_t b = neue_linie(0, 2, 1, 2);
    unterebene_setzen(b, 5); // unnamed: keeps its number
    aktiveebene = 2;
    unterebenennamen[2][1] = QStringLiteral("Wände");
    unterebenennamen[2][2] = QStringLiteral("MÖBEL");
    auswaehlen({a, b});
    auswahl_uebertragen(1);
    uint8_t e = 0, s = 0;
    ebene(a, e);
    unterebene(a, s);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(s, 2);
    unterebene(b, s);
    EXPECT_EQ(s, 5);

    // All 64 named, none alike: sub-layer 64.
    for (size_t k = 1; k <= 64; ++k)
        unterebenennamen[3][k] = QStringLiteral("U%1").arg(k);
    aktiveebene = 3;
    unterebenennamen[2][2] = QStringLiteral("Tische");
    auswaehlen({a});
    auswahl_uebertragen(1);
    unterebene(a, s);
    EXPECT_EQ(s, 64);
    aktiveebene = 1;
}

TEST_F(Attribute, NachrueckenNachGeloeschterEbeneUndUnterebene)
{
    std::vector<int32_t> l;
    for (uint8_t e = 1; e <= 5; ++e) {
        l.push_back(neue_linie(0, e, 1, e));
        // Line k lies on layer k and sub-layer k, for k from 1 to 5.
        satz<Tliniendaten>(l.back()).ebene = e;
        satz<Tliniendaten>(l.back()).unterebene = e;
    }
    undozustand_setzen(l[4], -1); // dead ones follow too
    // Removing layer 3 moves layers above it down by one: 1,2,3,4,5 becomes 1,2,3,3,4. Objects
    // already on 3 stay there, and the dead line on 5 moves to 4 as well.
    ebenennummern_nachruecken(3);
    std::vector<int> ebenen;
    for (int32_t i : l)
        ebenen.push_back(satz<Tliniendaten>(i).ebene);
    EXPECT_EQ(ebenen, (std::vector<int>{1, 2, 3, 3, 4}));

    aktiveebene = 3;
    // Only objects on the active layer 3 are renumbered: l[2] (sub 3) stays and l[3] (sub 4)
    // becomes 3. l[1], on layer 2, keeps sub-layer 2.
    unterebenennummern_nachruecken(3);
    EXPECT_EQ(satz<Tliniendaten>(l[2]).unterebene, 3); // on layer 3, at 3: stays
    EXPECT_EQ(satz<Tliniendaten>(l[3]).unterebene, 3); // on layer 3, was 4
    EXPECT_EQ(satz<Tliniendaten>(l[1]).unterebene, 2);
    aktiveebene = 1;
}
