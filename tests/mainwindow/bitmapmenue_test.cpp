// The menu "B&itmaps" and "Farben bearbeiten" through their real items: the selection of one
// picture enables the picture entries, each step calls its operation with its argument as one
// undo step, the bitmap panel's slider shows its transparency.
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

class Bitmapmenue : public OberflaechenTest {
protected:
    void SetUp() override
    {
        OberflaechenTest::SetUp();
        undostufe = hoechsteundostufe = 1;
    }
    int32_t element_dazu(int32_t i)
    {
        undozustand_setzen(i, undostufe);
        undotauschzustand_setzen(i, 0);
        return i;
    }
    int32_t bitmap(const QImage &b)
    {
        bitmap_anlegen(0, b, 100, 100, 100 + b.width(), 100, 100, 100 + b.height(), 0);
        return element_dazu(objektanzahl);
    }
    void waehlen(std::initializer_list<int32_t> elemente)
    {
        for (int32_t i = 1; i <= objektanzahl; ++i)
            auswahlmarken[size_t(i)] = 0;
        for (int32_t i : elemente)
            auswahlmarken[size_t(i)] = 1;
        auswahl_aktualisieren();
    }
    // The item reached through the captions, from the menu bar down.
    QAction *punkt(std::initializer_list<const char *> weg) const
    {
        QAction *a = nullptr;
        for (const char *text : weg) {
            a = fenster->menuepunkt_suchen(a ? a->menu() : nullptr, QString::fromUtf8(text));
            if (!a)
                return nullptr;
        }
        return a;
    }
    void ausloesen(std::initializer_list<const char *> weg)
    {
        QAction *a = punkt(weg);
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    int32_t lebendes(TObjektart art) const
    {
        const std::vector<int32_t> v = lebende_der_art(art);
        return v.size() == 1 ? v[0] : 0;
    }
    QImage bild() const
    {
        QImage b;
        uint8_t t = 0;
        bitmapbild(lebendes(art_bitmap), b, t);
        return b.convertToFormat(QImage::Format_RGB888);
    }
    QImage maske() const
    {
        QImage m;
        bitmapmaske(lebendes(art_bitmap), m);
        return m.convertToFormat(QImage::Format_RGB888);
    }
};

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

// For a look at the real window: turned, masked and tinted pictures, an EMF and a WMF straight
// and turned, the bitmap panel with its slider. Runs only when KORVIDA_BILDSCHIRMFOTO_BITMAPS
// names the picture to write.
TEST_F(Bitmapmenue, BildschirmfotoDerBilder)
{
    const QString datei = qEnvironmentVariable("KORVIDA_BILDSCHIRMFOTO_BITMAPS");
    if (datei.isEmpty())
        GTEST_SKIP() << "KORVIDA_BILDSCHIRMFOTO_BITMAPS is not set";
    fenster->move(0, 0);
    const QImage b = farbmuster(160, 120);
    const auto bild_bei = [&](double x, double y, double grad) {
        const double c = std::cos(grad * M_PI / 180), s = std::sin(grad * M_PI / 180);
        bitmap_anlegen(0, b, x, y, x + 160 * c, y - 160 * s, x + 120 * s, y + 120 * c, 0);
        return element_dazu(objektanzahl);
    };
    bild_bei(30, 60, 0);
    bild_bei(260, 90, 30);
    const int32_t weich = bild_bei(470, 60, 0);
    QImage maske(160, 120, QImage::Format_RGB888);
    maske.fill(Qt::white);
    weicher_rand(maske, 40);
    bitmapmaske_setzen(weich, &maske);
    const int32_t a = bild_bei(30, 300, 0), c = bild_bei(230, 300, -15);

    TEmfSchreiber emf(200, 150);
    emf.stift(1, 0, 3, 0x0000C0).waehlen(1).pinsel(2, 0, 0x40C040).waehlen(2);
    emf.rechteck(10, 10, 120, 80).ellipse(90, 50, 190, 140).bewegen(0, 149).linie(199, 0);
    TWmfSchreiber wmf(0, 0, 2000, 1500);
    wmf.fenster(0, 0, 2000, 1500).stift(0, 30, 0xC00000).waehlen(0).pinsel(0, 0x00C0FF).waehlen(1);
    wmf.rechteck(100, 100, 1200, 800).ellipse(900, 500, 1900, 1400).polygon({{100, 1400}, {700, 900}, {1000, 1400}});
    const QByteArray e = emf.fertig(), w = wmf.fertig();
    for (const auto &[daten, x, y, grad] : {std::tuple{e, 470.0, 300.0, 0.0}, std::tuple{e, 480.0, 530.0, 20.0},
                                            std::tuple{w, 700.0, 60.0, 0.0}, std::tuple{w, 710.0, 400.0, 20.0}}) {
        const double cw = std::cos(grad * M_PI / 180), sw = std::sin(grad * M_PI / 180);
        metafile_anlegen(0, daten, x, y, x + 200 * cw, y - 200 * sw, x + 150 * sw, y + 150 * cw);
        element_dazu(objektanzahl);
    }
    waehlen({a, c});
    knopf("Toolbutton35");
    knopf("ToolButton177");
    fenster->Figurzeichnen();
    QApplication::processEvents();
    ASSERT_TRUE(fenster->grab().save(datei));
}
