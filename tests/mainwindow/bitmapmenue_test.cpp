// The menu "B&itmaps" and "Farben bearbeiten" through their real items: the selection of one
// picture enables the picture entries, each step calls its operation with its argument as one
// undo step, the bitmap panel's slider shows its transparency.
#include "bitmapmenuetest.h"
#include "metafileschreiber.h"
#include "farbmuster.h"
#include "oberflaechentest.h"

#include "exchange/rasteroperationen.h"
#include "kernel/objektanlegen.h"
#include "kernel/objektzugriff.h"

#include <QAction>
#include <QMenu>
#include <QSlider>

#include <cmath>
#include <tuple>

namespace {

const char *const bildpunkte[] = {"Umwandeln in &Graustufen", "Farbanzahl &reduzieren", "Farben &invertieren",
                                  "&Flächen in Umrisse umwandeln", "Einzelpixel &entfernen",
                                  "In &Vektoren umwandeln", "Auflösung reduzieren",
                                  "Alphatransparenz bearbeiten", "Weicher Rand"};

} // namespace

TEST_F(Bitmapmenue, EinBildGibtDieBildbefehleFrei)
{
    const int32_t b = bitmap(farbmuster(20, 10));
    linie_anlegen(0, 0, 0, 50, 50);
    const int32_t l = element_dazu(objektanzahl);
    const auto frei = [&](bool soll) {
        for (const char *text : bildpunkte) {
            QAction *a = punkt({"B&itmaps", text});
            ASSERT_NE(a, nullptr) << text;
            EXPECT_EQ(a->isEnabled(), soll) << text;
        }
        EXPECT_TRUE(punkt({"B&itmaps", "&Importieren..."})->isEnabled());
    };
    frei(false);
    waehlen({b});
    frei(true);
    waehlen({b, l});
    frei(false);
    waehlen({l});
    frei(false);
}

TEST_F(Bitmapmenue, BildbefehleUeberIhreMenuepunkte)
{
    const QImage b = farbmuster(40, 30);
    waehlen({bitmap(b)});
    ausloesen({"B&itmaps", "Umwandeln in &Graustufen"});
    EXPECT_EQ(undostufe, 2);
    const QImage grau = bild();
    for (int x = 0; x < 40; x += 7) {
        const QRgb p = b.pixel(x, 20);
        EXPECT_EQ(qRed(grau.pixel(x, 20)), helligkeit(qRed(p), qGreen(p), qBlue(p)));
        EXPECT_EQ(qRed(grau.pixel(x, 20)), qBlue(grau.pixel(x, 20)));
    }
    ausloesen({"B&itmaps", "Farben &invertieren"});
    EXPECT_EQ(undostufe, 3);
    EXPECT_EQ(qRed(bild().pixel(5, 5)), 255 - qRed(grau.pixel(5, 5)));
    rueckgaengig();
    rueckgaengig();
    EXPECT_EQ(bild(), b);
    // In help mode the item only leaves the mode and changes nothing.
    knopf("ToolButton50");
    ASSERT_TRUE(fenster->hilfemodus());
    ausloesen({"B&itmaps", "Farbanzahl &reduzieren"});
    EXPECT_FALSE(fenster->hilfemodus());
    EXPECT_EQ(bild(), b);
    EXPECT_EQ(undostufe, 1);
    // A submenu opened in help mode ends the mode as well.
    knopf("ToolButton50");
    QMenu *rand = punkt({"B&itmaps", "Weicher Rand"})->menu();
    rand->popup(QPoint(0, 0));
    rand->close();
    EXPECT_FALSE(fenster->hilfemodus());
}

TEST_F(Bitmapmenue, WeicherRandAufloesungUndTransparenz)
{
    waehlen({bitmap(farbmuster(90, 600))});
    ausloesen({"B&itmaps", "Weicher Rand", "Breit"});
    QImage m = maske();
    ASSERT_EQ(m.size(), QSize(90, 600));
    EXPECT_EQ(qRed(m.pixel(0, 300)), 0);
    EXPECT_EQ(qRed(m.pixel(15, 300)), 128); // the band is a third of the width: 30
    EXPECT_EQ(qRed(m.pixel(30, 300)), 255);
    EXPECT_EQ(qRed(m.pixel(45, 300)), 255);

    ausloesen({"B&itmaps", "Alphatransparenz bearbeiten", "+10%"});
    EXPECT_EQ(qRed(maske().pixel(45, 300)), 230);
    ausloesen({"B&itmaps", "Alphatransparenz bearbeiten", "-1%"});
    EXPECT_EQ(qRed(maske().pixel(45, 300)), 233);
    EXPECT_EQ(undostufe, 4);

    ausloesen({"B&itmaps", "Auflösung reduzieren", "33% (1/3)"});
    EXPECT_EQ(bild().size(), QSize(30, 198));
    EXPECT_EQ(maske().size(), QSize(30, 198));
    EXPECT_EQ(undostufe, 5);
    rueckgaengig();
    EXPECT_EQ(bild().size(), QSize(90, 600));
}

TEST_F(Bitmapmenue, FarbenBearbeitenVerschiebtDieAuswahl)
{
    linie_anlegen(0, 0, 0, 50, 50);
    const int32_t l = element_dazu(objektanzahl);
    waehlen({l});
    struct Fall {
        std::vector<const char *> weg;
        int32_t farbe;
    };
    // Black lines: red, green, blue channels up by 10 % of 255 (25.5 rounds to 26).
    for (const Fall &f : {Fall{{"Farben bearbeiten", "Rotanteil", "+10%"}, 0x00001A},
                          Fall{{"Farben bearbeiten", "Grünanteil", "+10%"}, 0x001A1A},
                          Fall{{"Farben bearbeiten", "Blauanteil", "+1%"}, 0x031A1A}}) {
        QAction *a = nullptr;
        for (const char *text : f.weg)
            a = fenster->menuepunkt_suchen(a ? a->menu() : nullptr, QString::fromUtf8(text));
        ASSERT_NE(a, nullptr);
        a->trigger();
        int32_t farbe = -1;
        objektfarbe(lebendes(art_linie), farbe);
        EXPECT_EQ(farbe, f.farbe) << f.weg[1];
    }
    EXPECT_EQ(undostufe, 4);
}

TEST_F(Bitmapmenue, ReglerDesMaskenpanels)
{
    knopf("Toolbutton35");
    EXPECT_EQ(werkzeugcode, 450);
    EXPECT_TRUE(element("Bitmappanel")->isVisibleTo(fenster.get()));
    auto *regler = element<QSlider>("alphatrackbar");
    ASSERT_NE(regler, nullptr);
    EXPECT_EQ(regler->minimum(), 0);
    EXPECT_EQ(regler->maximum(), 20);
    EXPECT_EQ(regler->value(), 10);
    EXPECT_EQ(regler->toolTip(), QStringLiteral("Alphatransparenz 50%"));
    regler->setValue(7);
    EXPECT_EQ(regler->toolTip(), QStringLiteral("Alphatransparenz 35%"));
    for (const char *name : {"Toolbutton35", "ToolButton154", "ToolButton155", "ToolButton200", "ToolButton174",
                             "ToolButton175", "ToolButton176", "ToolButton177"})
        EXPECT_FALSE(element<QAbstractButton>(name)->icon().isNull()) << name;
    knopf("ToolButton176");
    EXPECT_EQ(gruppenwerkzeug_bitmaps, 454);
    knopf("Toolbutton161");
    knopf("Toolbutton35");
    EXPECT_EQ(werkzeugcode, 454);
}
